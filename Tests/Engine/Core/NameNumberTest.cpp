/*
 * Checks how FName reads a text as a base plus a number, and that printing, comparing, hashing,
 * table lookup and lexical order agree with that split. The stored number is one more than the
 * digits shown, so 0 means no suffix and "AttackBox_0" carries 1. The tests go from text to name
 * and back through ToString, or build a name from a base and a number and compare it with the name
 * of the whole text. The name table outlives each test, so the test that counts entries measures a
 * difference and uses bases of its own.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

namespace
{
// The reference order for LexicalLess: the whole text with its suffix, lower-cased one character
// at a time, which std::wstring then compares by character value. Digits therefore sort before the
// underscore, and "a0" comes before "a_0".
std::wstring LowerText(const FName& Name)
{
    std::wstring Out = Name.ToString().GetStd();
    for (auto& C : Out)
        C = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(C)));
    return Out;
}
} // namespace

TEST(FNameNumberTest, TextSplitsIntoBaseAndNumberOnlyForAPlainTrailingNumber)
{
    struct FCase
    {
        const TCHAR* Text;
        const TCHAR* Base;
        int32 Number;
    };
    // The split is made at the last underscore only, so "Box_1_2" has the base "Box_1" and the
    // number 2 + 1 = 3. The largest suffix that still splits is 2147483646, stored as 2147483647.
    const FCase Cases[] = {
        {TEXT("AttackBox_12"), TEXT("AttackBox"), 13},
        {TEXT("AttackBox"), TEXT("AttackBox"), 0},
        {TEXT("AttackBox_0"), TEXT("AttackBox"), 1},
        {TEXT("AttackBox_01"), TEXT("AttackBox_01"), 0}, // a leading zero keeps the digits in the base
        {TEXT("AttackBox_00"), TEXT("AttackBox_00"), 0},
        {TEXT("AttackBox_"), TEXT("AttackBox_"), 0},
        {TEXT("_"), TEXT("_"), 0},
        {TEXT("_5"), TEXT("_5"), 0}, // no base before the number
        {TEXT("Box__3"), TEXT("Box_"), 4},
        {TEXT("Box_1_2"), TEXT("Box_1"), 3},
        {TEXT("Box-7"), TEXT("Box-7"), 0},
        {TEXT("Box7"), TEXT("Box7"), 0},
        {TEXT("Box_2147483646"), TEXT("Box"), 2147483647},
        {TEXT("Box_2147483647"), TEXT("Box_2147483647"), 0}, // one more would not fit in int32
        {TEXT("Box_99999999999"), TEXT("Box_99999999999"), 0},
        {TEXT("None_3"), TEXT("None"), 4},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << FString(Case.Text).ToUtf8());
        const FName Name(Case.Text);
        EXPECT_EQ(Name.ToString(), FString(Case.Text));
        EXPECT_EQ(Name.GetPlainNameString(), FString(Case.Base));
        EXPECT_EQ(Name.GetNumber(), Case.Number);
        EXPECT_FALSE(Name.IsNone());
        // Both ways back must reach the same name: parsing the printed text, and pairing the base
        // with the stored number. Otherwise one text could have two unequal names.
        EXPECT_EQ(FName(Name.ToString()), Name);
        EXPECT_EQ(FName(FString(Case.Base), Case.Number), Name);
    }
}

TEST(FNameNumberTest, EqualityIgnoresCaseOfTheBaseAndNotTheNumber)
{
    const FName Box3(TEXT("AttackBox_3"));
    EXPECT_EQ(Box3, FName(TEXT("attackbox_3")));
    EXPECT_EQ(FName(TEXT("attackbox_3")).ToString(), FString(TEXT("attackbox_3"))); // spelling kept
    EXPECT_NE(Box3, FName(TEXT("AttackBox_4")));
    EXPECT_NE(Box3, FName(TEXT("AttackBox")));
    EXPECT_NE(FName(TEXT("AttackBox_1")), FName(TEXT("AttackBox_01")));
    EXPECT_NE(Box3, NAME_None);

    // A name made from another's base with a number equals the same text.
    const FName Base(TEXT("AttackBox"));
    // The number passed here is the stored one, so 4 prints as "_3". Given a name that already has
    // a number, the constructor replaces it: Box3 with 0 is the bare base.
    EXPECT_EQ(FName(Base, 4), Box3);
    EXPECT_EQ(FName(Base, 4).ToString(), FString(TEXT("AttackBox_3")));
    EXPECT_EQ(FName(Box3, 0), Base);
    EXPECT_EQ(FName(Box3, 1).ToString(), FString(TEXT("AttackBox_0")));
    // A base taken whole keeps its own digits, and dropping the number gives the name of that text again.
    const FName Whole(TEXT("AttackBox_3"), 1);
    EXPECT_EQ(Whole.ToString(), FString(TEXT("AttackBox_3_0")));
    EXPECT_EQ(Whole, FName(TEXT("AttackBox_3_0")));
    // Whole has the base "AttackBox_3". With its number gone, that text has to be split again into
    // "AttackBox" and 4, or it would not equal the parsed name.
    EXPECT_EQ(FName(Whole, 0), Box3);

    EXPECT_TRUE(FName(TEXT("None")).IsNone());
    // "None_0" has the base "None" and the number 1. IsNone looks at both, so a numbered None is
    // an ordinary name.
    EXPECT_FALSE(FName(TEXT("None_0")).IsNone());
    EXPECT_NE(FName(TEXT("None_0")), NAME_None);
}

TEST(FNameNumberTest, BadInputGivesDefinedNames)
{
    EXPECT_TRUE(FName(static_cast<const TCHAR*>(nullptr)).IsNone());
    // Empty text gives None whatever the number, and a negative number counts as 0.
    EXPECT_TRUE(FName(TEXT(""), 5).IsNone());
    EXPECT_EQ(FName(TEXT("Box"), -5), FName(TEXT("Box")));
    EXPECT_EQ(FName(FName(TEXT("Box")), -1), FName(TEXT("Box")));
    EXPECT_TRUE(FName(TEXT("NoSuchNameInTheTable_12"), FNAME_Find).IsNone());
    // "Box" is in the table since the lines above, and the lookup needs no entry for the numbered
    // text, only one for the base.
    EXPECT_EQ(FName(TEXT("Box_12"), FNAME_Find), FName(TEXT("Box_12")));
}

TEST(FNameNumberTest, NumbersShareTheBaseEntryAndFindAddsNothing)
{
    const FName Base(TEXT("NumberedOnlyBase"));
    // Counted after Base is made, so that its own entry is not part of the difference.
    const int32 Before = FName::GetNumNameEntries();
    for (int32 N = 1; N < 5000; ++N)
        EXPECT_EQ(FName(Base, N).GetComparisonIndex(), Base.GetComparisonIndex());
    EXPECT_EQ(FName(TEXT("NumberedOnlyBase_77")), FName(Base, 78));
    EXPECT_EQ(FName(TEXT("NUMBEREDONLYBASE_5")).GetNumber(), 6);
    EXPECT_TRUE(FName(TEXT("NeverMadeBefore_3"), FNAME_Find).IsNone());
    EXPECT_TRUE(FName(FString(TEXT("NeverMadeBefore")), FNAME_Find).IsNone());
    // Only the new spelling of the base is new.
    EXPECT_EQ(FName::GetNumNameEntries(), Before + 1);
}

TEST(FNameNumberTest, HashingKeepsNamesApartByNumber)
{
    TMap<FName, int32> Map;
    for (int32 N = 0; N < 200; ++N)
        Map.Add(FName(FName(TEXT("Slot")), N), N);
    // "Slot_4" has the stored number 5, so this overwrites the value 5 and adds no key. N = 0 made
    // "Slot" and N = 199 made "Slot_198", which is why "Slot_199" is missing below.
    Map.Add(FName(TEXT("slot_4")), 1000); // the same key as "Slot_4"
    EXPECT_EQ(Map.Num(), 200);
    ASSERT_NE(Map.Find(FName(TEXT("Slot_4"))), nullptr);
    EXPECT_EQ(*Map.Find(FName(TEXT("SLOT_4"))), 1000);
    EXPECT_EQ(*Map.Find(FName(TEXT("Slot"))), 0);
    EXPECT_EQ(*Map.Find(FName(TEXT("Slot_198"))), 199);
    EXPECT_EQ(Map.Find(FName(TEXT("Slot_199"))), nullptr);
    EXPECT_EQ(GetTypeHash(FName(TEXT("Slot_9"))), GetTypeHash(FName(TEXT("sLOT_9"))));
}

TEST(FNameNumberTest, LexicalOrderIsTheOrderOfTheLowerCasedText)
{
    // Every text is compared with every other and with itself, 225 ordered pairs. "a_1" and "A_1"
    // tie, so neither may be less, and "a_10" comes before "a_9" because digits compare as
    // characters.
    const TCHAR* Texts[] = {TEXT("a_10"), TEXT("a_9"),   TEXT("A_1"),   TEXT("a"),    TEXT("a_"),
                            TEXT("b"),    TEXT("a_01"),  TEXT("a_1_0"), TEXT("Z"),    TEXT("a_1"),
                            TEXT("a_0"),  TEXT("a_100"), TEXT("a0"),    TEXT("a_1a"), TEXT("A_2147483646")};
    for (const TCHAR* Left : Texts)
        for (const TCHAR* Right : Texts)
        {
            SCOPED_TRACE(testing::Message() << FString(Left).ToUtf8() << " < " << FString(Right).ToUtf8());
            const FName A(Left), B(Right);
            EXPECT_EQ(A.LexicalLess(B), LowerText(A) < LowerText(B));
        }
}
