/*
 * Turns a C++ value type T into a run-time property object that can name, copy, print, parse and
 * edit a T through a void pointer. Traits and concepts sort T into a category, and chains of if
 * constexpr then pick the branch for it, so the order of tests in a chain matters. TPropertyOps
 * wraps those templates as virtual overrides, TValueProperty adds element access for arrays, maps
 * and sets, and three final classes differ in how they find the value: at the container pointer
 * itself, by member pointer or by offset. Parsing runs from ImportValue through ImportInto to
 * ImportTyped, which calls itself for elements, and the target is written once the text has
 * parsed.
 */
#pragma once
// Compile-time knowledge of property value types: names, kinds, reference walking and readable values.
#include "Containers/Map.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

#include <limits>
#include <memory>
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
// How reflection reaches the elements of an array-like container C (see the note at the top of UnrealType.h).
template <typename C> struct TArrayContainer
{
    // A type without a specialization is not an array. An array-like container joins in by
    // specializing this template with the members of TArrayContainerByMembers; CArrayContainer,
    // and with it the naming, walking, text and property code below, then accepts it.
    static constexpr bool bIsArray = false;
};
// For containers with TArray's member names.
template <typename C, typename E> struct TArrayContainerByMembers
{
    static constexpr bool bIsArray = true;
    using Element = E;
    static int32 Num(const C& Array) { return Array.Num(); }
    // The mutable overload serves importing, editing and reference walking, the const one serves
    // export. Neither checks Index, so callers test it first, as TValueProperty::GetElement does.
    static E& Get(C& Array, int32 Index) { return Array[Index]; }
    static const E& Get(const C& Array, int32 Index) { return Array[Index]; }
    // ImportTyped uses the result as the index of the element it has just appended, so a container
    // with its own version must return the index of the first new element, not the new count.
    static int32 AddDefaulted(C& Array, int32 Count) { return Array.AddDefaulted(Count); }
    static void RemoveAt(C& Array, int32 Index, int32 Count) { Array.RemoveAt(Index, Count); }
    static void Empty(C& Array) { Array.Empty(); }
};
template <typename E> struct TArrayContainer<TArray<E>> : TArrayContainerByMembers<TArray<E>, E>
{
};
template <typename T>
concept CArrayContainer = TArrayContainer<T>::bIsArray;
// Can be formed only for types that satisfy CArrayContainer, since the primary template has no
// Element. Uses belong behind that test.
template <typename T> using TArrayElement = typename TArrayContainer<T>::Element;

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

// Holds for a type on which T::StaticStruct() compiles, with no base class needed. For a pointer
// or a number the expression is ill-formed, which makes the concept false instead of stopping the
// build.
template <typename T>
concept CReflectedStruct = requires
{
    T::StaticStruct();
};
// std::is_base_of needs the pointee to be a complete class, so a forward declaration is not enough
// where a property of this type is instantiated. Const on the pointee is ignored: const UObject*
// counts too.
template <typename T>
concept CObjectPointer = std::is_pointer_v<T> && std::is_base_of_v<UObject, std::remove_cv_t<std::remove_pointer_t<T>>>;
// The null pointer is there to select an overload by its type and carries no value.
// Argument-dependent lookup finds SkarnEnumTypeName in the enum's own namespace, so an enum may be
// declared after this header. An enum without that function is not a reflected one.
template <typename T>
concept CReflectedEnum = std::is_enum_v<T> && requires
{
    SkarnEnumTypeName(static_cast<T*>(nullptr));
};
// The presence of the member is what counts, not its value: a type that declared it as false would
// still match.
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

// The last stop for names. A type that none of these tests match is named "?" rather than refused,
// so a new engine value type needs its own test here to get a readable name.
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

// Builds the name from the outside in, calling itself for element types. TMap<FName,
// TArray<int32>> becomes "TMap<" + "FName" + "," + "TArray<int32>" + ">", with no space after the
// comma. Reflected classes and structs supply their own prefixed names.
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
    else if constexpr (CArrayContainer<T>)
    {
        // A container specialization may supply a CPPType() to print its own name. The one for
        // TArray has none, so it takes the other branch and is spelled from its element.
        if constexpr (requires { TArrayContainer<T>::CPPType(); })
            return TArrayContainer<T>::CPPType();
        else
            return FString(TEXT("TArray<")) + TypeName<TArrayElement<T>>() + TEXT(">");
    }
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

