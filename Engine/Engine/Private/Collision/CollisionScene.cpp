/*
 * Finds the components whose bounds touch a query box, using a uniform grid whose cells are looked
 * up in an open-addressed hash table. Add, Update and Remove keep a copy of a shape's bounds in
 * the cells it covers, while shapes that are too wide or too far out go to a separate list that
 * grid queries scan in full. Gather collects matching ids in the shared Hits buffer; Output then
 * sorts them and drops repeats, while QueryUnorderedReused keeps the order found. Even const
 * queries write to these shared buffers, so two queries on one scene must not overlap.
 */
#include "Collision/CollisionScene.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// Cell coordinates are packed 21 bits each; shapes beyond that range go to the large list.
constexpr int32 CellCoordLimit = (1 << 20) - 1;
// A shape covering more cells than this is kept out of the grid.
constexpr int64 MaxCellsPerProxy = 64;

// Keys of cells that differ only in X or Y share their low 21 bits, and the table index is taken
// from the low bits. Without the mixing such cells would pile up in one probe run.
uint64 MixKey(uint64 Key)
{
    Key ^= Key >> 33;
    Key *= 0xff51afd7ed558ccdull;
    Key ^= Key >> 33;
    return Key;
}
} // namespace

FCollisionScene::FCollisionScene() = default;

uint64 FCollisionScene::CellKey(int32 X, int32 Y, int32 Z)
{
    // The offset of 1048576 moves the valid range -1048575..1048575 to 1..2097151, which fits 21
    // bits: cell -1 packs to 1048575 and cell 0 to 1048576. Both out-of-range values pack to 0,
    // which no shape in the grid uses.
    auto Pack = [](int32 V) { return static_cast<uint64>(V + CellCoordLimit + 1) & 0x1FFFFFu; };
    return (Pack(X) << 42) | (Pack(Y) << 21) | Pack(Z);
}

int32 FCollisionScene::CellOf(float Coordinate) const
{
    // A multiplication, not a division: any cell boundary will do as long as every caller agrees on it.
    const float Scaled = Coordinate * InvCellSize;
    // 1048576 is exactly representable as a float, so the limit is not blurred by rounding.
    constexpr float Edge = static_cast<float>(CellCoordLimit) + 1.f;
    // Far coordinates and NaN land on the edges of the range, so the shape goes to the large list.
    if (!(Scaled > -Edge))
        return -CellCoordLimit - 1;
    if (!(Scaled < Edge))
        return CellCoordLimit + 1;
    // The cast rounds towards zero, so negative fractions need one less to give the floor: -2.5
    // becomes -2 and then -3, while 2.5 stays 2 and -2.0 stays -2.
    const int32 Truncated = static_cast<int32>(Scaled);
    return Truncated - (Scaled < static_cast<float>(Truncated) ? 1 : 0);
}

// Both ends are inclusive, so a box inside one cell has equal minimum and maximum. Shapes and
// queries must both be converted here, so that boxes sharing a point also share a cell.
void FCollisionScene::CellRange(const FCollisionBounds& InBounds, int32 OutMin[3], int32 OutMax[3]) const
{
    for (int32 k = 0; k < 3; ++k)
    {
        OutMin[k] = CellOf(InBounds.Min[k]);
        OutMax[k] = CellOf(InBounds.Max[k]);
    }
}

