// The level's enemies: each type is a full combatant under a charger controller of its own, and in the frame loop,
// with garbage collected every frame, the enemies a wave generator brings in find the player, walk to it, turn to
// it and hit it through their action managers and hurt boxes; a killed enemy, felled by a player's blow or
// otherwise, leaves seeds that the player picks up, and its killer gains its aggro; and the same seed gives the
// same fight.
#include "Enemies/Enemies.h"
#include "AIController.h"
#include "ActionSlots.h"
#include "AttackBoxes.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/ChargerController.h"
#include "Combatants/Items/Collector.h"
#include "Combatants/Items/LootDropper.h"
#include "Combatants/Items/Seed.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Drivers/AnimDriver.h"
#include "EngineUtils.h"
#include "Flow/CharacterNameComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "HurtBoxes.h"
#include "SkarnholdContent.h"
#include "Support/LogReaders.h"
#include "Support/TestWorld.h"
#include "Teams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Hears what the enemies do to the player and what their action managers are asked for, as it happens, so nothing
// is read from an attack box after the collector may have taken it.
class UEnemyWatch : public UObject
{
    REFLECTED_CLASS(UEnemyWatch, UObject)
public:
    // A hit is kept as plain numbers and class names rather than as pointers to the box or the
    // enemy, so the tests can go through the list after both have been destroyed.
    struct FHit
    {
        // The watch's frame count as the hit lands. Step raises the count after its tick, so a hit
        // during the first tick carries 0.
        int32 Frame;
        std::string Enemy;
        std::string Box;
        float Damage;
        // The enemy's forward direction against the flat direction to the player.
        float Facing;
        // Flat distance between the two actors' locations, taken as the hit lands and not from the
        // surfaces of their shapes. Height is left out.
        float Distance;
    };

    void OnTaken(ABaseAttackBox* AttackBox);
    void OnAttempt(UActionManager* ActionManager, const FAttackCreationDataGroup& OldAction,
                   const FActionIdentifier& NewActionID, bool Pressed);

    // Set by SpawnPlayer, which also binds OnTaken. It is weak, so a player that went with an
    // earlier world reads as null and OnTaken then records nothing.
    TWeakObjectPtr<AActor> Player;
    int32 Frame = 0;
    std::vector<FHit> Hits;
    // Enemy class -> the action types its tree pressed.
    std::map<std::string, std::vector<EActionType>> Presses;
};

// The dynamic delegates bind their handlers through reflection, so both handlers have to be
// registered here for the AddDynamic calls in SpawnPlayer and Step to find them. The parameter
// names are given in the order of the signatures.
void UEnemyWatch::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(OnTaken), {TEXT("AttackBox")})
        .Function(REFLECT_MEMBER(OnAttempt),
                  {TEXT("ActionManager"), TEXT("OldAction"), TEXT("NewActionID"), TEXT("Pressed")});
}

void UEnemyWatch::OnTaken(ABaseAttackBox* AttackBox)
{
    // The attack box leads to the enemy through its attacker and that attacker's owner. If a link
    // is missing, or the player is gone, the hit is dropped, since facing and distance would have
    // no meaning.
    const AActor* Enemy = AttackBox && AttackBox->Attacker ? AttackBox->Attacker->HitBoxOwner : nullptr;
    const AActor* Target = Player.Get();
    if (!Enemy || !Target)
        return;
    // Height is dropped before normalising, so a difference in height does not lower the facing.
    // If both stand on the same spot the safe normal is zero and the facing reads 0.
    const FVector Toward = (Target->GetActorLocation() - Enemy->GetActorLocation()).GetSafeNormal2D();
    // The | between two vectors is their dot product. An enemy at (100, 0) looking along -X at a
    // player at the origin has Toward = (-1, 0) and a facing of 1; side on it would be 0, and
    // turned away -1.
    Hits.push_back({Frame, Enemy->GetClass()->GetName().ToUtf8(), AttackBox->GetClass()->GetName().ToUtf8(),
                    AttackBox->DamageToHealthJuice, Enemy->GetActorForwardVector() | Toward,
                    FVector::Dist2D(Target->GetActorLocation(), Enemy->GetActorLocation())});
}

void UEnemyWatch::OnAttempt(UActionManager* ActionManager, const FAttackCreationDataGroup& OldAction,
                            const FActionIdentifier& NewActionID, bool Pressed)
{
    (void)OldAction;
    // Releases are skipped, so a tap and a held button both count as one press. The list is keyed
    // by class name, so two enemies of one class would share it; the wave here brings in one of
    // each.
    if (Pressed && ActionManager && ActionManager->GetOwner())
        Presses[ActionManager->GetOwner()->GetClass()->GetName().ToUtf8()].push_back(NewActionID.ActionType);
}

