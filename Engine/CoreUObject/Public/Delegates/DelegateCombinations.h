/*
 * Macros that turn a delegate name and its parameter types into a C++ type. The plain forms are
 * aliases of TBaseDelegate or TMulticastDelegate, so two names with the same signature are the
 * same type. The dynamic forms each define a new struct, which gains from SKARN_DELEGATE_BODY
 * static functions giving its name and parameter names as text. In both groups the macro name
 * tells how many parameters to pass, and the expansion supplies its own closing semicolon.
 */
#pragma once
// Declaring delegate types. Native ones name only their parameter types. Dynamic ones carry their signature's name
// and parameter names, so the package can register them as "<Name>__DelegateSignature".
#include "Delegates/DelegateSignatureImpl.h"
#include "UObject/ScriptDelegates.h"

// The void in front is the return type; TBaseDelegate takes it first and the parameter types after
// it. DECLARE_DELEGATE_TwoParams(FOnMove, int32, float) makes FOnMove a TBaseDelegate<void, int32,
// float>.
#define DECLARE_DELEGATE(DelegateName) typedef TBaseDelegate<void> DelegateName;
// The preprocessor splits arguments at each comma outside parentheses, so a type such as
// TMap<int32, float> counts as two. Give it an alias first and pass the alias. This holds for all
// the macros here.
#define DECLARE_DELEGATE_OneParam(DelegateName, T1) typedef TBaseDelegate<void, T1> DelegateName;
#define DECLARE_DELEGATE_TwoParams(DelegateName, T1, T2) typedef TBaseDelegate<void, T1, T2> DelegateName;
#define DECLARE_DELEGATE_ThreeParams(DelegateName, T1, T2, T3) typedef TBaseDelegate<void, T1, T2, T3> DelegateName;
#define DECLARE_DELEGATE_FourParams(DelegateName, T1, T2, T3, T4)                                                      \
    typedef TBaseDelegate<void, T1, T2, T3, T4> DelegateName;
#define DECLARE_DELEGATE_FiveParams(DelegateName, T1, T2, T3, T4, T5)                                                  \
    typedef TBaseDelegate<void, T1, T2, T3, T4, T5> DelegateName;

// The return type comes before the name, while the parameter types follow it.
// DECLARE_DELEGATE_RetVal_OneParam(bool, FCanUse, int32) makes FCanUse a TBaseDelegate<bool,
// int32>.
#define DECLARE_DELEGATE_RetVal(R, DelegateName) typedef TBaseDelegate<R> DelegateName;
#define DECLARE_DELEGATE_RetVal_OneParam(R, DelegateName, T1) typedef TBaseDelegate<R, T1> DelegateName;
#define DECLARE_DELEGATE_RetVal_TwoParams(R, DelegateName, T1, T2) typedef TBaseDelegate<R, T1, T2> DelegateName;
#define DECLARE_DELEGATE_RetVal_ThreeParams(R, DelegateName, T1, T2, T3)                                               \
    typedef TBaseDelegate<R, T1, T2, T3> DelegateName;
#define DECLARE_DELEGATE_RetVal_FourParams(R, DelegateName, T1, T2, T3, T4)                                            \
    typedef TBaseDelegate<R, T1, T2, T3, T4> DelegateName;
#define DECLARE_DELEGATE_RetVal_FiveParams(R, DelegateName, T1, T2, T3, T4, T5)                                        \
    typedef TBaseDelegate<R, T1, T2, T3, T4, T5> DelegateName;

// The return type is fixed to void and there is no RetVal form, as a call to many listeners has no
// single result to return.
#define DECLARE_MULTICAST_DELEGATE(DelegateName) typedef TMulticastDelegate<void> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, T1) typedef TMulticastDelegate<void, T1> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, T1, T2)                                                     \
    typedef TMulticastDelegate<void, T1, T2> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, T1, T2, T3)                                               \
    typedef TMulticastDelegate<void, T1, T2, T3> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_FourParams(DelegateName, T1, T2, T3, T4)                                            \
    typedef TMulticastDelegate<void, T1, T2, T3, T4> DelegateName;
