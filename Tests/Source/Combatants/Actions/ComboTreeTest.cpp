// Combo trees: the flat index, which step a request lands on, the combo window, and copies.
#include "Combatants/Actions/ComboTree.h"

#include "Animation/AnimSequence.h"
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// A component that carries a tree the way the action manager does, for template copies and collection.
class UComboTestComponent : public UActorComponent
{
    REFLECTED_CLASS(UComboTestComponent, UActorComponent)
public:
    FComboTree Combos;
};

void UComboTestComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Combos), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}

// A combatant stand-in whose component is a default subobject, so each spawn copies the template's tree.
class AComboTestActor : public AActor
{
    REFLECTED_CLASS(AComboTestActor, AActor)
public:
    AComboTestActor() { Component = CreateDefaultSubobject<UComboTestComponent>(TEXT("ActionManager")); }
    UComboTestComponent* Component = nullptr;
};

void AComboTestActor::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Component));
}

namespace
{
FActionIdentifier Id(EActionType Type, const TCHAR* Name = TEXT(""))
{
    FActionIdentifier Out;
    Out.ActionType = Type;
    Out.CustomAction = Name;
    return Out;
}

FComboNodeData Step(EActionType Type, const TCHAR* Name = TEXT(""), UAnimSequence* Animation = nullptr)
{
    FComboNodeData Out;
    Out.ID = Id(Type, Name);
    Out.Animation = Animation;
    return Out;
}

constexpr EActionType Focus = EActionType::AT_AttackFocus;
constexpr EActionType Sweep = EActionType::AT_AttackSweep;
constexpr EActionType Spell = EActionType::AT_AttackSpell;
constexpr EActionType Dash = EActionType::AT_Dash;
constexpr EActionType Block = EActionType::AT_Block;
constexpr EActionType Custom = EActionType::AT_Custom;

// The tree most tests use, with the index each node gets when flattened:
//   0 root (Focus, RootAnimation)
//   1   Focus
//   2     Sweep
//   3       Focus
//   4         Spell
//   5           Dash (a leaf: the fifth step)
//   6     Sweep (a second Sweep under the same node: never reached)
//   7     Custom "Grow" (GrowAnimation)
//   8   Sweep
//   9   Custom "GrowWeapon"
//  10   Custom "Grow" (BigGrowAnimation; only reached from the root)
class ComboTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RootAnimation = NewObject<UAnimSequence>(nullptr, nullptr, FName(TEXT("A_Root")));
        GrowAnimation = NewObject<UAnimSequence>(nullptr, nullptr, FName(TEXT("A_Grow")));
        BigGrowAnimation = NewObject<UAnimSequence>(nullptr, nullptr, FName(TEXT("A_BigGrow")));
        FComboNode_Depth0& Root = Tree.Tree;
        Root.DefaultEntry = Step(Focus, TEXT(""), RootAnimation);

