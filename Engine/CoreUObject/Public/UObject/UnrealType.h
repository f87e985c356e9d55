#pragma once
// FProperty: one reflected field of a class, struct or parameter block.
//
// Containers seen by reflection. Array, map and set properties derive from FArrayProperty, FMapProperty and
// FSetProperty (their kind is Array, Map or Set, so CastField finds them), and callers reach elements only through
// those classes' virtuals: nothing outside a property assumes how its container lays out memory. Each has inner
// properties describing one element (an array's and a set's element; a map's key and value) whose
// ContainerPtrToValuePtr is the identity, so `Inner->ExportText(Array->GetElement(Value, 2))` prints element 2 and
// `Inner->ImportText(Text, Array->GetElement(Value, 2))` fills it.
//
// Another array-like container (one that keeps each element in its own cell, say) becomes an array to reflection in
// one of two ways:
// - write a SkarnReflection::TArrayContainer<C> for C, next to C's definition, usually deriving it from
//   TArrayContainerByMembers<C, Element> when C has TArray's member names (PropertyTypes.h has TArray's own). A
//   property of type C is then an FArrayProperty that copies, prints, imports and walks references like TArray's,
//   and its type prints as "TArray<Element>" unless that TArrayContainer<C> gives a static CPPType();
// - or write a property class that derives from FArrayProperty and implements its virtuals and ImportValue.
//
// Text. ExportText prints a value; ImportText is its inverse: it reads the whole text back into a value, or fails
// (returns null) and leaves the value as it was. The forms, per kind: True/False; numbers as printed (floats with
// six decimals, "inf", "nan"); an enum's short name ("TC_Green") or qualified name; a name as it is spelt;
// strings and texts in double quotes, with \" and \\ inside; reflected structs as (Field=Value,...) (fields not
// listed keep their value); objects and weak pointers by name ("None" is null), found among the objects of the
// importing object's outer chain, then in the transient package, or by path name
// ("/Engine/Transient.Thing_0.Part"); classes by reflected name; arrays and sets as (A,B); maps as
// ((Key, Value),...); engine value types as their ToString prints them (a transform as its translation, rotation
// and scale joined by '|'); a single-cast delegate by its function name, bound to the importing object. Multicast
// delegates print only their count and cannot be imported.
#include "UObject/ObjectMacros.h"

#include <typeindex>

class UObject;
class UClass;
class UScriptStruct;
class UEnum;

namespace SkarnReflection
{
class FTextReader;
}

// Walks object references; the garbage collector and default-object copying use it.
class FReferenceCollector
{
public:
    virtual ~FReferenceCollector() = default;
    // May change Object (to null, or to another object); the holder stores the result.
    virtual void HandleObjectReference(UObject*& Object, const UObject* Referencer) = 0;