#define DECLARE_MULTICAST_DELEGATE_FiveParams(DelegateName, T1, T2, T3, T4, T5)                                        \
    typedef TMulticastDelegate<void, T1, T2, T3, T4, T5> DelegateName;

// Must expand inside a struct, as it defines static members. #DelegateName turns the name into
// text with its leading F kept; FPackageRegistrar::SignatureFunctionName is what strips the F and
// adds the suffix. The further arguments arrive as ready-made string literals and become the
// returned list; with none given, the braces are empty and so is the list.
#define SKARN_DELEGATE_BODY(DelegateName, ...)                                                                         \
    static const TCHAR* StaticSignatureName()                                                                          \
    {                                                                                                                  \
        return TEXT(#DelegateName);                                                                                    \
    }                                                                                                                  \
    static TArray<const TCHAR*> StaticParamNames()                                                                     \
    {                                                                                                                  \
        return {__VA_ARGS__};                                                                                          \
    }

// A struct and not a typedef, because the static name functions belong to one declaration: two
// delegates with equal parameters still have to report different names.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName)                                                               \
    struct DelegateName : public TBaseDynamicMulticastDelegate<>                                                       \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName)                                                                              \
    };
// Each type is followed by its parameter name. DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnHit,
// float, Damage) gives a struct FOnHit over TBaseDynamicMulticastDelegate<float> whose
// StaticParamNames returns one entry, Damage.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(DelegateName, T1, P1)                                              \
    struct DelegateName : public TBaseDynamicMulticastDelegate<T1>                                                     \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName, TEXT(#P1))                                                                   \
    };
// #P1 is applied here and not in the shared body, so the text is the name as written in the
// declaration, even if a macro of that name exists.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(DelegateName, T1, P1, T2, P2)                                     \
    struct DelegateName : public TBaseDynamicMulticastDelegate<T1, T2>                                                 \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName, TEXT(#P1), TEXT(#P2))                                                        \
    };
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(DelegateName, T1, P1, T2, P2, T3, P3)                           \
    struct DelegateName : public TBaseDynamicMulticastDelegate<T1, T2, T3>                                             \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName, TEXT(#P1), TEXT(#P2), TEXT(#P3))                                             \
    };
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(DelegateName, T1, P1, T2, P2, T3, P3, T4, P4)                    \
    struct DelegateName : public TBaseDynamicMulticastDelegate<T1, T2, T3, T4>                                         \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName, TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4))                                  \
    };
// The base gets the types and the body gets the names, in the same order. Position is the link
// between them: entry 0 of StaticParamNames names T1 and entry 4 names T5.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(DelegateName, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5)            \
    struct DelegateName : public TBaseDynamicMulticastDelegate<T1, T2, T3, T4, T5>                                     \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName, TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4), TEXT(#P5))                       \
    };

// TBaseDynamicDelegate takes the return type as its first argument, here void, while
// TBaseDynamicMulticastDelegate above takes parameter types alone.
#define DECLARE_DYNAMIC_DELEGATE(DelegateName)                                                                         \
    struct DelegateName : public TBaseDynamicDelegate<void>                                                            \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName)                                                                              \
    };
#define DECLARE_DYNAMIC_DELEGATE_OneParam(DelegateName, T1, P1)                                                        \
    struct DelegateName : public TBaseDynamicDelegate<void, T1>                                                        \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName, TEXT(#P1))                                                                   \
    };
#define DECLARE_DYNAMIC_DELEGATE_TwoParams(DelegateName, T1, P1, T2, P2)                                               \
    struct DelegateName : public TBaseDynamicDelegate<void, T1, T2>                                                    \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName, TEXT(#P1), TEXT(#P2))                                                        \
    };
// The return type goes to the base alone; the body records the delegate name and an empty
// parameter list, so the return type has no entry in StaticParamNames.
#define DECLARE_DYNAMIC_DELEGATE_RetVal(RetValType, DelegateName)                                                      \
    struct DelegateName : public TBaseDynamicDelegate<RetValType>                                                      \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName)                                                                              \
    };
