/*
 * Runs children in order while they succeed; any other result, Aborted included, ends it as
 * Failed, and a sequence without children succeeds.
 */
#include "BehaviorTree/Composites/BTComposite_Sequence.h"

void UBTComposite_Sequence::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

UBTComposite_Sequence::UBTComposite_Sequence()
{
    NodeName = TEXT("Sequence");
}

int32 UBTComposite_Sequence::GetNextChildHandler(int32 PrevChild, EBTNodeResult::Type LastResult,
                                                 EBTNodeResult::Type& OutResult) const
{
    if (PrevChild != BTSpecialChild::NotInitialized && LastResult != EBTNodeResult::Succeeded)
    {
        OutResult = EBTNodeResult::Failed;
        return BTSpecialChild::ReturnToParent;
    }
    // With three children, PrevChild 1 gives 2, while PrevChild 2 gives 3 and ends the run.
    const int32 Next = PrevChild == BTSpecialChild::NotInitialized ? 0 : PrevChild + 1;
    if (Next < GetChildrenNum())
        return Next;
    OutResult = EBTNodeResult::Succeeded;
    return BTSpecialChild::ReturnToParent;
}
