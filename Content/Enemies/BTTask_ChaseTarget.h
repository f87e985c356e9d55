#pragma once
// The enemies' chase: walks the pawn straight at the actor in Target through its AI controller's move orders until
// it stands within AcceptanceRadius of it (measured flat, centre to centre), then succeeds. A target that wanders
// more than RepathDistance from the goal of the running order gets a fresh order towards where it is now. Fails at
// once without an AI controller, a pawn that can walk or a target, and later when the target goes or another order
// takes the pawn over. Failing or aborted, it stops its own order, so none outlives it (the pawn still walks the
// one step of input the order gave earlier in that frame, as after any stop).
#include "BehaviorTree/BTTaskNode.h"

class AAIController;
class AActor;

class UBTTask_ChaseTarget : public UBTTaskNode
{
    REFLECTED_CLASS(UBTTask_ChaseTarget, UBTTaskNode)
public:
    struct FMemory
    {
        FVector Goal;
        // The order this task gave; 0 while it has none running.
        uint32 RequestId;
    };

    UBTTask_ChaseTarget();

    // Actor keys.
    FBlackboardKeySelector Target;
    float AcceptanceRadius = 100.0f;
    float RepathDistance = 50.0f;

    uint16 GetInstanceMemorySize() const override { return sizeof(FMemory); }
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    FString GetStaticDescription() const override;
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;

private:
    // Gives the order towards the target's place: InProgress with the order noted, or how it ended at once.
    EBTNodeResult::Type Order(AAIController& AI, const AActor& Goal, FMemory& Memory) const;
    bool IsWithinReach(const AActor& Pawn, const AActor& Goal) const;
};
