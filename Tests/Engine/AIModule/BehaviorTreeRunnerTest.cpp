// The behaviour-tree runner: composites, decorators on entry, latent tasks, aborts, services on their schedule,
// per-component node memory and key selectors, with a recursive evaluator as the oracle for the walk.
#include "AIController.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "Engine/Engine.h"
#include "GameFramework/Pawn.h"
#include "Support/BehaviorTreeTestNodes.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using FLog = std::vector<std::string>;

// The fixture collects garbage every frame and a tree is held by a component only once it runs, so
// until then the root set keeps it. The fixture's destructor takes it out again.
UBehaviorTree* MakeRootedTree()
{
    UBehaviorTree* Tree = NewObject<UBehaviorTree>(nullptr, nullptr, FName(TEXT("BT_Test")));
    Tree->AddToRoot();
    return Tree;
}

class BehaviorTreeRunnerTest : public ::testing::Test
{
protected:
    // The log is shared by all the test nodes and outlasts a test, so each test has to start by
    // emptying it.
    BehaviorTreeRunnerTest() { FBTTestLog::Reset(); }
    // The destructor's body runs before the members are destroyed, so the world still exists when
    // the tree leaves the root set.
    ~BehaviorTreeRunnerTest() override { Tree->RemoveFromRoot(); }
    // Any object that a running tree fails to hold is then lost within a frame instead of
    // surviving by luck.
    void SetUp() override { GEngine->bCollectGarbageEveryFrame = true; }

    // Uses a non-fatal check, since a fatal one cannot be used in a function that returns a value.
    UBehaviorTreeComponent* Run()
    {
        EXPECT_TRUE(AI->RunBehaviorTree(Tree));
        return AI->GetBrainComponent();
    }
    // The defaults give an instant task that succeeds. For a latent one the caller sets
    // TicksToFinish afterwards, or finishes it by hand.
    UTestBTTask* Task(UBTCompositeNode& Parent, const TCHAR* Name,
                      EBTNodeResult::Type Result = EBTNodeResult::Succeeded, bool bLatent = false)
    {
        UTestBTTask* Made = Build.Child<UTestBTTask>(Parent);
        Made->NodeName = Name;
        Made->Result = Result;
        Made->bLatent = bLatent;
        return Made;
    }
    template <typename T> T* Composite(UBTCompositeNode& Parent, const TCHAR* Name)
    {
        T* Made = Build.Child<T>(Parent);
        Made->NodeName = Name;
        return Made;
    }
    // For one call per tree: the builder returns null for a second root, and the name is written
    // straight through the result.
    template <typename T> T* MakeRoot(const TCHAR* Name)
    {
        T* Made = Build.Root<T>();
        Made->NodeName = Name;
        return Made;
    }
    // The gate is open when the raw value and the inversion differ: true and not inverted, or
    // false and inverted. The node must not be the root, which takes no decorator.
    UTestBTDecorator* Decorate(UBTNode& Node, const TCHAR* Name, bool bRaw, bool bInverse = false)
    {
        UTestBTDecorator* Made = Build.Decorator<UTestBTDecorator>(Node);
        Made->NodeName = Name;
        Made->bRawValue = bRaw;
        Made->bInverseCondition = bInverse;
        return Made;
    }
    void Tick(int32 Frames = 1) { World.Tick(FTestWorld::DefaultDelta, Frames); }

    // The order of these members matters, as they are initialised from top to bottom: the
    // controller is spawned in World, and Build refers to the tree that Tree points to.
    FTestWorld World;
    AAIController* AI = World.Spawn<AAIController>();
    UBehaviorTree* Tree = MakeRootedTree();
    FBehaviorTreeBuilder Build{*Tree};
};

// ---- The oracle: a recursive walk of one pass over trees of instant tasks.
struct FShape
{
    // 0 selector, 1 sequence, 2 task.
    int Kind = 2;
    // Read for tasks only; a composite's result comes from its children.
    bool bSucceeds = true;
    // Passed to the built task but not read by the oracle, because waiting must not change the
    // order.
    bool bLatent = false;
    // Decorators on entry: each raw value and whether it is inverted.
    std::vector<std::pair<bool, bool>> Decorators;
    // In the order they are tried. Always empty for a task, and possibly empty for a composite.
    std::vector<FShape> Children;
    std::string Name;
};

// Draws a tree from the generator, parent before children. The walk and the oracle both use the
// one shape it returns, so the comparison holds whatever numbers the standard library makes of a
// seed.
FShape RandomShape(std::mt19937& Rng, int Depth, int& Counter, bool bRoot)
{
    FShape Shape;
    std::uniform_int_distribution<int> Die(0, 99);
    // The root is a selector or a sequence with even odds. Below it 55 in 100 are tasks and the
    // rest split evenly, and from depth 3 on every node is a task, which ends the recursion.
    Shape.Kind = bRoot ? Die(Rng) % 2 : (Depth >= 3 || Die(Rng) < 55 ? 2 : Die(Rng) % 2);
    // The counter is shared by the whole recursion, so names such as Seq0 and T1 are unique in a
    // tree and a log entry points to one node.
    Shape.Name = (Shape.Kind == 2 ? "T" : Shape.Kind == 0 ? "Sel" : "Seq") + std::to_string(Counter++);
    // The builder refuses decorators on the root, so only other nodes get them, none to two each.
    // The braces around each pair fix the order of its two draws.
    if (!bRoot)
        for (int d = Die(Rng) % 3; d > 0; --d)
            Shape.Decorators.push_back({Die(Rng) < 75, Die(Rng) < 30});
    if (Shape.Kind == 2)
    {
        Shape.bSucceeds = Die(Rng) < 50;
        Shape.bLatent = Die(Rng) < 25;
        return Shape;
    }
    // None to three children; none is wanted too, as it covers empty composites inside larger
    // trees.
    for (int c = Die(Rng) % 4; c > 0; --c)
        Shape.Children.push_back(RandomShape(Rng, Depth + 1, Counter, false));
    return Shape;
}

