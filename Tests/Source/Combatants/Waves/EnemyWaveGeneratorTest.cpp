// The wave generator bringing enemies in from its lists on a scripted rand, through the frame loop with garbage
// collected every frame: where enemies appear, how many at once, how many per pass, when a wave is over, the
// pauses between waves, the end of the last pass, and what spawned enemies are given.
#include "AIController.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/Engine.h"
#include "Engine/MapRegistry.h"
#include "Source/Combatants/Waves/WaveTestTypes.h"
#include "Support/LogReaders.h"

#include <cmath>
#include <limits>
#include <string>

class EnemyWaveGeneratorTest : public WaveFixture
{
};

namespace
{
using FFrames = std::vector<std::pair<int32, int32>>;
} // namespace

TEST_F(EnemyWaveGeneratorTest, SpawnPointsLieOnTheDiscAboveTheGenerator)
{
    AEnemyWaveGenerator* Generator =
        SpawnGenerator([](AEnemyWaveGenerator* G) { G->SpawnRadius = 200.f; }, FVector(1000.f, -500.f, 20.f));
    // Distance first, then the angle; (0, d, 0) is turned about the vertical.
    struct FCase
    {
        int32 DistanceDraw;
        int32 AngleDraw;
        float Distance;
        float AngleDegrees;
    };
    const FCase Cases[] = {
        {0, 12345, 0.f, 135.63f},           {32767, 0, 200.f, 0.f},          {32767, 8192, 200.f, 90.003f},
        {16384, 16384, 100.003f, 180.005f}, {32767, 24575, 200.f, 269.996f}, {8192, 32767, 50.0f, 360.f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(std::to_string(Case.DistanceDraw) + ", " + std::to_string(Case.AngleDraw));
        FVector At;
        {
            FScopedRandScript Script({Case.DistanceDraw, Case.AngleDraw});
            At = Generator->GetSpawnLocation();
        }
        const float A = Case.AngleDegrees * 3.14159265f / 180.f;
        EXPECT_NEAR(At.X, 1000.f - Case.Distance * std::sin(A), 0.02f);
        EXPECT_NEAR(At.Y, -500.f + Case.Distance * std::cos(A), 0.02f);
        EXPECT_FLOAT_EQ(At.Z, 120.f);
    }

    // Unscripted, every enemy lands on the disc.
    Generator->WaveList.Add(WaveOf({EntryOf(PlainEnemy, 40.f)}, 0.f));
    Frames(3);
    ASSERT_EQ(Arrivals.size(), 40u);
    for (const FArrival& A : Arrivals)
    {
        EXPECT_LE(FVector::Dist2D(A.Location, FVector(1000.f, -500.f, 0.f)), 200.01f);
        EXPECT_FLOAT_EQ(A.Location.Z, 120.f);
    }
}

TEST_F(EnemyWaveGeneratorTest, ASpawnRadiusThatIsNoNumberBringsTheEnemiesInAtTheCentreWithAWarning)
{
    const float Bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (const float Radius : Bad)
    {
        SCOPED_TRACE(Radius);
        Arrivals.clear();
        GEngine->ClearMessages();
        AEnemyWaveGenerator* Generator = SpawnGenerator(
            [this, Radius](AEnemyWaveGenerator* G)
            {
                G->SpawnRadius = Radius;
                G->WaveList.Add(WaveOf({EntryOf(PlainEnemy, 4.f)}, 0.f));
            },
            FVector(1000.f, -500.f, 20.f));
        EXPECT_EQ(Generator->SpawnArea->SphereRadius, 0.f) << "the sphere shows the disc the enemies come from";
        FGameRand::Seed(3);
        Frames(3);
        // Every enemy at the centre, 100 up; both draws still made for each, so later draws are where they were.
        ASSERT_EQ(Arrivals.size(), 4u);
        for (const FArrival& A : Arrivals)
            EXPECT_EQ(A.Location, FVector(1000.f, -500.f, 120.f));
        EXPECT_EQ(FGameRand::DrawCount(), 8);
        // One warning per generator, naming the radius.
        int32 Warnings = 0;
        for (const FScreenDebugMessage& Message : GEngine->GetMessageLog())
            Warnings += Message.Text.Contains(TEXT("SpawnRadius")) && Message.Text.Contains(*Generator->GetName());
        EXPECT_EQ(Warnings, 1);
        Generator->Destroy();
    }
}

TEST_F(EnemyWaveGeneratorTest, EntriesSpawnOneAfterAnotherAtTheirDelays)
{
    // A second apart is four frames. The first enemy comes the frame after the wave starts; the wave moves past
    // its last entry once that entry's delay has run out after its last spawn.
    AEnemyWaveGenerator* Generator = SpawnGenerator(
        [this](AEnemyWaveGenerator* G)
        {
            G->WaveList.Add(WaveOf({EntryOf(AIEnemy, 3.f, 1.f), EntryOf(PlainEnemy, 2.f, 0.f)}, 0.f, 0.f, 100.f));
            G->WaveList.Add(MarkerWave());
        });
    Frames(1);
    EXPECT_TRUE(Generator->WaveList[0].Started);
    EXPECT_EQ(Generator->WaveList[0].TimesStarted, 1);
    EXPECT_EQ(Generator->WaveList[0].WaveGenerator, Generator);
    EXPECT_TRUE(Arrivals.empty());
    Frames(13);
    // The second entry has no delay: its two come in the frame the first entry's last delay runs out.
    EXPECT_EQ(ArrivalFrames(), (FFrames{{2, 1}, {6, 1}, {10, 1}, {14, 2}}));
    EXPECT_EQ(Generator->WaveList[0].SpawnEntryIndex, 2);
    EXPECT_EQ(Generator->CurrentWaveIndex, 0);
    Frames(1);
    EXPECT_EQ(Generator->CurrentWaveIndex, 1) << "no kill share asked: done once all spawned";
    EXPECT_EQ(Generator->SpawnedEnemies.Num(), 5);
}

TEST_F(EnemyWaveGeneratorTest, TheCapHoldsSpawningUntilPruningMakesRoom)
{
    AEnemyWaveGenerator* Generator = SpawnGenerator(
        [this](AEnemyWaveGenerator* G) { G->WaveList.Add(WaveOf({EntryOf(AIEnemy, 5.f)}, 1.f, 0.f, 0.f, 2)); });
    Frames(2);
    EXPECT_EQ(Arrivals.size(), 2u) << "no delay: up to the cap at once";
    Frames(3);
    EXPECT_EQ(Arrivals.size(), 2u);
    EXPECT_LE(Generator->WaveList[0].SpawnCountdown, 0.f);

    // A kill is pruned at the end of the next frame, and the frame after brings the next enemy.
    Kill(Generator, 1);
    Frames(1);
    EXPECT_EQ(Arrivals.size(), 2u);
    EXPECT_EQ(Generator->SpawnedEnemies.Num(), 1);
    Frames(1);
    EXPECT_EQ(Arrivals.size(), 3u);
    Kill(Generator, 2);
    Frames(2);
    EXPECT_EQ(Arrivals.size(), 5u);
    // The cap stops the walk before it sees that the entry is done: the wave only moves on once there is room.
    EXPECT_EQ(Generator->WaveList[0].SpawnedFromEntry, 5.f);
    EXPECT_EQ(Generator->WaveList[0].SpawnEntryIndex, 0);
    Kill(Generator, 1);
    Frames(2);
    EXPECT_EQ(Generator->WaveList[0].SpawnedFromEntry, 0.f);
    EXPECT_EQ(Generator->WaveList[0].SpawnEntryIndex, 1);
    EXPECT_EQ(Arrivals.size(), 5u);
}

TEST_F(EnemyWaveGeneratorTest, EachPassSpawnsMoreAndTheLastPassStopsTheGenerator)
{
    // One wave finishing as soon as it has spawned: a pass takes three frames (start, spawn, finish).
    struct FCase
    {
        const char* Name;
        float Count;
        float Additional;
        int32 Passes;
        FFrames Expected;
    };
    const FCase Cases[] = {
        {"two, then one more each pass", 2.f, 1.f, 3, {{2, 2}, {5, 3}, {8, 4}}},
        {"a count of 2.5 spawns 3", 2.5f, 0.f, 2, {{2, 3}, {5, 3}}},
        {"half more each pass", 1.f, 0.5f, 3, {{2, 1}, {5, 2}, {8, 2}}},
        {"one pass", 3.f, 5.f, 1, {{2, 3}}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Arrivals.clear();
        Frame = 0;
        AEnemyWaveGenerator* Generator = SpawnGenerator(
            [&](AEnemyWaveGenerator* G)
            {
                G->WaveList.Add(WaveOf({EntryOf(PlainEnemy, Case.Count, 0.f, Case.Additional)}, 0.f));
                G->WaveListRepeatCount = Case.Passes;
            });
        Frames(3 * Case.Passes - 1);
        EXPECT_TRUE(Generator->IsActorTickEnabled());
        Frames(1);
        EXPECT_EQ(ArrivalFrames(), Case.Expected);
        EXPECT_EQ(Generator->CompletedPasses, 0) << "reset once the generator stops";
        EXPECT_FALSE(Generator->IsActorTickEnabled());
        EXPECT_FALSE(Generator->GetActorEnableCollision());
        for (UActorComponent* Component : Generator->GetOwnedComponents())
            EXPECT_FALSE(Component->IsComponentTickEnabled()) << Component->GetName().ToUtf8();
        const size_t Spawned = Arrivals.size();
        Frames(30);
        EXPECT_EQ(Arrivals.size(), Spawned) << "stopped for good";
        EXPECT_EQ(Generator->SpawnedEnemies.Num(), static_cast<int32>(Spawned)) << "its enemies are left alone";
        Generator->Destroy();
        Kill(Generator, 1000);
    }
}

// Its listeners hear each wave start (after it has counted the start) and complete, and the last pass end, each once
// and in the frame it happens: with no pauses, two waves of three frames each per pass.
TEST_F(EnemyWaveGeneratorTest, TellsEachWaveStartingAndCompletingAndTheLastPassEndingOnce)
{
    std::vector<std::string> Told;
    AEnemyWaveGenerator* Generator = SpawnGenerator(
        [this](AEnemyWaveGenerator* G)
        {
            G->WaveList.Add(WaveOf({EntryOf(PlainEnemy, 2.f, 0.f, 1.f)}, 0.f));
            G->WaveList.Add(WaveOf({EntryOf(PlainEnemy, 1.f)}, 0.f));
            G->WaveListRepeatCount = 2;
        });
    ASSERT_NE(Generator, nullptr);
    Generator->OnWaveStarted.AddLambda(
        [&Told](AEnemyWaveGenerator* G, int32 Wave)
        {
            const FWave& Started = G->WaveList[Wave];
            Told.push_back(std::to_string(Frame) + ": wave " + std::to_string(Wave) + " starts, pass " +
                           std::to_string(Started.TimesStarted) + " of " +
                           std::to_string(static_cast<int32>(Started.TotalToSpawn())) +
                           (Started.Started && !Started.Finished ? "" : " (not running)"));
        });
    Generator->OnWaveCompleted.AddLambda(
        [&Told](AEnemyWaveGenerator* G, int32 Wave)
        {
            Told.push_back(std::to_string(Frame) + ": wave " + std::to_string(Wave) + " complete" +
                           (G->WaveList[Wave].Finished ? "" : " (not finished)"));
        });
    Generator->OnLastWaveDone.AddLambda(
        [&Told](AEnemyWaveGenerator* G)
        {
            Told.push_back(std::to_string(Frame) + ": done" +
                           (G->IsGenerationComplete() && !G->IsActorTickEnabled() ? "" : " (still running)"));
        });
    EXPECT_FALSE(Generator->IsGenerationComplete());
    Frames(20);
    EXPECT_EQ(Told, std::vector<std::string>({"1: wave 0 starts, pass 1 of 2", "3: wave 0 complete",
                                              "4: wave 1 starts, pass 1 of 1", "6: wave 1 complete",
                                              "7: wave 0 starts, pass 2 of 3", "9: wave 0 complete",
                                              "10: wave 1 starts, pass 2 of 1", "12: wave 1 complete", "12: done"}));
    EXPECT_TRUE(Generator->IsGenerationComplete());
    Kill(Generator, 1000);
}

TEST_F(EnemyWaveGeneratorTest, WithoutARepeatCountTheListRunsForEver)
{
    AEnemyWaveGenerator* Generator = SpawnGenerator(
        [this](AEnemyWaveGenerator* G)
        {
            G->WaveList.Add(WaveOf({EntryOf(PlainEnemy, 1.f, 0.f, 1.f)}, 0.f));
            G->WaveListRepeatCount = 0;
        });
    Frames(15);
    EXPECT_EQ(ArrivalFrames(), (FFrames{{2, 1}, {5, 2}, {8, 3}, {11, 4}, {14, 5}}));
    EXPECT_EQ(Generator->CompletedPasses, 5);
    EXPECT_EQ(Generator->WaveList[0].TimesStarted, 5);
    EXPECT_TRUE(Generator->IsActorTickEnabled());
}

TEST_F(EnemyWaveGeneratorTest, AWaveIsOverByTheShareKilledOrByItsTimeLimit)
{
    // The wave under test is followed by a marker wave: the generator moving on to it means the wave is over.
    // Everything spawns in frame 2; completion is first checked in frame 3. Kills are pruned at the end of the
    // next frame, so a wave sees them the frame after that.
    struct FCase
    {
        const char* Name;
        float Count;
        float KillShare;
        float CompleteDelay;
        int32 KillsTooFew; // -1: over before any kill
        int32 KillsEnough;
    };
    const FCase Cases[] = {
        {"the defaults want every enemy dead", 4.f, 1.f, 0.f, 3, 4},
        {"half of ten", 10.f, 0.5f, 0.f, 4, 5},
        {"a quarter of a count of 2.5", 2.5f, 0.75f, 0.f, 2, 3},
        {"no share and no time limit", 3.f, 0.f, 0.f, -1, 0},
        {"a wave of none is over once none live", 0.f, 1.f, 0.f, -1, 0},
        {"a share with a far time limit", 4.f, 0.5f, 1000.f, 1, 2},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Arrivals.clear();
        AEnemyWaveGenerator* Generator = SpawnGenerator(
            [&](AEnemyWaveGenerator* G)
            {
                G->WaveList.Add(WaveOf({EntryOf(AIEnemy, Case.Count)}, Case.KillShare, Case.CompleteDelay, 500.f));
                G->WaveList.Add(MarkerWave());
            });
        Frames(3);
        if (Case.KillsTooFew < 0)
        {
            EXPECT_EQ(Generator->CurrentWaveIndex, 1);
        }
        else
        {
            Kill(Generator, Case.KillsTooFew);
            Frames(5);
            EXPECT_EQ(Generator->CurrentWaveIndex, 0);
            Kill(Generator, Case.KillsEnough - Case.KillsTooFew);
            Frames(1);
            EXPECT_EQ(Generator->CurrentWaveIndex, 0) << "the dead are counted until pruned";
            Frames(1);
            EXPECT_EQ(Generator->CurrentWaveIndex, 1);
            EXPECT_TRUE(Generator->WaveList[0].Finished);
            EXPECT_EQ(Generator->WaveList[0].SpawnEntryIndex, 0);
        }
        Generator->Destroy();
        Kill(Generator, 1000);
    }
}

TEST_F(EnemyWaveGeneratorTest, EnemiesOfEarlierWavesHoldUpTheDefaultCompletion)
{
    AEnemyWaveGenerator* Generator = SpawnGenerator(
        [this](AEnemyWaveGenerator* G)
        {
            G->WaveList.Add(WaveOf({EntryOf(AIEnemy, 2.f)}, 0.f)); // over once spawned, its two left alive
            G->WaveList.Add(WaveOf({EntryOf(AIEnemy, 1.f)}, 1.f, 0.f, 500.f));
            G->WaveList.Add(MarkerWave());
        });
    Frames(6);
    ASSERT_EQ(Arrivals.size(), 3u);
    EXPECT_EQ(Generator->CurrentWaveIndex, 1);
    Arrivals[2].Enemy->Destroy(); // the second wave's own enemy
    Frames(5);
    EXPECT_EQ(Generator->CurrentWaveIndex, 1) << "the first wave's enemies still live";
    Kill(Generator, 2);
    Frames(2);
    EXPECT_EQ(Generator->CurrentWaveIndex, 2);
}

TEST_F(EnemyWaveGeneratorTest, ATimeLimitEndsTheWaveWhateverLives)
{
    AEnemyWaveGenerator* Generator = SpawnGenerator(
        [this](AEnemyWaveGenerator* G)
        {
            G->WaveList.Add(WaveOf({EntryOf(AIEnemy, 2.f)}, 1.f, 30.f, 500.f));
            G->WaveList.Add(MarkerWave());
        });
    // Past its last entry in frame 2; 120 frames are 30 seconds, and the limit is over once below zero.
    Frames(2 + 120);
    EXPECT_EQ(Generator->CurrentWaveIndex, 0);
    EXPECT_FLOAT_EQ(Generator->WaveList[0].CompleteCountdown, 0.f);
    Frames(1);
    EXPECT_EQ(Generator->CurrentWaveIndex, 1);
    EXPECT_EQ(Generator->SpawnedEnemies.Num(), 2);
}

TEST_F(EnemyWaveGeneratorTest, PausesBeforeTheFirstWaveBetweenWavesAndBeforeTheNextPass)
{
    AEnemyWaveGenerator* Generator = SpawnGenerator(
        [this](AEnemyWaveGenerator* G)
        {
            G->InitialWaveDelay = 2.f;
            G->WaveListRepeatDelay = 10.f;
            G->WaveList.Add(WaveOf({EntryOf(PlainEnemy, 1.f)}, 0.f, 0.f, 5.f));
            G->WaveList.Add(WaveOf({EntryOf(PlainEnemy, 1.f)}, 0.f, 0.f, 8.f));
        });
    // Frames of half a second; note when each wave starts and when the generator moves past it.
    std::vector<std::string> Events;
    int32 Started[2] = {0, 0};
    int32 Index = Generator->CurrentWaveIndex;
    for (int32 F = 1; F <= 90; ++F)
    {
        Frames(1, 0.5f);
        for (int32 W = 0; W < 2; ++W)
            if (Generator->WaveList[W].TimesStarted != Started[W])
            {
                Started[W] = Generator->WaveList[W].TimesStarted;
                Events.push_back(std::to_string(F * 0.5f).substr(0, 4) + " start " + std::to_string(W));
            }
        if (Generator->CurrentWaveIndex != Index)
        {
            Events.push_back(std::to_string(F * 0.5f).substr(0, 4) + " past " + std::to_string(Index));
            Index = Generator->CurrentWaveIndex;
        }
    }
    // The first wave at 2 s, over 1 s later; the second 5 s after that; the next pass 8 + 10 s after the second.
    const std::vector<std::string> Expected = {"2.00 start 0", "3.00 past 0", "8.00 start 1", "9.00 past 1",
                                               "27.0 start 0", "28.0 past 0", "33.0 start 1", "34.0 past 1"};
    EXPECT_EQ(Events, Expected);
}

TEST_F(EnemyWaveGeneratorTest, SpawnedEnemiesGetTheVisionRadius)
{
    struct FCase
    {
        float Vision;
        float Expected;
    };
    const FCase Cases[] = {{0.f, 750.f}, {400.f, 400.f}, {-25.f, -25.f}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Vision);
        Arrivals.clear();
        AEnemyWaveGenerator* Generator = SpawnGenerator(
            [&](AEnemyWaveGenerator* G)
            {
                G->EnemyVisionRadius = Case.Vision;
                G->WaveList.Add(WaveOf({EntryOf(AIEnemy, 1.f), EntryOf(PlainEnemy, 1.f)}, 0.f, 0.f, 500.f));
            });
        Frames(2);
        ASSERT_EQ(Arrivals.size(), 2u);
        UBlackboardComponent* Blackboard = Arrivals[0].Enemy->ChargerBlackboard;
        ASSERT_NE(Blackboard, nullptr);
        EXPECT_EQ(Blackboard->GetValueAsFloat(TEXT("AggroDistance")), Case.Expected);
        EXPECT_EQ(Arrivals[1].Enemy->ChargerBlackboard, nullptr) << "no blackboard, nothing written";
        Generator->Destroy();
        Kill(Generator, 10);
    }
}

TEST_F(EnemyWaveGeneratorTest, EnemiesUnderAIAreSentToARandomPointNearTheMeetingPoint)
{
    AActor* Meeting = World->SpawnActor<AHitBoxTestCombatant>(FVector(2000.f, 1000.f, 50.f), FRotator::ZeroRotator);
    AEnemyWaveGenerator* Generator = SpawnGenerator(
        [&](AEnemyWaveGenerator* G)
        {
            G->SpawnRadius = 200.f;
            G->EnemyMoveDestination = Meeting;
            G->MoveDestinationRadius = 100.f;
            G->WaveList.Add(
                WaveOf({EntryOf(AIEnemy, 2.f), EntryOf(PlainEnemy, 1.f), EntryOf(AIEnemy, 1.f)}, 0.f, 0.f, 500.f));
        });
    Frames(1);
    {
        // Each enemy draws its spawn point (distance, angle); one under AI then draws r1 (Y) and r2 (X). The plain
        // enemy is sent nowhere and draws nothing more.
        FScopedRandScript Script({0, 0, 32767, 0, /**/ 0, 0, 8191, 24575, /**/ 32767, 16384, /**/ 0, 0, 0, 32767});
        Frames(1);
    }
    ASSERT_EQ(Arrivals.size(), 4u);
    EXPECT_EQ(Arrivals[2].Location.Y, -200.f) << "the plain enemy's draws were its own";
    struct FOrder
    {
        int32 Arrival;
        FVector Goal;
    };
    const FOrder Orders[] = {
        {0, FVector(1900.f, 1100.f, 50.f)},
        {1, FVector(2000.f + 24575.f / 32767.f * 200.f - 100.f, 1000.f + 8191.f / 32767.f * 200.f - 100.f, 50.f)},
        {3, FVector(2100.f, 900.f, 50.f)}};
    for (const FOrder& Order : Orders)
    {
        SCOPED_TRACE(Order.Arrival);
        AAIController* AI = Cast<AAIController>(Arrivals[Order.Arrival].Enemy->GetController());
        ASSERT_NE(AI, nullptr);
        EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Moving);
        const FAIMoveRequest& Request = AI->GetCurrentMoveRequest();
        EXPECT_NEAR(Request.GoalLocation.X, Order.Goal.X, 0.01f);
        EXPECT_NEAR(Request.GoalLocation.Y, Order.Goal.Y, 0.01f);
        EXPECT_EQ(Request.GoalLocation.Z, 50.f);
        EXPECT_EQ(Request.AcceptanceRadius, 100.f);
        EXPECT_TRUE(Request.bStopOnOverlap);
        EXPECT_TRUE(Request.bUsePathfinding);
        EXPECT_FALSE(Request.bProjectDestinationToNavigation);
        EXPECT_TRUE(Request.bCanStrafe);
        EXPECT_EQ(Request.FilterClass, nullptr);
        EXPECT_TRUE(Request.bAllowPartialPath);
    }
    EXPECT_EQ(Arrivals[2].Enemy->GetController(), nullptr);

    // A meeting point that has gone sends no one.
    Meeting->Destroy();
    Frames(2);
    EXPECT_EQ(Generator->EnemyMoveDestination, nullptr);
}

