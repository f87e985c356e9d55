/*
 * Checks how objects get their names and how they are found again by name. An unnamed object takes
 * its class's name plus a number that is free within its outer, and StaticFindObject answers
 * lookups. Two rules meet here: a destroyed object keeps its name until it is collected, but a
 * lookup no longer returns it. The helpers CountInMemory and LinearFind each follow one of these
 * rules by walking every slot, and the last test compares lookups with LinearFind through a long
 * random run.
 */
#include "ObjectTestTypes.h"

#include "UObject/UObjectArray.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// The lookup as a walk over every slot, comparing printed names: slow and plainly right.
UObject* LinearFind(const UClass* Class, const UObject* Outer, const FString& Name)
{
    const FUObjectArray& Array = FUObjectArray::Get();
    // The walk goes up from slot 0, so among several matches the one in the lowest slot wins. A
    // lookup has to make the same choice to agree with it.
    for (int32 i = 0; i < Array.Num(); ++i)
    {
        UObject* O = Array.IndexToObject(i);
        // A slot may be empty. A null Outer or Class accepts anything, so both can be left open.
        if (O && !O->IsPendingKill() && O->GetName() == Name && (!Outer || O->GetOuter() == Outer) &&
            (!Class || O->IsA(Class)))
            return O;
    }
    return nullptr;
}

// How many objects in memory, pending kill or not, have this outer and printed name.
int32 CountInMemory(const UObject* Outer, const FString& Name)
{
    // Unlike in LinearFind, a null Outer is no wildcard here: it would match only objects that
    // have no outer.
    int32 Count = 0;
    const FUObjectArray& Array = FUObjectArray::Get();
    for (int32 i = 0; i < Array.Num(); ++i)
        if (UObject* O = Array.IndexToObject(i); O && O->GetOuter() == Outer && O->GetName() == Name)
            ++Count;
    return Count;
}
} // namespace

TEST(ObjectNameTest, GeneratedNamesNumberTheClassNameAndAddNoNameEntries)
{
    UTestLeaf* First = NewObject<UTestLeaf>();
    UTestLeaf* Second = NewObject<UTestLeaf>();
    EXPECT_EQ(First->GetFName().GetPlainNameString(), FString(TEXT("TestLeaf")));
    // The name shares the class name's table entry and differs only in its number, which is why
    // generated names add no text to the table.
    EXPECT_EQ(First->GetFName().GetComparisonIndex(), UTestLeaf::StaticClass()->GetFName().GetComparisonIndex());
    EXPECT_GT(First->GetFName().GetNumber(), 0);
    EXPECT_EQ(Second->GetFName().GetNumber(), First->GetFName().GetNumber() + 1);
    // The stored number is one more than the printed one, because 0 means no number at all: a
    // stored 6 prints as "TestLeaf_5".
    EXPECT_EQ(First->GetName(), FString::Printf(TEXT("TestLeaf_%d"), First->GetFName().GetNumber() - 1));
    EXPECT_EQ(FindObject<UTestLeaf>(GetTransientPackage(), First->GetName()), First);

    // A class whose own name ends in a number keeps it whole in its objects' names.
    UClass* Numbered = FScriptClassBuilder(TEXT("BP_Leaf_7"), UTestLeaf::StaticClass()).Build();
    UObject* Made = NewObject<UTestLeaf>(nullptr, Numbered);
    EXPECT_TRUE(Made->GetName().StartsWith(TEXT("BP_Leaf_7_"))) << Made->GetName().ToUtf8();
    // Reading the printed name back splits off only the last number, so "BP_Leaf_7_0" becomes
    // "BP_Leaf_7" and 0 and equals the generated name.
    EXPECT_EQ(FName(Made->GetName()), Made->GetFName());
}