// Returns an index into CellLists, or INDEX_NONE if the cell is unknown and bCreate is false.
// Slots are not freed one by one, so the first free slot on the probe path proves that the key is
// absent.
int32 FCollisionScene::FindCell(uint64 Key, bool bCreate)
{
    if (CellSlots.empty())
    {
        if (!bCreate)
            return INDEX_NONE;
        CellSlots.resize(1024);
    }
    // The mask works only for power-of-two sizes: the table starts at 1024 and grows by doubling.
    const uint64 Mask = CellSlots.size() - 1;
    for (uint64 i = MixKey(Key) & Mask;; i = (i + 1) & Mask)
    {
        FCellSlot& Slot = CellSlots[i];
        if (Slot.List == INDEX_NONE)
        {
            if (!bCreate)
                return INDEX_NONE;
            // With 1024 slots and 512 lists, the next cell gives 513 * 2 = 1026 and doubles the
            // table. The free half also guarantees that the probe loop ends.
            if ((CellLists.size() + 1) * 2 > CellSlots.size())
            {
                // Keep the table at most half full.
                std::vector<FCellSlot> Old = std::move(CellSlots);
                CellSlots.assign(Old.size() * 2, FCellSlot());
                const uint64 NewMask = CellSlots.size() - 1;
                for (const FCellSlot& O : Old)
                    if (O.List != INDEX_NONE)
                    {
                        // Old keys are all different, so the first free slot will do without
                        // comparing keys. List indices are carried over unchanged, which keeps the
                        // positions stored in CellRefs valid.
                        uint64 j = MixKey(O.Key) & NewMask;
                        while (CellSlots[j].List != INDEX_NONE)
                            j = (j + 1) & NewMask;
                        CellSlots[j] = O;
                    }
                // Slot and Mask belong to the old table, so the search starts again. The doubled
                // table passes the size check, so this recurses only once.
                return FindCell(Key, true);
            }
            Slot.Key = Key;
            Slot.List = static_cast<int32>(CellLists.size());
            // Growing CellLists may move the lists in memory, which is why cells are referred to
            // by index and not by pointer.
            CellLists.emplace_back();
            return Slot.List;
        }
        if (Slot.Key == Key)
            return Slot.List;
    }
}

int32 FCollisionScene::FindCell(uint64 Key) const
{
    // Casting const away is harmless here because nothing is written when bCreate is false.
    return const_cast<FCollisionScene*>(this)->FindCell(Key, false);
}

// Files a shape by its entry in Bounds, which must be set beforehand, and records the cell range
// that Erase and Update later rely on. The shape must not be filed already.
void FCollisionScene::Insert(int32 ProxyId)
{
    FProxy& P = Proxies[ProxyId];
    CellRange(Bounds[ProxyId], P.CellMin, P.CellMax);
    int64 Count = 1;
    bool bOutOfRange = false;
    for (int32 k = 0; k < 3; ++k)
    {
        // Cells 0..3 on each axis give 4 * 4 * 4 = 64, which still fits the grid; 0..4 on one axis
        // gives 80 and sends the shape to the large list.
        Count *= static_cast<int64>(P.CellMax[k]) - P.CellMin[k] + 1;
        bOutOfRange |= P.CellMin[k] < -CellCoordLimit || P.CellMax[k] > CellCoordLimit;
    }
    P.bLarge = bOutOfRange || Count > MaxCellsPerProxy || !bUseBroadphase;
    P.NumCellRefs = 0;
    if (P.bLarge)
    {
        LargeProxies.push_back(ProxyId);
        return;
    }
    // Shapes covering few cells remember where each of their entries sits, so Erase and Update
    // reach them directly. Wider ones are found by searching their cells.
    const bool bReferenced = Count <= MaxReferencedCells;
    FCellRefs& Refs = CellRefs[ProxyId];
    FCellEntry Entry{Bounds[ProxyId], ProxyId, 0};
    for (int32 X = P.CellMin[0]; X <= P.CellMax[0]; ++X)
        for (int32 Y = P.CellMin[1]; Y <= P.CellMax[1]; ++Y)
            for (int32 Z = P.CellMin[2]; Z <= P.CellMax[2]; ++Z)
            {
                const int32 ListIndex = FindCell(CellKey(X, Y, Z), true);
                std::vector<FCellEntry>& List = CellLists[ListIndex];
                NumOccupiedCells += List.empty() ? 1 : 0;
                // Ordinal numbers the shape's cells in loop order and is stored in the entry too,
                // so RemoveFromCell can find the matching reference when it moves that entry.
                if (bReferenced)
                    Refs.Cells[Entry.Ordinal] = {ListIndex, static_cast<int32>(List.size())};
                List.push_back(Entry);
                ++Entry.Ordinal;
            }
    // Zero tells Erase, Update and RemoveFromCell that the shape has no stored positions.
    P.NumCellRefs = bReferenced ? static_cast<uint8>(Count) : 0;
}

