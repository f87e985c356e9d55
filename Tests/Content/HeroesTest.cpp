// The four player characters as the content builds them: their action slots, combo, hurt boxes, collector and
// animation course, and that their actions play through the action manager and the anim driver in the frame loop
// (garbage collected every frame): the combo runs its three steps, the dodge carries them along their facing, a
// weapon grows from their seeds, and a death leaves them standing by to be raised again.
#include "Heroes.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/GrowWeaponAttack.h"
#include "Combatants/Items/Collector.h"
#include "Combatants/Items/ItemPasser.h"
#include "Combatants/Resurrection/Resurrection.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Drivers/AnimDriver.h"
#include "Engine/Engine.h"
#include "EngineUtils.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "Support/DelegateSpy.h"
#include "Support/TestWorld.h"
#include "Teams.h"

#include <gtest/gtest.h>

#include <vector>

using namespace SkarnholdContent;

namespace
{
// Pairs a type with a printable name, so SCOPED_TRACE can say which hero a failure inside a loop
// belongs to.
struct FHeroCase
{
    ECharacterType Type;
    const char* Name;
};
// The order matters: the tests index this table with a fixed bound of 4, and the dodge test reads
// entry 2 as the Assassin and entry 3 as the Golem.
const FHeroCase AllHeroes[] = {{ECharacterType::Princess, "Princess"},
                               {ECharacterType::Knight, "Knight"},
                               {ECharacterType::Assassin, "Assassin"},
                               {ECharacterType::Golem, "Golem"}};

// Fixture shared by the tests below. Each test gets a fixture object of its own, and so a World of
// its own, while the collection flag sits on the global engine and has to be switched on and off
// around each test.
class HeroesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GEngine->bCollectGarbageEveryFrame = true;
        // A flat floor at height 0 stands in for a level, so spawned heroes have something to walk
        // and dodge on.
        World->GetWorldSettings()->bHasGroundPlane = true;
        World->GetWorldSettings()->GroundPlaneZ = 0.f;
    }
    // GEngine outlives the fixture, so a flag left on would carry over into whatever test runs
    // next in the process.
    void TearDown() override { GEngine->bCollectGarbageEveryFrame = false; }

    // Spawns the content's class for the type, by default above the origin and 90 over the ground
    // plane. Callers check the result for null before using it.
    ABasicPlayer* SpawnHero(ECharacterType Type, const FVector& Location = FVector(0, 0, 90))
    {
        return World.Spawn<ABasicPlayer>(HeroClass(Type), Location);
    }
    // Runs frames until the manager is idle again, at most Seconds long.
    void RunUntilIdle(UActionManager* Manager, float Seconds = 3.f)
    {
        // Counts 60 frames to the second, so the default of 3 seconds allows 180 frames. Running
        // out is not reported: the caller's own expectations have to notice an action that never
        // ended.
        for (int32 Frame = 0; Frame < static_cast<int32>(Seconds * 60.f); ++Frame)
        {
            // The tick comes before the idle check, so an action just requested gets at least one
            // frame to begin before the manager is asked.
            World.Tick();
            if (Manager->GetIfIdle())
                return;
        }
    }

    FTestWorld World;
};

// Returns the first slot matching both type and name, or null. The name is needed because steps of
// one combo can share an action type. The pointer leads into Manager->Slots, so it holds only
// while that array is left unchanged.
const FAttackCreationDataGroup* FindSlot(const UActionManager* Manager, EActionType Type, const FString& Name)
{
    for (const FAttackCreationDataGroup& Slot : Manager->Slots)
        if (Slot.ActionType == Type && FActionIdentifier::NamesMatch(Slot.CustomAction, Name))
            return &Slot;
    return nullptr;
}

