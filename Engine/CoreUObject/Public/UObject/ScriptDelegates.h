/*
 * Turns a handler written as a member pointer into an object and name pair, and later calls it
 * with its arguments packed in one tuple. The macros at the end supply both the pointer, whose
 * type is checked at compile time, and the name, which is what gets stored. Binding passes the
 * tuple's type to CheckHandler, and calling passes the same type to Invoke, so both ends agree on
 * the block's layout. The multicast template keeps an ordered list of pairs, the single-cast one a
 * single pair that can also carry a return value.
 */
#pragma once
// Dynamic delegates: bindings of (weak object, function name), run through the reflection system.
#include "UObject/Class.h"
#include "UObject/WeakObjectPtr.h"

#include <tuple>

// Holds its object weakly, so a binding does not keep the object alive and can outlast it. Default
// construction gives the same state as Unbind: no object and NAME_None.
struct FScriptDelegate
{
    FScriptDelegate() = default;
    FScriptDelegate(UObject* InObject, FName InFunctionName) : Object(InObject), FunctionName(InFunctionName) {}
    void BindUFunction(UObject* InObject, FName InFunctionName)
    {
        Object = InObject;
        FunctionName = InFunctionName;
    }
    bool IsBound() const;
    // Passing true also matches an object that is pending kill, so its bindings can still be found
    // and removed. A null InObject matches any binding whose object no longer resolves.
    bool IsBoundToObject(const UObject* InObject) const { return Object.Get(true) == InObject; }
    UObject* GetUObject() const { return Object.Get(); }
    FName GetFunctionName() const { return FunctionName; }
    void Unbind()
    {
        Object.Reset();
        FunctionName = NAME_None;
    }
    friend bool operator==(const FScriptDelegate& A, const FScriptDelegate& B)
    {
        return A.Object == B.Object && A.FunctionName == B.FunctionName;
    }

private:
    FWeakObjectPtr Object;
    FName FunctionName;
};

namespace SkarnDelegates
{
// "&AHitBox::OnBeginOverlap" -> "OnBeginOverlap": only the part after the last "::" counts.
FName FunctionNameFromSpelling(const TCHAR* Spelling);
// Checks at bind time that the handler is a reflected function whose parameter block matches.
void CheckHandler(UObject* Object, FName FunctionName, std::type_index ParmsType);
// Runs the bound function with a parameter block; false when the object or function is gone.
bool Invoke(const FScriptDelegate& Binding, void* Parms, std::type_index ParmsType);

// Declared without a body: only the specialisation for two tuples can be used.
template <typename A, typename B> struct TSameDecayedArgs;
template <typename... A, typename... B> struct TSameDecayedArgs<std::tuple<A...>, std::tuple<B...>>
{
    // Decay drops references and top-level const, so a handler taking (const FString&, float) fits
    // a delegate declared with (FString, float). Lists of different lengths are simply different
    // tuple types and give false.
    static constexpr bool Value = std::is_same_v<std::tuple<std::decay_t<A>...>, std::tuple<std::decay_t<B>...>>;
};
} // namespace SkarnDelegates

