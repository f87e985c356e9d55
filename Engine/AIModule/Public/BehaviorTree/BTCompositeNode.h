#pragma once
// A node that runs its children in order and decides from their results when it is done. A child is entered
// only when all its decorators hold; one that does not counts as failed. The composite's services tick while
// the runner is inside it.
#include "BehaviorTree/BTNode.h"

class UBTDecorator;
class UBTService;
class UBTTaskNode;

struct FBTCompositeChild
{
    // One of the two is set.
    UBTCompositeNode* ChildComposite = nullptr;
    UBTTaskNode* ChildTask = nullptr;
    TArray<UBTDecorator*> Decorators;

    UBTNode* GetNode() const;
};

namespace BTSpecialChild
{
constexpr int32 NotInitialized = -1;
constexpr int32 ReturnToParent = -2;
} // namespace BTSpecialChild

class UBTCompositeNode : public UBTNode
{
    REFLECTED_CLASS(UBTCompositeNode, UBTNode)
public:
    UBTCompositeNode() = default;

    // The child to run after PrevChild (NotInitialized on entry) finished with LastResult, or ReturnToParent
    // with the composite's own result in OutResult. The base runs no child and fails.
    virtual int32 GetNextChildHandler(int32 PrevChild, EBTNodeResult::Type LastResult,
                                      EBTNodeResult::Type& OutResult) const;

    int32 GetChildrenNum() const { return Children.Num(); }
    const FBTCompositeChild& GetChild(int32 Index) const { return Children[Index]; }
    const TArray<UBTService*>& GetServices() const { return Services; }

private:
    friend class UBehaviorTree;
    friend struct FBehaviorTreeBuilder;
    // The tree's node list keeps these alive.
    TArray<FBTCompositeChild> Children;
    TArray<UBTService*> Services;
};
