/*
 * A mark-and-sweep collection over the object array. CollectGarbage clears the marks, marks the
 * roots, lets FMarker follow references until none are pending, then destroys what stayed
 * unmarked. FGCScopeGuard holds collections off through a shared depth counter, and a request made
 * meanwhile is only recorded as pending.
 */
#include "UObject/Class.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

namespace
{
bool GIsCollecting = false;
int32 GGuardDepth = 0;
bool GCollectionPending = false;

class FMarker : public FReferenceCollector
{
public:
    explicit FMarker(FUObjectArray& InArray) : Array(InArray) {}

    void HandleObjectReference(UObject*& Object, const UObject*) override
    {
        if (!Object)
            return;
        // A pending-kill object does not survive through references: the referring pointer is
        // cleared instead, so nothing is left dangling after the delete. Rooted objects are exempt
        // because they are marked anyway.
        if (Object->IsPendingKill() && !Object->IsRooted())
        {
            Object = nullptr;
            return;
        }
        Mark(Object);
    }
    void Mark(UObject* Object)
    {
        FUObjectItem* Item = Array.IndexToItem(Object->GetUniqueID());
        if (Item && !Item->bMarked)
        {
            // Marking before queueing puts an object on the list once, so reference cycles end.
            Item->bMarked = true;
            Pending.Add(Object);
        }
    }
    void Drain()
    {
        // An explicit list instead of recursion keeps long reference chains off the call stack.
        while (Pending.Num() > 0)
        {
            UObject* Object = Pending.Pop();
            CurrentReferencer = Object;
            Object->GetClass()->VisitReferences(static_cast<void*>(Object), *this);
            Object->AddReferencedObjects(*this);
            // An object keeps its outer alive, whatever state the outer is in.
            if (UObject* Outer = Object->GetOuter())
                Mark(Outer);
        }
    }

private:
    FUObjectArray& Array;
    TArray<UObject*> Pending;
};
} // namespace

bool IsGarbageCollecting()
{
    return GIsCollecting;
}

FGCScopeGuard::FGCScopeGuard()
{
    ++GGuardDepth;
}

FGCScopeGuard::~FGCScopeGuard()
{
    --GGuardDepth;
}

bool IsGarbageCollectionGuarded()
{
    return GGuardDepth > 0;
}

bool IsGarbageCollectionPending()
{
    return GCollectionPending;
}

int32 CollectGarbage()
{
    checkf(!GIsCollecting, L"CollectGarbage called during a collection");
    if (GGuardDepth > 0)
    {
        // Leaving the last guard does not start the collection; the flag stays set until a later
        // call gets through.
        GCollectionPending = true;
        return 0;
    }
    GCollectionPending = false;
    GIsCollecting = true;
    FUObjectArray& Array = FUObjectArray::Get();
    for (int32 i = 0; i < Array.Num(); ++i)
        Array.IndexToItem(i)->bMarked = false;

    // Roots: the root set and every template (class default objects and their subobjects).
    FMarker Marker(Array);
    for (int32 i = 0; i < Array.Num(); ++i)
    {
        UObject* O = Array.IndexToObject(i);
        if (O && O->HasAnyFlags(RF_RootSet | RF_ClassDefaultObject | RF_ArchetypeObject))
            Marker.Mark(O);
    }
    Marker.Drain();

    TArray<UObject*> Unreachable;
    for (int32 i = 0; i < Array.Num(); ++i)
    {
        const FUObjectItem* Item = Array.IndexToItem(i);
        if (Item->Object && !Item->bMarked)
        {
            Item->Object->SetFlags(RF_Unreachable);
            Unreachable.Add(Item->Object);
        }
    }
    // Each stage finishes for the whole list before the next begins, so during BeginDestroy and
    // FinishDestroy the other unreachable objects have not been deleted yet.
    for (UObject* O : Unreachable)
        if (!O->HasAnyFlags(RF_BeginDestroyed))
            O->BeginDestroy();
    for (UObject* O : Unreachable)
        if (!O->HasAnyFlags(RF_FinishDestroyed))
            O->FinishDestroy();
    for (UObject* O : Unreachable)
        delete O;
    GIsCollecting = false;
    return Unreachable.Num();
}
