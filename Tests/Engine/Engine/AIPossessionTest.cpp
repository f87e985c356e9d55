// A pawn that asks for an AI controller gets it inside its spawn: the controller begins play first, with no pawn,
// then possesses, then the pawn begins play, for placed and spawned pawns alike.
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "Support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// A function-local static, so the log exists on first use whichever class writes to it first.
// Controller, pawn and tests share this one list for the whole process, which is why SetUp clears
// it before each test.
std::vector<std::string>& Events()
{
    static std::vector<std::string> Log;
    return Log;
}
// A null object gives "none", so the events can log a missing pawn without a check of their own.
std::string NameOf(const UObject* Object)
{
    return Object ? TCHAR_TO_UTF8(*Object->GetName()) : "none";
}
} // namespace

class APossessionTestController : public AController
{
    REFLECTED_CLASS(APossessionTestController, AController)
public:
    void BeginPlay() override
    {
        // Logged before the base call and before the hook, so the entry stands even when the hook
        // destroys this controller or its pawn.
        Events().push_back("Controller.BeginPlay pawn=" + NameOf(GetPawn()));
        Super::BeginPlay();
        // The hook runs last, once the base class has finished its own begin play. An empty
        // std::function must not be called, so tests that set no hook skip it.
        if (OnBeginPlay)
            OnBeginPlay(this);
    }
    void Possess(APawn* InPawn) override
    {
        // The base call comes first, so the entry means that possession has returned, not merely
        // that it was asked for.
        Super::Possess(InPawn);
        Events().push_back("Controller.Possess " + NameOf(InPawn));
    }
    // Static because the controller is made inside the pawn's spawn: a test has no instance to set
    // a hook on before begin play has already run.
    static inline std::function<void(APossessionTestController*)> OnBeginPlay;
};

class APossessionTestPawn : public APawn
{
    REFLECTED_CLASS(APossessionTestPawn, APawn)
public:
    // A root, so the pawn can face somewhere.
    APossessionTestPawn() { SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); }
    void BeginPlay() override
    {
        // Records whether a controller is there at the moment play begins, without its name, so
        // the expected text needs no knowledge of how controllers are named.
        Events().push_back("Pawn.BeginPlay controller=" + std::string(GetController() ? "set" : "none"));
        Super::BeginPlay();
    }
};

void APossessionTestController::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void APossessionTestPawn::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

namespace
{
class AIPossessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log and the hook are static and would otherwise carry over from the test before.
        Events().clear();
        APossessionTestController::OnBeginPlay = nullptr;
    }
    // A hook may capture a test's locals by reference, as the one that stores its victim does, so
    // it must not outlive the test body.
    void TearDown() override { APossessionTestController::OnBeginPlay = nullptr; }

    static APossessionTestPawn* Defaults()
    {
        return APossessionTestPawn::StaticClass()->GetDefaultObject<APossessionTestPawn>();
    }
    // Writes to the pawn's class default object, from which later spawns take their values, so it
    // must run before the spawn. The change stays after the test and SetUp does not undo it: each
    // test that spawns APossessionTestPawn calls this first.
    static void Configure(EAutoPossessAI Mode, UClass* ControllerClass = APossessionTestController::StaticClass())
    {
        Defaults()->AutoPossessAI = Mode;
        Defaults()->AIControllerClass = ControllerClass;
    }
};
} // namespace

TEST_F(AIPossessionTest, DefaultsAskForPlacedPawnsButNameNoController)
{
    // APawn's own default object, which Configure never touches, so the result does not depend on
    // the order of the tests.
    const APawn* Pawn = APawn::StaticClass()->GetDefaultObject<APawn>();
    EXPECT_EQ(Pawn->AutoPossessAI, EAutoPossessAI::PlacedInWorld);
    EXPECT_EQ(Pawn->AIControllerClass.Get(), nullptr);
    // With these options the test itself calls World->BeginPlay(), and a pawn spawned before that
    // call counts as placed.
    FTestWorld World(FTestWorld::FOptions{true, false});
    APawn* Placed = World.Spawn<APawn>();
    World->BeginPlay();
    EXPECT_EQ(Placed->GetController(), nullptr) << "no class, no controller";
}

