// A fallen player coming back: what the component publishes, the freeze of the player and what it owns, the dead
// time shortened by allies, health and aggro on the way back, and a fall into a kill volume ending at the current
// checkpoint. Every frame runs through the engine's loop with garbage collected in between.
#include "Source/Combatants/Characters/PlayerControllerTestTypes.h"

#include "Camera/CameraComponent.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Resurrection/CheckPoint.h"
#include "Combatants/Resurrection/Resurrection.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Flow/PlayerCameraController.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Support/DelegateSpy.h"
#include "Support/ExpectedProperties.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

// A capsule of a derived class: it is frozen like any other part.
class UTickingCapsule : public UCapsuleComponent
{
    REFLECTED_CLASS(UTickingCapsule, UCapsuleComponent)
public:
    // Set in the constructor so that the part can already tick when it is registered.
    UTickingCapsule() { PrimaryComponentTick.bCanEverTick = true; }
};

void UTickingCapsule::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

// A part that counts its ticks.
class UTickCounter : public UActorComponent
{
    REFLECTED_CLASS(UTickCounter, UActorComponent)
public:
    UTickCounter() { PrimaryComponentTick.bCanEverTick = true; }
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override
    {
        Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
        ++Ticks;
    }
    // Rises once for each TickComponent call, so an unchanged value over many frames shows that
    // the part really stood still, which the enabled flag alone would not.
    int32 Ticks = 0;
};

void UTickCounter::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

namespace
{
// Durations in the tests turn into frames through this: 10 seconds are 600 frames. The sum of many
// such steps is not exact in floating point, so checks near a deadline leave at least a frame of
// room.
constexpr float Frame = 1.f / 60.f;

// Where an actor stands on the ground, whatever its height: a frozen player's body goes on falling.
bool StandsAt(const AActor* Actor, float X, float Y)
{
    const FVector At = Actor->GetActorLocation();
    // Both heights are set to zero before the comparison, which leaves X and Y to be compared
    // within 0.01.
    return FVector(At.X, At.Y, 0.f).Equals(FVector(X, Y, 0.f), 0.01f);
}
} // namespace

class ResurrectionTest : public PlayerControllerFixture
{
protected:
    void SetUp() override
    {
        PlayerControllerFixture::SetUp();
        // A player's hurt box must not take its owner with it when it dies.
        SurvivingHurtBox = FScriptClassBuilder(TEXT("BP_RevivableHurtBox"), HeroHurtBox)
                               .Override(TEXT("Death"), [](ABaseHurtBox*) {})
                               .Build();
        Revivable = MakePlayerClass(TEXT("BP_RevivablePlayer"), SurvivingHurtBox);
    }

    // A player with a resurrection component; its capsule can tick, so the test sees it left alone.
    static UClass* MakePlayerClass(const TCHAR* Name, UClass* HurtBoxClass)
    {
        // A null HurtBoxClass leaves HurtBoxType unset, and the player then spawns with no hurt
        // box at all; one test relies on that.
        FScriptClassBuilder Builder(Name, ABasicPlayer::StaticClass());
        if (HurtBoxClass)
            Builder.Default(TEXT("HurtBoxType"), HurtBoxClass);
        return Builder.Default(TEXT("HurtBoxLocation"), EAttachLocation::SnapToTarget)
            .Construction(
                [](ABasicPlayer* Self)
                {
                    // The name is part of the contract: class defaults such as
                    // "Resurrection.TotalTimeDead" reach the component through it.
                    Self->CreateDefaultSubobject<UResurrection>(TEXT("Resurrection"));
                    Self->GetCapsuleComponent()->PrimaryComponentTick.bCanEverTick = true;
                })
            .Build();
    }

    ABasicPlayer* Spawn(const FVector& Location, UClass* Class = nullptr)
    {
        return World()->SpawnActor<ABasicPlayer>(Class ? Class : Revivable, Location, FRotator::ZeroRotator);
    }
    // Null if the actor has no such component; the callers here use the result unchecked, so they
    // pass actors whose class carries one or that had one added.
    static UResurrection* ResurrectionOf(AActor* Actor) { return Actor->FindComponentByClass<UResurrection>(); }
    // Kills the player's hurt box as an attack would, then runs the death set-up as content does.
    static void DieNormally(ABasicPlayer* Player)
    {
        // The kill has to come first, because a set-up with false changes nothing on a player
        // whose hurt box is still alive.
        Player->HurtBox->KillHurtBox();
        ResurrectionOf(Player)->PlayerDeathSetup(false);
    }
    // The frames until the resurrection component brings Player back, or -1 within Limit frames.
    int32 FramesUntilBack(ABasicPlayer* Player, int32 Limit)
    {
        // The state is read after each tick, so the result counts from 1. A player that is not
        // dead also gives 1, which makes the number meaningful only after a death. The hurt box
        // must outlive the death to be read here, which is why its Death event is overridden to do
        // nothing.
        for (int32 i = 1; i <= Limit; ++i)
        {
            Game->Tick(Frame);
            if (!Player->HurtBox->Dead)
                return i;
        }
        return -1;
    }

    UClass* SurvivingHurtBox = nullptr;
    UClass* Revivable = nullptr;
};

