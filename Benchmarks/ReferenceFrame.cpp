// The reference loop: the essential work of a crowded frame as plain data and plain loops, the yardstick the
// engine's frames are measured against.
#include "ReferenceFrame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr float Step = 1.f / 60.f;
constexpr float WalkSpeed = 300.f;
constexpr float Reach = 150.f;
// An enemy keeps within this of where it started, so the crowd's density, and so the frame's work, holds still.
constexpr float Leash = 120.f;
constexpr float CapsuleRadius = 34.f;
constexpr float CapsuleHalfHeight = 88.f;
constexpr float HurtRadius = 60.f;
constexpr float CellSize = 256.f;
// The floor each enemy has, as the crowded level has it: about 5,000 square units.
constexpr float AreaPerEnemy = 5000.f;

struct FSlab
{
    float MinX, MaxX, MinY, MaxY, TopZ;
};

// A capsule (upright segment grown by a radius) or a sphere (a segment of no length).
struct FShape
{
    float X, Y, Z0, Z1, Radius;
    int32_t Owner;
};

bool Touching(const FShape& A, const FShape& B)
{
    // Upright segments: the nearest points share a height where the spans overlap, else the nearest ends.
    const float DZ = A.Z1 < B.Z0 ? B.Z0 - A.Z1 : (B.Z1 < A.Z0 ? A.Z0 - B.Z1 : 0.f);
    const float DX = A.X - B.X, DY = A.Y - B.Y;
    const float R = A.Radius + B.Radius;
    return DX * DX + DY * DY + DZ * DZ <= R * R;
}

// Pairs seen in a frame, in an open-addressed table cleared by a generation rather than by a sweep.
struct FPairSet
{
    std::vector<uint64_t> Keys;
    std::vector<uint32_t> Stamps;
    uint32_t Stamp = 1;
    uint64_t Mask = 0;
    int64_t Count = 0;

    void Reset(int64_t Expected)
    {
        size_t Size = 1024;
        while (Size < static_cast<size_t>(Expected) * 2)
            Size *= 2;
        if (Size > Keys.size())
        {
            Keys.assign(Size, 0);
            Stamps.assign(Size, 0);
            Stamp = 0;
        }
        Mask = Keys.size() - 1;
        ++Stamp;
        Count = 0;
    }
    static uint64_t Hash(uint64_t Key) { return (Key * 0x9E3779B97F4A7C15ull) >> 17; }
    void Add(uint64_t Key)
    {
        if (static_cast<size_t>(Count + 1) * 2 > Keys.size())
            Grow();
        for (uint64_t Slot = Hash(Key) & Mask;; Slot = (Slot + 1) & Mask)
        {
            if (Stamps[Slot] != Stamp)
            {
                Stamps[Slot] = Stamp;
                Keys[Slot] = Key;
                ++Count;
                return;
            }
            if (Keys[Slot] == Key)
                return;
        }
    }
    // Twice the room, the pairs held moved over: a crowd that presses closer than the guess costs one move.
    void Grow()
    {
        std::vector<uint64_t> Held;
        for (size_t Slot = 0; Slot < Keys.size(); ++Slot)
            if (Stamps[Slot] == Stamp)
                Held.push_back(Keys[Slot]);
        Keys.assign(std::max<size_t>(1024, Keys.size() * 2), 0);
        Stamps.assign(Keys.size(), 0);
        Stamp = 1;
        Mask = Keys.size() - 1;
        Count = 0;
        for (uint64_t Key : Held)
            Add(Key);
    }
    bool Contains(uint64_t Key) const
    {
        if (Keys.empty())
            return false;
        for (uint64_t Slot = Hash(Key) & Mask;; Slot = (Slot + 1) & Mask)
        {
            if (Stamps[Slot] != Stamp)
                return false;
            if (Keys[Slot] == Key)
                return true;
        }
    }
};

