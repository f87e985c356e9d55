#pragma once
// Runs its children in order until one fails: it fails with the first that does, and succeeds when all do.
#include "BehaviorTree/BTCompositeNode.h"

class UBTComposite_Sequence : public UBTCompositeNode
{
    REFLECTED_CLASS(UBTComposite_Sequence, UBTCompositeNode)
public:
    UBTComposite_Sequence();
    int32 GetNextChildHandler(int32 PrevChild, EBTNodeResult::Type LastResult,
                              EBTNodeResult::Type& OutResult) const override;
};
