#pragma once
// Compile-time knowledge of property value types: names, kinds, reference walking and readable values.
#include "Containers/Map.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

#include <type_traits>

namespace SkarnReflection
{
template <typename T> struct TIsTArray : std::false_type
{
};
template <typename E> struct TIsTArray<TArray<E>> : std::true_type
{
    using Element = E;
};
template <typename T> struct TIsTMap : std::false_type
{
};
template <typename K, typename V> struct TIsTMap<TMap<K, V>> : std::true_type
{
    using Key = K;
    using Value = V;
};
template <typename T> struct TIsTSet : std::false_type
{
};
template <typename E> struct TIsTSet<TSet<E>> : std::true_type
{
    using Element = E;
};
template <typename T> struct TIsSubclassOf : std::false_type
{
};
template <typename E> struct TIsSubclassOf<TSubclassOf<E>> : std::true_type
{
    using Base = E;
};
template <typename T> struct TIsWeakPtr : std::false_type
{
};
template <typename E> struct TIsWeakPtr<TWeakObjectPtr<E>> : std::true_type
{
    using Pointee = E;
};

template <typename T>
concept CReflectedStruct = requires
{
    T::StaticStruct();
};
template <typename T>
concept CObjectPointer = std::is_pointer_v<T> && std::is_base_of_v<UObject, std::remove_cv_t<std::remove_pointer_t<T>>>;
template <typename T>
concept CReflectedEnum = std::is_enum_v<T> && requires
{
    SkarnEnumTypeName(static_cast<T*>(nullptr));
};
template <typename T>
concept CMulticastDelegate = requires
{
    T::bIsDynamicMulticastDelegate;
};
template <typename T>
concept CSingleDelegate = requires
{
    T::bIsDynamicDelegate;
};

template <typename T> FString TypeName();

template <typename T> FString EngineValueTypeName()
{
    if constexpr (std::is_same_v<T, FVector>)
        return TEXT("FVector");
    else if constexpr (std::is_same_v<T, FVector2D>)
        return TEXT("FVector2D");
    else if constexpr (std::is_same_v<T, FRotator>)
        return TEXT("FRotator");
    else if constexpr (std::is_same_v<T, FQuat>)
        return TEXT("FQuat");
    else if constexpr (std::is_same_v<T, FTransform>)
        return TEXT("FTransform");
    else if constexpr (std::is_same_v<T, FColor>)
        return TEXT("FColor");
    else if constexpr (std::is_same_v<T, FLinearColor>)
        return TEXT("FLinearColor");
    else
        return TEXT("?");
}

template <typename T> FString TypeName()
{
    if constexpr (std::is_same_v<T, bool>)
        return TEXT("bool");
    else if constexpr (std::is_same_v<T, int32>)
        return TEXT("int32");
    else if constexpr (std::is_same_v<T, uint8>)
        return TEXT("uint8");
    else if constexpr (std::is_same_v<T, int64>)
        return TEXT("int64");
    else if constexpr (std::is_same_v<T, uint32>)
        return TEXT("uint32");
    else if constexpr (std::is_same_v<T, float>)
        return TEXT("float");
    else if constexpr (std::is_same_v<T, double>)
        return TEXT("double");
    else if constexpr (std::is_same_v<T, FName>)
        return TEXT("FName");
    else if constexpr (std::is_same_v<T, FString>)
        return TEXT("FString");
    else if constexpr (std::is_same_v<T, FText>)
        return TEXT("FText");
    else if constexpr (CReflectedEnum<T>)
        return SkarnEnumTypeName(static_cast<T*>(nullptr));
    else if constexpr (CReflectedStruct<T>)
        return T::StaticPrefixedName();
    else if constexpr (CObjectPointer<T>)
        return FString(std::remove_cv_t<std::remove_pointer_t<T>>::StaticPrefixedName()) + TEXT("*");
    else if constexpr (std::is_same_v<T, UClass*>)
        return TEXT("UClass*");
    else if constexpr (TIsSubclassOf<T>::value)
        return FString(TEXT("TSubclassOf<")) + TIsSubclassOf<T>::Base::StaticPrefixedName() + TEXT(">");
    else if constexpr (TIsWeakPtr<T>::value)
        return FString(TEXT("TWeakObjectPtr<")) + TIsWeakPtr<T>::Pointee::StaticPrefixedName() + TEXT(">");
    else if constexpr (TIsTArray<T>::value)
        return FString(TEXT("TArray<")) + TypeName<typename TIsTArray<T>::Element>() + TEXT(">");
    else if constexpr (TIsTMap<T>::value)
        return FString(TEXT("TMap<")) + TypeName<typename TIsTMap<T>::Key>() + TEXT(",") +
               TypeName<typename TIsTMap<T>::Value>() + TEXT(">");
    else if constexpr (TIsTSet<T>::value)
        return FString(TEXT("TSet<")) + TypeName<typename TIsTSet<T>::Element>() + TEXT(">");
    else if constexpr (CMulticastDelegate<T> || CSingleDelegate<T>)
        return T::StaticSignatureName();
    else
    {
        static_assert(!std::is_same_v<decltype(EngineValueTypeName<T>()), void>);
        return EngineValueTypeName<T>();
    }
}

template <typename T> constexpr FProperty::EKind KindOf()
{
    using K = FProperty::EKind;
    if constexpr (std::is_same_v<T, bool>)
        return K::Bool;
    else if constexpr (CReflectedEnum<T>)
        return K::Enum;
    else if constexpr (std::is_arithmetic_v<T>)
        return K::Numeric;
    else if constexpr (std::is_same_v<T, FName>)
        return K::Name;
    else if constexpr (std::is_same_v<T, FString>)
        return K::Str;
    else if constexpr (std::is_same_v<T, FText>)
        return K::Text;
    else if constexpr (CReflectedStruct<T>)
        return K::Struct;
    else if constexpr (CObjectPointer<T>)
        return K::Object;
    else if constexpr (std::is_same_v<T, UClass*> || TIsSubclassOf<T>::value)
        return K::Class;
    else if constexpr (TIsWeakPtr<T>::value)
        return K::WeakObject;
    else if constexpr (TIsTArray<T>::value)
        return K::Array;
    else if constexpr (TIsTMap<T>::value)
        return K::Map;
    else if constexpr (TIsTSet<T>::value)
        return K::Set;
    else if constexpr (CMulticastDelegate<T>)
        return K::MulticastDelegate;
    else if constexpr (CSingleDelegate<T>)
        return K::Delegate;
    else
        return K::Value;
}

// Whether a value of T can hold a strong object reference.
template <typename T> constexpr bool MayContainRefs()
{
    if constexpr (CObjectPointer<T> || CReflectedStruct<T>)
        return true;
    else if constexpr (TIsTArray<T>::value || TIsTSet<T>::value)
        return MayContainRefs<typename std::conditional_t<TIsTArray<T>::value, TIsTArray<T>, TIsTSet<T>>::Element>();
    else if constexpr (TIsTMap<T>::value)
        return MayContainRefs<typename TIsTMap<T>::Key>() || MayContainRefs<typename TIsTMap<T>::Value>();
    else
        return false;
}

template <typename T> void VisitRefs(T& Value, FReferenceCollector& Collector)
{
    if constexpr (CObjectPointer<T>)
        Collector.AddReferencedObject(Value, Collector.CurrentReferencer);
    else if constexpr (CReflectedStruct<T>)
        T::StaticStruct()->VisitReferences(&Value, Collector);
    else if constexpr (TIsTArray<T>::value)
    {
        for (auto& Element : Value)
            VisitRefs(Element, Collector);
    }
    else if constexpr (TIsTSet<T>::value)
    {
        for (auto& Element : Value)
            VisitRefs(const_cast<typename TIsTSet<T>::Element&>(Element), Collector);
        Value.Rehash();
    }
    else if constexpr (TIsTMap<T>::value)
    {
        for (auto& Pair : Value)
        {
            if constexpr (MayContainRefs<typename TIsTMap<T>::Key>())
                VisitRefs(Pair.Key, Collector);
            if constexpr (MayContainRefs<typename TIsTMap<T>::Value>())
                VisitRefs(Pair.Value, Collector);
        }
        Value.Rehash();
    }
}

FString ExportObjectName(const UObject* Object);
FString ExportClassName(const UClass* Class);
FString ExportStruct(const UScriptStruct* Struct, const void* Value);
FString ExportEnum(const UEnum* Enum, int64 Value);

template <typename T> FString ExportValue(const T& Value)
{
    if constexpr (std::is_same_v<T, bool>)
        return Value ? TEXT("True") : TEXT("False");
    else if constexpr (CReflectedEnum<T>)
        return ExportEnum(StaticEnum<T>(), static_cast<int64>(Value));
    else if constexpr (std::is_floating_point_v<T>)
        return FString::SanitizeFloat(Value);
    else if constexpr (std::is_arithmetic_v<T>)
        return FString::Printf(TEXT("%lld"), static_cast<long long>(Value));
    else if constexpr (std::is_same_v<T, FName>)
        return Value.ToString();
    else if constexpr (std::is_same_v<T, FString>)
        return FString(TEXT("\"")) + Value + TEXT("\"");
    else if constexpr (std::is_same_v<T, FText>)
        return FString(TEXT("\"")) + Value.ToString() + TEXT("\"");
    else if constexpr (CReflectedStruct<T>)
        return ExportStruct(T::StaticStruct(), &Value);
    else if constexpr (CObjectPointer<T>)
        return ExportObjectName(Value);
    else if constexpr (std::is_same_v<T, UClass*>)
        return ExportClassName(Value);
    else if constexpr (TIsSubclassOf<T>::value)
        return ExportClassName(Value.GetRaw());
    else if constexpr (TIsWeakPtr<T>::value)
        return ExportObjectName(Value.Get());
    else if constexpr (TIsTArray<T>::value || TIsTSet<T>::value)
    {
        FString Out = TEXT("(");
        bool bFirst = true;
        for (const auto& Element : Value)
        {
            if (!bFirst)
                Out += TEXT(",");
            bFirst = false;
            Out += ExportValue(Element);
        }
        return Out + TEXT(")");
    }
    else if constexpr (TIsTMap<T>::value)
    {
        FString Out = TEXT("(");
        bool bFirst = true;
        for (const auto& Pair : Value)
        {
            if (!bFirst)
                Out += TEXT(",");
            bFirst = false;
            Out += TEXT("(") + ExportValue(Pair.Key) + TEXT(", ") + ExportValue(Pair.Value) + TEXT(")");
        }
        return Out + TEXT(")");
    }
    else if constexpr (CMulticastDelegate<T>)
        return FString::Printf(TEXT("(%d bindings)"), Value.NumBindings());
    else if constexpr (CSingleDelegate<T>)
        return Value.IsBound() ? Value.GetFunctionName().ToString() : FString(TEXT("None"));
    else if constexpr (std::is_same_v<T, FTransform>)
        return Value.GetLocation().ToString();
    else
        return Value.ToString();
}

// The operations on a value of type T that every property of that type shares.
template <typename T> class TValueProperty : public FProperty
{
public:
    TValueProperty(FName InName, EPropertyFlags InFlags) : FProperty(InName, InFlags, typeid(T), KindOf<T>()) {}

    FString GetCPPType() const override { return TypeName<T>(); }
    void CopyValue(void* Dest, const void* Src) const override { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); }
    bool ContainsObjectReferences() const override { return MayContainRefs<T>(); }
    void VisitReferences(void* Value, FReferenceCollector& Collector) const override
    {
        if constexpr (MayContainRefs<T>())
            VisitRefs(*static_cast<T*>(Value), Collector);
        else
        {
            (void)Value;
            (void)Collector;
        }
    }
    UScriptStruct* GetStruct() const override
    {
        if constexpr (CReflectedStruct<T>)
            return T::StaticStruct();
        else
            return nullptr;
    }
    UClass* GetPropertyClass() const override
    {
        if constexpr (CObjectPointer<T>)
            return std::remove_cv_t<std::remove_pointer_t<T>>::StaticClass();
        else if constexpr (TIsSubclassOf<T>::value)
            return TIsSubclassOf<T>::Base::StaticClass();
        else if constexpr (TIsWeakPtr<T>::value)
            return TIsWeakPtr<T>::Pointee::StaticClass();
        else
            return nullptr;
    }
    UEnum* GetEnum() const override
    {
        if constexpr (CReflectedEnum<T>)
            return StaticEnum<T>();
        else
            return nullptr;
    }
    bool SetObjectValue(void* Value, UObject* Object) const override
    {
        if constexpr (CObjectPointer<T> || TIsWeakPtr<T>::value)
        {
            if (Object && !Object->IsA(GetPropertyClass()))
                return false;
            if constexpr (CObjectPointer<T>)
                *static_cast<T*>(Value) = static_cast<T>(Object);
            else
                *static_cast<T*>(Value) = static_cast<typename TIsWeakPtr<T>::Pointee*>(Object);
            return true;
        }
        else
        {
            (void)Value;
            (void)Object;
            return false;
        }
    }
    UObject* GetObjectValue(const void* Value) const override
    {
        if constexpr (CObjectPointer<T>)
            return const_cast<UObject*>(static_cast<const UObject*>(*static_cast<const T*>(Value)));
        else if constexpr (TIsWeakPtr<T>::value)
            return static_cast<const T*>(Value)->Get();
        else
        {
            (void)Value;
            return nullptr;
        }
    }
    bool SetClassValue(void* Value, UClass* Class) const override
    {
        if constexpr (std::is_same_v<T, UClass*> || TIsSubclassOf<T>::value)
        {
            *static_cast<T*>(Value) = Class;
            return true;
        }
        else
        {
            (void)Value;
            (void)Class;
            return false;
        }
    }
    bool SetNumericValue(void* Value, double Number) const override
    {
        if constexpr (std::is_arithmetic_v<T> || CReflectedEnum<T>)
        {
            *static_cast<T*>(Value) = static_cast<T>(Number);
            return true;
        }
        else
        {
            (void)Value;
            (void)Number;
            return false;
        }
    }
    bool GetNumericValue(const void* Value, double& Out) const override
    {
        if constexpr (std::is_arithmetic_v<T> || CReflectedEnum<T>)
        {
            Out = static_cast<double>(*static_cast<const T*>(Value));
            return true;
        }
        else
        {
            (void)Value;
            (void)Out;
            return false;
        }
    }
    FString ExportText(const void* Value) const override { return ExportValue(*static_cast<const T*>(Value)); }
};

