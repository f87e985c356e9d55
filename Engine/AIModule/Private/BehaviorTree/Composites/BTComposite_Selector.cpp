/*
 * Tries children in order until one succeeds, which ends it as Succeeded; running out of children
 * ends it as Failed, so a selector without children fails.
 */
#include "BehaviorTree/Composites/BTComposite_Selector.h"

void UBTComposite_Selector::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

UBTComposite_Selector::UBTComposite_Selector()
{
    NodeName = TEXT("Selector");
}

int32 UBTComposite_Selector::GetNextChildHandler(int32 PrevChild, EBTNodeResult::Type LastResult,
                                                 EBTNodeResult::Type& OutResult) const
{
    // On entry no child has run yet, so LastResult is not looked at.
    if (PrevChild != BTSpecialChild::NotInitialized && LastResult == EBTNodeResult::Succeeded)
    {
        OutResult = EBTNodeResult::Succeeded;
        return BTSpecialChild::ReturnToParent;
    }
    const int32 Next = PrevChild == BTSpecialChild::NotInitialized ? 0 : PrevChild + 1;
    if (Next < GetChildrenNum())
        return Next;
    OutResult = EBTNodeResult::Failed;
    return BTSpecialChild::ReturnToParent;
}
