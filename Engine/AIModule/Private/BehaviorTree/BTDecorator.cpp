/*
 * Decides whether the child behind a decorator may be entered: subclasses supply the raw
 * condition, and EvaluateOnEntry applies the inversion for both the runner and the debug text.
 */
#include "BehaviorTree/BTDecorator.h"

void UBTDecorator::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract).Property(REFLECT_MEMBER(bInverseCondition), CPF_EditAnywhere);
}

// Passes by default, so a decorator without its own condition admits its child unless inverted.
bool UBTDecorator::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
    (void)OwnerComp;
    (void)NodeMemory;
    return true;
}

bool UBTDecorator::EvaluateOnEntry(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
    // The inequality flips the answer when bInverseCondition is true: raw true becomes false and
    // raw false becomes true.
    return CalculateRawConditionValue(OwnerComp, NodeMemory) != bInverseCondition;
}

void UBTDecorator::DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                         EBTDescriptionVerbosity::Type Verbosity, TArray<FString>& Values) const
{
    Super::DescribeRuntimeValues(OwnerComp, NodeMemory, Verbosity, Values);
    // The condition reads the component's blackboard and pawn without changing them.
    const bool bPasses = EvaluateOnEntry(const_cast<UBehaviorTreeComponent&>(OwnerComp), NodeMemory);
    Values.Add(FString(bPasses ? TEXT("condition: passes") : TEXT("condition: fails")));
}

FString UBTDecorator::GetStaticDescription() const
{
    return bInverseCondition ? FString(TEXT("(not) ")) + GetNodeName() : GetNodeName();
}