namespace
{
// This order is also the order of the wave's spawn list. ET_MAX is left out because it has no
// class.
const EEnemyTypes AllTypes[] = {EEnemyTypes::ET_Porc, EEnemyTypes::ET_Trollmato, EEnemyTypes::ET_Mignonotaur};

// Gives the same text that the watch stores in FHit::Enemy and uses as the key of Presses, which
// lets a test look up an enemy's record by its type. Pass a real type: EnemyClass gives null for
// ET_MAX, and the result is dereferenced here.
std::string NameOf(EEnemyTypes Type)
{
    return SkarnholdContent::EnemyClass(Type)->GetName().ToUtf8();
}

// Keeps one test world at a time and one watch that outlives it. SetUp starts a world with seed 1;
// a test may end it and start others with seeds of its own. Frames go through Step when the
// generator's enemies are to be noted and hooked, and straight through Stepper when they are not.
class EnemiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SkarnholdContent::Load();
        Watch = NewObject<UEnemyWatch>();
        // The fixture is not a UObject, so its pointer keeps nothing alive. Without the root
        // reference the collection that runs every frame would take the watch while the fixture
        // still uses it.
        Watch->AddToRoot();
        StartWorld(1);
    }
    void TearDown() override
    {
        // Harmless when a test has already ended its world, as the seed test does: World is null
        // and Stepper empty by then, and both are tolerated.
        EndWorld();
        // Comes after EndWorld because that call collects garbage, and the watch must outlast the
        // world whose delegates are bound to it.
        Watch->RemoveFromRoot();
    }
    // A fresh world on the ground plane, garbage collected every frame, with the game's draws seeded.
    void StartWorld(uint32 Seed)
    {
        // Seeding comes before the world is made, so that draws made while actors spawn follow
        // from the seed too. Clearing the script keeps scripted draws of an earlier test out of
        // this one.
        FGameRand::Seed(Seed);
        FGameRand::ClearScript();
        // The enemies draw their names from the program-wide names file: the unique names an earlier world drew go
        // back, as the level puts them back as it starts.
        UCharacterNameComponent::RefillCharacterNameDatabase();
        Stepper = std::make_unique<FTestWorld>();
        GEngine->bCollectGarbageEveryFrame = true;
        World = Stepper->Get();
        World->GetWorldSettings()->bHasGroundPlane = true;
        World->GetWorldSettings()->GroundPlaneZ = 0.f;
        // The count and the lists start afresh with each world. The seed test compares accounts
        // from several worlds, and a frame count carried over would make two equal fights read
        // differently.
        Watch->Frame = 0;
        Watch->Hits.clear();
        Watch->Presses.clear();
        // PlayWave counts arrivals from index 0 and the tests assert on the size of this list, so
        // it must be empty before the first Step.
        Enemies.clear();
    }
    void EndWorld()
    {
        // The world is destroyed while its stepper still exists, and the pointer is cleared before
        // the stepper goes, so a second call does nothing to a dead world.
        if (World)
            World->DestroyWorld();
        World = nullptr;
        Stepper.reset();
        GEngine->bCollectGarbageEveryFrame = false;
        // Per-frame collection is off again by now and there are no more ticks, so this last pass
        // is what clears away the objects of the ended world before another one starts.
        CollectGarbage();
    }

    // A player on the players' team with a collector, standing still unless walked, with health to outlast any
    // fight here.
    static UClass* PlayerClass()
    {
        // Built once, on the first call, and shared by every test after it. That call comes from a
        // test body, so the content loaded in SetUp is ready when the hurt box builder and the
        // team are asked for.
        static UClass* const Class = []
        {
            UClass* HurtBox = SkarnholdContent::HurtBoxBuilder(TEXT("BP_EnemiesTestPlayerBox"),
                                                               SkarnholdContent::HeroesTeam(), 1.0e6f)
                                  .Build();
            return FScriptClassBuilder(TEXT("BP_EnemiesTestPlayer"), ABasicPlayer::StaticClass())
                .Construction(
                    [](ABasicPlayer* Self) {
                        // The collector is what picks up seeds, and being attached to the root it
                        // moves with the player. The seed tests depend on it.
                        Self->CreateDefaultSubobject<UCollector>(TEXT("Collector"))->AttachTo(Self->GetRootComponent());
                    })
                .Default(TEXT("HurtBoxType"), HurtBox)
                .Default(TEXT("HurtBoxLocation"), EAttachLocation::SnapToTarget)
                .Default(TEXT("CharacterMovement.MaxWalkSpeedCrouched"), 400.f)
                .Build();
        }();
        return Class;
    }

    // The player above with one strike that hits the enemies' team hard enough to fell any of them at once.
    static UClass* StrikerClass()
    {
        static UClass* const Class = []
        {
            // Two of these numbers are relied on by the tests: 1000 damage has to fell an enemy in
            // one blow, and the block damage of 5 has to show as a loss of block on a raised
            // guard. The target list holds just the monsters' team, so the blow is not aimed at
            // the striker's own side.
            UClass* Blow = SkarnholdContent::AttackBoxBuilder(TEXT("BP_EnemiesTestBlow"), ABaseAttackBox::StaticClass(),
                                                              {.Radius = 70.f,
                                                               .Targets = {SkarnholdContent::MonstersTeam()},
                                                               .Damage = 1000.f,
                                                               .BlockDamage = 5.f,
                                                               .DestroyTimer = 0.2f,
                                                               .MaximumHitsPerHurtBox = 0})
                               .Build();
            // The slot's type is the one the tests pass to ActionStart, so changing it here means
            // changing the presses there.
            const FAttackCreationDataGroup Strike =
                SkarnholdContent::MakeSlot({.Type = EActionType::AT_AttackFocus, .Box = Blow});
            // Built on PlayerClass, so the striker has the same hurt box, health and collector.
            // The slot list is replaced as a whole, which leaves the strike as its one action.
            return FScriptClassBuilder(TEXT("BP_EnemiesTestStriker"), PlayerClass())
                .Default(TEXT("Mesh.AnimClass"), UAnimDriverInstance::StaticClass())
                .Defaults([Strike](ABasicPlayer* Defaults) { Defaults->ActionManager->Slots = {Strike}; })
                .Build();
        }();
        return Class;
    }

    ABasicPlayer* SpawnPlayer(const FVector& At)
    {
        ABasicPlayer* Player = World->SpawnActor<ABasicPlayer>(PlayerClass(), At, FRotator::ZeroRotator);
        // A failed spawn, or a player without a hurt box, is returned unhooked, and the watch then
        // hears no hits. Tests that spawn the striker themselves do not pass through here, so
        // their hits are not recorded either.
        if (Player && Player->HurtBox)
        {
            Watch->Player = Player;
            Player->HurtBox->OnHurtBoxTakeAttack.AddDynamic(Watch, &UEnemyWatch::OnTaken);
        }
        return Player;
    }

    // A generator at At with one wave of one enemy of each type, a third of a second apart.
    AEnemyWaveGenerator* SpawnGenerator(const FVector& At)
    {
        static UClass* const Class =
            FScriptClassBuilder(TEXT("BP_EnemiesTestGenerator"), AEnemyWaveGenerator::StaticClass())
                .Default(TEXT("SpawnRadius"), 150.f)
                .Default(TEXT("WaveListRepeatCount"), 1)
                .Defaults(
                    [](AEnemyWaveGenerator* Defaults)
                    {
                        FWave Wave;
                        // One spawn entry per type, so the wave brings in three enemies of three
                        // classes. The per-class records in the tests count on there being no
                        // second enemy of a class.
                        for (EEnemyTypes Type : AllTypes)
                        {
                            FSpawnData Entry;
                            Entry.SpawnPawn = SkarnholdContent::EnemyClass(Type);
                            Entry.Count = 1.f;
                            Entry.NextSpawnDelay = 0.35f;
                            Wave.SpawnList.Add(Entry);
                        }
                        Defaults->WaveList.Add(Wave);
                    })
                .Build();
        return World->SpawnActor<AEnemyWaveGenerator>(Class, At, FRotator::ZeroRotator);
    }

    // Steps one frame, noting every enemy the generator has brought in and hooking the watch to its manager.
    void Step(AEnemyWaveGenerator* Generator)
    {
        // The tick comes before the count goes up, so a hit in the tick of PlayWave's loop frame 5
        // is stored as frame 5, the same number its arrivals are printed with. New enemies are
        // looked for after the tick, so an enemy is hooked at the end of the frame it first
        // appears in, and a press made within that tick is not heard.
        Stepper->Tick();
        ++Watch->Frame;
        if (!IsValid(Generator))
            return;
        for (ABasicEnemy* Enemy : Generator->SpawnedEnemies)
        {
            // Weak pointers: an address the collector freed may come back as a new enemy's.
            const bool bKnown = std::any_of(Enemies.begin(), Enemies.end(),
                                            [Enemy](const TWeakObjectPtr<ABasicEnemy>& E) { return E.Get() == Enemy; });
            // A null entry is skipped whatever bKnown says; it would even match an expired weak
            // pointer, since both compare as null.
            if (IsValid(Enemy) && !bKnown)
            {
                // Entries are not removed when an enemy dies, they just expire. The size is
                // therefore the number of arrivals, not of enemies alive, and indices stay put.
                // Being added once also means being hooked once.
                Enemies.emplace_back(Enemy);
                Enemy->ActionManager->OnAttemptActionStart.AddDynamic(Watch, &UEnemyWatch::OnAttempt);
            }
        }
    }

    // The wave of the fight test, played for Seconds: every arrival, hit and press, as text.
    std::vector<std::string> PlayWave(float Seconds)
    {
        std::vector<std::string> Account;
        ABasicPlayer* Player = SpawnPlayer(FVector(0, 0, 88));
        AEnemyWaveGenerator* Generator = SpawnGenerator(FVector(900, 0, 0));
        // Index of the first arrival not yet written down. It stays good while the vector grows,
        // where an iterator could be left dangling.
        size_t Seen = 0;
        // Seconds are turned into frames at 60 to the second: 8 seconds are 480 frames.
        for (int32 Frame = 0; Frame < static_cast<int32>(Seconds * 60.f); ++Frame)
        {
            Step(Generator);
            for (; Seen < Enemies.size(); ++Seen)
                if (const ABasicEnemy* Enemy = Enemies[Seen].Get())
                    Account.push_back(FString::Printf(TEXT("%d arrives %s at %s"), Frame, *Enemy->GetClass()->GetName(),
                                                      *Enemy->GetActorLocation().ToString())
                                          .ToUtf8());
        }
        // Hits follow after all the arrivals, in the order they landed. Damage is written to two
        // decimals, so smaller differences do not tell two accounts apart.
        for (const UEnemyWatch::FHit& Hit : Watch->Hits)
            Account.push_back(FString::Printf(TEXT("%d %hs hits with %hs for %.2f"), Hit.Frame, Hit.Enemy.c_str(),
                                              Hit.Box.c_str(), Hit.Damage)
                                  .ToUtf8());
        // The map is ordered by class name, so these lines come out in the same order on each run.
        // Within a line the presses keep the order they were made in.
        for (const auto& [Enemy, Presses] : Watch->Presses)
        {
            FString Line = FString::Printf(TEXT("%hs pressed"), Enemy.c_str());
            for (EActionType Type : Presses)
                Line += FString::Printf(TEXT(" %d"), static_cast<int32>(Type));
            Account.push_back(Line.ToUtf8());
        }
        Account.push_back(
            FString::Printf(TEXT("player health %.2f"), Player->HurtBox->HurtBoxStats.HealthJuice.Current).ToUtf8());
        return Account;
    }

    std::unique_ptr<FTestWorld> Stepper;
    UWorld* World = nullptr;
    UEnemyWatch* Watch = nullptr;
    // Arrivals in order, held weakly so that the list does not keep a dead enemy alive. Check an
    // entry before using it.
    std::vector<TWeakObjectPtr<ABasicEnemy>> Enemies;
};
} // namespace