TEST_F(AIPossessionTest, EachModeDecidesForPlacedAndSpawnedPawns)
{
    struct FCase
    {
        EAutoPossessAI Mode;
        bool bPlacedGetsOne;
        bool bSpawnedGetsOne;
    };
    // The two flags are the expected result for the placed pawn and then for the spawned one.
    const FCase Cases[] = {
        {EAutoPossessAI::Disabled, false, false},
        {EAutoPossessAI::PlacedInWorld, true, false},
        {EAutoPossessAI::Spawned, false, true},
        {EAutoPossessAI::PlacedInWorldOrSpawned, true, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int>(Case.Mode));
        Configure(Case.Mode);
        // A new world for each mode, because a pawn can only count as placed in a world that has
        // not begun play.
        FTestWorld World(FTestWorld::FOptions{true, false});
        APossessionTestPawn* Placed = World.Spawn<APossessionTestPawn>();
        EXPECT_EQ(Placed->GetController(), nullptr) << "a placed pawn waits for the world's begin play";
        World->BeginPlay();
        APossessionTestPawn* Spawned = World.Spawn<APossessionTestPawn>();
        EXPECT_EQ(Placed->GetController() != nullptr, Case.bPlacedGetsOne);
        EXPECT_EQ(Spawned->GetController() != nullptr, Case.bSpawnedGetsOne);
        EXPECT_TRUE(Placed->IsPlacedInWorld());
        EXPECT_FALSE(Spawned->IsPlacedInWorld());
        // A pawn without a controller is skipped, so for Disabled the inner checks never run; the
        // two flags above have already settled that case.
        for (APawn* Pawn : {static_cast<APawn*>(Placed), static_cast<APawn*>(Spawned)})
            if (AController* Controller = Pawn->GetController())
            {
                EXPECT_TRUE(Controller->IsA(APossessionTestController::StaticClass()));
                EXPECT_EQ(Controller->GetPawn(), Pawn);
                EXPECT_TRUE(Controller->HasActorBegunPlay());
            }
    }
}

TEST_F(AIPossessionTest, SpawnedPawnBeginsPlayAfterItsControllerHasPossessedIt)
{
    Configure(EAutoPossessAI::Spawned);
    FTestWorld World;
    // Pitch and yaw both differ from zero, so a controller left at its default rotation would fail
    // the check below.
    const FRotator Facing(10.f, 45.f, 0.f);
    APossessionTestPawn* Pawn =
        World.Spawn<APossessionTestPawn>(APossessionTestPawn::StaticClass(), FVector(100, 0, 0), Facing);
    ASSERT_NE(Pawn, nullptr);
    const std::string PawnName = NameOf(Pawn);
    // ElementsAre compares the whole log in order, so an extra or repeated event fails as well as
    // a misplaced one.
    EXPECT_THAT(Events(), ElementsAre("Controller.BeginPlay pawn=none", "Controller.Possess " + PawnName,
                                      "Pawn.BeginPlay controller=set"));
    AController* Controller = Pawn->GetController();
    ASSERT_NE(Controller, nullptr);
    EXPECT_TRUE(Controller->GetControlRotation().Equals(Facing, 1e-3f)) << "possession takes the pawn's rotation";
    // The link runs both ways: the controller names its pawn as instigator, and the lookup through
    // that pawn leads back to the controller.
    EXPECT_EQ(Controller->GetInstigator(), Pawn);
    EXPECT_EQ(Controller->GetInstigatorController(), Controller);
}

TEST_F(AIPossessionTest, PlacedPawnsGetTheSameOrderAsTheWorldBeginsPlay)
{
    Configure(EAutoPossessAI::PlacedInWorld);
    FTestWorld World(FTestWorld::FOptions{true, false});
    APossessionTestPawn* First =
        World.Spawn<APossessionTestPawn>(APossessionTestPawn::StaticClass(), FVector::ZeroVector, FRotator(0, 90, 0));
    APossessionTestPawn* Second = World.Spawn<APossessionTestPawn>();
    // Before the world begins play nothing has been logged: no controller has begun play or
    // possessed, and neither pawn has begun play.
    EXPECT_TRUE(Events().empty());
    World->BeginPlay();
    // The order is pawn by pawn in spawn order. The first pawn gets its controller and begins play
    // before the second one's controller is made, rather than all controllers coming first.
    EXPECT_THAT(Events(), ElementsAre("Controller.BeginPlay pawn=none", "Controller.Possess " + NameOf(First),
                                      "Pawn.BeginPlay controller=set", "Controller.BeginPlay pawn=none",
                                      "Controller.Possess " + NameOf(Second), "Pawn.BeginPlay controller=set"));
    ASSERT_NE(First->GetController(), nullptr);
    EXPECT_TRUE(First->GetController()->GetControlRotation().Equals(FRotator(0, 90, 0), 1e-3f));
    EXPECT_NE(First->GetController(), Second->GetController());
}

