// The AI controller: using a blackboard, running a behaviour tree, and a control rotation that follows its pawn.
#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "GameFramework/Character.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gtest/gtest.h>

namespace
{
// Every asset made here has the same three keys, so a zero read after switching between two of
// them means the values were reset, not that the key is missing. The asset is not rooted: a test
// that collects garbage must root it or have a component hold it.
UBlackboardData* MakeAsset(const TCHAR* Name)
{
    UBlackboardData* Asset = NewObject<UBlackboardData>(nullptr, nullptr, FName(Name));
    Asset->AddObjectKey(TEXT("SelfActor"));
    Asset->AddFloatKey(TEXT("AggroDistance"));
    Asset->AddBoolKey(TEXT("BTActive"));
    return Asset;
}

// Without a blackboard asset the tree asks for none, and running it makes no blackboard component.
// Like the assets, the tree is not rooted.
UBehaviorTree* MakeTree(const TCHAR* Name, UBlackboardData* Blackboard = nullptr)
{
    UBehaviorTree* Tree = NewObject<UBehaviorTree>(nullptr, nullptr, FName(Name));
    Tree->BlackboardAsset = Blackboard;
    return Tree;
}

// Tells a reused component from a second one made beside it, which comparing pointers alone would
// miss.
int32 CountComponents(const AActor* Actor, UClass* Class)
{
    return Actor->GetComponentsByClass(Class).Num();
}
} // namespace

TEST(AIControllerTest, UseBlackboardWithoutAnAssetFailsAndHandsOutNothing)
{
    FTestWorld World;
    AAIController* AI = World.Spawn<AAIController>();
    // The pointer is never followed. It starts as something other than null so that the null seen
    // below must have been written by the failing call.
    UBlackboardComponent* Out = reinterpret_cast<UBlackboardComponent*>(AI); // anything but none
    EXPECT_FALSE(AI->UseBlackboard(nullptr, Out));
    EXPECT_EQ(Out, nullptr);
    EXPECT_EQ(AI->GetBlackboardComponent(), nullptr);
    // The failure comes before anything is made, so no half-set-up component stays on the
    // controller.
    EXPECT_EQ(CountComponents(AI, UBlackboardComponent::StaticClass()), 0);
}

TEST(AIControllerTest, UseBlackboardCreatesOneComponentAndKeepsValuesForTheSameAsset)
{
    FTestWorld World;
    AAIController* AI = World.Spawn<AAIController>();
    UBlackboardData* Asset = MakeAsset(TEXT("BB_Enemy"));
    UBlackboardComponent* Board = nullptr;
    ASSERT_TRUE(AI->UseBlackboard(Asset, Board));
    ASSERT_NE(Board, nullptr);
    EXPECT_EQ(Board->GetName(), TEXT("BlackboardComponent"));
    EXPECT_EQ(Board->GetOwner(), AI);
    EXPECT_TRUE(Board->IsRegistered());
    EXPECT_TRUE(Board->HasBegunPlay()) << "made on a controller in play";
    EXPECT_EQ(Board->GetBlackboardAsset(), Asset);
    EXPECT_EQ(AI->GetBlackboardComponent(), Board);
    // Both values differ from zero, so a reset by the second call would be seen.
    Board->SetValueAsFloat(TEXT("AggroDistance"), 1000.f);
    Board->SetValueAsObject(TEXT("SelfActor"), AI);

    UBlackboardComponent* Again = nullptr;
    ASSERT_TRUE(AI->UseBlackboard(Asset, Again));
    EXPECT_EQ(Again, Board);
    EXPECT_EQ(CountComponents(AI, UBlackboardComponent::StaticClass()), 1);
    EXPECT_EQ(Board->GetValueAsFloat(TEXT("AggroDistance")), 1000.f) << "the same asset keeps its values";
    EXPECT_EQ(Board->GetValueAsObject(TEXT("SelfActor")), AI);

    // Another asset starts from its own keys, at zero.
    UBlackboardData* Other = MakeAsset(TEXT("BB_Other"));
    Other->AddIntKey(TEXT("Wave"));
    UBlackboardComponent* Third = nullptr;
    ASSERT_TRUE(AI->UseBlackboard(Other, Third));
    // The one component is switched to the new asset, so Board and Third are the same object and
    // the reads through Board below see the new state.
    EXPECT_EQ(Third, Board);
    EXPECT_EQ(Board->GetBlackboardAsset(), Other);
    EXPECT_EQ(Board->GetValueAsFloat(TEXT("AggroDistance")), 0.f);
    EXPECT_EQ(Board->GetValueAsObject(TEXT("SelfActor")), nullptr);
    // Only the second asset has this key, so a value that reads back shows that keys are now
    // looked up there.
    Board->SetValueAsInt(TEXT("Wave"), 2);
    EXPECT_EQ(Board->GetValueAsInt(TEXT("Wave")), 2);
}

