#pragma once
// Registration of reflected classes and structs, and calls through the reflection system.
#include "UObject/PropertyTypes.h"
#include "UObject/UObjectGlobals.h"

#include <tuple>
#include <utility>

namespace SkarnReflection
{
// The parameter block of a function: its parameters by value, then its result.
template <typename R, typename... A>
using TParms = std::conditional_t<std::is_void_v<R>, std::tuple<std::decay_t<A>...>,
                                  std::tuple<std::decay_t<A>..., std::decay_t<R>>>;

template <typename Parms, SIZE_T I> SIZE_T TupleOffset()
{
    static const SIZE_T Offset = []
    {
        // The sample needs every parameter and result type to be default-constructible. It is
        // built once per block type and index, because the offset is kept in a static.
        Parms Sample{};
        return static_cast<SIZE_T>(reinterpret_cast<const char*>(&std::get<I>(Sample)) -
                                   reinterpret_cast<const char*>(&Sample));
    }();
    return Offset;
}

// Derives the flags from the declared type, before decay removes the reference: int32 gives
// CPF_Parm alone, const FString& adds the const and reference flags, and float& adds the out and
// reference flags.
template <typename A> constexpr EPropertyFlags ParamFlags()
{
    EPropertyFlags Flags = CPF_Parm;
    if constexpr (std::is_lvalue_reference_v<A>)
    {
        if constexpr (std::is_const_v<std::remove_reference_t<A>>)
            Flags |= CPF_ConstParm | CPF_ReferenceParm;
        else
            Flags |= CPF_OutParm | CPF_ReferenceParm;
    }
    return Flags;
}

// Callers have no path for a return from here: AddParameters, for one, goes on to index Names by
// parameter position after a failed count check.
void FatalError(const FString& Message);

// Describes the block to the reflection system, one property per element. The comma fold runs left
// to right, so parameters are added in declared order, and the result comes last. For bool(const
// FString&, int32&) the block is a tuple of FString, int32 and bool: two names are required, and
// ReturnValue takes the offset of element 2.
template <typename R, typename... A, SIZE_T... I>
void AddParameters(UFunction* Function, const TArray<const TCHAR*>& Names, std::index_sequence<I...>)
{
    using Parms = TParms<R, A...>;
    if (Names.Num() != static_cast<int32>(sizeof...(A)))
        FatalError(FString::Printf(TEXT("Function %s: %d parameter names given for %d parameters"),
                                   *Function->GetName(), Names.Num(), static_cast<int32>(sizeof...(A))));
    (Function->AddParameter(
         std::make_unique<TParamProperty<std::decay_t<A>>>(FName(Names[I]), TupleOffset<Parms, I>(), ParamFlags<A>()),
         false),
     ...);
    if constexpr (!std::is_void_v<R>)
        Function->AddParameter(std::make_unique<TParamProperty<std::decay_t<R>>>(
                                   FName(TEXT("ReturnValue")), TupleOffset<Parms, sizeof...(A)>(),
                                   CPF_Parm | CPF_OutParm | CPF_ReturnParm),
                               true);
}

// Calls Fn with the elements of a parameter block and stores its result in the last element.
template <typename R, typename... A, typename Callable, SIZE_T... I>
void InvokeOnBlock(Callable&& Fn, void* Block, std::index_sequence<I...>)
{
    // The cast is unchecked, so Block must point to a constructed tuple of exactly this type.
    // Elements are passed on as lvalues, which lets a reference parameter write straight into the
    // block, where the caller can read it back.
    auto& Parms = *static_cast<TParms<R, A...>*>(Block);
    if constexpr (std::is_void_v<R>)
        Fn(std::get<I>(Parms)...);
    else
        std::get<sizeof...(A)>(Parms) = Fn(std::get<I>(Parms)...);
}

template <typename R, typename... A> bool HasOutParms()
{
    // A const reference does not count as an out-parameter. With no parameters the fold over ||
    // yields false.
    return ((std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>) || ...);
}

UClass* RegisterNativeClass(const TCHAR* PrefixedName, UClass* Super, SIZE_T Size, UClass::FConstructor Constructor,
                            void (*Reflect)(FClassBuilder&));
UScriptStruct* RegisterNativeStruct(const TCHAR* PrefixedName, const UScriptStruct::FOps& Ops,
                                    void (*Reflect)(FStructBuilder&));
// The native events a class of this prefixed name declares, as its library noted them (in declaration order).
TArray<FString> GetDeclaredNativeEvents(const FString& ClassPrefixedName);

// Gives registration a plain function pointer that creates a T. The constructor taking an
// FObjectInitializer wins when a class has both kinds.
template <typename T> UObject* ConstructNative()
{
    if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
        return new T(FObjectInitializer::Get());
    else
        return new T();
}

template <typename T> UClass* SuperClassOf()
{
    // A type without a Super is the root of its chain and gets a null parent.
    if constexpr (requires { typename T::Super; })
        return T::Super::StaticClass();
    else
        return nullptr;
}
} // namespace SkarnReflection