TEST_F(EnemiesTest, EachTypeIsAChargerEnemyWithItsOwnBoxSlotsAndLoot)
{
    UBlackboardData* Blackboard = SkarnholdContent::EnemyBlackboard();
    ASSERT_NE(Blackboard, nullptr);
    // Serves twice: an insert that fails shows two types sharing a hurt box class, and the size
    // spaces out the spawns, at Y = 0, 300 and 600, so the enemies do not overlap.
    std::set<UClass*> HurtBoxes;
    // Indexed by the enum's value, so the order has to be that of EEnemyTypes, with ET_Porc at 0.
    const char* const Names[] = {"BP_Porc", "BP_Trollmato", "BP_Mignonotaur"};
    for (EEnemyTypes Type : AllTypes)
    {
        SCOPED_TRACE(NameOf(Type));
        EXPECT_EQ(NameOf(Type), Names[static_cast<int32>(Type)]) << "each type gets its own class";
        ABasicEnemy* Enemy = World->SpawnActor<ABasicEnemy>(
            SkarnholdContent::EnemyClass(Type), FVector(0, 300.f * HurtBoxes.size(), 88), FRotator::ZeroRotator);
        ASSERT_NE(Enemy, nullptr);
        // Its controller is the type's own charger, whose asset and tree are the enemy's: the tree's blackboard
        // replaces the enemy's when it starts, so the three must agree.
        auto* AI = Cast<AChargerController>(Enemy->GetController());
        ASSERT_NE(AI, nullptr);
        EXPECT_EQ(AI->GetClass(), SkarnholdContent::EnemyControllerClass(Type));
        EXPECT_EQ(AI->AIData, Blackboard);
        EXPECT_EQ(AI->BTAsset, Enemy->BTAsset);
        EXPECT_EQ(Enemy->BTAsset, SkarnholdContent::EnemyTree(Type));
        EXPECT_EQ(Enemy->BDAsset, Blackboard);
        EXPECT_EQ(Enemy->BTAsset->BlackboardAsset, Blackboard);
        ASSERT_NE(Enemy->ChargerBlackboard, nullptr);
        EXPECT_EQ(Enemy->ChargerBlackboard->GetValueAsObject(TEXT("SelfActor")), Enemy);
        EXPECT_FLOAT_EQ(Enemy->ChargerBlackboard->GetValueAsFloat(TEXT("AggroDistance")), Enemy->AggroDistance);
        EXPECT_GT(Enemy->AggroDistance, 0.f);
        EXPECT_TRUE(AI->GetBrainComponent() && AI->GetBrainComponent()->IsRunning());

        ASSERT_NE(Enemy->HurtBox, nullptr);
        EXPECT_TRUE(HurtBoxes.insert(Enemy->HurtBox->GetClass()).second) << "a hurt box class of its own";
        EXPECT_EQ(Enemy->HurtBox->HurtBoxTeam.Get(), SkarnholdContent::MonstersTeam());
        EXPECT_NE(Cast<UAnimDriverInstance>(Enemy->GetMesh()->GetAnimInstance()), nullptr);
        // Looks through the boxes of all slots by their class defaults, so nothing has to be
        // spawned. An entry with no class, or one that is not an attack box, casts to null and is
        // passed over. One tangible box that targets the heroes and not the monsters is enough.
        bool bHitsPlayers = false;
        for (const FAttackCreationDataGroup& Slot : Enemy->ActionManager->Slots)
            for (const FAttackCreationData& Entry : Slot.AttackCreationData)
                if (const auto* Box = Cast<ABaseAttackBox>(
                        Entry.LookupClass.Get() ? Entry.LookupClass.Get()->GetDefaultObject() : nullptr))
                    bHitsPlayers |= Box->HitBoxType != EHitBoxType::DGE_Intangible &&
                                    Box->AttackBoxTargetTeams.Contains(SkarnholdContent::HeroesTeam()) &&
                                    !Box->AttackBoxTargetTeams.Contains(SkarnholdContent::MonstersTeam());
        EXPECT_TRUE(bHitsPlayers) << "at least one attack, on the players alone";
        const ULootDropper* Loot = Enemy->FindComponentByClass<ULootDropper>();
        ASSERT_NE(Loot, nullptr);
        EXPECT_EQ(Loot->LootDropClass.Get(), SkarnholdContent::SeedLoot());
        EXPECT_GE(Loot->DropMax, Loot->DropMin);
        EXPECT_GT(Loot->DropMax, 0);
    }
    // One guards, one charges.
    auto HasSlot = [](EEnemyTypes Type, auto&& Test)
    {
        // Reads the slots from the class defaults, so no enemy is needed in the world.
        const auto* Defaults = Cast<ABasicEnemy>(SkarnholdContent::EnemyClass(Type)->GetDefaultObject());
        for (const FAttackCreationDataGroup& Slot : Defaults->ActionManager->Slots)
            if (Test(Slot))
                return true;
        return false;
    };
    EXPECT_TRUE(HasSlot(EEnemyTypes::ET_Trollmato,
                        [](const FAttackCreationDataGroup& S) { return S.ActionType == EActionType::AT_Block; }));
    EXPECT_TRUE(
        HasSlot(EEnemyTypes::ET_Mignonotaur, [](const FAttackCreationDataGroup& S) { return S.MaxChargeTime > 0.f; }));
    // Values outside the real types, the end marker as well as an arbitrary 200, must give null
    // and not read past a table.
    EXPECT_EQ(SkarnholdContent::EnemyClass(EEnemyTypes::ET_MAX), nullptr);
    EXPECT_EQ(SkarnholdContent::EnemyClass(static_cast<EEnemyTypes>(200)), nullptr);
    EXPECT_EQ(SkarnholdContent::EnemyTree(EEnemyTypes::ET_MAX), nullptr);
}