// The first match wins. Bool must come before the arithmetic test, because std::is_arithmetic is
// true for bool and it would otherwise be classed as Numeric. Types with no category of their own,
// such as FVector or an enum without reflection, end as Value.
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
    else if constexpr (CArrayContainer<T>)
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
    // A struct counts without a look at its fields, as those are known only at run time through
    // StaticStruct(). Containers ask about their elements: TMap<FName, UObject*> gives false ||
    // true, so true. TWeakObjectPtr and TSubclassOf fall through to false and are not walked.
    if constexpr (CObjectPointer<T> || CReflectedStruct<T>)
        return true;
    else if constexpr (CArrayContainer<T>)
        return MayContainRefs<TArrayElement<T>>();
    else if constexpr (TIsTSet<T>::value)
        return MayContainRefs<typename TIsTSet<T>::Element>();
    else if constexpr (TIsTMap<T>::value)
        return MayContainRefs<typename TIsTMap<T>::Key>() || MayContainRefs<typename TIsTMap<T>::Value>();
    else
        return false;
}

// Takes the value by mutable reference, so that the collector is handed the stored pointer itself
// and not a copy. Structs pass the walk on to their run-time description, and containers recurse
// into their elements. Types outside these categories are left untouched.
template <typename T> void VisitRefs(T& Value, FReferenceCollector& Collector)
{
    if constexpr (CObjectPointer<T>)
        Collector.AddReferencedObject(Value, Collector.CurrentReferencer);
    else if constexpr (CReflectedStruct<T>)
        T::StaticStruct()->VisitReferences(&Value, Collector);
    else if constexpr (CArrayContainer<T>)
    {
        for (int32 i = 0; i < TArrayContainer<T>::Num(Value); ++i)
            VisitRefs(TArrayContainer<T>::Get(Value, i), Collector);
    }
    else if constexpr (TIsTSet<T>::value)
    {
        // Set elements are const to their users because their hash depends on them. The cast lifts
        // that for the visit, which is why the rehash below has to follow.
        for (auto& Element : Value)
            VisitRefs(const_cast<typename TIsTSet<T>::Element&>(Element), Collector);
        // A visit may have changed pointers that the hash table was built from, and lookups would
        // then search in the wrong place. Rebuilding waits until the loop is over, so the table is
        // not rearranged while it is being iterated.
        Value.Rehash();
    }
    else if constexpr (TIsTMap<T>::value)
    {
        for (auto& Pair : Value)
        {
            // Keys and values are tested apart, so that the FName half of a TMap<FName, UObject*>
            // is not visited at all.
            if constexpr (MayContainRefs<typename TIsTMap<T>::Key>())
                VisitRefs(Pair.Key, Collector);
            if constexpr (MayContainRefs<typename TIsTMap<T>::Value>())
                VisitRefs(Pair.Value, Collector);
        }
        // Needed for the same reason as in the set branch: a key may be an object pointer that the
        // visit changed.
        Value.Rehash();
    }
}

FString ExportObjectName(const UObject* Object);
FString ExportClassName(const UClass* Class);
FString ExportStruct(const UScriptStruct* Struct, const void* Value);
// Value is the enum's number widened to int64, so one function serves enums of different
// underlying types.
FString ExportEnum(const UEnum* Enum, int64 Value);
// In double quotes, with '"' and '\\' escaped by a backslash.
FString ExportQuoted(const FString& Text);
FString ExportQuat(const FQuat& Value);
FString ExportLinearColor(const FLinearColor& Value);
FString ExportTransform(const FTransform& Value);

// Writes the text that ImportTyped reads back. Bool and floating-point types are tested before the
// general arithmetic branch, which would otherwise take them and print them as integers. Multicast
// delegates are the one-way case: a count is printed, which cannot be read back.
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
        return ExportQuoted(Value);
    else if constexpr (std::is_same_v<T, FText>)
        return ExportQuoted(Value.ToString());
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
    else if constexpr (CArrayContainer<T>)
    {
        // An array holding 1 and 2 becomes "(1,2)" and an empty one "()". Elements go through
        // ExportValue again, so nested arrays produce nested parentheses.
        FString Out = TEXT("(");
        for (int32 i = 0; i < TArrayContainer<T>::Num(Value); ++i)
        {
            if (i > 0)
                Out += TEXT(",");
            Out += ExportValue(TArrayContainer<T>::Get(Value, i));
        }
        return Out + TEXT(")");
    }
    else if constexpr (TIsTSet<T>::value)
    {
        FString Out = TEXT("(");
        // A set is walked with a range-for and has no running index to test, so a flag tells
        // whether a comma is due.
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
            // A pair gets its own parentheses inside those of the map: a single entry from A to 1
            // prints as "((A, 1))". ImportTyped expects exactly this nesting, with an Open and a
            // Close for the pair.
            Out += TEXT("(") + ExportValue(Pair.Key) + TEXT(", ") + ExportValue(Pair.Value) + TEXT(")");
        }
        return Out + TEXT(")");
    }
    else if constexpr (CMulticastDelegate<T>)
        return FString::Printf(TEXT("(%d bindings)"), Value.NumBindings());
    else if constexpr (CSingleDelegate<T>)
        return Value.IsBound() ? Value.GetFunctionName().ToString() : FString(TEXT("None"));
    else if constexpr (std::is_same_v<T, FTransform>)
        return ExportTransform(Value);
    else if constexpr (std::is_same_v<T, FQuat>)
        return ExportQuat(Value);
    else if constexpr (std::is_same_v<T, FLinearColor>)
        return ExportLinearColor(Value);
    else
        return Value.ToString();
}