TEST(AIControllerTest, RunBehaviorTreeStartsAndRestartsTheTree)
{
    FTestWorld World;
    AAIController* AI = World.Spawn<AAIController>();
    EXPECT_FALSE(AI->RunBehaviorTree(nullptr));
    EXPECT_EQ(AI->GetBrainComponent(), nullptr) << "no tree, no component";

    UBehaviorTree* Tree = MakeTree(TEXT("BT_Charge"));
    ASSERT_TRUE(AI->RunBehaviorTree(Tree));
    UBehaviorTreeComponent* Brain = AI->GetBrainComponent();
    ASSERT_NE(Brain, nullptr);
    EXPECT_EQ(Brain->GetOwner(), AI);
    EXPECT_TRUE(Brain->IsRunning());
    EXPECT_EQ(Brain->GetCurrentTree(), Tree);
    // The count goes up by one with each start on the same component, which is how a restart is
    // told from a call that changed nothing.
    EXPECT_EQ(Brain->GetStartCount(), 1);
    EXPECT_EQ(AI->GetBlackboardComponent(), nullptr) << "a tree without a blackboard asset needs none";

    // Running again restarts it on the same component; a null tree leaves the running one alone.
    ASSERT_TRUE(AI->RunBehaviorTree(Tree));
    EXPECT_EQ(AI->GetBrainComponent(), Brain);
    EXPECT_EQ(Brain->GetStartCount(), 2);
    EXPECT_FALSE(AI->RunBehaviorTree(nullptr));
    EXPECT_TRUE(Brain->IsRunning());
    UBehaviorTree* Next = MakeTree(TEXT("BT_Patrol"));
    ASSERT_TRUE(AI->RunBehaviorTree(Next));
    EXPECT_EQ(Brain->GetCurrentTree(), Next);
    // Three successful runs of two trees have shared one component.
    EXPECT_EQ(CountComponents(AI, UBehaviorTreeComponent::StaticClass()), 1);

    Brain->StopTree();
    EXPECT_FALSE(Brain->IsRunning());
    // Stopping clears the current tree but keeps the root tree, so the component still knows what
    // it last ran.
    EXPECT_EQ(Brain->GetCurrentTree(), nullptr);
    EXPECT_EQ(Brain->GetRootTree(), Next);
}

