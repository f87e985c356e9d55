// The enemy AI's nodes on an enemy under an AI controller: the target search and its score, the distance test, the
// charged action press, the path follower task and the turn towards a target.
#include "Combat/PathFollower.h"
#include "Combatants/AI/BTDecorator_DistanceTo.h"
#include "Combatants/AI/BTService_FindEnemy.h"
#include "Combatants/AI/BTTask_ActionManager_PerformAction.h"
#include "Combatants/AI/BTTask_FollowPath.h"
#include "Combatants/AI/BTTask_RotateTowardsTarget.h"
#include "Combatants/Characters/ChargerController.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Source/Combat/PathTestTypes.h"
#include "Source/Combatants/AI/EnemyAITestTypes.h"
#include "Support/LogReaders.h"

#include <gtest/gtest.h>

namespace
{
// Key names on the fixture's blackboard. Target is used as an object key, Spot as a vector and
// AggroDistance as a float, and the selector checks below depend on those kinds.
const FName TargetKey(TEXT("Target"));
const FName SpotKey(TEXT("Spot"));
const FName AggroKey(TEXT("AggroDistance"));

// Adds what the target search needs to the shared enemy fixture. MakeFinder builds a search node,
// Answer and Wall arrange what its sweep and sight trace meet, and Search ticks it by hand. The
// press, follow and turn tasks instead run inside a tree set up by Harness, then Run, then Step.
class EnemyAINodesTest : public EnemyAIFixture
{
protected:
    // Returns a finder that sweeps on WorldDynamic and traces sight on WorldStatic. Tests that
    // want untouched capsules to be met switch the search channel to WorldStatic afterwards.
    UBTService_FindEnemy* MakeFinder()
    {
        UBTService_FindEnemy* Finder = NewObject<UBTService_FindEnemy>(Tree);
        Finder->AggroDistanceKey.SelectedKeyName = AggroKey;
        Finder->TargetKey.SelectedKeyName = TargetKey;
        Finder->ObjectsSearchingFor = ECollisionChannel::ECC_WorldDynamic;
        Finder->VisionTraceChannel = ECollisionChannel::ECC_WorldStatic;
        // Resolves the selectors against the tree's blackboard, so the key names must be set
        // before this call. Channels and flags may still be changed after it.
        Finder->InitializeFromAsset(*Tree);
        return Finder;
    }
    // One service tick outside any tree, as the runner would give it.
    void Search(UBTService_FindEnemy* Finder)
    {
        // The brain is started at the first search and reused by later ones, so a test may search
        // several times over the same blackboard. A change made before the first search, such as
        // unpossessing, is in place before the tree starts.
        Brain = Brain ? Brain : Run();
        Finder->TickNode(*Brain, nullptr, 0.5f);
    }
    // A thin blocking slab, given as half sizes: placed at X 300 it spans X 290 to 310 and Y -200
    // to 200, enough to cut a straight line along the X axis.
    AActor* Wall(const FVector& Location)
    {
        AActor* Slab = World->SpawnActor<AHitBoxTestCombatant>(Location, FRotator::ZeroRotator);
        UBoxComponent* Box = NewObject<UBoxComponent>(Slab, nullptr, FName(TEXT("Wall")));
        Box->BoxExtent = FVector(10.f, 200.f, 200.f);
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->AttachTo(Slab->GetRootComponent());
        // Registered last, so that the extent, collision profile and attachment are already in
        // place when the box enters the world.
        Box->RegisterComponent();
        return Slab;
    }
    // The capsule answers the search channel with Response.
    static void Answer(ACharacter* Pawn, ECollisionResponse Response)
    {
        // Must name the same channel as MakeFinder's ObjectsSearchingFor. If one changes without
        // the other, the capsules fall back to their own responses and the sweep no longer meets
        // them as arranged.
        Pawn->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_WorldDynamic, Response);
    }
};
} // namespace

