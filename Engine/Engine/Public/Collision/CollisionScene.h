#pragma once
// The world's registry of collision shapes. A uniform grid keeps overlap queries near linear in the number
// of shapes; the brute-force pass over every shape is kept as the test oracle. Both answer the same
// candidates in the same order.
#include "Collision/CollisionShapes.h"

#include <vector>

class UPrimitiveComponent;

class FCollisionScene
{
public:
    FCollisionScene();

    int32 Add(UPrimitiveComponent* Component, const FCollisionBounds& Bounds, uint64 SortKey);
    void Update(int32 ProxyId, const FCollisionBounds& Bounds);
    void Remove(int32 ProxyId);
    int32 Num() const { return NumAlive; }

    // Components whose bounds touch Query, in spawn order.
    void Query(const FCollisionBounds& Query, TArray<UPrimitiveComponent*>& OutComponents) const;
    // The same, into a list the scene keeps for reuse, valid until its next call. Overlap updates use it up before
    // any handler runs, so nested updates may share it.
    const TArray<UPrimitiveComponent*>& QueryReused(const FCollisionBounds& Query);
    // A component a query found, with the key and proxy that put it in spawn order.
    struct FCandidate
    {
        UPrimitiveComponent* Component;
        uint64 SortKey;
        int32 Id;
        friend bool operator<(const FCandidate& A, const FCandidate& B)
        {
            return A.SortKey < B.SortKey || (A.SortKey == B.SortKey && A.Id < B.Id);
        }
    };
    // The same components, each once, in no particular order, into a list the scene keeps for reuse (valid until
    // the next query of this kind): for callers that keep few of many and put only those in order.
    const TArray<FCandidate>& QueryUnorderedReused(const FCollisionBounds& Query);
    // Every component, in spawn order.
    void GetAll(TArray<UPrimitiveComponent*>& OutComponents) const;

    void SetUseBroadphase(bool bUse);
    bool UsesBroadphase() const { return bUseBroadphase; }
    // The edge of a grid cell; shapes far larger than a cell are kept in a list of their own.
    void SetCellSize(float InCellSize);
    float GetCellSize() const { return CellSize; }

private:
    // A shape in a few cells knows where each cell lists it, so moving within its cells or out of them finds its
    // entries without a search.
    static constexpr int32 MaxReferencedCells = 8;
    struct FProxy
    {
        UPrimitiveComponent* Component = nullptr;
        uint64 SortKey = 0;
        int32 CellMin[3] = {0, 0, 0};
        int32 CellMax[3] = {-1, -1, -1};
        bool bLarge = false;
        bool bAlive = false;
        // How many cells the references below hold; none for a shape in more cells than they take.
        uint8 NumCellRefs = 0;
    };
    struct FCellRef
    {
        int32 List = INDEX_NONE;
        int32 Slot = INDEX_NONE;
    };
    struct FCellRefs
    {
        FCellRef Cells[MaxReferencedCells];
    };
    // A proxy as a cell lists it: its bounds travel with it, so a query walks the cell without leaving it.
    struct FCellEntry
    {
        FCollisionBounds Bounds;
        int32 Id = INDEX_NONE;
        // Which of the proxy's cells this is, counted through its cell range.
        int32 Ordinal = 0;
    };
    struct FFound
    {
        uint64 SortKey;
        int32 Id;
    };
    void Insert(int32 ProxyId);
    void Erase(int32 ProxyId);
    void RemoveFromCell(int32 List, int32 Slot);
    void CellRange(const FCollisionBounds& InBounds, int32 OutMin[3], int32 OutMax[3]) const;
    int32 CellOf(float Coordinate) const;
    static uint64 CellKey(int32 X, int32 Y, int32 Z);
    // The index of a cell's list; made when asked to, else INDEX_NONE.
    int32 FindCell(uint64 Key, bool bCreate);
    int32 FindCell(uint64 Key) const;
    void Rebuild();
    void CompactIfSparse();
    // Gathers the proxies whose bounds touch Query into Hits; true when a proxy may be there more than once.
    bool Gather(const FCollisionBounds& Query) const;
    // Sorts what the query found into spawn order, once each, and hands out their components.
    void Output(TArray<UPrimitiveComponent*>& Out, bool bMayRepeat) const;

    std::vector<FProxy> Proxies;
    std::vector<FCollisionBounds> Bounds;
    std::vector<FCellRefs> CellRefs;
    std::vector<int32> FreeIds;
    // Cells by key in an open-addressed table (emptied cells keep their slot until the table is rebuilt).
    struct FCellSlot
    {
        uint64 Key = 0;
        int32 List = INDEX_NONE;
    };
    std::vector<FCellSlot> CellSlots;
    std::vector<std::vector<FCellEntry>> CellLists;
    int32 NumOccupiedCells = 0;
    std::vector<int32> LargeProxies;
    int32 NumAlive = 0;
    float CellSize = 256.f;
    float InvCellSize = 1.f / 256.f;
    bool bUseBroadphase = true;
    mutable std::vector<int32> Hits;
    mutable std::vector<FFound> Scratch;
    TArray<UPrimitiveComponent*> Reused;
    TArray<FCandidate> ReusedUnordered;
    // Which unordered query last took each proxy, so one met in several cells is taken once without sorting.
    std::vector<uint64> TakenBy;
    uint64 LastUnorderedQuery = 0;
};