// A cursor over text being imported. Lists and structs open with '(' and close with ')'; inside them a bare word
// (a name, an enum, an object) ends at the next ',' or ')', at the top level it runs to the end of the text.
class FTextReader
{
public:
    // The reader keeps the two pointers and copies no text, so the characters must outlive it.
    // InEnd is where reading stops; no terminator is asked for.
    FTextReader(const TCHAR* InBegin, const TCHAR* InEnd) : Pos(InBegin), End(InEnd) {}

    void SkipSpace();
    bool AtEnd();
    bool IsTopLevel() const { return Depth == 0; }
    const TCHAR* GetPos() const { return Pos; }
    // The value just read is whole: at the top level only white space may follow it.
    bool EndOfValue() { return Depth > 0 || AtEnd(); }

    bool Open();
    bool Close();
    // Consumes ')' when it comes next.
    bool TryClose();
    // False ends the element loops in ImportTyped, which then demand Close(). A missing comma, as
    // in "(1 2)", therefore shows up as a failed Close() at the 2.
    bool Comma();
    // Text exactly, letters in any case, after optional white space.
    bool Literal(const TCHAR* Text);
    // A bare word, trimmed; false when it is empty.
    bool Token(FString& Out);
    // "...", undoing ExportQuoted.
    bool Quoted(FString& Out);
    // [+-]digits.
    bool Integer(bool& bOutNegative, uint64& OutMagnitude);
    // A decimal number with optional fraction and exponent, or inf / nan with an optional sign.
    bool Real(double& Out);
    // Digits, letters and '_' (a field name).
    bool Identifier(FString& Out);

private:
    const TCHAR* Pos;
    const TCHAR* End;
    // Zero means the top level. EndOfValue() looks for trailing text only there, because a nested
    // value is followed by a ',' or ')' that its container reads next.
    int32 Depth = 0;
};

bool ImportBool(FTextReader& Reader, bool& Out);
// Out is the enum's number as int64. Whether it fits the enum's underlying type is for the caller
// to test, as ImportTyped does.
bool ImportEnum(FTextReader& Reader, const UEnum* Enum, int64& Out);
bool ImportName(FTextReader& Reader, FName& Out);
// Required is the class the object must be of; Owner the object being filled, whose outer chain names are looked up in.
bool ImportObject(FTextReader& Reader, const UClass* Required, UObject* Owner, UObject*& Out);
// Base: the class must derive from it (null: any class).
bool ImportClass(FTextReader& Reader, const UClass* Base, UClass*& Out);
// Into Value, which holds the struct's current value: the fields listed replace theirs.
bool ImportStruct(FTextReader& Reader, const UScriptStruct* Struct, void* Value, UObject* Owner);
bool ImportVector(FTextReader& Reader, FVector& Out);
bool ImportVector2D(FTextReader& Reader, FVector2D& Out);
bool ImportRotator(FTextReader& Reader, FRotator& Out);
bool ImportQuat(FTextReader& Reader, FQuat& Out);
bool ImportColor(FTextReader& Reader, FColor& Out);
bool ImportLinearColor(FTextReader& Reader, FLinearColor& Out);
bool ImportTransform(FTextReader& Reader, FTransform& Out);
// The function a single-cast delegate is bound to on Owner, checked to exist there with the signature's parameters.
bool ImportDelegateFunction(FTextReader& Reader, UObject* Owner, std::type_index ParmsType, FName& Out);

