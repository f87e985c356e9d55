/*
 * Checks an array whose elements keep their address while others are inserted or removed around
 * them. Pins hold elements beyond their removal from the array, whereas copies of the array own
 * separate elements. The tests compare addresses as well as values, and the last one expects the
 * process to stop on a bad index.
 */
#include "Combat/StableArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> Values(const TStableArray<std::string>& Array)
{
    std::vector<std::string> Out;
    for (const std::string& S : Array)
        Out.push_back(S);
    return Out;
}
} // namespace

TEST(StableArrayTest, ElementsStayPutWhileTheArrayChangesAroundThem)
{
    TStableArray<std::string> Array{"a", "b"};
    std::string* A = &Array[0];
    std::string* B = &Array[1];
    for (int32 i = 0; i < 100; ++i)
        Array.Insert(std::to_string(i), 0);
    // The hundred front inserts moved "a" to index 100 and "b" to 101; removing 50 brings them to
    // 50 and 51, at unchanged addresses.
    Array.RemoveAt(0, 50);
    EXPECT_EQ(&Array[50], A);
    EXPECT_EQ(&Array[51], B);
    EXPECT_EQ(*A, "a");
}

TEST(StableArrayTest, PinKeepsElementsAliveAfterTheyLeaveTheArray)
{
    TStableArray<std::string> Array{"a", "b", "c"};
    const auto Pin = Array.Pin();
    Array.Empty();
    Array.Add("d");
    ASSERT_EQ(Pin.size(), 3u);
    EXPECT_EQ(*Pin[0], "a");
    EXPECT_EQ(*Pin[2], "c");
    *Pin[1] = "changed"; // writable, and no longer part of the array
    EXPECT_EQ(Values(Array), (std::vector<std::string>{"d"}));
}

TEST(StableArrayTest, CopiesAreDeepAndAssignmentReleasesOnlyTheArraysHold)
{
    TStableArray<std::string> Source{"a", "b"};
    TStableArray<std::string> Copy = Source;
    Copy[0] = "x";
    Copy.Add("y");
    EXPECT_EQ(Values(Source), (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(&Copy[1], &Source[1]);

    // The pin is taken before the assignment, so it still reads "a" although Source then starts
    // with "x".
    const auto Pin = Source.Pin();
    Source = Copy;
    EXPECT_EQ(Values(Source), (std::vector<std::string>{"x", "b", "y"}));
    EXPECT_EQ(*Pin[0], "a");
    // Assigning an array to itself must not empty it before the copy is read.
    Source = Source;
    EXPECT_EQ(Source.Num(), 3);
}

TEST(StableArrayTest, AddingOwnElementAndRemovingByPredicate)
{
    TStableArray<std::string> Array{"keep", "drop", "keep2"};
    // The argument refers into the array being grown, so it has to stay readable while Add makes
    // room.
    for (int32 i = 0; i < 20; ++i)
        Array.Add(Array[0]);
    EXPECT_EQ(Array.Num(), 23);
    EXPECT_EQ(Array.Last(), "keep");
    // One original "keep" plus twenty copies make 21 removals out of 23; "keep2" is not an exact
    // match and stays.
    EXPECT_EQ(Array.RemoveAll([](const std::string& S) { return S == "keep"; }), 21);
    EXPECT_EQ(Values(Array), (std::vector<std::string>{"drop", "keep2"}));
    // The return value is the index of the first new element, here 2 as two elements were left.
    EXPECT_EQ(Array.AddDefaulted(2), 2);
    EXPECT_EQ(Array.Num(), 4);
    EXPECT_TRUE(Array[3].empty());
    Array.Reset();
    EXPECT_TRUE(Array.IsEmpty());
    EXPECT_FALSE(Array.IsValidIndex(0));
}

TEST(StableArrayDeathTest, OutOfRangeAccessStops)
{
    TStableArray<std::string> Array{"a"};
    EXPECT_DEATH((void)Array[1], "out of bounds");
    // Index 1 would be the end of this one-element array; 3 lies beyond it.
    EXPECT_DEATH(Array.Insert("b", 3), "out of bounds");
    EXPECT_DEATH(Array.RemoveAt(0, 2), "out of bounds");
}