// The combo's steps, root first, following the first child at each depth.
std::vector<FActionIdentifier> ComboSteps(const FComboTree& Combos)
{
    // Each depth of the tree is a type of its own, so the walk is written out level by level
    // instead of looping. A branch that ends early gives a shorter list, which is why callers
    // assert a size of 3 before indexing.
    std::vector<FActionIdentifier> Steps;
    const FComboNode_Depth0& Root = Combos.Tree;
    if (Root.ChildEntries.IsEmpty())
        return Steps;
    // The root contributes no step itself; the first step is the entry of its first child.
    const FComboNode_Depth1& First = Root.ChildEntries[0];
    Steps.push_back(First.ComboEntry.ID);
    if (First.ChildEntries.IsEmpty())
        return Steps;
    const FComboNode_Depth2& Second = First.ChildEntries[0];
    Steps.push_back(Second.ComboEntry.ID);
    if (Second.ChildEntries.IsEmpty())
        return Steps;
    Steps.push_back(Second.ChildEntries[0].ComboEntry.ID);
    return Steps;
}
} // namespace

TEST_F(HeroesTest, EachHeroCarriesItsSixActionsAComboAHurtBoxACollectorAndItsCourse)
{
    // Classes of the heroes already visited; checking each new one against them compares every
    // pair once.
    std::vector<UClass*> Seen;
    for (int32 i = 0; i < 4; ++i)
    {
        const FHeroCase& Case = AllHeroes[i];
        SCOPED_TRACE(Case.Name);
        UClass* Class = HeroClass(Case.Type);
        ASSERT_NE(Class, nullptr);
        EXPECT_TRUE(Class->IsChildOf(ABasicPlayer::StaticClass()));
        for (UClass* Other : Seen)
            EXPECT_NE(Class, Other) << "each hero is a class of its own";
        Seen.push_back(Class);

        // The heroes stay in the world for the whole test, so they stand 600 apart along X: at 0,
        // 600, 1200 and 1800.
        ABasicPlayer* Hero = SpawnHero(Case.Type, FVector(600.f * i, 0, 90));
        ASSERT_NE(Hero, nullptr);
        EXPECT_EQ(Hero->CharacterType, Case.Type);
        EXPECT_NE(Hero->FindComponentByClass<UCollector>(), nullptr) << "it counts the seeds it picks up";
        EXPECT_NE(Hero->FindComponentByClass<UItemPasser>(), nullptr) << "it hands items on";
        EXPECT_NE(Hero->FindComponentByClass<UResurrection>(), nullptr) << "it can be raised again";
        ASSERT_NE(Hero->HurtBox, nullptr);
        EXPECT_EQ(Hero->HurtBox->GetClass(), HeroHurtBoxClass(Case.Type));
        EXPECT_EQ(Hero->HurtBox->HurtBoxTeam.Get(), HeroesTeam());
        EXPECT_GT(Hero->HurtBox->HurtBoxStats.HealthJuice.Max, 0.f);
        EXPECT_EQ(Hero->ActionManager->mHurtbox, Hero->HurtBox);

        // One slot of each kind the controller's buttons reach, each with a box to make.
        UActionManager* Manager = Hero->ActionManager;
        // Five of the six actions are found by type alone. The sixth is a custom action, which
        // only its name identifies, so it is looked up separately below.
        const EActionType Kinds[] = {EActionType::AT_AttackFocus, EActionType::AT_AttackSweep,
                                     EActionType::AT_AttackSpell, EActionType::AT_Dash, EActionType::AT_Block};
        for (EActionType Kind : Kinds)
        {
            const FAttackCreationDataGroup* Slot = nullptr;
            for (const FAttackCreationDataGroup& Candidate : Manager->Slots)
                if (Candidate.ActionType == Kind)
                    Slot = &Candidate;
            ASSERT_NE(Slot, nullptr) << static_cast<int32>(Kind);
            // Fatal on purpose, since the next line indexes entry 0.
            ASSERT_EQ(Slot->AttackCreationData.Num(), 1);
            EXPECT_NE(Slot->AttackCreationData[0].LookupClass.Get(), nullptr);
        }
        const FAttackCreationDataGroup* Grow = FindSlot(Manager, EActionType::AT_Custom, TEXT("GrowWeapon"));
        ASSERT_NE(Grow, nullptr);
        EXPECT_TRUE(Grow->AttackCreationData[0].LookupClass.Get()->IsChildOf(AGrowWeaponAttack::StaticClass()));

        // Heroes strike their foes only: no box of theirs targets their own team.
        for (const FAttackCreationDataGroup& Slot : Manager->Slots)
        {
            // The target teams are read from the class default object, so no attack has to be
            // spawned to check them.
            const auto* Box = Cast<ABaseAttackBox>(Slot.AttackCreationData[0].LookupClass.Get()->GetDefaultObject());
            ASSERT_NE(Box, nullptr);
            for (const TSubclassOf<UBaseTeam>& Team : Box->AttackBoxTargetTeams)
                EXPECT_NE(Team.Get(), HeroesTeam()) << Box->GetClass()->GetName().ToUtf8();
        }

        // Three steps, each naming a slot of its own.
        const std::vector<FActionIdentifier> Steps = ComboSteps(Manager->Combos);
        ASSERT_EQ(Steps.size(), 3u);
        std::vector<const FAttackCreationDataGroup*> StepSlots;
        for (const FActionIdentifier& Step : Steps)
        {
            const FAttackCreationDataGroup* Slot = FindSlot(Manager, Step.ActionType, Step.CustomAction);
            ASSERT_NE(Slot, nullptr) << Step.CustomAction.ToUtf8();
            // The steps are told apart by name when the combo is played, so a step without one
            // could not be recognised.
            EXPECT_FALSE(Step.CustomAction.IsEmpty());
            StepSlots.push_back(Slot);
        }
        EXPECT_NE(StepSlots[0], StepSlots[1]);
        EXPECT_NE(StepSlots[1], StepSlots[2]);

        // The anim driver plays the hero's own course: one timing per slot.
        auto* Anim = Cast<UAnimDriverInstance>(Hero->GetMesh()->GetAnimInstance());
        ASSERT_NE(Anim, nullptr);
        EXPECT_EQ(Anim->Driver.Courses.Num(), Manager->Slots.Num());
        World.Tick();
        EXPECT_GT(Hero->GetCharacterMovement()->MaxWalkSpeed, 0.f);
    }
    // Values that stand for no hero must give null, not some default hero.
    EXPECT_EQ(HeroClass(ECharacterType::Unassigned), nullptr);
    EXPECT_EQ(HeroHurtBoxClass(ECharacterType::ECharacterType_MAX), nullptr);
}

