// The engine's frame: its phases, the worlds it runs, garbage collection between frames and the safe points
// that keep a collection out of notifications, and worlds destroyed during their own frame.
#include "Support/LogReaders.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

using ::testing::ElementsAre;

// One Tick on First runs the whole engine frame, so Second is ticked too. The journal is cleared
// after the spawns and then holds just that frame's entries, in order.
TEST(EngineLoopTest, InputThenEachWorldThenLateUpdatesThenGarbageBetweenFrames)
{
    FTestWorld First;
    FTestWorld Second;
    SpawnNamed<ATestActor>(First.Get(), "A");
    SpawnNamed<ATestActor>(Second.Get(), "B");
    ATestActor* Doomed = SpawnNamed<ATestActor>(First.Get(), "Doomed");
    // Get(true) also returns an object that is destroyed but not yet freed, so null from it means
    // the object was really collected.
    const TWeakObjectPtr<ATestActor> WeakDoomed = Doomed;
    Doomed->OnTickHook = [](ATestActor* Self) { Self->Destroy(); };
    GEngine->bCollectGarbageEveryFrame = true;
    GEngine->AddFrameHook(UEngine::EFramePhase::LateUpdate,
                          [&](float)
                          {
                              Journal().push_back("Late1");
                              EXPECT_NE(WeakDoomed.Get(true), nullptr) << "nothing is collected inside the frame";
                          });
    // Registered after Late1 yet expected first in the journal: the phase decides the order, and
    // order of registration counts only within a phase, as with Late1 and Late2.
    GEngine->AddFrameHook(UEngine::EFramePhase::Input, [](float) { Journal().push_back("Input"); });
    GEngine->AddFrameHook(UEngine::EFramePhase::LateUpdate, [](float) { Journal().push_back("Late2"); });
    Journal().clear();
    First.Tick();
    EXPECT_THAT(Journal(), ElementsAre("Input", "A.Tick", "Doomed.Tick", "Doomed.Destroyed",
                                       "Doomed.EndPlay(Destroyed)", "B.Tick", "Late1", "Late2"))
        << "one frame ticks every world the engine runs, in the order they joined";
    EXPECT_EQ(WeakDoomed.Get(true), nullptr) << "collected between frames";
    EXPECT_EQ(First->GetFrameNumber(), 1u);
    EXPECT_EQ(Second->GetFrameNumber(), 1u);
}

TEST(EngineLoopTest, HooksAddedOrRemovedDuringAFrameWaitOrStopAtOnce)
{
    FTestWorld World;
    int32 Removed = 0, Added = 0;
    // Captured by reference because the hook that uses it is added before the handle exists. It is
    // filled in below, before the first tick.
    int32 RemovedHandle = 0;
    GEngine->AddFrameHook(UEngine::EFramePhase::LateUpdate,
                          [&](float)
                          {
                              GEngine->RemoveFrameHook(RemovedHandle);
                              // Added is still 0 when this runs in the second frame, since the
                              // counting hook from frame one comes later in the list. A second
                              // counting hook is therefore added, but it has to wait as well, so
                              // Added ends at 1 and not 2.
                              if (Added == 0)
                                  GEngine->AddFrameHook(UEngine::EFramePhase::LateUpdate, [&](float) { ++Added; });
                          });
    RemovedHandle = GEngine->AddFrameHook(UEngine::EFramePhase::LateUpdate, [&](float) { ++Removed; });
    World.Tick();
    EXPECT_EQ(Removed, 0);
    EXPECT_EQ(Added, 0) << "a hook added during the frame runs from the next";
    World.Tick();
    EXPECT_EQ(Added, 1);
}

TEST(EngineLoopTest, TheEngineRefusesABadDeltaForTheWholeFrame)
{
    FTestWorld World;
    // Emptied so that the three screen messages counted at the end can come only from the three
    // refused ticks, one for each bad delta.
    TestLogs::ClearAll();
    int32 Hooks = 0;
    GEngine->AddFrameHook(UEngine::EFramePhase::Input, [&](float) { ++Hooks; });
    for (float Bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.f})
        GEngine->Tick(Bad);
    EXPECT_EQ(Hooks, 0);
    EXPECT_EQ(World->GetFrameNumber(), 0u);
    EXPECT_EQ(TestLogs::ScreenMessages().size(), 3u);
}

