#pragma once
// Holds while the pawn is strictly nearer than DistanceLessThan to the actor or point in TargetKey. An object key
// that holds no actor does not hold.
#include "BehaviorTree/BTDecorator.h"

class UBTDecorator_DistanceTo : public UBTDecorator
{
    REFLECTED_CLASS(UBTDecorator_DistanceTo, UBTDecorator)
public:
    UBTDecorator_DistanceTo();
    ~UBTDecorator_DistanceTo() override = default;

    float DistanceLessThan = 0.0f;
    // Actor keys and vector keys.
    FBlackboardKeySelector TargetKey;

    // At basic verbosity, after the engine's: "Distance Less Than:300.0".
    void DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                               EBTDescriptionVerbosity::Type Verbosity, TArray<FString>& Values) const override;
    FString GetStaticDescription() const override;
    bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
};