TEST_F(HeroesTest, TheComboPlaysItsThreeStepsThroughTheManagerAndTheAnimDriver)
{
    for (int32 i = 0; i < 4; ++i)
    {
        const FHeroCase& Case = AllHeroes[i];
        SCOPED_TRACE(Case.Name);
        ABasicPlayer* Hero = SpawnHero(Case.Type, FVector(600.f * i, 0, 90));
        ASSERT_NE(Hero, nullptr);
        UActionManager* Manager = Hero->ActionManager;
        const std::vector<FActionIdentifier> Steps = ComboSteps(Manager->Combos);
        ASSERT_EQ(Steps.size(), 3u);
        FDelegateSpy Spy;
        // Watching starts before the first press, so no broadcast of this run is missed.
        Spy.Watch(Manager->OnComboToNewAction, TEXT("combo"));
        // All presses use the first step's type; which step runs is read back from the current
        // action's name.
        const EActionType Kind = Steps[0].ActionType;

        // Unnamed presses, as the buttons make them: the tree names each step, and each next press goes in while
        // the step before it runs.
        std::vector<FString> Started;
        Manager->ActionStart(Kind, true, FString());
        Manager->ActionStart(Kind, false, FString());
        // At most 240 frames; if the combo stalls, the loop simply ends and the size check after
        // it fails.
        for (int32 Frame = 0; Frame < 240; ++Frame)
        {
            World.Tick();
            if (!Manager->mInAction)
                continue;
            // A step runs for many frames but is recorded once, on the first frame its name
            // differs from the last one recorded.
            if (Started.empty() || !FActionIdentifier::NamesMatch(Started.back(), Manager->mCurrentAction.CustomAction))
            {
                Started.push_back(Manager->mCurrentAction.CustomAction);
                // Only the first two steps are followed by another press. With the opening one
                // that makes three presses for three steps, and nothing is queued behind the last.
                if (Started.size() < 3)
                {
                    Manager->ActionStart(Kind, true, FString());
                    Manager->ActionStart(Kind, false, FString());
                }
            }
            if (Started.size() == 3)
                break;
        }
        ASSERT_EQ(Started.size(), 3u);
        for (int32 Step = 0; Step < 3; ++Step)
            EXPECT_TRUE(FActionIdentifier::NamesMatch(Started[Step], Steps[Step].CustomAction)) << Step;
        World.Tick(FTestWorld::DefaultDelta, 60); // the last step ends and the driver recovers
        EXPECT_TRUE(Manager->GetIfIdle());
        // Two, not three: the delegate is expected for the moves from step 1 to 2 and from 2 to 3,
        // not for the opening action.
        EXPECT_EQ(Spy.Count(TEXT("combo")), 2);
        auto* Anim = Cast<UAnimDriverInstance>(Hero->GetMesh()->GetAnimInstance());
        ASSERT_NE(Anim, nullptr);
        EXPECT_EQ(Anim->Driver.HitboxesCreated, 3);
        EXPECT_EQ(Anim->Driver.CombosFinished, 1);
        // Removes this hero before the next one is spawned and plays its own combo.
        Hero->Destroy();
    }
}

