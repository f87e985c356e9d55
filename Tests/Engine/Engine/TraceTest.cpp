// Line traces and sphere sweeps by channel.
#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// An actor with a box root of half extent 10, blocking everything unless told otherwise.
AActor* SpawnBox(UWorld* World, const char* Name, FVector Location, const TCHAR* Profile = TEXT("BlockAllDynamic"))
{
    // ATestActor comes without a root component and so has no place of its own. The box becomes
    // the root first, and moving the box then places the actor.
    AActor* Actor = SpawnNamed<ATestActor>(World, Name);
    UBoxComponent* Box = NewObject<UBoxComponent>(Actor, nullptr, FName(TEXT("Box")));
    Box->BoxExtent = FVector(10.f);
    Box->SetCollisionProfileName(FName(Profile));
    Actor->SetRootComponent(Box);
    Box->SetWorldLocation(Location);
    // Registration comes last, when extent, profile and location are already set, so the box does
    // not enter the world at the origin with default settings.
    Box->RegisterComponent();
    return Actor;
}

// Flattens hits into one string in their given order, with "!" after each blocking one, so that a
// single comparison covers names, order and blocking. Every hit must have an actor, as its name is
// read unchecked.
FString HitNames(const TArray<FHitResult>& Hits)
{
    TArray<FString> Names;
    for (const FHitResult& Hit : Hits)
        Names.Add(Hit.GetActor()->GetName() + (Hit.bBlockingHit ? TEXT("!") : TEXT("")));
    return FString::Join(Names, TEXT(" "));
}
} // namespace

TEST(TraceTest, LineTraceFindsTheNearestBlockingHit)
{
    FTestWorld World;
    // The boxes are spawned out of distance order, with the farthest first, so a trace that
    // returned the first box it met in spawn order would fail.
    SpawnBox(World.Get(), "Far", FVector(300, 0, 0));
    AActor* Near = SpawnBox(World.Get(), "Near", FVector(100, 0, 0));
    SpawnBox(World.Get(), "Middle", FVector(200, 0, 0));
    FHitResult Hit;
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0, 0, 0), FVector(500, 0, 0), ECC_WorldDynamic));
    EXPECT_EQ(Hit.GetActor(), Near);
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_FALSE(Hit.bStartPenetrating);
    // The box centred at 100 has its near face at 100 - 10 = 90, and Time is the fraction of the
    // whole trace: 90 / 500 = 0.18.
    EXPECT_NEAR(Hit.Time, 90.f / 500.f, 1e-4f);
    EXPECT_NEAR(Hit.Distance, 90.f, 0.01f);
    EXPECT_TRUE(Hit.ImpactPoint.Equals(FVector(90, 0, 0), 0.01f));
    EXPECT_TRUE(Hit.Normal.Equals(FVector(-1, 0, 0), 1e-3f));
    EXPECT_EQ(Hit.TraceEnd, FVector(500, 0, 0));
    // Nothing in the way.
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(0, 100, 0), FVector(500, 100, 0), ECC_WorldDynamic));
    // Hit still held the box from the trace above; a miss has to overwrite it, with Time at the
    // full length and no actor.
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_FLOAT_EQ(Hit.Time, 1.f);
    EXPECT_EQ(Hit.GetActor(), nullptr);
}

TEST(TraceTest, MultiTraceGivesTouchesBeforeTheFirstBlockByDistanceThenSpawnOrder)
{
    FTestWorld World;
    // Near faces lie at 240, 140, 190, 40 and 140 in spawn order. TouchA is shifted by 5 sideways,
    // which still leaves the line inside its half extent of 10, so it is entered at the same
    // distance as TouchB. The names run against spawn order, so sorting by name would show up.
    SpawnBox(World.Get(), "TouchFar", FVector(250, 0, 0), TEXT("OverlapAllDynamic"));
    SpawnBox(World.Get(), "TouchB", FVector(150, 0, 0), TEXT("OverlapAllDynamic"));
    SpawnBox(World.Get(), "Block", FVector(200, 0, 0));
    SpawnBox(World.Get(), "TouchNear", FVector(50, 0, 0), TEXT("OverlapAllDynamic"));
    SpawnBox(World.Get(), "TouchA", FVector(150, 5, 0), TEXT("OverlapAllDynamic"));
    TArray<FHitResult> Hits;
    EXPECT_TRUE(World->LineTraceMultiByChannel(Hits, FVector(0, 0, 0), FVector(500, 0, 0), ECC_WorldDynamic));
    EXPECT_EQ(HitNames(Hits), FString(TEXT("TouchNear TouchB TouchA Block!")))
        << "TouchB and TouchA are level: spawn order decides";
    // Without a block every touch is returned and the trace reports no blocking hit.
    EXPECT_FALSE(World->LineTraceMultiByChannel(Hits, FVector(0, 0, 0), FVector(500, 0, 0), ECC_WorldDynamic,
                                                FCollisionQueryParams::DefaultQueryParam,
                                                FCollisionResponseParams(ECR_Overlap)));
    // Answering every channel with an overlap turns Block into a mere touch: it loses its "!" and
    // no longer ends the trace, so TouchFar behind it appears.
    EXPECT_EQ(HitNames(Hits), FString(TEXT("TouchNear TouchB TouchA Block TouchFar")));
}

