// The frame: tick order and switches, tick types, pause, time dilation and the timer manager.
#include "GameFramework/WorldSettings.h"
#include "Support/LogReaders.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

TEST(TickTest, ActorsTickInSpawnOrderEachFollowedByItsComponents)
{
    FTestWorld World;
    SpawnNamed<ATestShapeActor>(World.Get(), "A");
    SpawnNamed<ATestActor>(World.Get(), "B");
    SpawnNamed<ATestShapeActor>(World.Get(), "C");
    // Spawning writes its own journal entries, and ElementsAre compares the whole journal, so
    // those entries have to go before the frame under test.
    Journal().clear();
    World.Tick();
    EXPECT_THAT(Journal(), ElementsAre("A.Tick", "A.First.Tick", "A.Second.Tick", "B.Tick", "C.Tick", "C.First.Tick",
                                       "C.Second.Tick"));
}

TEST(TickTest, WhatIsSpawnedDuringAFrameTicksFromTheNextAndWhatIsDestroyedStopsAtOnce)
{
    FTestWorld World;
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    ATestShapeActor* B = SpawnNamed<ATestShapeActor>(World.Get(), "B");
    ATestActor* Spawned = nullptr;
    // A was spawned first and so ticks first, which lets this hook destroy B before B's turn in
    // the same frame. The hook runs again in the second frame, when the journal shows that a
    // repeated Destroy adds no entries.
    A->OnTickHook = [&](ATestActor* Self)
    {
        // The guard keeps the second frame from spawning another actor, whose entries would break
        // the exact match below.
        if (!Spawned)
            Spawned = SpawnNamed<ATestActor>(Self->GetWorld(), "New");
        B->Destroy();
    };
    Journal().clear();
    World.Tick();
    EXPECT_THAT(Journal(),
                ElementsAre("A.Tick", "New.PostInitializeComponents", "New.BeginPlay", "B.Destroyed",
                            "B.EndPlay(Destroyed)", "B.First.ComponentDestroyed", "B.First.EndPlay(Destroyed)",
                            "B.Second.ComponentDestroyed", "B.Second.EndPlay(Destroyed)"))
        << "the destroyed actor and its components never tick; the new one waits";
    Journal().clear();
    World.Tick();
    EXPECT_THAT(Journal(), ElementsAre("A.Tick", "New.Tick"));
}

