#pragma once
// Script classes: classes made at run time from a native parent, with property defaults set by reflected
// name and native events overridden by callables. They stand in for the editor's blueprints.
//
// Variables. A script class may declare reflected variables of its own, as a blueprint does: a name, a type, a
// default and property flags. Their values live in one block per object, which the object makes as it is built
// (before its native constructor runs) and unmakes in its destructor; the object keeps only a pointer to it, so
// native layouts stay as compiled. The class owns the layout: a script class starts from its parent's layout and
// appends its own variables, so a subclass's block begins with its parent's and a parent's variable sits at the
// same offset in every object of the chain. Each variable is an ordinary property of the class whose value is
// reached through the object's block, so everything that walks properties treats it like a native one: defaults
// by name, copying from the class default object, the collector (object references in variables keep objects
// alive and are nulled once their object is pending kill), lookup and property paths by name, and printing. A
// variable's declared default is set on the class default object, and objects start from their archetype as
// with native properties.
#include "UObject/Reflection.h"

#include <functional>
#include <memory>

namespace SkarnReflection
{
// Resolves "Prop", "Struct.Field", "Component.Prop" or "Array[2].Field" on an object; null when a step is missing,
// an index is out of range or not [digits], or a non-array is indexed.
FProperty* ResolvePropertyPath(UObject* Object, const FString& Path, void*& OutValue);

template <typename T> struct TLambdaTraits : TLambdaTraits<decltype(&T::operator())>
{
};
template <typename L, typename R, typename Self, typename... A> struct TLambdaTraits<R (L::*)(Self*, A...) const>
{
    using Result = R;
    using SelfType = Self;
    using Args = std::tuple<A...>;
};
template <typename L, typename R, typename Self, typename... A> struct TLambdaTraits<R (L::*)(Self*, A...)>
{
    using Result = R;
    using SelfType = Self;
    using Args = std::tuple<A...>;
};

// A script-class variable: a property of type T whose value sits in the object's variable block.
template <typename T>
class TScriptVariableProperty : public SkarnReflection::TValueProperty<T>, public FScriptVariableStorage
{
public:
    TScriptVariableProperty(FName InName, EPropertyFlags InFlags) : SkarnReflection::TValueProperty<T>(InName, InFlags)
    {
    }
    void* ContainerPtrToValuePtr(void* Container) const override
    {
        void* Block = static_cast<UObject*>(Container)->GetScriptVariableBlock();
        checkf(Block, L"Script variable %ls read on an object without variables", *this->GetName());
        return static_cast<char*>(Block) + GetBlockOffset();
    }
    SIZE_T GetValueSize() const override { return sizeof(T); }
    SIZE_T GetValueAlignment() const override { return alignof(T); }
    // Value-initialised: the declared default belongs to the class default object, which objects copy.
    void ConstructValue(void* Value) const override { new (Value) T{}; }
    void DestroyValue(void* Value) const override { static_cast<T*>(Value)->~T(); }
};

// An object reference whose class is given when the script class is built (a script class, say): only objects of
// that class fit it.
class FScriptObjectVariableProperty final : public TScriptVariableProperty<UObject*>
{
public:
    FScriptObjectVariableProperty(FName InName, EPropertyFlags InFlags, UClass* InClass)
        : TScriptVariableProperty<UObject*>(InName, InFlags), Class(InClass)
    {
    }
    UClass* GetPropertyClass() const override { return Class; }
    FString GetCPPType() const override { return Class->GetPrefixedName() + TEXT("*"); }

private:
    UClass* Class;
};
} // namespace SkarnReflection

class FScriptClassBuilder
{
public:
    // Name is the class's reflected name; a taken name gets a numeric suffix.
    FScriptClassBuilder(const FString& Name, UClass* Parent, const FString& PackagePath = TEXT("/Game"));

