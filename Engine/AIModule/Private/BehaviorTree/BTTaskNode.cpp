/*
 * Base of the leaves that do the work: ExecuteTask succeeds at once by default, while a task that
 * needs time returns InProgress and reports later through FinishLatentTask.
 */
#include "BehaviorTree/BTTaskNode.h"

#include "BehaviorTree/BehaviorTreeComponent.h"

void UBTTaskNode::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract);
}

EBTNodeResult::Type UBTTaskNode::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    (void)OwnerComp;
    (void)NodeMemory;
    return EBTNodeResult::Succeeded;
}

EBTNodeResult::Type UBTTaskNode::AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    (void)OwnerComp;
    (void)NodeMemory;
    return EBTNodeResult::Aborted;
}

void UBTTaskNode::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    (void)OwnerComp;
    (void)NodeMemory;
    (void)DeltaSeconds;
}

// The component ignores the report unless this task is the active one and has no result waiting.
void UBTTaskNode::FinishLatentTask(UBehaviorTreeComponent& OwnerComp, EBTNodeResult::Type TaskResult) const
{
    OwnerComp.OnTaskFinished(*this, TaskResult);
}