TEST_F(ResurrectionTest, PublishesItsSettingsAndFunctions)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    ExpectOwnProperties(UResurrection::StaticClass(),
                        {{"OnResurrectStart", "FResurrectStartSignature", CPF_BlueprintAssignable},
                         {"TotalTimeDead", "float", EditRW},
                         {"ResurrectionTime", "float", EditRW},
                         {"AllyRevivalMultiplier", "float", EditRW},
                         {"AllyReviverRadius", "float", EditRW},
                         {"PercentHealthOnResurrection", "float", EditRW},
                         {"KillVolumeDeathDuration", "float", EditRW},
                         {"DeathByKillVolume", "bool", CPF_BlueprintReadOnlyAccess}});
    struct FExpectedFunction
    {
        const char* Name;
        bool bPure;
    };
    // Compared by index with the class's own functions, so the order of declaration is checked as
    // well as names and flags. Adding, removing or reordering a published function means changing
    // this table.
    const FExpectedFunction Functions[] = {{"PlayerDeathSetup", false}, {"GetIfDead", true}, {"ShouldRespawn", false}};
    const TArray<UFunction*>& Own = UResurrection::StaticClass()->GetOwnFunctions();
    ASSERT_EQ(Own.Num(), static_cast<int32>(std::size(Functions)));
    for (int32 i = 0; i < Own.Num(); ++i)
    {
        SCOPED_TRACE(Functions[i].Name);
        EXPECT_EQ(Own[i]->GetName().ToUtf8(), Functions[i].Name);
        EXPECT_TRUE(Own[i]->HasAnyFunctionFlags(FUNC_BlueprintCallable));
        EXPECT_EQ(Own[i]->HasAnyFunctionFlags(FUNC_BlueprintPure), Functions[i].bPure);
    }
    const TArray<const TCHAR*> Params = FResurrectStartSignature::StaticParamNames();
    ASSERT_EQ(Params.Num(), 1);
    EXPECT_EQ(FString(Params[0]).ToUtf8(), "Resurrection");

    // Read from the class default object, so these are the values an asset starts from before it
    // overrides any. DeadTimeLeft and ResurrectionStarted are checked here too, though they are
    // not among the published properties above.
    const UResurrection* Defaults = UResurrection::StaticClass()->GetDefaultObject<UResurrection>();
    EXPECT_FLOAT_EQ(Defaults->TotalTimeDead, 10.f);
    EXPECT_FLOAT_EQ(Defaults->ResurrectionTime, 0.f);
    EXPECT_FLOAT_EQ(Defaults->AllyRevivalMultiplier, 2.f);
    EXPECT_FLOAT_EQ(Defaults->AllyReviverRadius, 300.f);
    EXPECT_FLOAT_EQ(Defaults->PercentHealthOnResurrection, 1.f);
    EXPECT_FLOAT_EQ(Defaults->KillVolumeDeathDuration, 0.f);
    EXPECT_FALSE(Defaults->DeathByKillVolume);
    EXPECT_FLOAT_EQ(Defaults->DeadTimeLeft, 0.f);
    EXPECT_TRUE(Defaults->ResurrectionStarted);
    EXPECT_TRUE(Defaults->PrimaryComponentTick.bCanEverTick);
    EXPECT_FALSE(Defaults->bWantsBeginPlay);
}

// Checks how far the freeze reaches: the player, its parts, the actors it owns directly and their
// parts, but not what those actors own in turn. Capsule, mesh and movement go on so that the body
// can still fall, and the resurrection component goes on because its own tick runs the countdown.
TEST_F(ResurrectionTest, DeathFreezesThePlayerAndWhatItOwnsExceptTheBodysMovingParts)
{
    StartGame({0});
    ABasicPlayer* Player = Spawn(FVector(0, 0, 88));
    ASSERT_TRUE(Player && Player->HurtBox);
    // Parts added in play: a counter, a derived capsule, and a counter switched off beforehand.
    auto AddPart = [](AActor* Owner, UClass* Class, const TCHAR* Name)
    {
        UActorComponent* Part = NewObject<UActorComponent>(Owner, Class, FName(Name));
        // A part made in play takes no part in the world's ticking until it is registered.
        Part->RegisterComponent();
        return Part;
    };
    UTickCounter* Counter = Cast<UTickCounter>(AddPart(Player, UTickCounter::StaticClass(), TEXT("Counter")));
    UActorComponent* DerivedCapsule = AddPart(Player, UTickingCapsule::StaticClass(), TEXT("DerivedCapsule"));
    UActorComponent* SwitchedOff = AddPart(Player, UTickCounter::StaticClass(), TEXT("SwitchedOff"));
    // Switched off before the death, to show further down that the return does not remember which
    // ticks were off.
    SwitchedOff->SetComponentTickEnabled(false);
    // An actor the player owns, with a part of its own, and one that actor owns in turn.
    FActorSpawnParameters OwnedByPlayer;
    OwnedByPlayer.Owner = Player;
    AActor* Held =
        World()->SpawnActor<AActor>(CheckPointClass, FVector::ZeroVector, FRotator::ZeroRotator, OwnedByPlayer);
    ASSERT_NE(Held, nullptr);
    // The ability to tick is granted before the tick is enabled, so the check that the held actor
    // is frozen starts from one that was ticking.
    Held->PrimaryActorTick.bCanEverTick = true;
    Held->SetActorTickEnabled(true);
    UTickCounter* HeldCounter = Cast<UTickCounter>(AddPart(Held, UTickCounter::StaticClass(), TEXT("HeldCounter")));
    FActorSpawnParameters OwnedByHeld;
    OwnedByHeld.Owner = Held;
    // Owned by the held actor and not by the player, so it is two steps away and must keep
    // ticking. It stands 5000 units off, well beyond the ally radius of 300, so it does not
    // shorten the countdown either.
    ABasicPlayer* Grandchild =
        World()->SpawnActor<ABasicPlayer>(Revivable, FVector(5000, 0, 88), FRotator::ZeroRotator, OwnedByHeld);
    ASSERT_NE(Grandchild, nullptr);
    Game->Tick(Frame, 2);
    UResurrection* Resurrection = ResurrectionOf(Player);
    // One second is 60 frames. The 30 frames below therefore pass with the player still dead, and
    // the wait after them needs about 30 more.
    Resurrection->TotalTimeDead = 1.f;

    DieNormally(Player);
    struct FCase
    {
        const char* What;
        bool bTicking;
        bool bFrozen;
    };
    auto Ticking = [](UActorComponent* C) { return C->IsComponentTickEnabled(); };
    // The flags are read as the table is built, with no frame run since the set-up, so the freeze
    // has to be complete when PlayerDeathSetup returns.
    const FCase Frozen[] = {
        {"player", Player->IsActorTickEnabled(), true},
        {"hurt box", Player->HurtBox->IsActorTickEnabled(), true},
        {"held actor", Held->IsActorTickEnabled(), true},
        {"action manager", Ticking(Player->ActionManager), true},
        {"counter", Ticking(Counter), true},
        {"derived capsule", Ticking(DerivedCapsule), true},
        {"held actor's counter", Ticking(HeldCounter), true},
        {"capsule", Ticking(Player->GetCapsuleComponent()), false},
        {"mesh", Ticking(Player->GetMesh()), false},
        {"movement", Ticking(Player->GetCharacterMovement()), false},
        {"resurrection", Ticking(Resurrection), false},
        {"actor owned by the held actor", Grandchild->IsActorTickEnabled(), false},
    };
    for (const FCase& Case : Frozen)
    {
        SCOPED_TRACE(Case.What);
        EXPECT_EQ(Case.bTicking, !Case.bFrozen);
    }
    const int32 CountedBefore = Counter->Ticks;
    Game->Tick(Frame, 30);
    EXPECT_EQ(Counter->Ticks, CountedBefore) << "a frozen part does not tick";
    EXPECT_TRUE(Player->HurtBox->Dead);

    ASSERT_GT(FramesUntilBack(Player, 60), 0);
    for (UActorComponent* Part :
         {static_cast<UActorComponent*>(Player->ActionManager), static_cast<UActorComponent*>(Counter), DerivedCapsule,
          static_cast<UActorComponent*>(HeldCounter)})
    {
        SCOPED_TRACE(Part->GetName().ToUtf8());
        EXPECT_TRUE(Part->IsComponentTickEnabled());
    }
    EXPECT_TRUE(Player->IsActorTickEnabled() && Player->HurtBox->IsActorTickEnabled() && Held->IsActorTickEnabled());
    // Coming back switches on every tick it touched, even one that was off before the death.
    EXPECT_TRUE(SwitchedOff->IsComponentTickEnabled());
    Game->Tick(Frame);
    EXPECT_GT(Counter->Ticks, CountedBefore);
}