// Pins down how candidates are ranked and the three outcomes for the key: set to the best, cleared
// when the one found may not be chosen, and untouched when nothing is found.
TEST_F(EnemyAINodesTest, TheSearchScoresPawnsByDistanceAndPlayersByAggro)
{
    // Candidates stand on the X axis; all but the last answer the sweep as overlaps, so the sweep reports them all
    // (in spawn order, as it orders hits it starts in) and ends on the last, which blocks.
    struct FCandidate
    {
        bool bPlayer;
        float X;
        // Used for players alone; the enemies in the table carry a 0 that is never applied.
        int32 Aggro;
    };
    struct FCase
    {
        const char* Name;
        float Radius;
        std::vector<FCandidate> Candidates;
        // The index chosen; -1 the key cleared; -2 the key left alone.
        int Expected;
    };
    // In the aggro case the player stands 400 cm farther off than the enemy (600 against 200) and
    // still wins with 500 aggro; with 0 aggro the same layout goes to the enemy. The tie uses 400
    // and -400, equal distances on opposite sides, so spawn order decides.
    const FCase Cases[] = {
        {"the nearer enemy scores higher", 1000.f, {{false, 600.f, 0}, {false, 300.f, 0}}, 1},
        {"aggro lifts a farther player over a nearer enemy", 1000.f, {{false, 200.f, 0}, {true, 600.f, 500}}, 1},
        {"without aggro the nearer enemy wins", 1000.f, {{false, 200.f, 0}, {true, 600.f, 0}}, 0},
        {"equal scores keep the first hit", 1000.f, {{false, 400.f, 0}, {false, -400.f, 0}}, 0},
        {"a player with negative aggro is left out", 1000.f, {{true, 300.f, -1}, {false, 700.f, 0}}, 1},
        {"a lone player with negative aggro clears the key", 1000.f, {{true, 300.f, -1}}, -1},
        {"nothing within the radius leaves the key", 500.f, {{false, 900.f, 0}}, -2},
        {"a player out of the radius leaves the key", 500.f, {{true, 900.f, 100}}, -2},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Each case gets a fresh world and blackboard. Pawns left from an earlier case would stand
        // within the radius and be scored too.
        TearDown();
        SetUp();
        UBTService_FindEnemy* Finder = MakeFinder();
        Blackboard->SetValueAsFloat(AggroKey, Case.Radius);
        // Stands 5000 cm out, beyond every radius in the table, and is put in the key beforehand.
        // Without it, a cleared key (-1) and an untouched key (-2) would both read as null.
        AActor* Previous = World->SpawnActor<AHitBoxTestCombatant>(FVector(0, 5000, 0), FRotator::ZeroRotator);
        Blackboard->SetValueAsObject(TargetKey, Previous);
        std::vector<AActor*> Spawned;
        for (size_t i = 0; i < Case.Candidates.size(); ++i)
        {
            const FCandidate& C = Case.Candidates[i];
            // The cast gives both branches of the conditional one pointer type, as SpawnPlayer and
            // SpawnEnemy return different classes.
            ACharacter* Pawn = C.bPlayer ? static_cast<ACharacter*>(SpawnPlayer(FVector(C.X, 0, 88)))
                                         : SpawnEnemy(FVector(C.X, 0, 88));
            // The cast yields null for an enemy, which skips the aggro.
            if (ABasicPlayer* Player = Cast<ABasicPlayer>(Pawn))
                Player->SetAgrroScore(C.Aggro);
            // With two candidates, index 0 gives 1 < 2 and overlaps, while index 1 gives 2 < 2,
            // which is false, and blocks. A lone candidate therefore blocks. A blocker placed
            // earlier would end the sweep before the rest were reported.
            Answer(Pawn, i + 1 < Case.Candidates.size() ? ECR_Overlap : ECR_Block);
            Spawned.push_back(Pawn);
        }
        Search(Finder);
        UObject* Chosen = Blackboard->GetValueAsObject(TargetKey);
        if (Case.Expected >= 0)
            EXPECT_EQ(Chosen, Spawned[Case.Expected]);
        else if (Case.Expected == -1)
            EXPECT_EQ(Chosen, nullptr);
        else
            EXPECT_EQ(Chosen, Previous);
    }
}

// Complements the scoring test: here no capsule response is altered, so a search that stopped at
// its first blocking hit would fail the cases whose winner is spawned later.
TEST_F(EnemyAINodesTest, TheSearchWeighsEveryPawnWithinItsRadius)
{
    // Pawns as they are, every one blocking the search channel: the sphere starts in all of them, and the search
    // weighs each, not only the first spawned.
    struct FCase
    {
        const char* Name;
        // Spawned in this order on the X axis; a negative aggro marks a fallen player.
        std::vector<std::pair<float, int32>> Players;
        int Expected;
    };
    // In the second case the fallen player is nearest, at 100 cm, and spawned first, yet the one
    // at 600 must be chosen. In the last, the distances are 800, 500 and 200, so the third spawned
    // wins and the sign of X plays no part.
    const FCase Cases[] = {
        {"a nearer player spawned later wins", {{700.f, 0}, {300.f, 0}}, 1},
        {"a fallen player near by hides no standing one", {{100.f, -1}, {600.f, 0}}, 1},
        {"aggro still lifts a farther one", {{300.f, 0}, {700.f, 500}}, 1},
        {"three at once: the best of all", {{800.f, 0}, {-500.f, 0}, {200.f, 0}}, 2},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        TearDown();
        SetUp();
        UBTService_FindEnemy* Finder = MakeFinder();
        // The search moves to the channel that player capsules block by themselves. The assertion
        // in the loop guards this, since with another response the cases would no longer test
        // several blocking pawns.
        Finder->ObjectsSearchingFor = ECollisionChannel::ECC_WorldStatic;
        Blackboard->SetValueAsFloat(AggroKey, 1000.f);
        std::vector<AActor*> Spawned;
        for (const auto& [X, Aggro] : Case.Players)
        {
            ABasicPlayer* Player = SpawnPlayer(FVector(X, 0, 88));
            Player->SetAgrroScore(Aggro);
            ASSERT_EQ(Player->GetCapsuleComponent()->GetCollisionResponseToChannel(ECC_WorldStatic), ECR_Block);
            Spawned.push_back(Player);
        }
        Search(Finder);
        EXPECT_EQ(Blackboard->GetValueAsObject(TargetKey), Spawned[Case.Expected]);
    }
}

