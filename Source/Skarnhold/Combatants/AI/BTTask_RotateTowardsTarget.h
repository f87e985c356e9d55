#pragma once
// Turns the pawn in place, at RotationRate degrees a second about its vertical axis, until it faces the actor in
// Target; the last step snaps onto the facing. Fails when Target is set to none on purpose, or once the key holds
// no actor.
#include "BehaviorTree/BTTaskNode.h"

class UBTTask_RotateTowardsTarget : public UBTTaskNode
{
    REFLECTED_CLASS(UBTTask_RotateTowardsTarget, UBTTaskNode)
public:
    UBTTask_RotateTowardsTarget();
    ~UBTTask_RotateTowardsTarget() override = default;

    FBlackboardKeySelector Target;
    float RotationRate = 0.0f;

    FString GetStaticDescription() const override;
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
};