    // A default for the property at Path ("CombatRegenDelay", "HurtBoxStats.HealthJuice.Max").
    // A value of the property's own type is copied; numbers convert between numeric types; objects and
    // classes are checked against the property's class. A path or type that does not fit stops the program.
    template <typename V> FScriptClassBuilder& Default(const FString& Path, const V& Value)
    {
        using Stored = std::conditional_t<std::is_array_v<V> || std::is_same_v<V, const TCHAR*>, FString, V>;
        Stored Copy = Stored(Value);
        Setters.push_back(
            [Path, Copy](UObject* DefaultObject)
            {
                void* Target = nullptr;
                FProperty* Property = SkarnReflection::ResolvePropertyPath(DefaultObject, Path, Target);
                if (!Property)
                    SkarnReflection::FatalError(FString::Printf(TEXT("Script class %s: no property '%s'"),
                                                                *DefaultObject->GetClass()->GetName(), *Path));
                if (!AssignDefault(Property, Target, Copy))
                    SkarnReflection::FatalError(FString::Printf(TEXT("Script class %s: '%s' is a %s"),
                                                                *DefaultObject->GetClass()->GetName(), *Path,
                                                                *Property->GetCPPType()));
            });
        return *this;
    }
    // Arbitrary set-up of the class default object: `[](ABaseHurtBox* Defaults) { ... }`.
    template <typename F> FScriptClassBuilder& Defaults(F&& Fn)
    {
        using Self = typename SkarnReflection::TLambdaTraits<std::decay_t<F>>::SelfType;
        Setters.push_back([Fn = std::forward<F>(Fn)](UObject* DefaultObject)
                          { Fn(static_cast<Self*>(DefaultObject)); });
        return *this;
    }
    // Runs in the construction of every object of the class, after the native constructor: the place to create
    // the class's own default subobjects, as `[](AMyActor* Self) { Self->CreateDefaultSubobject<...>(...); }`.
    template <typename F> FScriptClassBuilder& Construction(F&& Fn)
    {
        using Self = typename SkarnReflection::TLambdaTraits<std::decay_t<F>>::SelfType;
        Hooks.push_back([Fn = std::forward<F>(Fn)](UObject* Object) { Fn(static_cast<Self*>(Object)); });
        return *this;
    }
    // Overrides a native event: `[](UMyResponse* Self, UCombatEvent* Event, AActor* Owner) { ... }`. The callable's
    // parameters after Self must match the event's.
    template <typename F> FScriptClassBuilder& Override(const FString& EventName, F&& Fn)
    {
        using Traits = SkarnReflection::TLambdaTraits<std::decay_t<F>>;
        AddOverride<F, typename Traits::Result, typename Traits::SelfType>(
            EventName, std::forward<F>(Fn), static_cast<typename Traits::Args*>(nullptr));
        return *this;
    }
    // A variable of the class's own: `.Variable<float>(TEXT("Stamina"), 10.f)`, `.Variable<TArray<AActor*>>(...)`.
    // Any type a native property may have. A name taken by a property of the parent stops the program when built.
    template <typename T>
    FScriptClassBuilder& Variable(const FString& VarName, const T& Default = T(),
                                  EPropertyFlags PropFlags = CPF_EditAnywhere | CPF_BlueprintReadWrite)
    {
        const FName Name(VarName);
        Variables.push_back(
            {[Name, PropFlags](UClass* Class)
             {
                 auto Property = std::make_unique<SkarnReflection::TScriptVariableProperty<T>>(Name, PropFlags);
                 FScriptVariableStorage& Storage = *Property;
                 Class->AddScriptVariable(std::move(Property), Storage);
             },
             [Name, Default](UObject* DefaultObject)
             {
                 FProperty* Property = DefaultObject->GetClass()->FindPropertyByName(Name);
                 Property->CopyValue(Property->ContainerPtrToValuePtr(static_cast<void*>(DefaultObject)), &Default);
             }});
        return *this;
    }
    // An object reference typed by a class known only at run time, such as a script class:
    // `.ObjectVariable(TEXT("Rival"), GolemHurtBoxClass)`. A null class, or a default of another class, stops the
    // program when built.
    FScriptClassBuilder& ObjectVariable(const FString& VarName, UClass* Class, UObject* Default = nullptr,
                                        EPropertyFlags PropFlags = CPF_EditAnywhere | CPF_BlueprintReadWrite);
    // Words about the class by key, as the editor keeps them: `.MetaData(TEXT("DisplayName"), TEXT("lantern"))`.
    FScriptClassBuilder& MetaData(const FString& Key, const FString& Value)
    {
        ClassMetaData.push_back({FName(Key), Value});
        return *this;
    }
    FScriptClassBuilder& Flags(EClassFlags F)
    {
        ExtraFlags |= F;
        return *this;
    }

    // Registers the class and builds its default object. Returns the class.
    UClass* Build();

private:
    template <typename F, typename R, typename Self, typename... A>
    void AddOverride(const FString& EventName, F&& Fn, std::tuple<A...>*)
    {
        using Parms = SkarnReflection::TParms<R, A...>;
        UClass::FOverride Body = [Fn = std::forward<F>(Fn)](UObject* Obj, void* Block)
        {
            SkarnReflection::InvokeOnBlock<R, A...>([&](auto&&... Args) -> R
                                                    { return Fn(static_cast<Self*>(Obj), Args...); },
                                                    Block, std::index_sequence_for<A...>{});
        };
        Overrides.push_back({FName(EventName), typeid(Parms), std::move(Body)});
    }
    template <typename V> static bool AssignDefault(FProperty* Property, void* Target, const V& Value)
    {
        if (Property->IsOfType<V>())
        {
            Property->CopyValue(Target, &Value);
            return true;
        }
        if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>)
            return Property->SetNumericValue(Target, static_cast<double>(Value));
        else if constexpr (std::is_null_pointer_v<V>)
            return Property->SetObjectValue(Target, nullptr) || Property->SetClassValue(Target, nullptr);
        else if constexpr (SkarnReflection::CObjectPointer<V>)
            return Property->SetObjectValue(Target, const_cast<UObject*>(static_cast<const UObject*>(Value)));
        else if constexpr (std::is_same_v<V, UClass*>)
            return Property->SetClassValue(Target, Value);
        else if constexpr (SkarnReflection::TIsSubclassOf<V>::value)
            return Property->SetClassValue(Target, Value.GetRaw());
        else if constexpr (std::is_same_v<V, FString>)
        {
            if (Property->IsOfType<FName>())
                *static_cast<FName*>(Target) = FName(Value);
            else if (Property->IsOfType<FText>())
                *static_cast<FText*>(Target) = FText::FromString(Value);
            else
                return false;
            return true;
        }
        else
            return false;
    }

    struct FPendingVariable
    {
        std::function<void(UClass*)> AddTo;
        std::function<void(UObject*)> SetDefault;
    };
    struct FPendingOverride
    {
        FName Name;
        std::type_index ParmsType;
        UClass::FOverride Body;
    };
    FString Name;
    UClass* Parent;
    FString PackagePath;
    EClassFlags ExtraFlags = CLASS_None;
    std::vector<std::function<void(UObject*)>> Setters;
    std::vector<std::function<void(UObject*)>> Hooks;
    std::vector<FPendingOverride> Overrides;
    std::vector<FPendingVariable> Variables;
    std::vector<std::pair<FName, FString>> ClassMetaData;
};
