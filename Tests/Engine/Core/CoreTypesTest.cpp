/*
 * Checks the basic strings, names and containers that engine code builds on. Strings and names
 * compare without regard to case, and a map keyed by names inherits that. The containers must also
 * keep insertion order, which the tests check by comparing whole arrays after each group of edits.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

TEST(FStringTest, CompareIgnoresCaseAndFormatsWideStrings)
{
    EXPECT_EQ(FString(TEXT("Hitpoints")), FString(TEXT("HITPOINTS")));
    EXPECT_FALSE(FString(TEXT("Hit")).Equals(TEXT("hit"), ESearchCase::CaseSensitive));
    EXPECT_EQ(FString::Printf(TEXT("Disabling %d pawns"), 3), FString(TEXT("Disabling 3 pawns")));
    const FString Name(TEXT("Knight"));
    // %5s pads "ab" with three spaces, which join the one in the format to make the four before
    // it.
    EXPECT_STREQ(*FString::Printf(TEXT("[%s] %c %.2f %5s|"), *Name, L'x', 1.5f, TEXT("ab")),
                 TEXT("[Knight] x 1.50    ab|"));
    // Narrow text is read as UTF-8: five bytes become four characters, the last two bytes forming
    // one. ToUtf8 reverses this.
    EXPECT_EQ(FString("caf\xc3\xa9").Len(), 4);
    EXPECT_EQ(FString(TEXT("caf\u00e9")).ToUtf8(), "caf\xc3\xa9");
}

TEST(FStringTest, SearchSliceAndSplit)
{
    const FString S(TEXT("\"Knight\" \"Name\" \"Sir Ulf\""));
    // The default search ignores case. Index 10 is the N of "Name", after the eight characters of
    // "Knight" in quotes, a space and another quote.
    EXPECT_EQ(S.Find(TEXT("name")), 10);
    EXPECT_EQ(S.Find(TEXT("\""), ESearchCase::CaseSensitive, ESearchDir::FromEnd), S.Len() - 1);
    EXPECT_EQ(S.Mid(1, 6), FString(TEXT("Knight")));
    EXPECT_EQ(S.Left(100), S);
    // A negative start is cut off, not moved to 0: the range -3 to 0 leaves only index 0, the
    // opening quote.
    EXPECT_EQ(S.Mid(-3, 4), FString(TEXT("\"")));
    TArray<FString> Parts;
    // The text splits into "a", an empty piece, "b" and an empty piece after the last comma.
    // Dropping the empty ones leaves 2, keeping them gives 4.
    EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Parts, TEXT(","), true), 2);
    EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Parts, TEXT(","), false), 4);
    EXPECT_EQ(FString(TEXT("  x y \t")).TrimStartAndEnd(), FString(TEXT("x y")));
    EXPECT_EQ(FString(TEXT("aXbxc")).Replace(TEXT("x"), TEXT("-")), FString(TEXT("a-b-c")));
    EXPECT_EQ(FCString::Atoi(TEXT("42abc")), 42);
}

TEST(FNameTest, EqualityIgnoresCaseButSpellingIsKept)
{
    const FName A(TEXT("ActionStart"));
    const FName B(TEXT("actionstart"));
    EXPECT_EQ(A, B);
    EXPECT_EQ(A.ToString(), FString(TEXT("ActionStart")));
    // Only a case-sensitive comparison can show that B kept its own spelling, because == on
    // strings ignores case.
    EXPECT_TRUE(B.ToString().Equals(TEXT("actionstart"), ESearchCase::CaseSensitive));
    EXPECT_NE(A, FName(TEXT("ActionEnd")));
    EXPECT_TRUE(FName().IsNone());
    EXPECT_EQ(FName(TEXT("None")), NAME_None);
    EXPECT_EQ(FName(TEXT("")), NAME_None);
    EXPECT_EQ(FName(NAME_None).ToString(), FString(TEXT("None")));
}

TEST(TArrayTest, EngineOperationsKeepOrder)
{
    TArray<int32> A{1, 2, 3, 2};
    EXPECT_EQ(A.Find(2), 1);
    EXPECT_EQ(A.FindLast(2), 3);
    A.Insert(9, 0);
    EXPECT_EQ(A, (TArray<int32>{9, 1, 2, 3, 2}));
    A.RemoveAt(1);
    EXPECT_EQ(A, (TArray<int32>{9, 2, 3, 2}));
    // Remove deletes every match and returns how many there were.
    EXPECT_EQ(A.Remove(2), 2);
    EXPECT_EQ(A, (TArray<int32>{9, 3}));
    // AddUnique returns an index: that of the existing 3, then that of the newly appended 4.
    EXPECT_EQ(A.AddUnique(3), 1);
    EXPECT_EQ(A.AddUnique(4), 2);
    EXPECT_TRUE(A.IsValidIndex(2));
    EXPECT_FALSE(A.IsValidIndex(3));
    EXPECT_FALSE(A.IsValidIndex(-1));
    // The last element fills the gap, so {9, 3, 4} becomes {4, 3}. This is the one removal here
    // that gives up the order.
    A.RemoveAtSwap(0);
    EXPECT_EQ(A, (TArray<int32>{4, 3}));
    EXPECT_EQ(*A.FindByPredicate([](int32 V) { return V < 4; }), 3);
    EXPECT_EQ(A.FindByPredicate([](int32 V) { return V > 9; }), nullptr);
    A.Empty();
    EXPECT_EQ(A.Num(), 0);
}

TEST(TArrayDeathTest, OutOfBoundsIndexStops)
{
    TArray<int32> A{1};
    EXPECT_DEATH((void)A[1], "out of bounds");
}

TEST(TMapTest, FindFindOrAddAndInsertionOrder)
{
    TMap<FName, int32> M;
    M.Add(FName(TEXT("b")), 1);
    M.Add(FName(TEXT("a")), 2);
    M.FindOrAdd(FName(TEXT("c"))) = 3;
    M.Add(FName(TEXT("B")), 10); // same key: replaces, keeps place
    ASSERT_NE(M.Find(FName(TEXT("b"))), nullptr);
    EXPECT_EQ(*M.Find(FName(TEXT("b"))), 10);
    EXPECT_EQ(M.Find(FName(TEXT("zz"))), nullptr);
    // FindRef returns a default value for a missing key, so its 0 cannot be told from a stored 0;
    // Find can tell them apart.
    EXPECT_EQ(M.FindRef(FName(TEXT("zz"))), 0);
    TArray<FName> Keys;
    M.GetKeys(Keys);
    EXPECT_EQ(Keys, (TArray<FName>{FName(TEXT("b")), FName(TEXT("a")), FName(TEXT("c"))}));
    EXPECT_EQ(M.Remove(FName(TEXT("a"))), 1);
    EXPECT_EQ(M.Remove(FName(TEXT("a"))), 0);
    EXPECT_FALSE(M.Contains(FName(TEXT("a"))));
    EXPECT_EQ(M.Num(), 2);
}

TEST(TMapTest, LargeMapsStayConsistentThroughRemovals)
{
    TMap<int32, int32> M;
    for (int32 i = 0; i < 200; ++i)
        M.Add(i, i * i);
    // Every third key goes, 67 of 200, leaving gaps all through the map that the lookups below
    // must cope with.
    for (int32 i = 0; i < 200; i += 3)
        M.Remove(i);
    for (int32 i = 0; i < 200; ++i)
    {
        const int32* V = M.Find(i);
        if (i % 3 == 0)
            EXPECT_EQ(V, nullptr);
        else
            ASSERT_TRUE(V && *V == i * i);
    }
    TSet<int32> S{5, 1, 5, 7};
    EXPECT_EQ(S.Num(), 3);
    // The repeated 5 is ignored and the first one keeps its place.
    EXPECT_EQ(S.Array(), (TArray<int32>{5, 1, 7}));
}