// One row of the switch test: two class defaults, an optional switch after the spawn, and whether
// a single frame should then tick the actor and its First component.
struct FTickSwitchCase
{
    // Serves twice: whole as the script class's name, and without its first three characters as
    // the test's name. It must therefore be unique among the rows and leave only letters, digits
    // or underscores after the cut.
    const char* Name;
    bool bCanEverTick;
    bool bStartWithTickEnabled;
    // -1 leaves the tick alone after spawning, 0 and 1 switch it.
    int32 SwitchAfterSpawn;
    // Also the expected answer of IsActorTickEnabled, so a row cannot describe an actor that
    // reports itself enabled but does not tick.
    bool bExpectTick;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages;
// without it a failing row would be shown as raw bytes.
void PrintTo(const FTickSwitchCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TickSwitchTest : public ::testing::TestWithParam<FTickSwitchCase>
{
};

TEST_P(TickSwitchTest, ActorAndComponentFollowTheirSwitches)
{
    const FTickSwitchCase& Case = GetParam();
    FTestWorld World;
    // The values are class defaults, so they are in place before the actor exists. The "First."
    // prefix reaches into that component's defaults, while Second is left alone to serve as the
    // control.
    UClass* Script = FScriptClassBuilder(FString(Case.Name), ATestShapeActor::StaticClass())
                         .Default(TEXT("PrimaryActorTick.bCanEverTick"), Case.bCanEverTick)
                         .Default(TEXT("PrimaryActorTick.bStartWithTickEnabled"), Case.bStartWithTickEnabled)
                         .Default(TEXT("First.PrimaryComponentTick.bCanEverTick"), Case.bCanEverTick)
                         .Default(TEXT("First.PrimaryComponentTick.bStartWithTickEnabled"), Case.bStartWithTickEnabled)
                         .Build();
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>(Script);
    if (Case.SwitchAfterSpawn >= 0)
    {
        // Only rows with 0 or 1 get here, so comparing with 1 turns 0 into off and 1 into on.
        A->SetActorTickEnabled(Case.SwitchAfterSpawn == 1);
        A->First->SetComponentTickEnabled(Case.SwitchAfterSpawn == 1);
    }
    World.Tick();
    EXPECT_EQ(A->TickCount, Case.bExpectTick ? 1 : 0);
    EXPECT_EQ(A->First->TickCount, Case.bExpectTick ? 1 : 0);
    // For BP_NeverTicksSwitchedOn the switch was set to true, yet this must be false: bCanEverTick
    // outranks a later enable.
    EXPECT_EQ(A->IsActorTickEnabled(), Case.bExpectTick);
    EXPECT_EQ(A->Second->TickCount, 1) << "a sibling keeps its own switch";
}

// The last argument builds each test's name with substr(3), so "BP_TickOn" runs as "TickOn". A
// name shorter than three characters would make substr throw.
INSTANTIATE_TEST_SUITE_P(Switches, TickSwitchTest,
                         ::testing::Values(FTickSwitchCase{"BP_TickOn", true, true, -1, true},
                                           FTickSwitchCase{"BP_StartsOff", true, false, -1, false},
                                           FTickSwitchCase{"BP_StartsOffSwitchedOn", true, false, 1, true},
                                           FTickSwitchCase{"BP_SwitchedOff", true, true, 0, false},
                                           FTickSwitchCase{"BP_NeverTicks", false, true, -1, false},
                                           FTickSwitchCase{"BP_NeverTicksSwitchedOn", false, false, 1, false}),
                         [](const ::testing::TestParamInfo<FTickSwitchCase>& Info)
                         { return std::string(Info.param.Name).substr(3); });

// The actor and its component hold separate switches. Two frames run, three pass with both off,
// then only the component is switched back on, so it ends at 3 while its actor stays at 2.
TEST(TickTest, DisablingStopsTheNextTicksAndTheTickFunctionSwitchesToo)
{
    FTestWorld World;
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>();
    World.Tick(FTestWorld::DefaultDelta, 2);
    A->SetActorTickEnabled(false);
    A->First->SetComponentTickEnabled(false);
    World.Tick(FTestWorld::DefaultDelta, 3);
    EXPECT_EQ(A->TickCount, 2);
    EXPECT_EQ(A->First->TickCount, 2);
    // This goes straight to the tick function instead of through SetComponentTickEnabled; both
    // routes must act on the same state.
    A->First->PrimaryComponentTick.SetTickFunctionEnable(true);
    World.Tick();
    EXPECT_EQ(A->First->TickCount, 3);
    EXPECT_EQ(A->TickCount, 2);
}

TEST(TickTest, TheTickTypeReachesActorsAndComponents)
{
    FTestWorld World;
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>();
    for (ELevelTick Type : {LEVELTICK_TimeOnly, LEVELTICK_ViewportsOnly, LEVELTICK_All})
    {
        World.Tick(FTestWorld::DefaultDelta, 1, Type);
        EXPECT_EQ(A->LastTickType, Type);
        EXPECT_EQ(A->First->LastTickType, Type);
    }
}

TEST(TickTest, APausedWorldStandsStillAndTicksOnlyWhatTicksWhilePaused)
{
    FTestWorld World;
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>();
    // The plain shape actor and this one differ in what a pause does to them, so the same paused
    // frames test both sides of the rule.
    UClass* Script = FScriptClassBuilder(TEXT("BP_PauseTicker"), ATestActor::StaticClass())
                         .Default(TEXT("PrimaryActorTick.bTickEvenWhenPaused"), true)
                         .Build();
    ATestActor* PauseTicker = World->SpawnActor<ATestActor>(Script);
    World.Tick(0.5f);
    World->SetPaused(true);
    World.Tick(0.5f, 4);
    // One running frame of 0.5 and four paused ones of 0.5: game time keeps only the first, while
    // the other two clocks count all five, 0.5 + 4 * 0.5 = 2.5.
    EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 0.5f);
    EXPECT_FLOAT_EQ(World->GetRealTimeSeconds(), 2.5f);
    EXPECT_FLOAT_EQ(World->GetUnpausedTimeSeconds(), 2.5f);
    EXPECT_EQ(A->TickCount, 1);
    EXPECT_EQ(A->First->TickCount, 1);
    EXPECT_EQ(PauseTicker->TickCount, 5);
    // The frames were asked for with the fixture's default type; the world replaces it with the
    // pause type for what still ticks, so an actor can tell the two apart.
    EXPECT_EQ(PauseTicker->LastTickType, LEVELTICK_PauseTick);
    World->SetPaused(false);
    World.Tick(0.5f);
    // Game time resumes from 0.5 and reaches 1.0; the two seconds spent paused are not made up.
    EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 1.f);
    EXPECT_EQ(A->TickCount, 2);
    EXPECT_EQ(PauseTicker->LastTickType, LEVELTICK_All);
}

