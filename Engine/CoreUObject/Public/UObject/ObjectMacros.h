#pragma once
// Flags of objects, classes, properties and functions, and the macros a reflected type's body uses.
#include "CoreMinimal.h"

#include <type_traits>
#include <utility>

#define SKARN_ENUM_FLAG_OPERATORS(E)                                                                                   \
    inline constexpr E operator|(E A, E B)                                                                             \
    {                                                                                                                  \
        return static_cast<E>(static_cast<uint64>(A) | static_cast<uint64>(B));                                        \
    }                                                                                                                  \
    inline constexpr E operator&(E A, E B)                                                                             \
    {                                                                                                                  \
        return static_cast<E>(static_cast<uint64>(A) & static_cast<uint64>(B));                                        \
    }                                                                                                                  \
    inline constexpr E operator~(E A)                                                                                  \
    {                                                                                                                  \
        return static_cast<E>(~static_cast<uint64>(A));                                                                \
    }                                                                                                                  \
    inline E& operator|=(E& A, E B)                                                                                    \
    {                                                                                                                  \
        return A = A | B;                                                                                              \
    }                                                                                                                  \
    inline E& operator&=(E& A, E B)                                                                                    \
    {                                                                                                                  \
        return A = A & B;                                                                                              \
    }

enum EObjectFlags : uint32
{
    RF_NoFlags = 0,
    RF_Public = 1u << 0,
    RF_Standalone = 1u << 1,
    RF_Transactional = 1u << 2,
    RF_ClassDefaultObject = 1u << 3,
    RF_ArchetypeObject = 1u << 4, // a template: a class default object or one of its subobjects
    RF_Transient = 1u << 5,
    RF_DefaultSubObject = 1u << 6,
    RF_RootSet = 1u << 7,
    RF_PendingKill = 1u << 8,
    RF_BeginDestroyed = 1u << 9,
    RF_FinishDestroyed = 1u << 10,
    RF_Unreachable = 1u << 11,
    RF_NeedPostLoad = 1u << 12,
};
SKARN_ENUM_FLAG_OPERATORS(EObjectFlags)

enum EClassFlags : uint32
{
    CLASS_None = 0,
    CLASS_Abstract = 1u << 0,
    CLASS_DefaultConfig = 1u << 1,
    CLASS_Config = 1u << 2,
    CLASS_Transient = 1u << 3,
    CLASS_Native = 1u << 4,
    CLASS_NotPlaceable = 1u << 5,
    CLASS_EditInlineNew = 1u << 6,
    CLASS_DefaultToInstanced = 1u << 7,
    CLASS_CompiledFromBlueprint = 1u << 8, // a script class
    CLASS_Interface = 1u << 9,
    CLASS_Constructed = 1u << 10,
    // Flags a class passes on to its subclasses.
    CLASS_Inherit = CLASS_Transient | CLASS_DefaultConfig | CLASS_Config | CLASS_NotPlaceable | CLASS_EditInlineNew |
                    CLASS_DefaultToInstanced,
};
SKARN_ENUM_FLAG_OPERATORS(EClassFlags)

enum EPropertyFlags : uint64
{
    CPF_None = 0,
    CPF_Edit = 1ull << 0,
    CPF_ConstParm = 1ull << 1,
    CPF_BlueprintVisible = 1ull << 2,
    CPF_BlueprintReadOnly = 1ull << 4,
    CPF_Parm = 1ull << 7,
    CPF_OutParm = 1ull << 8,
    CPF_ReturnParm = 1ull << 10,
    CPF_Transient = 1ull << 13,
    CPF_Config = 1ull << 14,
    CPF_DisableEditOnInstance = 1ull << 16,
    CPF_EditConst = 1ull << 17,
    CPF_InstancedReference = 1ull << 19,
    CPF_BlueprintAssignable = 1ull << 28,
    CPF_BlueprintCallable = 1ull << 29,
    CPF_ReferenceParm = 1ull << 27,
    CPF_AdvancedDisplay = 1ull << 33,
    CPF_DisableEditOnTemplate = 1ull << 37,

    // The specifier spellings content developers know.
    CPF_EditAnywhere = CPF_Edit,
    CPF_EditDefaultsOnly = CPF_Edit | CPF_DisableEditOnInstance,
    CPF_EditInstanceOnly = CPF_Edit | CPF_DisableEditOnTemplate,
    CPF_VisibleAnywhere = CPF_Edit | CPF_EditConst,
    CPF_VisibleDefaultsOnly = CPF_Edit | CPF_EditConst | CPF_DisableEditOnInstance,
    CPF_VisibleInstanceOnly = CPF_Edit | CPF_EditConst | CPF_DisableEditOnTemplate,
    CPF_BlueprintReadWrite = CPF_BlueprintVisible,
    CPF_BlueprintReadOnlyAccess = CPF_BlueprintVisible | CPF_BlueprintReadOnly,
};
SKARN_ENUM_FLAG_OPERATORS(EPropertyFlags)