// The countdown runs at 1 + allies * (multiplier - 1) times normal speed, with the bracket never
// below 0. Three allies at multiplier 2 give a rate of 4, so 10 seconds last 2.5, or 150 frames;
// two allies at multiplier 3 give a rate of 5 and 2 seconds. At multiplier 0.5 allies do not slow
// the countdown down, and it stays at 10 seconds.
TEST_F(ResurrectionTest, AlliesNearbyShortenTheDeadTime)
{
    struct FCase
    {
        int32 AlliesNear;
        float Multiplier;
        float Seconds;
    };
    // Each ally within the radius adds (multiplier - 1) seconds of countdown per second; one just outside and a
    // multiplier of 1 or less add nothing.
    const FCase Cases[] = {{0, 2.f, 10.f}, {1, 2.f, 5.f},   {3, 2.f, 2.5f},
                           {3, 1.f, 10.f}, {3, 0.5f, 10.f}, {2, 3.f, 2.f}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.AlliesNear << " allies, multiplier " << Case.Multiplier);
        StartGame({0});
        ABasicPlayer* Player = Spawn(FVector(0, 0, 88));
        ASSERT_TRUE(Player && Player->HurtBox);
        // Allies stand around the player at the radius exactly; one stands just past it.
        const FVector Around[] = {FVector(300, 0, 0), FVector(0, -300, 0), FVector(-180, 240, 0)};
        // The third offset, (-180, 240, 0), is also exactly 300 long, so the radius is tested as
        // inclusive in three directions.
        for (int32 i = 0; i < Case.AlliesNear; ++i)
            ASSERT_NE(Spawn(Player->GetActorLocation() + Around[i]), nullptr);
        // One unit past the radius. This ally is there in each case, even the one with no allies
        // near, and must not be counted.
        ASSERT_NE(Spawn(Player->GetActorLocation() + FVector(0, 301, 0)), nullptr);
        Game->Tick(Frame);
        UResurrection* Resurrection = ResurrectionOf(Player);
        Resurrection->AllyRevivalMultiplier = Case.Multiplier;
        // The player itself stands at the centre of the radius and is not counted as its own ally.
        EXPECT_EQ(Resurrection->CountNearbyAllies(), Case.AlliesNear);
        FDelegateSpy Spy;
        Spy.Watch(Resurrection->OnResurrectStart, TEXT("Start"));
        DieNormally(Player);
        const int32 Expected = static_cast<int32>(std::lround(Case.Seconds / Frame));
        // The limit of 700 leaves room beyond the longest case, 600 frames. A player that never
        // returns gives -1 and fails the comparison below.
        const int32 Frames = FramesUntilBack(Player, 700);
        EXPECT_NEAR(Frames, Expected, 1);
        // The start and the return come in the same tick with a resurrection time of 0.
        EXPECT_EQ(Spy.Count(TEXT("Start")), 1);
        ASSERT_EQ(Spy.Calls().Num(), 1);
        EXPECT_EQ(Spy.Calls()[0].Objects[0], Resurrection);
        EXPECT_FLOAT_EQ(Player->HurtBox->HurtBoxStats.HealthJuice.Current, 100.f);
        // Ends this world before the next case starts one, so that its players cannot count as
        // allies there.
        Game.reset();
    }
}