// What a pass logs (checks and executions), and its result.
bool Oracle(const FShape& Shape, FLog& Log)
{
    // A task logs its execution and gives its result at once, whether or not the real one would
    // wait.
    if (Shape.Kind == 2)
    {
        Log.push_back("Execute:" + Shape.Name);
        return Shape.bSucceeds;
    }
    for (const FShape& Child : Shape.Children)
    {
        bool bEnter = true;
        // The first decorator that refuses ends the checks, so later ones are not logged. With a
        // closed first gate on T3, only Check:T3.0 appears.
        for (size_t d = 0; d < Child.Decorators.size() && bEnter; ++d)
        {
            Log.push_back("Check:" + Child.Name + "." + std::to_string(d));
            // The two values must differ to let the walk in: raw false with inversion enters, raw
            // true with inversion does not.
            bEnter = Child.Decorators[d].first != Child.Decorators[d].second;
        }
        // A refused child is not walked at all and counts as a failed one.
        const bool bSucceeded = bEnter && Oracle(Child, Log);
        if (Shape.Kind == 0 && bSucceeded)
            return true;
        if (Shape.Kind == 1 && !bSucceeded)
            return false;
    }
    // Reached when no child decided the matter: a sequence has then succeeded and a selector
    // failed. The same holds with no children.
    return Shape.Kind == 1;
}

// Turns a shape into nodes, depth first; a null parent stands for the root. It returns nothing
// because fatal checks need a void function, and they leave only the current call, not the whole
// recursion.
void BuildShape(FBehaviorTreeBuilder& Build, UBTCompositeNode* Parent, const FShape& Shape)
{
    UBTNode* Node = nullptr;
    if (!Parent)
        Node =
            Build.Root(Shape.Kind == 0 ? UBTComposite_Selector::StaticClass() : UBTComposite_Sequence::StaticClass());
    else if (Shape.Kind == 2)
    {
        UTestBTTask* Task = Build.Child<UTestBTTask>(*Parent);
        Task->Result = Shape.bSucceeds ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
        Task->bLatent = Shape.bLatent;
        // Short enough for three passes to fit into the test's frames, yet long enough to spread a
        // pass over several of them.
        Task->TicksToFinish = 2;
        Node = Task;
    }
    else
        Node = Build.Child(*Parent, Shape.Kind == 0 ? UBTComposite_Selector::StaticClass()
                                                    : UBTComposite_Sequence::StaticClass());
    ASSERT_NE(Node, nullptr);
    Node->NodeName = FString(Shape.Name.c_str());
    for (size_t d = 0; d < Shape.Decorators.size(); ++d)
    {
        UTestBTDecorator* Decorator = Build.Decorator<UTestBTDecorator>(*Node);
        ASSERT_NE(Decorator, nullptr);
        // Has to match the name the oracle writes after Check:, for example T3.0 for the first
        // decorator of T3.
        Decorator->NodeName = FString((Shape.Name + "." + std::to_string(d)).c_str());
        Decorator->bRawValue = Shape.Decorators[d].first;
        Decorator->bInverseCondition = Shape.Decorators[d].second;
    }
    // The cast gives null for a task, but a task shape has no children, so the null is never
    // passed on as a parent.
    for (const FShape& Child : Shape.Children)
        BuildShape(Build, Cast<UBTCompositeNode>(Node), Child);
}
} // namespace

TEST_F(BehaviorTreeRunnerTest, WalksRandomTreesAsARecursiveEvaluatorWould)
{
    // Latent tasks only delay the walk: the order of checks and executions is the recursive one, pass after pass.
    for (uint32 Seed = 1; Seed <= 60; ++Seed)
    {
        // Names the seed in a failure, so that the same tree can be built again.
        SCOPED_TRACE(Seed);
        std::mt19937 Rng(Seed);
        int Counter = 0;
        const FShape Shape = RandomShape(Rng, 0, Counter, true);
        UBehaviorTree* Random = NewObject<UBehaviorTree>(nullptr, nullptr, FName(TEXT("BT_Random")));
        FBehaviorTreeBuilder RandomBuild(*Random);
        BuildShape(RandomBuild, nullptr, Shape);
        // The runner begins again at the root after each pass, so three walks of the oracle are
        // written to one log, end to end.
        FLog Expected;
        for (int Pass = 0; Pass < 3; ++Pass)
            Oracle(Shape, Expected);

        // Empties the log of the previous seed's entries before this tree starts.
        FBTTestLog::Reset();
        ASSERT_TRUE(AI->RunBehaviorTree(Random));
        Tick(40);
        FLog Got;
        // Ticks of latent tasks are left out, as the oracle knows nothing of time. The rfind from
        // position 0 is a test for the prefix.
        for (const std::string& Entry : FBTTestLog::Get())
            if (Entry.rfind("Tick:", 0) != 0)
                Got.push_back(Entry);
        // Has to come before the resize, which would fill a log that is too short with empty
        // strings.
        ASSERT_GE(Got.size(), Expected.size()) << "three passes take at most forty frames";
        // Forty frames may hold more than three passes, so whatever follows them is cut off.
        Got.resize(Expected.size());
        EXPECT_EQ(Got, Expected);
        // A latent task may still be running. Left alone, it would be aborted by the next seed's
        // start, after the log was emptied, and its Abort entry would spoil that comparison.
        AI->GetBrainComponent()->StopTree();
    }
}