enum EFunctionFlags : uint32
{
    FUNC_None = 0,
    FUNC_Final = 1u << 0,
    FUNC_BlueprintAuthorityOnly = 1u << 2,
    FUNC_Net = 1u << 6,
    FUNC_Event = 1u << 11,
    FUNC_Static = 1u << 13,
    FUNC_MulticastDelegate = 1u << 14,
    FUNC_Public = 1u << 17,
    FUNC_Private = 1u << 18,
    FUNC_Protected = 1u << 19,
    FUNC_Delegate = 1u << 20,
    FUNC_HasOutParms = 1u << 22,
    FUNC_BlueprintCallable = 1u << 26,
    FUNC_BlueprintEvent = 1u << 27,
    FUNC_BlueprintPure = 1u << 28,
    FUNC_Const = 1u << 30,
    FUNC_Native = 1u << 10,
};
SKARN_ENUM_FLAG_OPERATORS(EFunctionFlags)

class UObject;
class UClass;
class UScriptStruct;
class UEnum;
class FClassBuilder;
class FStructBuilder;
class FObjectInitializer;

// Says what a reflected class is: its class and base. Its registration lives in the .cpp as
// `void TClass::Reflect(FClassBuilder& Class)`.
#define REFLECTED_CLASS(TClass, TSuperClass)                                                                           \
public:                                                                                                                \
    using Super = TSuperClass;                                                                                         \
    using ThisClass = TClass;                                                                                          \
    static UClass* StaticClass()                                                                                       \
    {                                                                                                                  \
        return ::SkarnReflection::TNativeClass<TClass>::Get();                                                         \
    }                                                                                                                  \
    static constexpr const TCHAR* StaticPrefixedName()                                                                 \
    {                                                                                                                  \
        return TEXT(#TClass);                                                                                          \
    }                                                                                                                  \
    static void Reflect(FClassBuilder& Class);                                                                         \
                                                                                                                       \
private:

// Says what a reflected struct is. Registration: `void TStruct::Reflect(FStructBuilder& Struct)` in the .cpp.
#define REFLECTED_STRUCT(TStruct)                                                                                      \
public:                                                                                                                \
    using ThisStruct = TStruct;                                                                                        \
    static UScriptStruct* StaticStruct()                                                                               \
    {                                                                                                                  \
        return ::SkarnReflection::TNativeStruct<TStruct>::Get();                                                       \
    }                                                                                                                  \
    static constexpr const TCHAR* StaticPrefixedName()                                                                 \
    {                                                                                                                  \
        return TEXT(#TStruct);                                                                                         \
    }                                                                                                                  \
    static void Reflect(FStructBuilder& Struct);

// A member and its spelling, for the builders.
#define REFLECT_MEMBER(Member) &ThisClass::Member, TEXT(#Member)
#define REFLECT_FIELD(Member) &ThisStruct::Member, TEXT(#Member)

// A scoped 8-bit enum and its name table, declared together so names cannot drift from values.
#define REFLECTED_ENUM(EnumName, ...)                                                                                  \
    enum class EnumName : uint8                                                                                        \
    {                                                                                                                  \
        __VA_ARGS__                                                                                                    \
    };                                                                                                                 \
    inline const TCHAR* SkarnEnumTypeName(EnumName*)                                                                   \
    {                                                                                                                  \
        return TEXT(#EnumName);                                                                                        \
    }                                                                                                                  \
    inline const char* SkarnEnumEntries(EnumName*)                                                                     \
    {                                                                                                                  \
        return #__VA_ARGS__;                                                                                           \
    }

// A native event, declared in the class body in one line:
//     NATIVE_EVENT(void, Death)
//     NATIVE_EVENT(void, Respond, (UCombatEvent*, Event), (AActor*, Owner))
// declares the wrapper `Respond(Event, Owner)` that raises the event, and the virtual body
// `Respond_Implementation(Event, Owner)` that the class defines in its .cpp and subclasses override. The class's
// Reflect registers each event with one line, placed where it comes among its functions, with its flags:
//     Class.NativeEvent(REFLECT_EVENT(Death))
//     Class.NativeEvent(REFLECT_EVENT(OnBlocked), FUNC_BlueprintCallable)
// (The registration needs the parameter types complete, so it is made in the class's own .cpp.) Every declaration
// is noted as its library loads, so a class whose Reflect leaves one of its events out stops with a message when
// it is built, and so does a Reflect that registers another class's event. Raising an event runs the script
// override of the object's class if there is one, found in the class's event table by the event's slot; otherwise
// it is a plain virtual call of the body. Parameter types containing a comma need an alias.
#define NATIVE_EVENT(R, Name, ...)                                                                                     \
    R Name(SKARN_EVENT_EACH(SKARN_EVENT_PARAM, __VA_ARGS__))                                                           \
    {                                                                                                                  \
        if (const auto* SkarnOverride = ::SkarnReflection::FindEventOverride(this, SkarnEventSlot_##Name))             \
            [[unlikely]]                                                                                               \
            return ::SkarnReflection::CallEventOverride<R SKARN_EVENT_TAIL(SKARN_EVENT_TYPE, __VA_ARGS__)>(            \
                this, *SkarnOverride SKARN_EVENT_TAIL(SKARN_EVENT_NAME, __VA_ARGS__));                                 \
        return Name##_Implementation(SKARN_EVENT_EACH(SKARN_EVENT_NAME, __VA_ARGS__));                                 \
    }                                                                                                                  \
    virtual R Name##_Implementation(SKARN_EVENT_EACH(SKARN_EVENT_PARAM, __VA_ARGS__));                                 \
    static inline int32 SkarnEventSlot_##Name = INDEX_NONE;                                                            \
    static inline const bool SkarnEventDeclared_##Name =                                                               \
        ::SkarnReflection::DeclareNativeEvent(ThisClass::StaticPrefixedName(), TEXT(#Name));                           \
    template <typename B> static void SkarnRegisterEvent_##Name(B& Builder, EFunctionFlags Flags)                      \
    {                                                                                                                  \
        ::SkarnReflection::AddNativeEvent(Builder, ThisClass::StaticPrefixedName(), &ThisClass::Name##_Implementation, \
                                          TEXT(#Name), {SKARN_EVENT_EACH(SKARN_EVENT_TEXT, __VA_ARGS__)}, Flags,       \
                                          SkarnEventSlot_##Name);                                                      \
    }

// What a class's Reflect hands to `NativeEvent` for an event it declares.
#define REFLECT_EVENT(Name) &ThisClass::SkarnRegisterEvent_##Name<FClassBuilder>

// Walking the (Type, Name) pairs of NATIVE_EVENT: a list separated by commas, or each with a leading comma.
#define SKARN_EVENT_TYPE(T, N) T
#define SKARN_EVENT_NAME(T, N) N
#define SKARN_EVENT_PARAM(T, N) T N
#define SKARN_EVENT_TEXT(T, N) TEXT(#N)
#define SKARN_EVENT_CAT(A, B) SKARN_EVENT_CAT_I(A, B)
#define SKARN_EVENT_CAT_I(A, B) A##B
#define SKARN_EVENT_COUNT(...) SKARN_EVENT_COUNT_I(__VA_OPT__(__VA_ARGS__, ) 6, 5, 4, 3, 2, 1, 0)
#define SKARN_EVENT_COUNT_I(A1, A2, A3, A4, A5, A6, N, ...) N
#define SKARN_EVENT_EACH(M, ...) SKARN_EVENT_CAT(SKARN_EVENT_EACH_, SKARN_EVENT_COUNT(__VA_ARGS__))(M, __VA_ARGS__)
#define SKARN_EVENT_EACH_0(M, ...)
#define SKARN_EVENT_EACH_1(M, X1) M X1
#define SKARN_EVENT_EACH_2(M, X1, X2) M X1, M X2
#define SKARN_EVENT_EACH_3(M, X1, X2, X3) M X1, M X2, M X3
#define SKARN_EVENT_EACH_4(M, X1, X2, X3, X4) M X1, M X2, M X3, M X4
#define SKARN_EVENT_EACH_5(M, X1, X2, X3, X4, X5) M X1, M X2, M X3, M X4, M X5
#define SKARN_EVENT_EACH_6(M, X1, X2, X3, X4, X5, X6) M X1, M X2, M X3, M X4, M X5, M X6
#define SKARN_EVENT_TAIL(M, ...) __VA_OPT__(, SKARN_EVENT_EACH(M, __VA_ARGS__))

namespace SkarnReflection
{
// A script class's body for a native event (defined in Class.h).
struct FEventOverride;
// These are defined in Class.h and Reflection.h, which every file that raises or builds an event includes.
template <typename T> const FEventOverride* FindEventOverride(const T* Object, int32 Slot);
template <typename R, typename... A, typename C, typename... Args>
R CallEventOverride(C* Object, const FEventOverride& Override, Args&&... Arguments);
template <typename B, typename C, typename R, typename... A>
void AddNativeEvent(B& Builder, const TCHAR* DeclaringClass, R (C::*Impl)(A...), const TCHAR* Name,
                    const TArray<const TCHAR*>& ParamNames, EFunctionFlags Flags, int32& OutSlot);
// Notes that the class of this prefixed name declares the event (NATIVE_EVENT, as its library loads); a class
// already built that did not register it stops the program. Always true.
bool DeclareNativeEvent(const TCHAR* ClassPrefixedName, const TCHAR* EventName);

template <typename T> struct TNativeClass
{
    static UClass* Get();
};
template <typename T> struct TNativeStruct
{
    static UScriptStruct* Get();
};
} // namespace SkarnReflection
