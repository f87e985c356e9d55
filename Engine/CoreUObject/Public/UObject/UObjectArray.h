#pragma once
// The global table of live objects. Weak pointers name a slot and the serial number of its occupant.
#include "UObject/Object.h"

struct FUObjectItem
{
    UObject* Object = nullptr;
    int32 SerialNumber = 0;
    bool bMarked = false; // reached during the current collection
    // Links of the name index's chains: objects of the same outer and name, and of the same base name.
    int32 PrevInOuter = INDEX_NONE;
    int32 NextInOuter = INDEX_NONE;
    int32 PrevWithName = INDEX_NONE;
    int32 NextWithName = INDEX_NONE;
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

    // Also enters the object in the name index under its outer and name, which stay as they are while it lives.
    void AllocateIndex(UObject* Object);
    // Also takes the object out of the name index; the outer is only compared, never read.
    void FreeIndex(UObject* Object);

    // The object in the lowest slot that is named Name, is not pending kill, is of Class (any when null) and
    // has Outer as its outer (any outer when bAnyOuter): the answer a walk over every slot would give.
    UObject* FindObject(const UClass* Class, const UObject* Outer, FName Name, bool bAnyOuter) const;
    // Whether any object in memory, pending kill or not, has this outer (null for top-level objects) and name.
    bool IsNameInUse(const UObject* Outer, FName Name) const;

private:
    // Outer and name to the first slot of their chain: open addressing with linear probing, so entering and
    // leaving allocate nothing once the table has grown.
    class FOuterNameMap
    {
    public:
        int32 Find(const UObject* Outer, FName Name) const;
        // The chain head of the pair, INDEX_NONE when the pair is new (then set it).
        int32& FindOrAdd(const UObject* Outer, FName Name);
        void Remove(const UObject* Outer, FName Name);

    private:
        struct FSlot
        {
            const UObject* Outer = nullptr;
            FName Name;
            int32 Head = INDEX_NONE; // INDEX_NONE: the slot is empty
        };
        uint32 Home(const UObject* Outer, FName Name) const;
        int32 Locate(const UObject* Outer, FName Name) const;
        void Grow();
        TArray<FSlot> Slots;
        int32 Count = 0;
    };

    void AddToNameIndex(int32 Index);
    void RemoveFromNameIndex(int32 Index);

    TArray<FUObjectItem> Items;
    TArray<int32> FreeSlots;
    int32 NextSerial = 1;
    int32 LiveCount = 0;
    FOuterNameMap ByOuterAndName;
    // By the comparison index of the base: the first slot of the chain of objects whose names share a base, so
    // objects numbered from one base share one chain.
    TArray<int32> ByBaseName;
};