TEST_F(EnemyAINodesTest, TheSearchNeverFindsTheSearcherItself)
{
    // Alone with its own capsule in the sphere, the searcher finds nothing: the key keeps what it held.
    UBTService_FindEnemy* Finder = MakeFinder();
    // The searcher's own capsule has to be able to answer the sweep, otherwise finding nothing
    // would prove little.
    Finder->ObjectsSearchingFor = ECollisionChannel::ECC_WorldStatic;
    Blackboard->SetValueAsFloat(AggroKey, 1000.f);
    Search(Finder);
    EXPECT_EQ(Blackboard->GetValueAsObject(TargetKey), nullptr);
    // Another enemy the ignore class does not cover is a target like any other.
    ABasicEnemy* Other = SpawnEnemy(FVector(400, 0, 88));
    Search(Finder);
    EXPECT_EQ(Blackboard->GetValueAsObject(TargetKey), Other);
    // Ignoring the enemies' class leaves the player.
    ABasicPlayer* Player = SpawnPlayer(FVector(-700, 0, 88));
    // The other enemy is still in the world at 400 cm, nearer than the player at 700, so this
    // setting has to take it out of the running.
    Finder->IgnoreActors = ABasicEnemy::StaticClass();
    Search(Finder);
    EXPECT_EQ(Blackboard->GetValueAsObject(TargetKey), Player);
}

// Separates a candidate that is hidden from one that is seen but may not be chosen: the first
// leaves the key alone, the second clears it.
TEST_F(EnemyAINodesTest, LineOfSightSkipsHiddenCandidates)
{
    UBTService_FindEnemy* Finder = MakeFinder();
    Finder->ObjectsSearchingFor = ECollisionChannel::ECC_WorldStatic;
    // MakeFinder leaves this flag at its default, so this is the test that turns the sight trace
    // on; the trace uses the WorldStatic channel set there.
    Finder->CheckLineOfSight = true;
    Blackboard->SetValueAsFloat(AggroKey, 1000.f);
    ABasicPlayer* Player = SpawnPlayer(FVector(600, 0, 88));
    Search(Finder);
    EXPECT_EQ(Blackboard->GetValueAsObject(TargetKey), Player) << "in plain sight";

    AActor* Slab = Wall(FVector(300, 0, 88));
    // A marker for the key, 3000 cm away and so outside the 1000 cm radius; it cannot be found by
    // the search itself.
    AActor* Previous = SpawnEnemy(FVector(0, 3000, 88));
    Blackboard->SetValueAsObject(TargetKey, Previous);
    // Negative aggro makes the two outcomes differ. If the hidden player were still weighed, it
    // would be left out and the key cleared; the key keeping its old value shows that the player
    // was dropped before that stage.
    Player->SetAgrroScore(-1);
    Search(Finder);
    EXPECT_EQ(Blackboard->GetValueAsObject(TargetKey), Previous) << "hidden, it is not met at all";
    // Removing the slab is the one change between the two searches, so the different result comes
    // from the line of sight.
    Slab->Destroy();
    Search(Finder);
    EXPECT_EQ(Blackboard->GetValueAsObject(TargetKey), nullptr) << "seen with negative aggro: cleared";
}

TEST_F(EnemyAINodesTest, TheSearchNeedsAPawnAndKeepsTheEngineSchedule)
{
    UBTService_FindEnemy* Finder = MakeFinder();
    // An interval of 0.5 s with a deviation of 0.1 s gives ticks 0.4 to 0.6 s apart, the range
    // printed in the node's description.
    EXPECT_FLOAT_EQ(Finder->Interval, 0.5f);
    EXPECT_FLOAT_EQ(Finder->RandomDeviation, 0.1f);
    Blackboard->SetValueAsFloat(AggroKey, 1000.f);
    // Well within the 1000 cm radius, so distance is not what leaves the key empty.
    SpawnEnemy(FVector(300, 0, 88));
    // Done before the first Search, which means the brain starts and ticks with a controller that
    // has no pawn.
    AI->UnPossess();
    Search(Finder);
    EXPECT_EQ(Blackboard->GetValueAsObject(TargetKey), nullptr) << "no pawn, no search";
}

