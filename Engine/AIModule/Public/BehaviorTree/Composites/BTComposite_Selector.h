#pragma once
// Runs its children in order until one succeeds: it succeeds with the first that does, and fails when none does.
#include "BehaviorTree/BTCompositeNode.h"

class UBTComposite_Selector : public UBTCompositeNode
{
    REFLECTED_CLASS(UBTComposite_Selector, UBTCompositeNode)
public:
    UBTComposite_Selector();
    int32 GetNextChildHandler(int32 PrevChild, EBTNodeResult::Type LastResult,
                              EBTNodeResult::Type& OutResult) const override;
};