TEST(ObjectNameTest, AMillionUnnamedObjectsLeaveTheNameTableAsItWas)
{
    // Clears what earlier tests left behind, since otherwise the first batch would collect more
    // than PerBatch objects.
    CollectGarbage();
    NewObject<UTestLeaf>(); // the first of a class may fill the class's cache
    CollectGarbage();
    const int32 Entries = FName::GetNumNameEntries();
    const int32 Live = FUObjectArray::Get().NumLiveObjects();
    constexpr int32 Batches = 100, PerBatch = 10000;
    for (int32 Batch = 0; Batch < Batches; ++Batch)
    {
        for (int32 i = 0; i < PerBatch; ++i)
            NewObject<UTestLeaf>();
        // The collection happens inside the expectation and returns how many objects it destroyed.
        // Collecting after each batch keeps at most 10000 of the million objects in memory.
        EXPECT_EQ(CollectGarbage(), PerBatch);
    }
    EXPECT_EQ(FName::GetNumNameEntries(), Entries);
    EXPECT_EQ(FUObjectArray::Get().NumLiveObjects(), Live);
}

TEST(ObjectNameTest, AGeneratedNameSkipsNamesInUseWithinTheOuter)
{
    UTestLeaf* Outer = NewObject<UTestLeaf>(nullptr, nullptr, FName(TEXT("NameOwner")));
    // The stored number is one ahead of the printed one, so Next is also the number that the
    // following generated name would print.
    const int32 Next = NewObject<UTestLeaf>(Outer)->GetFName().GetNumber(); // the number of "TestLeaf_<Next - 1>"
    // Take the next two by hand, one of them already destroyed but not yet collected: both still hold their name.
    UTestLeaf* Taken = NewObject<UTestLeaf>(Outer, nullptr, FName(FString::Printf(TEXT("TestLeaf_%d"), Next)));
    UTestLeaf* Dying = NewObject<UTestLeaf>(Outer, nullptr, FName(FString::Printf(TEXT("TestLeaf_%d"), Next + 1)));
    Dying->MarkPendingKill();
    // In another outer the same name is free.
    UTestLeaf* Elsewhere =
        NewObject<UTestLeaf>(nullptr, nullptr, FName(FString::Printf(TEXT("TestLeaf_%d"), Next + 2)));

    UTestLeaf* Generated = NewObject<UTestLeaf>(Outer);
    // With Next at 5, the first object is "TestLeaf_4", Taken holds 5 and Dying holds 6, so
    // generation goes on to 7. Elsewhere has that name too, but in another outer, so it does not
    // block it.
    EXPECT_EQ(Generated->GetName(), FString::Printf(TEXT("TestLeaf_%d"), Next + 2));
    EXPECT_NE(Generated->GetPathName(), Taken->GetPathName());
    EXPECT_NE(Generated->GetPathName(), Dying->GetPathName());
    EXPECT_EQ(CountInMemory(Outer, Generated->GetName()), 1);
    EXPECT_NE(Elsewhere->GetOuter(), Outer);
}

