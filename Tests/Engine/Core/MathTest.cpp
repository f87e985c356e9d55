/*
 * Checks rotations, vector normalisation, transforms and the game's random source against
 * hand-worked numbers. Geometry is compared within a tolerance, mostly by converting there and
 * back. The random source is static state shared by callers, so its tests seed or script it before
 * drawing; separate random streams must leave it alone.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
void ExpectNear(const FVector& A, const FVector& B, float Tol = 1e-3f)
{
    EXPECT_TRUE(A.Equals(B, Tol)) << "got " << A.ToString().ToUtf8() << " want " << B.ToString().ToUtf8();
}
} // namespace

TEST(MathTest, RotatorDirectionsAndBack)
{
    struct FCase
    {
        FRotator R;
        FVector Forward;
    };
    // Rotators are given as pitch, yaw, roll. In the last case the cosine of 45 gives 0.7071 along
    // the ground, yaw 180 turns it to -X, and the sine gives the height.
    const FCase Cases[] = {
        {{0, 0, 0}, {1, 0, 0}},
        {{0, 90, 0}, {0, 1, 0}},
        {{0, -90, 0}, {0, -1, 0}},
        {{90, 0, 0}, {0, 0, 1}},
        {{45, 180, 0}, {-0.7071f, 0, 0.7071f}},
    };
    for (const FCase& C : Cases)
    {
        ExpectNear(C.R.Vector(), C.Forward);
        ExpectNear(C.R.RotateVector(FVector(1, 0, 0)), C.Forward);
        // Compared as directions, not angles: straight up can be reached with any yaw, so the
        // angles need not come back the same.
        ExpectNear(C.R.Vector().Rotation().Vector(), C.Forward);
    }
    // Yaw 90 turns +X into +Y and +Y into -X; in the engine's left-handed frame roll 90 turns +Y into -Z.
    ExpectNear(FRotator(0, 90, 0).RotateVector(FVector(0, 1, 0)), FVector(-1, 0, 0));
    ExpectNear(FRotator(0, 0, 90).RotateVector(FVector(0, 1, 0)), FVector(0, 0, -1));
    const FRotator R(10, 20, 30);
    ExpectNear(R.UnrotateVector(R.RotateVector(FVector(3, -4, 5))), FVector(3, -4, 5));
    EXPECT_TRUE(FQuat(R).Rotator().Equals(R, 1e-3f));
}

TEST(MathTest, NormalisationThresholdAndFmod)
{
    FVector Tiny(1e-5f, 0, 0); // squared length 1e-10 is below 1e-8
    // A vector that is too short is left unchanged and reported as false, while GetSafeNormal
    // returns zero for the same input.
    EXPECT_FALSE(Tiny.Normalize());
    EXPECT_EQ(Tiny, FVector(1e-5f, 0, 0));
    EXPECT_EQ(FVector(1e-5f, 0, 0).GetSafeNormal(), FVector::ZeroVector);
    FVector Big(3, 4, 0);
    EXPECT_TRUE(Big.Normalize());
    ExpectNear(Big, FVector(0.6f, 0.8f, 0));
    // The remainder takes the sign of the first argument: -7 is -2 times 3, less 1.
    EXPECT_FLOAT_EQ(FMath::Fmod(-7.f, 3.f), -1.f);
    EXPECT_FLOAT_EQ(FMath::Fmod(7.f, -3.f), 1.f);
    EXPECT_FLOAT_EQ(FRotator::NormalizeAxis(270.f), -90.f);
    EXPECT_FLOAT_EQ(FRotator::ClampAxis(-90.f), 270.f);
    EXPECT_FLOAT_EQ(FMath::Clamp(5.f, 0.f, 1.f), 1.f);
    EXPECT_FLOAT_EQ(FMath::Lerp(2.f, 4.f, 0.25f), 2.5f);
}

TEST(MathTest, TransformCompositionAndRelative)
{
    const FTransform Parent(FRotator(0, 90, 0), FVector(100, 0, 0), FVector(2.f));
    const FTransform Child(FRotator(0, 0, 0), FVector(10, 0, 0));
    // The left transform is applied first. The child's (10, 0, 0) is scaled by 2 to 20, turned by
    // yaw 90 to (0, 20, 0), then moved by 100 in X.
    const FTransform World = Child * Parent;
    ExpectNear(World.GetLocation(), FVector(100, 20, 0));
    EXPECT_TRUE(World.Rotator().Equals(FRotator(0, 90, 0), 1e-3f));
    const FTransform Back = World.GetRelativeTransform(Parent);
    EXPECT_TRUE(Back.Equals(Child, 1e-3f));
    ExpectNear(Parent.InverseTransformPosition(Parent.TransformPosition(FVector(1, 2, 3))), FVector(1, 2, 3));
}

TEST(GameRandTest, FifteenBitSeededDeterministicAndScripted)
{
    FGameRand::Seed(1);
    // The platform's C library rand, seeded with 1.
    EXPECT_EQ(FGameRand::Rand(), 41);
    EXPECT_EQ(FGameRand::Rand(), 18467);
    EXPECT_EQ(FGameRand::Rand(), 6334);
    FGameRand::Seed(12345);
    TArray<int32> First;
    for (int32 i = 0; i < 1000; ++i)
    {
        const int32 V = FGameRand::Rand();
        ASSERT_GE(V, 0);
        ASSERT_LE(V, 32767);
        First.Add(V);
    }
    FGameRand::Seed(12345);
    for (int32 i = 0; i < 1000; ++i)
        ASSERT_EQ(FGameRand::Rand(), First[i]);

    // Reseeding here makes First[0] the next generated number, so the check after the script can
    // show that scripted values use up none.
    FGameRand::Seed(12345);
    // Scripted values are clamped to the generator's range: 40000 comes out as 32767 and -5 as 0.
    FGameRand::Script({7, 40000, -5});
    EXPECT_EQ(FMath::Rand(), 7);
    EXPECT_EQ(FMath::Rand(), 32767);
    EXPECT_EQ(FMath::Rand(), 0);
    EXPECT_EQ(FGameRand::ScriptRemaining(), 0);
    // After the script the generator carries on where it was.
    EXPECT_EQ(FMath::Rand(), First[0]);
    FGameRand::Script({32767});
    // The largest draw maps to exactly 1, so FRand's upper end is included and code scaling it to
    // an index must allow for that.
    EXPECT_FLOAT_EQ(FMath::FRand(), 1.f);
}

TEST(GameRandTest, EngineStreamIsIndependentOfTheGameSeam)
{
    FRandomStream Stream(5);
    const uint32 A = Stream.GetUnsignedInt();
    FGameRand::Script({1, 2, 3});
    FRandomStream Again(5);
    EXPECT_EQ(Again.GetUnsignedInt(), A);
    // All three scripted values are still waiting, so the stream took none of them.
    EXPECT_EQ(FGameRand::ScriptRemaining(), 3);
    // Unused values would otherwise be handed to whichever test draws next.
    FGameRand::ClearScript();
}
