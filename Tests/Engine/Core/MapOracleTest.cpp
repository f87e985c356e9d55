// TMap and TSet against an obviously right model: a vector of entries in insertion order, searched linearly.
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace
{
// A key whose hash collides on purpose, so long probe runs form and removals must shift entries back correctly.
struct FCollidingKey
{
    int32 V = 0;
    friend bool operator==(const FCollidingKey& A, const FCollidingKey& B) { return A.V == B.V; }
};
// Equal keys must give equal hashes, which holds because both the hash and == look only at V. The
// rolled values are never negative, so the result lies in 0 to 4.
uint32 GetTypeHash(const FCollidingKey& Key)
{
    return static_cast<uint32>(Key.V % 5);
}

// Different numbers must give different keys, or the same roll would mean different things to
// different key types. The constexpr branches keep each conversion from being compiled for key
// types it does not fit.
template <typename K> K MakeKey(int32 V)
{
    if constexpr (std::is_same_v<K, FCollidingKey>)
        return FCollidingKey{V};
    else if constexpr (std::is_same_v<K, FName>)
        return FName(FString::Printf(TEXT("Key%d"), V));
    else
        return static_cast<K>(V);
}

// The model uses only == and never a hash, so a hashing mistake in the map cannot be repeated
// here. Its slow linear search is the price.
template <typename K> class FMapModel
{
public:
    std::vector<std::pair<K, int32>> Entries;

    int32 IndexOf(const K& Key) const
    {
        for (SIZE_T i = 0; i < Entries.size(); ++i)
            if (Entries[i].first == Key)
                return static_cast<int32>(i);
        return INDEX_NONE;
    }
    // Overwriting in place leaves a known key at its old position, the same order rule that the
    // map has to follow.
    void Add(const K& Key, int32 Value)
    {
        const int32 i = IndexOf(Key);
        if (i == INDEX_NONE)
            Entries.emplace_back(Key, Value);
        else
            Entries[i].second = Value;
    }
    // Erasing closes the gap without reordering the rest. The returned 0 or 1 is compared directly
    // with the map's own result.
    int32 Remove(const K& Key)
    {
        const int32 i = IndexOf(Key);
        if (i == INDEX_NONE)
            return 0;
        Entries.erase(Entries.begin() + i);
        return 1;
    }
};

// Compares size, order and values in one pass, then walks the raw slots. A failed ASSERT returns
// from this helper alone; the caller runs on with the test marked as failed.
template <typename K> void ExpectSameAsModel(const TMap<K, int32>& Map, const FMapModel<K>& Model)
{
    ASSERT_EQ(Map.Num(), static_cast<int32>(Model.Entries.size()));
    SIZE_T i = 0;
    for (const auto& Pair : Map)
    {
        // Guards the indexing below in case iteration yields more pairs than the map's count
        // promised.
        ASSERT_LT(i, Model.Entries.size());
        ASSERT_TRUE(Pair.Key == Model.Entries[i].first) << "order differs at " << i;
        ASSERT_EQ(Pair.Value, Model.Entries[i].second);
        ++i;
    }
    ASSERT_EQ(i, Model.Entries.size());
    // The slot walk reflection uses sees the same sequence, and empty slots stay under a third of the live ones.
    i = 0;
    for (int32 Slot = 0; Slot < Map.GetMaxIndex(); ++Slot)
        if (Map.IsValidIndex(Slot))
        {
            ASSERT_TRUE(Map.GetPairAt(Slot).Key == Model.Entries[i++].first);
        }
    ASSERT_EQ(i, Model.Entries.size());
    // With 12 live entries at most 4 slots may be empty, and an empty map may have none.
    ASSERT_LE((Map.GetMaxIndex() - Map.Num()) * 3, Map.Num());
}

struct FRun
{
    const char* Name;
    int32 KeyRange; // small ranges hit existing keys often; large ones grow the map
    int32 Steps;
    uint32 Seed;
};

// Applies the same random operation to map and model and compares what each returns. Of 100 rolls,
// about 35 add, 5 find or add, 30 remove, 29 look up and 1 does a bulk step: filtering, rehashing
// or copying.
template <typename K> void RunAgainstModel(const FRun& Run)
{
    SCOPED_TRACE(Run.Name);
    // A fixed seed makes a failure repeatable, and Roll uses a plain remainder because the
    // standard library's distributions may give different numbers on different platforms.
    std::mt19937 Rng(Run.Seed);
    auto Roll = [&Rng](int32 N) { return static_cast<int32>(Rng() % static_cast<uint32>(N)); };
    TMap<K, int32> Map;
    FMapModel<K> Model;
    for (int32 Step = 0; Step < Run.Steps; ++Step)
    {
        const K Key = MakeKey<K>(Roll(Run.KeyRange));
        const int32 Op = Roll(100);
        if (Op < 35)
        {
            const int32 Value = Roll(1000000);
            Map.Add(Key, Value);
            Model.Add(Key, Value);
        }
        else if (Op < 40)
        {
            // The lookup must come before either side changes, since i decides both the expected
            // starting value and which model entry to update.
            const int32 i = Model.IndexOf(Key);
            if (i == INDEX_NONE)
                Model.Entries.emplace_back(Key, 0);
            // A missing key must appear with value 0, matching the entry just appended to the
            // model. Adding 7 through the reference then shows whether it refers to the stored
            // value and not a copy.
            int32& Slot = Map.FindOrAdd(Key);
            ASSERT_EQ(Slot, i == INDEX_NONE ? 0 : Model.Entries[i].second);
            Slot += 7;
            // For a new key i is still INDEX_NONE, so the entry to change is the last one.
            Model.Entries[i == INDEX_NONE ? Model.Entries.size() - 1 : i].second += 7;
        }
        else if (Op < 70)
        {
            ASSERT_EQ(Map.Remove(Key), Model.Remove(Key)) << "step " << Step;
        }
        else if (Op < 99)
        {
            const int32 i = Model.IndexOf(Key);
            const int32* Found = Map.Find(Key);
            ASSERT_EQ(Found != nullptr, i != INDEX_NONE) << "step " << Step;
            if (Found)
            {
                ASSERT_EQ(*Found, Model.Entries[i].second);
            }
            ASSERT_EQ(Map.Contains(Key), i != INDEX_NONE);
        }
        else if (Step % 3 == 0)
        {
            // Bulk removal of odd values keeps the order of the rest.
            const int32 Removed = Map.RemoveAll([](const TPair<K, int32>& P) { return P.Value % 2 != 0; });
            // Taken before erasing, so that the difference gives the number of entries the map
            // should have reported.
            const SIZE_T Before = Model.Entries.size();
            std::erase_if(Model.Entries, [](const auto& E) { return E.second % 2 != 0; });
            ASSERT_EQ(Removed, static_cast<int32>(Before - Model.Entries.size()));
        }
        else if (Step % 3 == 1)
        {
            // Rebuilding must not change anything visible; the next full comparison would show it.
            Map.Rehash();
        }
        else
        {
            // Copies and moves carry the order and the index.
            TMap<K, int32> Copy = Map;
            TMap<K, int32> Moved = std::move(Copy);
            ASSERT_TRUE(Moved == Map);
            // The run continues on the moved copy, so a damaged index would show up in later steps
            // too.
            Map = std::move(Moved);
        }
        // A full comparison costs time in proportion to the map's size, so large key ranges get
        // one only every 97 steps. The 12-key run is compared after every step.
        if (Step % 97 == 0 || Run.KeyRange < 64)
            ExpectSameAsModel(Map, Model);
    }
    ExpectSameAsModel(Map, Model);
}

const FRun Runs[] = {
    {"few keys, many repeats", 12, 4000, 1},
    {"a few hundred keys", 300, 20000, 2},
    {"thousands of keys", 5000, 40000, 3},
};

TEST(TMapOracleTest, IntKeysMatchTheModel)
{
    for (const FRun& Run : Runs)
        RunAgainstModel<int32>(Run);
}

TEST(TMapOracleTest, CollidingKeysMatchTheModel)
{
    // Every key hashes to one of five values: removal must mend long probe runs.
    for (const FRun& Run : Runs)
        RunAgainstModel<FCollidingKey>({Run.Name, std::min(Run.KeyRange, 400), std::min(Run.Steps, 8000), Run.Seed});
}

TEST(TMapOracleTest, NameKeysMatchTheModel)
{
    // A quarter of the steps and a shifted seed, so the name runs follow other sequences than the
    // integer runs.
    for (const FRun& Run : Runs)
        RunAgainstModel<FName>({Run.Name, Run.KeyRange, Run.Steps / 4, Run.Seed + 10});
}

TEST(TSetOracleTest, AddRemoveContainsMatchTheModel)
{
    std::mt19937 Rng(7);
    TSet<int32> Set;
    std::vector<int32> Model;
    for (int32 Step = 0; Step < 30000; ++Step)
    {
        const int32 Value = static_cast<int32>(Rng() % 700);
        // Found before the set is touched, so it records whether the value was present. Changing
        // the vector may invalidate the iterator, so each case changes it last.
        const auto It = std::find(Model.begin(), Model.end(), Value);
        switch (Rng() % 3)
        {
        case 0:
        {
            bool bAlready = false;
            // The out flag reports whether the value was there already; only a new value is
            // appended to the model.
            Set.Add(Value, &bAlready);
            ASSERT_EQ(bAlready, It != Model.end());
            if (It == Model.end())
                Model.push_back(Value);
            break;
        }
        case 1:
            ASSERT_EQ(Set.Remove(Value), It != Model.end() ? 1 : 0);
            if (It != Model.end())
                Model.erase(It);
            break;
        default:
            ASSERT_EQ(Set.Contains(Value), It != Model.end());
            break;
        }
        if (Step % 101 == 0)
        {
            ASSERT_EQ(Set.Array(), TArray<int32>(Model.data(), static_cast<int32>(Model.size())));
        }
    }
    ASSERT_EQ(Set.Array(), TArray<int32>(Model.data(), static_cast<int32>(Model.size())));
}

TEST(TMapTest, RemovedKeyComesBackAtTheEnd)
{
    TMap<int32, int32> M{{1, 10}, {2, 20}, {3, 30}};
    // Removal leaves 1 and 3. Adding 2 again counts as a new insertion and puts it last, not back
    // in its old slot.
    M.Remove(2);
    M.Add(2, 21);
    M.Add(1, 11); // an existing key keeps its place
    TArray<int32> Keys;
    M.GetKeys(Keys);
    EXPECT_EQ(Keys, (TArray<int32>{1, 3, 2}));
    EXPECT_EQ(M.FindRef(1), 11);
}

TEST(TMapTest, EmptiedMapIsReusable)
{
    TMap<int32, int32> M;
    for (int32 i = 0; i < 100; ++i)
        M.Add(i, i);
    for (int32 i = 0; i < 100; ++i)
        ASSERT_EQ(M.Remove(i), 1);
    EXPECT_EQ(M.Num(), 0);
    // Removing the last entry must also drop the empty slots, not merely mark them free.
    EXPECT_EQ(M.GetMaxIndex(), 0);
    EXPECT_EQ(M.begin(), M.end());
    M.Add(5, 6);
    EXPECT_EQ(M.FindRef(5), 6);
    TMap<int32, int32> Source;
    Source.Add(1, 1);
    TMap<int32, int32> Target = std::move(Source);
    Source.Add(2, 2); // a moved-from map starts again empty
    EXPECT_EQ(Source.Num(), 1);
    EXPECT_EQ(Source.FindRef(2), 2);
}
} // namespace