        FComboNode_Depth4 Fourth;
        Fourth.ComboEntry = Step(Spell);
        Fourth.ChildEntries.AddDefaulted();
        Fourth.ChildEntries[0].ComboEntry = Step(Dash);
        FComboNode_Depth3 Third;
        Third.ComboEntry = Step(Focus);
        Third.ChildEntries.Add(Fourth);
        FComboNode_Depth1 First;
        First.ComboEntry = Step(Focus);
        First.ChildEntries.AddDefaulted(3);
        First.ChildEntries[0].ComboEntry = Step(Sweep);
        First.ChildEntries[0].ChildEntries.Add(Third);
        First.ChildEntries[1].ComboEntry = Step(Sweep);
        First.ChildEntries[2].ComboEntry = Step(Custom, TEXT("Grow"), GrowAnimation);
        Root.ChildEntries.Add(First);
        Root.ChildEntries.AddDefaulted(3);
        Root.ChildEntries[1].ComboEntry = Step(Sweep);
        Root.ChildEntries[2].ComboEntry = Step(Custom, TEXT("GrowWeapon"));
        Root.ChildEntries[3].ComboEntry = Step(Custom, TEXT("Grow"), BigGrowAnimation);
    }

    // The fifth step, the leaf.
    static FComboNodeData& LeafOf(FComboTree& T)
    {
        return T.Tree.ChildEntries[0].ChildEntries[0].ChildEntries[0].ChildEntries[0].ChildEntries[0].ComboEntry;
    }

    // The entries of the tree in flattened order, as the index must point at them.
    static std::vector<const FComboNodeData*> EntriesInOrder(const FComboTree& T)
    {
        const FComboNode_Depth0& R = T.Tree;
        const FComboNode_Depth1& A = R.ChildEntries[0];
        const FComboNode_Depth2& B = A.ChildEntries[0];
        const FComboNode_Depth3& C = B.ChildEntries[0];
        const FComboNode_Depth4& D = C.ChildEntries[0];
        return {&R.DefaultEntry,
                &A.ComboEntry,
                &B.ComboEntry,
                &C.ComboEntry,
                &D.ComboEntry,
                &D.ChildEntries[0].ComboEntry,
                &A.ChildEntries[1].ComboEntry,
                &A.ChildEntries[2].ComboEntry,
                &R.ChildEntries[1].ComboEntry,
                &R.ChildEntries[2].ComboEntry,
                &R.ChildEntries[3].ComboEntry};
    }

    static void ExpectIndexOf(const FComboTree& T)
    {
        const std::vector<const FComboNodeData*> Entries = EntriesInOrder(T);
        const std::vector<std::vector<int32>> Children = {
            {1, 8, 9, 10}, {2, 6, 7}, {3}, {4}, {5}, {}, {}, {}, {}, {}, {}};
        ASSERT_EQ(T.Nodes.Num(), static_cast<int32>(Entries.size()));
        for (int32 i = 0; i < T.Nodes.Num(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(T.Nodes[i].Entry, Entries[i]);
            EXPECT_EQ(std::vector<int32>(T.Nodes[i].Children.begin(), T.Nodes[i].Children.end()), Children[i]);
        }
    }

    FComboTree Tree;
    UAnimSequence* RootAnimation = nullptr;
    UAnimSequence* GrowAnimation = nullptr;
    UAnimSequence* BigGrowAnimation = nullptr;
};
} // namespace

TEST(ComboTypesTest, Defaults)
{
    const FActionIdentifier Identifier;
    EXPECT_EQ(Identifier.ActionType, EActionType::AT_AttackFocus);
    EXPECT_TRUE(Identifier.CustomAction.IsEmpty());

    const FComboNodeData Data;
    EXPECT_EQ(Data.ID.ActionType, EActionType::AT_AttackFocus);
    EXPECT_TRUE(Data.ID.CustomAction.IsEmpty());
    EXPECT_EQ(Data.Animation, nullptr);

    const FComboTree Tree;
    EXPECT_FLOAT_EQ(Tree.TimeBetweenCombos, 1.0f);
    EXPECT_EQ(Tree.Tree.ChildEntries.Num(), 0);
    EXPECT_EQ(Tree.Tree.DefaultEntry.Animation, nullptr);
    EXPECT_FALSE(Tree.InAction);
    EXPECT_FLOAT_EQ(Tree.TimeLeft, 0.0f);
    EXPECT_FALSE(Tree.IsBuilt);
    EXPECT_EQ(Tree.Nodes.Num(), 0);
    EXPECT_EQ(Tree.CurrentNode, 0);

    const FComboAction Action;
    EXPECT_EQ(Action.Status, EComboStatus::None);
    EXPECT_FALSE(Action.Released);
    EXPECT_EQ(Action.Action.ActionType, EActionType::AT_AttackFocus);
    EXPECT_FLOAT_EQ(Action.Action.SpeedMultiplier, 3.0f);
    EXPECT_TRUE(Action.Action.Interruptable);
}

TEST(ComboTypesTest, ComboActionCopiesAllThree)
{
    FComboAction Source;
    Source.Action.ActionType = EActionType::AT_Dash;
    Source.Action.CustomAction = TEXT("Roll");
    Source.Status = EComboStatus::Valid;
    Source.Released = true;
    FComboAction Copy;
    Copy = Source;
    EXPECT_EQ(Copy.Action.ActionType, EActionType::AT_Dash);
    EXPECT_EQ(Copy.Action.CustomAction, FString(TEXT("Roll")));
    EXPECT_EQ(Copy.Status, EComboStatus::Valid);
    EXPECT_TRUE(Copy.Released);
}

