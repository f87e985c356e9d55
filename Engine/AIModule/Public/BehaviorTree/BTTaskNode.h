#pragma once
// A leaf that acts. ExecuteTask answers Succeeded or Failed at once, or InProgress: then the task is the running
// one, ticks every frame when bNotifyTick is set, and ends when it calls FinishLatentTask (taken up once its tick
// returns, or at once from outside the runner). Aborting calls AbortTask and ends the task whatever it answers.
#include "BehaviorTree/BTNode.h"

class UBTTaskNode : public UBTNode
{
    REFLECTED_CLASS(UBTTaskNode, UBTNode)
public:
    UBTTaskNode() = default;

    // The base succeeds.
    virtual EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory);
    // The base answers Aborted and does nothing else.
    virtual EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory);
    virtual void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds);

    // Ends this task as the running task of OwnerComp with Succeeded or Failed (Aborted counts as Failed);
    // ignored when it is not the running task or for InProgress.
    void FinishLatentTask(UBehaviorTreeComponent& OwnerComp, EBTNodeResult::Type TaskResult) const;

    bool bNotifyTick = false;
};
