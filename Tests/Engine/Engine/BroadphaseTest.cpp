// The broadphase against the brute-force oracle: the same overlapping pairs on random scenes of moving shapes.
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace
{
// One description is spawned into both worlds of a comparison, so the two scenes start out alike.
struct FShapeDesc
{
    int32 Kind = 0;
    FVector Location;
    FRotator Rotation;
    // Scales the whole shape, read by kind: with 80 a sphere has radius 80, a box the half extents
    // 80, 40 and 120, and a capsule radius 40 and half height 120.
    float Size = 0.f;
};

// An actor whose root is a shape of the given kind.
AActor* SpawnShape(UWorld* World, const FShapeDesc& Desc)
{
    AActor* Actor = World->SpawnActor<ATestActor>();
    UPrimitiveComponent* Shape = nullptr;
    switch (Desc.Kind)
    {
    case 0:
    {
        USphereComponent* Sphere = NewObject<USphereComponent>(Actor);
        Sphere->SphereRadius = Desc.Size;
        Shape = Sphere;
        break;
    }
    case 1:
    {
        UBoxComponent* Box = NewObject<UBoxComponent>(Actor);
        Box->BoxExtent = FVector(Desc.Size, Desc.Size * 0.5f, Desc.Size * 1.5f);
        Shape = Box;
        break;
    }
    default:
    {
        UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>(Actor);
        Capsule->CapsuleRadius = Desc.Size * 0.5f;
        Capsule->CapsuleHalfHeight = Desc.Size * 1.5f;
        Shape = Capsule;
        break;
    }
    }
    // Size, root and transform are all set before RegisterComponent, so registration already meets
    // the shape as it will stand.
    Actor->SetRootComponent(Shape);
    Shape->SetWorldLocationAndRotation(Desc.Location, Desc.Rotation);
    Shape->RegisterComponent();
    return Actor;
}

FVector RandomPoint(FRandomStream& Rng, float Extent)
{
    // Each axis is drawn on its own, so the points fill a cube of side 2 * Extent around the
    // origin, not a sphere.
    return FVector(Rng.FRandRange(-Extent, Extent), Rng.FRandRange(-Extent, Extent), Rng.FRandRange(-Extent, Extent));
}

using FPairs = std::set<std::pair<int32, int32>>;

// The pairs the world's overlap state holds, by spawn index.
FPairs OverlapState(const TArray<AActor*>& Actors)
{
    // A pair is met once from each side. Ordering the indices and keeping a set folds (7, 3) and
    // (3, 7) into one entry, so a pair that only one of its two actors holds still counts. An
    // actor missing from the list would enter as index -1 and make the comparison with Truth fail.
    FPairs Pairs;
    for (int32 i = 0; i < Actors.Num(); ++i)
    {
        TArray<AActor*> Others;
        Actors[i]->GetOverlappingActors(Others);
        for (AActor* Other : Others)
        {
            const int32 j = Actors.Find(Other);
            Pairs.insert({FMath::Min(i, j), FMath::Max(i, j)});
        }
    }
    return Pairs;
}

// The pairs that overlap now, every pair tested.
FPairs Truth(const TArray<AActor*>& Actors)
{
    // Asks the shapes directly and reads no stored overlap state. Starting j after i gives the
    // smaller index first, as OverlapState does, so the two sets compare directly. The cost is
    // quadratic: 120 shapes make 7140 tests.
    FPairs Pairs;
    for (int32 i = 0; i < Actors.Num(); ++i)
        for (int32 j = i + 1; j < Actors.Num(); ++j)
            if (Cast<UPrimitiveComponent>(Actors[i]->GetRootComponent())
                    ->ShouldOverlap(Cast<UPrimitiveComponent>(Actors[j]->GetRootComponent())))
                Pairs.insert({i, j});
    return Pairs;
}
} // namespace

// The parameter seeds the random stream, so a failing case can be run again from its seed.
class BroadphaseOracleTest : public ::testing::TestWithParam<int32>
{
};