TEST_F(ResurrectionTest, HealthComesBackThroughTheHurtBoxsSetHealth)
{
    struct FCase
    {
        float Percent;
        float Health;
        bool bBack;
    };
    // Begin play holds the fraction to 0..1; a value that is no number is 0, which leaves the hurt box dead.
    const FCase Cases[] = {{1.f, 100.f, true},  {0.25f, 25.f, true},
                           {1.7f, 100.f, true}, {0.f, 0.f, false},
                           {-0.5f, 0.f, false}, {std::numeric_limits<float>::quiet_NaN(), 0.f, false}};
    int32 Index = 0;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "percent " << Case.Percent);
        // The fraction goes into class defaults and not onto the spawned component, because it is
        // brought into range at begin play; a value written after the spawn would miss that. Index
        // gives each case a class name of its own.
        UClass* Class = FScriptClassBuilder(FString::Printf(TEXT("BP_Percent%d"), Index++), Revivable)
                            .Default(TEXT("Resurrection.PercentHealthOnResurrection"), Case.Percent)
                            .Default(TEXT("Resurrection.TotalTimeDead"), 0.5f)
                            .Build();
        StartGame({0});
        ABasicPlayer* Player = Spawn(FVector(0, 0, 88), Class);
        ASSERT_TRUE(Player && Player->HurtBox);
        UResurrection* Resurrection = ResurrectionOf(Player);
        // NaN is handled apart because std::clamp passes it through: both of its comparisons are
        // false.
        EXPECT_FLOAT_EQ(Resurrection->PercentHealthOnResurrection,
                        std::isnan(Case.Percent) ? 0.f : std::clamp(Case.Percent, 0.f, 1.f));
        FDelegateSpy Spy;
        Spy.Watch(Player->HurtBox->OnHurtBoxResurrect, TEXT("Resurrect"));
        DieNormally(Player);
        // The countdown of 0.5 seconds is 30 frames, so 40 are enough for it to end in each case.
        Game->Tick(Frame, 40);
        // GetIfDead and ShouldRespawn speak of the countdown, not of health: once it is over they
        // read false and true even when the hurt box stayed dead with 0 health.
        EXPECT_FALSE(Resurrection->GetIfDead());
        EXPECT_TRUE(Resurrection->ShouldRespawn());
        EXPECT_EQ(!Player->HurtBox->Dead, Case.bBack);
        EXPECT_FLOAT_EQ(Player->HurtBox->HurtBoxStats.HealthJuice.Current, Case.Health);
        // The hurt box announces a resurrection when health above 0 brings it back; the cases that
        // end at 0 must raise nothing.
        EXPECT_EQ(Spy.Count(TEXT("Resurrect")), Case.bBack ? 1 : 0);
        // Whether or not the health came back, the player ticks again and enemies see its own score.
        EXPECT_TRUE(Player->IsActorTickEnabled());
        EXPECT_FLOAT_EQ(Player->mMaskTime, 0.f);
        EXPECT_EQ(Player->mMaskScore, 0);
        Game.reset();
    }
}

// The game's own word on a fallen player, for its listeners and rules: standing while alive and not coming back,
// neither standing nor down for good while a resurrection is under way, and down for good (told once) when the
// countdown ends and leaves the hurt box dead.
TEST_F(ResurrectionTest, APlayerLeftDeadByItsCountdownIsDownForGoodAndSaysSoOnce)
{
    struct FCase
    {
        const TCHAR* Name;
        float Percent;
        bool bBack;
    };
    const FCase Cases[] = {{TEXT("BP_DownHalf"), 0.5f, true}, {TEXT("BP_DownNone"), 0.f, false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Percent);
        UClass* Class = FScriptClassBuilder(Case.Name, Revivable)
                            .Default(TEXT("Resurrection.PercentHealthOnResurrection"), Case.Percent)
                            .Default(TEXT("Resurrection.TotalTimeDead"), 0.5f)
                            .Build();
        StartGame({0});
        ABasicPlayer* Player = Spawn(FVector(0, 0, 88), Class);
        ASSERT_TRUE(Player && Player->HurtBox);
        UResurrection* Resurrection = ResurrectionOf(Player);
        std::vector<UResurrection*> Down;
        Resurrection->OnDownForGood.AddLambda([&Down](UResurrection* Told) { Down.push_back(Told); });
        int32 Respawns = 0;
        // The lambda counts moves to a checkpoint, which belong to falls; this death is a normal
        // one, so the count has to stay at 0.
        Resurrection->OnRespawnedAtCheckPoint.AddLambda([&Respawns](UResurrection*, ACheckPoint*) { ++Respawns; });
        EXPECT_TRUE(Player->IsStanding());
        EXPECT_FALSE(Player->IsDownForGood());

        DieNormally(Player);
        EXPECT_FALSE(Player->IsStanding()) << "down, and rising again";
        EXPECT_FALSE(Player->IsDownForGood());
        // 20 of the 30 frames of the countdown. The player is neither standing nor down for good
        // here, so the two questions are not opposites of each other.
        Game->Tick(Frame, 20);
        EXPECT_FALSE(Player->IsDownForGood()) << "the countdown runs";
        EXPECT_TRUE(Down.empty());
        // Now 40 frames in all, past the end of the countdown. With half the health the player
        // stands again, with none it is down for good; from here on exactly one of the two is
        // true.
        Game->Tick(Frame, 20);
        EXPECT_EQ(Player->IsStanding(), Case.bBack);
        EXPECT_EQ(Player->IsDownForGood(), !Case.bBack);
        EXPECT_EQ(Down.size(), Case.bBack ? 0u : 1u);
        if (!Down.empty())
        {
            EXPECT_EQ(Down[0], Resurrection);
        }
        // The component still ticks after the countdown has ended, so these frames would show a
        // second announcement.
        Game->Tick(Frame, 20);
        EXPECT_EQ(Down.size(), Case.bBack ? 0u : 1u) << "told once";
        EXPECT_EQ(Respawns, 0) << "a normal death moves nobody";
        Game.reset();
    }
}