// Reads a number in the widest form and narrows it only after a range test, so text that does not
// fit T is refused instead of wrapping round or overflowing.
template <typename T> bool ImportNumber(FTextReader& Reader, T& Out)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        double Parsed = 0.0;
        if (!Reader.Real(Parsed))
            return false;
        // Parsed == Parsed is false for NaN alone, so NaN skips the range test and is stored.
        // Infinity is let through by the last two comparisons. For a float, "1e39" lies above the
        // maximum of about 3.4e38 and is refused; for a double no finite value can fail.
        if (Parsed == Parsed && (Parsed > std::numeric_limits<T>::max() || Parsed < -std::numeric_limits<T>::max()) &&
            Parsed != std::numeric_limits<double>::infinity() && Parsed != -std::numeric_limits<double>::infinity())
            return false; // finite text too large for the type
        Out = static_cast<T>(Parsed);
        return true;
    }
    else
    {
        bool bNegative = false;
        uint64 Magnitude = 0;
        if (!Reader.Integer(bNegative, Magnitude))
            return false;
        if (bNegative)
        {
            if constexpr (std::is_unsigned_v<T>)
            {
                // An unsigned type accepts "-0" but no other negative number; "-1" fails here.
                if (Magnitude != 0)
                    return false;
                Out = 0;
            }
            else
            {
                // The size of the most negative T, worked out without overflow. Negating min()
                // directly would overflow for int32 and int64, so 1 is added first and restored in
                // uint64. For int32: -2147483648 + 1 = -2147483647, negated 2147483647, plus 1
                // gives 2147483648.
                const uint64 Limit = static_cast<uint64>(-(std::numeric_limits<T>::min() + 1)) + 1;
                if (Magnitude > Limit)
                    return false;
                // The limit itself is handled apart. For int64 it is 2^63, which does not fit in a
                // positive int64, so the cast and negation used for smaller magnitudes cannot
                // produce it.
                Out =
                    Magnitude == Limit ? std::numeric_limits<T>::min() : static_cast<T>(-static_cast<int64>(Magnitude));
            }
        }
        else
        {
            // For uint8 the maximum is 255, so "255" is stored and "256" is refused.
            if (Magnitude > static_cast<uint64>(std::numeric_limits<T>::max()))
                return false;
            Out = static_cast<T>(Magnitude);
        }
        return true;
    }
}

