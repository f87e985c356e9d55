/*
 * Sets the stage for one behaviour tree node run by an enemy, and reports how that node ended.
 * SetUp makes the blackboard, the tree, the enemy and its controller, in that order because each
 * step uses an earlier one. A harness then fills the tree, Run starts it, and Outcome reads the
 * result from whichever task is active. Assets and spies are rooted against garbage collection
 * until TearDown lets them go.
 */
#include "Source/Combatants/AI/EnemyAITestTypes.h"

void UActionStartSpy::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(OnAttempt),
                   {TEXT("ActionManager"), TEXT("OldAction"), TEXT("NewActionID"), TEXT("Pressed")});
}

void UActionStartSpy::OnAttempt(UActionManager* ActionManager, const FAttackCreationDataGroup& OldAction,
                                const FActionIdentifier& NewActionID, bool Pressed)
{
    (void)ActionManager;
    (void)OldAction;
    Heard.emplace_back(NewActionID.ActionType, NewActionID.CustomAction.ToUtf8(), Pressed);
}

void EnemyAIFixture::SetUp()
{
    CharacterFixture::SetUp();
    FBTTestLog::Reset();
    Brain = nullptr;
    Tested = nullptr;
    Board = NewObject<UBlackboardData>(nullptr, nullptr, FName(TEXT("BB_EnemyAI")));
    Board->AddObjectKey(TEXT("SelfActor"), AActor::StaticClass());
    Board->AddFloatKey(TEXT("AggroDistance"));
    Board->AddObjectKey(TEXT("Target"), AActor::StaticClass());
    Board->AddVectorKey(TEXT("Spot"));
    Board->AddIntKey(TEXT("Count"));
    Board->AddToRoot();
    Tree = NewObject<UBehaviorTree>(nullptr, nullptr, FName(TEXT("BT_EnemyAI")));
    Tree->BlackboardAsset = Board;
    Tree->AddToRoot();
    OwnedBuild = std::make_unique<FBehaviorTreeBuilder>(*Tree);
    Build = OwnedBuild.get();
    Self = SpawnEnemy(FVector(0, 0, 88), 0.f);
    AI = World->SpawnActor<AAIController>(AAIController::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    AI->Possess(Self);
    // Hands back the controller's blackboard component in Blackboard, so a test can write keys
    // before Run starts the tree.
    AI->UseBlackboard(Board, Blackboard);
}

void EnemyAIFixture::TearDown()
{
    Tree->RemoveFromRoot();
    Board->RemoveFromRoot();
    for (UActionStartSpy* Spy : Spies)
        Spy->RemoveFromRoot();
    Spies.clear();
    CharacterFixture::TearDown();
}

UTestBTTask* EnemyAIFixture::Marker(UBTCompositeNode& Parent, const TCHAR* Name)
{
    UTestBTTask* Made = Build->Child<UTestBTTask>(Parent);
    Made->NodeName = Name;
    Made->bLatent = true;
    // 2^30 is about a billion ticks, so a marker is still the active task whenever a test asks for
    // the outcome.
    Made->TicksToFinish = 1 << 30;
    return Made;
}

UBehaviorTreeComponent* EnemyAIFixture::Run()
{
    EXPECT_TRUE(AI->RunBehaviorTree(Tree));
    Brain = AI->GetBrainComponent();
    return Brain;
}

EBTNodeResult::Type EnemyAIFixture::Outcome() const
{
    const UBTTaskNode* Active = Brain ? Brain->GetActiveTask() : nullptr;
    if (Active == SucceededMarker)
        return EBTNodeResult::Succeeded;
    if (Active == FailedMarker)
        return EBTNodeResult::Failed;
    // With the markers made, Aborted also stands for a tree that has not been run or has no active
    // task. The null check keeps an unset Tested from matching a missing task.
    return Active && Active == Tested ? EBTNodeResult::InProgress : EBTNodeResult::Aborted;
}

UActionStartSpy* EnemyAIFixture::Listen(UActionManager* Manager)
{
    // The binding holds it weakly, so the fixture keeps it for the collector.
    UActionStartSpy* Spy = NewObject<UActionStartSpy>();
    Spy->AddToRoot();
    Spies.push_back(Spy);
    Manager->OnAttemptActionStart.AddDynamic(Spy, &UActionStartSpy::OnAttempt);
    return Spy;
}