TEST_F(ResurrectionTest, AggroIsMaskedWhileDeadAndStatesReadAsTheyShould)
{
    StartGame({0});
    ABasicPlayer* Player = Spawn(FVector(0, 0, 88));
    ASSERT_TRUE(Player && Player->HurtBox);
    Game->Tick(Frame);
    UResurrection* Resurrection = ResurrectionOf(Player);
    // ResurrectionTime is the last part of TotalTimeDead, not an addition to it: with 2 and 0.5
    // seconds the start is announced after 1.5 seconds, frame 90, and the return follows at frame
    // 120.
    Resurrection->TotalTimeDead = 2.f;
    Resurrection->ResurrectionTime = 0.5f;
    // Slow enough decay that the score stays as set.
    Player->DeaggroRate = 1000.f;
    Player->mTime = 1000.f;
    // A score other than 0 and -1, so that the real score, a cleared one and the masked one can be
    // told apart.
    Player->mAggroScore = 4;
    FDelegateSpy Spy;
    Spy.Watch(Resurrection->OnResurrectStart, TEXT("Start"));
    EXPECT_FALSE(Resurrection->GetIfDead());
    EXPECT_TRUE(Resurrection->ShouldRespawn());

    // A set-up on a living player changes nothing.
    Resurrection->PlayerDeathSetup(false);
    EXPECT_FALSE(Resurrection->GetIfDead());
    // Still 0: the refused set-up must not start a countdown, which would otherwise run on a
    // living player.
    EXPECT_FLOAT_EQ(Resurrection->DeadTimeLeft, 0.f);
    EXPECT_TRUE(Player->IsActorTickEnabled());
    EXPECT_EQ(Player->GetAggroScore(), 4);

    DieNormally(Player);
    EXPECT_TRUE(Resurrection->GetIfDead());
    EXPECT_FALSE(Resurrection->ShouldRespawn());
    // The mask hides the score and does not overwrite it; the same 4 is read again once the player
    // is back.
    EXPECT_EQ(Player->GetAggroScore(), -1);
    // The mask is set for the whole dead time, 2 seconds. It stays at that value during the freeze
    // and is cleared by the return, not by running out.
    EXPECT_FLOAT_EQ(Player->mMaskTime, 2.f);
    Game->Tick(Frame, 60);
    EXPECT_EQ(Player->GetAggroScore(), -1) << "the player's own tick, which would run the mask down, is frozen";
    EXPECT_TRUE(Resurrection->GetIfDead());
    // Past the resurrection time: started, not yet back.
    Game->Tick(Frame, 40);
    // 100 frames have passed, between the start at 90 and the return at 120. In this stretch
    // GetIfDead is already false while ShouldRespawn is not yet true and the hurt box is still
    // dead, so neither question alone tells whether the player is back.
    EXPECT_EQ(Spy.Count(TEXT("Start")), 1);
    EXPECT_FALSE(Resurrection->GetIfDead());
    EXPECT_FALSE(Resurrection->ShouldRespawn());
    EXPECT_TRUE(Player->HurtBox->Dead);
    // Dying again while resurrecting starts over and announces the start again.
    DieNormally(Player);
    EXPECT_TRUE(Resurrection->GetIfDead());
    // The full time again, not the half second or less that was left of the first death.
    EXPECT_FLOAT_EQ(Resurrection->DeadTimeLeft, 2.f);
    // Five frames more than the 120 the second countdown needs.
    Game->Tick(Frame, 125);
    EXPECT_EQ(Spy.Count(TEXT("Start")), 2);
    EXPECT_FALSE(Player->HurtBox->Dead);
    EXPECT_TRUE(Resurrection->ShouldRespawn());
    EXPECT_EQ(Player->GetAggroScore(), 4);
    EXPECT_FLOAT_EQ(Player->mMaskTime, 0.f);
}

TEST_F(ResurrectionTest, ADeathWithNoTimeLeftResurrectsOnTheNextTick)
{
    // The default kill-volume time is 0; a negative dead time behaves the same.
    for (float Duration : {0.f, -3.f})
    {
        SCOPED_TRACE(testing::Message() << "dead time " << Duration);
        StartGame({0});
        ABasicPlayer* Player = Spawn(FVector(0, 0, 88));
        ASSERT_TRUE(Player && Player->HurtBox);
        Game->Tick(Frame);
        UResurrection* Resurrection = ResurrectionOf(Player);
        // Zero and -3 seconds must both count as run out, without the start being skipped or
        // repeated.
        Resurrection->TotalTimeDead = Duration;
        FDelegateSpy Spy;
        Spy.Watch(Resurrection->OnResurrectStart, TEXT("Start"));
        DieNormally(Player);
        // Even with no time to wait the set-up does not bring the player back itself: it is dead
        // and frozen until the component's next tick.
        EXPECT_TRUE(Resurrection->GetIfDead());
        EXPECT_FALSE(Player->IsActorTickEnabled());
        // One tick does it all here: it announces the start, revives the hurt box and switches the
        // player's tick back on.
        Game->Tick(Frame);
        EXPECT_EQ(Spy.Count(TEXT("Start")), 1);
        EXPECT_FALSE(Player->HurtBox->Dead);
        EXPECT_TRUE(Player->IsActorTickEnabled());
        Game->Tick(Frame, 5);
        EXPECT_EQ(Spy.Count(TEXT("Start")), 1) << "once per death";
        Game.reset();
    }
}