TEST(TraceTest, IgnoredActorsChannelsAndTheQuerysOwnResponses)
{
    FTestWorld World;
    AActor* First = SpawnBox(World.Get(), "First", FVector(100, 0, 0));
    AActor* Second = SpawnBox(World.Get(), "Second", FVector(200, 0, 0));
    FHitResult Hit;
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(First);
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0, 0, 0), FVector(500, 0, 0), ECC_WorldDynamic, Params));
    EXPECT_EQ(Hit.GetActor(), Second);

    // This trace passes no ignore list, so only the changed channel response can keep First out.
    // The response is set for the visibility channel alone and leaves the world-dynamic traces
    // below untouched.
    Cast<UPrimitiveComponent>(First->GetRootComponent())->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0, 0, 0), FVector(500, 0, 0), ECC_Visibility));
    EXPECT_EQ(Hit.GetActor(), Second) << "the first box ignores the visibility channel";

    // Here the boxes keep their responses and the query itself declines their object type, which
    // is enough to lose both.
    FCollisionResponseParams IgnoreDynamic;
    IgnoreDynamic.CollisionResponse.SetResponse(ECC_WorldDynamic, ECR_Ignore);
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(0, 0, 0), FVector(500, 0, 0), ECC_WorldDynamic,
                                                 FCollisionQueryParams::DefaultQueryParam, IgnoreDynamic))
        << "the query ignores world-dynamic objects";

    First->SetActorEnableCollision(false);
    Second->SetActorEnableCollision(false);
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(0, 0, 0), FVector(500, 0, 0), ECC_WorldDynamic));
}

TEST(TraceTest, ALongIgnoreListLeavesOutExactlyWhatItNames)
{
    // Lists are added one by one and in bulk, with repeats and nulls, in any order: each named actor is left out,
    // and only those.
    FTestWorld World;
    TArray<AActor*> Row;
    for (int32 i = 0; i < 40; ++i)
        Row.Add(SpawnBox(World.Get(), ("Box" + std::to_string(i)).c_str(), FVector(100.f + 50.f * i, 0, 0)));
    FCollisionQueryParams Params;
    TArray<AActor*> Bulk;
    // Adds the twenty odd indices from 39 down to 1, so the bulk list arrives in descending row
    // order. A null and a repeat of 39 follow.
    for (int32 i = 39; i >= 0; i -= 2)
        Bulk.Add(Row[i]);
    Bulk.Add(nullptr);
    Bulk.Add(Row[39]);
    Params.AddIgnoredActors(Bulk);
    Params.AddIgnoredActor(Row[0]);
    Params.AddIgnoredActor(Row[0]);
    Params.AddIgnoredActor(nullptr);
    Params.AddIgnoredActors(TArray<AActor*>({Row[2], Row[4]}));
    for (int32 i = 0; i < Row.Num(); ++i)
    {
        SCOPED_TRACE(i);
        // Left out are all the odd boxes and, through the later calls, 0, 2 and 4. Asking about
        // every box also catches an actor that is left out without being named.
        EXPECT_EQ(Params.IsIgnored(Row[i], nullptr), i % 2 == 1 || i == 0 || i == 2 || i == 4);
    }
    // Null entries were added both in bulk and singly, yet a null actor must not count as ignored.
    EXPECT_FALSE(Params.IsIgnored(nullptr, nullptr));
    FHitResult Hit;
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0, 0, 0), FVector(5000, 0, 0), ECC_WorldDynamic, Params));
    // Boxes 0 to 5 are all left out, so the first hit is box 6 at 100 + 50 * 6 = 400.
    EXPECT_EQ(Hit.GetActor(), Row[6]) << "the nearest box not left out";
}