TEST(TickTest, TimeDilationScalesGameTimeAndDelta)
{
    FTestWorld World;
    ATestActor* A = World->SpawnActor<ATestActor>();
    World->GetWorldSettings()->TimeDilation = 0.5f;
    World.Tick(0.2f);
    // 0.2 * 0.5 = 0.1 is what the actor, the world's delta and game time see; real time stays
    // undilated at 0.2.
    EXPECT_FLOAT_EQ(A->LastDelta, 0.1f);
    EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), 0.1f);
    EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 0.1f);
    EXPECT_FLOAT_EQ(World->GetRealTimeSeconds(), 0.2f);
}

TEST(TickTest, ObjectsFindTheirWorldThroughTheirOuters)
{
    FTestWorld World;
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>();
    // The component is made with another component as its outer, so both the world and the owning
    // actor have to be found by climbing more than one step.
    UTestComponent* Inner = NewObject<UTestComponent>(A->First);
    EXPECT_EQ(Inner->GetWorld(), World.Get());
    EXPECT_EQ(Inner->GetOwner(), A);
    // With no outer given there is no chain that leads to a world, and a class default object
    // likewise belongs to none; both answer null.
    EXPECT_EQ(NewObject<UTestComponent>()->GetWorld(), nullptr);
    EXPECT_EQ(ATestActor::StaticClass()->GetDefaultObject()->GetWorld(), nullptr);
}

// ---- Timers

TEST(TimerTest, OneShotFiresOnceAtItsTimeAndLoopsFireForEveryElapsedInterval)
{
    FTestWorld World;
    ATestActor* A = World->SpawnActor<ATestActor>();
    FTimerHandle Once, Loop;
    FTimerManager& Timers = World->GetTimerManager();
    Timers.SetTimer(Once, A, &ATestActor::TimerFired, 0.3f);
    Timers.SetTimer(Loop, A, &ATestActor::OtherTimerFired, 0.1f, true);
    EXPECT_TRUE(Timers.IsTimerActive(Once));
    EXPECT_NEAR(Timers.GetTimerRemaining(Once), 0.3f, 1e-6f);
    World.Tick(0.25f);
    EXPECT_EQ(A->TimerCount, 0);
    // At 0.25 the loop has passed 0.1 and 0.2; the next frame ends at 0.35 and takes in both the
    // one-shot and the loop's third call, due at 0.3.
    EXPECT_EQ(A->OtherTimerCount, 2);
    World.Tick(0.1f);
    EXPECT_EQ(A->TimerCount, 1);
    EXPECT_EQ(A->OtherTimerCount, 3);
    EXPECT_FALSE(Timers.IsTimerActive(Once));
    // A long frame catches the loop up: one call per interval.
    World.Tick(0.5f);
    // The clock goes from 0.35 to 0.85, which covers 0.4, 0.5, 0.6, 0.7 and 0.8: five calls on top
    // of three.
    EXPECT_EQ(A->OtherTimerCount, 8);
    EXPECT_EQ(A->TimerCount, 1);
}