TEST_F(ResurrectionTest, OwnersThatCannotDieTheWayItExpectsAreLeftAlone)
{
    // Passing null for the hurt box class gives a player that never has one.
    UClass* NoHurtBox = MakePlayerClass(TEXT("BP_PlayerWithoutHurtBox"), nullptr);
    StartGame({0});
    ABasicPlayer* Bare = Spawn(FVector(0, 0, 88), NoHurtBox);
    ASSERT_NE(Bare, nullptr);
    ASSERT_EQ(Bare->HurtBox, nullptr);
    // A hurt box that has gone counts as none.
    ABasicPlayer* Gone = Spawn(FVector(500, 0, 88));
    ASSERT_TRUE(Gone && Gone->HurtBox);
    // Only the hurt box goes; the player stays and still carries its resurrection component, which
    // now has nothing to revive.
    Gone->HurtBox->Destroy();
    // A component on an actor that is no damageable character.
    AActor* Prop = World()->SpawnActor<AActor>(CheckPointClass, FVector::ZeroVector, FRotator::ZeroRotator);
    UResurrection* OnProp = NewObject<UResurrection>(Prop, UResurrection::StaticClass(), FName(TEXT("Resurrection")));
    OnProp->RegisterComponent();
    // Both kinds of death are tried on each owner, since a fall kills the hurt box itself and so
    // takes a different path from a normal death.
    for (UResurrection* Resurrection : {ResurrectionOf(Bare), ResurrectionOf(Gone), OnProp})
        for (bool bKillVolume : {false, true})
        {
            SCOPED_TRACE(testing::Message()
                         << Resurrection->GetOwner()->GetName().ToUtf8() << " kill volume " << bKillVolume);
            Resurrection->PlayerDeathSetup(bKillVolume);
            // The flag must stay down when a fall is refused, or a later normal death would be
            // treated as a fall.
            EXPECT_FALSE(Resurrection->DeathByKillVolume);
            EXPECT_FALSE(Resurrection->GetIfDead());
            EXPECT_FLOAT_EQ(Resurrection->DeadTimeLeft, 0.f);
            // An owner that can never tick is let through, since its disabled tick would say
            // nothing about a freeze.
            EXPECT_TRUE(Resurrection->GetOwner()->IsActorTickEnabled() ||
                        !Resurrection->GetOwner()->PrimaryActorTick.bCanEverTick);
        }
    // Gives the component a few ticks in which a wrongly started countdown would act on an owner
    // that has no hurt box.
    Game->Tick(Frame, 3);
    EXPECT_TRUE(IsValid(Bare) && IsValid(Gone));
}

TEST_F(ResurrectionTest, AnEnemyIsNeitherFrozenNorMaskedButComesBack)
{
    // Without this override the hurt box's death could take the enemy with it, and nothing would
    // be left to bring back.
    UClass* SurvivingMonsterBox = FScriptClassBuilder(TEXT("BP_SurvivingMonsterBox"), MonsterHurtBox)
                                      .Override(TEXT("Death"), [](ABaseHurtBox*) {})
                                      .Build();
    UClass* Revenant =
        FScriptClassBuilder(TEXT("BP_Revenant"), ABasicEnemy::StaticClass())
            .Default(TEXT("HurtBoxType"), SurvivingMonsterBox)
            .Construction([](ABasicEnemy* Self) { Self->CreateDefaultSubobject<UResurrection>(TEXT("Resurrection")); })
            .Default(TEXT("Resurrection.TotalTimeDead"), 1.f)
            .Build();
    StartGame({0});
    ABasicEnemy* Enemy = World()->SpawnActor<ABasicEnemy>(Revenant, FVector(0, 0, 88), FRotator::ZeroRotator);
    ASSERT_TRUE(Enemy && Enemy->HurtBox);
    Game->Tick(Frame);
    Enemy->HurtBox->KillHurtBox();
    ResurrectionOf(Enemy)->PlayerDeathSetup(false);
    EXPECT_TRUE(ResurrectionOf(Enemy)->GetIfDead());
    // The enemy and its hurt box go on ticking through the countdown, unlike a player and its own.
    EXPECT_TRUE(Enemy->IsActorTickEnabled());
    EXPECT_TRUE(Enemy->HurtBox->IsActorTickEnabled());
    // One second of dead time is 60 frames, and the five more leave room for rounding.
    Game->Tick(Frame, 65);
    EXPECT_FALSE(Enemy->HurtBox->Dead);
    // The full health of this hurt box, since the default fraction is 1.
    EXPECT_FLOAT_EQ(Enemy->HurtBox->HurtBoxStats.HealthJuice.Current, 60.f);
}

