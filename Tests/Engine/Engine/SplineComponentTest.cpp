// Splines: arc length by the distance table, positions, directions and rotations at distances, point types,
// closed loops and the two coordinate spaces.
#include "Components/SplineComponent.h"

#include <gtest/gtest.h>

namespace
{
// Every point gets the same type, so a test can vary the positions alone. The clear comes first so
// that the spline holds exactly the listed points, numbered from 0 in list order.
USplineComponent* MakeSpline(std::initializer_list<FVector> Points, ESplinePointType Type)
{
    USplineComponent* Spline = NewObject<USplineComponent>();
    Spline->ClearSplinePoints();
    int32 Index = 0;
    for (const FVector& Point : Points)
    {
        Spline->AddSplinePoint(Point, ESplineCoordinateSpace::Local);
        // The type is set by index, so the point has to exist first. Index counts along with the
        // additions and names the point just added.
        Spline->SetSplinePointType(Index++, Type);
    }
    return Spline;
}

// Each axis is compared on its own with an absolute tolerance, so one call can report up to three
// failures. A tolerance of 0 demands exact equality.
void ExpectVector(const FVector& Actual, const FVector& Expected, float Tolerance, const char* What)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << What;
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << What;
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << What;
}
} // namespace

TEST(SplineComponentTest, LinearPointsGiveExactLengthsAndPositions)
{
    // An L-shaped path: 100 units along +X, then 100 along +Y. The corner is therefore at distance
    // 100 and the end at 200.
    USplineComponent* Spline =
        MakeSpline({FVector(0.f), FVector(100.f, 0.f, 0.f), FVector(100.f, 100.f, 0.f)}, ESplinePointType::Linear);
    EXPECT_FLOAT_EQ(Spline->GetSplineLength(), 200.f);
    EXPECT_FLOAT_EQ(Spline->GetDistanceAlongSplineAtSplinePoint(1), 100.f);

    struct FCase
    {
        float Distance;
        FVector Location;
        float Yaw;
    };
    // Distance 150 uses up the first leg and leaves 50 on the second, giving (100, 50, 0) with a
    // yaw of 90. No row sits at 100, where the yaw jumps from 0 to 90.
    const FCase Cases[] = {
        {-50.f, FVector(0.f), 0.f}, // clamped to the start
        {0.f, FVector(0.f), 0.f},
        {25.f, FVector(25.f, 0.f, 0.f), 0.f},
        {99.f, FVector(99.f, 0.f, 0.f), 0.f},
        {150.f, FVector(100.f, 50.f, 0.f), 90.f},
        {200.f, FVector(100.f, 100.f, 0.f), 90.f},
        {1.0e6f, FVector(100.f, 100.f, 0.f), 90.f}, // clamped to the end
    };
    for (const FCase& Case : Cases)
    {
        ExpectVector(Spline->GetLocationAtDistanceAlongSpline(Case.Distance, ESplineCoordinateSpace::Local),
                     Case.Location, 1e-3f, "location");
        EXPECT_NEAR(Spline->GetRotationAtDistanceAlongSpline(Case.Distance, ESplineCoordinateSpace::Local).Yaw,
                    Case.Yaw, 1e-3f)
            << Case.Distance;
    }
    // The direction has length 1 although the leg it comes from is 100 long.
    ExpectVector(Spline->GetDirectionAtDistanceAlongSpline(150.f, ESplineCoordinateSpace::Local),
                 FVector(0.f, 1.f, 0.f), 1e-4f, "direction");
}

TEST(SplineComponentTest, ClosedLoopAddsTheSegmentBackToTheStart)
{
    // Three sides of a square with side 100, so the open length is 300. Closing it adds the side
    // from (0, 100, 0) back to the origin, and distance 350 lies halfway down that side.
    USplineComponent* Spline =
        MakeSpline({FVector(0.f), FVector(100.f, 0.f, 0.f), FVector(100.f, 100.f, 0.f), FVector(0.f, 100.f, 0.f)},
                   ESplinePointType::Linear);
    EXPECT_FLOAT_EQ(Spline->GetSplineLength(), 300.f);
    // The flag alone changes the length: no point is added or set again between the two length
    // checks.
    Spline->SetClosedLoop(true);
    EXPECT_TRUE(Spline->IsClosedLoop());
    EXPECT_FLOAT_EQ(Spline->GetSplineLength(), 400.f);
    ExpectVector(Spline->GetLocationAtDistanceAlongSpline(350.f, ESplineCoordinateSpace::Local),
                 FVector(0.f, 50.f, 0.f), 1e-3f, "closing segment");
}

