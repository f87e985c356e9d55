// The list of one name part's candidates: taking the Nth entry still in, with unique entries leaving and the later
// ones moving down, held against a plain array through long mixed runs of adds, takes and refills.
#include "Flow/CharacterNamePool.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Texts(const FCharacterNamePool& Pool)
{
    std::vector<std::string> Out;
    for (const FCharacterNameToken& Token : Pool)
        Out.push_back(Token.Text.ToUtf8() + (Token.Unique ? "*" : ""));
    return Out;
}
} // namespace

TEST(CharacterNamePoolTest, TakesAddsAndRefillsActAsOnAnArray)
{
    // Sizes around the tree's powers of two, and adds made after takes, which the tree must count in too.
    for (const int32 Size : {1, 2, 3, 7, 8, 9, 64, 100, 1000})
    {
        SCOPED_TRACE(Size);
        std::mt19937 Rng(static_cast<uint32>(Size));
        FCharacterNamePool Pool;
        std::vector<std::string> All, Array;
        auto Add = [&]()
        {
            const bool bUnique = Rng() % 4 != 0;
            std::string Text = std::to_string(All.size());
            Text.insert(0, 1, 'n');
            Pool.Add(FCharacterNameToken{FString::FromUtf8(Text), bUnique});
            All.push_back(Text + (bUnique ? "*" : ""));
            Array.push_back(All.back());
        };
        for (int32 i = 0; i < Size; ++i)
            Add();
        for (int32 Step = 0; Step < 6 * Size + 20; ++Step)
        {
            const uint32 Roll = Rng() % 100;
            if (Roll < 3)
            {
                Pool.Refill();
                Array = All;
            }
            else if (Roll < 10)
                Add();
            else if (!Array.empty())
            {
                const int32 Index = static_cast<int32>(Rng() % Array.size());
                const FCharacterNameToken& Token = Pool.Take(Index);
                ASSERT_EQ(Token.Text.ToUtf8() + (Token.Unique ? "*" : ""), Array[Index]) << "step " << Step;
                if (Token.Unique)
                    Array.erase(Array.begin() + Index);
            }
            ASSERT_EQ(Pool.Num(), static_cast<int32>(Array.size())) << "step " << Step;
        }
        EXPECT_EQ(Texts(Pool), Array);
        EXPECT_EQ(Pool.IsEmpty(), Array.empty());
    }
}

TEST(CharacterNamePoolTest, ListsCompareByTheEntriesStillInWhateverWasTakenToGetThere)
{
    auto Make = [](std::initializer_list<std::pair<const char*, bool>> Entries)
    {
        FCharacterNamePool Pool;
        for (const auto& [Text, bUnique] : Entries)
            Pool.Add(FCharacterNameToken{FString::FromUtf8(Text), bUnique});
        return Pool;
    };
    FCharacterNamePool Drawn = Make({{"a", true}, {"b", false}, {"c", true}});
    const FCharacterNamePool Same = Make({{"b", false}});
    EXPECT_NE(Drawn, Same);
    Drawn.Take(2); // c
    Drawn.Take(0); // a
    EXPECT_EQ(Drawn, Same);
    EXPECT_EQ(Texts(Drawn), std::vector<std::string>{"b"});
    // A repeatable entry stays however often it is drawn.
    EXPECT_EQ(Drawn.Take(0).Text.ToUtf8(), "b");
    EXPECT_EQ(Drawn.Num(), 1);
    // The case of a text counts, and so does the flag.
    EXPECT_NE(Make({{"b", false}}), Make({{"B", false}}));
    EXPECT_NE(Make({{"b", false}}), Make({{"b", true}}));
    Drawn.Refill();
    EXPECT_EQ(Drawn, Make({{"a", true}, {"b", false}, {"c", true}}));
    EXPECT_EQ(FCharacterNamePool(), Make({}));
}