TEST(EngineLoopTest, WorldsJoinWhenMadeForTheEngineAndLeaveWhenDestroyed)
{
    FTestWorld World;
    EXPECT_TRUE(GEngine->GetWorlds().Contains(World.Get()));
    UWorld* Joined = nullptr;
    GEngine->AddFrameHook(UEngine::EFramePhase::Input,
                          [&](float)
                          {
                              // The hook stays registered for the later ticks; without this check
                              // each of them would make another world.
                              if (!Joined)
                                  Joined = UWorld::CreateWorld(EWorldType::Game, true);
                          });
    World.Tick();
    ASSERT_NE(Joined, nullptr);
    EXPECT_EQ(Joined->GetFrameNumber(), 0u) << "a world that joins during a frame waits for the next";
    World.Tick();
    EXPECT_EQ(Joined->GetFrameNumber(), 1u);
    UWorld* Apart = UWorld::CreateWorld(EWorldType::Game, false);
    EXPECT_FALSE(GEngine->GetWorlds().Contains(Apart)) << "a world made apart from the engine is ticked by its owner";
    Joined->DestroyWorld();
    EXPECT_FALSE(GEngine->GetWorlds().Contains(Joined));
    World.Tick();
    // Three engine frames have run by now, and Apart has taken part in none of them.
    EXPECT_EQ(Apart->GetFrameNumber(), 0u);
    Apart->DestroyWorld(false);
}

// ---- Garbage collection waits for a safe point

TEST(SafePointTest, ACollectionAskedForInsideAnOverlapHandlerWaitsForTheEndOfTheFrame)
{
    FTestWorld World;
    // Puts the timed collection out of reach, so that only a collection the test asks for can free
    // anything.
    World->GarbageCollectionInterval = 1e9f;
    // X and Y sit 30 to either side of the point Mover jumps to, so that one move begins overlaps
    // with both of them. Mover starts 1000 away and touches neither.
    ATestShapeActor* X = SpawnNamed<ATestShapeActor>(World.Get(), "X", FVector(1000, 30, 0));
    ATestShapeActor* Y = SpawnNamed<ATestShapeActor>(World.Get(), "Y", FVector(1000, -30, 0));
    ATestShapeActor* Mover = SpawnNamed<ATestShapeActor>(World.Get(), "Mover", FVector(0, 0, 0));
    const TWeakObjectPtr<USphereComponent> WeakSphere = Y->Sphere;
    Mover->BindOwnEvents();
    bool bAsked = false;
    Mover->OnBeginOverlapHook = [&](ATestActor*, AActor* Other)
    {
        // The notice for Y may come before or after the one for X; only the first one for X acts,
        // so Y is destroyed and the collection requested once.
        if (Other != X || bAsked)
            return;
        bAsked = true;
        // The update still holds Y's sphere as a candidate.
        Y->Destroy();
        World->ForceGarbageCollection(true);
        EXPECT_EQ(CollectGarbage(), 0) << "nothing is collected inside a notification";
    };
    // The move runs its overlap notifications before it returns, which is why bAsked can be
    // checked on the next line without a tick.
    Mover->SetActorLocation(FVector(1000, 0, 0));
    ASSERT_TRUE(bAsked);
    EXPECT_TRUE(Mover->IsOverlappingActor(X));
    EXPECT_FALSE(Mover->IsOverlappingActor(Y));
    EXPECT_NE(WeakSphere.Get(true), nullptr) << "outside a tick, still no collection until the frame's end";
    EXPECT_TRUE(IsGarbageCollectionPending());
    World.Tick();
    EXPECT_EQ(WeakSphere.Get(true), nullptr);
    EXPECT_FALSE(IsGarbageCollectionPending());
}

TEST(SafePointTest, GuardsNestAndACollectionBetweenThemIsKeptForLater)
{
    FTestWorld World;
    World->GarbageCollectionInterval = 1e9f;
    const TWeakObjectPtr<ATestActor> A = World->SpawnActor<ATestActor>();
    // Gives the collector something to free; otherwise a result of 0 under the guards would prove
    // nothing.
    A->Destroy();
    {
        FGCScopeGuard Outer;
        {
            FGCScopeGuard Inner;
            EXPECT_EQ(CollectGarbage(), 0);
        }
        // The end of Inner must not lift the protection: collection stays blocked until the
        // outermost guard is gone.
        EXPECT_TRUE(IsGarbageCollectionGuarded());
        EXPECT_EQ(CollectGarbage(), 0);
        EXPECT_NE(A.Get(true), nullptr);
    }
    EXPECT_FALSE(IsGarbageCollectionGuarded());
    EXPECT_NE(A.Get(true), nullptr) << "the request waits for the engine's collection point";
    // Returns true when it carried out the waiting request. That also uses the request up, so the
    // second call returns false.
    EXPECT_TRUE(GEngine->ConditionalCollectGarbage());
    EXPECT_EQ(A.Get(true), nullptr);
    EXPECT_FALSE(GEngine->ConditionalCollectGarbage()) << "nothing more is due";
}