TEST_F(EnemyAINodesTest, TheSearchDescribesItself)
{
    UBTService_FindEnemy* Finder = MakeFinder();
    Finder->ObjectsSearchingFor = ECollisionChannel::ECC_Pawn;
    Finder->VisionTraceChannel = ECollisionChannel::ECC_Visibility;
    EXPECT_EQ(Finder->GetStaticDescription(),
              TEXT("FindEnemy: tick every 0.40s..0.60s\nLook for ECC_Pawn within AggroDistance\nVision is obscured by "
                   "ECC_Visibility. Ignore None.\nStore closest matching in Target."));
    // The description prints the class by its reflected name, without the C++ prefix A.
    Finder->IgnoreActors = ABasicEnemy::StaticClass();
    Finder->TargetKey.SelectedKeyName = NAME_None;
    EXPECT_TRUE(Finder->GetStaticDescription().EndsWith(TEXT("Ignore BasicEnemy.\nStore closest matching in None.")));
    // Its selectors take only keys of their kinds.
    UBTService_FindEnemy* Fresh = NewObject<UBTService_FindEnemy>(Tree);
    // An object key is offered where a distance is wanted. Resolving the selectors rejects it and
    // leaves the selector unset, while TargetKey, never named here, falls back to a key it
    // accepts.
    Fresh->AggroDistanceKey.SelectedKeyName = TargetKey;
    Fresh->InitializeFromAsset(*Tree);
    EXPECT_FALSE(Fresh->AggroDistanceKey.IsSet());
    EXPECT_EQ(Fresh->TargetKey.GetSelectedKeyName(), FName(TEXT("SelfActor"))) << "the first actor key";
}