TEST(ComboTypesTest, ActionNamesMatchIgnoringCaseOnly)
{
    struct FCase
    {
        const TCHAR* A;
        const TCHAR* B;
        bool bMatch;
    };
    const FCase Cases[] = {
        {TEXT("GrowWeapon"), TEXT("GrowWeapon"), true},
        {TEXT("GrowWeapon"), TEXT("growweapon"), true},
        {TEXT("GROWWEAPON"), TEXT("growWeapon"), true},
        {TEXT(""), TEXT(""), true},
        {TEXT(""), TEXT("Grow"), false},
        {TEXT("Grow"), TEXT(""), false},
        {TEXT("Grow"), TEXT("GrowWeapon"), false},
        {TEXT("GrowWeapon"), TEXT("Grow"), false},
        {TEXT("Grow Weapon"), TEXT("GrowWeapon"), false},
        {TEXT("Grow1"), TEXT("grow1"), true},
        {TEXT("Grow1"), TEXT("Grow2"), false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.A).ToUtf8() + " / " + FString(C.B).ToUtf8());
        EXPECT_EQ(FActionIdentifier::NamesMatch(FString(C.A), FString(C.B)), C.bMatch);
    }
}

TEST_F(ComboTreeTest, BuildFlattensDepthFirstParentsBeforeChildren)
{
    Tree.CurrentNode = 3;
    Tree.Build();
    EXPECT_TRUE(Tree.IsBuilt);
    EXPECT_EQ(Tree.CurrentNode, 0);
    ExpectIndexOf(Tree);

    // A second build starts from nothing: no node and no child is listed twice.
    Tree.Build();
    ExpectIndexOf(Tree);
}

TEST_F(ComboTreeTest, FirstQueryBuildsTheIndex)
{
    EXPECT_FALSE(Tree.IsBuilt);
    EXPECT_TRUE(Tree.HasNextEntry(Id(Focus)));
    EXPECT_TRUE(Tree.IsBuilt);
    ExpectIndexOf(Tree);

    FComboTree Other = Tree;
    EXPECT_EQ(Other.NumNextEntries(), 4);
    EXPECT_TRUE(Other.IsBuilt);
}

TEST_F(ComboTreeTest, AddNodeAppendsUnderItsParent)
{
    Tree.Build();
    const FComboNodeData Extra = Step(Block);
    const int32 Index = Tree.AddNode(8, Extra);
    EXPECT_EQ(Index, 11);
    ASSERT_EQ(Tree.Nodes.Num(), 12);
    EXPECT_EQ(Tree.Nodes[11].Entry, &Extra);
    EXPECT_EQ(Tree.Nodes[11].Children.Num(), 0);
    ASSERT_EQ(Tree.Nodes[8].Children.Num(), 1);
    EXPECT_EQ(Tree.Nodes[8].Children[0], 11);

    // A parent that is no node adds nothing.
    EXPECT_EQ(Tree.AddNode(12, Extra), INDEX_NONE);
    EXPECT_EQ(Tree.AddNode(-1, Extra), INDEX_NONE);
    EXPECT_EQ(Tree.Nodes.Num(), 12);
}

TEST_F(ComboTreeTest, RequestsFromTheRoot)
{
    struct FCase
    {
        FActionIdentifier Request;
        int32 Index;
    };
    const FCase Cases[] = {
        {Id(Focus), 1},
        // Names of other kinds are not compared.
        {Id(Focus, TEXT("Anything")), 1},
        {Id(Sweep), 8},
        {Id(Custom, TEXT("GrowWeapon")), 9},
        {Id(Custom, TEXT("gROWwEAPON")), 9},
        // The first custom step of the same name, wherever it is among the root's children.
        {Id(Custom, TEXT("grow")), 10},
        // An unnamed custom request matches no named custom step.
        {Id(Custom), 0},
        {Id(Custom, TEXT("Shrink")), 0},
        {Id(Spell), 0},
        {Id(Block), 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(C.Request.ActionType) << " "
                                        << C.Request.CustomAction.ToUtf8());
        EXPECT_EQ(Tree.CurrentNode, 0);
        EXPECT_EQ(Tree.HasNextEntry(C.Request), C.Index != 0);
        EXPECT_EQ(Tree.FindNextIndex(C.Request), C.Index);
        EXPECT_EQ(&Tree.FindNextEntry(C.Request), Tree.Nodes[C.Index].Entry);
    }
}