TEST_F(EnemiesTest, WaveEnemiesFindThePlayerWalkToItTurnAndHitIt)
{
    ABasicPlayer* Player = SpawnPlayer(FVector(0, 0, 88));
    ASSERT_NE(Player, nullptr);
    AEnemyWaveGenerator* Generator = SpawnGenerator(FVector(900, 0, 0));
    TWeakObjectPtr<AEnemyWaveGenerator> GeneratorAlive(Generator);
    // Keyed by class name, which identifies an enemy here because the wave has one of each type.
    // The start is taken on the first frame an enemy is seen, the closest over the whole run.
    std::map<std::string, float> StartDistance, ClosestDistance;
    std::map<std::string, bool> Targeted;
    for (int32 Frame = 0; Frame < 60 * 15; ++Frame)
    {
        Step(Generator);
        for (const TWeakObjectPtr<ABasicEnemy>& Enemy : Enemies)
        {
            if (!Enemy.IsValid())
                continue;
            const std::string Name = Enemy->GetClass()->GetName().ToUtf8();
            const float Distance = FVector::Dist2D(Enemy->GetActorLocation(), Player->GetActorLocation());
            if (!StartDistance.count(Name))
                StartDistance[Name] = ClosestDistance[Name] = Distance;
            ClosestDistance[Name] = FMath::Min(ClosestDistance[Name], Distance);
            // Latched, so a target that is cleared or changed later in the fight does not undo the
            // finding.
            if (Enemy->ChargerBlackboard && Enemy->ChargerBlackboard->GetValueAsObject(TEXT("Target")) == Player)
                Targeted[Name] = true;
        }
    }
    ASSERT_EQ(Enemies.size(), 3u);
    for (EEnemyTypes Type : AllTypes)
    {
        const std::string Name = NameOf(Type);
        SCOPED_TRACE(Name);
        EXPECT_TRUE(Targeted[Name]) << "its search found the player";
        // The generator stands 900 from the player with a spawn radius of 150, so an arrival
        // starts at about 750 or more. A type that never came reads as 0 from the map and fails
        // here.
        EXPECT_GT(StartDistance[Name], 600.f) << "it came in on the spawn disc";
        EXPECT_LT(ClosestDistance[Name], 220.f) << "it walked to the player";
        // These point into the watch's own list, which is sound because no frame is stepped after
        // this and the list no longer grows.
        std::vector<const UEnemyWatch::FHit*> Hits;
        for (const UEnemyWatch::FHit& Hit : Watch->Hits)
            if (Hit.Enemy == Name)
                Hits.push_back(&Hit);
        ASSERT_GE(Hits.size(), 2u) << "it hit the player again and again";
        for (const UEnemyWatch::FHit* Hit : Hits)
        {
            // A dot product above 0.9 means the enemy was turned to within about 26 degrees of the
            // player.
            EXPECT_GT(Hit->Facing, 0.9f) << "turned to the player at frame " << Hit->Frame;
            EXPECT_LT(Hit->Distance, 240.f);
        }
    }
    // The Trollmato's guard and the Mignonotaur's charged gore came into play.
    const auto& TrollPresses = Watch->Presses[NameOf(EEnemyTypes::ET_Trollmato)];
    // Had the Trollmato pressed nothing, the lookup would have made an empty list, and this check
    // fails on it.
    EXPECT_NE(std::find(TrollPresses.begin(), TrollPresses.end(), EActionType::AT_Block), TrollPresses.end());
    bool bCharged = false;
    // One gore above 10 is enough, since others may have been let go early. The box is matched by
    // its class name, so renaming that class in the content leaves this false.
    for (const UEnemyWatch::FHit& Hit : Watch->Hits)
        bCharged |= Hit.Box == "BP_MignonotaurGore" && Hit.Damage > 10.f;
    EXPECT_TRUE(bCharged) << "a held gore hits harder than its base damage";
    EXPECT_LT(Player->HurtBox->HurtBoxStats.HealthJuice.Current, 1.0e6f);
    // Step was handed the raw pointer for 900 frames with garbage collected in each; the weak one
    // shows that the generator was still there at the end.
    EXPECT_TRUE(GeneratorAlive.IsValid());
}