// Fills the gap with the last entry, so removal costs the same for any list length but does not
// keep the list's order.
void FCollisionScene::RemoveFromCell(int32 ListIndex, int32 Slot)
{
    std::vector<FCellEntry>& List = CellLists[ListIndex];
    if (Slot != static_cast<int32>(List.size()) - 1)
    {
        const FCellEntry& Moved = List[Slot] = List.back();
        // The moved entry's owner must learn its new slot, or its next Erase or Update would touch
        // another shape's entry.
        if (Proxies[Moved.Id].NumCellRefs > 0)
            CellRefs[Moved.Id].Cells[Moved.Ordinal].Slot = Slot;
    }
    List.pop_back();
    // The emptied list and its hash slot stay for reuse; only Rebuild drops them.
    if (List.empty())
        --NumOccupiedCells;
}

// Works from the cell range and references stored by Insert, not from Bounds, so Update may write
// the new bounds before calling it.
void FCollisionScene::Erase(int32 ProxyId)
{
    FProxy& P = Proxies[ProxyId];
    if (P.bLarge)
    {
        auto It = std::find(LargeProxies.begin(), LargeProxies.end(), ProxyId);
        if (It != LargeProxies.end())
        {
            *It = LargeProxies.back();
            LargeProxies.pop_back();
        }
        return;
    }
    if (P.NumCellRefs > 0)
    {
        const FCellRefs& Refs = CellRefs[ProxyId];
        for (int32 k = 0; k < P.NumCellRefs; ++k)
            RemoveFromCell(Refs.Cells[k].List, Refs.Cells[k].Slot);
        P.NumCellRefs = 0;
        return;
    }
    for (int32 X = P.CellMin[0]; X <= P.CellMax[0]; ++X)
        for (int32 Y = P.CellMin[1]; Y <= P.CellMax[1]; ++Y)
            for (int32 Z = P.CellMin[2]; Z <= P.CellMax[2]; ++Z)
            {
                const int32 ListIndex = FindCell(CellKey(X, Y, Z), false);
                if (ListIndex == INDEX_NONE)
                    continue;
                const std::vector<FCellEntry>& List = CellLists[ListIndex];
                for (size_t i = 0; i < List.size(); ++i)
                    if (List[i].Id == ProxyId)
                    {
                        RemoveFromCell(ListIndex, static_cast<int32>(i));
                        break;
                    }
            }
}

// The id indexes Proxies, Bounds and CellRefs, which grow together. Freed ids are reused last
// first: after Remove(2) and Remove(5), the next Add returns 5. An id kept after its removal may
// therefore name another shape.
int32 FCollisionScene::Add(UPrimitiveComponent* Component, const FCollisionBounds& InBounds, uint64 SortKey)
{
    int32 Id;
    if (!FreeIds.empty())
    {
        Id = FreeIds.back();
        FreeIds.pop_back();
    }
    else
    {
        Id = static_cast<int32>(Proxies.size());
        Proxies.emplace_back();
        Bounds.emplace_back();
        CellRefs.emplace_back();
    }
    FProxy& P = Proxies[Id];
    P = FProxy();
    P.Component = Component;
    P.SortKey = SortKey;
    P.bAlive = true;
    Bounds[Id] = InBounds;
    Insert(Id);
    ++NumAlive;
    return Id;
}