TEST_F(ComboTreeTest, NextStepFromTheCurrentNodeThenTheRoot)
{
    Tree.Advance(Id(Focus));
    ASSERT_EQ(Tree.CurrentNode, 1);
    EXPECT_EQ(Tree.NumNextEntries(), 3);
    struct FCase
    {
        FActionIdentifier Request;
        bool bContinues;
        int32 Index;
    };
    const FCase Cases[] = {
        // Of two Sweep children only the first is ever found; the root's Sweep loses to both.
        {Id(Sweep), true, 2},
        // The current node's "Grow", not the root's.
        {Id(Custom, TEXT("GROW")), true, 7},
        // Not a continuation, but the start of another combo.
        {Id(Custom, TEXT("GrowWeapon")), false, 9},
        {Id(Focus), false, 1},
        // Neither: the root itself.
        {Id(Spell), false, 0},
        {Id(Custom), false, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(C.Request.ActionType) << " "
                                        << C.Request.CustomAction.ToUtf8());
        EXPECT_EQ(Tree.HasNextEntry(C.Request), C.bContinues);
        EXPECT_EQ(Tree.FindNextIndex(C.Request), C.Index);
        EXPECT_EQ(&Tree.FindNextEntry(C.Request), Tree.Nodes[C.Index].Entry);
        // Queries leave the cursor where it is.
        EXPECT_EQ(Tree.CurrentNode, 1);
    }
}

TEST_F(ComboTreeTest, FiveStepsToALeafThenBackToTheRootsChildren)
{
    Tree.TimeBetweenCombos = 0.75f;
    const EActionType Combo[] = {Focus, Sweep, Focus, Spell, Dash};
    const int32 Expected[] = {1, 2, 3, 4, 5};
    for (int32 i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        Tree.InAction = false;
        Tree.TimeLeft = 0.0f;
        EXPECT_EQ(Tree.HasNextEntry(Id(Combo[i])), true);
        Tree.Advance(Id(Combo[i]));
        EXPECT_EQ(Tree.CurrentNode, Expected[i]);
        EXPECT_TRUE(Tree.InAction);
        EXPECT_FLOAT_EQ(Tree.TimeLeft, 0.75f);
    }
    // The leaf has no children: nothing continues, and a first step starts over.
    EXPECT_EQ(Tree.NumNextEntries(), 0);
    EXPECT_FALSE(Tree.HasNextEntry(Id(Focus)));
    EXPECT_EQ(Tree.FindNextIndex(Id(Sweep)), 8);
    Tree.Advance(Id(Focus));
    EXPECT_EQ(Tree.CurrentNode, 1);
}

TEST_F(ComboTreeTest, ARequestMatchingNothingLandsOnTheRootAndItsAnimation)
{
    Tree.Advance(Id(Focus));
    Tree.Advance(Id(Sweep));
    ASSERT_EQ(Tree.CurrentNode, 2);
    const FComboNodeData& Entry = Tree.FindNextEntry(Id(Block));
    EXPECT_EQ(&Entry, &Tree.Tree.DefaultEntry);
    EXPECT_EQ(Entry.Animation, RootAnimation);
    Tree.Advance(Id(Block));
    EXPECT_EQ(Tree.CurrentNode, 0);
    EXPECT_TRUE(Tree.InAction);
}

TEST_F(ComboTreeTest, StepAnimationsComeWithTheirEntries)
{
    EXPECT_EQ(Tree.FindNextEntry(Id(Custom, TEXT("Grow"))).Animation, BigGrowAnimation);
    Tree.Advance(Id(Focus));
    EXPECT_EQ(Tree.FindNextEntry(Id(Custom, TEXT("Grow"))).Animation, GrowAnimation);
    EXPECT_EQ(Tree.FindNextEntry(Id(Sweep)).Animation, nullptr);
}