TEST_F(AIPossessionTest, SpawnDefaultControllerNeedsAClassAndAPawnWithoutController)
{
    // The mode is off but the controller class is still set by the default argument, so the
    // explicit calls below are the one way to get a controller.
    Configure(EAutoPossessAI::Disabled);
    FTestWorld World;
    APossessionTestPawn* Pawn = World.Spawn<APossessionTestPawn>();
    EXPECT_EQ(Pawn->GetController(), nullptr);
    Pawn->SpawnDefaultController();
    AController* Controller = Pawn->GetController();
    ASSERT_NE(Controller, nullptr);
    // Counted once the first controller exists. The second call must not leave a spare controller
    // in the world, which the pointer check alone would miss.
    const int32 Actors = World->GetActorCount();
    Pawn->SpawnDefaultController();
    EXPECT_EQ(Pawn->GetController(), Controller) << "a pawn with a controller keeps it";
    EXPECT_EQ(World->GetActorCount(), Actors);

    APossessionTestPawn* Other = World.Spawn<APossessionTestPawn>();
    // Cleared on this instance after its spawn, so the class default and the first pawn keep their
    // controller class.
    Other->AIControllerClass = nullptr;
    Other->SpawnDefaultController();
    EXPECT_EQ(Other->GetController(), nullptr);
}

TEST_F(AIPossessionTest, ControllerThatGoesInItsBeginPlayLeavesThePawnUncontrolledButInPlay)
{
    Configure(EAutoPossessAI::Spawned);
    FTestWorld World;
    // The controller is gone before possession can start. The spawn has to notice this after the
    // controller's begin play and still bring the pawn into play.
    APossessionTestController::OnBeginPlay = [](APossessionTestController* Controller) { Controller->Destroy(); };
    APossessionTestPawn* Pawn = World.Spawn<APossessionTestPawn>();
    ASSERT_NE(Pawn, nullptr);
    EXPECT_EQ(Pawn->GetController(), nullptr);
    EXPECT_TRUE(Pawn->HasActorBegunPlay());
    EXPECT_THAT(Events(), ElementsAre("Controller.BeginPlay pawn=none", "Pawn.BeginPlay controller=none"));
}

TEST_F(AIPossessionTest, ControllerThatDestroysThePawnInItsBeginPlayPossessesNothing)
{
    Configure(EAutoPossessAI::Spawned);
    FTestWorld World;
    // Set from inside the spawn through the captured reference. Spawn returns null here, so this
    // is the test's one way to reach the pawn.
    APawn* Victim = nullptr;
    APossessionTestController::OnBeginPlay = [&Victim](APossessionTestController* Controller)
    {
        (void)Controller;
        // The pawn being spawned is the newest actor but one.
        const TArray<AActor*>& Actors = Controller->GetWorld()->GetActorList();
        // The pawn joins the actor list before its controller does. The controller is therefore
        // last, at Num() - 1, and the pawn sits just before it, at Num() - 2.
        Victim = Cast<APawn>(Actors[Actors.Num() - 2]);
        if (Victim)
            Victim->Destroy();
    };
    EXPECT_EQ(World.Spawn<APossessionTestPawn>(), nullptr) << "a pawn destroyed during its spawn is no spawn";
    ASSERT_NE(Victim, nullptr);
    EXPECT_EQ(Victim->GetController(), nullptr);
    // Neither a possession nor the pawn's own begin play may follow once the pawn is destroyed.
    EXPECT_THAT(Events(), ElementsAre("Controller.BeginPlay pawn=none"));
}

TEST_F(AIPossessionTest, PossessionSurvivesGarbageCollectedEveryFrame)
{
    Configure(EAutoPossessAI::PlacedInWorldOrSpawned);
    FTestWorld World;
    GEngine->bCollectGarbageEveryFrame = true;
    APossessionTestPawn* Pawn = World.Spawn<APossessionTestPawn>();
    // A weak pointer does not keep the controller alive, so its staying valid shows that something
    // else holds it.
    TWeakObjectPtr<AController> Controller = Pawn->GetController();
    ASSERT_TRUE(Controller.IsValid());
    World.Tick(FTestWorld::DefaultDelta, 5);
    ASSERT_TRUE(Controller.IsValid()) << "the world keeps the controller";
    EXPECT_EQ(Pawn->GetController(), Controller.Get());
    EXPECT_EQ(Controller->GetPawn(), Pawn);

    Pawn->Destroy();
    World.Tick(FTestWorld::DefaultDelta, 2);
    // The controller outlives its pawn and ends only with its own Destroy() below.
    ASSERT_TRUE(Controller.IsValid());
    EXPECT_EQ(Controller->GetPawn(), nullptr) << "a collected pawn leaves no dangling reference";
    Controller->Destroy();
    World.Tick(FTestWorld::DefaultDelta, 2);
    EXPECT_FALSE(Controller.IsValid());
    GEngine->bCollectGarbageEveryFrame = false;
}