TEST_F(EnemiesTest, AKilledEnemyDropsSeedsWhereItFellAndThePlayerPicksThemUp)
{
    ABasicPlayer* Player = SpawnPlayer(FVector(-2000, 0, 88));
    ASSERT_NE(Player, nullptr);
    // Far from the player, so none of them comes for it; each falls in turn and leaves its most seeds.
    for (EEnemyTypes Type : AllTypes)
    {
        SCOPED_TRACE(NameOf(Type));
        const FVector At(0, 0, 88);
        TWeakObjectPtr<ABasicEnemy> Enemy(
            World->SpawnActor<ABasicEnemy>(SkarnholdContent::EnemyClass(Type), At, FRotator::ZeroRotator));
        ASSERT_TRUE(Enemy.IsValid());
        const ULootDropper* Loot = Enemy->FindComponentByClass<ULootDropper>();
        ASSERT_NE(Loot, nullptr);
        // Read now, because the enemy and its dropper are gone by the time the seeds are counted.
        const int32 Most = Loot->DropMax;
        Stepper->Tick(FTestWorld::DefaultDelta, 10);
        ASSERT_TRUE(Enemy.IsValid());
        const FVector FellAt = Enemy->GetActorLocation();
        const int32 SeedsBefore = Player->SeedsCollected;
        {
            // The script covers just the draws made during the kill; its block closes before the
            // next tick, so later draws are not taken from it. The count below expects the full
            // DropMax from it.
            FScopedRandScript MostSeeds({32767});
            Enemy->HurtBox->KillHurtBox();
        }
        // One tick both finishes the destruction and collects the garbage, which is what turns the
        // weak pointer null.
        Stepper->Tick();
        EXPECT_FALSE(Enemy.IsValid()) << "its death took it away";
        std::vector<TWeakObjectPtr<AActor>> Seeds;
        for (TActorIterator<AActor> It(World); It; ++It)
            if (It->GetClass() == SkarnholdContent::SeedLoot() && !It->IsActorBeingDestroyed())
            {
                Seeds.emplace_back(*It);
                EXPECT_TRUE(It->ActorHasTag(FName(TEXT("Seed"))));
                EXPECT_NE(It->FindComponentByClass<USeed>(), nullptr);
                EXPECT_LT(FVector::Dist(It->GetActorLocation(), FellAt), 1.f) << "where it fell";
            }
        EXPECT_EQ(static_cast<int32>(Seeds.size()), Most);

        // The player walks over the place and back: every seed is collected, counted and gone.
        Player->SetActorLocation(FVector(-400, 0, 88));
        for (int32 Frame = 0; Frame < 240 && Player->GetActorLocation().X < 300.f; ++Frame)
        {
            // Movement input is used up by the tick, so it has to be given again on each frame.
            // The loop gives up after 240 frames if the player does not get past X = 300.
            Player->AddMovementInput(FVector(1, 0, 0));
            Stepper->Tick();
        }
        for (const TWeakObjectPtr<AActor>& Seed : Seeds)
            EXPECT_FALSE(Seed.IsValid()) << "collected, destroyed and collected as garbage";
        // The same player picks up after all three enemies, so the count is compared with what it
        // held before this one.
        EXPECT_EQ(Player->SeedsCollected, SeedsBefore + Most);
        Player->SetActorLocation(FVector(-2000, 0, 88));
        Stepper->Tick();
    }
}

