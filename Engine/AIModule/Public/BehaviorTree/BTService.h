#pragma once
// A node that ticks while the runner is inside the composite it belongs to: first in the tick after the branch was
// entered, then every Interval plus or minus up to RandomDeviation seconds, drawn from the running component's
// engine random stream (never from the game's random seam).
#include "BehaviorTree/BTNode.h"

class UBTService : public UBTNode
{
    REFLECTED_CLASS(UBTService, UBTNode)
public:
    UBTService() = default;

    float Interval = 0.5f;
    float RandomDeviation = 0.1f;

    // The base schedules the next tick; without it the service ticks again in the next frame. DeltaSeconds is the
    // time since the service last ticked (or since its branch was entered).
    virtual void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds);

    // "<short type name>: tick every 0.40s..0.60s", or "...: tick every 0.50s" without deviation.
    FString GetStaticDescription() const override;
    // The base adds "next tick in 0.37s" while the service is active, at any verbosity.
    void DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                               EBTDescriptionVerbosity::Type Verbosity, TArray<FString>& Values) const override;
};
