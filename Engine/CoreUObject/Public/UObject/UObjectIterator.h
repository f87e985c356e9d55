#pragma once
#include "UObject/Class.h"
#include "UObject/UObjectArray.h"

// Live objects of a class and its subclasses, by object index. Class default objects, their subobjects and
// pending-kill objects are left out. Objects made during the walk are visited if they land after the cursor.
template <typename T> class TObjectIterator
{
public:
    explicit TObjectIterator(UClass* InClass = T::StaticClass()) : Class(InClass) { Advance(); }
    explicit operator bool() const { return Index < FUObjectArray::Get().Num(); }
    T* operator*() const { return static_cast<T*>(FUObjectArray::Get().IndexToObject(Index)); }
    T* operator->() const { return **this; }
    TObjectIterator& operator++()
    {
        Advance();
        return *this;
    }

private:
    void Advance()
    {
        const FUObjectArray& Array = FUObjectArray::Get();
        for (++Index; Index < Array.Num(); ++Index)
        {
            UObject* Obj = Array.IndexToObject(Index);
            if (Obj &&
                !Obj->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject | RF_PendingKill | RF_Unreachable |
                                  RF_BeginDestroyed) &&
                Obj->IsA(Class))
                return;
        }
    }
    UClass* Class;
    int32 Index = -1;
};
