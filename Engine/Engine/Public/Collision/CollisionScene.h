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
    // Every component, in spawn order.
    void GetAll(TArray<UPrimitiveComponent*>& OutComponents) const;

    void SetUseBroadphase(bool bUse);
    bool UsesBroadphase() const { return bUseBroadphase; }
    // The edge of a grid cell; shapes far larger than a cell are kept in a list of their own.
    void SetCellSize(float InCellSize);
    float GetCellSize() const { return CellSize; }

private:
    struct FProxy
    {
        UPrimitiveComponent* Component = nullptr;
        uint64 SortKey = 0;
        int32 CellMin[3] = {0, 0, 0};
        int32 CellMax[3] = {-1, -1, -1};
        bool bLarge = false;
        bool bAlive = false;
    };
    void Insert(int32 ProxyId);
    void Erase(int32 ProxyId);
    void CellRange(const FCollisionBounds& Bounds, int32 OutMin[3], int32 OutMax[3]) const;
    static uint64 CellKey(int32 X, int32 Y, int32 Z);
    // The list of a cell; made when asked to, else none.
    std::vector<int32>* FindCell(uint64 Key, bool bCreate);
    const std::vector<int32>* FindCell(uint64 Key) const;
    void Rebuild();
    void CompactIfSparse();
    void SortByKey(TArray<UPrimitiveComponent*>& Out, std::vector<int32>& Ids) const;

    std::vector<FProxy> Proxies;
    // Kept apart from the proxies, densely, for the walks of a query.
    std::vector<FCollisionBounds> Bounds;
    mutable std::vector<uint32> QueryStamps;
    std::vector<int32> FreeIds;
    // Cells by key in an open-addressed table (emptied cells keep their slot until the table is rebuilt).
    struct FCellSlot
    {
        uint64 Key = 0;
        int32 List = INDEX_NONE;
    };
    std::vector<FCellSlot> CellSlots;
    std::vector<std::vector<int32>> CellLists;
    int32 NumOccupiedCells = 0;
    std::vector<int32> LargeProxies;
    int32 NumAlive = 0;
    float CellSize = 256.f;
    bool bUseBroadphase = true;
    mutable uint32 Stamp = 0;
    mutable std::vector<int32> Scratch;
};