TEST(ComboTreeEmptyTest, OnlyTheRoot)
{
    FComboTree Tree;
    Tree.Tree.DefaultEntry = Step(Sweep);
    const FActionIdentifier Requests[] = {Id(Focus), Id(Sweep), Id(Custom, TEXT("GrowWeapon")), Id(Custom)};
    for (const FActionIdentifier& Request : Requests)
    {
        SCOPED_TRACE(static_cast<int>(Request.ActionType));
        EXPECT_FALSE(Tree.HasNextEntry(Request));
        EXPECT_EQ(Tree.FindNextIndex(Request), 0);
        EXPECT_EQ(&Tree.FindNextEntry(Request), &Tree.Tree.DefaultEntry);
        Tree.Advance(Request);
        EXPECT_EQ(Tree.CurrentNode, 0);
    }
    EXPECT_EQ(Tree.Nodes.Num(), 1);
    EXPECT_EQ(Tree.NumNextEntries(), 0);
}

TEST_F(ComboTreeTest, TheWindowCountsDownOnlyOutOfAction)
{
    Tree.TimeBetweenCombos = 0.5f;
    Tree.Advance(Id(Focus));
    // However long the action runs, the window waits and the cursor stays.
    for (int32 i = 0; i < 100; ++i)
        Tree.TickComboWindow(0.2f);
    EXPECT_EQ(Tree.CurrentNode, 1);
    EXPECT_FLOAT_EQ(Tree.TimeLeft, 0.5f);

    // The action ends: 0.5 -> 0.3 -> 0.1 -> -0.1, and only the tick after that moves the cursor.
    Tree.InAction = false;
    const float Left[] = {0.3f, 0.1f, -0.1f};
    for (const float Expected : Left)
    {
        Tree.TickComboWindow(0.2f);
        EXPECT_NEAR(Tree.TimeLeft, Expected, 1e-6f);
        EXPECT_EQ(Tree.CurrentNode, 1);
    }
    EXPECT_TRUE(Tree.HasNextEntry(Id(Sweep)));
    Tree.TickComboWindow(0.2f);
    EXPECT_EQ(Tree.CurrentNode, 0);
    EXPECT_NEAR(Tree.TimeLeft, -0.1f, 1e-6f);
    // From the root again: the root's own steps.
    EXPECT_EQ(Tree.FindNextIndex(Id(Custom, TEXT("GROW"))), 10);
    EXPECT_EQ(Tree.FindNextIndex(Id(Sweep)), 8);
}

TEST_F(ComboTreeTest, AZeroWindowClosesOnTheFirstTickAfterTheAction)
{
    Tree.TimeBetweenCombos = 0.0f;
    Tree.Advance(Id(Focus));
    EXPECT_FLOAT_EQ(Tree.TimeLeft, 0.0f);
    Tree.TickComboWindow(1.0f / 60.0f);
    EXPECT_EQ(Tree.CurrentNode, 1);
    Tree.InAction = false;
    Tree.TickComboWindow(1.0f / 60.0f);
    EXPECT_EQ(Tree.CurrentNode, 0);
}

TEST_F(ComboTreeTest, ANewStepRestartsTheWindow)
{
    Tree.TimeBetweenCombos = 0.5f;
    Tree.Advance(Id(Focus));
    Tree.InAction = false;
    Tree.TickComboWindow(0.4f);
    EXPECT_NEAR(Tree.TimeLeft, 0.1f, 1e-6f);
    Tree.Advance(Id(Sweep));
    EXPECT_EQ(Tree.CurrentNode, 2);
    EXPECT_FLOAT_EQ(Tree.TimeLeft, 0.5f);
}

TEST_F(ComboTreeTest, ACursorOnNoNodeStandsForTheRoot)
{
    Tree.Build();
    for (const int32 Cursor : {11, 1000, -1})
    {
        SCOPED_TRACE(Cursor);
        Tree.CurrentNode = Cursor;
        EXPECT_TRUE(Tree.HasNextEntry(Id(Sweep)));
        EXPECT_EQ(Tree.CurrentNode, 0);
        Tree.CurrentNode = Cursor;
        EXPECT_EQ(Tree.FindNextIndex(Id(Sweep)), 8);
        Tree.CurrentNode = Cursor;
        EXPECT_EQ(Tree.NumNextEntries(), 4);
    }
    // A flag that claims an index that is not there rebuilds it.
    Tree.Nodes.Empty();
    EXPECT_EQ(Tree.FindNextIndex(Id(Focus)), 1);
    ExpectIndexOf(Tree);
}

