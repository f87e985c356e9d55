/*
 * Common base of the nodes that choose among children, where a child is a composite or a task and
 * subclasses override GetNextChildHandler to make the choice.
 */
#include "BehaviorTree/BTCompositeNode.h"

#include "BehaviorTree/BTTaskNode.h"

void UBTCompositeNode::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract);
}

UBTNode* FBTCompositeChild::GetNode() const
{
    if (ChildComposite)
        return ChildComposite;
    return ChildTask;
}

// Without an override no child is visited: the composite closes at once as failed.
int32 UBTCompositeNode::GetNextChildHandler(int32 PrevChild, EBTNodeResult::Type LastResult,
                                            EBTNodeResult::Type& OutResult) const
{
    (void)PrevChild;
    (void)LastResult;
    OutResult = EBTNodeResult::Failed;
    return BTSpecialChild::ReturnToParent;
}