// Registers what a class exposes, in declaration order. Used inside `TClass::Reflect`.
class FClassBuilder
{
public:
    explicit FClassBuilder(UClass* InClass) : Class(InClass) {}
    UClass* GetClass() const { return Class; }

    FClassBuilder& Flags(EClassFlags F)
    {
        Class->AddClassFlags(F);
        return *this;
    }
    FClassBuilder& Config(const TCHAR* ConfigName)
    {
        Class->SetConfigName(FName(ConfigName));
        return *this;
    }

    template <typename C, typename V>
    FClassBuilder& Property(V C::*Member, const TCHAR* Name, EPropertyFlags PropFlags = CPF_None)
    {
        Class->AddProperty(std::make_unique<SkarnReflection::TMemberProperty<C, V>>(FName(Name), Member, PropFlags));
        return *this;
    }

    // The three Function overloads differ in how they call Fn and which flag they add; each
    // reduces the call to a body taking the object and the arguments. The downcast to C is
    // unchecked, so the function must be processed on an object of that class. ParamNames needs
    // one entry per parameter, so the empty default suits only functions without parameters.
    template <typename C, typename R, typename... A>
    FClassBuilder& Function(R (C::*Fn)(A...), const TCHAR* Name, const TArray<const TCHAR*>& ParamNames = {},
                            EFunctionFlags FuncFlags = FUNC_BlueprintCallable)
    {
        return AddMemberFunction<R, A...>(Name, ParamNames, FuncFlags,
                                          [Fn](UObject* Obj, auto&&... Args) -> R
                                          { return (static_cast<C*>(Obj)->*Fn)(Args...); });
    }
    template <typename C, typename R, typename... A>
    FClassBuilder& Function(R (C::*Fn)(A...) const, const TCHAR* Name, const TArray<const TCHAR*>& ParamNames = {},
                            EFunctionFlags FuncFlags = FUNC_BlueprintCallable)
    {
        return AddMemberFunction<R, A...>(Name, ParamNames, FuncFlags | FUNC_Const,
                                          [Fn](UObject* Obj, auto&&... Args) -> R
                                          { return (static_cast<const C*>(Obj)->*Fn)(Args...); });
    }
    // A static function: the object it is processed on is ignored.
    template <typename R, typename... A>
    FClassBuilder& Function(R (*Fn)(A...), const TCHAR* Name, const TArray<const TCHAR*>& ParamNames = {},
                            EFunctionFlags FuncFlags = FUNC_BlueprintCallable)
    {
        return AddMemberFunction<R, A...>(Name, ParamNames, FuncFlags | FUNC_Static,
                                          [Fn](UObject*, auto&&... Args) -> R { return Fn(Args...); });
    }

    // A native event the class declares with NATIVE_EVENT, registered here among its functions with its flags:
    // `NativeEvent(REFLECT_EVENT(Name), Flags)`.
    using FEventRegistration = void (*)(FClassBuilder&, EFunctionFlags);
    FClassBuilder& NativeEvent(FEventRegistration Register, EFunctionFlags FuncFlags = FUNC_None)
    {
        Register(*this, FuncFlags);
        return *this;
    }