TEST_F(ComboTreeTest, ACopyTakesTheTreeDeeplyAndBuildsItsOwnIndex)
{
    Tree.TimeBetweenCombos = 0.5f;
    Tree.Advance(Id(Focus));
    Tree.Advance(Id(Sweep));
    Tree.TimeLeft = 0.25f;

    const FComboTree Constructed(Tree);
    FComboTree Assigned;
    Assigned.TimeBetweenCombos = 2.0f;
    Assigned.InAction = true;
    Assigned.TimeLeft = 1.5f;
    Assigned.Build();
    Assigned = Tree;

    // The run-time state is not taken from the source.
    EXPECT_FLOAT_EQ(Constructed.TimeBetweenCombos, 1.0f);
    EXPECT_FALSE(Constructed.InAction);
    EXPECT_FLOAT_EQ(Constructed.TimeLeft, 0.0f);
    EXPECT_FLOAT_EQ(Assigned.TimeBetweenCombos, 2.0f);
    EXPECT_TRUE(Assigned.InAction);
    EXPECT_FLOAT_EQ(Assigned.TimeLeft, 1.5f);
    for (const FComboTree* Copy : {&Constructed, static_cast<const FComboTree*>(&Assigned)})
    {
        EXPECT_FALSE(Copy->IsBuilt);
        EXPECT_EQ(Copy->Nodes.Num(), 0);
        EXPECT_EQ(Copy->CurrentNode, 0);
    }

    // The designed tree is copied down to the leaf; changing the source afterwards changes no copy.
    LeafOf(Tree).ID.ActionType = Spell;
    Tree.Tree.ChildEntries.RemoveAt(3);
    FComboTree Copy = Constructed;
    for (FComboTree* Each : {&Copy, &Assigned})
    {
        EXPECT_EQ(Each->Tree.ChildEntries.Num(), 4);
        EXPECT_EQ(LeafOf(*Each).ID.ActionType, Dash);
        EXPECT_EQ(Each->Tree.DefaultEntry.Animation, RootAnimation);
    }

    // The first query builds an index into the copy's own tree, with the cursor on the root.
    EXPECT_TRUE(Copy.HasNextEntry(Id(Focus)));
    EXPECT_TRUE(Copy.IsBuilt);
    EXPECT_EQ(Copy.CurrentNode, 0);
    ExpectIndexOf(Copy);
    Assigned.Advance(Id(Focus));
    EXPECT_EQ(Assigned.CurrentNode, 1);
    ExpectIndexOf(Assigned);

    // The source keeps its own cursor.
    EXPECT_EQ(Tree.CurrentNode, 2);
}

TEST_F(ComboTreeTest, AMovedTreePointsIntoItself)
{
    Tree.Build();
    std::vector<FComboTree> Trees;
    Trees.push_back(std::move(Tree));
    // Growing the vector moves the first tree again.
    Trees.emplace_back();
    Trees.emplace_back();
    const FComboTree& Moved = Trees[0];
    EXPECT_EQ(&Trees[0].FindNextEntry(Id(Block)), &Moved.Tree.DefaultEntry);
    ExpectIndexOf(Trees[0]);
}

TEST_F(ComboTreeTest, CopiesThroughReflectionAndFromATemplate)
{
    Tree.Advance(Id(Focus));
    UScriptStruct* Struct = FindStruct(TEXT("ComboTree"));
    ASSERT_EQ(Struct, FComboTree::StaticStruct());
    FComboTree Target;
    Struct->CopyScriptStruct(&Target, &Tree);
    EXPECT_FALSE(Target.IsBuilt);
    EXPECT_EQ(Target.FindNextIndex(Id(Sweep)), 8);
    ExpectIndexOf(Target);

    // A component takes its template's values; the template had already been queried and moved its cursor.
    const FComboTree Designed = Tree;
    UClass* Class = FScriptClassBuilder(TEXT("BP_ComboTestComponent"), UComboTestComponent::StaticClass())
                        .Defaults(
                            [&Designed](UComboTestComponent* Defaults)
                            {
                                Defaults->Combos = Designed;
                                Defaults->Combos.Advance(Id(Focus));
                                Defaults->Combos.Advance(Id(Sweep));
                            })
                        .Build();
    UComboTestComponent* Template = static_cast<UComboTestComponent*>(Class->GetDefaultObject());
    ASSERT_EQ(Template->Combos.CurrentNode, 2);
    UComboTestComponent* Instance = NewObject<UComboTestComponent>(nullptr, Class);
    ASSERT_NE(Instance, nullptr);
    EXPECT_FALSE(Instance->Combos.IsBuilt);
    EXPECT_EQ(Instance->Combos.CurrentNode, 0);
    EXPECT_TRUE(Instance->Combos.HasNextEntry(Id(Focus)));
    ExpectIndexOf(Instance->Combos);
    EXPECT_EQ(Template->Combos.CurrentNode, 2);
}

