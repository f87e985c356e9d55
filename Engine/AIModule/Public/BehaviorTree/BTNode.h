#pragma once
// The base of every behaviour-tree node. Nodes belong to their tree asset and are shared by every component that
// runs it, so they keep no state of their own between calls: what a node needs per run lives in its instance
// memory, GetInstanceMemorySize bytes of the running component's block, made ready by InitializeMemory when the
// tree starts.
#include "BehaviorTree/BehaviorTreeTypes.h"

class UBehaviorTree;
class UBehaviorTreeComponent;
class UBTCompositeNode;

class UBTNode : public UObject
{
    REFLECTED_CLASS(UBTNode, UObject)
public:
    UBTNode() = default;

    // Shown in place of the type's short name when set.
    FString NodeName;

    // Called for the node's memory when the tree starts (Initialize); the memory is zeroed before.
    virtual void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                  EBTMemoryInit::Type InitType) const;
    virtual uint16 GetInstanceMemorySize() const { return 0; }
    // Lines about the node's state in a running tree, appended to Values. The base adds none.
    virtual void DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                       EBTDescriptionVerbosity::Type Verbosity, TArray<FString>& Values) const;
    // The base: the node's name (see GetNodeName).
    virtual FString GetStaticDescription() const;
    // Resolves every key selector property of the node against the tree's blackboard asset (or to none without
    // one). Called once, before the tree first starts.
    virtual void InitializeFromAsset(UBehaviorTree& Asset);

    // NodeName, or the short name of the node's type.
    FString GetNodeName() const;
    UBehaviorTree* GetTreeAsset() const { return TreeAsset; }
    UBlackboardData* GetBlackboardAsset() const;
    UBTCompositeNode* GetParentNode() const { return ParentNode; }
    // Depth-first position in the tree (the root is 0); INDEX_NONE before the tree is sealed.
    int32 GetExecutionIndex() const { return ExecutionIndex; }
    // Where the node's memory starts in a running component's block.
    uint32 GetMemoryOffset() const { return MemoryOffset; }

private:
    friend class UBehaviorTree;
    friend struct FBehaviorTreeBuilder;
    UBehaviorTree* TreeAsset = nullptr;
    UBTCompositeNode* ParentNode = nullptr;
    int32 ExecutionIndex = INDEX_NONE;
    uint32 MemoryOffset = 0;
};
