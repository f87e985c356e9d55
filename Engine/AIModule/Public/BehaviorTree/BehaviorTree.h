#pragma once
// A behaviour tree asset: its root composite, every node of it, and the blackboard asset its nodes read. Content
// builds trees in code with FBehaviorTreeBuilder. The first start seals a tree: it numbers the nodes depth first,
// lays out their memory and resolves their key selectors; a sealed tree takes no more nodes, so every component
// running it agrees on its layout.
#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/BTTaskNode.h"
#include "BehaviorTree/BlackboardData.h"

class UBehaviorTree : public UObject
{
    REFLECTED_CLASS(UBehaviorTree, UObject)
public:
    UBehaviorTree() = default;

    UBlackboardData* BlackboardAsset = nullptr;

    UBTCompositeNode* GetRootNode() const { return RootNode; }
    const TArray<UBTNode*>& GetNodes() const { return Nodes; }
    bool IsSealed() const { return bSealed; }
    // Seals the tree (once). Returns the size of a component's memory block for it.
    uint32 Seal();
    uint32 GetInstanceMemorySize() const { return InstanceMemorySize; }

private:
    friend struct FBehaviorTreeBuilder;
    void SealNode(UBTNode& Node, UBTCompositeNode* Parent, int32& NextIndex, uint32& NextOffset);

    UBTCompositeNode* RootNode = nullptr;
    // Every node the builder made, in the order it made them; holds them alive.
    TArray<UBTNode*> Nodes;
    uint32 InstanceMemorySize = 0;
    bool bSealed = false;
};

// Builds a tree's nodes. Each call makes a node of the given class inside the tree and returns it, so the caller
// sets its properties; it returns none (making nothing) when the tree is sealed, the class is abstract or not of
// the kind asked for, or the place is wrong (a second root; a parent or decorated node not of this tree; a
// decorator for the root).
struct FBehaviorTreeBuilder
{
    explicit FBehaviorTreeBuilder(UBehaviorTree& InTree) : Tree(InTree) {}

    UBTCompositeNode* Root(UClass* CompositeClass);
    // A composite or task class, appended to Parent's children.
    UBTNode* Child(UBTCompositeNode& Parent, UClass* NodeClass);
    // A condition on entering Node, which must be a child in this tree.
    UBTDecorator* Decorator(UBTNode& Node, UClass* DecoratorClass);
    UBTService* Service(UBTCompositeNode& Composite, UClass* ServiceClass);

    // Typed forms; a class of the wrong kind gives none.
    template <typename T> T* Root() { return Cast<T>(static_cast<UBTNode*>(Root(T::StaticClass()))); }
    template <typename T> T* Child(UBTCompositeNode& Parent) { return Cast<T>(Child(Parent, T::StaticClass())); }
    template <typename T> T* Decorator(UBTNode& Node)
    {
        return Cast<T>(static_cast<UBTNode*>(Decorator(Node, T::StaticClass())));
    }
    template <typename T> T* Service(UBTCompositeNode& Composite)
    {
        return Cast<T>(static_cast<UBTNode*>(Service(Composite, T::StaticClass())));
    }

private:
    UBTNode* Make(UClass* Class, UClass* Kind);
    UBehaviorTree& Tree;
};