TEST(TimerTest, CallsComeInTheOrderTheyFallDueAcrossTimers)
{
    FTestWorld World;
    ATestActor* A = SpawnNamed<ATestActor>(World.Get(), "A");
    FTimerHandle Slow, Fast;
    // Both rates are powers of two and exact in binary, so the calls at 0.25 and 0.5 are true
    // ties. With rates such as 0.1 and 0.2, rounding could decide the order instead.
    World->GetTimerManager().SetTimer(Slow, A, &ATestActor::TimerFired, 0.25f, true);
    World->GetTimerManager().SetTimer(Fast, A, &ATestActor::OtherTimerFired, 0.125f, true);
    Journal().clear();
    World.Tick(0.5f);
    EXPECT_THAT(Journal(), ElementsAre("A.OtherTimer", "A.Timer", "A.OtherTimer", "A.OtherTimer", "A.Timer",
                                       "A.OtherTimer", "A.Tick"))
        << "0.125, 0.25 twice (the timer set first wins the tie), 0.375, 0.5 twice, then the actors";
}

TEST(TimerTest, FirstDelayAndRestartingAHandle)
{
    FTestWorld World;
    ATestActor* A = World->SpawnActor<ATestActor>();
    FTimerHandle Handle;
    FTimerManager& Timers = World->GetTimerManager();
    // The last argument is the first delay, apart from the rate: 0 brings the first call forward,
    // and later calls still come a second apart.
    Timers.SetTimer(Handle, A, &ATestActor::TimerFired, 1.f, true, 0.f);
    World.Tick(0.01f);
    EXPECT_EQ(A->TimerCount, 1) << "a first delay of 0 fires on the next tick";
    // The clock stands at 0.99, just short of the loop's second call.
    World.Tick(0.98f);
    EXPECT_EQ(A->TimerCount, 1);
    Timers.SetTimer(Handle, A, &ATestActor::TimerFired, 1.f, false);
    // The clock is now at 1.49. The old loop would have fired at about 1.0, but the restarted
    // timer is not due until 1.99.
    World.Tick(0.5f);
    EXPECT_EQ(A->TimerCount, 1) << "setting the handle again restarted it";
    Timers.SetTimer(Handle, A, &ATestActor::TimerFired, 0.f);
    EXPECT_FALSE(Handle.IsValid()) << "a rate of 0 clears";
    // Runs well past 1.99, so a timer that had survived the clearing would show up as a second
    // call.
    World.Tick(2.f);
    EXPECT_EQ(A->TimerCount, 1);
}