TEST_F(EnemiesTest, TheSameSeedPlaysTheSameFightAndAnotherSeedAnother)
{
    // SetUp has already started a world with seed 1; it has to go before the loop starts its own.
    EndWorld();
    std::vector<std::vector<std::string>> Accounts;
    for (uint32 Seed : {7u, 7u, 8u})
    {
        StartWorld(Seed);
        Accounts.push_back(PlayWave(8.f));
        EndWorld();
    }
    // Keeps two empty accounts from passing as equal. Three arrivals, at most three lines of
    // presses and the health line make 7, so more than 10 also needs at least four hits.
    ASSERT_GT(Accounts[0].size(), 10u) << "arrivals, hits and presses";
    EXPECT_EQ(Accounts[0], Accounts[1]);
    EXPECT_NE(Accounts[0], Accounts[2]) << "the spawn points and attack choices come from the seed";
}

TEST_F(EnemiesTest, APlayersBlowKillsAnEnemyForItsAggroAndItsSeedsAreCollected)
{
    ABasicPlayer* Player = World->SpawnActor<ABasicPlayer>(StrikerClass(), FVector(0, 0, 88), FRotator::ZeroRotator);
    ASSERT_TRUE(Player && Player->HurtBox);
    TWeakObjectPtr<ABasicEnemy> Bull(World->SpawnActor<ABasicEnemy>(
        SkarnholdContent::EnemyClass(EEnemyTypes::ET_Mignonotaur), FVector(140, 0, 88), FRotator(0, 180, 0)));
    ASSERT_TRUE(Bull.IsValid());
    // The worth, the fewest seeds and the player's scores are all read before the blow, since the
    // enemy cannot be asked afterwards.
    const int32 Worth = Bull->AggroValue;
    const uint8 Fewest = Bull->FindComponentByClass<ULootDropper>()->DropMin;
    ASSERT_GT(Fewest, 0);
    const int32 AggroBefore = Player->GetAggroScore();
    const int32 SeedsBefore = Player->SeedsCollected;

    // Press and release come with no tick between them, which makes the strike a tap and not a
    // held attack.
    Player->ActionManager->ActionStart(EActionType::AT_AttackFocus, true, FString());
    Player->ActionManager->ActionStart(EActionType::AT_AttackFocus, false, FString());
    for (int32 Frame = 0; Frame < 60 && Bull.IsValid(); ++Frame)
        Stepper->Tick();
    ASSERT_FALSE(Bull.IsValid()) << "felled by the blow, destroyed and collected";
    // Exact, while the seeds are checked against a minimum: the number dropped is drawn, and
    // nothing scripts that draw here.
    EXPECT_EQ(Player->GetAggroScore(), AggroBefore + Worth) << "the kill is worth the enemy's aggro value";
    // The seeds fall where it stood, in touch of the player's collector: they are picked up and counted at once.
    EXPECT_GE(Player->SeedsCollected, SeedsBefore + Fewest);
    for (TActorIterator<AActor> It(World); It; ++It)
        EXPECT_NE(It->GetClass(), SkarnholdContent::SeedLoot()) << "collected and gone";
}