// Adds checkpoints to the players of the base fixture. A fall counts down KillVolumeDeathDuration
// instead of TotalTimeDead and moves the player when the resurrection starts, before it is alive
// again.
class ResurrectionKillVolumeTest : public ResurrectionTest
{
protected:
    // A game of these players with checkpoints 0 at (2000, 0, 100) and 1 at (-800, 600, 50), the current one the
    // second.
    ABasicPlayer* StartWithCheckPoints(std::vector<int32> Players)
    {
        // The checkpoints are spawned while the game starts, into the world handed to the
        // callback. The first controller then holds them by number, so checkpoint 1 is found at
        // index 1 of its CheckPointArray.
        StartGame(std::move(Players),
                  [this](UWorld* InWorld)
                  {
                      SpawnCheckPoint(0, FVector(2000, 0, 100), InWorld);
                      SpawnCheckPoint(1, FVector(-800, 600, 50), InWorld);
                  });
        // Chosen as the current one because it is not the first, so a move to checkpoint 0 by
        // default would be noticed.
        Controller(0)->CheckPointIndex = 1;
        ABasicPlayer* Player = Spawn(FVector(0, 0, 88));
        Game->Tick(Frame);
        return Player;
    }
};

TEST_F(ResurrectionKillVolumeTest, AFallKillsThePlayerAndBringsItBackAtTheCurrentCheckPoint)
{
    ABasicPlayer* Player = StartWithCheckPoints({0});
    ASSERT_TRUE(Player && Player->HurtBox);
    // Allies near do not hurry a fall.
    ASSERT_NE(Spawn(FVector(100, 0, 88)), nullptr);
    ASSERT_NE(Spawn(FVector(0, 100, 88)), nullptr);
    UResurrection* Resurrection = ResurrectionOf(Player);
    // The start comes 1 second before the end of 2 seconds, at frame 60, and the return at frame
    // 120. If the two allies counted, the countdown would run three times as fast and the start
    // would come at frame 20.
    Resurrection->KillVolumeDeathDuration = 2.f;
    Resurrection->ResurrectionTime = 1.f;
    FDelegateSpy Spy;
    Spy.Watch(Player->HurtBox->OnHurtboxDeath, TEXT("Death"));
    Spy.Watch(Resurrection->OnResurrectStart, TEXT("Start"));

    // No KillHurtBox beforehand: with true the set-up kills the hurt box itself, and its death
    // must be announced once.
    Resurrection->PlayerDeathSetup(true);
    EXPECT_TRUE(Player->HurtBox->Dead);
    EXPECT_FLOAT_EQ(Player->HurtBox->HurtBoxStats.HealthJuice.Current, 0.f);
    EXPECT_TRUE(Resurrection->DeathByKillVolume);
    EXPECT_EQ(Spy.Count(TEXT("Death")), 1);
    EXPECT_FALSE(Player->IsActorTickEnabled());

    // Five frames short of the start, so the player must not have been moved yet.
    Game->Tick(Frame, 55);
    EXPECT_EQ(Spy.Count(TEXT("Start")), 0);
    EXPECT_TRUE(StandsAt(Player, 0, 0)) << "still where it fell";
    Game->Tick(Frame, 10);
    EXPECT_EQ(Spy.Count(TEXT("Start")), 1);
    EXPECT_TRUE(StandsAt(Player, -800, 600));
    // The flag drops as soon as the move has succeeded, while the player is still dead; the rest
    // of the countdown goes on without it.
    EXPECT_FALSE(Resurrection->DeathByKillVolume);
    EXPECT_TRUE(Player->HurtBox->Dead);
    // 130 frames in all, ten past the return.
    Game->Tick(Frame, 65);
    EXPECT_FALSE(Player->HurtBox->Dead);
    EXPECT_FLOAT_EQ(Player->HurtBox->HurtBoxStats.HealthJuice.Current, 100.f);
    // The hurt box came along, attached to the player.
    EXPECT_TRUE(Player->HurtBox->GetActorLocation().Equals(Player->GetActorLocation(), 0.01f));
}

// A fall is told as the kill volume takes the player, and the respawn once, with the checkpoint it came back at,
// when the player is moved there.
TEST_F(ResurrectionKillVolumeTest, TheFallAndTheRespawnAtTheCheckPointAreEachToldOnce)
{
    ABasicPlayer* Player = StartWithCheckPoints({0});
    ASSERT_TRUE(Player && Player->HurtBox);
    UResurrection* Resurrection = ResurrectionOf(Player);
    // ResurrectionTime keeps its default of 0, so the start, the move and the return all fall at
    // about frame 60.
    Resurrection->KillVolumeDeathDuration = 1.f;
    std::vector<std::string> Told;
    Resurrection->OnFellIntoKillVolume.AddLambda(
        [&Told, Player](UResurrection*) { Told.push_back(Player->HurtBox->Dead ? "fell, dead" : "fell, alive"); });
    Resurrection->OnRespawnedAtCheckPoint.AddLambda(
        [&Told, Player](UResurrection*, ACheckPoint* CheckPoint)
        {
            // The text records both the checkpoint passed and whether the player already stands
            // there, so a notice sent before the move would read "elsewhere"; -1 stands for no
            // checkpoint.
            Told.push_back("respawned at " + std::to_string(CheckPoint ? CheckPoint->CheckPointNumber : -1) +
                           (StandsAt(Player, -800, 600) ? ", there" : ", elsewhere"));
        });
    Resurrection->OnDownForGood.AddLambda([&Told](UResurrection*) { Told.push_back("down for good"); });

    Resurrection->PlayerDeathSetup(true);
    EXPECT_EQ(Told, std::vector<std::string>({"fell, dead"}));
    // 50 frames are short of the 60, and the 20 after them go past it.
    Game->Tick(Frame, 50);
    EXPECT_EQ(Told.size(), 1u);
    Game->Tick(Frame, 20);
    EXPECT_EQ(Told, std::vector<std::string>({"fell, dead", "respawned at 1, there"}));
    EXPECT_TRUE(Player->IsStanding());
    Game->Tick(Frame, 60);
    EXPECT_EQ(Told.size(), 2u);
}

