#pragma once
// Launches the pawn's path follower (forced) and succeeds once it is no longer launched; fails without a follower,
// when it refuses to launch, or once it has gone. An abort unlaunches a follower this task launched.
#include "BehaviorTree/BTTaskNode.h"

class UPathFollower;

class UBTTask_FollowPath : public UBTTaskNode
{
    REFLECTED_CLASS(UBTTask_FollowPath, UBTTaskNode)
public:
    struct FMemory
    {
        // Weak, since node memory is no reference the collector sees.
        TWeakObjectPtr<UPathFollower> Follower;
        bool bLaunched;
    };

    UBTTask_FollowPath();
    ~UBTTask_FollowPath() override = default;

    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    uint16 GetInstanceMemorySize() const override { return sizeof(FMemory); }
    FString GetStaticDescription() const override;
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
};