// Reads one value of type T into Out, which the caller owns: on failure Out may be half written.
template <typename T> bool ImportTyped(FTextReader& Reader, T& Out, UObject* Owner)
{
    // As in ExportValue, bool and enums come before the arithmetic branch. A failure anywhere
    // inside a nested value makes the whole call return false, with no attempt to skip the bad
    // element.
    if constexpr (std::is_same_v<T, bool>)
        return ImportBool(Reader, Out);
    else if constexpr (CReflectedEnum<T>)
    {
        int64 Index = 0;
        if (!ImportEnum(Reader, StaticEnum<T>(), Index))
            return false;
        using U = std::underlying_type_t<T>;
        // The test comes before the cast, which would drop the high bits without notice. For an
        // enum stored in uint8, 300 is refused here instead of becoming 300 - 256 = 44.
        if (Index < static_cast<int64>(std::numeric_limits<U>::min()) ||
            Index > static_cast<int64>(std::numeric_limits<U>::max()))
            return false;
        Out = static_cast<T>(Index);
        return true;
    }
    else if constexpr (std::is_arithmetic_v<T>)
        return ImportNumber(Reader, Out);
    else if constexpr (std::is_same_v<T, FName>)
        return ImportName(Reader, Out);
    else if constexpr (std::is_same_v<T, FString>)
        return Reader.Quoted(Out);
    else if constexpr (std::is_same_v<T, FText>)
    {
        FString Text;
        if (!Reader.Quoted(Text))
            return false;
        Out = FText::FromString(Text);
        return true;
    }
    else if constexpr (CReflectedStruct<T>)
        return ImportStruct(Reader, T::StaticStruct(), &Out, Owner);
    else if constexpr (CObjectPointer<T>)
    {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        UObject* Found = nullptr;
        if (!ImportObject(Reader, Pointee::StaticClass(), Owner, Found))
            return false;
        // The static_cast does no checking of its own. It relies on ImportObject having been given
        // Pointee's class as the required one.
        Out = static_cast<Pointee*>(Found);
        return true;
    }
    else if constexpr (TIsWeakPtr<T>::value)
    {
        using Pointee = typename TIsWeakPtr<T>::Pointee;
        UObject* Found = nullptr;
        if (!ImportObject(Reader, Pointee::StaticClass(), Owner, Found))
            return false;
        Out = static_cast<Pointee*>(Found);
        return true;
    }
    else if constexpr (std::is_same_v<T, UClass*> || TIsSubclassOf<T>::value)
    {
        // A plain UClass* leaves Base null and so accepts any class, while TSubclassOf<E> narrows
        // the choice to E and what derives from it.
        const UClass* Base = nullptr;
        if constexpr (TIsSubclassOf<T>::value)
            Base = TIsSubclassOf<T>::Base::StaticClass();
        UClass* Found = nullptr;
        if (!ImportClass(Reader, Base, Found))
            return false;
        Out = Found;
        return true;
    }
    else if constexpr (CArrayContainer<T>)
    {
        using Access = TArrayContainer<T>;
        // Elements are gathered in a local container that replaces Out at the end. Old elements
        // therefore never mix with new ones, and a failure halfway leaves Out as it was.
        T Items;
        if (!Reader.Open())
            return false;
        // Catches "()" first. The loop below reads at least one element, so without this test an
        // empty list would fail.
        if (!Reader.TryClose())
        {
            do
            {
                // The element is appended first and then parsed in place. For "(1,2)" the loop
                // adds index 0 and reads 1, sees the comma, adds index 1 and reads 2, and then
                // finds no comma. After a trailing comma one more element is expected, so "(1,)"
                // fails for numbers.
                const int32 Index = Access::AddDefaulted(Items, 1);
                if (!ImportTyped(Reader, Access::Get(Items, Index), Owner))
                    return false;
            } while (Reader.Comma());
            if (!Reader.Close())
                return false;
        }
        Out = std::move(Items);
        return true;
    }
    else if constexpr (TIsTSet<T>::value)
    {
        T Items;
        if (!Reader.Open())
            return false;
        if (!Reader.TryClose())
        {
            do
            {
                // Unlike an array element, this one is parsed in a local before it is added: its
                // place in the set depends on its value, so it must be complete first.
                typename TIsTSet<T>::Element Element{};
                bool bAlready = false;
                if (!ImportTyped(Reader, Element, Owner))
                    return false;
                Items.Add(Element, &bAlready);
                if (bAlready)
                    return false; // a set never prints an element twice
            } while (Reader.Comma());
            if (!Reader.Close())
                return false;
        }
        Out = std::move(Items);
        return true;
    }
    else if constexpr (TIsTMap<T>::value)
    {
        T Items;
        if (!Reader.Open())
            return false;
        if (!Reader.TryClose())
        {
            do
            {
                typename TIsTMap<T>::Key Key{};
                typename TIsTMap<T>::Value Value{};
                // The short-circuit chain is the grammar of a pair, read strictly from left to
                // right: '(', key, ',', value, ')'. The outer parentheses belong to the map and
                // are handled around the loop.
                if (!Reader.Open() || !ImportTyped(Reader, Key, Owner) || !Reader.Comma() ||
                    !ImportTyped(Reader, Value, Owner) || !Reader.Close())
                    return false;
                if (Items.Contains(Key))
                    return false; // nor a map a key
                Items.Add(Key, Value);
            } while (Reader.Comma());
            if (!Reader.Close())
                return false;
        }
        Out = std::move(Items);
        return true;
    }
    else if constexpr (CSingleDelegate<T>)
    {
        FName Function;
        // Passing the type of the parameter block lets the named function be compared with the
        // delegate's signature before anything is bound.
        if (!ImportDelegateFunction(Reader, Owner, typeid(typename T::FParms), Function))
            return false;
        T Bound;
        // A None name leaves Bound unbound, which matches the "None" that ExportValue prints for
        // an unbound delegate. Since Bound starts fresh, importing it also clears an earlier
        // binding in Out.
        if (!Function.IsNone())
            Bound.BindUFunction(Owner, Function);
        Out = Bound;
        return true;
    }
    else if constexpr (CMulticastDelegate<T>)
    {
        (void)Reader;
        (void)Out;
        (void)Owner;
        return false; // its text is a count of bindings, not the bindings
    }
    else if constexpr (std::is_same_v<T, FVector>)
        return ImportVector(Reader, Out);
    else if constexpr (std::is_same_v<T, FVector2D>)
        return ImportVector2D(Reader, Out);
    else if constexpr (std::is_same_v<T, FRotator>)
        return ImportRotator(Reader, Out);
    else if constexpr (std::is_same_v<T, FQuat>)
        return ImportQuat(Reader, Out);
    else if constexpr (std::is_same_v<T, FColor>)
        return ImportColor(Reader, Out);
    else if constexpr (std::is_same_v<T, FLinearColor>)
        return ImportLinearColor(Reader, Out);
    else if constexpr (std::is_same_v<T, FTransform>)
        return ImportTransform(Reader, Out);
    else
    {
        (void)Reader;
        (void)Out;
        (void)Owner;
        // Reached by types with no reader of their own. ExportValue may still print such a type
        // through ToString(), but importing it always fails.
        return false;
    }
}

