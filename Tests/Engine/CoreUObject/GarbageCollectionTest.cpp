/*
 * Checks what a garbage collection frees, what it keeps and what it does to the pointers left
 * behind. The collection tests build a small graph, root one object and watch others through weak
 * pointers, which can still be asked after their object is gone. CollectGarbage starts at the
 * rooted objects and follows reflected properties, containers and nested structs included, and
 * also the link from a subobject to its outer. An object marked pending kill stays readable until
 * the next collection, which frees it and nulls the references to it.
 */
#include "ObjectTestTypes.h"

#include <gtest/gtest.h>

namespace
{
// Passing true also accepts objects that are pending kill, so null here means freed and not merely
// marked.
bool IsAlive(const FWeakObjectPtr& Weak)
{
    return Weak.Get(true) != nullptr;
}
} // namespace

TEST(GarbageCollectionTest, KeepsReachableFreesTheRest)
{
    UTestThing* Root = NewObject<UTestThing>();
    Root->AddToRoot();
    UTestLeaf* Kept = NewObject<UTestLeaf>();
    UTestLeaf* InArray = NewObject<UTestLeaf>();
    UTestLeaf* InMapValue = NewObject<UTestLeaf>();
    UTestLeaf* InMapKey = NewObject<UTestLeaf>();
    UTestLeaf* InSet = NewObject<UTestLeaf>();
    UTestLeaf* Deep = NewObject<UTestLeaf>();
    UTestLeaf* OnlyUnreflected = NewObject<UTestLeaf>();
    UTestLeaf* OnlyWeak = NewObject<UTestLeaf>();
    UTestLeaf* Orphan = NewObject<UTestLeaf>();
    Root->Leaf = Kept;
    Root->Leaves.Add(InArray);
    Root->ByName.Add(FName(TEXT("k")), InMapValue);
    Root->Scores.Add(InMapKey, 1);
    Root->LeafSet.Add(InSet);
    Root->Nested.Many.AddDefaulted();
    Root->Nested.Many[0].Leaf = Deep;
    // This pointer does not count as a reference. Its target is freed below, so it must not be
    // read after the collection.
    Root->Unreflected = OnlyUnreflected;
    Root->Watched = OnlyWeak;

    // The order matters: the first seven are reachable from Root and the last three are not, and
    // the loops below rely on those positions.
    const FWeakObjectPtr Weak[] = {Kept, InArray,    InMapValue,      InMapKey, InSet,
                                   Deep, Root->Part, OnlyUnreflected, OnlyWeak, Orphan};
    // The counter is static and may hold leaves destroyed earlier.
    UTestLeaf::BeginDestroyCount = 0;
    const int32 Freed = CollectGarbage();
    EXPECT_GE(Freed, 3);
    for (int32 i = 0; i < 7; ++i)
        EXPECT_TRUE(IsAlive(Weak[i])) << i;
    for (int32 i = 7; i < 10; ++i)
        EXPECT_FALSE(IsAlive(Weak[i])) << i;
    EXPECT_EQ(UTestLeaf::BeginDestroyCount, 3);
    EXPECT_FALSE(Root->Watched.IsValid());
    // Stale tells a pointer whose object has gone from one that was never set.
    EXPECT_TRUE(Root->Watched.IsStale());
}

TEST(GarbageCollectionTest, ReferencesToPendingKillObjectsAreNulled)
{
    UTestThing* Root = NewObject<UTestThing>();
    Root->AddToRoot();
    UTestLeaf* Doomed = NewObject<UTestLeaf>();
    UTestLeaf* Survivor = NewObject<UTestLeaf>();
    Root->Leaf = Doomed;
    // Doomed stands in the array twice. Both places are nulled and none is removed, so Survivor
    // keeps its index 1.
    Root->Leaves = {Doomed, Survivor, Doomed};
    Root->ByName.Add(FName(TEXT("d")), Doomed);
    Root->Scores.Add(Doomed, 5);
    Root->LeafSet.Add(Doomed);
    Root->Nested.Inner.Leaf = Doomed;
    Root->Nested.Many.AddDefaulted();
    Root->Nested.Many[0].Leaf = Doomed;
    const FWeakObjectPtr WeakDoomed(Doomed);

    Doomed->MarkPendingKill();
    // Until the collection the memory is valid and readable.
    EXPECT_EQ(Doomed->Value, 0);
    EXPECT_FALSE(IsValid(Doomed));
    // The plain Get already hides an object that is pending kill, while Get(true) returns it until
    // its memory goes.
    EXPECT_EQ(WeakDoomed.Get(), nullptr);
    EXPECT_EQ(WeakDoomed.Get(true), Doomed);

    CollectGarbage();
    EXPECT_EQ(Root->Leaf, nullptr);
    EXPECT_EQ(Root->Leaves, (TArray<UTestLeaf*>{nullptr, Survivor, nullptr}));
    EXPECT_EQ(Root->ByName.FindRef(FName(TEXT("d"))), nullptr);
    // Here the doomed pointer was the key. Nulling it changes its hash, so the map and the set
    // must be rehashed for a lookup of null to succeed.
    EXPECT_TRUE(Root->Scores.Contains(nullptr));
    EXPECT_TRUE(Root->LeafSet.Contains(nullptr));
    EXPECT_EQ(Root->Nested.Inner.Leaf, nullptr);
    EXPECT_EQ(Root->Nested.Many[0].Leaf, nullptr);
    EXPECT_EQ(WeakDoomed.Get(true), nullptr);
    EXPECT_TRUE(IsValid(Survivor));
}