TEST_F(EnemyWaveGeneratorTest, ClassesThatAreNoEnemiesSpawnNothingButTakeTheirTurns)
{
    AEnemyWaveGenerator* Generator = SpawnGenerator(
        [this](AEnemyWaveGenerator* G)
        {
            G->SpawnRadius = 100.f;
            G->WaveList.Add(WaveOf({EntryOf(AHitBoxTestCombatant::StaticClass(), 1.f, 1.f), EntryOf(nullptr, 1.f, 1.f),
                                    EntryOf(PlainEnemy, 1.f)},
                                   0.f, 0.f, 500.f));
        });
    Frames(1);
    {
        // Each attempt still draws its spawn point.
        FScopedRandScript Script({0, 0, 0, 0, 32767, 0});
        Frames(9);
    }
    EXPECT_EQ(ArrivalFrames(), (FFrames{{10, 1}}));
    EXPECT_EQ(Arrivals[0].Location.Y, 100.f);
    int32 Others = 0;
    for (AActor* Actor : World->GetActorList())
        Others += IsValid(Actor) && Actor->IsA(AHitBoxTestCombatant::StaticClass());
    EXPECT_EQ(Others, 0);
    EXPECT_EQ(Generator->SpawnedEnemies.Num(), 1);
}

TEST_F(EnemyWaveGeneratorTest, NothingHappensWithoutWavesOrOnTicksThatAreNotFullTicks)
{
    AEnemyWaveGenerator* Empty = SpawnGenerator([](AEnemyWaveGenerator*) {});
    AEnemyWaveGenerator* Waiting = SpawnGenerator(
        [this](AEnemyWaveGenerator* G)
        {
            G->InitialWaveDelay = 1.f;
            G->WaveList.Add(WaveOf({EntryOf(PlainEnemy, 1.f)}));
        });
    for (ELevelTick Type : {LEVELTICK_TimeOnly, LEVELTICK_ViewportsOnly})
        for (int32 i = 0; i < 10; ++i)
            GEngine->Tick(0.25f, Type);
    EXPECT_FLOAT_EQ(Waiting->WaveCountdown, 1.f);
    EXPECT_FALSE(Waiting->WaveList[0].Started);
    Frames(40);
    EXPECT_EQ(Arrivals.size(), 1u);
    EXPECT_EQ(Empty->CurrentWaveIndex, 0);
    EXPECT_EQ(Empty->CompletedPasses, 0);
    EXPECT_TRUE(Empty->IsActorTickEnabled());
}