TEST_F(HeroesTest, TheDodgeCarriesEachHeroAlongItsFacing)
{
    float Distances[4] = {};
    for (int32 i = 0; i < 4; ++i)
    {
        const FHeroCase& Case = AllHeroes[i];
        SCOPED_TRACE(Case.Name);
        // Lanes are spread along Y, at 0, 800, 1600 and 2400, because the dodge travels along X.
        ABasicPlayer* Hero = SpawnHero(Case.Type, FVector(0, 800.f * i, 90));
        ASSERT_NE(Hero, nullptr);
        World.Tick(); // on the ground
        // Taken after the settling frame, so the measured distance holds the dodge and not the
        // landing.
        const FVector Start = Hero->GetActorLocation();
        // A refused press ends the test here, instead of showing up later as a puzzling distance
        // of zero.
        ASSERT_TRUE(Hero->ActionManager->ActionStart(EActionType::AT_Dash, true, FString()));
        Hero->ActionManager->ActionStart(EActionType::AT_Dash, false, FString());
        RunUntilIdle(Hero->ActionManager);
        // Thirty more frames after the action ends, so movement still carrying the hero on is part
        // of the measurement.
        World.Tick(FTestWorld::DefaultDelta, 30);
        const FVector Moved = Hero->GetActorLocation() - Start;
        EXPECT_GT(Moved.X, 50.f) << "forward, the way it faces";
        EXPECT_NEAR(Moved.Y, 0.f, 1.f);
        Distances[i] = Moved.X;
    }
    EXPECT_GT(Distances[2], Distances[3]) << "the Assassin dodges further than the Golem";
}

TEST_F(HeroesTest, AWeaponGrowsFromTheSeedsOnTheGroundAhead)
{
    ABasicPlayer* Hero = SpawnHero(ECharacterType::Princess);
    ASSERT_NE(Hero, nullptr);
    // Something solid to grow on, 200 ahead.
    AActor* Slab = World.Spawn<AActor>(AActor::StaticClass(), FVector(200, 0, -10));
    UBoxComponent* Box = NewObject<UBoxComponent>(Slab, nullptr, FName(TEXT("Slab")));
    // Extents are half sizes: centred at X 200 and Z -10, the slab spans X 140 to 260 and its top
    // lies at Z 0, level with the ground plane.
    Box->BoxExtent = FVector(60.f, 60.f, 10.f);
    Box->SetCollisionProfileName(FName(TEXT("BlockAllDynamic")));
    Slab->SetRootComponent(Box);
    Box->RegisterComponent();
    // A plain actor has no root component when spawned and so nothing to hold its location; it is
    // placed again now that the box is the root.
    Slab->SetActorLocation(FVector(200, 0, -10));
    // Pins the starting stock, so that the zero at the end proves growing one weapon spent all
    // five seeds.
    ASSERT_EQ(Hero->SeedsCollected, 5);
    Hero->ActionManager->ActionStart(EActionType::AT_Custom, true, TEXT("GrowWeapon"));
    RunUntilIdle(Hero->ActionManager);
    int32 Grown = 0;
    // Adds 1 for each actor of exactly the grown weapon's class; subclasses would not count.
    for (TActorIterator<AActor> It(World.Get()); It; ++It)
        Grown += It->GetClass() == GrownWeaponClass();
    EXPECT_EQ(Grown, 1);
    EXPECT_EQ(Hero->SeedsCollected, 0);
}