// Base of every DECLARE_DYNAMIC_MULTICAST_DELEGATE type.
template <typename... ParamTypes> class TBaseDynamicMulticastDelegate
{
public:
    using FParms = std::tuple<std::decay_t<ParamTypes>...>;
    static constexpr bool bIsDynamicMulticastDelegate = true;

    // The member pointer is unnamed because only its type matters: it lets the compiler deduce
    // HandlerParams. The call itself goes through FunctionName.
    template <typename UserClass, typename... HandlerParams>
    void __Internal_AddDynamic(UserClass* Object, void (UserClass::*)(HandlerParams...), FName FunctionName)
    {
        static_assert(SkarnDelegates::TSameDecayedArgs<std::tuple<ParamTypes...>, std::tuple<HandlerParams...>>::Value,
                      "Handler parameters do not match the delegate signature");
        SkarnDelegates::CheckHandler(Object, FunctionName, typeid(FParms));
        // Duplicates are not filtered here: a pair added twice is called twice per broadcast and
        // needs two removals.
        InvocationList.Add(FScriptDelegate(Object, FunctionName));
    }
    template <typename UserClass, typename... HandlerParams>
    void __Internal_AddUniqueDynamic(UserClass* Object, void (UserClass::*Fn)(HandlerParams...), FName FunctionName)
    {
        // Fn is handed on so that the signature check in __Internal_AddDynamic still applies; it
        // happens at compile time, even if the pair turns out to be bound already.
        if (!Contains(Object, FunctionName))
            __Internal_AddDynamic(Object, Fn, FunctionName);
    }
    template <typename UserClass, typename... HandlerParams>
    void __Internal_RemoveDynamic(UserClass* Object, void (UserClass::*)(HandlerParams...), FName FunctionName)
    {
        Remove(Object, FunctionName);
    }
    template <typename UserClass, typename... HandlerParams>
    bool __Internal_IsAlreadyBound(UserClass* Object, void (UserClass::*)(HandlerParams...), FName FunctionName) const
    {
        return Contains(Object, FunctionName);
    }

    // By name, for content that binds without a member pointer.
    void AddUFunction(UObject* Object, FName FunctionName)
    {
        // With no member pointer there is nothing to check at compile time, so CheckHandler is the
        // only test of the signature on this path.
        SkarnDelegates::CheckHandler(Object, FunctionName, typeid(FParms));
        InvocationList.Add(FScriptDelegate(Object, FunctionName));
    }
    bool Contains(const UObject* Object, FName FunctionName) const
    {
        for (const FScriptDelegate& D : InvocationList)
            if (D.IsBoundToObject(Object) && D.GetFunctionName() == FunctionName)
                return true;
        return false;
    }
    // Removes the first binding of this pair.
    void Remove(const UObject* Object, FName FunctionName)
    {
        for (int32 i = 0; i < InvocationList.Num(); ++i)
            if (InvocationList[i].IsBoundToObject(Object) && InvocationList[i].GetFunctionName() == FunctionName)
            {
                // Returning straight after the removal means the shifted indices are never used.
                // With A, B, A in the list, removing A leaves B, A.
                InvocationList.RemoveAt(i);
                return;
            }
    }
    void RemoveAll(const UObject* Object)
    {
        // Matches on the object alone, so its bindings go whatever function they name.
        InvocationList.RemoveAll([Object](const FScriptDelegate& D) { return D.IsBoundToObject(Object); });
    }
    void Clear() { InvocationList.Empty(); }
    bool IsBound() const
    {
        for (const FScriptDelegate& D : InvocationList)
            if (D.IsBound())
                return true;
        return false;
    }
    // Counts stored entries, including those whose object has gone, so it can be above zero while
    // IsBound is false.
    int32 NumBindings() const { return InvocationList.Num(); }
    const TArray<FScriptDelegate>& GetInvocationList() const { return InvocationList; }

    // Calls every binding present when the broadcast starts, in the order they were added; bindings
    // whose object has gone are skipped. Handlers may bind, unbind and destroy during the broadcast.
    void Broadcast(ParamTypes... Params) const
    {
        // The loop runs over a copy because a handler may change InvocationList, which would upset
        // iteration over the list itself. If A's handler removes B and adds C while A and B are
        // being called, B is still called and C waits for the next broadcast.
        const TArray<FScriptDelegate> Snapshot = InvocationList;
        for (const FScriptDelegate& Binding : Snapshot)
        {
            // Built afresh for each binding, so a handler that changes its parameters does not
            // affect the next one. Params are copied, not moved, since later bindings need them
            // too.
            FParms Parms(Params...);
            SkarnDelegates::Invoke(Binding, &Parms, typeid(FParms));
        }
    }

private:
    TArray<FScriptDelegate> InvocationList;
};