TEST_F(ComboTreeTest, StepAnimationsStayAliveThroughTheTree)
{
    UComboTestComponent* Holder = NewObject<UComboTestComponent>();
    Holder->AddToRoot();
    Holder->Combos = Tree;
    Tree = FComboTree();
    const TWeakObjectPtr<UAnimSequence> Grow = GrowAnimation;
    const TWeakObjectPtr<UAnimSequence> Root = RootAnimation;
    CollectGarbage();
    EXPECT_TRUE(Grow.IsValid());
    EXPECT_TRUE(Root.IsValid());

    Holder->Combos.Tree.ChildEntries[0].ChildEntries.RemoveAt(2);
    CollectGarbage();
    EXPECT_FALSE(Grow.IsValid());
    EXPECT_TRUE(Root.IsValid());
    Holder->RemoveFromRoot();
}

TEST_F(ComboTreeTest, TextOfATreeReadsBackAsAFreshCopy)
{
    UComboTestComponent* Source = NewObject<UComboTestComponent>();
    UComboTestComponent* Target = NewObject<UComboTestComponent>();
    Source->Combos = Tree;
    Target->Combos.Advance(Id(Focus));
    FProperty* Property = UComboTestComponent::StaticClass()->FindPropertyByName(FName(TEXT("Combos")));
    ASSERT_NE(Property, nullptr);
    const FString Text = Property->ExportText(Property->ContainerPtrToValuePtr(Source));
    ASSERT_NE(Property->ImportText(*Text, Property->ContainerPtrToValuePtr(Target), Target), nullptr) << Text.ToUtf8();
    EXPECT_EQ(Property->ExportText(Property->ContainerPtrToValuePtr(Target)), Text);
    EXPECT_FALSE(Target->Combos.IsBuilt);
    EXPECT_EQ(Target->Combos.FindNextEntry(Id(Custom, TEXT("Grow"))).Animation, BigGrowAnimation);
    ExpectIndexOf(Target->Combos);
}

TEST_F(ComboTreeTest, SpawnedCombatantsEachIndexTheirOwnTree)
{
    FTestWorld World;
    GEngine->bCollectGarbageEveryFrame = true;
    const FComboTree Designed = Tree;
    Tree = FComboTree();
    UClass* Class = FScriptClassBuilder(TEXT("BP_ComboTestActor"), AComboTestActor::StaticClass())
                        .Defaults(
                            [&Designed](AComboTestActor* Defaults)
                            {
                                Defaults->Component->Combos = Designed;
                                Defaults->Component->Combos.Advance(Id(Focus));
                            })
                        .Build();
    AComboTestActor* First = World.Spawn<AComboTestActor>(Class);
    AComboTestActor* Second = World.Spawn<AComboTestActor>(Class);
    ASSERT_TRUE(First && Second);
    const TWeakObjectPtr<UAnimSequence> Grow = GrowAnimation;

    First->Component->Combos.Advance(Id(Focus));
    EXPECT_EQ(First->Component->Combos.CurrentNode, 1);
    EXPECT_FALSE(Second->Component->Combos.IsBuilt);
    World.Tick(FTestWorld::DefaultDelta, 3);
    EXPECT_TRUE(Grow.IsValid());
    EXPECT_EQ(First->Component->Combos.FindNextEntry(Id(Custom, TEXT("Grow"))).Animation, GrowAnimation);

    // The first combatant and its tree go; the second's index never pointed into it.
    First->Destroy();
    World.Tick(FTestWorld::DefaultDelta, 2);
    FComboTree& Combos = Second->Component->Combos;
    EXPECT_EQ(Combos.CurrentNode, 0);
    Combos.Advance(Id(Focus));
    EXPECT_EQ(Combos.FindNextEntry(Id(Custom, TEXT("Grow"))).Animation, GrowAnimation);
    ExpectIndexOf(Combos);
    GEngine->bCollectGarbageEveryFrame = false;
}