TEST(ObjectNameTest, LookupSkipsPendingKillFiltersByClassAndForgetsCollectedObjects)
{
    UTestLeaf* Outer = NewObject<UTestLeaf>(nullptr, nullptr, FName(TEXT("LookupOuter")));
    // The outer has to survive the collection below, because the last part of the test makes a new
    // object in it.
    Outer->AddToRoot();
    const FName Name(TEXT("Shared_3"));
    UTestLeaf* Leaf = NewObject<UTestLeaf>(Outer, nullptr, Name);
    // Explicitly given names may repeat within an outer. Here two classes share one name, so the
    // class filter decides which object is found.
    UTestThing* Thing = NewObject<UTestThing>(Outer, nullptr, Name);
    Leaf->AddToRoot();
    Thing->AddToRoot();

    // Both objects match when no class is given, so the expected one is taken from the walk
    // instead of being written down.
    EXPECT_EQ(StaticFindObject(nullptr, Outer, TEXT("shared_3")), LinearFind(nullptr, Outer, TEXT("shared_3")));
    EXPECT_EQ(StaticFindObject(UTestThing::StaticClass(), Outer, TEXT("Shared_3")), Thing);
    EXPECT_EQ(StaticFindObject(UTestLeaf::StaticClass(), nullptr, TEXT("Shared_3")), Leaf);
    // A number with a leading zero is not split off, so "Shared_03" is a different name from
    // "Shared_3". "Shared" without a number is different again.
    EXPECT_EQ(StaticFindObject(nullptr, Outer, TEXT("Shared_03")), nullptr);
    EXPECT_EQ(StaticFindObject(nullptr, Outer, TEXT("Shared")), nullptr);
    // Thing has the name itself, but the search covers the objects inside it.
    EXPECT_EQ(StaticFindObject(nullptr, Thing, TEXT("Shared_3")), nullptr);
    EXPECT_EQ(StaticFindObject(nullptr, Outer, TEXT("None")), nullptr);
    EXPECT_EQ(StaticFindObjectFast(nullptr, Thing, FName(TEXT("Part"))), Thing->Part);

    // A miss on a text never made into a name adds nothing to the name table.
    const int32 Entries = FName::GetNumNameEntries();
    // A text that is missing from the name table cannot be any object's name, so the lookup can
    // answer null without adding it.
    EXPECT_EQ(StaticFindObject(nullptr, Outer, TEXT("NeverAnObjectName_9")), nullptr);
    EXPECT_EQ(FName::GetNumNameEntries(), Entries);

    // Leaf is still rooted and in memory, yet it must vanish from lookups at once and leave Thing
    // as the only match.
    Leaf->MarkPendingKill();
    EXPECT_EQ(StaticFindObject(UTestLeaf::StaticClass(), Outer, TEXT("Shared_3")), nullptr);
    EXPECT_EQ(StaticFindObject(nullptr, Outer, TEXT("Shared_3")), Thing);
    // Both are unrooted before the collection, since a root would keep them in memory.
    Leaf->RemoveFromRoot();
    Thing->RemoveFromRoot();
    Thing->MarkPendingKill();
    CollectGarbage();
    EXPECT_EQ(StaticFindObject(nullptr, Outer, TEXT("Shared_3")), nullptr);
    EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("Shared_3")), nullptr);

    // The name is free again after the collection, and the lookup must return the new object and
    // not a stale entry.
    UTestLeaf* Again = NewObject<UTestLeaf>(Outer, nullptr, Name);
    EXPECT_EQ(StaticFindObject(nullptr, Outer, TEXT("Shared_3")), Again);
}

