// Cost per operation of TMap and TSet at 100, 1,000 and 10,000 entries. The "per_op" counter is the time of one
// add, find or remove; constant cost means it stays flat as the entry count grows.
#include "Containers/Map.h"
#include "UObject/NameTypes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
std::vector<int32> ShuffledKeys(int32 Count, uint32 Seed)
{
    std::vector<int32> Keys(Count);
    for (int32 i = 0; i < Count; ++i)
        Keys[i] = i * 7919 + 13; // spread out, not a dense run
    std::mt19937 Rng(Seed);
    std::shuffle(Keys.begin(), Keys.end(), Rng);
    return Keys;
}

void ReportPerOp(benchmark::State& State, int64 OpsPerIteration)
{
    State.SetItemsProcessed(State.iterations() * OpsPerIteration);
    State.counters["per_op"] =
        benchmark::Counter(static_cast<double>(OpsPerIteration),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Filling an empty map with N keys.
void BM_MapAdd(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    const std::vector<int32> Keys = ShuffledKeys(Count, 1);
    for (auto _ : State)
    {
        TMap<int32, int32> Map;
        for (int32 Key : Keys)
            Map.Add(Key, Key);
        benchmark::DoNotOptimize(Map.Num());
    }
    ReportPerOp(State, Count);
}
BENCHMARK(BM_MapAdd)->Arg(100)->Arg(1000)->Arg(10000);

// Finding every key of a map of N, in a shuffled order.
void BM_MapFind(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    const std::vector<int32> Keys = ShuffledKeys(Count, 2);
    TMap<int32, int32> Map;
    for (int32 Key : Keys)
        Map.Add(Key, Key);
    const std::vector<int32> Order = ShuffledKeys(Count, 3);
    for (auto _ : State)
    {
        int64 Sum = 0;
        for (int32 Key : Order)
            Sum += *Map.Find(Key);
        benchmark::DoNotOptimize(Sum);
    }
    ReportPerOp(State, Count);
}
BENCHMARK(BM_MapFind)->Arg(100)->Arg(1000)->Arg(10000);

// Names as keys, as the game's tables use them.
void BM_MapFindName(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    std::vector<FName> Names;
    for (int32 i = 0; i < Count; ++i)
        Names.push_back(FName(FString::Printf(TEXT("Key%d"), i)));
    TMap<FName, int32> Map;
    for (int32 i = 0; i < Count; ++i)
        Map.Add(Names[i], i);
    std::shuffle(Names.begin(), Names.end(), std::mt19937(4));
    for (auto _ : State)
    {
        int64 Sum = 0;
        for (const FName& Name : Names)
            Sum += *Map.Find(Name);
        benchmark::DoNotOptimize(Sum);
    }
    ReportPerOp(State, Count);
}
BENCHMARK(BM_MapFindName)->Arg(100)->Arg(1000)->Arg(10000);

// A map that stays at N entries while keys come and go: each step removes the oldest key and adds a new one, then
// finds a live key, as a table of running effects or timers is used.
void BM_MapRemoveAddFind(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    TMap<int32, int32> Map;
    for (int32 i = 0; i < Count; ++i)
        Map.Add(i, i);
    int32 Oldest = 0;
    int32 Next = Count;
    constexpr int32 StepsPerIteration = 100;
    for (auto _ : State)
    {
        for (int32 Step = 0; Step < StepsPerIteration; ++Step)
        {
            Map.Remove(Oldest++);
            Map.Add(Next, Next);
            ++Next;
            benchmark::DoNotOptimize(Map.Find(Next - 1 - Count / 2));
        }
    }
    ReportPerOp(State, StepsPerIteration * 3);
}
BENCHMARK(BM_MapRemoveAddFind)->Arg(100)->Arg(1000)->Arg(10000);

// Emptying a map of N one key at a time, in a shuffled order. The refill between iterations is not timed.
void BM_MapRemove(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    const std::vector<int32> Keys = ShuffledKeys(Count, 5);
    const std::vector<int32> Order = ShuffledKeys(Count, 6);
    for (auto _ : State)
    {
        State.PauseTiming();
        TMap<int32, int32> Map;
        for (int32 Key : Keys)
            Map.Add(Key, Key);
        State.ResumeTiming();
        for (int32 Key : Order)
            Map.Remove(Key);
        benchmark::DoNotOptimize(Map.Num());
    }
    ReportPerOp(State, Count);
}
BENCHMARK(BM_MapRemove)->Arg(100)->Arg(1000)->Arg(10000);

// The same churn on a set.
void BM_SetRemoveAddFind(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    TSet<int32> Set;
    for (int32 i = 0; i < Count; ++i)
        Set.Add(i);
    int32 Oldest = 0;
    int32 Next = Count;
    constexpr int32 StepsPerIteration = 100;
    for (auto _ : State)
    {
        for (int32 Step = 0; Step < StepsPerIteration; ++Step)
        {
            Set.Remove(Oldest++);
            Set.Add(Next++);
            benchmark::DoNotOptimize(Set.Contains(Next - 1 - Count / 2));
        }
    }
    ReportPerOp(State, StepsPerIteration * 3);
}
BENCHMARK(BM_SetRemoveAddFind)->Arg(100)->Arg(1000)->Arg(10000);
} // namespace