    // A native event, as NATIVE_EVENT registers it: its thunk calls the body virtually, so the most derived native
    // body runs, and it takes the class's next event slot.
    template <typename C, typename R, typename... A>
    FClassBuilder& NativeEvent(R (C::*Impl)(A...), const TCHAR* Name, const TArray<const TCHAR*>& ParamNames,
                               EFunctionFlags FuncFlags, int32& OutSlot)
    {
        AddMemberFunction<R, A...>(Name, ParamNames, FuncFlags | FUNC_Event | FUNC_BlueprintEvent,
                                   [Impl](UObject* Obj, auto&&... Args) -> R
                                   { return (static_cast<C*>(Obj)->*Impl)(Args...); });
        // The slot is given to the function at the end of the class's own list, so this has to
        // follow directly after AddMemberFunction; adding another function in between would put
        // the slot on the wrong one.
        OutSlot = Class->AddEventSlot();
        Class->GetOwnFunctions().Last()->SetEventSlot(OutSlot);
        return *this;
    }

private:
    // Common end of all function registration. The thunk turns an object and a raw block into a
    // typed call: InvokeOnBlock supplies the arguments, and the inner lambda puts the object in
    // front of them. The function also records the type of its block. As that type is decayed,
    // void(float) and void(const float&) share one, and the difference between them survives in
    // the parameter flags.
    template <typename R, typename... A, typename Body>
    FClassBuilder& AddMemberFunction(const FString& Name, const TArray<const TCHAR*>& ParamNames,
                                     EFunctionFlags FuncFlags, Body InBody)
    {
        using Parms = SkarnReflection::TParms<R, A...>;
        auto Thunk = [InBody](UObject* Obj, void* Block)
        {
            SkarnReflection::InvokeOnBlock<R, A...>([&](auto&&... Args) -> R { return InBody(Obj, Args...); }, Block,
                                                    std::index_sequence_for<A...>{});
        };
        FuncFlags |= FUNC_Native | FUNC_Public;
        if (SkarnReflection::HasOutParms<R, A...>())
            FuncFlags |= FUNC_HasOutParms;
        auto Function = std::make_unique<UFunction>(FName(Name), FuncFlags, typeid(Parms), Thunk);
        // The parameters are added while the function is still held here, since the next step
        // moves it into the class.
        SkarnReflection::AddParameters<R, A...>(Function.get(), ParamNames, std::index_sequence_for<A...>{});
        Class->AddFunction(std::move(Function));
        return *this;
    }

    UClass* Class;
};

// Registers the fields of a struct, in declaration order. Used inside `TStruct::Reflect`.
class FStructBuilder
{
public:
    explicit FStructBuilder(UScriptStruct* InStruct) : Struct(InStruct) {}
    // The reflected struct this one derives from; its fields come first.
    template <typename S> FStructBuilder& Parent()
    {
        Struct->SetSuperStruct(S::StaticStruct());
        return *this;
    }
    template <typename S, typename V>
    FStructBuilder& Property(V S::*Member, const TCHAR* Name, EPropertyFlags PropFlags = CPF_None)
    {
        Struct->AddProperty(std::make_unique<SkarnReflection::TMemberProperty<S, V>>(FName(Name), Member, PropFlags));
        return *this;
    }

private:
    UScriptStruct* Struct;
};

template <typename T> UClass* SkarnReflection::TNativeClass<T>::Get()
{
    static UClass* Class =
        RegisterNativeClass(T::StaticPrefixedName(), SuperClassOf<T>(), sizeof(T), &ConstructNative<T>, &T::Reflect);
    return Class;
}

template <typename T> UScriptStruct* SkarnReflection::TNativeStruct<T>::Get()
{
    static UScriptStruct* Struct = []
    {
        UScriptStruct::FOps Ops;
        Ops.Size = sizeof(T);
        Ops.Alignment = alignof(T);
        Ops.Construct = [](void* Dest) { new (Dest) T(); };
        // Copy assigns, so Dest must already hold a constructed T, unlike Construct, which expects
        // raw memory of the size and alignment given above.
        Ops.Copy = [](void* Dest, const void* Src) { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); };
        Ops.Destruct = [](void* Dest) { static_cast<T*>(Dest)->~T(); };
        return RegisterNativeStruct(T::StaticPrefixedName(), Ops, &T::Reflect);
    }();
    return Struct;
}

