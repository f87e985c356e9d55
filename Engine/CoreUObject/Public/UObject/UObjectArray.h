#pragma once
// The global table of live objects. Weak pointers name a slot and the serial number of its occupant.
#include "UObject/Object.h"

struct FUObjectItem
{
    UObject* Object = nullptr;
    int32 SerialNumber = 0;
    bool bMarked = false; // reached during the current collection
};

class FUObjectArray
{
public:
    static FUObjectArray& Get();
    int32 Num() const { return Items.Num(); }
    int32 NumLiveObjects() const { return LiveCount; }
    const FUObjectItem* IndexToItem(int32 Index) const { return Items.IsValidIndex(Index) ? &Items[Index] : nullptr; }
    FUObjectItem* IndexToItem(int32 Index) { return Items.IsValidIndex(Index) ? &Items[Index] : nullptr; }
    UObject* IndexToObject(int32 Index) const { return Items.IsValidIndex(Index) ? Items[Index].Object : nullptr; }

    void AllocateIndex(UObject* Object);
    void FreeIndex(UObject* Object);

private:
    TArray<FUObjectItem> Items;
    TArray<int32> FreeSlots;
    int32 NextSerial = 1;
    int32 LiveCount = 0;
};
