#pragma once
// FProperty: one reflected field of a class, struct or parameter block.
#include "UObject/ObjectMacros.h"

#include <typeindex>

class UObject;
class UClass;
class UScriptStruct;
class UEnum;

// Walks object references; the garbage collector and default-object copying use it.
class FReferenceCollector
{
public:
    virtual ~FReferenceCollector() = default;
    // May change Object (to null, or to another object); the holder stores the result.
    virtual void HandleObjectReference(UObject*& Object, const UObject* Referencer) = 0;

    template <typename T> void AddReferencedObject(T*& Object, const UObject* Referencer = nullptr)
    {
        UObject* Tmp = Object;
        HandleObjectReference(Tmp, Referencer);
        if (Tmp != Object)
            Object = static_cast<T*>(Tmp);
    }
    const UObject* CurrentReferencer = nullptr;
};

class FProperty
{
public:
    enum class EKind : uint8
    {
        Bool,
        Numeric,
        Enum,
        Name,
        Str,
        Text,
        Struct,
        Object,
        Class,
        WeakObject,
        Array,
        Map,
        Set,
        Delegate,
        MulticastDelegate,
        Value, // engine value types without reflected fields (vectors, rotators, colours)
    };

    FProperty(FName InName, EPropertyFlags InFlags, std::type_index InType, EKind InKind)
        : Name(InName), Flags(InFlags), Type(InType), Kind(InKind)
    {
    }
    virtual ~FProperty() = default;

    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    EPropertyFlags GetPropertyFlags() const { return Flags; }
    bool HasAnyPropertyFlags(EPropertyFlags F) const { return (Flags & F) != 0; }
    bool HasAllPropertyFlags(EPropertyFlags F) const { return (Flags & F) == F; }
    std::type_index GetValueType() const { return Type; }
    EKind GetKind() const { return Kind; }
    template <typename T> bool IsOfType() const { return Type == std::type_index(typeid(T)); }

    // Container is the object (as UObject*), the struct value or the parameter block that holds the property.
    virtual void* ContainerPtrToValuePtr(void* Container) const = 0;
    const void* ContainerPtrToValuePtr(const void* Container) const
    {
        return ContainerPtrToValuePtr(const_cast<void*>(Container));
    }
    template <typename T> T* ContainerPtrToValuePtr(void* Container) const
    {
        return static_cast<T*>(ContainerPtrToValuePtr(Container));
    }

    // "float", "TArray<FAttackCreationData>", "ABaseHurtBox*", ...
    virtual FString GetCPPType() const = 0;
    virtual void CopyValue(void* Dest, const void* Src) const = 0;
    virtual void VisitReferences(void* Value, FReferenceCollector& Collector) const
    {
        (void)Value;
        (void)Collector;
    }
    virtual bool ContainsObjectReferences() const { return false; }
    virtual UScriptStruct* GetStruct() const { return nullptr; }
    virtual UClass* GetPropertyClass() const { return nullptr; }
    virtual UEnum* GetEnum() const { return nullptr; }
    // Object-pointer properties: set from any object of a fitting class; false when it does not fit.
    virtual bool SetObjectValue(void* Value, UObject* Object) const
    {
        (void)Value;
        (void)Object;
        return false;
    }
    virtual UObject* GetObjectValue(const void* Value) const
    {
        (void)Value;
        return nullptr;
    }
    // Class-reference properties.
    virtual bool SetClassValue(void* Value, UClass* Class) const
    {
        (void)Value;
        (void)Class;
        return false;
    }
    // Numeric, bool and enum properties: set from a number; false for other kinds.
    virtual bool SetNumericValue(void* Value, double Number) const
    {
        (void)Value;
        (void)Number;
        return false;
    }
    virtual bool GetNumericValue(const void* Value, double& Out) const
    {
        (void)Value;
        (void)Out;
        return false;
    }
    // A readable form of the value, for dumps and the account of play.
    virtual FString ExportText(const void* Value) const
    {
        (void)Value;
        return FString(TEXT("..."));
    }

private:
    FName Name;
    EPropertyFlags Flags;
    std::type_index Type;
    EKind Kind;
};