TEST(SafePointTest, ACollectionAskedForDuringATickOrASpawnWaitsForTheEndOfTheFrame)
{
    FTestWorld World;
    World->GarbageCollectionInterval = 1e9f;
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    TWeakObjectPtr<ATestActor> Victim = SpawnNamed<ATestActor>(World.Get(), "Victim");
    TWeakObjectPtr<ATestActor> Spawned;
    A->OnTickHook = [&](ATestActor* Self)
    {
        // Acts in the first tick only; Get(true) finds the spawned actor from then on, even if it
        // were destroyed.
        if (Spawned.Get(true))
            return;
        Victim->Destroy();
        ATestActor* New = SpawnNamed<ATestActor>(Self->GetWorld(), "New");
        Spawned = New;
        EXPECT_EQ(CollectGarbage(), 0);
        EXPECT_NE(Victim.Get(true), nullptr);
    };
    World.Tick();
    EXPECT_EQ(Victim.Get(true), nullptr);
    // The collection that frees Victim must leave alone the actor spawned in the same frame, whose
    // only pointer in the test is a weak one.
    EXPECT_TRUE(Spawned.IsValid());
}

TEST(SafePointTest, ACollectionAskedForDuringBeginPlayWaitsToo)
{
    FTestWorld::FOptions Options;
    // Play is held back so that the hook can be set before A's BeginPlay runs.
    Options.bBeginPlay = false;
    FTestWorld World(Options);
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    const TWeakObjectPtr<ATestActor> Victim = SpawnNamed<ATestActor>(World.Get(), "Victim");
    A->OnBeginPlayHook = [&](ATestActor*)
    {
        Victim->Destroy();
        EXPECT_EQ(CollectGarbage(), 0);
    };
    World->BeginPlay();
    // BeginPlay was called outside a frame, so no collection point has passed yet and the request
    // is still waiting when it returns.
    EXPECT_NE(Victim.Get(true), nullptr);
    World.Tick();
    EXPECT_EQ(Victim.Get(true), nullptr);
}

// ---- Destroying a world during its own frame

TEST(WorldTeardownTest, ATimerThatDestroysItsWorldLetsTheFrameFinishFirst)
{
    FTestWorld World;
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    ATestActor* B = SpawnNamed<ATestActor>(World.Get(), "B");
    FTimerHandle First, Second;
    // Both timers are due at 0.01 and the frame is 0.02 long, so they fire in the same frame, A's
    // first. B's timer and both actor ticks thus come after the request to destroy the world, and
    // EndPlay comes after all of them.
    World->GetTimerManager().SetTimer(First, A, &ATestActor::TimerFired, 0.01f);
    World->GetTimerManager().SetTimer(Second, B, &ATestActor::OtherTimerFired, 0.01f);
    A->OnTimerHook = [](ATestActor* Self) { Self->GetWorld()->DestroyWorld(); };
    Journal().clear();
    World.Tick(0.02f);
    EXPECT_THAT(Journal(),
                ElementsAre("A.Timer", "B.OtherTimer", "A.Tick", "B.Tick", "A.EndPlay(Quit)", "B.EndPlay(Quit)"));
    EXPECT_TRUE(World->IsPendingKill());
    EXPECT_FALSE(GEngine->GetWorlds().Contains(World.Get()));
    EXPECT_EQ(GEngine->GetGameWorld(), nullptr);
    World.Tick();
    EXPECT_EQ(A->TickCount, 1) << "a destroyed world is not ticked";
}

TEST(WorldTeardownTest, AnActorsTickThatDestroysItsWorldLetsTheOthersTickFirst)
{
    FTestWorld World;
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    SpawnNamed<ATestShapeActor>(World.Get(), "B");
    A->OnTickHook = [](ATestActor* Self) { Self->GetWorld()->DestroyWorld(); };
    // The actors may be freed by the time Tick returns, so the checks after it read the journal
    // and the engine's list of worlds, not A.
    GEngine->bCollectGarbageEveryFrame = true;
    Journal().clear();
    World.Tick();
    // B's two components tick right after B itself, and the teardown follows the same order: an
    // actor, then its components, then the next actor.
    EXPECT_THAT(Journal(), ElementsAre("A.Tick", "B.Tick", "B.First.Tick", "B.Second.Tick", "A.EndPlay(Quit)",
                                       "B.EndPlay(Quit)", "B.First.EndPlay(Quit)", "B.Second.EndPlay(Quit)"));
    EXPECT_FALSE(GEngine->GetWorlds().Contains(World.Get()));
}