void FCollisionScene::Update(int32 ProxyId, const FCollisionBounds& NewBounds)
{
    if (ProxyId < 0 || ProxyId >= static_cast<int32>(Proxies.size()) || !Proxies[ProxyId].bAlive)
        return;
    FProxy& P = Proxies[ProxyId];
    int32 NewMin[3], NewMax[3];
    CellRange(NewBounds, NewMin, NewMax);
    // Compared while the proxy still holds its old range. An equal range also means an equal cell
    // count, so the shape stays in the grid.
    const bool bSameCells = !P.bLarge && NewMin[0] == P.CellMin[0] && NewMin[1] == P.CellMin[1] &&
                            NewMin[2] == P.CellMin[2] && NewMax[0] == P.CellMax[0] && NewMax[1] == P.CellMax[1] &&
                            NewMax[2] == P.CellMax[2];
    Bounds[ProxyId] = NewBounds;
    if (P.bLarge && bUseBroadphase)
    {
        // A large shape may have become small enough for the grid.
        Erase(ProxyId);
        Insert(ProxyId);
        return;
    }
    // With the broadphase off, Gather reads Bounds directly, so storing them above was enough.
    if (P.bLarge)
        return;
    if (!bSameCells)
    {
        Erase(ProxyId);
        Insert(ProxyId);
        // Comes after the shape is filed again, since a rebuild replaces every list index and
        // reference.
        CompactIfSparse();
        return;
    }
    // Same cells: only the bounds the cells carry change.
    if (P.NumCellRefs > 0)
    {
        // Gather tests the copy in the cell entry, so each copy must follow the new bounds or
        // queries would see the old box.
        const FCellRefs& Refs = CellRefs[ProxyId];
        for (int32 k = 0; k < P.NumCellRefs; ++k)
            CellLists[Refs.Cells[k].List][Refs.Cells[k].Slot].Bounds = NewBounds;
        return;
    }
    for (int32 X = P.CellMin[0]; X <= P.CellMax[0]; ++X)
        for (int32 Y = P.CellMin[1]; Y <= P.CellMax[1]; ++Y)
            for (int32 Z = P.CellMin[2]; Z <= P.CellMax[2]; ++Z)
                if (const int32 ListIndex = FindCell(CellKey(X, Y, Z), false); ListIndex != INDEX_NONE)
                    for (FCellEntry& Entry : CellLists[ListIndex])
                        if (Entry.Id == ProxyId)
                        {
                            Entry.Bounds = NewBounds;
                            break;
                        }
}

void FCollisionScene::CompactIfSparse()
{
    // Cells left empty by moving shapes are dropped once they far outnumber the occupied ones.
    if (CellLists.size() > 4096 && static_cast<size_t>(NumOccupiedCells) * 4 < CellLists.size())
        Rebuild();
}

void FCollisionScene::Remove(int32 ProxyId)
{
    // The bAlive test also makes a second Remove harmless: the id would otherwise enter FreeIds
    // twice and be handed to two shapes.
    if (ProxyId < 0 || ProxyId >= static_cast<int32>(Proxies.size()) || !Proxies[ProxyId].bAlive)
        return;
    Erase(ProxyId);
    Proxies[ProxyId].bAlive = false;
    Proxies[ProxyId].Component = nullptr;
    FreeIds.push_back(ProxyId);
    --NumAlive;
}

// Replaces the contents of Out with the components in Hits, ordered by SortKey and then id, so the
// order does not depend on how the cells are laid out.
void FCollisionScene::Output(TArray<UPrimitiveComponent*>& Out, bool bMayRepeat) const
{
    Scratch.clear();
    for (const int32 Id : Hits)
        Scratch.push_back({Proxies[Id].SortKey, Id});
    // Comparing ids on equal keys also puts repeats of one shape side by side, which std::unique
    // needs: ids 7, 3, 7 with keys 20, 10, 20 become 3, 7, 7 and then 3, 7.
    const auto Before = [](const FFound& A, const FFound& B)
    { return A.SortKey < B.SortKey || (A.SortKey == B.SortKey && A.Id < B.Id); };
    // A query of a moving shape finds a handful, where sorting by insertion beats the general sort.
    if (Scratch.size() <= 16)
        for (size_t i = 1; i < Scratch.size(); ++i)
        {
            const FFound Found = Scratch[i];
            size_t j = i;
            for (; j > 0 && Before(Found, Scratch[j - 1]); --j)
                Scratch[j] = Scratch[j - 1];
            Scratch[j] = Found;
        }
    else
        std::sort(Scratch.begin(), Scratch.end(), Before);
    if (bMayRepeat)
        Scratch.erase(
            std::unique(Scratch.begin(), Scratch.end(), [](const FFound& A, const FFound& B) { return A.Id == B.Id; }),
            Scratch.end());
    Out.Reset();
    Out.Reserve(static_cast<int32>(Scratch.size()));
    for (const FFound& Found : Scratch)
        Out.Add(Proxies[Found.Id].Component);
}