TEST(AIControllerTest, TreeWithABlackboardAssetUsesItKeepingValuesWrittenForIt)
{
    FTestWorld World;
    AAIController* AI = World.Spawn<AAIController>();
    UBlackboardData* Asset = MakeAsset(TEXT("BB_Enemy"));
    UBlackboardComponent* Board = nullptr;
    ASSERT_TRUE(AI->UseBlackboard(Asset, Board));
    Board->SetValueAsBool(TEXT("BTActive"), true);
    // The tree names the asset already in use, so the run must leave the value written before it
    // in place.
    ASSERT_TRUE(AI->RunBehaviorTree(MakeTree(TEXT("BT_Charge"), Asset)));
    EXPECT_EQ(AI->GetBlackboardComponent(), Board);
    EXPECT_TRUE(Board->GetValueAsBool(TEXT("BTActive")));

    // A tree on another asset takes the blackboard over to its keys.
    ASSERT_TRUE(AI->RunBehaviorTree(MakeTree(TEXT("BT_Other"), MakeAsset(TEXT("BB_Other")))));
    EXPECT_NE(Board->GetBlackboardAsset(), Asset);
    // The other asset has this key too, so false here comes from the reset that goes with a change
    // of asset.
    EXPECT_FALSE(Board->GetValueAsBool(TEXT("BTActive")));

    // A controller with no blackboard yet gets one from the tree.
    AAIController* Fresh = World.Spawn<AAIController>();
    ASSERT_TRUE(Fresh->RunBehaviorTree(MakeTree(TEXT("BT_Fresh"), Asset)));
    ASSERT_NE(Fresh->GetBlackboardComponent(), nullptr);
    EXPECT_EQ(Fresh->GetBlackboardComponent()->GetBlackboardAsset(), Asset);
}

