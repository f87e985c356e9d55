/*
 * Runs a behavior tree for its owner. StartTree prepares node memory and puts the root on a stack
 * of open composites; each tick then runs due services and the active task, and calls Walk when a
 * task has ended or a pass is due. Walk asks the top composite for its next child until a task
 * stays in progress or the next pass must wait. A node may stop or restart the tree from within
 * its own call, so RunSerial is checked after such calls and replaced memory is kept until the
 * outermost one returns.
 */
#include "BehaviorTree/BehaviorTreeComponent.h"

#include "AIController.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/BTTaskNode.h"
#include "BehaviorTree/BlackboardComponent.h"

namespace
{
// Each component's stream starts from the next seed of one engine sequence, so services of many enemies spread
// out while every run stays the same.
FRandomStream GSeedStream(0x5EED);
} // namespace

void UBehaviorTreeComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(TreeAsset), CPF_None);
}

UBehaviorTreeComponent::UBehaviorTreeComponent() : RandomStream(static_cast<int32>(GSeedStream.GetUnsignedInt()))
{
    PrimaryComponentTick.bCanEverTick = true;
}

UBehaviorTreeComponent::~UBehaviorTreeComponent()
{
    // Memory releases its own block, but the retired ones are raw pointers and need deleting here.
    for (uint8* Block : RetiredMemory)
        delete[] Block;
}

// Counts the runner's calls into nodes, so what a node stops or restarts under itself is freed only after it
// returns.
class FBTNodeCallScope
{
public:
    explicit FBTNodeCallScope(int32& InDepth, TArray<uint8*>& InRetired) : Depth(InDepth), Retired(InRetired)
    {
        ++Depth;
    }
    ~FBTNodeCallScope()
    {
        // Calls nest: a TickTask that calls StopTree has AbortTask run beneath it, taking the
        // depth from 1 to 2. Freeing waits for 0, when no node is still using its memory.
        if (--Depth == 0)
        {
            for (uint8* Block : Retired)
                delete[] Block;
            Retired.Reset();
        }
    }
    // A copy would lower the depth twice for one raise.
    FBTNodeCallScope(const FBTNodeCallScope&) = delete;
    FBTNodeCallScope& operator=(const FBTNodeCallScope&) = delete;

private:
    int32& Depth;
    TArray<uint8*>& Retired;
};

void UBehaviorTreeComponent::StartTree(UBehaviorTree& Asset)
{
    // Comes first, so the old task is aborted while TreeAsset and Memory still belong to it.
    StopTree();
    TreeAsset = &Asset;
    const uint32 Size = Asset.Seal();
    // A node further up the call stack may hold a pointer into the old block, so it is retired
    // instead of freed.
    if (NodeCallDepth > 0 && Memory)
        RetiredMemory.Add(Memory.release());
    // The trailing parentheses zero the block, so InitializeMemory starts from zeros.
    Memory.reset(new uint8[Size == 0 ? 1 : Size]());
    bIsRunning = true;
    ++RunSerial;
    ++StartCount;
    PassCount = 0;
    const uint32 Serial = RunSerial;
    for (UBTNode* Node : Asset.GetNodes())
    {
        // Nodes that Seal did not reach have no index and no place in the block.
        if (Node->GetExecutionIndex() == INDEX_NONE)
            continue;
        FBTNodeCallScope Call(NodeCallDepth, RetiredMemory);
        Node->InitializeMemory(*this, GetNodeMemory(*Node), EBTMemoryInit::Initialize);
        // The node started or stopped a run; going on would push this root onto that run's stack.
        if (RunChanged(Serial))
            return;
    }
    if (UBTCompositeNode* Root = Asset.GetRootNode())
    {
        PushComposite(*Root);
        // The first pass waits for TickComponent, so StartTree itself executes no task.
        bPassPending = true;
    }
}

void UBehaviorTreeComponent::StopTree()
{
    UBTTaskNode* Aborted = bIsRunning ? ActiveTask : nullptr;
    // Loops further up the call stack hold the old serial and leave once they see it has changed.
    ++RunSerial;
    bIsRunning = false;
    ActiveTask = nullptr;
    bTaskFinishPending = false;
    bPassPending = false;
    Stack.Reset();
    Services.Reset();
    // Told last, with the runner already stopped: whatever it answers, the task has ended.
    if (Aborted)
    {
        FBTNodeCallScope Call(NodeCallDepth, RetiredMemory);
        Aborted->AbortTask(*this, GetNodeMemory(*Aborted));
    }
}

