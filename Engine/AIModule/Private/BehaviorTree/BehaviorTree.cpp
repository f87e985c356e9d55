/*
 * Builds a behavior tree and lays it out for running. FBehaviorTreeBuilder adds nodes while the
 * tree is unsealed; Seal then walks down from the root once, numbering nodes and giving each an
 * offset into a memory block. Components running the tree share its nodes but allocate their own
 * block, so per-run state belongs there. Once sealed, the builder makes no more nodes, because
 * indices and offsets are fixed.
 */
#include "BehaviorTree/BehaviorTree.h"

#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/BTTaskNode.h"

namespace
{
// Node memory starts on a boundary any member type is happy with.
constexpr uint32 MemoryAlignment = 16;

uint32 Align(uint32 Offset)
{
    // Rounds up to a multiple of 16: 0 stays 0, 1 and 16 give 16, 20 gives 32. The mask needs a
    // power of two.
    return (Offset + MemoryAlignment - 1) & ~(MemoryAlignment - 1);
}
} // namespace

void UBehaviorTree::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(BlackboardAsset), CPF_None)
        .Property(REFLECT_MEMBER(RootNode), CPF_None)
        .Property(REFLECT_MEMBER(Nodes), CPF_None);
}

uint32 UBehaviorTree::Seal()
{
    // The layout is made once; later runs get the same size back.
    if (bSealed)
        return InstanceMemorySize;
    bSealed = true;
    int32 NextIndex = 0;
    uint32 NextOffset = 0;
    if (RootNode)
        SealNode(*RootNode, nullptr, NextIndex, NextOffset);
    InstanceMemorySize = NextOffset;
    return InstanceMemorySize;
}

// Numbers the node, then its services, then each child's decorators ahead of the child. A root
// with one service and one decorated task gets indices 0, 1, 2 and 3; with memory sizes 4, 0, 20
// and 8 the offsets are 0, 16, 16 and 48, and the total is 64.
void UBehaviorTree::SealNode(UBTNode& Node, UBTCompositeNode* Parent, int32& NextIndex, uint32& NextOffset)
{
    Node.ParentNode = Parent;
    Node.ExecutionIndex = NextIndex++;
    Node.MemoryOffset = NextOffset;
    NextOffset = Align(NextOffset + Node.GetInstanceMemorySize());
    Node.InitializeFromAsset(*this);
    UBTCompositeNode* Composite = Cast<UBTCompositeNode>(&Node);
    if (!Composite)
        return;
    for (UBTService* Service : Composite->Services)
        SealNode(*Service, Composite, NextIndex, NextOffset);
    for (FBTCompositeChild& Child : Composite->Children)
    {
        for (UBTDecorator* Decorator : Child.Decorators)
            SealNode(*Decorator, Composite, NextIndex, NextOffset);
        SealNode(*Child.GetNode(), Composite, NextIndex, NextOffset);
    }
}

UBTNode* FBehaviorTreeBuilder::Make(UClass* Class, UClass* Kind)
{
    // The kind test is what the callers' static_casts rely on.
    if (Tree.bSealed || !Class || !Class->IsChildOf(Kind) || Class->HasAnyClassFlags(CLASS_Abstract))
        return nullptr;
    UBTNode* Node = Cast<UBTNode>(NewObject<UObject>(&Tree, Class));
    if (!Node)
        return nullptr;
    Node->TreeAsset = &Tree;
    Tree.Nodes.Add(Node);
    return Node;
}

UBTCompositeNode* FBehaviorTreeBuilder::Root(UClass* CompositeClass)
{
    if (Tree.RootNode)
        return nullptr;
    UBTCompositeNode* Root = static_cast<UBTCompositeNode*>(Make(CompositeClass, UBTCompositeNode::StaticClass()));
    // A failed Make leaves the root null, so Root can be called again.
    Tree.RootNode = Root;
    return Root;
}

UBTNode* FBehaviorTreeBuilder::Child(UBTCompositeNode& Parent, UClass* NodeClass)
{
    if (Parent.TreeAsset != &Tree || !NodeClass)
        return nullptr;
    const bool bComposite = NodeClass->IsChildOf(UBTCompositeNode::StaticClass());
    UBTNode* Node = Make(NodeClass, bComposite ? UBTCompositeNode::StaticClass() : UBTTaskNode::StaticClass());
    if (!Node)
        return nullptr;
    FBTCompositeChild Entry;
    if (bComposite)
        Entry.ChildComposite = static_cast<UBTCompositeNode*>(Node);
    else
        Entry.ChildTask = static_cast<UBTTaskNode*>(Node);
    // Appended, so the order of Child calls fixes the child indices.
    Parent.Children.Add(Entry);
    Node->ParentNode = &Parent;
    return Node;
}

// Decorators are kept in the parent's entry for the child, not on the node itself. The root has no
// parent, and services and decorators have no such entry, so none of them can be decorated.
UBTDecorator* FBehaviorTreeBuilder::Decorator(UBTNode& Node, UClass* DecoratorClass)
{
    UBTCompositeNode* Parent = Node.ParentNode;
    if (Node.TreeAsset != &Tree || !Parent)
        return nullptr;
    FBTCompositeChild* Entry =
        Parent->Children.FindByPredicate([&Node](const FBTCompositeChild& Child) { return Child.GetNode() == &Node; });
    if (!Entry)
        return nullptr;
    UBTDecorator* Made = static_cast<UBTDecorator*>(Make(DecoratorClass, UBTDecorator::StaticClass()));
    if (Made)
    {
        Entry->Decorators.Add(Made);
        Made->ParentNode = Parent;
    }
    return Made;
}

UBTService* FBehaviorTreeBuilder::Service(UBTCompositeNode& Composite, UClass* ServiceClass)
{
    if (Composite.TreeAsset != &Tree)
        return nullptr;
    UBTService* Made = static_cast<UBTService*>(Make(ServiceClass, UBTService::StaticClass()));
    if (Made)
    {
        Composite.Services.Add(Made);
        Made->ParentNode = &Composite;
    }
    return Made;
}