namespace SkarnReflection
{
// Builds a parameter block from the arguments, runs it with Run(Block, BlockType) and copies out-parameters back.
template <typename R, typename... A, typename Runner, typename... Args>
R CallWithBlock(Runner&& Run, Args&&... Arguments)
{
    using Parms = TParms<R, A...>;
    // Keeps references to the caller's own arguments, because the block holds copies and the
    // out-values must find their way back.
    auto Refs = std::forward_as_tuple(Arguments...);
    // The arguments are named here and therefore lvalues, so even temporaries are copied into the
    // block, not moved. A result slot starts value-initialised, giving Run a constructed object to
    // assign to.
    Parms Block = [&]
    {
        if constexpr (std::is_void_v<R>)
            return Parms(Arguments...);
        else
            return Parms(Arguments..., std::decay_t<R>{});
    }();
    Run(static_cast<void*>(&Block), std::type_index(typeid(Parms)));
    [&]<SIZE_T... I>(std::index_sequence<I...>)
    {
        [[maybe_unused]] auto CopyBack = [&]<SIZE_T J>(std::integral_constant<SIZE_T, J>)
        {
            using ArgT = std::tuple_element_t<J, std::tuple<A...>>;
            // Values go back for non-const lvalue references alone. With parameters (int32&,
            // float) and a bool result, a call with Count = 3 and 1.f starts from the block {3,
            // 1.f, false}; if the function sets the first to 5 and returns true, Count becomes 5,
            // 1.f is left as it was, and element 2 is returned.
            if constexpr (std::is_lvalue_reference_v<ArgT> && !std::is_const_v<std::remove_reference_t<ArgT>>)
                std::get<J>(Refs) = std::get<J>(Block);
        };
        (CopyBack(std::integral_constant<SIZE_T, I>{}), ...);
    }
    (std::index_sequence_for<A...>{});
    if constexpr (!std::is_void_v<R>)
        return std::get<sizeof...(A)>(Block);
}

// Processes the function on Object with a parameter block made from the arguments.
template <typename R, typename... A, typename... Args>
R CallThroughBlock(UObject* Object, UFunction* Function, Args&&... Arguments)
{
    // The block's type goes along with its address, as the void pointer alone says nothing about
    // the layout.
    return CallWithBlock<R, A...>([&](void* Block, std::type_index Type)
                                  { Object->ProcessEvent(Function, Block, Type); },
                                  std::forward<Args>(Arguments)...);
}

// The slow path of a raise: a script override runs on a parameter block, as it would through ProcessEvent. The
// override was checked against the event's parameter block when its class was built.
template <typename R, typename... A, typename C, typename... Args>
R CallEventOverride(C* Object, const FEventOverride& Override, Args&&... Arguments)
{
    UObject* Self = Object;
    // The override unpacks the same TParms layout, so its changes to reference parameters reach
    // the raiser through the usual copy back.
    return CallWithBlock<R, A...>([&](void* Block, std::type_index) { Override(Self, Block); },
                                  std::forward<Args>(Arguments)...);
}

template <typename B, typename C, typename R, typename... A>
void AddNativeEvent(B& Builder, const TCHAR* DeclaringClass, R (C::*Impl)(A...), const TCHAR* Name,
                    const TArray<const TCHAR*>& ParamNames, EFunctionFlags Flags, int32& OutSlot)
{
    // A subclass's Reflect sees its bases' events by name too; registering one again would take the base's slot.
    if (!Builder.GetClass()->GetPrefixedName().Equals(DeclaringClass))
        FatalError(FString::Printf(TEXT("%s: %s is a native event of another class (%s)"),
                                   *Builder.GetClass()->GetName(), Name, DeclaringClass));
    Builder.NativeEvent(Impl, Name, ParamNames, Flags, OutSlot);
}
} // namespace SkarnReflection

// Calls a reflected function by name with arguments of exactly its parameter types; R is its result type.
// Returns false (and leaves Result alone) when the object has no such function.
template <typename R = void, typename... Args>
bool CallFunctionByName(UObject* Object, FName FunctionName, Args&&... Arguments)
{
    // A null object is treated like a missing function.
    UFunction* Function = Object ? Object->FindFunction(FunctionName) : nullptr;
    if (!Function)
        return false;
    // Each argument type is taken as a reference, so a non-const variable receives the function's
    // changes while a const one is left alone. No conversion happens: passing 1.0 for a float
    // parameter makes a block holding a double, which is a different type. For a function with a
    // result, R must be named even though the value is dropped here, since the result is part of
    // the block.
    SkarnReflection::CallThroughBlock<R, std::remove_reference_t<Args>&...>(Object, Function,
                                                                            std::forward<Args>(Arguments)...);
    return true;
}
template <typename R, typename... Args>
bool CallFunctionByNameWithResult(UObject* Object, FName FunctionName, R& OutResult, Args&&... Arguments)
{
    UFunction* Function = Object ? Object->FindFunction(FunctionName) : nullptr;
    if (!Function)
        return false;
    // R is normally deduced from OutResult, so that variable must have the function's exact result
    // type.
    OutResult = SkarnReflection::CallThroughBlock<R, std::remove_reference_t<Args>&...>(
        Object, Function, std::forward<Args>(Arguments)...);
    return true;
}