// Imports into a copy and stores it only when the whole value parsed. A struct starts from its current value, so
// fields the text leaves out keep theirs; every other kind is given in full by its text.
template <typename T> bool ImportInto(FTextReader& Reader, T& Target, UObject* Owner)
{
    // The lambda is called on the spot so that if constexpr can choose the initial value in one
    // initialization. For a struct with fields A=1 and B=2, text that lists only B=5 ends as A=1,
    // B=5; an int32 or an array starts from its empty value.
    T Scratch = [&]
    {
        if constexpr (CReflectedStruct<T>)
            return Target;
        else
            return T{};
    }();
    // A value that parsed can still be refused for what follows it: "5 x" reads as the int32 5,
    // but at the top level the x makes EndOfValue() false and Target keeps its value. Inside
    // parentheses the enclosing reader judges the rest.
    if (!ImportTyped(Reader, Scratch, Owner) || !Reader.EndOfValue())
        return false;
    Target = std::move(Scratch);
    return true;
}

// Declared early because the container forms of TValueProperty create element properties, while
// TElementProperty itself derives from TValueProperty. This mutual use lets a nested container
// describe itself level by level.
template <typename T> class TElementProperty;

// Chooses the run-time base class, so that code holding an FArrayProperty, FMapProperty or
// FSetProperty can reach the container calls without knowing T.
template <typename T>
using TPropertyBase =
    std::conditional_t<CArrayContainer<T>, FArrayProperty,
                       std::conditional_t<TIsTMap<T>::value, FMapProperty,
                                          std::conditional_t<TIsTSet<T>::value, FSetProperty, FProperty>>>;

// The operations on a value of type T that every property of that type shares.
template <typename T> class TPropertyOps : public TPropertyBase<T>
{
    using Base = TPropertyBase<T>;

public:
    // The two constructors differ because the plain FProperty base takes a kind and the container
    // bases do not. The requires clauses leave exactly one of them usable for a given T.
    TPropertyOps(FName InName, EPropertyFlags InFlags) requires std::is_same_v<Base, FProperty>
        : Base(InName, InFlags, typeid(T), KindOf<T>())
    {
    }
    TPropertyOps(FName InName, EPropertyFlags InFlags) requires(!std::is_same_v<Base, FProperty>)
        : Base(InName, InFlags, typeid(T))
    {
    }

    FString GetCPPType() const override { return TypeName<T>(); }
    // Runs T's own assignment and not a byte copy, so both pointers must refer to constructed
    // values of type T. Raw memory will not do as Dest.
    void CopyValue(void* Dest, const void* Src) const override { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); }
    bool ContainsObjectReferences() const override { return MayContainRefs<T>(); }
    void VisitReferences(void* Value, FReferenceCollector& Collector) const override
    {
        // The same test answers ContainsObjectReferences(), so a property that reports no
        // references also does nothing here, and VisitRefs is not instantiated for it.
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
    // Also the class that SetObjectValue() tests against. For pointers it is the declared pointee
    // without const, not the class of the object currently stored.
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
            // A null Object skips the test and clears the value. An object of another class is
            // refused before anything is written, and this is what makes the static_casts below
            // valid.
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
        // Going through const UObject* lets one expression handle both UObject* and const UObject*
        // members; the const_cast then meets the return type.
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
    // Converts like a plain C++ cast and makes no range test: 2.9 becomes 2 in an int32, and 0.5
    // becomes true in a bool. Number must already fit T, as converting a double outside an integer
    // type's range is undefined.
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
            // A double holds integers exactly up to 2^53. Beyond that an int64 can be rounded:
            // 9007199254740993 comes out as 9007199254740992.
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
    // A false result leaves the value as it was, since ImportInto parses into a scratch copy.
    // Owner is needed for object names and delegate functions inside the value.
    bool ImportValue(FTextReader& Reader, void* Value, UObject* Owner) const override
    {
        return ImportInto(Reader, *static_cast<T*>(Value), Owner);
    }
};