TEST_F(EnemiesTest, TheTrollmatosRaisedGuardTurnsABlowAsideAndStunsTheStriker)
{
    ABasicPlayer* Player = World->SpawnActor<ABasicPlayer>(StrikerClass(), FVector(0, 0, 88), FRotator::ZeroRotator);
    ASSERT_TRUE(Player && Player->HurtBox);
    TWeakObjectPtr<ABasicEnemy> Troll(World->SpawnActor<ABasicEnemy>(
        SkarnholdContent::EnemyClass(EEnemyTypes::ET_Trollmato), FVector(140, 0, 88), FRotator(0, 180, 0)));
    ASSERT_TRUE(Troll.IsValid());
    // Its own tree is stopped, so the guard is raised when the test says.
    Cast<AAIController>(Troll->GetController())->GetBrainComponent()->StopTree();
    // Pressed without a release. The loop after it waits up to 30 frames for the hurt box to turn
    // to blocking, so the blow cannot land before the guard is up.
    Troll->ActionManager->ActionStart(EActionType::AT_Block, true, FString());
    for (int32 Frame = 0; Frame < 30 && Troll->HurtBox->HitBoxType != EHitBoxType::DEF_Block; ++Frame)
        Stepper->Tick();
    ASSERT_EQ(Troll->HurtBox->HitBoxType, EHitBoxType::DEF_Block) << "the guard is up";
    const float Block = Troll->HurtBox->HurtBoxStats.BlockJuice.Current;

    Player->ActionManager->ActionStart(EActionType::AT_AttackFocus, true, FString());
    Player->ActionManager->ActionStart(EActionType::AT_AttackFocus, false, FString());
    bool bStunned = false;
    for (int32 Frame = 0; Frame < 20; ++Frame)
    {
        Stepper->Tick();
        // Latched over the 20 frames, because the stun may have worn off by the last of them.
        bStunned |= !Player->HurtBox->Can_Attack();
    }
    ASSERT_TRUE(Troll.IsValid()) << "a blow that would fell it is blocked";
    EXPECT_FALSE(Troll->HurtBox->Dead);
    EXPECT_LT(Troll->HurtBox->HurtBoxStats.BlockJuice.Current, Block) << "the guard pays in block";
    EXPECT_TRUE(bStunned) << "the striker is stunned by the guard";
    // Once the guard is down, the same blow fells it.
    Stepper->Tick(FTestWorld::DefaultDelta, 90);
    EXPECT_EQ(Troll->HurtBox->HitBoxType, EHitBoxType::DEF_Damageable);
    Player->ActionManager->ActionStart(EActionType::AT_AttackFocus, true, FString());
    Player->ActionManager->ActionStart(EActionType::AT_AttackFocus, false, FString());
    // The counterpart to the blocked blow: the same strike from the same player now kills, so it
    // was the guard that saved the enemy before.
    for (int32 Frame = 0; Frame < 60 && Troll.IsValid(); ++Frame)
        Stepper->Tick();
    EXPECT_FALSE(Troll.IsValid());
}