TEST(GarbageCollectionTest, OuterIsKeptBySubobjectAndSlotsAreReusedSafely)
{
    UTestThing* Holder = NewObject<UTestThing>();
    Holder->AddToRoot();
    UTestThing* Owner = NewObject<UTestThing>();
    Holder->Leaf = Owner->Part; // only the subobject is referenced
    const FWeakObjectPtr WeakOwner(Owner);
    CollectGarbage();
    EXPECT_TRUE(IsAlive(WeakOwner));

    // Owner and its part still refer to each other, but with no path from a rooted object that
    // ring keeps neither alive.
    Holder->Leaf = nullptr;
    CollectGarbage();
    EXPECT_FALSE(IsAlive(WeakOwner));
    // A new object may take the freed slot; the old weak pointer must not see it.
    for (int32 i = 0; i < 8; ++i)
        NewObject<UTestLeaf>()->AddToRoot();
    // The slot's index alone could not tell a new leaf from the old owner, so the weak pointer has
    // to know which occupant it was made for.
    EXPECT_EQ(WeakOwner.Get(true), nullptr);
}

TEST(ObjectIteratorTest, LiveInstancesOfClassAndSubclasses)
{
    // None of these objects is rooted, which works because the test asks for no collection before
    // its last check.
    UTestThing* A = NewObject<UTestThing>();
    UTestThing* B = NewObject<UTestThingChild>();
    UTestThing* Dead = NewObject<UTestThing>();
    Dead->MarkPendingKill();
    UClass* Script = FScriptClassBuilder(TEXT("BP_Iterated"), UTestThing::StaticClass()).Build();
    UTestThing* C = NewObject<UTestThing>(nullptr, Script);
    TArray<UTestThing*> Found;
    for (TObjectIterator<UTestThing> It; It; ++It)
        Found.Add(*It);
    // Dead is left out although its memory is still there, and so are the class default objects.
    // The comparison is exact, so a live UTestThing left over from earlier would also fail it.
    EXPECT_EQ(Found, (TArray<UTestThing*>{A, B, C}));
    int32 Leaves = 0;
    for (TObjectIterator<UTestLeaf> It; It; ++It)
        ++Leaves;
    // Every thing's part, the pending-kill thing's included (it is not pending kill itself), but not the
    // parts of class default objects.
    EXPECT_EQ(Leaves, 4);
}

namespace
{
// Holds its leaf through a pointer to const, as an event's const parameter does.
class UConstLeafHolder : public UObject
{
    REFLECTED_CLASS(UConstLeafHolder, UObject)
public:
    const UTestLeaf* Leaf = nullptr;
};
void UConstLeafHolder::Reflect(FClassBuilder& Class)
{
    // The const belongs to the leaf and not to the pointer, so the collector may still write null
    // into this property. It must be recognised as an object reference like a plain pointer.
    Class.Property(REFLECT_MEMBER(Leaf));
}
} // namespace

TEST(GarbageCollectionTest, AReferenceToAConstObjectKeepsItAndIsNulledWhenItIsKilled)
{
    UConstLeafHolder* Holder = NewObject<UConstLeafHolder>();
    Holder->AddToRoot();
    UTestLeaf* Leaf = NewObject<UTestLeaf>();
    Holder->Leaf = Leaf;
    const FWeakObjectPtr Weak(Leaf);
    // The first collection shows that the const reference keeps the leaf alive, the second that it
    // is cleared once the leaf is marked.
    CollectGarbage();
    EXPECT_TRUE(IsAlive(Weak));
    EXPECT_EQ(Holder->Leaf, Leaf);
    Leaf->MarkPendingKill();
    CollectGarbage();
    EXPECT_EQ(Holder->Leaf, nullptr);
    EXPECT_FALSE(IsAlive(Weak));
    // Gives up the root so that Holder can be collected later and does not stay for the rest of
    // the run.
    Holder->RemoveFromRoot();
}