// Values that are not containers need nothing beyond TPropertyOps. The constrained specializations
// below take over for arrays, maps and sets, and a type must satisfy at most one of their
// constraints or the choice would be ambiguous.
template <typename T> class TValueProperty : public TPropertyOps<T>
{
public:
    using TPropertyOps<T>::TPropertyOps;
};

// Arrays and array-like containers: elements through TArrayContainer.
template <typename T>
requires CArrayContainer<T>
class TValueProperty<T> : public TPropertyOps<T>
{
    using Access = TArrayContainer<T>;

public:
    // One inner property is made per array property and describes all elements. It carries the
    // array's own name and is applied to a pointer obtained from GetElement().
    TValueProperty(FName InName, EPropertyFlags InFlags)
        : TPropertyOps<T>(InName, InFlags), Inner(std::make_unique<TElementProperty<TArrayElement<T>>>(InName))
    {
    }
    using FArrayProperty::GetElement;
    const FProperty* GetInner() const override { return Inner.get(); }
    int32 Num(const void* Value) const override { return Access::Num(*static_cast<const T*>(Value)); }
    // Returns null for an index outside the array. The pointer leads into the array's storage, so
    // fetch it again after adding or removing elements.
    void* GetElement(void* Value, int32 Index) const override
    {
        T& Array = *static_cast<T*>(Value);
        return Index >= 0 && Index < Access::Num(Array) ? &Access::Get(Array, Index) : nullptr;
    }
    int32 AddDefaulted(void* Value, int32 Count) const override
    {
        // A negative Count yields INDEX_NONE and changes nothing.
        return Count < 0 ? INDEX_NONE : Access::AddDefaulted(*static_cast<T*>(Value), Count);
    }
    bool RemoveAt(void* Value, int32 Index, int32 Count) const override
    {
        T& Array = *static_cast<T*>(Value);
        // Written as a subtraction because Index + Count could overflow int32. With 5 elements and
        // Index 3, Count 2 passes (3 > 3 is false) and Count 3 is refused (3 > 2). A Count above
        // the size makes the right side negative and is refused too, while Count 0 at the very end
        // is allowed.
        if (Index < 0 || Count < 0 || Index > Access::Num(Array) - Count)
            return false;
        Access::RemoveAt(Array, Index, Count);
        return true;
    }
    void Empty(void* Value) const override { Access::Empty(*static_cast<T*>(Value)); }

private:
    std::unique_ptr<FProperty> Inner;
};

template <typename T>
requires TIsTMap<T>::value class TValueProperty<T> : public TPropertyOps<T>
{
    using K = typename TIsTMap<T>::Key;
    using V = typename TIsTMap<T>::Value;

public:
    // Key and value each get an element property, both named after the map. They are applied to
    // the pointers that GetKey(), GetValue() and FindValue() return.
    TValueProperty(FName InName, EPropertyFlags InFlags)
        : TPropertyOps<T>(InName, InFlags), KeyProperty(std::make_unique<TElementProperty<K>>(InName)),
          ValueProperty(std::make_unique<TElementProperty<V>>(InName))
    {
    }
    const FProperty* GetKeyProperty() const override { return KeyProperty.get(); }
    const FProperty* GetValueProperty() const override { return ValueProperty.get(); }
    int32 Num(const void* Value) const override { return Map(Value).Num(); }
    // Slots and entries are different counts, so to walk a map go from 0 up to GetMaxIndex() and
    // skip slots that IsValidIndex() rejects. Stopping at Num() could miss entries.
    int32 GetMaxIndex(const void* Value) const override { return Map(Value).GetMaxIndex(); }
    bool IsValidIndex(const void* Value, int32 Slot) const override { return Map(Value).IsValidIndex(Slot); }
    // The key comes back const, since changing it in place would leave it filed under its old
    // hash. Values may be changed freely, so GetValue() returns a mutable pointer.
    const void* GetKey(const void* Value, int32 Slot) const override
    {
        return Map(Value).IsValidIndex(Slot) ? &Map(Value).GetPairAt(Slot).Key : nullptr;
    }
    void* GetValue(void* Value, int32 Slot) const override
    {
        return Map(Value).IsValidIndex(Slot) ? &Map(Value).GetPairAt(Slot).Value : nullptr;
    }
    void* FindValue(void* Value, const void* Key) const override
    {
        // Key must point to a constructed K, as the cast takes the caller's word for the type.
        return Map(Value).Find(*static_cast<const K*>(Key));
    }
    void* FindOrAdd(void* Value, const void* Key) const override
    {
        return &Map(Value).FindOrAdd(*static_cast<const K*>(Key));
    }
    bool Remove(void* Value, const void* Key) const override
    {
        // The map reports how many entries it removed; this is reduced to whether there was one.
        return Map(Value).Remove(*static_cast<const K*>(Key)) > 0;
    }
    void Empty(void* Value) const override { Map(Value).Empty(); }

private:
    // Two overloads keep constness intact: calls that receive a const Value can reach just the
    // const side of the map.
    static T& Map(void* Value) { return *static_cast<T*>(Value); }
    static const T& Map(const void* Value) { return *static_cast<const T*>(Value); }
    std::unique_ptr<FProperty> KeyProperty;
    std::unique_ptr<FProperty> ValueProperty;
};

