#pragma once
// The type registry: classes, structs, enums and functions. These are plain registry objects, not UObjects:
// they are built once and live for the whole run.
#include "UObject/Object.h"
#include "UObject/UnrealType.h"

#include <functional>
#include <memory>

class UPackage;

// A script class's body for a native event: it runs on the object with the event's parameter block.
struct SkarnReflection::FEventOverride : std::function<void(UObject* Self, void* Parms)>
{
    using std::function<void(UObject* Self, void* Parms)>::function;
};

class UField
{
public:
    virtual ~UField() = default;
    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    UPackage* GetOutermost() const { return Package; }
    FString GetPathName() const;
    void SetPackage(UPackage* InPackage) { Package = InPackage; }

    // Words about the type for tools and players, by key ("DisplayName" is the name a type is shown by); none until
    // set. A type's own, not its base's.
    void SetMetaData(FName Key, const FString& Value) { MetaData.Add(Key, Value); }
    const FString* FindMetaData(FName Key) const { return MetaData.Find(Key); }

protected:
    FName Name;
    UPackage* Package = nullptr;
    TMap<FName, FString> MetaData;
};

// Properties of a class or struct, in declaration order.
class UStruct : public UField
{
public:
    UStruct* GetSuperStruct() const { return SuperStruct; }
    const TArray<FProperty*>& GetOwnProperties() const { return Properties; }
    // Every property, the base's first.
    TArray<FProperty*> GetAllProperties() const;
    FProperty* FindPropertyByName(FName PropName) const;
    bool IsChildOf(const UStruct* Base) const;
    // Visits the object references held by the reflected properties of the value at Container.
    void VisitReferences(void* Container, FReferenceCollector& Collector) const;
    const FString& GetPrefixedName() const { return PrefixedName; }
    void AddProperty(std::unique_ptr<FProperty> Property);
    void SetSuperStruct(UStruct* Super) { SuperStruct = Super; }

protected:
    UStruct* SuperStruct = nullptr;
    FString PrefixedName;
    TArray<FProperty*> Properties;
    std::vector<std::unique_ptr<FProperty>> OwnedProperties;
};

class UFunction : public UField
{
public:
    using FThunk = std::function<void(UObject* Object, void* Parms)>;
    UFunction(FName InName, EFunctionFlags InFlags, std::type_index InParmsType, FThunk InThunk)
        : Flags(InFlags), ParmsType(InParmsType), Thunk(std::move(InThunk))
    {
        Name = InName;
    }
    EFunctionFlags FunctionFlags() const { return Flags; }
    bool HasAnyFunctionFlags(EFunctionFlags F) const { return (Flags & F) != 0; }
    UClass* GetOwnerClass() const { return OwnerClass; }
    const TArray<FProperty*>& GetParameters() const { return Parameters; }
    FProperty* GetReturnProperty() const { return ReturnProperty; }
    std::type_index GetParmsType() const { return ParmsType; }
    // Runs the native body with a parameter block of the function's type.
    void Invoke(UObject* Object, void* Parms) const;
    bool HasNativeBody() const { return static_cast<bool>(Thunk); }
    // A native event's index in the event table of its class and every class below it; INDEX_NONE otherwise.
    int32 GetEventSlot() const { return EventSlot; }

    // Set up by the builders.
    void SetOwnerClass(UClass* InClass) { OwnerClass = InClass; }
    void AddParameter(std::unique_ptr<FProperty> Param, bool bIsReturn);
    void AddFlags(EFunctionFlags F) { Flags |= F; }
    void SetEventSlot(int32 Slot) { EventSlot = Slot; }

private:
    EFunctionFlags Flags;
    int32 EventSlot = INDEX_NONE;
    std::type_index ParmsType;
    FThunk Thunk;
    UClass* OwnerClass = nullptr;
    TArray<FProperty*> Parameters; // in order; the return value, if any, is last
    FProperty* ReturnProperty = nullptr;
    std::vector<std::unique_ptr<FProperty>> OwnedParameters;
};

