#include "SkarnholdContent.h"

#include <benchmark/benchmark.h>

namespace
{
struct FBenchInit
{
    FBenchInit() { SkarnholdContent::Load(); }
};

// Making 10,000 plain objects and collecting them again.
void BM_NewObjectAndCollect(benchmark::State& State)
{
    static FBenchInit Init;
    const int32 Count = static_cast<int32>(State.range(0));
    for (auto _ : State)
    {
        for (int32 i = 0; i < Count; ++i)
            NewObject<UObject>();
        benchmark::DoNotOptimize(CollectGarbage());
    }
    State.SetItemsProcessed(State.iterations() * Count);
}
BENCHMARK(BM_NewObjectAndCollect)->Arg(1000)->Arg(10000);

// NewObject alone, without a name (the object makes one) and with a fixed one; the collection is not timed.
void NewObjectBatches(benchmark::State& State, FName Name)
{
    static FBenchInit Init;
    constexpr int32 Batch = 1000;
    for (auto _ : State)
    {
        for (int32 i = 0; i < Batch; ++i)
            benchmark::DoNotOptimize(NewObject<UObject>(nullptr, nullptr, Name));
        State.PauseTiming();
        CollectGarbage();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Batch);
}
void BM_NewObjectUnnamed(benchmark::State& State)
{
    NewObjectBatches(State, NAME_None);
}
BENCHMARK(BM_NewObjectUnnamed);
void BM_NewObjectNamed(benchmark::State& State)
{
    NewObjectBatches(State, FName(TEXT("Fixed")));
}
BENCHMARK(BM_NewObjectNamed);

// A named lookup in one outer among many live objects (a hit and a miss), as a named spawn makes.
void BM_StaticFindObject(benchmark::State& State)
{
    static FBenchInit Init;
    const int32 Count = static_cast<int32>(State.range(0));
    UObject* Outer = NewObject<UObject>(nullptr, nullptr, FName(TEXT("FindOuter")));
    Outer->AddToRoot();
    for (int32 i = 0; i < Count; ++i)
        NewObject<UObject>(Outer)->AddToRoot();
    UObject* Wanted = NewObject<UObject>(Outer, nullptr, FName(TEXT("Wanted")));
    Wanted->AddToRoot();
    const FString Hit = TEXT("Wanted");
    const FString Miss = TEXT("Nobody");
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(StaticFindObject(nullptr, Outer, Hit));
        benchmark::DoNotOptimize(StaticFindObject(nullptr, Outer, Miss));
    }
    State.SetItemsProcessed(State.iterations() * 2);
}
BENCHMARK(BM_StaticFindObject)->Arg(1000)->Arg(100000)->Iterations(200);
} // namespace

BENCHMARK_MAIN();