AAIController* UBehaviorTreeComponent::GetAIOwner() const
{
    return Cast<AAIController>(GetOwner());
}

// The controller's own blackboard wins; otherwise the owner's components are searched, which also
// serves owners that are not AI controllers.
UBlackboardComponent* UBehaviorTreeComponent::GetBlackboardComponent() const
{
    if (const AAIController* AI = GetAIOwner())
        if (UBlackboardComponent* Blackboard = AI->GetBlackboardComponent(); IsValid(Blackboard))
            return Blackboard;
    const AActor* Owner = GetOwner();
    return Owner ? Owner->FindComponentByClass<UBlackboardComponent>() : nullptr;
}

uint8* UBehaviorTreeComponent::GetNodeMemory(const UBTNode& Node) const
{
    // An offset has meaning just within the block of its own tree, so other nodes get null.
    if (!Memory || !TreeAsset || Node.GetTreeAsset() != TreeAsset || Node.GetExecutionIndex() == INDEX_NONE)
        return nullptr;
    return Memory.get() + Node.GetMemoryOffset();
}

bool UBehaviorTreeComponent::IsServiceActive(const UBTService& Service) const
{
    return FindService(Service) != nullptr;
}

float UBehaviorTreeComponent::GetServiceNextTickTime(const UBTService& Service) const
{
    const FActiveService* Active = FindService(Service);
    // An inactive service also gives 0, the value of one that is due; IsServiceActive tells them
    // apart.
    return Active ? Active->NextTickTime : 0.f;
}

UBehaviorTreeComponent::FActiveService* UBehaviorTreeComponent::FindService(const UBTService& Service)
{
    return Services.FindByPredicate([&Service](const FActiveService& S) { return S.Service == &Service; });
}

const UBehaviorTreeComponent::FActiveService* UBehaviorTreeComponent::FindService(const UBTService& Service) const
{
    return Services.FindByPredicate([&Service](const FActiveService& S) { return S.Service == &Service; });
}

void UBehaviorTreeComponent::ScheduleNextTick(const UBTService& Service, float NextTickTime)
{
    if (FActiveService* Active = FindService(Service))
        Active->NextTickTime = FMath::Max(0.f, NextTickTime);
}

// Accepts one result, and just from the active task. A report made during ExecuteTask is dropped,
// since ActiveTask is set after that call returns; there the return value counts.
void UBehaviorTreeComponent::OnTaskFinished(const UBTTaskNode& Task, EBTNodeResult::Type TaskResult)
{
    if (!bIsRunning || &Task != ActiveTask || bTaskFinishPending || TaskResult == EBTNodeResult::InProgress)
        return;
    PendingTaskResult = TaskResult == EBTNodeResult::Succeeded ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
    bTaskFinishPending = true;
    // Within a node call the result waits for TickComponent, so the walk does not go on beneath a
    // node that is still running. Outside one it goes on at once.
    if (NodeCallDepth > 0)
        return;
    ActiveTask = nullptr;
    bTaskFinishPending = false;
    Walk(PendingTaskResult);
}

void UBehaviorTreeComponent::PushComposite(UBTCompositeNode& Composite)
{
    // The index of the new frame marks its services, so PopComposite can remove exactly those.
    const int32 Depth = Stack.Num();
    Stack.Add(FFrame{&Composite, BTSpecialChild::NotInitialized});
    for (UBTService* Service : Composite.GetServices())
    {
        FActiveService Active;
        Active.Service = Service;
        Active.Depth = Depth;
        Services.Add(Active);
    }
}

void UBehaviorTreeComponent::PopComposite()
{
    const int32 Depth = Stack.Num() - 1;
    Services.RemoveAll([Depth](const FActiveService& S) { return S.Depth == Depth; });
    Stack.Pop();
}

