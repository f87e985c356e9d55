/*
 * Holds what tree nodes have in common: a display name, empty defaults for memory setup and
 * runtime descriptions, and the link to their tree. Sealing the tree calls InitializeFromAsset on
 * each node it reaches, which binds the node's key selectors to the tree's blackboard.
 */
#include "BehaviorTree/BTNode.h"

#include "BehaviorTree/BehaviorTree.h"

void UBTNode::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract).Property(REFLECT_MEMBER(NodeName), CPF_EditAnywhere);
}

void UBTNode::InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTMemoryInit::Type InitType) const
{
    (void)OwnerComp;
    (void)NodeMemory;
    (void)InitType;
}

void UBTNode::DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                    EBTDescriptionVerbosity::Type Verbosity, TArray<FString>& Values) const
{
    (void)OwnerComp;
    (void)NodeMemory;
    (void)Verbosity;
    (void)Values;
}

FString UBTNode::GetStaticDescription() const
{
    return GetNodeName();
}

void UBTNode::InitializeFromAsset(UBehaviorTree& Asset)
{
    TreeAsset = &Asset;
    // Works through reflection, so a selector member that its class does not register in Reflect
    // is not resolved. Without a blackboard asset, selectors are reset so that no earlier
    // resolution lingers.
    for (FProperty* Property : GetClass()->GetAllProperties())
    {
        if (Property->GetStruct() != FBlackboardKeySelector::StaticStruct())
            continue;
        FBlackboardKeySelector& Selector = *Property->ContainerPtrToValuePtr<FBlackboardKeySelector>(this);
        if (Asset.BlackboardAsset)
            Selector.ResolveSelectedKey(*Asset.BlackboardAsset);
        else
            Selector.ResetResolution();
    }
}

FString UBTNode::GetNodeName() const
{
    return NodeName.Len() > 0 ? NodeName : UBehaviorTreeTypes::GetShortTypeName(this);
}

UBlackboardData* UBTNode::GetBlackboardAsset() const
{
    return TreeAsset ? TreeAsset->BlackboardAsset : nullptr;
}