// A fallen hero stays, hurt box and all, while its resurrection counts down its dead time, which an ally beside it
// shortens; it stands again with half its health and fights on.
TEST_F(HeroesTest, AFallenHeroStaysUntilItsResurrectionRaisesItSoonerWithAnAllyBeside)
{
    // Seconds is the expected dead time: 8 alone, and 8 / 3, about 2.67, with an ally beside.
    const struct
    {
        const char* What;
        ECharacterType Type;
        bool bAlly;
        float Seconds;
    } Cases[] = {
        {"the Golem alone: the whole dead time", ECharacterType::Golem, false, 8.f},
        {"the Princess with the Knight beside her: three times as fast", ECharacterType::Princess, true, 8.f / 3.f}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        ABasicPlayer* Hero = SpawnHero(Case.Type);
        ABasicPlayer* Ally = Case.bAlly ? SpawnHero(ECharacterType::Knight, FVector(0, 200, 90)) : nullptr;
        ASSERT_NE(Hero, nullptr);
        UResurrection* Resurrection = Hero->FindComponentByClass<UResurrection>();
        ASSERT_NE(Resurrection, nullptr);
        World.Tick();
        ABaseHurtBox* Box = Hero->HurtBox;
        // Weak pointers do not keep their objects alive, so finding them valid after the wait
        // proves that the hero and its box survived every collection by other references.
        const FWeakObjectPtr HeroAlive(Hero);
        const FWeakObjectPtr BoxAlive(Box);
        Box->KillHurtBox();
        EXPECT_TRUE(Resurrection->GetIfDead()) << "the death set the countdown going";
        float Dead = 0.f;
        // Adds up game time frame by frame. The cap of 12 lies above the longest expected wait of
        // 8, so a hero that never rises ends the loop and fails the checks below.
        while (Box->Dead && Dead < 12.f)
        {
            World.Tick(); // collected every frame
            Dead += FTestWorld::DefaultDelta;
        }
        ASSERT_TRUE(HeroAlive.IsValid());
        ASSERT_TRUE(BoxAlive.IsValid());
        EXPECT_EQ(Hero->HurtBox, Box);
        EXPECT_FALSE(Box->Dead);
        // Time passes in whole frames, so the measured wait may miss the exact figure by up to
        // three of them.
        EXPECT_NEAR(Dead, Case.Seconds, 3.f * FTestWorld::DefaultDelta);
        EXPECT_NEAR(Box->HurtBoxStats.HealthJuice.Current, 0.5f * Box->HurtBoxStats.HealthJuice.Max, 0.5f);
        // Back on its feet it fights again.
        const EActionType Kind = Hero->ActionManager->Combos.Tree.ChildEntries[0].ComboEntry.ID.ActionType;
        Hero->ActionManager->ActionStart(Kind, true, FString());
        // A few frames for the press to become a running action.
        World.Tick(FTestWorld::DefaultDelta, 3);
        EXPECT_TRUE(Hero->ActionManager->mInAction);
        Hero->Destroy();
        if (Ally)
            Ally->Destroy();
        // One frame without the old pair before the next case spawns its hero at the same default
        // spot.
        World.Tick();
    }
}