class UScriptStruct : public UStruct
{
public:
    struct FOps
    {
        SIZE_T Size = 0;
        SIZE_T Alignment = 0;
        void (*Construct)(void* Dest) = nullptr;
        void (*Copy)(void* Dest, const void* Src) = nullptr;
        void (*Destruct)(void* Dest) = nullptr;
    };
    UScriptStruct(FName InName, FString InPrefixedName, FOps InOps)
    {
        Name = InName;
        PrefixedName = std::move(InPrefixedName);
        Ops = InOps;
    }
    SIZE_T GetStructureSize() const { return Ops.Size; }
    SIZE_T GetMinAlignment() const { return Ops.Alignment; }
    const FOps& GetOps() const { return Ops; }
    void InitializeStruct(void* Dest) const { Ops.Construct(Dest); }
    void CopyScriptStruct(void* Dest, const void* Src) const { Ops.Copy(Dest, Src); }
    void DestroyStruct(void* Dest) const { Ops.Destruct(Dest); }

private:
    FOps Ops;
};

class UEnum : public UField
{
public:
    UEnum(FName InName, const TArray<FString>& ShortNames);
    int32 NumEnums() const { return Names.Num(); }
    // "EHitBoxType::DEF_Block"
    FName GetNameByIndex(int32 Index) const;
    FName GetNameByValue(int64 Value) const;
    // The part after "::", for printing.
    FString GetNameStringByIndex(int32 Index) const;
    FString GetNameStringByValue(int64 Value) const;
    int64 GetValueByIndex(int32 Index) const { return Index >= 0 && Index < Names.Num() ? Index : INDEX_NONE; }
    // Qualified name ("EHitBoxType::DEF_Block"); INDEX_NONE when it is not an enumerator.
    int64 GetValueByName(FName QualifiedName) const;
    int32 GetIndexByName(FName QualifiedName) const;
    bool IsValidEnumValue(int64 Value) const { return Value >= 0 && Value < Names.Num(); }

private:
    TArray<FName> Names;
};

// How a script-class variable lives in an object's variable block (see ScriptClass.h): its place and how to make
// and unmake its value there. Its property reaches the value through the object's block.
class FScriptVariableStorage
{
public:
    virtual ~FScriptVariableStorage() = default;
    SIZE_T GetBlockOffset() const { return BlockOffset; }
    virtual SIZE_T GetValueSize() const = 0;
    virtual SIZE_T GetValueAlignment() const = 0;
    virtual void ConstructValue(void* Value) const = 0;
    virtual void DestroyValue(void* Value) const = 0;

private:
    friend class UClass;
    SIZE_T BlockOffset = 0;
};

class UClass : public UStruct
{
public:
    using FConstructor = UObject* (*)();

    UClass(FName InName, FString InPrefixedName, UClass* InSuper, SIZE_T InSize, FConstructor InConstructor);

    UClass* GetSuperClass() const { return static_cast<UClass*>(SuperStruct); }
    bool IsChildOf(const UClass* Base) const { return UStruct::IsChildOf(Base); }
    template <typename T> bool IsChildOf() const { return IsChildOf(T::StaticClass()); }
    EClassFlags GetClassFlags() const { return ClassFlags; }
    bool HasAnyClassFlags(EClassFlags F) const { return (ClassFlags & F) != 0; }
    bool HasAllClassFlags(EClassFlags F) const { return (ClassFlags & F) == F; }
    FName GetConfigName() const { return ConfigName; }
    SIZE_T GetPropertiesSize() const { return Size; }
    uint32 GetDeclarationHash() const { return DeclarationHash; }
    bool IsScriptClass() const { return HasAnyClassFlags(CLASS_CompiledFromBlueprint); }
    // The nearest native class at or above this one.
    UClass* GetNativeClass() const;

    // The class default object, made on first request.
    UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
    template <typename T> T* GetDefaultObject() const { return static_cast<T*>(GetDefaultObject()); }

    const TArray<UFunction*>& GetOwnFunctions() const { return Functions; }
    UFunction* FindFunctionByName(FName FunctionName, bool bIncludeSuper = true) const;
    // Native events declared by this class (not its bases).
    TArray<UFunction*> GetOwnNativeEvents() const;