// Base of every DECLARE_DYNAMIC_DELEGATE type: one binding.
template <typename RetType, typename... ParamTypes> class TBaseDynamicDelegate
{
public:
    using FParms = std::conditional_t<std::is_void_v<RetType>, std::tuple<std::decay_t<ParamTypes>...>,
                                      std::tuple<std::decay_t<ParamTypes>..., RetType>>;
    static constexpr bool bIsDynamicDelegate = true;

    template <typename UserClass, typename HandlerRet, typename... HandlerParams>
    void __Internal_BindDynamic(UserClass* Object, HandlerRet (UserClass::*)(HandlerParams...), FName FunctionName)
    {
        // Unlike parameters, the return type must match exactly, without decay.
        static_assert(std::is_same_v<RetType, HandlerRet>, "Handler return type does not match the delegate");
        static_assert(SkarnDelegates::TSameDecayedArgs<std::tuple<ParamTypes...>, std::tuple<HandlerParams...>>::Value,
                      "Handler parameters do not match the delegate signature");
        SkarnDelegates::CheckHandler(Object, FunctionName, typeid(FParms));
        // Replaces any earlier binding; a single-cast delegate holds one handler at a time.
        Binding = FScriptDelegate(Object, FunctionName);
    }
    void BindUFunction(UObject* Object, FName FunctionName)
    {
        SkarnDelegates::CheckHandler(Object, FunctionName, typeid(FParms));
        Binding = FScriptDelegate(Object, FunctionName);
    }
    bool IsBound() const { return Binding.IsBound(); }
    bool IsBoundToObject(const UObject* Object) const { return Binding.IsBoundToObject(Object); }
    void Unbind() { Binding.Unbind(); }
    FName GetFunctionName() const { return Binding.GetFunctionName(); }
    UObject* GetUObject() const { return Binding.GetUObject(); }

    bool ExecuteIfBound(ParamTypes... Params) const requires std::is_void_v<RetType>
    {
        FParms Parms(Params...);
        return SkarnDelegates::Invoke(Binding, &Parms, typeid(FParms));
    }
    RetType Execute(ParamTypes... Params) const
    {
        if constexpr (std::is_void_v<RetType>)
        {
            FParms Parms(Params...);
            SkarnDelegates::Invoke(Binding, &Parms, typeid(FParms));
        }
        else
        {
            // The result slot comes after the parameters and starts value-initialised. Invoke's
            // answer is ignored, so when the object or function is gone the caller gets that
            // default, such as 0 for an int32.
            FParms Parms(Params..., RetType());
            SkarnDelegates::Invoke(Binding, &Parms, typeid(FParms));
            // With two parameters, elements 0 and 1 are the arguments and element 2 is the result.
            return std::get<sizeof...(ParamTypes)>(Parms);
        }
    }
    friend bool operator==(const TBaseDynamicDelegate& A, const TBaseDynamicDelegate& B)
    {
        return A.Binding == B.Binding;
    }

private:
    FScriptDelegate Binding;
};

// FuncName is used twice, as a pointer and as its own source text, so it must be spelt out as
// &Class::Function. A variable holding the pointer would yield the variable's name instead.
#define AddDynamic(UserObject, FuncName)                                                                               \
    __Internal_AddDynamic(UserObject, FuncName, ::SkarnDelegates::FunctionNameFromSpelling(TEXT(#FuncName)))
#define AddUniqueDynamic(UserObject, FuncName)                                                                         \
    __Internal_AddUniqueDynamic(UserObject, FuncName, ::SkarnDelegates::FunctionNameFromSpelling(TEXT(#FuncName)))
// Derives the name the same way as AddDynamic, which is what makes the stored pair match.
#define RemoveDynamic(UserObject, FuncName)                                                                            \
    __Internal_RemoveDynamic(UserObject, FuncName, ::SkarnDelegates::FunctionNameFromSpelling(TEXT(#FuncName)))
#define IsAlreadyBound(UserObject, FuncName)                                                                           \
    __Internal_IsAlreadyBound(UserObject, FuncName, ::SkarnDelegates::FunctionNameFromSpelling(TEXT(#FuncName)))
#define BindDynamic(UserObject, FuncName)                                                                              \
    __Internal_BindDynamic(UserObject, FuncName, ::SkarnDelegates::FunctionNameFromSpelling(TEXT(#FuncName)))