TEST(SplineComponentTest, CurvedPointsFollowTheCurveByArcLength)
{
    // A symmetric arch: the middle of its length is its top point.
    USplineComponent* Spline =
        MakeSpline({FVector(0.f), FVector(100.f, 100.f, 0.f), FVector(200.f, 0.f, 0.f)}, ESplinePointType::Curve);
    // The two chords add up to about 282.8. The upper bound of 400 is the length of the
    // square-cornered detour, 100 across and 100 up or down on each side.
    const float Length = Spline->GetSplineLength();
    EXPECT_GT(Length, 2.f * FMath::Sqrt(2.f) * 100.f); // longer than the chords
    EXPECT_LT(Length, 400.f);
    ExpectVector(Spline->GetLocationAtDistanceAlongSpline(0.5f * Length, ESplineCoordinateSpace::Local),
                 FVector(100.f, 100.f, 0.f), 0.5f, "top");
    // By symmetry the curve is level at its top, so the tangent there points along +X and the yaw
    // is 0. Position and yaw get a wider tolerance here than on straight segments.
    EXPECT_NEAR(Spline->GetRotationAtDistanceAlongSpline(0.5f * Length, ESplineCoordinateSpace::Local).Yaw, 0.f, 0.5f);
    ExpectVector(Spline->GetLocationAtDistanceAlongSpline(Length, ESplineCoordinateSpace::Local),
                 FVector(200.f, 0.f, 0.f), 1e-2f, "end");

    // Tangents along the chord make a curve point straight: the length is exact again.
    USplineComponent* Straight = MakeSpline({FVector(0.f), FVector(100.f, 0.f, 0.f)}, ESplinePointType::Curve);
    // With both tangents equal to end minus start, the cubic Hermite segment reduces to a straight
    // line at constant speed. Distance 30 of 100 is then parameter 0.3, at X = 30.
    Straight->SetTangentAtSplinePoint(0, FVector(100.f, 0.f, 0.f), ESplineCoordinateSpace::Local);
    Straight->SetTangentAtSplinePoint(1, FVector(100.f, 0.f, 0.f), ESplineCoordinateSpace::Local);
    EXPECT_NEAR(Straight->GetSplineLength(), 100.f, 1e-3f);
    ExpectVector(Straight->GetLocationAtDistanceAlongSpline(30.f, ESplineCoordinateSpace::Local),
                 FVector(30.f, 0.f, 0.f), 0.05f, "custom tangents");
}

TEST(SplineComponentTest, ConstantPointsHoldTheirValueUntilTheNextPoint)
{
    // The length of a path that jumps is only required to be finite, and the last point is read by
    // its index. Nothing here depends on how a distance maps across a jump.
    USplineComponent* Spline =
        MakeSpline({FVector(0.f), FVector(100.f, 0.f, 0.f), FVector(100.f, 100.f, 0.f)}, ESplinePointType::Constant);
    const float Length = Spline->GetSplineLength();
    EXPECT_TRUE(FMath::IsFinite(Length));
    ExpectVector(Spline->GetLocationAtDistanceAlongSpline(0.f, ESplineCoordinateSpace::Local), FVector(0.f), 1e-4f,
                 "start");
    ExpectVector(Spline->GetLocationAtSplinePoint(2, ESplineCoordinateSpace::Local), FVector(100.f, 100.f, 0.f), 1e-4f,
                 "point");
}

TEST(SplineComponentTest, WorldSpaceFollowsTheComponentTransform)
{
    USplineComponent* Spline = NewObject<USplineComponent>();
    // The transform is set before the world-space point is added. Taking the location from (10,
    // 120, 30) leaves (0, 100, 0), and undoing the 90 degree yaw gives the local point (100, 0,
    // 0).
    Spline->SetWorldLocationAndRotation(FVector(10.f, 20.f, 30.f), FRotator(0.f, 90.f, 0.f));
    Spline->ClearSplinePoints();
    Spline->AddSplinePoint(FVector(0.f), ESplineCoordinateSpace::Local);
    // Given in world space: 100 along the component's forward axis, which is world +Y.
    Spline->AddSplinePoint(FVector(10.f, 120.f, 30.f), ESplineCoordinateSpace::World);
    Spline->SetSplinePointType(0, ESplinePointType::Linear);
    Spline->SetSplinePointType(1, ESplinePointType::Linear);

    EXPECT_NEAR(Spline->GetSplineLength(), 100.f, 1e-3f);
    ExpectVector(Spline->GetLocationAtSplinePoint(1, ESplineCoordinateSpace::Local), FVector(100.f, 0.f, 0.f), 1e-3f,
                 "local point");
    // Distance 40 is (40, 0, 0) in local space. The yaw turns it to (0, 40, 0) and the location
    // moves it to (10, 60, 30).
    ExpectVector(Spline->GetLocationAtDistanceAlongSpline(40.f, ESplineCoordinateSpace::World),
                 FVector(10.f, 60.f, 30.f), 1e-3f, "world location");
    ExpectVector(Spline->GetLocationAtDistanceAlongSpline(40.f, ESplineCoordinateSpace::Local), FVector(40.f, 0.f, 0.f),
                 1e-3f, "local location");
    EXPECT_NEAR(Spline->GetRotationAtDistanceAlongSpline(40.f, ESplineCoordinateSpace::World).Yaw, 90.f, 1e-3f);
    // No scale was set, so the result must be exactly 1 on each axis.
    ExpectVector(Spline->GetScaleAtDistanceAlongSpline(40.f), FVector(1.f), 0.f, "scale");
}

TEST(SplineComponentTest, EmptyAndSinglePointSplinesHaveNoLength)
{
    USplineComponent* Spline = NewObject<USplineComponent>();
    Spline->ClearSplinePoints();
    EXPECT_FLOAT_EQ(Spline->GetSplineLength(), 0.f);
    // With no points there is nothing to clamp to, and the answer is exactly the zero vector.
    ExpectVector(Spline->GetLocationAtDistanceAlongSpline(10.f, ESplineCoordinateSpace::Local), FVector(0.f), 0.f,
                 "empty");
    Spline->AddSplinePoint(FVector(5.f, 6.f, 7.f), ESplineCoordinateSpace::Local);
    EXPECT_FLOAT_EQ(Spline->GetSplineLength(), 0.f);
    // One point gives a length of 0, so distance 10 is past the end and still yields that point.
    ExpectVector(Spline->GetLocationAtDistanceAlongSpline(10.f, ESplineCoordinateSpace::Local), FVector(5.f, 6.f, 7.f),
                 1e-4f, "single");
    Spline->SetTangentAtSplinePoint(7, FVector(1.f), ESplineCoordinateSpace::Local); // out of range: ignored
    EXPECT_EQ(Spline->GetNumberOfSplinePoints(), 1);
}
