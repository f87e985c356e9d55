// Cost of one draw from the names database at 1,000 and 200,000 entries. Unique entries leave the list as they are
// drawn, and a draw must cost the same however many have gone before it, so "per_draw" stays flat as the list
// grows.
#include "Flow/CharacterNameComponent.h"
#include "Math/GameRand.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using UNames = UCharacterNameComponent;

// Count entries under one character and token type, each unique when asked.
void LoadNames(int32 Count, const char* Type, bool bUnique)
{
    std::string File;
    for (int32 i = 0; i < Count; ++i)
        File += "\"Porc\" \"" + std::string(Type) + "\" \"Name" + std::to_string(i) + "\"" +
                (bUnique ? " \"Unique\"\n" : "\n");
    UNames::ResetCharacterNameDatabaseForTesting();
    UNames::LoadCharacterNameDatabaseFromBytes(
        TArray<uint8>(reinterpret_cast<const uint8*>(File.data()), static_cast<int32>(File.size())));
}

void ReportPerDraw(benchmark::State& State)
{
    State.SetItemsProcessed(State.iterations());
    State.counters["per_draw"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One unique last name per iteration; a used-up list is refilled outside the timing.
void BM_DrawUniqueNameToken(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    LoadNames(Count, "Last Name", true);
    FGameRand::Seed(1);
    int32 Left = Count;
    FString Text;
    for (auto _ : State)
    {
        if (Left == 0)
        {
            State.PauseTiming();
            UNames::RefillCharacterNameDatabase();
            Left = Count;
            State.ResumeTiming();
        }
        const bool bDrawn = UNames::GetRandomCharacterNameToken(ECharacterName::CN_Porc, ETokenType::TT_LastName, Text);
        benchmark::DoNotOptimize(bDrawn);
        --Left;
    }
    ReportPerDraw(State);
    UNames::ResetCharacterNameDatabaseForTesting();
}
BENCHMARK(BM_DrawUniqueNameToken)->Arg(1000)->Arg(200000);

// The same draws from a list of repeatable entries, which never leave it: what reading one entry of a long list
// costs by itself (a list of 200,000 no longer fits the nearest caches), to hold the unique draws against.
void BM_DrawRepeatableNameToken(benchmark::State& State)
{
    LoadNames(static_cast<int32>(State.range(0)), "Last Name", false);
    FGameRand::Seed(1);
    FString Text;
    for (auto _ : State)
        benchmark::DoNotOptimize(
            UNames::GetRandomCharacterNameToken(ECharacterName::CN_Porc, ETokenType::TT_LastName, Text));
    ReportPerDraw(State);
    UNames::ResetCharacterNameDatabaseForTesting();
}
BENCHMARK(BM_DrawRepeatableNameToken)->Arg(1000)->Arg(200000);

// Drawing every entry of a list of N unique ones, then refilling it: the whole run costs N draws, not N squared.
void BM_DrawEveryUniqueName(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    LoadNames(Count, "Title", true);
    FGameRand::Seed(2);
    FString Text;
    for (auto _ : State)
    {
        for (int32 i = 0; i < Count; ++i)
            benchmark::DoNotOptimize(
                UNames::GetRandomCharacterNameToken(ECharacterName::CN_Porc, ETokenType::TT_Title, Text));
        State.PauseTiming();
        UNames::RefillCharacterNameDatabase();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Count);
    State.counters["per_draw"] = benchmark::Counter(
        static_cast<double>(Count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    UNames::ResetCharacterNameDatabaseForTesting();
}
BENCHMARK(BM_DrawEveryUniqueName)->Arg(1000)->Arg(200000)->Unit(benchmark::kMillisecond);
} // namespace