TEST_F(ResurrectionKillVolumeTest, WithoutACheckPointTheMoveIsTriedEveryTickUntilTheReturn)
{
    ABasicPlayer* Player = StartWithCheckPoints({0});
    ASSERT_TRUE(Player && Player->HurtBox);
    ACheckPoint* Current = Controller(0)->CheckPointArray[1];
    // Empties the slot that CheckPointIndex points to, so the controller has a current index with
    // no checkpoint behind it.
    Controller(0)->CheckPointArray[1] = nullptr;
    UResurrection* Resurrection = ResurrectionOf(Player);
    Resurrection->KillVolumeDeathDuration = 1.f;
    // The start comes at frame 30 and the return at frame 60. That leaves 30 frames in which the
    // move can be tried again, and frame 40, where the next checks stand, lies inside them.
    Resurrection->ResurrectionTime = 0.5f;
    Resurrection->PlayerDeathSetup(true);
    Game->Tick(Frame, 40);
    EXPECT_FALSE(Resurrection->GetIfDead());
    EXPECT_TRUE(Resurrection->DeathByKillVolume) << "the move failed and waits";
    // A checkpoint appearing before the return is taken on the next tick.
    Controller(0)->CheckPointArray[1] = Current;
    Game->Tick(Frame);
    EXPECT_TRUE(StandsAt(Player, -800, 600));
    EXPECT_FALSE(Resurrection->DeathByKillVolume);

    // Without any, the player comes back where it fell and the flag stays: the next normal death ignores allies.
    Game->Tick(Frame, 30);
    ASSERT_FALSE(Player->HurtBox->Dead);
    // No checkpoint has this number, so the move fails for the whole of the second fall.
    Controller(0)->CheckPointIndex = 7;
    Resurrection->PlayerDeathSetup(true);
    Game->Tick(Frame, 65);
    EXPECT_FALSE(Player->HurtBox->Dead);
    EXPECT_TRUE(Resurrection->DeathByKillVolume);
    // The player came here with the first fall and fell again on the spot, so this position shows
    // that it was not moved.
    EXPECT_TRUE(StandsAt(Player, -800, 600));
    // 100 units away on the ground, within the radius of 300. If this ally counted at the default
    // multiplier of 2, the 60 frames below would become 30.
    ASSERT_NE(Spawn(FVector(-800, 500, 50)), nullptr);
    Resurrection->TotalTimeDead = 1.f;
    DieNormally(Player);
    EXPECT_NEAR(FramesUntilBack(Player, 100), 60, 1) << "the ally near does not count";
}

TEST_F(ResurrectionKillVolumeTest, TheDefaultFallTimeBringsThePlayerBackOnTheNextTick)
{
    ABasicPlayer* Player = StartWithCheckPoints({0});
    ASSERT_TRUE(Player && Player->HurtBox);
    // KillVolumeDeathDuration is 0 by default, so the next tick starts the resurrection, moves the
    // player and revives it. The move must not be left out because no time lies between start and
    // return.
    ResurrectionOf(Player)->PlayerDeathSetup(true);
    EXPECT_TRUE(Player->HurtBox->Dead);
    Game->Tick(Frame);
    EXPECT_FALSE(Player->HurtBox->Dead);
    EXPECT_TRUE(StandsAt(Player, -800, 600));
}

TEST_F(ResurrectionKillVolumeTest, WithOnePlayerTheSharedCamerasComeAlongToTheCheckPoint)
{
    UClass* SharedCamera =
        FScriptClassBuilder(TEXT("BP_FollowingCamera"), APlayerCameraController::StaticClass())
            .Construction(
                [](APlayerCameraController* Self)
                {
                    // The root has to be set before the camera component is made, because the
                    // camera is attached to it.
                    Self->SetRootComponent(Self->CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
                    Self->CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"))->AttachTo(Self->GetRootComponent());
                })
            .Build();
    struct FCase
    {
        std::vector<int32> Players;
        bool bCamerasMove;
    };
    // One local player is the only case in which the shared cameras are moved; with two or four
    // they stay where they are, though the player itself is moved each time.
    const FCase Cases[] = {{{0}, true}, {{0, 1}, false}, {{0, 1, 2, 3}, false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Players.size() << " local players");
        ABasicPlayer* Player = StartWithCheckPoints(Case.Players);
        ASSERT_TRUE(Player && Player->HurtBox);
        // With no targets a camera stays where it begins play.
        const FVector CameraAt[] = {FVector(0, 0, 900), FVector(300, 300, 900)};
        TArray<APlayerCameraController*> Cameras;
        // Two cameras at different places, so that moving just the first one found would fail.
        for (const FVector& At : CameraAt)
            Cameras.Add(World()->SpawnActor<APlayerCameraController>(SharedCamera, At, FRotator::ZeroRotator));
        ResurrectionOf(Player)->PlayerDeathSetup(true);
        Game->Tick(Frame);
        ASSERT_TRUE(StandsAt(Player, -800, 600));
        for (int32 i = 0; i < Cameras.Num(); ++i)
        {
            SCOPED_TRACE(i);
            // A moved camera goes to the checkpoint's own position, height 50 included, and keeps
            // nothing of its old height of 900.
            const FVector Expected = Case.bCamerasMove ? FVector(-800, 600, 50) : CameraAt[i];
            EXPECT_TRUE(Cameras[i]->GetActorLocation().Equals(Expected, 0.01f))
                << Cameras[i]->GetActorLocation().ToString().ToUtf8();
            // The target has to agree with the position, since a camera still holding its old
            // target could travel back to it.
            EXPECT_TRUE(Cameras[i]->CurrentCameraTarget.Equals(Expected, 0.01f));
        }
        Game.reset();
    }
}
