/*
 * Pins the array's range checks at their edges: removals that just reach the end succeed, while
 * bad indexes and counts must stop the process with a message.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <climits>

TEST(TArrayTest, RemoveAtUpToTheEnd)
{
    TArray<int32> A{1, 2, 3, 4};
    // An index equal to the length is legal when nothing is removed.
    A.RemoveAt(4, 0);
    A.RemoveAt(1, 3);
    EXPECT_EQ(A, (TArray<int32>{1}));
    A.RemoveAt(0, 1);
    EXPECT_TRUE(A.IsEmpty());
}

TEST(TArrayDeathTest, RemoveAtRefusesRangesPastTheEnd)
{
    // Index plus count wraps round to a negative number in 32 bits, which used to pass the check.
    struct FCase
    {
        int32 Index;
        int32 Count;
    };
    // {2, 2} would end at 4 in an array of 3; {4, 0} removes nothing but starts past the end.
    const FCase Cases[] = {{1, INT_MAX}, {INT_MAX, 1}, {INT_MAX, INT_MAX}, {2, 2}, {-1, 1}, {0, -1}, {4, 0}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "RemoveAt(" << C.Index << ", " << C.Count << ")");
        TArray<int32> A{1, 2, 3};
        EXPECT_DEATH(A.RemoveAt(C.Index, C.Count), "out of bounds");
    }
}

TEST(TArrayDeathTest, NegativeCountsStop)
{
    TArray<int32> A{1, 2};
    EXPECT_DEATH(A.SetNum(-1), "Negative element count");
    EXPECT_DEATH(A.Reserve(-1), "Negative element count");
    EXPECT_DEATH(A.AddDefaulted(-1), "AddDefaulted");
    // Last counts back from the end, so Last(2) on two elements means index -1.
    EXPECT_DEATH((void)A.Last(INT_MIN), "out of bounds");
    EXPECT_DEATH((void)A.Last(2), "out of bounds");
}
