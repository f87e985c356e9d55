// The whole game as the play command runs it: rounds from the main menu through the lobby into Level1 and back,
// four bots at the machine, the account told and thrown away as it goes.
// - BM_WholeRound: one round per iteration, each of its own seed; its cost in wall time per minute of game time.
// - BM_LongRun: 100 rounds in one run. At every return to the main menu, after a full collection, it reads the
//   process's resident memory, the live objects and the name table's entries: "rss_growth_pct" is the resident
//   memory's growth from round 10 to round 100, and the objects' and names' least and most over every return must
//   agree. Tests/longrun.sh runs it and holds it to those figures. Best run in a process of its own.
#include "BenchmarkMemory.h"
#include "PlayCommand.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The game time a run of rounds took, from its summary ("summary: 3 rounds played in 512.30 s ..."); 0 when the
// rounds were not all played.
double GameSeconds(const std::string& Summary)
{
    const size_t At = Summary.find(" played in ");
    return Summary.rfind("summary: ", 0) == 0 && At != std::string::npos
               ? std::atof(Summary.c_str() + At + std::string(" played in ").size())
               : 0.0;
}

// A run of Rounds rounds from Seed, the account's text dropped as it comes but for its summary line.
bool PlayRounds(uint32 Seed, int32 Rounds, std::string& Summary, std::function<void(int32)> OnRoundEnd = {})
{
    FPlayOptions Options;
    Options.Seed = Seed;
    Options.Players = 4;
    Options.Rounds = Rounds;
    Options.Seconds = 900.f * static_cast<float>(Rounds);
    Options.OnRoundEnd = std::move(OnRoundEnd);
    Options.Output = [&Summary](const std::string& Text)
    {
        if (const size_t At = Text.rfind("summary: "); At != std::string::npos)
            Summary = Text.substr(At);
    };
    std::string Account, Error;
    return RunPlay(Options, Account, Error);
}

void BM_WholeRound(benchmark::State& State)
{
    uint32 Seed = 0;
    double Game = 0.0, Wall = 0.0;
    for (auto _ : State)
    {
        std::string Summary;
        const auto Start = std::chrono::steady_clock::now();
        if (!PlayRounds(++Seed, 1, Summary) || GameSeconds(Summary) <= 0.0)
        {
            State.SkipWithError("a round did not come back to the main menu");
            return;
        }
        Wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        Game += GameSeconds(Summary);
    }
    State.counters["game_s_per_round"] = Game / static_cast<double>(Seed);
    State.counters["wall_ms_per_game_minute"] = 1000.0 * Wall / (Game / 60.0);
}
BENCHMARK(BM_WholeRound)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LongRun(benchmark::State& State)
{
    const int32 Rounds = static_cast<int32>(State.range(0));
    std::vector<int64> Resident;
    std::vector<int32> Objects, Names;
    for (auto _ : State)
    {
        Resident.clear();
        Objects.clear();
        Names.clear();
        std::string Summary;
        const bool bPlayed = PlayRounds(1, Rounds, Summary,
                                        [&](int32)
                                        {
                                            CollectGarbage();
                                            Resident.push_back(ResidentBytes());
                                            Objects.push_back(FUObjectArray::Get().NumLiveObjects());
                                            Names.push_back(FName::GetNumNameEntries());
                                        });
        if (!bPlayed || static_cast<int32>(Resident.size()) != Rounds || GameSeconds(Summary) <= 0.0)
        {
            State.SkipWithError("the rounds were not all played");
            return;
        }
    }
    const size_t Tenth = std::min<size_t>(9, Resident.size() - 1);
    State.counters["rounds"] = static_cast<double>(Resident.size());
    State.counters["rss_round10_MiB"] = static_cast<double>(Resident[Tenth]) / 1048576.0;
    State.counters["rss_last_MiB"] = static_cast<double>(Resident.back()) / 1048576.0;
    State.counters["rss_growth_pct"] =
        100.0 * static_cast<double>(Resident.back() - Resident[Tenth]) / static_cast<double>(Resident[Tenth]);
    State.counters["objects_least"] = *std::min_element(Objects.begin(), Objects.end());
    State.counters["objects_most"] = *std::max_element(Objects.begin(), Objects.end());
    State.counters["names_least"] = *std::min_element(Names.begin(), Names.end());
    State.counters["names_most"] = *std::max_element(Names.begin(), Names.end());
}
BENCHMARK(BM_LongRun)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
} // namespace
