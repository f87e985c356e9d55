#pragma once
// Combo trees: which action may follow which within a combo of up to five steps, and the animation of each step.
// Designers fill the nested nodes in the editor; at run time the tree keeps a flat index of its nodes and a cursor
// on the node of the last action started, which falls back to the root when the combo window runs out.
#include "Combat/AttackCreationData.h"
#include "Combatants/Actions/ActionIdentifier.h"
#include "CoreUObject.h"

class UAnimSequence;

// One step of a combo.
struct FComboNodeData
{
    REFLECTED_STRUCT(FComboNodeData)

    // The action that makes this step.
    FActionIdentifier ID;
    // When set, replaces the slot's animation as the step starts.
    UAnimSequence* Animation = nullptr;
};

// The nodes below the root, one type per depth: the depth fixes the type of the children, so no combo runs deeper
// than five steps.
struct FComboNode_Leaf
{
    REFLECTED_STRUCT(FComboNode_Leaf)

    FComboNodeData ComboEntry;
};

struct FComboNode_Depth4
{
    REFLECTED_STRUCT(FComboNode_Depth4)

    FComboNodeData ComboEntry;
    TArray<FComboNode_Leaf> ChildEntries;
};

struct FComboNode_Depth3
{
    REFLECTED_STRUCT(FComboNode_Depth3)

    FComboNodeData ComboEntry;
    TArray<FComboNode_Depth4> ChildEntries;
};

struct FComboNode_Depth2
{
    REFLECTED_STRUCT(FComboNode_Depth2)

    FComboNodeData ComboEntry;
    TArray<FComboNode_Depth3> ChildEntries;
};

struct FComboNode_Depth1
{
    REFLECTED_STRUCT(FComboNode_Depth1)

    FComboNodeData ComboEntry;
    TArray<FComboNode_Depth2> ChildEntries;
};

// The root: what a request that continues nothing lands on, and the first steps of every combo.
struct FComboNode_Depth0
{
    REFLECTED_STRUCT(FComboNode_Depth0)

    FComboNodeData DefaultEntry;
    TArray<FComboNode_Depth1> ChildEntries;
};

// One node of the flat index. Entry points into the tree the index was built from, so the index is only good for
// that tree as it was then.
struct FComboTreeNode
{
    // Indices into the tree's Nodes, in ChildEntries order.
    TArray<int32> Children;
    const FComboNodeData* Entry = nullptr;
};

// One combatant's combo tree with its cursor and combo window.
struct FComboTree
{
    REFLECTED_STRUCT(FComboTree)

    FComboTree() = default;
    // A copy takes only the designed tree; it has no index yet, so its first query builds one with the cursor on the
    // root. Moves copy too: the root's entry lives inside the tree, so a moved index would point at the old one.
    FComboTree(const FComboTree& Other);
    FComboTree& operator=(const FComboTree& Other);
    ~FComboTree() = default;

    // Rebuilds Nodes from Tree and puts the cursor on the root.
    void Build();
    // Appends a node under Parent for an entry that lives in Tree; returns its index, or INDEX_NONE when Parent is
    // not a node.
    int32 AddNode(int32 Parent, const FComboNodeData& Entry);
    // Whether a child of the current node matches. The root's children count only while the cursor is on the root.
    bool HasNextEntry(const FActionIdentifier& Identifier);
    // The matching child of the current node, else the matching child of the root, else the root (0).
    int32 FindNextIndex(const FActionIdentifier& Identifier);
    const FComboNodeData& FindNextEntry(const FActionIdentifier& Identifier);
    // An action starts: the cursor moves to its node and the combo window restarts.
    void Advance(const FActionIdentifier& Identifier);
    // How many steps may follow the current node.
    int32 NumNextEntries();
    // The same for a reader that may not build: the index as it would be once built.
    int32 NumNextEntries() const;
    // One tick of the combo window: it counts down only while no action of the tree is in progress, and once it has
    // run out the cursor returns to the root.
    void TickComboWindow(float DeltaSeconds);

    // Length of the combo window in seconds; the action manager sets it from its own setting.
    float TimeBetweenCombos = 1.0f;
    FComboNode_Depth0 Tree;
    // An action started through the tree is in progress; the window waits.
    bool InAction = false;
    float TimeLeft = 0.0f;
    // Nodes matches Tree.
    bool IsBuilt = false;
    // Flat index of Tree; 0 is the root.
    TArray<FComboTreeNode> Nodes;
    // Index in Nodes of the last step started.
    int32 CurrentNode = 0;

private:
    // Builds when needed and keeps the cursor on a node.
    void EnsureBuilt();
    // The first child of Node that Identifier names, or INDEX_NONE.
    int32 FindMatchingChild(int32 Node, const FActionIdentifier& Identifier) const;
    template <typename TNode> void AddSubtree(int32 Parent, const TNode& Node);
};

REFLECTED_ENUM(EComboStatus, None, Valid, Invalid, EComboStatus_MAX)

// The action manager's record of the action that waits to follow the running one.
struct FComboAction
{
    REFLECTED_STRUCT(FComboAction)

    // A copy of the slot of the waiting action.
    FAttackCreationDataGroup Action;
    // None: nothing decided; Valid: Action waits for the running action to end; Invalid: a press was refused.
    EComboStatus Status = EComboStatus::None;
    // The waiting action's button was let go before it started.
    bool Released = false;
};