TEST_F(EnemiesTest, AnEnemySentToAMeetingPointWalksThereUntilItSeesAPlayerThenHuntsIt)
{
    // The generator sends its Porc towards a point far from the player, out of the Porc's sight.
    UClass* Mark =
        FScriptClassBuilder(TEXT("BP_EnemiesTestMark"), AActor::StaticClass())
            .Construction([](AActor* Self)
                          { Self->SetRootComponent(Self->CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); })
            .Build();
    // The mark class is given a root component because an actor without one has no place of its
    // own, and the generator needs this location to send its enemy to.
    AActor* Meeting = World->SpawnActor<AActor>(Mark, FVector(0, 3000, 0), FRotator::ZeroRotator);
    UClass* Sender = FScriptClassBuilder(TEXT("BP_EnemiesTestSender"), AEnemyWaveGenerator::StaticClass())
                         .Default(TEXT("SpawnRadius"), 10.f)
                         .Default(TEXT("WaveListRepeatCount"), 1)
                         .Default(TEXT("MoveDestinationRadius"), 1.f)
                         .Defaults(
                             [](AEnemyWaveGenerator* Defaults)
                             {
                                 FWave Wave;
                                 FSpawnData Entry;
                                 Entry.SpawnPawn = SkarnholdContent::EnemyClass(EEnemyTypes::ET_Porc);
                                 Entry.Count = 1.f;
                                 Wave.SpawnList.Add(Entry);
                                 Defaults->WaveList.Add(Wave);
                             })
                         .Build();
    AEnemyWaveGenerator* Generator =
        World->SpawnActor<AEnemyWaveGenerator>(Sender, FVector(0, 0, 0), FRotator::ZeroRotator);
    // Set on the instance before the first Step, so it is in place when the Porc is brought in.
    Generator->EnemyMoveDestination = Meeting;
    ABasicPlayer* Player = SpawnPlayer(FVector(-4000, 0, 88));
    ASSERT_TRUE(Player && Generator);
    for (int32 Frame = 0; Frame < 120; ++Frame)
        Step(Generator);
    ASSERT_EQ(Enemies.size(), 1u);
    TWeakObjectPtr<ABasicEnemy> Porc = Enemies[0];
    ASSERT_TRUE(Porc.IsValid());
    // It started within 10 of the origin, so in 120 frames it has covered about 500 towards the
    // point at Y = 3000.
    EXPECT_GT(Porc->GetActorLocation().Y, 500.f) << "on its way to the meeting point: the tree leaves the order be";
    EXPECT_EQ(Cast<AAIController>(Porc->GetController())->GetMoveStatus(), EPathFollowingStatus::Moving);

    // A player steps into its sight, off its way: it turns from its errand, hunts the player down and bites.
    Player->SetActorLocation(Porc->GetActorLocation() + FVector(900, 0, 0));
    // Stops at the first hit, so the distance checked below is that of the bite and not of some
    // later moment.
    for (int32 Frame = 0; Frame < 300 && Watch->Hits.empty(); ++Frame)
        Step(Generator);
    ASSERT_TRUE(Porc.IsValid());
    EXPECT_EQ(Porc->ChargerBlackboard->GetValueAsObject(TEXT("Target")), Player);
    ASSERT_FALSE(Watch->Hits.empty()) << "it reached the player and bit";
    EXPECT_LT(FVector::Dist2D(Porc->GetActorLocation(), Player->GetActorLocation()), 200.f);
}
