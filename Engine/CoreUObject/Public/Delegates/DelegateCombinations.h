#pragma once
// Declaring dynamic delegate types. Each carries its signature's name and parameter names, so the
// package can register it as "<Name>__DelegateSignature".
#include "UObject/ScriptDelegates.h"

#define SKARN_DELEGATE_BODY(DelegateName, ...)                                                                         \
    static const TCHAR* StaticSignatureName()                                                                          \
    {                                                                                                                  \
        return TEXT(#DelegateName);                                                                                    \
    }                                                                                                                  \
    static TArray<const TCHAR*> StaticParamNames()                                                                     \
    {                                                                                                                  \
        return {__VA_ARGS__};                                                                                          \
    }

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName)                                                               \
    struct DelegateName : public TBaseDynamicMulticastDelegate<>                                                       \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName)                                                                              \
    };
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(DelegateName, T1, P1)                                              \
    struct DelegateName : public TBaseDynamicMulticastDelegate<T1>                                                     \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName, TEXT(#P1))                                                                   \
    };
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
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(DelegateName, T1, P1, T2, P2, T3, P3, T4, P4, T5, P5)            \
    struct DelegateName : public TBaseDynamicMulticastDelegate<T1, T2, T3, T4, T5>                                     \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName, TEXT(#P1), TEXT(#P2), TEXT(#P3), TEXT(#P4), TEXT(#P5))                       \
    };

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
#define DECLARE_DYNAMIC_DELEGATE_RetVal(RetValType, DelegateName)                                                      \
    struct DelegateName : public TBaseDynamicDelegate<RetValType>                                                      \
    {                                                                                                                  \
        SKARN_DELEGATE_BODY(DelegateName)                                                                              \
    };