TEST_F(EnemyWaveGeneratorTest, ASpawnListShortenedUnderItsCursorCountsAsAllSpawned)
{
    AEnemyWaveGenerator* Generator = SpawnGenerator(
        [this](AEnemyWaveGenerator* G)
        {
            G->WaveList.Add(
                WaveOf({EntryOf(PlainEnemy, 1.f, 1.f), EntryOf(PlainEnemy, 1.f, 1.f), EntryOf(PlainEnemy, 1.f, 1.f)},
                       0.f, 0.f, 500.f));
            G->WaveList.Add(MarkerWave());
        });
    Frames(10);
    ASSERT_EQ(Arrivals.size(), 3u);
    ASSERT_EQ(Generator->WaveList[0].SpawnEntryIndex, 2);
    // A script takes entries away while the third waits out its delay.
    Generator->WaveList[0].SpawnList.SetNum(1);
    Frames(1);
    EXPECT_EQ(Generator->CurrentWaveIndex, 1);
    Frames(10);
    EXPECT_EQ(Arrivals.size(), 3u);
}

TEST_F(EnemyWaveGeneratorTest, AWaveListShortenedUnderItsCursorRunsTheEndOfTheList)
{
    struct FCase
    {
        const char* Name;
        int32 RepeatCount;
        bool bStops;
    };
    const FCase Cases[] = {{"repeating", 0, false}, {"the last pass", 1, true}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Arrivals.clear();
        AEnemyWaveGenerator* Generator = SpawnGenerator(
            [&](AEnemyWaveGenerator* G)
            {
                G->WaveListRepeatCount = Case.RepeatCount;
                for (int32 i = 0; i < 3; ++i)
                    G->WaveList.Add(WaveOf({EntryOf(PlainEnemy, 1.f)}, 0.f));
            });
        Frames(6);
        ASSERT_EQ(Generator->CurrentWaveIndex, 2);
        Generator->WaveList.SetNum(1);
        Frames(1);
        EXPECT_EQ(Generator->CurrentWaveIndex, 0);
        EXPECT_EQ(Generator->IsActorTickEnabled(), !Case.bStops);
        Frames(1);
        EXPECT_EQ(Generator->WaveList[0].TimesStarted, Case.bStops ? 1 : 2);
        Generator->Destroy();
        Kill(Generator, 10);
    }
}