TEST(TraceTest, IgnoringAClassLeavesOutWhatAGatheredListOfItWould)
{
    // Boxes and spheres of a subclass in a row, one sphere destroyed: leaving a class out must give the same hits,
    // in the same order, as leaving out the list of its live actors gathered from the world.
    FTestWorld World;
    TArray<AActor*> Row;
    for (int32 i = 0; i < 12; ++i)
    {
        const FVector At(100.f + 150.f * i, 0, 0);
        const std::string Name = "Actor" + std::to_string(i);
        // Indices 0, 3, 6 and 9 become sphere actors and the other eight boxes. All overlap, so
        // none can end a sweep early and hide the ones behind it.
        if (i % 3 == 0)
        {
            ATestShapeActor* Shape = SpawnNamed<ATestShapeActor>(World.Get(), Name.c_str(), At);
            Shape->Sphere->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
            Row.Add(Shape);
        }
        else
            Row.Add(SpawnBox(World.Get(), Name.c_str(), At, TEXT("OverlapAllDynamic")));
    }
    // The destroyed actor stays in Row, so the loop below asks about it too, and both ways of
    // ignoring must give the same answer.
    Row[6]->Destroy();
    struct FCase
    {
        const char* Name;
        UClass* Class;
    };
    const FCase Cases[] = {
        {"none", nullptr},
        {"subclass", ATestShapeActor::StaticClass()},
        {"base class", ATestActor::StaticClass()},
        {"every actor", AActor::StaticClass()},
        {"an unrelated class", ATestAbstractActor::StaticClass()},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        TArray<AActor*> Gathered;
        UGameplayStatics::GetAllActorsOfClass(World.Get(), Case.Class, Gathered);
        FCollisionQueryParams ByList;
        ByList.AddIgnoredActors(Gathered);
        // Naming one box on top of the class checks that the two kinds of entry work together,
        // also where the class already covers that box.
        ByList.AddIgnoredActor(Row[1]);
        FCollisionQueryParams ByClass;
        ByClass.AddIgnoredActorsOfClass(Case.Class);
        ByClass.AddIgnoredActor(Row[1]);
        for (int32 i = 0; i < Row.Num(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(ByClass.IsIgnored(Row[i], nullptr), ByList.IsIgnored(Row[i], nullptr));
        }
        EXPECT_FALSE(ByClass.IsIgnored(nullptr, nullptr));
        TArray<FHitResult> ListHits, ClassHits;
        // The sweep ends at 2000, past the last actor at 100 + 150 * 11 = 1750, so the whole row
        // is covered.
        World->SweepMultiByChannel(ListHits, FVector(0, 0, 0), FVector(2000, 0, 0), FQuat::Identity, ECC_WorldDynamic,
                                   FCollisionShape::MakeSphere(5.f), ByList, FCollisionResponseParams(ECR_Overlap));
        World->SweepMultiByChannel(ClassHits, FVector(0, 0, 0), FVector(2000, 0, 0), FQuat::Identity, ECC_WorldDynamic,
                                   FCollisionShape::MakeSphere(5.f), ByClass, FCollisionResponseParams(ECR_Overlap));
        EXPECT_EQ(HitNames(ClassHits), HitNames(ListHits));
        // Must stop the test when the counts differ, because the loop uses one index for both
        // arrays.
        ASSERT_EQ(ClassHits.Num(), ListHits.Num());
        for (int32 i = 0; i < ClassHits.Num(); ++i)
        {
            // Compared exactly: both sweeps meet the same shapes along the same path, so ignoring
            // by class may not change even the last bit.
            EXPECT_EQ(ClassHits[i].Distance, ListHits[i].Distance);
            EXPECT_EQ(ClassHits[i].Normal, ListHits[i].Normal);
        }
    }
}

TEST(TraceTest, TracesStartingInsideAShapeReportAnInitialOverlap)
{
    FTestWorld World;
    AActor* Box = SpawnBox(World.Get(), "Box", FVector(0, 0, 0));
    FHitResult Hit;
    // The start at x = 5 lies within the box, which reaches from -10 to 10, so the hit is at the
    // very start of the trace.
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(5, 0, 0), FVector(500, 0, 0), ECC_WorldDynamic));
    EXPECT_EQ(Hit.GetActor(), Box);
    EXPECT_TRUE(Hit.bStartPenetrating);
    EXPECT_FLOAT_EQ(Hit.Time, 0.f);
    FCollisionQueryParams Params;
    Params.bFindInitialOverlaps = false;
    // With initial overlaps off, the box the line starts in is skipped altogether; leaving it
    // through the far face is not a hit either.
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(5, 0, 0), FVector(500, 0, 0), ECC_WorldDynamic, Params));
}

TEST(TraceTest, SphereSweepsHitEarlierByTheirRadius)
{
    FTestWorld World;
    AActor* Box = SpawnBox(World.Get(), "Box", FVector(100, 0, 0));
    FHitResult Hit;
    ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(0, 0, 0), FVector(500, 0, 0), FQuat::Identity,
                                            ECC_WorldDynamic, FCollisionShape::MakeSphere(20.f)));
    EXPECT_EQ(Hit.GetActor(), Box);
    // The sphere touches when its centre is one radius before the face: 90 - 20 = 70. Location is
    // that centre, while ImpactPoint is the touched point on the face at 90.
    EXPECT_NEAR(Hit.Distance, 70.f, 0.01f);
    EXPECT_TRUE(Hit.Location.Equals(FVector(70, 0, 0), 0.01f));
    EXPECT_TRUE(Hit.ImpactPoint.Equals(FVector(90, 0, 0), 0.01f));
    // A sweep passing beside the box within its radius still hits; a line there misses.
    EXPECT_TRUE(World->SweepSingleByChannel(Hit, FVector(0, 25, 0), FVector(500, 25, 0), FQuat::Identity,
                                            ECC_WorldDynamic, FCollisionShape::MakeSphere(20.f)));
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(0, 25, 0), FVector(500, 25, 0), ECC_WorldDynamic));
    TArray<FHitResult> Hits;
    EXPECT_TRUE(World->SweepMultiByChannel(Hits, FVector(0, 0, 0), FVector(500, 0, 0), FQuat::Identity,
                                           ECC_WorldDynamic, FCollisionShape::MakeSphere(20.f)));
    EXPECT_EQ(Hits.Num(), 1);
}
