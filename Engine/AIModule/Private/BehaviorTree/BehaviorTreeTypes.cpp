/*
 * Matches a selector's key name to a key id and type in one blackboard asset, and gives readable
 * names to node results and node classes. The typed filter methods all go through AddFilter into
 * AllowedTypes; ResolveSelectedKey looks the name up in the asset and accepts the key only if
 * IsAllowed agrees. Filters have to be added before resolving, since an empty list lets every key
 * through.
 */
#include "BehaviorTree/BehaviorTreeTypes.h"

void FBlackboardKeySelector::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(SelectedKeyName), Flags).Property(REFLECT_FIELD(bNoneIsAllowedValue), Flags);
}

FString UBehaviorTreeTypes::DescribeNodeResult(EBTNodeResult::Type NodeResult)
{
    switch (NodeResult)
    {
    case EBTNodeResult::Succeeded:
        return FString(TEXT("Succeeded"));
    case EBTNodeResult::Failed:
        return FString(TEXT("Failed"));
    case EBTNodeResult::Aborted:
        return FString(TEXT("Aborted"));
    case EBTNodeResult::InProgress:
        return FString(TEXT("InProgress"));
    }
    return FString(TEXT("Unknown"));
}

// Strips at most one known prefix, so a class named BTTask_Wait gives Wait. A name with none of
// them comes back whole, and a null node gives an empty string.
FString UBehaviorTreeTypes::GetShortTypeName(const UObject* Node)
{
    if (!Node)
        return FString();
    FString Name = Node->GetClass()->GetName();
    static const TCHAR* const Prefixes[] = {TEXT("BTTask_"), TEXT("BTDecorator_"), TEXT("BTService_"),
                                            TEXT("BTComposite_")};
    for (const TCHAR* Prefix : Prefixes)
        if (Name.StartsWith(Prefix))
            return Name.RightChop(FString(Prefix).Len());
    return Name;
}

void FBlackboardKeySelector::AddFilter(FName PropertyName, EBlackboardKeyType Type, UClass* AllowedClass)
{
    FBlackboardKeyFilter Filter;
    Filter.FilterName = PropertyName;
    Filter.KeyType = Type;
    Filter.BaseClass = AllowedClass;
    AllowedTypes.Add(Filter);
}

void FBlackboardKeySelector::AddObjectFilter(UObject* Owner, FName PropertyName, UClass* AllowedClass)
{
    (void)Owner;
    AddFilter(PropertyName, EBlackboardKeyType::Object, AllowedClass);
}

void FBlackboardKeySelector::AddVectorFilter(UObject* Owner, FName PropertyName)
{
    (void)Owner;
    AddFilter(PropertyName, EBlackboardKeyType::Vector);
}

void FBlackboardKeySelector::AddFloatFilter(UObject* Owner, FName PropertyName)
{
    (void)Owner;
    AddFilter(PropertyName, EBlackboardKeyType::Float);
}

void FBlackboardKeySelector::AddBoolFilter(UObject* Owner, FName PropertyName)
{
    (void)Owner;
    AddFilter(PropertyName, EBlackboardKeyType::Bool);
}

void FBlackboardKeySelector::AddIntFilter(UObject* Owner, FName PropertyName)
{
    (void)Owner;
    AddFilter(PropertyName, EBlackboardKeyType::Int);
}

void FBlackboardKeySelector::AddNameFilter(UObject* Owner, FName PropertyName)
{
    (void)Owner;
    AddFilter(PropertyName, EBlackboardKeyType::Name);
}

bool FBlackboardKeySelector::IsAllowed(const FBlackboardEntry& Key) const
{
    if (AllowedTypes.Num() == 0)
        return true;
    // One matching filter is enough. With a Float and a Vector filter, an Int key matches neither
    // and is refused.
    for (const FBlackboardKeyFilter& Filter : AllowedTypes)
    {
        if (Filter.KeyType != Key.KeyType)
            continue;
        // An object key of any class says nothing about what it holds, so it fits only a filter of any class.
        if (Filter.KeyType == EBlackboardKeyType::Object && Filter.BaseClass &&
            !(Key.BaseClass && Key.BaseClass->IsChildOf(Filter.BaseClass)))
            continue;
        return true;
    }
    return false;
}

void FBlackboardKeySelector::ResolveSelectedKey(const UBlackboardData& Asset)
{
    // The earlier result goes first, so each early return below leaves the selector unresolved
    // instead of holding an id from another asset.
    ResetResolution();
    if (SelectedKeyName.IsNone())
    {
        if (bNoneIsAllowedValue)
            return;
        // The first fitting key in asset order becomes the choice. Its name is written back, so a
        // later resolve looks for that name and does not choose afresh.
        for (const FBlackboardEntry& Key : Asset.Keys)
            if (IsAllowed(Key))
            {
                SelectedKeyName = Key.EntryName;
                break;
            }
        if (SelectedKeyName.IsNone())
            return;
    }
    const int32 KeyID = Asset.GetKeyID(SelectedKeyName);
    const FBlackboardEntry* Key = Asset.GetKey(KeyID);
    // On a missing or refused key the name stays as it was; only the id shows that nothing was
    // resolved.
    if (!Key || !IsAllowed(*Key))
        return;
    SelectedKeyID = KeyID;
    SelectedKeyType = Key->KeyType;
}

void FBlackboardKeySelector::ResetResolution()
{
    SelectedKeyID = INDEX_NONE;
    // Object is just a resting value here, so test SelectedKeyID and not the type.
    SelectedKeyType = EBlackboardKeyType::Object;
}