TEST(TimerTest, ClearingFromInsideATimerAndSettingTimersDuringTheTick)
{
    FTestWorld World;
    ATestActor* A = World->SpawnActor<ATestActor>();
    FTimerHandle Loop, Chained;
    FTimerManager& Timers = World->GetTimerManager();
    // The hook captures the handles and the manager by reference, so they must outlive the ticks
    // that run it. It reads TimerCount after the current call has been counted, which is why 2
    // means the second call.
    A->OnTimerHook = [&](ATestActor* Self)
    {
        if (Self->TimerCount == 2)
            Timers.ClearTimer(Loop);
        // The handle stays valid while its timer waits, so the second loop call does not set it
        // again. The rate of 0.01 is there because a rate of 0 would clear the timer rather than
        // set it.
        if (!Chained.IsValid())
            Timers.SetTimer(Chained, Self, &ATestActor::OtherTimerFired, 0.01f, false, 0.f);
    };
    Timers.SetTimer(Loop, A, &ATestActor::TimerFired, 0.1f, true);
    // Ten intervals fit in this frame, so eight more calls would follow if clearing did not take
    // effect in the middle of the catch-up.
    World.Tick(1.f);
    EXPECT_EQ(A->TimerCount, 2) << "cleared inside its second call, no catch-up afterwards";
    EXPECT_EQ(A->OtherTimerCount, 0) << "a timer set during the tick is first due in a later one";
    EXPECT_FALSE(Loop.IsValid());
    World.Tick(0.01f);
    EXPECT_EQ(A->OtherTimerCount, 1);
}

TEST(TimerTest, TimersHoldTheirObjectWeaklyAndStandStillWhilePaused)
{
    FTestWorld World;
    ATestActor* A = World->SpawnActor<ATestActor>();
    ATestActor* B = World->SpawnActor<ATestActor>();
    FTimerHandle HandleA, HandleB;
    World->GetTimerManager().SetTimer(HandleA, A, &ATestActor::TimerFired, 0.5f);
    // A is bound by member pointer and B by function name.
    World->GetTimerManager().SetTimer(HandleB, FTimerDelegate::CreateUFunction(B, FName(TEXT("TimerFired"))), 0.5f);
    B->MarkPendingKill();
    EXPECT_FALSE(World->GetTimerManager().IsTimerActive(HandleB));
    World->SetPaused(true);
    // The paused frame is twice as long as the timer's rate, so a timer clock that ignored the
    // pause would fire here.
    World.Tick(1.f);
    EXPECT_EQ(A->TimerCount, 0);
    EXPECT_NEAR(World->GetTimerManager().GetTimerRemaining(HandleA), 0.5f, 1e-6f);
    World->SetPaused(false);
    World.Tick(0.5f);
    EXPECT_EQ(A->TimerCount, 1);
    EXPECT_EQ(B->TimerCount, 0);
    EXPECT_FALSE(World->GetTimerManager().TimerExists(HandleB)) << "a timer whose object has gone is dropped";
}

// ---- Bad deltas and rates

struct FBadDeltaCase
{
    const char* Label;
    float Delta;
    // Applied just before the bad frame. It matters only in the last row, where 3e38 is a valid
    // float but 3e38 * 20 = 6e39 is beyond the largest one, so the scaled delta has to be checked
    // as well.
    float Dilation;
};