// Runs the same distances through a vector key and an object key, because the two differ for
// negative thresholds.
TEST_F(EnemyAINodesTest, TheDistanceTestIsStrictForPointsAndActors)
{
    AActor* Mark = SpawnEnemy(FVector(0, 0, 88));
    struct FCase
    {
        const char* Name;
        bool bVectorKey;
        float Threshold;
        float Distance;
        bool bExpected;
    };
    // For a point, squares are compared: 200 * 200 = 40000 is less than -300 * -300 = 90000, so
    // the test holds. For an actor the plain distance is compared, and 0 < -300 is false. On the
    // threshold 300 < 300 fails for both.
    const FCase Cases[] = {
        {"a point inside", true, 300.f, 299.f, true},
        {"a point on the threshold", true, 300.f, 300.f, false},
        {"a negative threshold compares squares", true, -300.f, 200.f, true},
        {"an actor inside", false, 300.f, 299.f, true},
        {"an actor on the threshold", false, 300.f, 300.f, false},
        {"a negative threshold never holds for actors", false, -300.f, 0.f, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UBTDecorator_DistanceTo* Near = NewObject<UBTDecorator_DistanceTo>(Tree);
        Near->DistanceLessThan = Case.Threshold;
        Near->TargetKey.SelectedKeyName = Case.bVectorKey ? SpotKey : TargetKey;
        Near->InitializeFromAsset(*Tree);
        ASSERT_TRUE(Near->TargetKey.IsSet());
        // The offset lies along one axis from the pawn's present location, so its length is
        // exactly the case's distance.
        const FVector Where = Self->GetActorLocation() + FVector(0.f, Case.Distance, 0.f);
        Blackboard->SetValueAsVector(SpotKey, Where);
        // Moves without a sweep, so the mark can be put right on the pawn for the case with
        // distance 0.
        Mark->SetActorLocation(Where);
        Blackboard->SetValueAsObject(TargetKey, Mark);
        Brain = Brain ? Brain : Run();
        EXPECT_EQ(Near->CalculateRawConditionValue(*Brain, nullptr), Case.bExpected);
        // Set after the raw value is read. The inversion shows in EvaluateOnEntry, not in
        // CalculateRawConditionValue, so the two calls must disagree.
        Near->bInverseCondition = true;
        EXPECT_EQ(Near->EvaluateOnEntry(*Brain, nullptr), !Case.bExpected);
    }
    // An object key without an actor does not hold.
    UBTDecorator_DistanceTo* Near = NewObject<UBTDecorator_DistanceTo>(Tree);
    // A threshold of 1000000 cm would accept practically any actor, so a false result comes from
    // the empty key and not from distance.
    Near->DistanceLessThan = 1e6f;
    Near->TargetKey.SelectedKeyName = TargetKey;
    Near->InitializeFromAsset(*Tree);
    Blackboard->ClearValue(TargetKey);
    EXPECT_FALSE(Near->CalculateRawConditionValue(*Brain, nullptr));
    Near->TargetKey.SelectedKeyName = FName(TEXT("Count"));
    Near->InitializeFromAsset(*Tree);
    EXPECT_FALSE(Near->TargetKey.IsSet()) << "an int key is no target";
}

TEST_F(EnemyAINodesTest, TheDistanceTestDescribesItself)
{
    UBTDecorator_DistanceTo* Near = NewObject<UBTDecorator_DistanceTo>(Tree);
    Near->DistanceLessThan = 300.f;
    EXPECT_EQ(Near->GetStaticDescription(), TEXT("If distance is less than 300.0 return Succeeded"));
    // Inverting changes the wording from less to greater; the threshold stays as it is.
    Near->bInverseCondition = true;
    EXPECT_EQ(Near->GetStaticDescription(), TEXT("If distance is greater than 300.0 return Succeeded"));
    // The runtime description reads its condition through a running brain, so the tree is started
    // first. The static descriptions above need none.
    Run();
    const std::pair<float, const TCHAR*> Values[] = {{300.f, TEXT("Distance Less Than:300.0")},
                                                     {12.5f, TEXT("Distance Less Than:12.5")}};
    // The threshold is changed on the live node between rounds, so the line must be built from the
    // current value each time. Basic verbosity gives the engine's line and the threshold; Detailed
    // gives one line.
    for (const auto& [Threshold, Line] : Values)
    {
        Near->DistanceLessThan = Threshold;
        TArray<FString> Basic, Detailed;
        Near->DescribeRuntimeValues(*Brain, nullptr, EBTDescriptionVerbosity::Basic, Basic);
        Near->DescribeRuntimeValues(*Brain, nullptr, EBTDescriptionVerbosity::Detailed, Detailed);
        ASSERT_EQ(Basic.Num(), 2);
        EXPECT_EQ(Basic[0], TEXT("condition: passes")) << "the engine's line first: no target, inverted";
        EXPECT_EQ(Basic[1], FString(Line));
        EXPECT_EQ(Detailed.Num(), 1);
    }
}

TEST_F(EnemyAINodesTest, ThePerformChanceIsDrawnFromTheGameRand)
{
    struct FCase
    {
        float Chance;
        int32 Draw;
        bool bPerforms;
    };
    // The table fits performing when draw / 32767 is greater than 1 - chance. For 0.5, 16384 /
    // 32767 is just above 0.5 and performs, while 16383 / 32767 is just below and does not. For 0,
    // even the full draw gives 1 > 1, which fails.
    const FCase Cases[] = {
        {0.0f, 32767, false}, // the default never performs
        {1.0f, 0, false},     // a certain chance fails only on a zero draw
        {1.0f, 1, true},      {0.5f, 16384, true}, {0.5f, 16383, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Chance << " drawing " << Case.Draw);
        TearDown();
        SetUp();
        // The listener goes on before the tree runs, since the press is sent as soon as the task
        // executes.
        UActionStartSpy* Spy = Listen(Self->ActionManager);
        UBTTask_ActionManager_PerformAction* Perform = Harness<UBTTask_ActionManager_PerformAction>();
        Perform->PerformChance = Case.Chance;
        // Long enough that a press is still held after one step; a successful draw then shows as
        // InProgress.
        Perform->ChargeAmount = 10.f;
        FScopedRandScript Script({Case.Draw});
        Run();
        Step();
        EXPECT_EQ(Outcome(), Case.bPerforms ? EBTNodeResult::InProgress : EBTNodeResult::Failed);
        EXPECT_EQ(Spy->Heard.size(), Case.bPerforms ? 1u : 0u);
        // The scripted draw was used up, also in the cases that fail, so the chance is drawn even
        // when it is 0.
        EXPECT_EQ(FGameRand::ScriptRemaining(), 0);
    }
}

TEST_F(EnemyAINodesTest, AnActionIsHeldForItsChargeThenReleased)
{
    struct FCase
    {
        const char* Name;
        float Charge;
        const TCHAR* ActionName;
        int32 TicksHeld; // ticks after the press until the release
    };
    // A tick lasts 1/60 s. A charge of 0.09 s is not passed after 5 ticks (0.083 s) but is after 6
    // (0.1 s). With no charge the first tick already gives 0.017 > 0.
    const FCase Cases[] = {
        {"no charge releases on the first tick", 0.f, TEXT(""), 1},
        {"a charge holds until strictly past it", 0.09f, TEXT("Roar"), 6},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        TearDown();
        SetUp();
        UActionStartSpy* Spy = Listen(Self->ActionManager);
        UBTTask_ActionManager_PerformAction* Perform = Harness<UBTTask_ActionManager_PerformAction>();
        Perform->PerformChance = 1.f;
        Perform->ChargeAmount = Case.Charge;
        Perform->Action = EActionType::AT_AttackSweep;
        Perform->ActionName = Case.ActionName;
        // The highest draw, which performs at a chance of 1; a draw of 0 would fail the task
        // before any press.
        FScopedRandScript Script({32767});
        Run();
        Step();
        ASSERT_EQ(Outcome(), EBTNodeResult::InProgress);
        // Stops one tick short of the release, to show that the action is still held there. For
        // the case without charge this is zero steps.
        Step(Case.TicksHeld - 1);
        EXPECT_EQ(Outcome(), EBTNodeResult::InProgress);
        Step();
        EXPECT_EQ(Outcome(), EBTNodeResult::Succeeded);
        const std::string Name = FString(Case.ActionName).ToUtf8();
        // A press and its release are the same call with the flag true, then false. Both must
        // carry the same action and name.
        const std::vector<std::tuple<EActionType, std::string, bool>> Expected = {
            {EActionType::AT_AttackSweep, Name, true}, {EActionType::AT_AttackSweep, Name, false}};
        EXPECT_EQ(Spy->Heard, Expected);
        const auto* Memory =
            reinterpret_cast<UBTTask_ActionManager_PerformAction::FMemory*>(Brain->GetNodeMemory(*Perform));
        EXPECT_FLOAT_EQ(Memory->HeldTime, 0.f) << "reset after the release";
    }
}

// Follows the held time through an abort, a direct execution and both kinds of memory
// initialisation.
TEST_F(EnemyAINodesTest, AnAbortedPressIsReleasedAndTheNextRunHoldsInFull)
{
    UActionStartSpy* Spy = Listen(Self->ActionManager);
    UBTTask_ActionManager_PerformAction* Perform = Harness<UBTTask_ActionManager_PerformAction>();
    Perform->PerformChance = 1.f;
    Perform->ChargeAmount = 0.5f;
    // Two draws: one for the run in the tree, one for the direct ExecuteTask further down.
    FScopedRandScript Script({32767, 32767});
    Run();
    // The first step executes the task and the other nine hold it, about 0.15 s: past the 0.1
    // checked below and well short of the 0.5 charge, so the action is still pressed at the abort.
    Step(10);
    auto* Memory = reinterpret_cast<UBTTask_ActionManager_PerformAction::FMemory*>(Brain->GetNodeMemory(*Perform));
    EXPECT_GT(Memory->HeldTime, 0.1f);
    Brain->StopTree();
    ASSERT_EQ(Spy->Heard.size(), 2u);
    EXPECT_FALSE(std::get<2>(Spy->Heard[1])) << "the abort released the press";
    EXPECT_FLOAT_EQ(Memory->HeldTime, 0.f);

    // Whatever memory an execution starts from, it holds for the full charge.
    Memory->HeldTime = 0.45f;
    // Had the 0.45 s been kept, the 0.5 s charge would run out after a few ticks instead of about
    // thirty.
    EXPECT_EQ(Perform->ExecuteTask(*Brain, reinterpret_cast<uint8*>(Memory)), EBTNodeResult::InProgress);
    EXPECT_FLOAT_EQ(Memory->HeldTime, 0.f);

    // Memory starts at zero with the tree, and a restored subtree keeps what it held.
    Memory->HeldTime = 3.f;
    Perform->InitializeMemory(*Brain, reinterpret_cast<uint8*>(Memory), EBTMemoryInit::RestoreSubtree);
    EXPECT_FLOAT_EQ(Memory->HeldTime, 3.f);
    Perform->InitializeMemory(*Brain, reinterpret_cast<uint8*>(Memory), EBTMemoryInit::Initialize);
    EXPECT_FLOAT_EQ(Memory->HeldTime, 0.f);
}

TEST_F(EnemyAINodesTest, APawnWithoutAnActionManagerFailsWithoutDrawing)
{
    UBTTask_ActionManager_PerformAction* Perform = Harness<UBTTask_ActionManager_PerformAction>();
    Perform->PerformChance = 1.f;
    Perform->ChargeAmount = 10.f;
    // One draw, used by the run in the tree. The later direct execution must not ask for another.
    FScopedRandScript Script({32767});
    Run();
    Step();
    ASSERT_EQ(Outcome(), EBTNodeResult::InProgress);
    // The manager goes while the action is held: the next tick fails.
    Self->ActionManager->DestroyComponent();
    Step();
    EXPECT_EQ(Outcome(), EBTNodeResult::Failed);
    // The draw count is compared around an execution without a manager. It stays the same because
    // the manager is looked for before the chance is drawn, so a failed attempt does not shift
    // later random results.
    const int64 Draws = FGameRand::DrawCount();
    EXPECT_EQ(Perform->ExecuteTask(*Brain, Brain->GetNodeMemory(*Perform)), EBTNodeResult::Failed);
    EXPECT_EQ(FGameRand::DrawCount(), Draws);
}

TEST_F(EnemyAINodesTest, ThePressDescribesItself)
{
    UBTTask_ActionManager_PerformAction* Perform = NewObject<UBTTask_ActionManager_PerformAction>(Tree);
    EXPECT_EQ(Perform->GetNodeName(), TEXT("Peform Action"));
    Perform->PerformChance = 0.5f;
    Perform->ChargeAmount = 1.f;
    // With no action name the description falls back to the name of the enum value, here the
    // default action. A name, once set, replaces it.
    EXPECT_EQ(Perform->GetStaticDescription(),
              TEXT("Peform Chance: 0.500000\nCharge Amount: 1.000000\nAction: AT_AttackFocus"));
    Perform->ActionName = TEXT("Roar");
    EXPECT_EQ(Perform->GetStaticDescription(), TEXT("Peform Chance: 0.500000\nCharge Amount: 1.000000\nAction: Roar"));
}

// Takes the task through its endings in turn: no follower, a finished path, an abort, a follower
// lost on the way and one that cannot launch.
TEST_F(EnemyAINodesTest, FollowingAPathSucceedsOnceTheFollowerStops)
{
    UBTTask_FollowPath* Follow = Harness<UBTTask_FollowPath>();
    EXPECT_EQ(Follow->GetStaticDescription(), TEXT("Activate Path Follower."));
    EXPECT_EQ(Follow->GetNodeName(), TEXT("FollowPath"));
    Run();
    Step();
    EXPECT_EQ(Outcome(), EBTNodeResult::Failed) << "no follower";

    UPathFollower* Follower = AddFollower(Self, MakePathClass(TEXT("BP_Patrol"), {{0, 0, 0}, {100, 0, 0}}),
                                          MakeCurve({{0.f, 0.f}, {1.f, 1.f}}));
    Follower->TotalTravelTime = 0.2f;
    // The mode in which the follower stops at its end and leaves its actor alive; the task reads
    // that stop as success, and the pawn is needed again for the later runs.
    Follower->EndingMode = EPathFollowerEndingMode::StopWithoutDestroying;
    Run();
    Step();
    ASSERT_EQ(Outcome(), EBTNodeResult::InProgress);
    EXPECT_TRUE(Follower->IsLaunched);
    int32 Frames = 0;
    // The cap of 60 ticks, one second, keeps a follower that never stops from hanging the test.
    // Frames goes up only while the task is in progress, so on success it equals the steps taken.
    while (Outcome() == EBTNodeResult::InProgress && Frames++ < 60)
        Step();
    EXPECT_EQ(Outcome(), EBTNodeResult::Succeeded);
    EXPECT_FALSE(Follower->IsLaunched);
    // A travel of 0.2 s at 1/60 s a tick is 12 ticks; the bound of 11 leaves room for one taken in
    // the step that launched it.
    EXPECT_GE(Frames, 11) << "the travel takes 0.2 s";

    // An abort stops the follower the task launched.
    Run();
    Step();
    ASSERT_TRUE(Follower->IsLaunched);
    Brain->StopTree();
    EXPECT_FALSE(Follower->IsLaunched);

    // A follower that goes while it travels fails the task; one that refuses to launch fails it at once.
    Run();
    Step();
    ASSERT_EQ(Outcome(), EBTNodeResult::InProgress);
    Follower->DestroyComponent();
    Step(2);
    EXPECT_EQ(Outcome(), EBTNodeResult::Failed);
    // Has neither path nor curve, so its launch is refused and the task fails in the step that
    // executes it, without a turn in progress.
    UPathFollower* Broken = AddFollower(Self, nullptr, nullptr);
    TestLogs::ClearAll();
    Run();
    Step();
    EXPECT_EQ(Outcome(), EBTNodeResult::Failed);
    EXPECT_FALSE(Broken->IsLaunched);
}

TEST_F(EnemyAINodesTest, TurningTowardsATargetStepsAtTheRateThenSnaps)
{
    struct FCase
    {
        const char* Name;
        float Rate;
        FVector Target; // from the pawn, which faces +X
        int32 Ticks;    // turning ticks before the task ends; 0 when it never does
        float YawAfterOneTick;
    };
    // At 600 degrees per second a tick turns 10 degrees. A target at 45 degrees takes 10, 20, 30,
    // 40 and then snaps over the last 5, which makes 5 ticks. For (100, 10) the angle is
    // atan(0.1), about 5.71 degrees, less than one tick's turn, so it snaps at once.
    const FCase Cases[] = {
        {"left at ten degrees a tick", 600.f, FVector(100, 100, 0), 5, 10.f},
        {"right at ten degrees a tick", 600.f, FVector(100, -100, 500), 5, -10.f},
        {"a small angle snaps at once", 600.f, FVector(100, 10, 0), 1, 5.710593f},
        {"no rate never turns", 0.f, FVector(100, 100, 0), 0, 0.f},
        {"no rate ends when already facing", 0.f, FVector(300, 0, -50), 1, 0.f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        TearDown();
        SetUp();
        UBTTask_RotateTowardsTarget* Turn = Harness<UBTTask_RotateTowardsTarget>();
        Turn->Target.SelectedKeyName = TargetKey;
        Turn->RotationRate = Case.Rate;
        AActor* Goal =
            World->SpawnActor<AHitBoxTestCombatant>(Self->GetActorLocation() + Case.Target, FRotator::ZeroRotator);
        Blackboard->SetValueAsObject(TargetKey, Goal);
        Run();
        Step(2); // executes, then the first turning tick
        EXPECT_NEAR(FRotator::NormalizeAxis(Self->GetActorRotation().Yaw), Case.YawAfterOneTick, 1e-3f);
        // One turning tick is already spent, so the remaining ones are Ticks - 1. For the case
        // that never ends, 30 more ticks stand in for never.
        Step(Case.Ticks > 0 ? Case.Ticks - 1 : 30);
        EXPECT_EQ(Outcome(), Case.Ticks > 0 ? EBTNodeResult::Succeeded : EBTNodeResult::InProgress);
        if (Case.Ticks > 0)
        {
            // The expected facing drops the height difference, because the turn is in yaw alone.
            // The case 500 cm above would otherwise tilt the pawn, which the pitch check rules
            // out.
            const float Facing = FRotator::NormalizeAxis(FVector(Case.Target.X, Case.Target.Y, 0.f).Rotation().Yaw);
            EXPECT_NEAR(FRotator::NormalizeAxis(Self->GetActorRotation().Yaw), Facing, 1e-3f);
            EXPECT_FLOAT_EQ(Self->GetActorRotation().Pitch, 0.f);
        }
    }
}

TEST_F(EnemyAINodesTest, TurningNeedsATarget)
{
    UBTTask_RotateTowardsTarget* Turn = Harness<UBTTask_RotateTowardsTarget>();
    EXPECT_EQ(Turn->GetNodeName(), TEXT("RotateTowards"));
    Turn->Target.SelectedKeyName = TargetKey;
    Turn->RotationRate = 90.f;
    EXPECT_EQ(Turn->GetStaticDescription(), TEXT("Rotate towards Target\nat 90.000000 degrees per second"));
    Run();
    Step(2);
    EXPECT_EQ(Outcome(), EBTNodeResult::Failed) << "an empty key fails at the first tick";
    // With none allowed, a selector without a key fails as soon as the task executes. With none
    // not allowed, the same empty name lets the task start, and the lack of a target is left to
    // the first tick.
    Turn->Target.SelectedKeyName = NAME_None;
    Turn->Target.bNoneIsAllowedValue = true;
    EXPECT_EQ(Turn->ExecuteTask(*Brain, nullptr), EBTNodeResult::Failed) << "set to none on purpose";
    Turn->Target.bNoneIsAllowedValue = false;
    EXPECT_EQ(Turn->ExecuteTask(*Brain, nullptr), EBTNodeResult::InProgress);
}

TEST_F(EnemyAINodesTest, TheChargerControllerSetsUpItsBlackboardAndTree)
{
    UBehaviorTree* Charge = NewObject<UBehaviorTree>(nullptr, nullptr, FName(TEXT("BT_Charge")));
    FBehaviorTreeBuilder ChargeBuild(*Charge);
    // The tree is given a root composite without children, enough for it to be started and
    // reported as the current tree.
    ChargeBuild.Root<UBTComposite_Selector>();
    // Script classes stand in for blueprints: the controller's two assets are given as class
    // defaults, so they are already there when the spawned controller begins play.
    UClass* Controller = FScriptClassBuilder(TEXT("BP_Charger"), AChargerController::StaticClass())
                             .Default(TEXT("AIData"), Board)
                             .Default(TEXT("BTAsset"), Charge)
                             .Build();
    // Possession on spawn makes the enemy create its own controller of this class, which is the
    // one examined below.
    UClass* Enemy = FScriptClassBuilder(TEXT("BP_ChargerEnemy"), EnemyClass)
                        .Default(TEXT("AutoPossessAI"), EAutoPossessAI::PlacedInWorldOrSpawned)
                        .Default(TEXT("AIControllerClass"), Controller)
                        .Build();
    ABasicEnemy* Charger = SpawnEnemy(FVector(500, 0, 88), 0.f, Enemy);
    AChargerController* AIOf = Cast<AChargerController>(Charger->GetController());
    ASSERT_NE(AIOf, nullptr);
    ASSERT_NE(AIOf->ChargerBlackboard, nullptr);
    EXPECT_EQ(AIOf->ChargerBlackboard->GetName(), TEXT("BlackboardComponent"));
    EXPECT_EQ(AIOf->ChargerBlackboard->GetValueAsObject(TEXT("SelfActor")), nullptr)
        << "a controller begins play before it possesses";
    ASSERT_NE(AIOf->GetBrainComponent(), nullptr);
    EXPECT_EQ(AIOf->GetBrainComponent()->GetCurrentTree(), Charge);

    // Without a blackboard asset the tree still starts; with no tree nothing runs.
    UClass* TreeOnly = FScriptClassBuilder(TEXT("BP_TreeOnlyCharger"), AChargerController::StaticClass())
                           .Default(TEXT("BTAsset"), Charge)
                           .Build();
    // Spawned directly and without a pawn, so the start of the tree is seen to depend on the tree
    // asset and not on possession.
    AChargerController* Bare =
        World->SpawnActor<AChargerController>(TreeOnly, FVector::ZeroVector, FRotator::ZeroRotator);
    ASSERT_NE(Bare, nullptr);
    EXPECT_EQ(Bare->ChargerBlackboard, nullptr);
    ASSERT_NE(Bare->GetBrainComponent(), nullptr);
    EXPECT_TRUE(Bare->GetBrainComponent()->IsRunning());
    AChargerController* Idle = World->SpawnActor<AChargerController>(AChargerController::StaticClass(),
                                                                     FVector::ZeroVector, FRotator::ZeroRotator);
    // The plain class has neither asset, so neither a brain nor a blackboard component is created.
    EXPECT_EQ(Idle->GetBrainComponent(), nullptr);
    EXPECT_EQ(Idle->ChargerBlackboard, nullptr);
}