TEST(AIControllerTest, ControlRotationFollowsThePawnLevelWhileUnfocused)
{
    FTestWorld World;
    AAIController* AI = World.Spawn<AAIController>();
    ACharacter* Pawn =
        World.Spawn<ACharacter>(ACharacter::StaticClass(), FVector::ZeroVector, FRotator(30.f, 20.f, 10.f));
    AI->Possess(Pawn);
    // Checked before any tick: pitch 30 and roll 10 are still there, and the first tick of the
    // loop below levels them.
    EXPECT_TRUE(AI->GetControlRotation().Equals(FRotator(30.f, 20.f, 10.f), 1e-3f)) << "possession takes it whole";

    struct FCase
    {
        FRotator Pawn;
        FRotator Control;
    };
    // Each tick keeps the pawn's yaw and drops its pitch and roll, so (30, 20, 10) gives (0, 20,
    // 0). A yaw of -90 is the same heading as 270. The last row has to stay at zero, since the
    // check after the loop builds on it.
    const FCase Cases[] = {
        {FRotator(30.f, 20.f, 10.f), FRotator(0.f, 20.f, 0.f)},
        {FRotator(0.f, -90.f, 0.f), FRotator(0.f, 270.f, 0.f)},
        {FRotator(-45.f, 180.f, 5.f), FRotator(0.f, 180.f, 0.f)},
        {FRotator(0.f, 0.f, 0.f), FRotator(0.f, 0.f, 0.f)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(TCHAR_TO_UTF8(*Case.Pawn.ToString()));
        Pawn->SetActorRotation(Case.Pawn);
        // The control rotation is brought up to date by the tick, not by turning the pawn.
        World.Tick();
        EXPECT_TRUE(AI->GetControlRotation().Equals(Case.Control, 1e-3f))
            << TCHAR_TO_UTF8(*AI->GetControlRotation().ToString());
    }

    // Without a pawn the rotation stays where it was.
    AI->UnPossess();
    Pawn->SetActorRotation(FRotator(0.f, 45.f, 0.f));
    World.Tick();
    // The zero left by the last row remains, though the pawn was turned to 45 after it was let go.
    EXPECT_TRUE(AI->GetControlRotation().Equals(FRotator(0.f, 0.f, 0.f), 1e-3f));
}

TEST(AIControllerTest, FocusLooksAtTheActorPitchedOnlyTowardsAPawn)
{
    FTestWorld World;
    AAIController* AI = World.Spawn<AAIController>();
    // The pawn's own yaw is 90 while both targets lie at yaw 0, so following the pawn and looking
    // at a focus cannot be mistaken for each other.
    ACharacter* Pawn =
        World.Spawn<ACharacter>(ACharacter::StaticClass(), FVector::ZeroVector, FRotator(0.f, 90.f, 0.f));
    AI->Possess(Pawn);
    // Both targets stand 100 ahead and 100 up, a slope of 45 degrees. The plain actor gives pitch
    // 0 and the pawn pitch 45, so the kind of target alone makes the difference.
    AActor* Above = World.Spawn<AActor>(ATestShapeActor::StaticClass(), FVector(100, 0, 100));
    APawn* Other = World.Spawn<ACharacter>(ACharacter::StaticClass(), FVector(100, 0, 100));

    AI->SetFocus(Above);
    World.Tick();
    EXPECT_TRUE(AI->GetControlRotation().Equals(FRotator(0.f, 0.f, 0.f), 1e-3f))
        << TCHAR_TO_UTF8(*AI->GetControlRotation().ToString());
    AI->SetFocus(Other);
    World.Tick();
    EXPECT_TRUE(AI->GetControlRotation().Equals(FRotator(45.f, 0.f, 0.f), 1e-3f))
        << TCHAR_TO_UTF8(*AI->GetControlRotation().ToString());

    // A focus that has gone is no focus: back to following the pawn.
    Other->Destroy();
    World.Tick();
    EXPECT_EQ(AI->GetFocusActor(), nullptr);
    EXPECT_TRUE(AI->GetControlRotation().Equals(FRotator(0.f, 90.f, 0.f), 1e-3f));
    // Set and cleared within one frame, the focus leaves no trace in the next tick.
    AI->SetFocus(Above);
    AI->ClearFocus();
    World.Tick();
    EXPECT_TRUE(AI->GetControlRotation().Equals(FRotator(0.f, 90.f, 0.f), 1e-3f));
}

TEST(AIControllerTest, SpawnedPawnsAIKeepsItsBlackboardAndTreeWithGarbageCollectedEveryFrame)
{
    FTestWorld World;
    // An engine-wide flag, not one of this world's, which is why the test turns it off again at
    // the end.
    GEngine->bCollectGarbageEveryFrame = true;
    // The assets are held only through the controller's components, as content's would be once loaded.
    UBlackboardData* Asset = MakeAsset(TEXT("BB_Scenario"));
    UBehaviorTree* Tree = MakeTree(TEXT("BT_Scenario"), Asset);
    // With this setting, spawning the pawn also makes and attaches its controller; the loop below
    // never calls Possess.
    UClass* Enemy = FScriptClassBuilder(TEXT("BP_ScenarioEnemy"), ACharacter::StaticClass())
                        .Defaults(
                            [](APawn* Defaults)
                            {
                                Defaults->AutoPossessAI = EAutoPossessAI::Spawned;
                                Defaults->AIControllerClass = AAIController::StaticClass();
                            })
                        .Build();
    // Weak pointers, so that the test does not keep alive the controllers whose survival it
    // checks.
    TArray<TWeakObjectPtr<AAIController>> Controllers;
    AActor* Target = World.Spawn<AActor>();
    for (int32 i = 0; i < 3; ++i)
    {
        // Each pawn gets its own yaw (0, 30, 60) and its own distance (500, 501, 502), so state
        // mixed up between controllers would show.
        APawn* Pawn = World.Spawn<APawn>(Enemy, FVector(100.f * i, 0, 0), FRotator(0, 30.f * i, 0));
        ASSERT_NE(Pawn, nullptr);
        AAIController* AI = Cast<AAIController>(Pawn->GetController());
        ASSERT_NE(AI, nullptr);
        UBlackboardComponent* Board = nullptr;
        ASSERT_TRUE(AI->UseBlackboard(Asset, Board));
        Board->SetValueAsObject(TEXT("SelfActor"), Pawn);
        Board->SetValueAsObject(TEXT("AggroDistance"), Target); // wrong type: ignored
        Board->SetValueAsFloat(TEXT("AggroDistance"), 500.f + i);
        ASSERT_TRUE(AI->RunBehaviorTree(Tree));
        Controllers.Add(AI);
        // The first frame, and with it the first collection, comes only after the first controller
        // has taken the asset and the tree. Ticking before that would leave both unheld.
        World.Tick();
    }
    World.Tick(FTestWorld::DefaultDelta, 10);
    for (int32 i = 0; i < Controllers.Num(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Controllers[i].IsValid());
        AAIController* AI = Controllers[i].Get();
        UBlackboardComponent* Board = AI->GetBlackboardComponent();
        ASSERT_NE(Board, nullptr);
        EXPECT_EQ(Board->GetBlackboardAsset(), Asset);
        EXPECT_EQ(Board->GetValueAsObject(TEXT("SelfActor")), AI->GetPawn());
        EXPECT_EQ(Board->GetValueAsFloat(TEXT("AggroDistance")), 500.f + i);
        ASSERT_NE(AI->GetBrainComponent(), nullptr);
        EXPECT_TRUE(AI->GetBrainComponent()->IsRunning());
        EXPECT_EQ(AI->GetBrainComponent()->GetCurrentTree(), Tree);
        // No focus was set, so each control rotation is its own pawn's yaw.
        EXPECT_TRUE(AI->GetControlRotation().Equals(FRotator(0, 30.f * i, 0), 1e-3f));
    }

    // A pawn that goes leaves its controller's blackboard pointing at nothing, not at freed memory.
    APawn* First = Controllers[0]->GetPawn();
    First->Destroy();
    World.Tick(FTestWorld::DefaultDelta, 3);
    // The controller outlives its pawn, and its blackboard can still be read.
    ASSERT_TRUE(Controllers[0].IsValid());
    EXPECT_EQ(Controllers[0]->GetPawn(), nullptr);
    EXPECT_EQ(Controllers[0]->GetBlackboardComponent()->GetValueAsObject(TEXT("SelfActor")), nullptr);
    GEngine->bCollectGarbageEveryFrame = false;
}

TEST(AIControllerTest, DestroyedComponentsAreMadeAgainOnTheNextUse)
{
    FTestWorld World;
    AAIController* AI = World.Spawn<AAIController>();
    UBlackboardData* Asset = MakeAsset(TEXT("BB_Enemy"));
    // Once the components are destroyed nothing else holds the asset or the tree, and the
    // collection below would take them before their second use.
    Asset->AddToRoot();
    UBehaviorTree* Tree = MakeTree(TEXT("BT_Charge"));
    Tree->AddToRoot();
    UBlackboardComponent* Board = nullptr;
    ASSERT_TRUE(AI->UseBlackboard(Asset, Board));
    ASSERT_TRUE(AI->RunBehaviorTree(Tree));
    // Only watches the old component: a strong reference here would keep it from being collected.
    TWeakObjectPtr<UBlackboardComponent> OldBoard = Board;
    Board->SetValueAsBool(TEXT("BTActive"), true);
    Board->DestroyComponent();
    AI->GetBrainComponent()->DestroyComponent();
    World.Tick();
    // Destroying comes first and collecting after, so the checks below run when the old objects
    // are really gone.
    World.CollectGarbage();
    EXPECT_FALSE(OldBoard.IsValid());
    EXPECT_EQ(AI->GetBlackboardComponent(), nullptr) << "the reference is cleared, never left dangling";
    EXPECT_EQ(AI->GetBrainComponent(), nullptr);

    UBlackboardComponent* Fresh = nullptr;
    ASSERT_TRUE(AI->UseBlackboard(Asset, Fresh));
    ASSERT_NE(Fresh, nullptr);
    EXPECT_EQ(Fresh->GetName(), TEXT("BlackboardComponent"));
    EXPECT_FALSE(Fresh->GetValueAsBool(TEXT("BTActive"))) << "a new component starts at zero";
    ASSERT_TRUE(AI->RunBehaviorTree(Tree));
    ASSERT_NE(AI->GetBrainComponent(), nullptr);
    // One start, not two: this is a new component, since a restart of the old one would have
    // counted on.
    EXPECT_EQ(AI->GetBrainComponent()->GetStartCount(), 1);
    Asset->RemoveFromRoot();
    Tree->RemoveFromRoot();
}