TEST(TickTest, AWorldRefusesANegativeOrNonFiniteDeltaAndSaysSo)
{
    constexpr float Inf = std::numeric_limits<float>::infinity();
    // NaN compares false with everything, so a plain "less than zero" test would let it through;
    // the smallest negative value shows that the sign check has no tolerance.
    const FBadDeltaCase Cases[] = {{"NaN", std::numeric_limits<float>::quiet_NaN(), 1.f},
                                   {"infinity", Inf, 1.f},
                                   {"minus infinity", -Inf, 1.f},
                                   {"negative", -0.5f, 1.f},
                                   {"smallest negative", -std::numeric_limits<float>::denorm_min(), 1.f},
                                   {"finite but infinite once dilated", 3e38f, 20.f}};
    for (const FBadDeltaCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        FTestWorld World;
        // Cleared after the fixture is built, so the single message counted below can only come
        // from this row's own frames.
        TestLogs::ClearAll();
        ATestActor* A = World->SpawnActor<ATestActor>();
        FTimerHandle Loop;
        World->GetTimerManager().SetTimer(Loop, A, &ATestActor::TimerFired, 0.1f, true);
        // A good frame first gives the clocks values other than zero and brings the loop halfway
        // to its first call at 0.1.
        World.Tick(0.05f);
        World->GetWorldSettings()->TimeDilation = Case.Dilation;
        const uint64 Frame = World->GetFrameNumber();
        const float Time = World->GetTimeSeconds();
        const float RealTime = World->GetRealTimeSeconds();
        World.Tick(Case.Delta);
        EXPECT_EQ(World->GetFrameNumber(), Frame) << "the frame does not advance";
        // Exact comparison is right here: a refused frame must leave the clocks untouched, not
        // merely close.
        EXPECT_EQ(World->GetTimeSeconds(), Time);
        EXPECT_EQ(World->GetRealTimeSeconds(), RealTime);
        EXPECT_EQ(A->TickCount, 1);
        ASSERT_EQ(TestLogs::ScreenMessages().size(), 1u);
        EXPECT_NE(TestLogs::ScreenMessages()[0].find("Frame refused"), std::string::npos);
        // Without this the last row would run its next frame at twenty times speed, adding 1
        // second instead of 0.05.
        World->GetWorldSettings()->TimeDilation = 1.f;
        World.Tick(0.05f);
        EXPECT_NEAR(World->GetTimeSeconds(), Time + 0.05f, 1e-6f) << "time goes on from where it stood";
        // 0.05 before and 0.05 after the refused frame add up to the loop's first due time, so one
        // call shows that the timer clock neither moved nor was spoiled.
        EXPECT_EQ(A->TimerCount, 1);
    }
}

TEST(TimerTest, TheTimerManagerRefusesBadDeltasOfItsOwn)
{
    FTestWorld World;
    ATestActor* A = World->SpawnActor<ATestActor>();
    // A manager of its own, ticked by hand: the world turns bad deltas away before its frame
    // advances, so going through World.Tick would not test the manager's own check.
    FTimerManager Timers;
    FTimerHandle Loop;
    Timers.SetTimer(Loop, A, &ATestActor::TimerFired, 0.1f, true);
    for (float Bad : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(), -1.f})
        Timers.Tick(Bad);
    EXPECT_EQ(Timers.GetTime(), 0.f);
    EXPECT_EQ(A->TimerCount, 0);
    // One full interval gives exactly one call, so none of the refused deltas left a NaN or a
    // negative offset in the clock.
    Timers.Tick(0.1f);
    EXPECT_EQ(A->TimerCount, 1);
}

TEST(TimerTest, ARateTooSmallToMoveTheDueTimeIsRaisedToTheFloor)
{
    // Each rate is above zero, so it is not the clearing case, but added to a due time of ordinary
    // size it would be lost to rounding and the loop would never get ahead of the clock.
    for (float Rate : {1e-12f, 1e-30f, std::numeric_limits<float>::denorm_min()})
    {
        SCOPED_TRACE(Rate);
        FTestWorld World;
        ATestActor* A = World->SpawnActor<ATestActor>();
        FTimerHandle Loop;
        World->GetTimerManager().SetTimer(Loop, A, &ATestActor::TimerFired, Rate, true);
        EXPECT_EQ(World->GetTimerManager().GetTimerRate(Loop), FTimerManager::MinRate);
        World.Tick(0.01f);
        // A hundred calls in 0.01 seconds means a floor of about 0.0001; the tolerance of one
        // allows for rounding at the frame's end.
        EXPECT_NEAR(A->TimerCount, 100, 1) << "one call per floor interval";
    }
}

