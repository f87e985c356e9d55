#pragma once
// Flags of objects, classes, properties and functions, and the macros a reflected type's body uses.
#include "CoreMinimal.h"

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

namespace SkarnReflection
{
template <typename T> struct TNativeClass
{
    static UClass* Get();
};
template <typename T> struct TNativeStruct
{
    static UScriptStruct* Get();
};
} // namespace SkarnReflection
