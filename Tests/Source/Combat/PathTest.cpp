// Paths rebuild their spline from the designer's points on load.
#include "Engine/MapRegistry.h"
#include "PathTestTypes.h"

#include <gtest/gtest.h>

TEST(PathTest, PointDataDefaults)
{
    const FSplinePointData Point;
    EXPECT_EQ(Point.Translation, FVector::ZeroVector);
    // A point that only gets a translation still carries this tangent of 100 along X, so a test
    // that wants none has to zero it itself.
    EXPECT_EQ(Point.Tangent, FVector(100.f, 0.f, 0.f));
}

TEST(PathTest, PostLoadRebuildsTheSplineFromData)
{
    struct FCase
    {
        ESplineCoordinateSpace Space;
        bool ClosedLoop;
        // Two legs of 100 give 200 for the open path; closing it adds the diagonal back to the
        // start, the root of 100² + 100² or about 141.42, hence 341.42.
        float Length;
        // A world point at X 0 seen from a path standing at X 1000 lies at local X -1000, while a
        // local point stays at 0.
        FVector LocalFirstPoint;
    };
    // The path stands at (1000, 0, 0): world points lie 1000 further along X than local ones.
    const FCase Cases[] = {
        {ESplineCoordinateSpace::Local, false, 200.f, FVector(0.f)},
        {ESplineCoordinateSpace::Local, true, 341.42f, FVector(0.f)}, // back along the diagonal
        {ESplineCoordinateSpace::World, false, 200.f, FVector(-1000.f, 0.f, 0.f)},
    };
    for (const FCase& Case : Cases)
    {
        FTestWorld World;
        // Data is appended to below, so a new path per case is what keeps the expected count at 3.
        APath* Path = World.Spawn<APath>(FVector(1000.f, 0.f, 0.f));
        ASSERT_NE(Path, nullptr);
        EXPECT_EQ(Path->GetRootComponent(), Path->Spline);
        EXPECT_EQ(Path->Spline->GetFName(), FName(TEXT("Spline")));
        Path->CoordinateSpace = Case.Space;
        Path->ClosedLoop = Case.ClosedLoop;
        for (const FVector& P : {FVector(0.f), FVector(100.f, 0.f, 0.f), FVector(100.f, 100.f, 0.f)})
        {
            FSplinePointData Point;
            Point.Translation = P;
            Point.Tangent = FVector(0.f, 0.f, 0.f);
            Point.TangentType = ESplinePointType::Linear;
            Path->Data.Add(Point);
        }
        // The points were added after the spawn, so PostLoad is called by hand here to bring them
        // into the spline.
        Path->PostLoad();
        EXPECT_EQ(Path->Spline->GetNumberOfSplinePoints(), 3);
        EXPECT_TRUE(Path->Spline->bSplineHasBeenEdited);
        EXPECT_EQ(Path->Spline->IsClosedLoop(), Case.ClosedLoop);
        EXPECT_NEAR(Path->Spline->GetSplineLength(), Case.Length, 0.5f);
        const FVector First = Path->Spline->GetLocationAtSplinePoint(0, ESplineCoordinateSpace::Local);
        EXPECT_NEAR(First.X, Case.LocalFirstPoint.X, 1e-3f);

        // Rebuilding replaces the points rather than adding to them.
        Path->Data.SetNum(2);
        // Data now holds the first two points. A rebuild that appended would leave 3 + 2 = 5
        // points in the spline.
        Path->RebuildSplineFromData();
        EXPECT_EQ(Path->Spline->GetNumberOfSplinePoints(), 2);
    }
}

TEST(PathTest, APathPlacedInAMapHasItsSplineFromDataOnceLoaded)
{
    // The map's builder fills Data and calls no rebuild itself, so the two spline points found
    // later come from LoadMap's own work.
    FMapRegistry::Register({FName(TEXT("PathMap")), TEXT("one drawn path"),
                            [](UWorld* World)
                            {
                                APath* Path = World->SpawnActor<APath>(FVector(0.f, 500.f, 0.f), FRotator());
                                for (const FVector& P : {FVector(0.f), FVector(300.f, 0.f, 0.f)})
                                {
                                    FSplinePointData Point;
                                    Point.Translation = P;
                                    Point.TangentType = ESplinePointType::Linear;
                                    Path->Data.Add(Point);
                                }
                            }});
    UWorld* World = FMapRegistry::LoadMap(FName(TEXT("PathMap")));
    ASSERT_NE(World, nullptr);
    APath* Path = nullptr;
    for (AActor* Actor : World->GetActorList())
        if (APath* Found = Cast<APath>(Actor))
            Path = Found;
    ASSERT_NE(Path, nullptr);
    ASSERT_EQ(Path->Spline->GetNumberOfSplinePoints(), 2);
    EXPECT_NEAR(Path->Spline->GetSplineLength(), 300.f, 0.5f);
    // The second point is local (300, 0, 0) and the actor stands at Y 500, so its world position
    // is (300, 500, 0).
    const FVector End = Path->Spline->GetLocationAtSplinePoint(1, ESplineCoordinateSpace::World);
    EXPECT_NEAR(End.X, 300.f, 1e-3f);
    EXPECT_NEAR(End.Y, 500.f, 1e-3f);
    // This world came from LoadMap rather than from a local FTestWorld, so the test destroys it
    // itself.
    World->DestroyWorld();
}