TEST(TimerTest, ALoopIsCalledAtMostTheCapInOneFrameAndKeepsItsPhase)
{
    FTestWorld World;
    ATestActor* A = World->SpawnActor<ATestActor>();
    FTimerHandle Loop, Once;
    FTimerManager& Timers = World->GetTimerManager();
    constexpr float Rate = 1.f / 1024.f; // exact, so the phase is too
    Timers.SetTimer(Loop, A, &ATestActor::TimerFired, Rate, true);
    // Due inside the same long frame as the capped loop, to show that the cap belongs to the loop
    // and does not end the frame's timer work.
    Timers.SetTimer(Once, A, &ATestActor::OtherTimerFired, 1.5f);
    World.Tick(2.f); // 2048 intervals
    EXPECT_EQ(A->TimerCount, FTimerManager::MaxLoopCallsPerTick);
    EXPECT_EQ(A->OtherTimerCount, 1) << "other timers still fall due";
    const float Remaining = Timers.GetTimerRemaining(Loop);
    EXPECT_GT(Remaining, 0.f);
    // The clock stops at exactly 2.0, a multiple of the rate, so the next call is one whole
    // interval away. Restarting the loop from its last permitted call would give a different
    // remainder.
    EXPECT_EQ(Remaining, Rate) << "the dropped intervals are not owed later";
    // The half interval keeps the frame's end away from a due time, so exactly ten calls fit
    // however the last bits round.
    World.Tick(10.5f * Rate);
    EXPECT_EQ(A->TimerCount, FTimerManager::MaxLoopCallsPerTick + 10);
}

TEST(TimerTest, AHugeDeltaWithALoopingTimerReturns)
{
    // The second rate is below the floor, so raising the rate and capping the calls are tested
    // together. Even at 0.1 the frame spans about 1e31 intervals, which could not be stepped
    // through one at a time.
    for (float Rate : {0.1f, 1e-12f})
    {
        SCOPED_TRACE(Rate);
        FTestWorld World;
        ATestActor* A = World->SpawnActor<ATestActor>();
        FTimerHandle Loop;
        World->GetTimerManager().SetTimer(Loop, A, &ATestActor::TimerFired, Rate, true);
        World.Tick(1e30f);
        EXPECT_EQ(A->TimerCount, FTimerManager::MaxLoopCallsPerTick);
        EXPECT_EQ(World->GetTimeSeconds(), 1e30f);
        World.Tick();
        // An upper bound, not an exact count: next to 1e30 an ordinary delta is lost to rounding,
        // so what matters is that this frame also ends within one cap's worth of calls.
        EXPECT_LE(A->TimerCount, 2 * FTimerManager::MaxLoopCallsPerTick);
        EXPECT_EQ(A->TickCount, 2);
    }
}

TEST(TimerTest, ATimerBoundByNameIsCheckedWhenItIsSet)
{
    FTestWorld World;
    ATestActor* A = World->SpawnActor<ATestActor>();
    FTimerHandle Handle;
    World->GetTimerManager().SetTimer(Handle, FTimerDelegate::CreateUFunction(A, FName(TEXT("TimerFired"))), 0.1f);
    World.Tick(0.1f);
    EXPECT_EQ(A->TimerCount, 1);
    // EXPECT_DEATH runs its statement in a child process and matches the text against what that
    // process prints, so the actor and world here stay usable for the checks that follow.
    EXPECT_DEATH(FTimerDelegate::CreateUFunction(A, FName(TEXT("NoSuchFunction"))), "not a reflected function of");
    EXPECT_DEATH(FTimerDelegate::CreateUFunction(A, FName(TEXT("HandleBeginOverlap"))), "no parameters and no result");
    // A function that returns a value is refused just as one with parameters is, since a timer has
    // nothing to pass in and nowhere to put a result.
    EXPECT_DEATH(FTimerDelegate::CreateUFunction(A, FName(TEXT("IsActorTickEnabled"))), "no parameters and no result");
    EXPECT_DEATH(FTimerDelegate::CreateUFunction(nullptr, FName(TEXT("TimerFired"))), "null object");
    FTimerDelegate Delegate;
    // Binding an existing delegate goes through the same check as creating one, so a bad name is
    // caught before any timer is set.
    EXPECT_DEATH(Delegate.BindUFunction(A, FName(TEXT("NoSuchFunction"))), "not a reflected function of");
}
