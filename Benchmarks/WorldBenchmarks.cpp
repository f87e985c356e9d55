// The world's frame and its overlap updates: the broadphase against the brute-force pass.
#include "Components/SphereComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "SkarnholdContent.h"

#include <benchmark/benchmark.h>

namespace
{
// A ticking actor with a sphere root and one ticking component.
class ABenchActor : public AActor
{
    REFLECTED_CLASS(ABenchActor, AActor)
public:
    ABenchActor()
    {
        PrimaryActorTick.bCanEverTick = true;
        Sphere = CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
        Sphere->SphereRadius = 30.f;
        RootComponent = Sphere;
    }
    void Tick(float DeltaSeconds) override
    {
        Super::Tick(DeltaSeconds);
        Elapsed += DeltaSeconds;
    }
    USphereComponent* Sphere = nullptr;
    float Elapsed = 0.f;
};
void ABenchActor::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Sphere));
}

class UBenchComponent : public UActorComponent
{
    REFLECTED_CLASS(UBenchComponent, UActorComponent)
public:
    UBenchComponent() { PrimaryComponentTick.bCanEverTick = true; }
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override
    {
        Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
        ++Ticks;
    }
    int32 Ticks = 0;
};
void UBenchComponent::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

UWorld* MakeWorld()
{
    SkarnholdContent::Load();
    UEngine::CreateHeadlessEngine();
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
    World->GarbageCollectionInterval = 1e9f;
    World->BeginPlay();
    return World;
}

// The full overlap update of N spheres of radius 30, at a density that gives each a few neighbours: every move
// refreshes the transform, the collision scene and the overlaps. An iteration is a fixed round of passes; each
// pass moves every sphere to its next spot around its home, and the last spot of the round is where it began, so
// every iteration meets the same scene (a random walk drifts apart and makes later iterations cheaper). The
// iteration count is fixed too, so both passes do the same work. Run each case in a process of its own
// (--benchmark_filter=BM_OverlapUpdates/Broadphase/4096), so the heap one case leaves does not slow the next.
constexpr int32 PassesPerRound = 8;
constexpr float SpotRange = 15.f;

void BM_OverlapUpdates(benchmark::State& State, bool bBroadphase)
{
    const int32 Count = static_cast<int32>(State.range(0));
    UWorld* World = MakeWorld();
    World->GetCollisionScene().SetUseBroadphase(bBroadphase);
    const float Side = 120.f * std::cbrt(static_cast<float>(Count));
    FRandomStream Rng(Count);
    TArray<FVector> Spots;
    Spots.Reserve(Count * PassesPerRound);
    TArray<ABenchActor*> Actors;
    for (int32 i = 0; i < Count; ++i)
    {
        const FVector Home(Rng.FRandRange(0.f, Side), Rng.FRandRange(0.f, Side), Rng.FRandRange(0.f, Side));
        for (int32 Pass = 0; Pass < PassesPerRound; ++Pass)
            Spots.Add(Home + FVector(Rng.FRandRange(-SpotRange, SpotRange), Rng.FRandRange(-SpotRange, SpotRange),
                                     Rng.FRandRange(-SpotRange, SpotRange)));
        Actors.Add(
            World->SpawnActor<ABenchActor>(Spots[i * PassesPerRound + PassesPerRound - 1], FRotator::ZeroRotator));
    }
    auto RunRound = [&]()
    {
        for (int32 Pass = 0; Pass < PassesPerRound; ++Pass)
            for (int32 i = 0; i < Count; ++i)
                Actors[i]->SetActorLocation(Spots[i * PassesPerRound + Pass]);
    };
    for (ABenchActor* Actor : Actors)
        Actor->UpdateOverlaps();
    // One round untimed: every timed round starts from the overlaps the round leaves.
    RunRound();
    for (auto _ : State)
        RunRound();
    int64 Touching = 0;
    TArray<UPrimitiveComponent*> Components;
    for (ABenchActor* Actor : Actors)
    {
        Actor->Sphere->GetOverlappingComponents(Components);
        Touching += Components.Num();
    }
    // The same for both passes: the grid answers what the brute-force pass does.
    State.counters["touching"] = static_cast<double>(Touching);
    State.SetItemsProcessed(State.iterations() * PassesPerRound * Count);
    State.counters["moves/s"] = benchmark::Counter(static_cast<double>(State.iterations() * PassesPerRound * Count),
                                                   benchmark::Counter::kIsRate);
    World->DestroyWorld(false);
    CollectGarbage();
}
BENCHMARK_CAPTURE(BM_OverlapUpdates, Broadphase, true)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OverlapUpdates, BruteForce, false)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// One frame of 1,000 ticking actors, each with a ticking component.
void BM_FrameOfTickingActors(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    UWorld* World = MakeWorld();
    for (int32 i = 0; i < Count; ++i)
    {
        ABenchActor* Actor =
            World->SpawnActor<ABenchActor>(FVector(static_cast<float>(i) * 100.f, 0.f, 0.f), FRotator::ZeroRotator);
        UBenchComponent* Component = NewObject<UBenchComponent>(Actor);
        Component->RegisterComponent();
    }
    World->Tick(1.f / 60.f);
    for (auto _ : State)
        World->Tick(1.f / 60.f);
    State.SetItemsProcessed(State.iterations() * Count);
    World->DestroyWorld(false);
    CollectGarbage();
}
BENCHMARK(BM_FrameOfTickingActors)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