    // Script overrides of native events. FindScriptOverride gives this class's own, by event name.
    using FOverride = SkarnReflection::FEventOverride;
    const FOverride* FindScriptOverride(FName EventName) const;
    // The override a raise of the event in Slot runs on an object of this class: the nearest script class's at or
    // above this one, or null when the native body runs. Built when the class is finished; native classes have an
    // empty table.
    const FOverride* GetEventOverride(int32 Slot) const
    {
        return static_cast<uint32>(Slot) < static_cast<uint32>(EventOverrides.Num()) ? EventOverrides.GetData()[Slot]
                                                                                     : nullptr;
    }
    // Native events of this class and its bases: the table's size.
    int32 NumEventSlots() const { return EventSlotCount; }

    // Set up by the builders and the registry.
    void SetClassFlags(EClassFlags F) { ClassFlags = F; }
    void AddClassFlags(EClassFlags F) { ClassFlags |= F; }
    void SetConfigName(FName Name) { ConfigName = Name; }
    void AddFunction(std::unique_ptr<UFunction> Function);
    void AddScriptOverride(FName EventName, FOverride Override);
    // Gives a native event of this class the next slot.
    int32 AddEventSlot() { return EventSlotCount++; }
    void AddDefaultsSetter(std::function<void(UObject* DefaultObject)> Setter) { DefaultsSetters.push_back(Setter); }
    // Runs inside the construction of every object of this class (its default object included), after the native
    // constructor, so it may create default subobjects.
    void AddConstructionHook(std::function<void(UObject* Object)> Hook) { ConstructionHooks.push_back(Hook); }
    const std::vector<std::function<void(UObject*)>>& GetConstructionHooks() const { return ConstructionHooks; }
    // Fixes the class's declaration hash and, for a script class, its event table.
    void FinishBuilding();
    FConstructor GetConstructor() const { return Constructor; }
    // Lists a script class so FindClass finds it.
    static void RegisterScriptClass(UClass* Class);

    // Script-class variables (ScriptClass.h). A script class starts from its parent's block layout and appends its
    // own; the block of an object of this class holds every variable of the chain. Null and 0 when there are none.
    void BeginScriptVariables();
    void AddScriptVariable(std::unique_ptr<FProperty> Property, FScriptVariableStorage& Storage);
    SIZE_T GetScriptBlockSize() const { return ScriptBlockSize; }
    void* CreateScriptBlock() const;
    void DestroyScriptBlock(void* Block) const;

private:
    void BuildEventTable();

    EClassFlags ClassFlags = CLASS_None;
    FName ConfigName;
    SIZE_T Size;
    FConstructor Constructor;
    uint32 DeclarationHash = 0;
    TArray<UFunction*> Functions;
    std::vector<std::unique_ptr<UFunction>> OwnedFunctions;
    TMap<FName, FOverride> ScriptOverrides;
    int32 EventSlotCount = 0;
    TArray<const FOverride*> EventOverrides; // by slot; points into this class's or a base's ScriptOverrides
    std::vector<std::function<void(UObject*)>> DefaultsSetters;
    std::vector<std::function<void(UObject*)>> ConstructionHooks;
    mutable UObject* DefaultObject = nullptr;
    mutable bool bMakingDefaultObject = false;
    SIZE_T ScriptBlockSize = 0;
    SIZE_T ScriptBlockAlignment = 1;
    TArray<const FScriptVariableStorage*> ScriptVariables; // the whole chain's, bases first
};

template <typename T>
const SkarnReflection::FEventOverride* SkarnReflection::FindEventOverride(const T* Object, int32 Slot)
{
    return Object->GetClass()->GetEventOverride(Slot);
}

// A class, struct or enum by its reflected name ("BaseHurtBox") or path ("/Script/Skarnhold.BaseHurtBox").
UClass* FindClass(const FString& NameOrPath);
UScriptStruct* FindStruct(const FString& NameOrPath);
UEnum* FindEnum(const FString& NameOrPath);

namespace SkarnReflection
{
UEnum* RegisterNativeEnum(const TCHAR* Name, const char* Entries);
}

// The reflected enum of E, built on first use.
template <typename E> UEnum* StaticEnum()
{
    static UEnum* Enum = SkarnReflection::RegisterNativeEnum(SkarnEnumTypeName(static_cast<E*>(nullptr)),
                                                             SkarnEnumEntries(static_cast<E*>(nullptr)));
    return Enum;
}
