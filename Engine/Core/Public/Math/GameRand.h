#pragma once
// The one seam for the game's random choices. It reproduces the 15-bit C library rand of the platform the
// game was made for (values 0 to 32767), seedable and deterministic, and it can replay a scripted sequence
// in tests. Engine-internal randomness uses FRandomStream instead, so scripting the game's draws never shifts it.
#include "Containers/Array.h"

class FGameRand
{
public:
    static constexpr int32 RandMax = 32767;

    // Next value in [0, RandMax]: a scripted value while a script is queued, else the generator's.
    static int32 Rand();
    static void Seed(uint32 Seed);
    // Queue values to be returned first, in order; each is clamped into [0, RandMax].
    static void Script(const TArray<int32>& Values);
    static void ClearScript();
    static int32 ScriptRemaining();
    // How many draws were made since the last Seed (scripted ones included).
    static int64 DrawCount();
};

// A small deterministic generator for engine-internal randomness.
class FRandomStream
{
public:
    FRandomStream() = default;
    explicit FRandomStream(int32 InSeed) { Initialize(InSeed); }
    void Initialize(int32 InSeed) { State = static_cast<uint32>(InSeed); }
    uint32 GetUnsignedInt()
    {
        State = State * 196314165u + 907633515u;
        return State;
    }
    float GetFraction() { return static_cast<float>(GetUnsignedInt() >> 8) / 16777216.0f; }
    float FRandRange(float Min, float Max) { return Min + (Max - Min) * GetFraction(); }
    int32 RandRange(int32 Min, int32 Max)
    {
        const int32 Range = Max - Min + 1;
        return Range <= 0 ? Min : Min + static_cast<int32>(GetUnsignedInt() % static_cast<uint32>(Range));
    }

private:
    uint32 State = 0;
};
