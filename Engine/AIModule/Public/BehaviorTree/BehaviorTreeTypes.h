#pragma once
// The values behaviour-tree nodes trade in: results, memory init types, description verbosity, and the key selector
// through which a node names a blackboard key.
#include "BehaviorTree/BlackboardData.h"

namespace EBTNodeResult
{
enum Type : uint8
{
    Succeeded,
    Failed,
    Aborted,
    InProgress,
};
} // namespace EBTNodeResult

namespace EBTMemoryInit
{
enum Type : uint8
{
    // A tree's memory made for a start of the tree.
    Initialize,
    // A subtree's memory brought back after it was left; the runner runs no subtrees, so only callers use it.
    RestoreSubtree,
};
} // namespace EBTMemoryInit

namespace EBTDescriptionVerbosity
{
enum Type : uint8
{
    Basic,
    Detailed,
};
} // namespace EBTDescriptionVerbosity

struct UBehaviorTreeTypes
{
    // "Succeeded", "Failed", "Aborted", "InProgress"; "Unknown" for anything else.
    static FString DescribeNodeResult(EBTNodeResult::Type NodeResult);
    // The node's class name without the engine's node prefixes ("BTTask_Wait" is "Wait").
    static FString GetShortTypeName(const UObject* Node);
};

// One kind of key a selector accepts; object filters name the base class the key's own base class must derive
// from.
struct FBlackboardKeyFilter
{
    FName FilterName;
    EBlackboardKeyType KeyType = EBlackboardKeyType::Object;
    UClass* BaseClass = nullptr;
};

// A node's reference to a blackboard key by name. The tree resolves it against its blackboard asset before its
// first start: a selected key that exists and passes a filter (or any key when there are no filters) is kept with
// its id; a missing or refused key resolves to none. With no key selected and bNoneIsAllowedValue unset the first
// key of the asset that passes the filters is taken; with bNoneIsAllowedValue set none stays none.
struct FBlackboardKeySelector
{
    REFLECTED_STRUCT(FBlackboardKeySelector)

    FName SelectedKeyName;
    bool bNoneIsAllowedValue = false;
    TArray<FBlackboardKeyFilter> AllowedTypes;

    void AddObjectFilter(UObject* Owner, FName PropertyName, UClass* AllowedClass);
    void AddVectorFilter(UObject* Owner, FName PropertyName);
    void AddFloatFilter(UObject* Owner, FName PropertyName);
    void AddBoolFilter(UObject* Owner, FName PropertyName);
    void AddIntFilter(UObject* Owner, FName PropertyName);
    void AddNameFilter(UObject* Owner, FName PropertyName);

    bool IsAllowed(const FBlackboardEntry& Key) const;
    void ResolveSelectedKey(const UBlackboardData& Asset);
    // Forgets what was resolved, as for a tree without a blackboard asset.
    void ResetResolution();

    bool IsSet() const { return SelectedKeyID != INDEX_NONE; }
    bool IsNone() const { return !IsSet(); }
    FName GetSelectedKeyName() const { return IsSet() ? SelectedKeyName : NAME_None; }
    int32 GetSelectedKeyID() const { return SelectedKeyID; }
    // Meaningful only while IsSet.
    EBlackboardKeyType GetSelectedKeyType() const { return SelectedKeyType; }

private:
    void AddFilter(FName PropertyName, EBlackboardKeyType Type, UClass* AllowedClass = nullptr);

    int32 SelectedKeyID = INDEX_NONE;
    EBlackboardKeyType SelectedKeyType = EBlackboardKeyType::Object;
};
