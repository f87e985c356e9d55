#pragma once
// Iteration over a world's actors.
#include "Engine/World.h"

// Live actors of a class and its subclasses, in spawn order. The actors are taken when the iterator is made;
// one destroyed during the walk is skipped when reached, one spawned during it is not visited.
template <typename T> class TActorIterator
{
public:
    explicit TActorIterator(const UWorld* InWorld, UClass* InClass = T::StaticClass())
    {
        if (InWorld && InClass)
            for (AActor* Actor : InWorld->GetActorList())
                if (IsValid(Actor) && Actor->IsA(InClass))
                    Actors.Add(Actor);
        SkipGone();
    }
    explicit operator bool() const { return Index < Actors.Num(); }
    T* operator*() const { return static_cast<T*>(Actors[Index].Get()); }
    T* operator->() const { return **this; }
    TActorIterator& operator++()
    {
        ++Index;
        SkipGone();
        return *this;
    }

private:
    void SkipGone()
    {
        while (Index < Actors.Num() && !Actors[Index].IsValid())
            ++Index;
    }
    TArray<TWeakObjectPtr<AActor>> Actors;
    int32 Index = 0;
};