    // T may be const: a const reference (an event's const parameter) still keeps its object alive.
    template <typename T> void AddReferencedObject(T*& Object, const UObject* Referencer = nullptr)
    {
        UObject* Tmp = const_cast<UObject*>(static_cast<const UObject*>(Object));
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
    // Reads Buffer, all of it, as the text ExportText prints, into Value. Returns the end of Buffer, or null when the
    // text is malformed, names nothing that fits, or this kind cannot be imported; then Value is unchanged. Owner
    // is the object being filled: object names are looked up from it outwards, and delegates bind to it.
    const TCHAR* ImportText(const TCHAR* Buffer, void* Value, UObject* Owner = nullptr) const;
    // Reads one value at the reader's position. Writes Value only when the whole value parsed; at the top level of
    // the text the value must also end it (FTextReader::EndOfValue).
    virtual bool ImportValue(SkarnReflection::FTextReader& Reader, void* Value, UObject* Owner) const
    {
        (void)Reader;
        (void)Value;
        (void)Owner;
        return false;
    }

private:
    FName Name;
    EPropertyFlags Flags;
    std::type_index Type;
    EKind Kind;
};

// The view of an array-like value. Elements are numbered 0..Num-1 in order; GetInner describes each.
class FArrayProperty : public FProperty
{
public:
    static constexpr EKind StaticKind = EKind::Array;
    FArrayProperty(FName InName, EPropertyFlags InFlags, std::type_index InType)
        : FProperty(InName, InFlags, InType, EKind::Array)
    {
    }
    virtual const FProperty* GetInner() const = 0;
    virtual int32 Num(const void* Value) const = 0;
    // The address of element Index; null when Index is outside 0..Num-1.
    virtual void* GetElement(void* Value, int32 Index) const = 0;
    const void* GetElement(const void* Value, int32 Index) const { return GetElement(const_cast<void*>(Value), Index); }
    // Appends Count default elements; returns the index of the first, or INDEX_NONE (nothing added) when Count is
    // negative.
    virtual int32 AddDefaulted(void* Value, int32 Count = 1) const = 0;
    // Removes Count elements from Index, keeping the order of the rest; false (nothing removed) unless the whole
    // range lies inside the array.
    virtual bool RemoveAt(void* Value, int32 Index, int32 Count = 1) const = 0;
    virtual void Empty(void* Value) const = 0;
};

// The view of a map value. Pairs sit in slots 0..GetMaxIndex-1 in insertion order; a slot that is not
// IsValidIndex is empty. Slot numbers hold until the next removal.
class FMapProperty : public FProperty
{
public:
    static constexpr EKind StaticKind = EKind::Map;
    FMapProperty(FName InName, EPropertyFlags InFlags, std::type_index InType)
        : FProperty(InName, InFlags, InType, EKind::Map)
    {
    }
    virtual const FProperty* GetKeyProperty() const = 0;
    virtual const FProperty* GetValueProperty() const = 0;
    virtual int32 Num(const void* Value) const = 0;
    virtual int32 GetMaxIndex(const void* Value) const = 0;
    virtual bool IsValidIndex(const void* Value, int32 Slot) const = 0;
    // A slot's key, read-only (the map's index hashes it); null for an empty slot.
    virtual const void* GetKey(const void* Value, int32 Slot) const = 0;
    // A slot's value; null for an empty slot.
    virtual void* GetValue(void* Value, int32 Slot) const = 0;
    // Key points at a value of the key property's type. Null when the map has no such key.
    virtual void* FindValue(void* Value, const void* Key) const = 0;
    // The value for Key, added with a default value when the map has none.
    virtual void* FindOrAdd(void* Value, const void* Key) const = 0;
    // False when the map has no such key.
    virtual bool Remove(void* Value, const void* Key) const = 0;
    virtual void Empty(void* Value) const = 0;
};

// The view of a set value: slots as a map's.
class FSetProperty : public FProperty
{
public:
    static constexpr EKind StaticKind = EKind::Set;
    FSetProperty(FName InName, EPropertyFlags InFlags, std::type_index InType)
        : FProperty(InName, InFlags, InType, EKind::Set)
    {
    }
    virtual const FProperty* GetElementProperty() const = 0;
    virtual int32 Num(const void* Value) const = 0;
    virtual int32 GetMaxIndex(const void* Value) const = 0;
    virtual bool IsValidIndex(const void* Value, int32 Slot) const = 0;
    // Read-only, as a map's keys; null for an empty slot.
    virtual const void* GetElement(const void* Value, int32 Slot) const = 0;
    // Element points at a value of the element property's type.
    virtual bool Contains(const void* Value, const void* Element) const = 0;
    // False when the set held it already.
    virtual bool Add(void* Value, const void* Element) const = 0;
    virtual bool Remove(void* Value, const void* Element) const = 0;
    virtual void Empty(void* Value) const = 0;
};

// The property as one of the container views, or null when it is of another kind.
template <typename T> T* CastField(FProperty* Property)
{
    return Property && Property->GetKind() == T::StaticKind ? static_cast<T*>(Property) : nullptr;
}
template <typename T> const T* CastField(const FProperty* Property)
{
    return Property && Property->GetKind() == T::StaticKind ? static_cast<const T*>(Property) : nullptr;
}
