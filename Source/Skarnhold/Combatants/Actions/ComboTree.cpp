#include "Combatants/Actions/ComboTree.h"

#include "Animation/AnimSequence.h"

#include <type_traits>

namespace
{
// A step answers a request of its own kind; custom steps also need the same name, since every custom action
// shares the one kind.
bool EntryMatches(const FComboNodeData& Entry, const FActionIdentifier& Identifier)
{
    if (Entry.ID.ActionType != Identifier.ActionType)
        return false;
    return Identifier.ActionType != EActionType::AT_Custom ||
           FActionIdentifier::NamesMatch(Entry.ID.CustomAction, Identifier.CustomAction);
}

template <typename TNode, typename = void> struct THasChildEntries : std::false_type
{
};
template <typename TNode>
struct THasChildEntries<TNode, std::void_t<decltype(std::declval<TNode>().ChildEntries)>> : std::true_type
{
};
} // namespace

FComboTree::FComboTree(const FComboTree& Other) : Tree(Other.Tree) {}

FComboTree& FComboTree::operator=(const FComboTree& Other)
{
    if (this != &Other)
    {
        Tree = Other.Tree;
        // The old index points into the tree just replaced; drop it rather than leave it dangling.
        IsBuilt = false;
        Nodes.Empty();
        CurrentNode = 0;
    }
    return *this;
}

void FComboTree::Build()
{
    IsBuilt = true;
    Nodes.Empty();

    FComboTreeNode Root;
    Root.Entry = &Tree.DefaultEntry;
    Nodes.Add(std::move(Root));
    CurrentNode = 0;

    for (const FComboNode_Depth1& Child : Tree.ChildEntries)
        AddSubtree(0, Child);
}

template <typename TNode> void FComboTree::AddSubtree(int32 Parent, const TNode& Node)
{
    const int32 Index = AddNode(Parent, Node.ComboEntry);
    if constexpr (THasChildEntries<TNode>::value)
    {
        for (const auto& Child : Node.ChildEntries)
            AddSubtree(Index, Child);
    }
}

int32 FComboTree::AddNode(int32 Parent, const FComboNodeData& Entry)
{
    if (!Nodes.IsValidIndex(Parent))
        return INDEX_NONE;
    FComboTreeNode Node;
    Node.Entry = &Entry;
    const int32 Index = Nodes.Add(std::move(Node));
    Nodes[Parent].Children.Add(Index);
    return Index;
}

void FComboTree::EnsureBuilt()
{
    // An index without even its root was never built, whatever the flag says.
    if (!IsBuilt || Nodes.IsEmpty())
        Build();
    // A cursor set from outside to no node stands for the root.
    if (!Nodes.IsValidIndex(CurrentNode))
        CurrentNode = 0;
}

int32 FComboTree::FindMatchingChild(int32 Node, const FActionIdentifier& Identifier) const
{
    for (const int32 Child : Nodes[Node].Children)
    {
        if (EntryMatches(*Nodes[Child].Entry, Identifier))
            return Child;
    }
    return INDEX_NONE;
}

bool FComboTree::HasNextEntry(const FActionIdentifier& Identifier)
{
    EnsureBuilt();
    return FindMatchingChild(CurrentNode, Identifier) != INDEX_NONE;
}

int32 FComboTree::FindNextIndex(const FActionIdentifier& Identifier)
{
    EnsureBuilt();
    const int32 FromCurrent = FindMatchingChild(CurrentNode, Identifier);
    if (FromCurrent != INDEX_NONE)
        return FromCurrent;
    if (CurrentNode != 0)
    {
        // Not a continuation: it may still begin a new combo.
        const int32 FromRoot = FindMatchingChild(0, Identifier);
        if (FromRoot != INDEX_NONE)
            return FromRoot;
    }
    return 0;
}

const FComboNodeData& FComboTree::FindNextEntry(const FActionIdentifier& Identifier)
{
    return *Nodes[FindNextIndex(Identifier)].Entry;
}

void FComboTree::Advance(const FActionIdentifier& Identifier)
{
    CurrentNode = FindNextIndex(Identifier);
    InAction = true;
    TimeLeft = TimeBetweenCombos;
}

int32 FComboTree::NumNextEntries()
{
    EnsureBuilt();
    return Nodes[CurrentNode].Children.Num();
}

int32 FComboTree::NumNextEntries() const
{
    // Unbuilt, the cursor would be on the root, whose children are the tree's first steps; a cursor on no node
    // stands for the root.
    if (!IsBuilt || Nodes.IsEmpty())
        return Tree.ChildEntries.Num();
    return Nodes[Nodes.IsValidIndex(CurrentNode) ? CurrentNode : 0].Children.Num();
}

void FComboTree::TickComboWindow(float DeltaSeconds)
{
    if (InAction)
        return;
    if (TimeLeft > 0.0f)
        TimeLeft -= DeltaSeconds;
    else
        CurrentNode = 0;
}

void FComboNodeData::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(ID), Flags).Property(REFLECT_FIELD(Animation), Flags);
}

void FComboNode_Depth0::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(DefaultEntry), Flags).Property(REFLECT_FIELD(ChildEntries), Flags);
}

// The inner depths all read as an entry and the next depth's children.
template <typename TNode> void ReflectInnerNode(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(&TNode::ComboEntry, TEXT("ComboEntry"), Flags)
        .Property(&TNode::ChildEntries, TEXT("ChildEntries"), Flags);
}

void FComboNode_Depth1::Reflect(FStructBuilder& Struct)
{
    ReflectInnerNode<FComboNode_Depth1>(Struct);
}

void FComboNode_Depth2::Reflect(FStructBuilder& Struct)
{
    ReflectInnerNode<FComboNode_Depth2>(Struct);
}

void FComboNode_Depth3::Reflect(FStructBuilder& Struct)
{
    ReflectInnerNode<FComboNode_Depth3>(Struct);
}

void FComboNode_Depth4::Reflect(FStructBuilder& Struct)
{
    ReflectInnerNode<FComboNode_Depth4>(Struct);
}

void FComboNode_Leaf::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(ComboEntry), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}

void FComboTree::Reflect(FStructBuilder& Struct)
{
    // The editor fills the tree; scripts never see it.
    Struct.Property(REFLECT_FIELD(Tree), CPF_EditAnywhere);
}

void FComboAction::Reflect(FStructBuilder&)
{
    // Nothing of the record is published: only native code keeps it.
}