TEST_F(BehaviorTreeRunnerTest, CompositesDecideFromTheirChildrenAndDecoratorsGateEntry)
{
    // Each case is a root with two instant tasks, A and B, where only B has a gate. Expected is
    // the full log of one pass.
    struct FCase
    {
        const char* Name;
        bool bSelector;
        EBTNodeResult::Type A, B;
        // The raw value of the gate and whether it is inverted; B may run when the two differ.
        bool bGateB, bInverseGate;
        FLog Expected;
    };
    const EBTNodeResult::Type S = EBTNodeResult::Succeeded, F = EBTNodeResult::Failed;
    // In the inverted case A fails, so the selector comes to B. The raw value false is inverted to
    // true, and B executes after its check. Where A already decides the result, the gate is not
    // even checked.
    const FCase Cases[] = {
        {"selector stops at a success", true, S, S, true, false, {"Execute:A"}},
        {"selector tries the next after a failure", true, F, S, true, false, {"Execute:A", "Check:Gate", "Execute:B"}},
        {"a closed gate counts as a failure", true, F, S, false, false, {"Execute:A", "Check:Gate"}},
        {"an inverted gate opens on a false condition",
         true,
         F,
         S,
         false,
         true,
         {"Execute:A", "Check:Gate", "Execute:B"}},
        {"sequence stops at a failure", false, F, S, true, false, {"Execute:A"}},
        {"sequence runs on after a success", false, S, F, true, false, {"Execute:A", "Check:Gate", "Execute:B"}},
        {"an inverted true condition closes", false, S, S, true, true, {"Execute:A", "Check:Gate"}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UBehaviorTree* Local = NewObject<UBehaviorTree>(nullptr, nullptr, FName(TEXT("BT_Case")));
        FBehaviorTreeBuilder B(*Local);
        // Both arms of the conditional need a common pointer type, and the cast of one to the base
        // lets the other convert to it.
        UBTCompositeNode* Root = Case.bSelector ? static_cast<UBTCompositeNode*>(B.Root<UBTComposite_Selector>())
                                                : B.Root<UBTComposite_Sequence>();
        UTestBTTask* A = B.Child<UTestBTTask>(*Root);
        A->NodeName = TEXT("A");
        A->Result = Case.A;
        UTestBTTask* TaskB = B.Child<UTestBTTask>(*Root);
        TaskB->NodeName = TEXT("B");
        TaskB->Result = Case.B;
        UTestBTDecorator* Gate = B.Decorator<UTestBTDecorator>(*TaskB);
        Gate->NodeName = TEXT("Gate");
        Gate->bRawValue = Case.bGateB;
        Gate->bInverseCondition = Case.bInverseGate;
        // Emptied before each case, because the comparisons below take in the whole log.
        FBTTestLog::Reset();
        ASSERT_TRUE(AI->RunBehaviorTree(Local));
        // At most one pass starts in a tick.
        Tick();
        EXPECT_EQ(FBTTestLog::Get(), Case.Expected);
        EXPECT_EQ(AI->GetBrainComponent()->GetPassCount(), 1);
        Tick();
        // The second tick starts again at the root whatever the first pass gave, so the log must
        // be the same entries twice over.
        FLog Twice = Case.Expected;
        Twice.insert(Twice.end(), Case.Expected.begin(), Case.Expected.end());
        EXPECT_EQ(FBTTestLog::Get(), Twice);
        EXPECT_EQ(AI->GetBrainComponent()->GetPassCount(), 2);
    }
}

TEST_F(BehaviorTreeRunnerTest, AnEmptyTreeOrEmptyCompositesRunWithoutWork)
{
    // The fixture's tree has not been given a root here.
    UBehaviorTreeComponent* Brain = Run();
    Tick(3);
    EXPECT_TRUE(Brain->IsRunning()) << "a tree without a root runs and does nothing";
    EXPECT_EQ(Brain->GetPassCount(), 0);

    UBehaviorTree* Local = NewObject<UBehaviorTree>(nullptr, nullptr, FName(TEXT("BT_Empty")));
    FBehaviorTreeBuilder B(*Local);
    UBTComposite_Sequence* Root = B.Root<UBTComposite_Sequence>();
    // The empty selector comes first, so that its result decides whether After is reached.
    UBTComposite_Selector* Empty = B.Child<UBTComposite_Selector>(*Root);
    Empty->NodeName = TEXT("Empty");
    UTestBTTask* After = B.Child<UTestBTTask>(*Root);
    After->NodeName = TEXT("After");
    ASSERT_TRUE(AI->RunBehaviorTree(Local));
    Tick();
    // Composites write nothing to the log. Had the empty selector succeeded, Execute:After would
    // be there.
    EXPECT_TRUE(FBTTestLog::Get().empty()) << "an empty selector fails, so the sequence stops";
}

TEST_F(BehaviorTreeRunnerTest, ALatentTaskTicksUntilItFinishesAndTheWalkGoesOnInTheSameTick)
{
    UBTComposite_Sequence* Root = MakeRoot<UBTComposite_Sequence>(TEXT("Root"));
    UTestBTTask* Wait = Task(*Root, TEXT("Wait"), EBTNodeResult::Succeeded, true);
    // The frames go like this: the first executes Wait, the second and third tick it, and the
    // fourth gives it its third tick, finishes it and executes Quiet.
    Wait->TicksToFinish = 3;
    UTestBTTask* Quiet = Task(*Root, TEXT("Quiet"), EBTNodeResult::Failed, true);
    // Without ticks this task cannot finish by itself and waits for the calls from outside further
    // down.
    Quiet->bNotifyTick = false;
    UBehaviorTreeComponent* Brain = Run();
    Tick();
    EXPECT_EQ(FBTTestLog::Get(), FLog({"Execute:Wait"}));
    EXPECT_EQ(Brain->GetActiveTask(), Wait);
    Tick(2);
    EXPECT_EQ(FBTTestLog::Only("Tick:").size(), 2u);
    Tick();
    EXPECT_EQ(FBTTestLog::Get(), FLog({"Execute:Wait", "Tick:Wait", "Tick:Wait", "Tick:Wait", "Execute:Quiet"}));
    EXPECT_EQ(Brain->GetActiveTask(), Quiet);
    Tick(5);
    EXPECT_EQ(FBTTestLog::Get().size(), 5u) << "a task that does not ask for ticks gets none";

    // Finished from outside the runner: the walk goes on at once. Finishing a task that is not running does nothing.
    Wait->FinishLatentTask(*Brain, EBTNodeResult::Succeeded);
    // Wait ended long ago, so its late result must not be taken for that of Quiet.
    EXPECT_EQ(Brain->GetActiveTask(), Quiet);
    // InProgress is no final result, so the task stays the active one.
    Quiet->FinishLatentTask(*Brain, EBTNodeResult::InProgress);
    EXPECT_EQ(Brain->GetActiveTask(), Quiet);
    Quiet->FinishLatentTask(*Brain, EBTNodeResult::Failed);
    // No tick lies between the call and this check: the failure is passed up and the new pass
    // begins inside the call.
    EXPECT_EQ(FBTTestLog::Get().back(), "Execute:Wait") << "the sequence failed and the next pass began";
}

TEST_F(BehaviorTreeRunnerTest, StoppingOrRestartingAbortsTheRunningTaskOnce)
{
    UBTComposite_Selector* Root = MakeRoot<UBTComposite_Selector>(TEXT("Root"));
    UTestBTTask* Hold = Task(*Root, TEXT("Hold"), EBTNodeResult::Succeeded, true);
    // Far more ticks than the test runs, so the task ends only by being aborted.
    Hold->TicksToFinish = 1000;
    UBehaviorTreeComponent* Brain = Run();
    // The first frame executes the task and the second ticks it, which gives the count of 1 read
    // below.
    Tick(2);
    // The runner hands out raw bytes from the component's own memory, and the task's FMemory is
    // the layout to read them with.
    uint8* Memory = Brain->GetNodeMemory(*Hold);
    ASSERT_NE(Memory, nullptr);
    EXPECT_EQ(reinterpret_cast<UTestBTTask::FMemory*>(Memory)->Ticks, 1);

    Brain->StopTree();
    EXPECT_EQ(FBTTestLog::Only("Abort:"), FLog({"Abort:Hold"}));
    EXPECT_EQ(Brain->GetActiveTask(), nullptr);
    // With nothing running any more, a second stop must not log a second abort.
    Brain->StopTree();
    Tick(3);
    EXPECT_EQ(FBTTestLog::Only("Abort:").size(), 1u);
    EXPECT_EQ(FBTTestLog::Only("Tick:").size(), 1u) << "a stopped tree ticks nothing";

    // A restart starts from the root with fresh memory.
    ASSERT_TRUE(AI->RunBehaviorTree(Tree));
    // Asked for again instead of using the old pointer, since the start has set up the node memory
    // anew.
    Memory = Brain->GetNodeMemory(*Hold);
    // Starting alone executes nothing: the walk waits for the next tick.
    EXPECT_EQ(reinterpret_cast<UTestBTTask::FMemory*>(Memory)->Executions, 0);
    Tick();
    EXPECT_EQ(FBTTestLog::Only("Execute:").size(), 2u);
    ASSERT_TRUE(AI->RunBehaviorTree(Tree));
    EXPECT_EQ(FBTTestLog::Only("Abort:").size(), 2u) << "starting again aborts what ran";

    // The controller's end aborts too.
    Tick();
    AI->Destroy();
    // Checked before any further tick, so the abort has to happen while the controller is being
    // destroyed.
    EXPECT_EQ(FBTTestLog::Only("Abort:").size(), 3u);
    // Runs on after the controller has gone, with garbage collected, to show that nothing still
    // reaches for it.
    Tick(2);
}

TEST_F(BehaviorTreeRunnerTest, ANodeThatStopsOrRestartsItsOwnTreeIsSafe)
{
    UBTComposite_Sequence* Root = MakeRoot<UBTComposite_Sequence>(TEXT("Root"));
    UTestBTTask* Stopper = Task(*Root, TEXT("Stopper"));
    // Stands after Stopper in the sequence. Stopper reports success, but its tree was restarted or
    // stopped beneath it, so that result must not lead on to this task.
    UTestBTTask* Never = Task(*Root, TEXT("Never"));
    (void)Never;
    int32 Calls = 0;
    // Taking the counter by reference works because the tree has stopped for good before the
    // test's locals go.
    Stopper->OnExecute = [&Calls, this](UBehaviorTreeComponent& Owner)
    {
        // The first execution restarts the tree under itself, the second stops it.
        if (Calls++ == 0)
            Owner.StartTree(*Tree);
        else
            Owner.StopTree();
    };
    UBehaviorTreeComponent* Brain = Run();
    Tick(3);
    // Two executions and nothing else: the first one's restart leads to the second, and the second
    // one's stop ends it.
    EXPECT_EQ(FBTTestLog::Get(), FLog({"Execute:Stopper", "Execute:Stopper"}));
    EXPECT_FALSE(Brain->IsRunning());
    // One start by the controller and one by the task itself.
    EXPECT_EQ(Brain->GetStartCount(), 2);
}

TEST_F(BehaviorTreeRunnerTest, ServicesTickOnTheirScheduleWhileTheirBranchIsActive)
{
    UBTComposite_Selector* Root = MakeRoot<UBTComposite_Selector>(TEXT("Root"));
    UTestBTService* RootService = Build.Service<UTestBTService>(*Root);
    RootService->NodeName = TEXT("RootService");
    // An interval of 0.5 with a deviation of 0.1 gives waits between 0.4 and 0.6 seconds.
    RootService->Interval = 0.5f;
    RootService->RandomDeviation = 0.1f;
    UBTComposite_Sequence* Branch = Composite<UBTComposite_Sequence>(*Root, TEXT("Branch"));
    UTestBTService* BranchService = Build.Service<UTestBTService>(*Branch);
    BranchService->NodeName = TEXT("BranchService");
    BranchService->Interval = 0.25f;
    // Without a deviation the wait is the same each time, so only the rounding to whole frames
    // remains.
    BranchService->RandomDeviation = 0.f;
    UTestBTDecorator* Gate = Decorate(*Branch, TEXT("Gate"), true);
    UTestBTTask* Work = Task(*Branch, TEXT("Work"), EBTNodeResult::Succeeded, true);
    // Keeps the branch active until the test finishes the task by hand.
    Work->TicksToFinish = 1000000;
    // Holds the selector after the branch has failed, so that no new pass enters the branch again.
    Task(*Root, TEXT("Idle"), EBTNodeResult::Succeeded, true)->TicksToFinish = 1000000;

    UBehaviorTreeComponent* Brain = Run();
    // The root service draws from a copy of the component's stream, seeded as the test likes.
    Brain->GetRandomStream().Initialize(1234);
    // The copy has the same seed and must be drawn from in step with the component's stream. That
    // needs the root service to be the only one drawing; the branch service has no deviation.
    FRandomStream Copy(1234);
    // The root's service is active from the start and ticks in the first tick; the walk then enters the branch,
    // whose service first ticks in the next one.
    Tick();
    EXPECT_EQ(FBTTestLog::Only("Service:"), FLog({"Service:RootService"}));
    Tick();
    EXPECT_EQ(FBTTestLog::Only("Service:"), FLog({"Service:RootService", "Service:BranchService"}));
    const float Dt = FTestWorld::DefaultDelta;
    Tick(60 * 5);
    ASSERT_GE(RootService->Deltas.size(), 8u);
    // The first wait is no drawn interval but a single frame, which is why the loops below begin
    // at index 1.
    EXPECT_FLOAT_EQ(RootService->Deltas[0], Dt) << "the first tick follows the start";
    // The first draw belongs to the wait that ends with the second service tick.
    float Expected = Copy.FRandRange(0.4f, 0.6f);
    for (size_t i = 1; i < RootService->Deltas.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Due once the drawn interval has passed: within one frame after it.
        EXPECT_GE(RootService->Deltas[i], Expected - 1e-4f);
        // A service can tick only on a frame, so it may come up to one frame later than the drawn
        // time. The small tolerance covers float rounding.
        EXPECT_LT(RootService->Deltas[i], Expected + Dt + 1e-4f);
        // Holds whatever was drawn, so it also checks the range apart from the copied stream.
        EXPECT_GE(RootService->Deltas[i], 0.4f - 1e-4f);
        EXPECT_LT(RootService->Deltas[i], 0.6f + Dt + 1e-4f);
        // One draw for each service tick, in the same order as the service, or every later
        // comparison would be off.
        Expected = Copy.FRandRange(0.4f, 0.6f);
    }
    ASSERT_GE(BranchService->Deltas.size(), 19u);
    for (size_t i = 1; i < BranchService->Deltas.size(); ++i)
        EXPECT_NEAR(BranchService->Deltas[i], 0.25f, Dt + 1e-4f);
    EXPECT_TRUE(Brain->IsServiceActive(*BranchService));
    TArray<FString> Values;
    RootService->DescribeRuntimeValues(*Brain, Brain->GetNodeMemory(*RootService), EBTDescriptionVerbosity::Basic,
                                       Values);
    ASSERT_EQ(Values.Num(), 1);
    // No wait is longer than 0.6 seconds, so the text has to begin with a zero before the point.
    EXPECT_TRUE(Values[0].StartsWith(TEXT("next tick in 0.")));

    // Leaving the branch stops its service; the root's goes on.
    Gate->bRawValue = false;
    // The failing task fails its sequence, and the selector goes on to Idle within this call, so
    // the checks below need no tick.
    Work->FinishLatentTask(*Brain, EBTNodeResult::Failed);
    EXPECT_EQ(Brain->GetActiveTask()->GetNodeName(), TEXT("Idle"));
    EXPECT_FALSE(Brain->IsServiceActive(*BranchService));
    EXPECT_TRUE(Brain->IsServiceActive(*RootService));
    // Counted after the branch was left, so any further tick of its service would show as growth.
    const size_t BranchTicks = BranchService->Deltas.size(), RootTicks = RootService->Deltas.size();
    Tick(120);
    EXPECT_EQ(BranchService->Deltas.size(), BranchTicks);
    EXPECT_GT(RootService->Deltas.size(), RootTicks);
}

TEST_F(BehaviorTreeRunnerTest, TheGameRandSeamIsNotDrawnByServices)
{
    UBTComposite_Selector* Root = MakeRoot<UBTComposite_Selector>(TEXT("Root"));
    // A deviation above zero makes the service draw a random number for its waits; without one
    // this test would prove nothing.
    Build.Service<UTestBTService>(*Root)->RandomDeviation = 0.2f;
    Task(*Root, TEXT("Idle"), EBTNodeResult::Succeeded, true)->TicksToFinish = 1000000;
    Run();
    // Only the difference counts, as the counter is shared and may already stand above zero.
    const int64 Before = FGameRand::DrawCount();
    Tick(120);
    EXPECT_EQ(FGameRand::DrawCount(), Before);
}

TEST_F(BehaviorTreeRunnerTest, EachComponentHasItsOwnNodeMemoryInitialisedAtStart)
{
    UBTComposite_Sequence* Root = MakeRoot<UBTComposite_Sequence>(TEXT("Root"));
    UTestBTTask* First = Task(*Root, TEXT("First"), EBTNodeResult::Succeeded, true);
    // Keeps the sequence on its first task, so the second is never executed.
    First->TicksToFinish = 1000;
    UTestBTTask* Second = Task(*Root, TEXT("Second"));
    AAIController* Other = World.Spawn<AAIController>();
    UBehaviorTreeComponent* Brain = Run();
    ASSERT_TRUE(Other->RunBehaviorTree(Tree));
    UBehaviorTreeComponent* OtherBrain = Other->GetBrainComponent();
    // The task sets its count to 7 when its memory is initialised, so 7 in both components and
    // both nodes shows that the start did it, before any tick. Plain zeroed memory would read 0.
    for (UBehaviorTreeComponent* Owner : {Brain, OtherBrain})
        for (UTestBTTask* Node : {First, Second})
            EXPECT_EQ(reinterpret_cast<UTestBTTask::FMemory*>(Owner->GetNodeMemory(*Node))->Ticks, 7);
    Tick(4);
    OtherBrain->StopTree();
    Tick(2);
    // Executing starts the count again at 0. Of the first four frames one executes and three tick,
    // and two more follow after the other component has stopped: 3 + 2 = 5.
    EXPECT_EQ(reinterpret_cast<UTestBTTask::FMemory*>(Brain->GetNodeMemory(*First))->Ticks, 5);
    // Stays at the three ticks it had when stopped, and can still be read after the stop.
    EXPECT_EQ(reinterpret_cast<UTestBTTask::FMemory*>(OtherBrain->GetNodeMemory(*First))->Ticks, 3);
    // The second task was never executed, so it still has its initial 7.
    EXPECT_EQ(reinterpret_cast<UTestBTTask::FMemory*>(Brain->GetNodeMemory(*Second))->Ticks, 7)
        << "neighbouring memory is untouched";

    // Memory blocks start aligned and do not overlap.
    EXPECT_EQ(Brain->GetNodeMemory(*First) - Brain->GetNodeMemory(*Root), 0) << "the root has no memory";
    // The second block must not begin before the first one ends.
    EXPECT_GE(Second->GetMemoryOffset(), First->GetMemoryOffset() + sizeof(UTestBTTask::FMemory));
    // Offsets are multiples of 16, so blocks may have gaps between them, and the check above
    // allows for that.
    EXPECT_EQ(Second->GetMemoryOffset() % 16, 0u);
    UBehaviorTree* Foreign = NewObject<UBehaviorTree>(nullptr, nullptr, FName(TEXT("BT_Foreign")));
    FBehaviorTreeBuilder B(*Foreign);
    UTestBTTask* Stranger = B.Child<UTestBTTask>(*B.Root<UBTComposite_Selector>());
    // The component does not run that tree, so the answer is null and not some place in its own
    // memory.
    EXPECT_EQ(Brain->GetNodeMemory(*Stranger), nullptr);
}

TEST_F(BehaviorTreeRunnerTest, TheBuilderRefusesWhatCannotBeATree)
{
    EXPECT_EQ(Build.Root<UTestBTTask>(), nullptr) << "a task is no root";
    EXPECT_EQ(Build.Root(UBTCompositeNode::StaticClass()), nullptr) << "abstract";
    // The two refused calls above have left the tree without a root, so this one can still
    // succeed.
    UBTComposite_Selector* Root = Build.Root<UBTComposite_Selector>();
    ASSERT_NE(Root, nullptr);
    EXPECT_EQ(Build.Root<UBTComposite_Sequence>(), nullptr) << "a second root";
    EXPECT_EQ(Build.Decorator<UTestBTDecorator>(*Root), nullptr) << "nothing decides on entering the root";
    EXPECT_EQ(Build.Child<UTestBTDecorator>(*Root), nullptr) << "a decorator is no child";
    EXPECT_EQ(Build.Service<UTestBTDecorator>(*Root), nullptr);
    UTestBTService* Service = Build.Service<UTestBTService>(*Root);
    ASSERT_NE(Service, nullptr);
    // Decorators belong to nodes that a composite can enter as children, and a service is not one.
    EXPECT_EQ(Build.Decorator<UTestBTDecorator>(*Service), nullptr) << "a service is not a child";
    UBehaviorTree* Other = NewObject<UBehaviorTree>(nullptr, nullptr, FName(TEXT("BT_Other")));
    FBehaviorTreeBuilder OtherBuild(*Other);
    // The root exists but belongs to the first tree, and a builder works only on nodes of its own
    // tree.
    EXPECT_EQ(OtherBuild.Child<UTestBTTask>(*Root), nullptr) << "a parent of another tree";
    UTestBTTask* Leaf = Build.Child<UTestBTTask>(*Root);
    ASSERT_NE(Leaf, nullptr);
    EXPECT_EQ(OtherBuild.Decorator<UTestBTDecorator>(*Leaf), nullptr);
    // The root, the service and the leaf: none of the refused calls has left a node behind.
    EXPECT_EQ(Tree->GetNodes().Num(), 3);

    Run();
    EXPECT_TRUE(Tree->IsSealed());
    EXPECT_EQ(Build.Child<UTestBTTask>(*Root), nullptr) << "a started tree is sealed";
    // Numbers are given depth first, with a composite's services before its children: root 0,
    // service 1, leaf 2.
    EXPECT_EQ(Root->GetExecutionIndex(), 0);
    EXPECT_EQ(Service->GetExecutionIndex(), 1);
    EXPECT_EQ(Leaf->GetExecutionIndex(), 2);
    EXPECT_EQ(Leaf->GetParentNode(), Root);
}

TEST_F(BehaviorTreeRunnerTest, TheTreeAndItsNodesLiveAsLongAsAComponentRunsThem)
{
    // Unlike the fixture's tree this one is not put in the root set, so only the running component
    // can keep it through the collections.
    UBehaviorTree* Held = NewObject<UBehaviorTree>(nullptr, nullptr, FName(TEXT("BT_Held")));
    FBehaviorTreeBuilder B(*Held);
    UTestBTTask* Leaf = B.Child<UTestBTTask>(*B.Root<UBTComposite_Selector>());
    Leaf->bLatent = true;
    Leaf->TicksToFinish = 3;
    // Weak, so it can tell whether the node lives without keeping it alive.
    TWeakObjectPtr<UTestBTTask> LeafAlive(Leaf);
    ASSERT_TRUE(AI->RunBehaviorTree(Held));
    Tick(10);
    EXPECT_TRUE(LeafAlive.IsValid());
    // One frame to execute and three to tick: even if each pass had to wait for a new frame,
    // executions would fall on frames 1, 5 and 9 of the ten.
    EXPECT_GE(FBTTestLog::Only("Execute:").size(), 3u);
    TWeakObjectPtr<UBehaviorTree> TreeAlive(Held);
    // Destroying the controller takes away the last holder. The plain pointers to the tree and
    // leaf must not be followed after this.
    AI->Destroy();
    Tick(2);
    EXPECT_FALSE(TreeAlive.IsValid()) << "nothing else held it";
    // The node goes together with its tree.
    EXPECT_FALSE(LeafAlive.IsValid());
}

TEST(BehaviorTreeTypesTest, ResultsAndDescriptionsHaveTheirDocumentedTexts)
{
    // There is no test world here, so the object system is brought up before the first NewObject.
    InitUObject();
    const std::pair<EBTNodeResult::Type, const TCHAR*> Results[] = {{EBTNodeResult::Succeeded, TEXT("Succeeded")},
                                                                    {EBTNodeResult::Failed, TEXT("Failed")},
                                                                    {EBTNodeResult::Aborted, TEXT("Aborted")},
                                                                    {EBTNodeResult::InProgress, TEXT("InProgress")}};
    for (const auto& [Result, Text] : Results)
        EXPECT_EQ(UBehaviorTreeTypes::DescribeNodeResult(Result), FString(Text));
    // A value outside the four results gets a text of its own.
    EXPECT_EQ(UBehaviorTreeTypes::DescribeNodeResult(static_cast<EBTNodeResult::Type>(9)), TEXT("Unknown"));

    UTestBTService* Service = NewObject<UTestBTService>();
    EXPECT_EQ(Service->GetNodeName(), TEXT("TestBTService")) << "no engine prefix to drop";
    // The range is the interval less and plus the deviation: 0.5 and 0.1 give 0.40 to 0.60.
    EXPECT_EQ(Service->GetStaticDescription(), TEXT("TestBTService: tick every 0.40s..0.60s"));
    Service->RandomDeviation = 0.f;
    Service->Interval = 2.f;
    // With no deviation the range shrinks to one value and is written as such.
    EXPECT_EQ(Service->GetStaticDescription(), TEXT("TestBTService: tick every 2.00s"));
    UTestBTDecorator* Decorator = NewObject<UTestBTDecorator>();
    Decorator->NodeName = TEXT("Near");
    EXPECT_EQ(Decorator->GetStaticDescription(), TEXT("Near"));
    Decorator->bInverseCondition = true;
    // The inversion is put before the name, so that the text tells what the decorator really lets
    // through.
    EXPECT_EQ(Decorator->GetStaticDescription(), TEXT("(not) Near"));
    // With no name set the class name is used, without its BTComposite_ part.
    EXPECT_EQ(NewObject<UBTComposite_Selector>()->GetStaticDescription(), TEXT("Selector"));
}

TEST(BlackboardKeySelectorTest, ResolvesAgainstTheTreesBlackboardThroughItsFilters)
{
    InitUObject();
    // The order of the keys is part of the test: a selector with no key chosen takes the first one
    // that fits.
    UBlackboardData* Board = NewObject<UBlackboardData>();
    Board->AddObjectKey(TEXT("Anything"));
    Board->AddObjectKey(TEXT("SelfActor"), AActor::StaticClass());
    Board->AddFloatKey(TEXT("AggroDistance"));
    Board->AddVectorKey(TEXT("Spot"));
    Board->AddObjectKey(TEXT("Target"), APawn::StaticClass());
    // Which filters a case adds. With ActorOrVector there are two, and a key has to pass only one
    // of them.
    enum EFilters
    {
        None,
        Float,
        ActorOrVector,
        PawnOnly,
    };
    struct FCase
    {
        const char* Name;
        EFilters Filters;
        const TCHAR* Selected;
        bool bNoneAllowed;
        const TCHAR* Expected; // none when nothing resolves
    };
    // With the actor and vector filters and no key chosen, Anything is passed over because its
    // class is wider than an actor, and SelfActor is the first that fits. With no filter at all,
    // Anything itself is the first.
    const FCase Cases[] = {
        {"a float filter takes the float key", Float, TEXT("AggroDistance"), false, TEXT("AggroDistance")},
        {"a key of another type is refused", Float, TEXT("Spot"), false, nullptr},
        {"a missing key is none", Float, TEXT("Nowhere"), false, nullptr},
        {"no key chosen takes the first that fits", Float, nullptr, false, TEXT("AggroDistance")},
        {"none stays none when allowed", Float, nullptr, true, nullptr},
        {"an actor filter takes actor keys and subclasses", ActorOrVector, TEXT("Target"), false, TEXT("Target")},
        {"an actor filter takes vector keys", ActorOrVector, TEXT("Spot"), false, TEXT("Spot")},
        {"an object key of any class is not an actor key", ActorOrVector, TEXT("Anything"), false, nullptr},
        {"first actor-or-vector key", ActorOrVector, nullptr, false, TEXT("SelfActor")},
        {"a pawn filter refuses an actor key", PawnOnly, TEXT("SelfActor"), false, nullptr},
        {"no filter takes any key", None, TEXT("Anything"), false, TEXT("Anything")},
        {"no filter and no key takes the first", None, nullptr, false, TEXT("Anything")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FBlackboardKeySelector Selector;
        if (Case.Filters == Float)
            Selector.AddFloatFilter(nullptr, TEXT("AggroDistance"));
        if (Case.Filters == ActorOrVector)
        {
            Selector.AddObjectFilter(nullptr, TEXT("TargetKey"), AActor::StaticClass());
            Selector.AddVectorFilter(nullptr, TEXT("TargetKey"));
        }
        if (Case.Filters == PawnOnly)
            Selector.AddObjectFilter(nullptr, TEXT("TargetKey"), APawn::StaticClass());
        // When no name is given the selector keeps its default, which counts as no key chosen.
        if (Case.Selected)
            Selector.SelectedKeyName = FName(Case.Selected);
        Selector.bNoneIsAllowedValue = Case.bNoneAllowed;
        // Filters, chosen name and the none flag must all be set by now, since this call settles
        // the key from them.
        Selector.ResolveSelectedKey(*Board);
        EXPECT_EQ(Selector.IsSet(), Case.Expected != nullptr);
        // A key that is refused loses its name as well: the selector reads as none, not as the
        // name first asked for.
        EXPECT_EQ(Selector.GetSelectedKeyName(), Case.Expected ? FName(Case.Expected) : NAME_None);
        // Without a resolved key there is no ID to look up on the blackboard.
        if (Case.Expected)
        {
            // The ID has to be the blackboard's own, and the type has to be that of the key it
            // leads to.
            EXPECT_EQ(Selector.GetSelectedKeyID(), Board->GetKeyID(FName(Case.Expected)));
            EXPECT_EQ(Selector.GetSelectedKeyType(), Board->GetKey(Selector.GetSelectedKeyID())->KeyType);
        }
    }
}