// The returned array is overwritten by the next call, so a caller that queries again while reading
// it needs its own copy.
const TArray<UPrimitiveComponent*>& FCollisionScene::QueryReused(const FCollisionBounds& QueryBounds)
{
    Query(QueryBounds, Reused);
    return Reused;
}

void FCollisionScene::Query(const FCollisionBounds& QueryBounds, TArray<UPrimitiveComponent*>& OutComponents) const
{
    // Gather runs while the arguments are evaluated, so Hits is filled before Output reads it.
    Output(OutComponents, Gather(QueryBounds));
}

// Skips the sort and hands out SortKey with each candidate, so a caller that needs an order can
// make one. The array is reused by the next call.
const TArray<FCollisionScene::FCandidate>& FCollisionScene::QueryUnorderedReused(const FCollisionBounds& QueryBounds)
{
    const bool bMayRepeat = Gather(QueryBounds);
    ReusedUnordered.Reset();
    if (TakenBy.size() < Proxies.size())
        TakenBy.resize(Proxies.size(), 0);
    // A new mark for each query makes older marks stale without clearing TakenBy. A shape met in
    // two cells is stamped at the first and skipped at the second.
    const uint64 Mark = ++LastUnorderedQuery;
    for (const int32 Id : Hits)
    {
        if (bMayRepeat)
        {
            if (TakenBy[Id] == Mark)
                continue;
            TakenBy[Id] = Mark;
        }
        ReusedUnordered.Add({Proxies[Id].Component, Proxies[Id].SortKey, Id});
    }
    return ReusedUnordered;
}

// Fills Hits and returns whether an id may occur in it more than once.
bool FCollisionScene::Gather(const FCollisionBounds& QueryBounds) const
{
    Hits.clear();
    int32 QMin[3], QMax[3];
    CellRange(QueryBounds, QMin, QMax);
    int64 QueryCells = 1;
    for (int32 k = 0; k < 3; ++k)
        QueryCells *= static_cast<int64>(QMax[k]) - QMin[k] + 1;

    // The grid walk pays one lookup per query cell, even for empty ones. With 100 occupied cells
    // the limit is 164: a query of 150 cells walks the grid, one of 216 scans the proxies.
    if (!bUseBroadphase || QueryCells > static_cast<int64>(NumOccupiedCells) + MaxCellsPerProxy)
    {
        // The oracle, and the cheaper walk for queries wider than the occupied grid.
        for (int32 Id = 0; Id < static_cast<int32>(Proxies.size()); ++Id)
            if (Proxies[Id].bAlive && Bounds[Id].Intersects(QueryBounds))
                Hits.push_back(Id);
        return false;
    }
    const FCollisionBounds Q = QueryBounds;
    for (int32 X = QMin[0]; X <= QMax[0]; ++X)
        for (int32 Y = QMin[1]; Y <= QMax[1]; ++Y)
            for (int32 Z = QMin[2]; Z <= QMax[2]; ++Z)
            {
                const int32 ListIndex = FindCell(CellKey(X, Y, Z));
                if (ListIndex == INDEX_NONE)
                    continue;
                const std::vector<FCellEntry>& List = CellLists[ListIndex];
                // Every entry is written and kept only when it touches the query: no branch to mispredict.
                const size_t Start = Hits.size();
                // Makes room for the case where every entry matches; the resize after the loop
                // trims the rest. For entries 4, 9, 6 where 9 misses, 6 overwrites 9 and two ids
                // remain.
                Hits.resize(Start + List.size());
                int32* Out = Hits.data() + Start;
#if defined(__SSE2__)
                // Three axes at once: the minimum (and the maximum's X) against the query's maximum, the maximum
                // (and the id) against its minimum; only the first three lanes count.
                static_assert(sizeof(FVector) == 3 * sizeof(float) &&
                                  offsetof(FCellEntry, Id) == sizeof(FCollisionBounds),
                              "each load stays within its entry");
                const __m128 QueryMax = _mm_setr_ps(Q.Max.X, Q.Max.Y, Q.Max.Z, 0.f);
                const __m128 QueryMin = _mm_setr_ps(Q.Min.X, Q.Min.Y, Q.Min.Z, 0.f);
                for (const FCellEntry& Entry : List)
                {
                    const __m128 Low = _mm_loadu_ps(&Entry.Bounds.Min.X);
                    const __m128 High = _mm_loadu_ps(&Entry.Bounds.Max.X);
                    const int Lanes =
                        _mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(Low, QueryMax), _mm_cmpge_ps(High, QueryMin)));
                    *Out = Entry.Id;
                    // The mask has one bit per lane, and 7 selects X, Y and Z: 15 & 7 = 7 is a
                    // hit, while 11 & 7 = 3 means that Z failed.
                    Out += (Lanes & 7) == 7 ? 1 : 0;
                }