template <typename T>
requires TIsTSet<T>::value class TValueProperty<T> : public TPropertyOps<T>
{
    using E = typename TIsTSet<T>::Element;

public:
    TValueProperty(FName InName, EPropertyFlags InFlags)
        : TPropertyOps<T>(InName, InFlags), ElementProperty(std::make_unique<TElementProperty<E>>(InName))
    {
    }
    const FProperty* GetElementProperty() const override { return ElementProperty.get(); }
    int32 Num(const void* Value) const override { return Set(Value).Num(); }
    int32 GetMaxIndex(const void* Value) const override { return Set(Value).GetMaxIndex(); }
    bool IsValidIndex(const void* Value, int32 Slot) const override { return Set(Value).IsValidIndex(Slot); }
    // Slot is a slot number as in GetMaxIndex(), not the position among the elements, and an
    // invalid one gives null. The element is const because its hash depends on it; to change one,
    // remove it and add the new value.
    const void* GetElement(const void* Value, int32 Slot) const override
    {
        return Set(Value).IsValidIndex(Slot) ? &Set(Value).GetElementAt(Slot) : nullptr;
    }
    bool Contains(const void* Value, const void* Element) const override
    {
        return Set(Value).Contains(*static_cast<const E*>(Element));
    }
    bool Add(void* Value, const void* Element) const override
    {
        bool bAlready = false;
        Set(Value).Add(*static_cast<const E*>(Element), &bAlready);
        // True means the element was new, so the flag is inverted. A duplicate reports false.
        return !bAlready;
    }
    bool Remove(void* Value, const void* Element) const override
    {
        return Set(Value).Remove(*static_cast<const E*>(Element)) > 0;
    }
    void Empty(void* Value) const override { Set(Value).Empty(); }

private:
    static T& Set(void* Value) { return *static_cast<T*>(Value); }
    static const T& Set(const void* Value) { return *static_cast<const T*>(Value); }
    std::unique_ptr<FProperty> ElementProperty;
};

// One element of a container: the value is the container pointer itself.
template <typename T> class TElementProperty final : public TValueProperty<T>
{
public:
    // Flags such as those of the outer property are not passed down: an element property carries
    // CPF_None whatever its container has.
    explicit TElementProperty(FName InName) : TValueProperty<T>(InName, CPF_None) {}
    void* ContainerPtrToValuePtr(void* Container) const override { return Container; }
};

// A field of a class or struct, reached through its member pointer.
template <typename Owner, typename T> class TMemberProperty final : public TValueProperty<T>
{
public:
    TMemberProperty(FName InName, T Owner::*InMember, EPropertyFlags InFlags)
        : TValueProperty<T>(InName, InFlags), Member(InMember)
    {
    }
    // Container must be the start of the object that owns the member. For a class based on UObject
    // that means a UObject pointer, and for a struct a pointer to the struct itself.
    void* ContainerPtrToValuePtr(void* Container) const override
    {
        Owner* Typed;
        // A void pointer made from a UObject* has to be turned back into a UObject* first. The
        // second cast can then adjust the address if UObject is not at the start of Owner, as can
        // happen with several base classes; a direct cast from void would skip that step.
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
template <typename T> class TParamProperty final : public TValueProperty<T>
{
public:
    TParamProperty(FName InName, SIZE_T InOffset, EPropertyFlags InFlags)
        : TValueProperty<T>(InName, InFlags), Offset(InOffset)
    {
    }
    // The offset is in bytes, hence the char pointer: an offset of 8 gives the address 8 bytes
    // into the block. Container must be the start of the parameter block, and the offset must be
    // where a T really lies in it.
    void* ContainerPtrToValuePtr(void* Container) const override { return static_cast<char*>(Container) + Offset; }

private:
    SIZE_T Offset;
};
} // namespace SkarnReflection
