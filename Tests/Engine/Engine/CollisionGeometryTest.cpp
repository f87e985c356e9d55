// The closed forms of the collision geometry against the searches they replaced: on random shapes and moves they
// agree within a stated tolerance, and exactly where Level1 leans on them (lines dropped onto its slabs' tops).
#include "Collision/CollisionShapes.h"
#include "Math/GameRand.h"

#include <gtest/gtest.h>

namespace
{
using S = FWorldCollisionShape;

// How far the closed forms may land from the searches: a hundredth of a unit along a move of hundreds. Both stop
// a thousandth of a unit short of the touch, where a line's normal against a turned box is the direction of that
// thousandth, worked from coordinates in the hundreds: rounding alone turns it by a few hundredths.
constexpr float PointTolerance = 1e-2f;
constexpr float NormalTolerance = 5e-2f;
// A pair this close to touching may fall either way.
constexpr float GrazeTolerance = 2e-3f;

FVector RandomPoint(FRandomStream& Rng, float Extent)
{
    return FVector(Rng.FRandRange(-Extent, Extent), Rng.FRandRange(-Extent, Extent), Rng.FRandRange(-Extent, Extent));
}

FQuat RandomRotation(FRandomStream& Rng)
{
    return FRotator(Rng.FRandRange(-180.f, 180.f), Rng.FRandRange(-180.f, 180.f), Rng.FRandRange(-180.f, 180.f))
        .Quaternion();
}

// Kind 0 a sphere, 1 a capsule, 2 a box; Grow widens it by that much all round.
S RandomShape(FRandomStream& Rng, int32 Kind, float Grow = 0.f)
{
    const FVector Centre = RandomPoint(Rng, 150.f);
    switch (Kind)
    {
    case 0:
        return S::MakeSphere(Centre, Rng.FRandRange(1.f, 60.f) + Grow);
    case 1:
    {
        const float Radius = Rng.FRandRange(1.f, 50.f);
        return S::MakeCapsule(Centre, RandomRotation(Rng), Radius + Grow, Radius + Rng.FRandRange(0.f, 120.f) + Grow);
    }
    default:
        return S::MakeBox(Centre, RandomRotation(Rng),
                          FVector(Rng.FRandRange(1.f, 150.f), Rng.FRandRange(1.f, 150.f), Rng.FRandRange(1.f, 80.f)) +
                              FVector(Grow));
    }
}

// The same shape grown by Amount: spheres and capsules by their radius (a box has none to grow).
S Grown(S Shape, float Amount)
{
    if (Shape.Kind == S::EKind::Box)
        return Shape;
    Shape.Radius += Amount;
    return Shape;
}

TEST(CollisionGeometryTest, OverlapsAgreeWithTheSearchOnRandomShapes)
{
    FRandomStream Rng(2601);
    const int32 Pairs[][2] = {{1, 2}, {0, 2}, {1, 1}, {0, 1}, {2, 1}};
    for (const auto& Pair : Pairs)
    {
        SCOPED_TRACE(::testing::Message() << "kinds " << Pair[0] << " and " << Pair[1]);
        int32 Overlapping = 0;
        for (int32 i = 0; i < 4000; ++i)
        {
            const S A = RandomShape(Rng, Pair[0]);
            const S B = RandomShape(Rng, Pair[1]);
            const bool bClosed = FCollisionGeometry::ShapesOverlap(A, B);
            const bool bSearched = FCollisionGeometry::BySearch::ShapesOverlap(A, B);
            Overlapping += bClosed;
            if (bClosed == bSearched)
                continue;
            // Only a pair on the edge of touching may differ: a hair more radius settles it for both.
            const S A2 = Grown(A, GrazeTolerance);
            const S B2 = Grown(B, GrazeTolerance);
            EXPECT_TRUE(FCollisionGeometry::ShapesOverlap(A2, B2) &&
                        FCollisionGeometry::BySearch::ShapesOverlap(A2, B2))
                << "case " << i;
        }
        // The scenes are dense enough to hold both answers plenty of times.
        EXPECT_GT(Overlapping, 150);
        EXPECT_LT(Overlapping, 3850);
    }
}

// One random sweep of a sphere (or a line, radius 0) or a capsule against a target; both forms must agree.
void ExpectSweepsAgree(const S& Moving, const FVector& Delta, const S& Target, int32 Case, int32& OutHits)
{
    FShapeSweepHit Closed, Searched;
    const bool bClosed = FCollisionGeometry::SweepShape(Moving, Delta, Target, Closed);
    const bool bSearched = FCollisionGeometry::BySearch::SweepShape(Moving, Delta, Target, Searched);
    if (bClosed != bSearched)
    {
        // A graze: the move passes within a hair of the target, and a hair more radius makes it a hit for both.
        FShapeSweepHit Ignored;
        const S Wider = Grown(Target, GrazeTolerance);
        EXPECT_TRUE(FCollisionGeometry::SweepShape(Moving, Delta, Wider, Ignored) &&
                    FCollisionGeometry::BySearch::SweepShape(Moving, Delta, Wider, Ignored))
            << "case " << Case;
        return;
    }
    if (!bClosed)
        return;
    ++OutHits;
    EXPECT_EQ(Closed.bStartPenetrating, Searched.bStartPenetrating) << "case " << Case;
    const float Length = Delta.Size();
    EXPECT_NEAR(Closed.Time * Length, Searched.Time * Length, PointTolerance) << "case " << Case;
    EXPECT_LE((Closed.ImpactPoint - Searched.ImpactPoint).Size(), PointTolerance) << "case " << Case;
    // A move that only grazes a corner or an edge turns its normal fast; elsewhere the normals agree.
    if ((Closed.ImpactPoint - Searched.ImpactPoint).Size() < 1e-3f)
    {
        EXPECT_LE((Closed.Normal - Searched.Normal).Size(), NormalTolerance) << "case " << Case;
    }
}

TEST(CollisionGeometryTest, SweepsAgreeWithTheSearchOnRandomMoves)
{
    FRandomStream Rng(2602);
    // Moving kind (0 sphere, 3 line, 1 capsule) against target kind: the pairs the closed forms answer.
    const int32 Pairs[][2] = {{3, 2}, {0, 2}, {3, 1}, {0, 1}, {3, 0}, {0, 0}, {1, 0}};
    for (const auto& Pair : Pairs)
    {
        SCOPED_TRACE(::testing::Message() << "moving kind " << Pair[0] << " against kind " << Pair[1]);
        int32 Hits = 0;
        for (int32 i = 0; i < 3000; ++i)
        {
            const S Moving = Pair[0] == 3   ? S::MakeSphere(RandomPoint(Rng, 400.f), 0.f)
                             : Pair[0] == 0 ? S::MakeSphere(RandomPoint(Rng, 400.f), Rng.FRandRange(1.f, 60.f))
                                            : RandomShape(Rng, 1);
            const S Target = RandomShape(Rng, Pair[1]);
            // Aimed near the target, so most moves meet it, some graze and some miss.
            const FVector Aim = Target.Center + RandomPoint(Rng, 120.f);
            const FVector Delta = (Aim - Moving.Center) * Rng.FRandRange(0.3f, 1.6f);
            ExpectSweepsAgree(Moving, Delta, Target, i, Hits);
        }
        EXPECT_GT(Hits, 100);
    }
}

// Level1's floors: unturned slabs whose tops are at 0, 100 deep, and characters finding them with a vertical line
// from their capsule's centre to below their feet. Those answers are the searches', to the bit.
TEST(CollisionGeometryTest, LinesDroppedOntoASlabsTopLandWhereTheSearchLanded)
{
    const struct
    {
        const char* Name;
        FVector Centre;
        FVector Extent;
    } Slabs[] = {{"yard", FVector(900.f, 0.f, -50.f), FVector(1500.f, 700.f, 50.f)},
                 {"bridge", FVector(2650.f, 0.f, -50.f), FVector(250.f, 160.f, 50.f)},
                 {"keep", FVector(4050.f, 0.f, -50.f), FVector(1150.f, 800.f, 50.f)}};
    FRandomStream Rng(2603);
    for (const auto& Slab : Slabs)
    {
        SCOPED_TRACE(Slab.Name);
        const S Box = S::MakeBox(Slab.Centre, FQuat::Identity, Slab.Extent);
        for (int32 i = 0; i < 500; ++i)
        {
            // Standing (centre 88 up, looking 45 below the feet), falling from higher, or sunk into the top.
            const float X = Slab.Centre.X + Rng.FRandRange(-Slab.Extent.X, Slab.Extent.X);
            const float Y = Slab.Centre.Y + Rng.FRandRange(-Slab.Extent.Y, Slab.Extent.Y);
            const float Z =
                i % 3 == 0 ? 88.f : (i % 3 == 1 ? Rng.FRandRange(88.f, 600.f) : Rng.FRandRange(-20.f, 88.f));
            const float Below = i % 3 == 1 ? Rng.FRandRange(0.f, 40.f) : 45.f;
            const FVector Start(X, Y, Z);
            const FVector Delta(0.f, 0.f, -(88.f + Below));
            FShapeSweepHit Closed, Searched;
            const S Line = S::MakeSphere(Start, 0.f);
            const bool bClosed = FCollisionGeometry::SweepShape(Line, Delta, Box, Closed);
            ASSERT_EQ(bClosed, FCollisionGeometry::BySearch::SweepShape(Line, Delta, Box, Searched)) << "case " << i;
            if (!bClosed)
                continue;
            EXPECT_EQ(Closed.ImpactPoint, Searched.ImpactPoint) << "case " << i;
            if (!Closed.bStartPenetrating)
            {
                EXPECT_EQ(Closed.ImpactPoint.Z, 0.f) << "case " << i;
            }
            EXPECT_EQ(Closed.Normal, Searched.Normal) << "case " << i;
            EXPECT_EQ(Closed.bStartPenetrating, Searched.bStartPenetrating) << "case " << i;
            EXPECT_NEAR(Closed.Time, Searched.Time, 1e-6f) << "case " << i;
        }
    }
}

// Characters standing on characters find their floor on a capsule's top: within the tolerance of the search.
TEST(CollisionGeometryTest, LinesDroppedOntoACapsuleLandWithinTheTolerance)
{
    const S Capsule = S::MakeCapsule(FVector(100.f, 50.f, 88.f), FQuat::Identity, 34.f, 88.f);
    FRandomStream Rng(2604);
    int32 Hits = 0;
    for (int32 i = 0; i < 500; ++i)
    {
        const FVector Start(100.f + Rng.FRandRange(-40.f, 40.f), 50.f + Rng.FRandRange(-40.f, 40.f),
                            Rng.FRandRange(180.f, 400.f));
        ExpectSweepsAgree(S::MakeSphere(Start, 0.f), FVector(0.f, 0.f, -(Start.Z - 100.f)), Capsule, i, Hits);
    }
    EXPECT_GT(Hits, 100);
}
} // namespace