TEST_F(EnemyWaveGeneratorTest, APlacedGeneratorShowsItsSpawnRadiusFromLoad)
{
    // What the generator's sphere measured when its script's begin play ran.
    static std::vector<float> Seen;
    Seen.clear();
    UClass* Class = FScriptClassBuilder(TEXT("BP_SeenWaves"), AEnemyWaveGenerator::StaticClass())
                        .Override(TEXT("ReceiveBeginPlay"),
                                  [](AEnemyWaveGenerator* Self) { Seen.push_back(Self->SpawnArea->SphereRadius); })
                        .Build();
    FMapRegistry::Register({FName(TEXT("WaveMap")), TEXT("a placed generator"),
                            [Class](UWorld* Map)
                            {
                                AEnemyWaveGenerator* Placed =
                                    Map->SpawnActor<AEnemyWaveGenerator>(Class, FVector::ZeroVector, FRotator());
                                Placed->SpawnRadius = 250.f;
                            }});
    UWorld* Map = FMapRegistry::LoadMap(FName(TEXT("WaveMap")));
    ASSERT_NE(Map, nullptr);
    // Spawned in play, it is never loaded: its sphere keeps the constructor's size until its begin play is over.
    AEnemyWaveGenerator* Spawned = World->SpawnActor<AEnemyWaveGenerator>(Class, FVector::ZeroVector, FRotator());
    EXPECT_EQ(Seen, (std::vector<float>{250.f, 40.f}));
    EXPECT_EQ(Spawned->SpawnArea->SphereRadius, 32.f);
    Map->DestroyWorld();
}