// The index against the walk over every slot, through a seeded mix of named and unnamed objects in a few outers,
// destroyed, unrooted and collected in random order.
TEST(ObjectNameTest, IndexAnswersAsALinearSearchThroughCreateDestroyAndCollect)
{
    // A fixed seed repeats the same run, so a failure can be reproduced.
    std::mt19937 Random(20261227u);
    // Gives a number from 0 to Count - 1. Count must be above zero, as it is the divisor.
    auto Pick = [&](int32 Count) { return static_cast<int32>(Random() % static_cast<uint32>(Count)); };

    TArray<UObject*> Outers;
    for (const TCHAR* Name : {TEXT("IndexOuterA"), TEXT("IndexOuterB"), TEXT("IndexOuterC")})
    {
        Outers.Add(NewObject<UTestLeaf>(nullptr, nullptr, FName(Name)));
        Outers.Last()->AddToRoot();
    }
    Outers.Add(GetTransientPackage());
    UClass* const Classes[] = {UTestLeaf::StaticClass(), UTestThing::StaticClass(), UTestThingChild::StaticClass()};
    UClass* const QueryClasses[] = {nullptr, UObject::StaticClass(), UTestLeaf::StaticClass(),
                                    UTestThing::StaticClass(), UTestThingChild::StaticClass()};
    // Names that are easy to mix up: they differ only in case, in having a number or in a leading
    // zero, or they belong to a subobject or an outer. Generated names join the list later.
    TArray<FString> Names = {TEXT("Probe"),    TEXT("probe_0"), TEXT("Probe_1"),
                             TEXT("Probe_01"), TEXT("Part"),    TEXT("IndexOuterA")};
    // Weak pointers, so that this list keeps nothing alive and entries of collected objects simply
    // read as null.
    TArray<TWeakObjectPtr<UObject>> Made;
    int32 LastLeafNumber = 0;

    auto CheckQuery = [&](UClass* Class, UObject* Outer, const FString& Name)
    {
        UObject* Expected = LinearFind(Class, Outer, Name);
        UObject* Found = StaticFindObject(Class, Outer, Name);
        if (Found != Expected)
            ADD_FAILURE() << "lookup of " << Name.ToUtf8() << " in " << (Outer ? Outer->GetName().ToUtf8() : "any")
                          << " differs from the walk";
    };
    // Tries every combination of class, outer and name, each also with the outer left open. With
    // 24 names that is 5 * 4 * 24 * 2 = 960 lookups, so it runs only after collections and at the
    // end.
    auto CheckAll = [&]
    {
        for (UClass* Class : QueryClasses)
            for (UObject* Outer : Outers)
                for (const FString& Name : Names)
                {
                    CheckQuery(Class, Outer, Name);
                    CheckQuery(Class, nullptr, Name);
                }
    };

    // Stops after the step with the first mismatch, so one fault does not flood the output.
    for (int32 Step = 0; Step < 1000 && !HasFailure(); ++Step)
    {
        // Out of 100, 55 draws create, 20 destroy, 15 unroot and 10 collect. While Made is empty,
        // the destroy and unroot draws collect as well.
        const int32 Action = Pick(100);
        if (Action < 55)
        {
            UObject* Outer = Outers[Pick(Outers.Num())];
            UClass* Class = Classes[Pick(3)];
            FName Name;
            // Four draws in ten reuse a known name, two take a number at or near the next
            // generated one to force a clash, and the other four leave the name to be generated.
            const int32 Naming = Pick(10);
            if (Naming < 4)
                Name = FName(Names[Pick(Names.Num())]);
            else if (Naming < 6)
                Name =
                    FName(FString::Printf(TEXT("TestLeaf_%d"), LastLeafNumber + Pick(3))); // where generation goes next
            UObject* Obj = StaticConstructObject(Class, Outer, Name);
            ASSERT_NE(Obj, nullptr);
            // Only generated names must be unique within their outer. The count includes destroyed
            // objects, since those still hold their names.
            if (Name.IsNone())
            {
                EXPECT_EQ(CountInMemory(Obj->GetOuter(), Obj->GetName()), 1) << Obj->GetName().ToUtf8();
                if (Class == UTestLeaf::StaticClass())
                    LastLeafNumber = Obj->GetFName().GetNumber();
                if (Names.Num() < 24)
                    Names.Add(Obj->GetName());
            }
            // About half the objects are rooted, so a collection leaves a mix of survivors and
            // freed slots.
            if (Pick(2) == 0)
                Obj->AddToRoot();
            Made.Add(Obj);
        }
        else if (Action < 75 && Made.Num() > 0)
        {
            if (UObject* Obj = Made[Pick(Made.Num())].Get())
                Obj->MarkPendingKill();
        }
        else if (Action < 90 && Made.Num() > 0)
        {
            // Get(true) also returns objects that are pending kill. Without it, a rooted object
            // that was destroyed could never be unrooted and collected here.
            if (UObject* Obj = Made[Pick(Made.Num())].Get(true))
                Obj->RemoveFromRoot();
        }
        else
        {
            CollectGarbage();
            CheckAll();
        }
        // A few random lookups after every step catch a mismatch close to the change that caused
        // it. One in four leaves the outer open.
        for (int32 q = 0; q < 12; ++q)
        {
            UObject* Outer = Pick(4) == 0 ? nullptr : Outers[Pick(Outers.Num())];
            CheckQuery(QueryClasses[Pick(5)], Outer, Names[Pick(Names.Num())]);
        }
    }
    CheckAll();
}
