#pragma once
// A condition on entering a child of a composite: the child runs only when the condition holds. The runner
// evaluates it on entry only (no flow aborts).
#include "BehaviorTree/BTNode.h"

class UBTDecorator : public UBTNode
{
    REFLECTED_CLASS(UBTDecorator, UBTNode)
public:
    UBTDecorator() = default;

    // Turns the raw condition round.
    bool bInverseCondition = false;

    // The base holds.
    virtual bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
    // The raw condition, inverted when bInverseCondition is set.
    bool EvaluateOnEntry(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
    bool IsInversed() const { return bInverseCondition; }

    // The base adds "condition: passes" or "condition: fails" (what entry would decide now), at any verbosity.
    void DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                               EBTDescriptionVerbosity::Type Verbosity, TArray<FString>& Values) const override;
    // The base: "(not)" and a space before the node's name when inversed, else the name.
    FString GetStaticDescription() const override;
};
