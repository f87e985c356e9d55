#pragma once
// Making, finding and collecting objects.
#include "UObject/Class.h"

class UPackage;

// What an object under construction needs to know about itself. NewObject pushes one for the
// duration of the constructor; constructors may take it as a parameter.
class FObjectInitializer
{
public:
    UObject* GetObj() const { return Obj; }
    UClass* GetClass() const { return Class; }
    UObject* GetArchetype() const { return Archetype; }
    bool IsDefaultObject() const { return (Flags & RF_ClassDefaultObject) != 0; }

    template <typename T> T* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
    {
        return static_cast<T*>(Outer->CreateDefaultSubobject(SubobjectName, T::StaticClass(), bTransient));
    }

    static const FObjectInitializer& Get();

private:
    friend struct FObjectConstruction;
    friend class UObject;
    friend UObject* StaticConstructObject(UClass*, UObject*, FName, EObjectFlags, UObject*);
    UClass* Class = nullptr;
    UObject* Outer = nullptr;
    FName Name;
    EObjectFlags Flags = RF_NoFlags;
    UObject* Archetype = nullptr;
    UObject* Obj = nullptr;
    TArray<UObject*> Subobjects; // default subobjects made by the constructor, in order
};

// The package that holds objects made without an outer.
UPackage* GetTransientPackage();

// Makes an object of Class. Returns null for a null or abstract class or one that does not derive from
// the requested type. Reflected properties start from Template, or else from the class default object.
UObject* StaticConstructObject(UClass* Class, UObject* Outer = nullptr, FName Name = NAME_None,
                               EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr);

template <typename T>
T* NewObject(UObject* Outer = nullptr, UClass* Class = nullptr, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags,
             UObject* Template = nullptr)
{
    if (!Class)
        Class = T::StaticClass();
    if (!Class->IsChildOf(T::StaticClass()))
        return nullptr;
    return static_cast<T*>(StaticConstructObject(Class, Outer, Name, Flags, Template));
}

template <typename T> T* UObject::CreateDefaultSubobject(FName SubobjectName, bool bTransient)
{
    return static_cast<T*>(CreateDefaultSubobject(SubobjectName, T::StaticClass(), bTransient));
}

// A name for a new object of Class that no object in memory has within Outer: the class's name with the class's
// next instance number, "ClassName_N". It shares the class name's table entry, so it adds nothing to the table.
FName MakeUniqueObjectName(UObject* Outer, UClass* Class);
// The same from a requested name: BaseName's text with the class's next instance number ("Item" -> "Item_N") that no
// object in memory has within Outer. A none BaseName gives the class's name, as above.
FName MakeUniqueObjectName(UObject* Outer, UClass* Class, FName BaseName);

// Finds an object by outer (any outer when null) and name, of Class or a subclass when Class is given. Pending-kill
// objects are left out; of several matches, the one made into the lowest object slot. Looks the name up in an
// index kept by outer and name, not by walking every object.
UObject* StaticFindObject(UClass* Class, UObject* Outer, const FString& Name);
UObject* StaticFindObjectFast(UClass* Class, UObject* Outer, FName Name);
template <typename T> T* FindObject(UObject* Outer, const FString& Name)
{
    return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name));
}

// Mark and sweep from the root set through reflected references. Pending-kill objects are freed and
// references to them set to null. Returns how many objects were freed. Inside a guarded scope nothing is
// collected: the request is kept for the next safe point (IsGarbageCollectionPending) and 0 is returned.
int32 CollectGarbage();
bool IsGarbageCollecting();

// Held while the engine is inside a frame, a tick, a spawn, a destruction, an overlap update or a world's begin
// play, where callers up the stack hold objects by raw pointer. Guards nest; a collection asked for inside one
// waits for the engine's collection between frames.
class FGCScopeGuard
{
public:
    FGCScopeGuard();
    ~FGCScopeGuard();
    FGCScopeGuard(const FGCScopeGuard&) = delete;
    FGCScopeGuard& operator=(const FGCScopeGuard&) = delete;
};
bool IsGarbageCollectionGuarded();
// Whether a collection was asked for inside a guarded scope and has not run since.
bool IsGarbageCollectionPending();

// Starts the object system: runs every queued type registration, in the order the modules queued them.
void InitUObject();
bool IsUObjectInitialized();
