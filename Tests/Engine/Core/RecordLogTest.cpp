// The record log: the newest entries kept within a capacity, the dropped ones counted, drained by readers.
#include "Containers/RecordLog.h"

#include <gtest/gtest.h>

namespace
{
// Copies the entries in iteration order, oldest first, so a test can compare contents and order at
// once.
std::vector<int32> Entries(const TRecordLog<int32>& Log)
{
    return std::vector<int32>(Log.begin(), Log.end());
}
} // namespace

TEST(RecordLogTest, KeepsTheNewestWithinItsCapacityAndCountsTheDropped)
{
    TRecordLog<int32> Log(8);
    for (int32 i = 0; i < 8; ++i)
        Log.Add(i);
    EXPECT_EQ(Entries(Log), (std::vector<int32>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Log.GetDroppedCount(), 0);
    // Full: the oldest quarter goes at once.
    Log.Add(8);
    // A quarter of 8 is 2: entries 0 and 1 go, six stay, and 8 becomes the seventh.
    EXPECT_EQ(Entries(Log), (std::vector<int32>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Log.GetDroppedCount(), 2);
    for (int32 i = 9; i < 1000; ++i)
    {
        Log.Add(i);
        ASSERT_LE(Log.Num(), 8);
        ASSERT_EQ(Log.Last(), i);
        // Entries are numbered from 0, so i + 1 have been added by now.
        ASSERT_EQ(Log.GetDroppedCount() + Log.Num(), i + 1) << "every entry is kept or counted";
    }
    // Dropping 2 of 8 leaves 6 even before the new entry goes in.
    EXPECT_GE(Log.Num(), 6);
}

TEST(RecordLogTest, CapacityEdgesAndShrinking)
{
    struct FCase
    {
        int32 Capacity;
        int32 Expected;
    };
    // Capacities below 1 are raised to 1, so the newest entry always has a place. A quarter of 1
    // or 3 rounds down to 0, yet one entry must still go when the log is full.
    for (const FCase& C : {FCase{0, 1}, FCase{-5, 1}, FCase{1, 1}, FCase{3, 3}})
    {
        SCOPED_TRACE(C.Capacity);
        TRecordLog<int32> Log(C.Capacity);
        EXPECT_EQ(Log.GetCapacity(), C.Expected);
        for (int32 i = 0; i < 10; ++i)
            Log.Add(i);
        EXPECT_LE(Log.Num(), C.Expected);
        EXPECT_EQ(Log.Last(), 9);
        EXPECT_EQ(Log.GetDroppedCount() + Log.Num(), 10);
    }
    TRecordLog<int32> Log(10);
    for (int32 i = 0; i < 10; ++i)
        Log.Add(i);
    // Shrinking drops exactly what is over, 10 - 4 = 6 entries, and not a quarter.
    Log.SetCapacity(4);
    EXPECT_EQ(Entries(Log), (std::vector<int32>{6, 7, 8, 9}));
    EXPECT_EQ(Log.GetDroppedCount(), 6);
}

TEST(RecordLogTest, DrainHandsOverEverythingAndStartsAgain)
{
    TRecordLog<int32> Log(4);
    for (int32 i = 0; i < 6; ++i)
        Log.Add(i);
    // Read before the drain, which sets the count back to 0. A reader that wants to report losses
    // has to ask first.
    ASSERT_GT(Log.GetDroppedCount(), 0);
    const TArray<int32> Drained = Log.Drain();
    EXPECT_EQ(std::vector<int32>(Drained.begin(), Drained.end()), (std::vector<int32>{2, 3, 4, 5}));
    EXPECT_TRUE(Log.IsEmpty());
    EXPECT_EQ(Log.GetDroppedCount(), 0);
    Log.Add(7);
    EXPECT_EQ(Entries(Log), (std::vector<int32>{7}));
    Log.Empty();
    EXPECT_TRUE(Log.IsEmpty());
    EXPECT_TRUE(Log.Drain().IsEmpty());
    // Read as an array, as older readers do.
    Log.Add(1);
    const TArray<int32>& AsArray = Log;
    EXPECT_EQ(AsArray.Num(), 1);
}
