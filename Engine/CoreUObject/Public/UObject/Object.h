#pragma once
// UObject: the base of every reflected object. Objects are made with NewObject (UObjectGlobals.h),
// live in the global object array and are freed by the garbage collector.
#include "UObject/ObjectMacros.h"

#include "UObject/WeakObjectPtr.h"

#include <typeindex>

class UWorld;
class UPackage;
class UFunction;
class FReferenceCollector;

class UObject
{
public:
    using ThisClass = UObject;
    static UClass* StaticClass() { return ::SkarnReflection::TNativeClass<UObject>::Get(); }
    static constexpr const TCHAR* StaticPrefixedName() { return TEXT("UObject"); }
    static void Reflect(FClassBuilder& Class);

    // Objects are only built through NewObject, which sets up the construction context these read.
    UObject();
    explicit UObject(const FObjectInitializer& ObjectInitializer);
    virtual ~UObject();
    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;

    UClass* GetClass() const { return ClassPrivate; }
    UObject* GetOuter() const { return OuterPrivate; }
    FName GetFName() const { return NamePrivate; }
    FString GetName() const { return NamePrivate.ToString(); }
    FString GetPathName() const;
    FString GetFullName() const;
    UPackage* GetOutermost() const;
    int32 GetUniqueID() const { return InternalIndex; }
    template <typename T> T* GetTypedOuter() const
    {
        for (UObject* O = OuterPrivate; O; O = O->OuterPrivate)
            if (O->IsA(T::StaticClass()))
                return static_cast<T*>(O);
        return nullptr;
    }
    bool IsIn(const UObject* SomeOuter) const;

    EObjectFlags GetFlags() const { return Flags; }
    bool HasAnyFlags(EObjectFlags F) const { return (Flags & F) != 0; }
    bool HasAllFlags(EObjectFlags F) const { return (Flags & F) == F; }
    void SetFlags(EObjectFlags F) { Flags |= F; }
    void ClearFlags(EObjectFlags F) { Flags &= ~F; }

    bool IsA(const UClass* SomeBase) const;
    template <typename T> bool IsA() const { return IsA(T::StaticClass()); }
    bool IsPendingKill() const { return HasAnyFlags(RF_PendingKill); }
    void MarkPendingKill();
    bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }
    void AddToRoot() { SetFlags(RF_RootSet); }
    void RemoveFromRoot() { ClearFlags(RF_RootSet); }
    bool IsRooted() const { return HasAnyFlags(RF_RootSet); }
    bool IsValidLowLevel() const;

    // The world this object lives in, found through its outers.
    virtual UWorld* GetWorld() const;
    virtual void PostInitProperties() {}
    virtual void PostLoad() {}
    virtual void BeginDestroy() { SetFlags(RF_BeginDestroyed); }
    virtual void FinishDestroy() { SetFlags(RF_FinishDestroyed); }
    // References the reflected properties do not describe.
    virtual void AddReferencedObjects(FReferenceCollector& Collector) { (void)Collector; }

    UFunction* FindFunction(FName Name) const;
    UFunction* FindFunctionChecked(FName Name) const;
    // Runs a reflected function on this object: a script class's override when there is one, else its native body.
    // ParmsType names the parameter block's type, so a mismatched caller is caught instead of misreading memory.
    virtual void ProcessEvent(UFunction* Function, void* Parms, std::type_index ParmsType);

    // A default subobject of this object, made in its constructor.
    template <typename T> T* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false);
    UObject* CreateDefaultSubobject(FName SubobjectName, UClass* Class, bool bTransient = false);
    // The named default subobject of this object, if any.
    UObject* GetDefaultSubobjectByName(FName Name) const;
    void GetDefaultSubobjects(TArray<UObject*>& Out) const;
    // The storage of the variables a script class declares (ScriptClass.h); null when the class has none.
    void* GetScriptVariableBlock() const { return ScriptVariableBlock; }

private:
    friend class FUObjectArray;
    friend struct FObjectConstruction;
    friend UObject* StaticConstructObject(UClass*, UObject*, FName, EObjectFlags, UObject*);
    void InitFromConstructionContext();

    UClass* ClassPrivate = nullptr;
    UObject* OuterPrivate = nullptr;
    FName NamePrivate;
    EObjectFlags Flags = RF_NoFlags;
    int32 InternalIndex = INDEX_NONE;
    TArray<FWeakObjectPtr> DefaultSubobjects; // weak: they are kept alive by reflected references, if at all
    void* ScriptVariableBlock = nullptr;      // made and unmade with the object, by its class
};

// True for a live object: not null and not pending kill.
inline bool IsValid(const UObject* Object)
{
    return Object && !Object->IsPendingKill();
}
