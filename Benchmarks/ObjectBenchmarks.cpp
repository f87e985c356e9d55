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
} // namespace

BENCHMARK_MAIN();