// The property class for values of type T: TValueProperty<T>, or the container property of an array-like container
// a module has declared (ArrayLikeContainerProperty.h, included at the end).
template <typename T> struct TPropertyClassFor;

// A field of a class or struct, reached through its member pointer.
template <typename Owner, typename T> class TMemberProperty final : public TPropertyClassFor<T>::Type
{
public:
    TMemberProperty(FName InName, T Owner::*InMember, EPropertyFlags InFlags)
        : TPropertyClassFor<T>::Type(InName, InFlags), Member(InMember)
    {
    }
    void* ContainerPtrToValuePtr(void* Container) const override
    {
        Owner* Typed;
        if constexpr (std::is_base_of_v<UObject, Owner>)
            Typed = static_cast<Owner*>(static_cast<UObject*>(Container));
        else
            Typed = static_cast<Owner*>(Container);
        return &(Typed->*Member);
    }

private:
    T Owner::*Member;
};

// A parameter of a function, at an offset in its parameter block.
template <typename T> class TParamProperty final : public TPropertyClassFor<T>::Type
{
public:
    TParamProperty(FName InName, SIZE_T InOffset, EPropertyFlags InFlags)
        : TPropertyClassFor<T>::Type(InName, InFlags), Offset(InOffset)
    {
    }
    void* ContainerPtrToValuePtr(void* Container) const override { return static_cast<char*>(Container) + Offset; }

private:
    SIZE_T Offset;
};
} // namespace SkarnReflection

#include "UObject/ArrayLikeContainerProperty.h"