// LastResult is the outcome of the child last tried. The loop ends when a task stays in progress,
// the run changes or the next pass has to wait for another tick.
void UBehaviorTreeComponent::Walk(EBTNodeResult::Type LastResult)
{
    const uint32 Serial = RunSerial;
    while (bIsRunning && !ActiveTask && Stack.Num() > 0)
    {
        UBTCompositeNode* Composite = Stack.Last().Composite;
        EBTNodeResult::Type CompositeResult = LastResult;
        const int32 Next = Composite->GetNextChildHandler(Stack.Last().ChildIndex, LastResult, CompositeResult);
        // An index outside the children closes the composite. Its result then becomes the child
        // result its parent sees, and the parent's ChildIndex still points at it.
        if (Next < 0 || Next >= Composite->GetChildrenNum())
        {
            if (Stack.Num() > 1)
            {
                PopComposite();
                LastResult = CompositeResult;
                continue;
            }
            // The pass through the root is over: the next one starts now, or next tick after one this tick.
            Stack.Last().ChildIndex = BTSpecialChild::NotInitialized;
            // Without this limit, a tree whose tasks all finish at once would loop here forever.
            if (bPassStartedThisTick)
            {
                bPassPending = true;
                return;
            }
            bPassStartedThisTick = true;
            ++PassCount;
            continue;
        }
        // Recorded before the decorators run, so after a refusal the composite is asked what
        // follows this child.
        Stack.Last().ChildIndex = Next;
        const FBTCompositeChild& Child = Composite->GetChild(Next);
        bool bEnter = true;
        for (UBTDecorator* Decorator : Child.Decorators)
        {
            FBTNodeCallScope Call(NodeCallDepth, RetiredMemory);
            const bool bHolds = Decorator->EvaluateOnEntry(*this, GetNodeMemory(*Decorator));
            if (RunChanged(Serial))
                return;
            if (!bHolds)
            {
                bEnter = false;
                break;
            }
        }
        if (!bEnter)
        {
            // A refused child counts as one that failed.
            LastResult = EBTNodeResult::Failed;
            continue;
        }
        if (Child.ChildComposite)
        {
            PushComposite(*Child.ChildComposite);
            continue;
        }
        UBTTaskNode* Task = Child.ChildTask;
        EBTNodeResult::Type Result;
        {
            FBTNodeCallScope Call(NodeCallDepth, RetiredMemory);
            Result = Task->ExecuteTask(*this, GetNodeMemory(*Task));
        }
        if (RunChanged(Serial))
            return;
        if (Result == EBTNodeResult::InProgress)
        {
            // Setting the active task ends the walk; TickComponent or OnTaskFinished takes it up
            // again.
            ActiveTask = Task;
            bTaskFinishPending = false;
            return;
        }
        LastResult = Result == EBTNodeResult::Succeeded ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
    }
}

void UBehaviorTreeComponent::TickServices(float DeltaTime)
{
    const uint32 Serial = RunSerial;
    // Only the walk changes the list, and it never runs from inside a service's tick.
    for (int32 i = 0; i < Services.Num(); ++i)
    {
        FActiveService& Active = Services[i];
        Active.NextTickTime -= DeltaTime;
        Active.SinceLastTick += DeltaTime;
        if (Active.NextTickTime > 0.f)
            continue;
        // Reset before the call, so the delay TickNode schedules is kept. With a countdown of 0.25
        // and ticks of 0.1 s, the third tick is due and passes 0.3, the whole time since the last
        // one.
        const float Since = Active.SinceLastTick;
        Active.NextTickTime = 0.f;
        Active.SinceLastTick = 0.f;
        UBTService* Service = Active.Service;
        FBTNodeCallScope Call(NodeCallDepth, RetiredMemory);
        Service->TickNode(*this, GetNodeMemory(*Service), Since);
        // The list was cleared or refilled, so Active and the index no longer hold.
        if (RunChanged(Serial))
            return;
    }
}

void UBehaviorTreeComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                           FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!bIsRunning || Stack.Num() == 0)
        return;
    const uint32 Serial = RunSerial;
    bPassStartedThisTick = false;
    TickServices(DeltaTime);
    if (RunChanged(Serial))
        return;
    // A service may just have finished the task, and then it is not ticked again.
    if (ActiveTask && !bTaskFinishPending && ActiveTask->bNotifyTick)
    {
        UBTTaskNode* Task = ActiveTask;
        FBTNodeCallScope Call(NodeCallDepth, RetiredMemory);
        Task->TickTask(*this, GetNodeMemory(*Task), DeltaTime);
        if (RunChanged(Serial))
            return;
    }
    if (ActiveTask && bTaskFinishPending)
    {
        // Cleared first, because Walk does nothing while a task is active.
        ActiveTask = nullptr;
        bTaskFinishPending = false;
        Walk(PendingTaskResult);
        if (RunChanged(Serial))
            return;
    }
    if (!ActiveTask && bPassPending)
    {
        bPassPending = false;
        bPassStartedThisTick = true;
        ++PassCount;
        Walk(EBTNodeResult::Failed);
    }
}

void UBehaviorTreeComponent::EndPlay(EEndPlayReason EndPlayReason)
{
    // Precedes the base class, so an unfinished task gets its AbortTask before the component
    // leaves play.
    StopTree();
    Super::EndPlay(EndPlayReason);
}