struct FReferenceCrowd
{
    explicit FReferenceCrowd(int32_t InCount) : Count(InCount)
    {
        // Level1's yard, bridge and keep, scaled so the crowd has its floor whatever its size.
        const float Scale = std::sqrt(AreaPerEnemy * static_cast<float>(Count) / 4.0e6f);
        Slabs = {{-600.f * Scale, 2400.f * Scale, -700.f * Scale, 700.f * Scale, 0.f},
                 {2400.f * Scale, 2900.f * Scale, -160.f * Scale, 160.f * Scale, 0.f},
                 {2900.f * Scale, 5200.f * Scale, -800.f * Scale, 800.f * Scale, 0.f}};
        MinX = -600.f * Scale - CellSize;
        MinY = -800.f * Scale - CellSize;
        CellsX = static_cast<int32_t>((5800.f * Scale + 2.f * CellSize) / CellSize) + 1;
        CellsY = static_cast<int32_t>((1600.f * Scale + 2.f * CellSize) / CellSize) + 1;
        const float Spacing = std::sqrt(AreaPerEnemy);
        for (int32_t i = 0; static_cast<int32_t>(HomeX.size()) < Count; ++i)
        {
            const FSlab& Slab = Slabs[i % 2 == 0 ? 0 : 2];
            const int32_t Across = std::max(1, static_cast<int32_t>((Slab.MaxY - Slab.MinY) / Spacing));
            const int32_t Row = (i / 2) / Across, Column = (i / 2) % Across;
            HomeX.push_back(Slab.MinX + Spacing * (0.5f + static_cast<float>(Row)));
            HomeY.push_back(Slab.MinY + Spacing * (0.5f + static_cast<float>(Column)));
        }
        X = HomeX;
        Y = HomeY;
        Z.assign(Count, CapsuleHalfHeight);
        for (int32_t p = 0; p < 4; ++p)
            PlayerPhase[p] = 1.7f * static_cast<float>(p);
    }

    int64_t Frame()
    {
        Time += Step;
        float PX[4], PY[4];
        for (int32_t p = 0; p < 4; ++p)
        {
            const float Angle = 0.4f * Time + PlayerPhase[p];
            PX[p] = HomeX[(p * 977) % Count] + 300.f * std::cos(Angle);
            PY[p] = HomeY[(p * 977) % Count] + 300.f * std::sin(Angle);
        }
        for (int32_t i = 0; i < Count; ++i)
        {
            // The nearest of the four players, then a step at it, short of its reach and held on the leash.
            int32_t Best = 0;
            float BestD2 = 3.4e38f;
            for (int32_t p = 0; p < 4; ++p)
            {
                const float DX = PX[p] - X[i], DY = PY[p] - Y[i];
                const float D2 = DX * DX + DY * DY;
                if (D2 < BestD2)
                {
                    BestD2 = D2;
                    Best = p;
                }
            }
            const float D = std::sqrt(BestD2);
            if (D > Reach)
            {
                const float Move = std::min(WalkSpeed * Step, D - Reach) / D;
                X[i] += (PX[Best] - X[i]) * Move;
                Y[i] += (PY[Best] - Y[i]) * Move;
            }
            const float LX = X[i] - HomeX[i], LY = Y[i] - HomeY[i];
            const float L2 = LX * LX + LY * LY;
            if (L2 > Leash * Leash)
            {
                const float Pull = Leash / std::sqrt(L2);
                X[i] = HomeX[i] + LX * Pull;
                Y[i] = HomeY[i] + LY * Pull;
            }
            // The floor: a vertical line from the capsule's centre down onto the slabs' tops.
            float FloorZ = -3.4e38f;
            for (const FSlab& Slab : Slabs)
                if (X[i] >= Slab.MinX && X[i] <= Slab.MaxX && Y[i] >= Slab.MinY && Y[i] <= Slab.MaxY &&
                    Slab.TopZ <= Z[i] && Slab.TopZ > FloorZ)
                    FloorZ = Slab.TopZ;
            if (FloorZ > -3.4e38f)
                Z[i] = FloorZ + CapsuleHalfHeight;
        }

        // Each enemy's capsule and hurt sphere into the grid, by a counting sort over the cells.
        Shapes.clear();
        for (int32_t i = 0; i < Count; ++i)
        {
            const float Core = CapsuleHalfHeight - CapsuleRadius;
            Shapes.push_back({X[i], Y[i], Z[i] - Core, Z[i] + Core, CapsuleRadius, i});
            Shapes.push_back({X[i], Y[i], Z[i], Z[i], HurtRadius, i});
        }
        const int32_t NumCells = CellsX * CellsY;
        CellStart.assign(NumCells + 1, 0);
        Ranges.resize(Shapes.size() * 4);
        for (size_t s = 0; s < Shapes.size(); ++s)
        {
            const FShape& Shape = Shapes[s];
            int32_t* R = &Ranges[s * 4];
            R[0] = Cell(Shape.X - Shape.Radius - MinX, CellsX);
            R[1] = Cell(Shape.X + Shape.Radius - MinX, CellsX);
            R[2] = Cell(Shape.Y - Shape.Radius - MinY, CellsY);
            R[3] = Cell(Shape.Y + Shape.Radius - MinY, CellsY);
            for (int32_t cy = R[2]; cy <= R[3]; ++cy)
                for (int32_t cx = R[0]; cx <= R[1]; ++cx)
                    ++CellStart[cy * CellsX + cx + 1];
        }
        for (int32_t c = 0; c < NumCells; ++c)
            CellStart[c + 1] += CellStart[c];
        CellFill.assign(CellStart.begin(), CellStart.end() - 1);
        CellEntries.resize(CellStart[NumCells]);
        for (size_t s = 0; s < Shapes.size(); ++s)
        {
            const int32_t* R = &Ranges[s * 4];
            for (int32_t cy = R[2]; cy <= R[3]; ++cy)
                for (int32_t cx = R[0]; cx <= R[1]; ++cx)
                    CellEntries[CellFill[cy * CellsX + cx]++] = static_cast<int32_t>(s);
        }

        // Touching pairs of different enemies, each once (in the first cell the two share), diffed against the
        // last frame's.
        std::swap(Previous, Current);
        Current.Reset(std::max<int64_t>(Previous.Count, Count));
        int64_t Began = 0, Stayed = 0;
        for (int32_t cy = 0; cy < CellsY; ++cy)
            for (int32_t cx = 0; cx < CellsX; ++cx)
            {
                const int32_t C = cy * CellsX + cx;
                for (int32_t a = CellStart[C]; a < CellStart[C + 1]; ++a)
                    for (int32_t b = a + 1; b < CellStart[C + 1]; ++b)
                    {
                        const int32_t SA = CellEntries[a], SB = CellEntries[b];
                        const FShape &A = Shapes[SA], &B = Shapes[SB];
                        if (A.Owner == B.Owner)
                            continue;
                        const int32_t* RA = &Ranges[SA * 4];
                        const int32_t* RB = &Ranges[SB * 4];
                        if (std::max(RA[0], RB[0]) != cx || std::max(RA[2], RB[2]) != cy || !Touching(A, B))
                            continue;
                        const uint64_t Key =
                            SA < SB ? (uint64_t(SA) << 32) | uint32_t(SB) : (uint64_t(SB) << 32) | uint32_t(SA);
                        Current.Add(Key);
                        if (Previous.Contains(Key))
                            ++Stayed;
                        else
                            ++Began;
                    }
            }
        Ended += Previous.Count - Stayed;
        BeganTotal += Began;
        return Current.Count;
    }