TEST_P(BroadphaseOracleTest, SamePairsAsBruteForceOnRandomScenes)
{
    const int32 Seed = GetParam();
    // Two worlds get the same shapes and the same moves. They differ in how candidates are found:
    // one uses a grid of 100-unit cells, the other has the broadphase switched off.
    FTestWorld Grid;
    FTestWorld Brute;
    Grid->GetCollisionScene().SetCellSize(100.f);
    Brute->GetCollisionScene().SetUseBroadphase(false);

    FRandomStream Rng(Seed);
    TArray<AActor*> GridActors, BruteActors;
    constexpr int32 NumShapes = 120;
    for (int32 i = 0; i < NumShapes; ++i)
    {
        FShapeDesc Desc;
        Desc.Kind = Rng.RandRange(0, 2);
        Desc.Location = RandomPoint(Rng, 800.f);
        Desc.Rotation = FRotator(Rng.FRandRange(-90, 90), Rng.FRandRange(-180, 180), Rng.FRandRange(-180, 180));
        // Mostly small shapes, a few larger than many cells.
        Desc.Size = Rng.RandRange(0, 9) == 0 ? Rng.FRandRange(200.f, 600.f) : Rng.FRandRange(10.f, 80.f);
        // Both worlds are filled from the one description. Drawing separately for each would
        // advance the stream between them and give two different scenes.
        GridActors.Add(SpawnShape(Grid.Get(), Desc));
        BruteActors.Add(SpawnShape(Brute.Get(), Desc));
    }
    // Runs once all shapes are in place, so each update can see every other shape, including those
    // spawned after it.
    for (int32 i = 0; i < NumShapes; ++i)
    {
        GridActors[i]->UpdateOverlaps();
        BruteActors[i]->UpdateOverlaps();
    }
    // Two checks with different reach: the first compares with the geometry itself, the second
    // with the same update path run without the grid.
    EXPECT_EQ(OverlapState(GridActors), Truth(GridActors));
    EXPECT_EQ(OverlapState(GridActors), OverlapState(BruteActors));

    for (int32 Step = 0; Step < 300; ++Step)
    {
        const int32 Index = Rng.RandRange(0, NumShapes - 1);
        // About one step in five is a jump. Its delta is the target minus the present location, so
        // the actor lands on the random point; the other steps shift it by at most 60 per axis.
        const bool bJump = Rng.RandRange(0, 4) == 0;
        const FVector Delta =
            bJump ? RandomPoint(Rng, 800.f) - GridActors[Index]->GetActorLocation() : RandomPoint(Rng, 60.f);
        const FRotator Turn(0.f, Rng.FRandRange(-30.f, 30.f), 0.f);
        GridActors[Index]->AddActorWorldOffset(Delta);
        GridActors[Index]->AddActorWorldRotation(Turn);
        BruteActors[Index]->AddActorWorldOffset(Delta);
        BruteActors[Index]->AddActorWorldRotation(Turn);
        // Truth tests every pair, so it runs at steps 0, 25 and so on to 275, twelve times in all,
        // and once more after the loop.
        if (Step % 25 == 0)
        {
            ASSERT_EQ(OverlapState(GridActors), Truth(GridActors)) << "step " << Step;
        }
    }
    const FPairs Final = OverlapState(GridActors);
    EXPECT_EQ(Final, Truth(GridActors));
    EXPECT_EQ(Final, OverlapState(BruteActors));
    // Two empty sets are equal too, so without this the comparisons above could pass while testing
    // nothing.
    EXPECT_FALSE(Final.empty()) << "the scene should have some overlaps to compare";
}

// Applies to every TEST_P of the fixture, also those defined further down, so each of them runs
// once per seed.
INSTANTIATE_TEST_SUITE_P(Seeds, BroadphaseOracleTest, ::testing::Values(1, 7, 42, 2024));

// An update trusts the pairs whose two sides stand as they were at its last update. Whatever happened meanwhile (moves
// of nothing, turns that leave a capsule or sphere as it was, overlap events switched on and off by the setters or
// straight in the property, responses and the actors' collision changed), one update of every shape, each standing
// still, leaves exactly the pairs that overlap.
TEST_P(BroadphaseOracleTest, UpdatesOfShapesStandingStillLeaveExactlyThePairsThatOverlap)
{
    FTestWorld World;
    World->GetCollisionScene().SetCellSize(100.f);
    FRandomStream Rng(GetParam());
    TArray<AActor*> Actors;
    constexpr int32 NumShapes = 80;
    for (int32 i = 0; i < NumShapes; ++i)
    {
        FShapeDesc Desc;
        Desc.Kind = Rng.RandRange(0, 2);
        Desc.Location = RandomPoint(Rng, 300.f);
        // Capsules and spheres start unrotated and boxes turn by yaw alone. The later turns are
        // yaw too, so they spin an upright capsule about its own axis and change nothing about its
        // shape.
        Desc.Rotation = Desc.Kind == 1 ? FRotator(0.f, Rng.FRandRange(-180, 180), 0.f) : FRotator::ZeroRotator;
        Desc.Size = Rng.FRandRange(10.f, 80.f);
        Actors.Add(SpawnShape(World.Get(), Desc));
    }
    auto UpdateAllStandingStill = [&]
    {
        const int32 Start = Rng.RandRange(0, NumShapes - 1);
        // Visits every actor exactly once, in a scattered order: 7 and 80 share no factor. From
        // Start 3 it goes 3, 10, 17 and reaches 80 % 80 = 0 at i = 11. A NumShapes divisible by 7
        // would leave actors out.
        for (int32 i = 0; i < NumShapes; ++i)
            Actors[(Start + i * 7) % NumShapes]->UpdateOverlaps();
    };
    // Gives every shape a last update to compare with before the random changes begin.
    UpdateAllStandingStill();
    ASSERT_EQ(OverlapState(Actors), Truth(Actors));
    int32 PairsCompared = 0;
    for (int32 Step = 0; Step < 400; ++Step)
    {
        AActor* Actor = Actors[Rng.RandRange(0, NumShapes - 1)];
        UPrimitiveComponent* Shape = Cast<UPrimitiveComponent>(Actor->GetRootComponent());
        switch (Rng.RandRange(0, 6))
        {
        case 0:
            Actor->AddActorWorldOffset(RandomPoint(Rng, 40.f));
            break;
        case 1:
            Actor->AddActorWorldOffset(FVector::ZeroVector);
            break;
        case 2:
            Actor->AddActorWorldRotation(FRotator(0.f, Rng.FRandRange(-60.f, 60.f), 0.f));
            break;
        case 3:
            Shape->bGenerateOverlapEvents = !Shape->bGenerateOverlapEvents;
            break;
        case 4:
            Shape->SetCollisionResponseToChannel(ECollisionChannel::ECC_WorldDynamic,
                                                 Rng.RandRange(0, 1) ? ECR_Overlap : ECR_Ignore);
            break;
        case 5:
            Actor->SetActorEnableCollision(!Actor->GetActorEnableCollision());
            break;
        default:
            Actor->UpdateOverlaps();
            break;
        }
        // Compares after steps 19, 39 and so on to 399, so twenty changes pile up before each of
        // the twenty comparisons. Nothing is compared in between, when the held pairs may lag
        // behind a change.
        if (Step % 20 == 19)
        {
            UpdateAllStandingStill();
            const FPairs Held = OverlapState(Actors);
            ASSERT_EQ(Held, Truth(Actors)) << "step " << Step;
            PairsCompared += static_cast<int32>(Held.size());
        }
    }
    EXPECT_GT(PairsCompared, 100) << "the scene should have overlaps to compare";
}

TEST(CollisionSceneTest, QueriesAnswerTheSameCandidatesInSpawnOrderEitherWay)
{
    FTestWorld World;
    FRandomStream Rng(5);
    TArray<AActor*> Actors;
    for (int32 i = 0; i < 200; ++i)
    {
        FShapeDesc Desc;
        Desc.Kind = i % 3;
        Desc.Location = RandomPoint(Rng, 1500.f);
        Desc.Size = Rng.FRandRange(5.f, 120.f);
        Actors.Add(SpawnShape(World.Get(), Desc));
    }
    FCollisionScene& Scene = World->GetCollisionScene();
    for (int32 q = 0; q < 50; ++q)
    {
        const FVector Center = RandomPoint(Rng, 1500.f);
        const FCollisionBounds Query{Center - FVector(Rng.FRandRange(10.f, 700.f)), Center + FVector(150.f)};
        TArray<UPrimitiveComponent*> WithGrid, WithoutGrid;
        // The same scene answers both times, so the switch must also work on a scene that is
        // already filled.
        Scene.SetUseBroadphase(true);
        Scene.Query(Query, WithGrid);
        Scene.SetUseBroadphase(false);
        Scene.Query(Query, WithoutGrid);
        ASSERT_EQ(WithGrid, WithoutGrid);
        // Strictly rising keys rule out duplicates as well as disorder: a shape that spans many
        // cells must be answered once.
        for (int32 i = 1; i < WithGrid.Num(); ++i)
            EXPECT_LT(WithGrid[i - 1]->GetSpawnOrderKey(), WithGrid[i]->GetSpawnOrderKey());
    }
    EXPECT_EQ(Scene.Num(), 200);
    Actors[0]->Destroy();
    EXPECT_EQ(Scene.Num(), 199) << "a destroyed shape leaves the scene at once";
}

TEST(BroadphaseTest, EachSceneKeepsItsOwnReusedQueryList)
{
    FTestWorld World;
    USphereComponent* A = NewObject<USphereComponent>(World.Get());
    USphereComponent* B = NewObject<USphereComponent>(World.Get());
    const FCollisionBounds Unit{FVector(-1.f), FVector(1.f)};
    FCollisionScene First, Second;
    // Bounds and order key are the same in both scenes, so only the component tells whose answer a
    // list holds.
    First.Add(A, Unit, 1);
    Second.Add(B, Unit, 1);
    // Held as references on purpose: a list shared by the scenes would show as one address, and
    // the first answer would be overwritten by the second query.
    const TArray<UPrimitiveComponent*>& FromFirst = First.QueryReused(Unit);
    const TArray<UPrimitiveComponent*>& FromSecond = Second.QueryReused(Unit);
    EXPECT_NE(&FromFirst, &FromSecond);
    // A query of the second scene leaves the first one's answer alone.
    ASSERT_EQ(FromFirst.Num(), 1);
    EXPECT_EQ(FromFirst[0], A);
    ASSERT_EQ(FromSecond.Num(), 1);
    EXPECT_EQ(FromSecond[0], B);
    TArray<UPrimitiveComponent*> Copied;
    First.Query(Unit, Copied);
    EXPECT_EQ(Copied.Num(), FromFirst.Num());
}

TEST(CollisionSceneTest, MovesRemovalsAndReusedSlotsKeepTheGridAnsweringAsTheOracle)
{
    // Shapes in one cell, in a few and in many, moving within their cells and across them, leaving and coming
    // back into reused slots: every query after every step must answer what the brute-force pass does.
    FTestWorld World;
    constexpr int32 NumShapes = 60;
    TArray<UPrimitiveComponent*> Components;
    for (int32 i = 0; i < NumShapes; ++i)
        Components.Add(NewObject<USphereComponent>(World.Get()));
    FCollisionScene Grid, Brute;
    Grid.SetCellSize(50.f);
    Brute.SetUseBroadphase(false);
    FRandomStream Rng(11);
    auto RandomBounds = [&Rng]()
    {
        const FVector Center = RandomPoint(Rng, 300.f);
        // About one shape in four is large, 80 to 300 across, and so spans several 50-unit cells.
        // The rest are 2 to 60 across.
        const float Size = Rng.RandRange(0, 3) == 0 ? Rng.FRandRange(40.f, 150.f) : Rng.FRandRange(1.f, 30.f);
        return FCollisionBounds{Center - FVector(Size), Center + FVector(Size)};
    };
    TArray<FCollisionBounds> Current;
    // Each scene hands out its own ids, so they are kept apart and never compared with each other.
    TArray<int32> GridIds, BruteIds;
    for (int32 i = 0; i < NumShapes; ++i)
    {
        Current.Add(RandomBounds());
        GridIds.Add(Grid.Add(Components[i], Current[i], static_cast<uint64>(i)));
        BruteIds.Add(Brute.Add(Components[i], Current[i], static_cast<uint64>(i)));
    }
    for (int32 Step = 0; Step < 3000; ++Step)
    {
        const int32 i = Rng.RandRange(0, NumShapes - 1);
        const int32 Action = Rng.RandRange(0, 9);
        // A removed shape comes back the next time it is drawn, whatever the action. It keeps i as
        // its order key, so its place in the answers must not depend on the slot it gets.
        if (GridIds[i] == INDEX_NONE)
        {
            Current[i] = RandomBounds();
            GridIds[i] = Grid.Add(Components[i], Current[i], static_cast<uint64>(i));
            BruteIds[i] = Brute.Add(Components[i], Current[i], static_cast<uint64>(i));
        }
        else if (Action == 0)
        {
            Grid.Remove(GridIds[i]);
            Brute.Remove(BruteIds[i]);
            GridIds[i] = BruteIds[i] = INDEX_NONE;
        }
        else
        {
            // Mostly small steps, which often stay within the shape's cells.
            const FVector Offset = RandomPoint(Rng, 6.f);
            // Of the ten actions, 0 removes, 1 and 2 give the shape new random bounds, and 3 to 9
            // shift it by up to 6 per axis at unchanged size.
            Current[i] =
                Action < 3 ? RandomBounds() : FCollisionBounds{Current[i].Min + Offset, Current[i].Max + Offset};
            Grid.Update(GridIds[i], Current[i]);
            Brute.Update(BruteIds[i], Current[i]);
        }
        const FVector Center = RandomPoint(Rng, 300.f);
        const FCollisionBounds Query{Center - FVector(Rng.FRandRange(1.f, 120.f)), Center + FVector(40.f)};
        TArray<UPrimitiveComponent*> FromGrid, FromBrute;
        Grid.Query(Query, FromGrid);
        Brute.Query(Query, FromBrute);
        ASSERT_EQ(FromGrid, FromBrute) << "step " << Step;
    }
    EXPECT_EQ(Grid.Num(), Brute.Num());
}