#else
                for (const FCellEntry& Entry : List)
                {
                    const FCollisionBounds& B = Entry.Bounds;
                    // Single & evaluates all six comparisons without branching. Equality counts,
                    // so boxes that merely share a face touch.
                    const bool bTouch = (B.Min.X <= Q.Max.X) & (B.Max.X >= Q.Min.X) & (B.Min.Y <= Q.Max.Y) &
                                        (B.Max.Y >= Q.Min.Y) & (B.Min.Z <= Q.Max.Z) & (B.Max.Z >= Q.Min.Z);
                    *Out = Entry.Id;
                    Out += bTouch ? 1 : 0;
                }
#endif
                Hits.resize(static_cast<size_t>(Out - Hits.data()));
            }
    // Large shapes are in no cell, so each is tested here, and once only.
    for (int32 Id : LargeProxies)
        if (Bounds[Id].Intersects(QueryBounds))
            Hits.push_back(Id);
    // A shape in several of the query's cells is found in each of them.
    return QueryCells > 1;
}

void FCollisionScene::GetAll(TArray<UPrimitiveComponent*>& OutComponents) const
{
    Hits.clear();
    for (int32 Id = 0; Id < static_cast<int32>(Proxies.size()); ++Id)
        if (Proxies[Id].bAlive)
            Hits.push_back(Id);
    Output(OutComponents, false);
}

// Files every live shape again from Bounds. Ids stay the same, but list indices and stored
// references are all replaced.
void FCollisionScene::Rebuild()
{
    CellSlots.clear();
    CellLists.clear();
    NumOccupiedCells = 0;
    LargeProxies.clear();
    for (int32 Id = 0; Id < static_cast<int32>(Proxies.size()); ++Id)
        if (Proxies[Id].bAlive)
            Insert(Id);
}

void FCollisionScene::SetUseBroadphase(bool bUse)
{
    if (bUseBroadphase == bUse)
        return;
    // Must change before the rebuild, because Insert reads it to choose between the grid and the
    // large list.
    bUseBroadphase = bUse;
    Rebuild();
}

void FCollisionScene::SetCellSize(float InCellSize)
{
    // The negated test turns away NaN along with sizes of 1 or less.
    if (!(InCellSize > 1.f) || InCellSize == CellSize)
        return;
    CellSize = InCellSize;
    // CellOf uses only the inverse, so both values change together, and before Rebuild computes
    // the cells anew.
    InvCellSize = 1.f / InCellSize;
    Rebuild();
}
