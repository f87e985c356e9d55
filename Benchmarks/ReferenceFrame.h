#pragma once
// The anchor every frame benchmark is read against: a plain loop doing the essential work of a crowded frame for
// N enemies with no engine at all. Each enemy picks the nearest of four players and walks at it, finds its floor
// in closed form, and puts its capsule and its hurt sphere into a uniform grid; the touching pairs are found
// from the grid and diffed against the last frame's. A frame benchmark reports its time as a multiple of this
// loop's for its own crowd, measured in the same process.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace SkarnReference
{
// One frame of the loop for Count enemies (made on first use, kept for the process); the number of touching pairs.
int64_t Frame(int32_t Count);
// The loop's median frame time for Count enemies, in seconds, measured once per count and kept.
double FrameSeconds(int32_t Count);

// Adds "x_reference": the benchmark's time per iteration (one frame) over the loop's frame time for its crowd.
// Ask for the anchor before the timed loop, so measuring it never overlaps the benchmark's own work.
inline void ReportAgainstReference(benchmark::State& State, double ReferenceSeconds)
{
    State.counters["x_reference"] = benchmark::Counter(ReferenceSeconds, benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
}
} // namespace SkarnReference