TEST_F(EnemyWaveGeneratorTest, AnEnemysBeginPlayMayChangeTheListsItCameFrom)
{
    // The enemy's script reaches the generator that spawned it while the generator is still spawning.
    static AEnemyWaveGenerator* Spawning = nullptr;
    static std::function<void(AEnemyWaveGenerator*)> Meddle;
    UClass* Meddler = FScriptClassBuilder(TEXT("BP_MeddlingEnemy"), PlainEnemy)
                          .Override(TEXT("ReceiveBeginPlay"),
                                    [](ABasicEnemy* Self)
                                    {
                                        Arrivals.push_back({Frame, Self->GetActorLocation(), Self});
                                        if (Spawning)
                                            Meddle(Spawning);
                                    })
                          .Build();
    struct FCase
    {
        const char* Name;
        std::function<void(AEnemyWaveGenerator*)> Change;
        size_t Arrivals;
        int32 WavesLeft;
    };
    const FCase Cases[] = {
        // Growing the list moves the waves in memory; each is picked up again in the next tick.
        {"more waves", [](AEnemyWaveGenerator* G) { G->WaveList.AddDefaulted(40); }, 3, 1 + 3 * 40},
        {"no waves", [](AEnemyWaveGenerator* G) { G->WaveList.Empty(); }, 1, 0},
        {"its own entries gone", [](AEnemyWaveGenerator* G) { G->WaveList[0].SpawnList.Empty(); }, 1, 1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Arrivals.clear();
        Meddle = Case.Change;
        Spawning = SpawnGenerator([&](AEnemyWaveGenerator* G)
                                  { G->WaveList.Add(WaveOf({EntryOf(Meddler, 3.f)}, 0.f, 0.f, 500.f)); });
        Frames(10);
        EXPECT_EQ(Arrivals.size(), Case.Arrivals);
        EXPECT_EQ(Spawning->WaveList.Num(), Case.WavesLeft);
        EXPECT_EQ(Spawning->SpawnedEnemies.Num(), static_cast<int32>(Case.Arrivals));
        Spawning->Destroy();
        Kill(Spawning, 10);
        Spawning = nullptr;
    }
    Meddle = nullptr;
}