    int32_t Cell(float Offset, int32_t Cells) const
    {
        return std::clamp(static_cast<int32_t>(Offset / CellSize), 0, Cells - 1);
    }

    int32_t Count;
    float Time = 0.f;
    float PlayerPhase[4] = {};
    std::vector<FSlab> Slabs;
    float MinX = 0.f, MinY = 0.f;
    int32_t CellsX = 1, CellsY = 1;
    std::vector<float> HomeX, HomeY, X, Y, Z;
    std::vector<FShape> Shapes;
    std::vector<int32_t> Ranges, CellStart, CellFill, CellEntries;
    FPairSet Previous, Current;
    int64_t BeganTotal = 0, Ended = 0;
};

FReferenceCrowd& Crowd(int32_t Count)
{
    static std::map<int32_t, std::unique_ptr<FReferenceCrowd>> Crowds;
    std::unique_ptr<FReferenceCrowd>& Slot = Crowds[Count];
    if (!Slot)
    {
        Slot = std::make_unique<FReferenceCrowd>(std::max(Count, 1));
        // Past the first steps, so the crowd stands where it will stay.
        for (int32_t i = 0; i < 120; ++i)
            Slot->Frame();
    }
    return *Slot;
}
} // namespace

int64_t SkarnReference::Frame(int32_t Count)
{
    return Crowd(Count).Frame();
}

double SkarnReference::FrameSeconds(int32_t Count)
{
    static std::map<int32_t, double> Measured;
    if (const auto Found = Measured.find(Count); Found != Measured.end())
        return Found->second;
    FReferenceCrowd& Loop = Crowd(Count);
    // The median of batches long enough for the clock, so a stray interruption does not move the anchor.
    const int32_t PerBatch = std::max(1, 20000 / std::max(Count, 1));
    std::vector<double> Batches;
    for (int32_t b = 0; b < 15; ++b)
    {
        const auto Start = std::chrono::steady_clock::now();
        for (int32_t i = 0; i < PerBatch; ++i)
            benchmark::DoNotOptimize(Loop.Frame());
        Batches.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count() / PerBatch);
    }
    std::nth_element(Batches.begin(), Batches.begin() + Batches.size() / 2, Batches.end());
    return Measured[Count] = Batches[Batches.size() / 2];
}

namespace
{
// The loop itself: "per enemy" is the frame's time divided by the crowd.
void BM_ReferenceFrame(benchmark::State& State)
{
    const int32_t Count = static_cast<int32_t>(State.range(0));
    // Made and settled before the clock starts.
    int64_t Pairs = SkarnReference::Frame(Count);
    for (auto _ : State)
        Pairs = SkarnReference::Frame(Count);
    State.counters["per_enemy"] = benchmark::Counter(
        static_cast<double>(Count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    State.counters["pairs"] = static_cast<double>(Pairs);
}
BENCHMARK(BM_ReferenceFrame)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace
