/*
 * Builds the key list of a blackboard asset; a key's id is its index in Keys, so the order of
 * adding fixes the ids.
 */
#include "BehaviorTree/BlackboardData.h"

void UBlackboardData::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

bool UBlackboardData::AddObjectKey(FName KeyName, UClass* BaseClass)
{
    return AddKey(KeyName, EBlackboardKeyType::Object, BaseClass);
}

bool UBlackboardData::AddEnumKey(FName KeyName, UEnum* EnumType)
{
    return AddKey(KeyName, EBlackboardKeyType::Enum, nullptr, EnumType);
}

int32 UBlackboardData::GetKeyID(FName KeyName) const
{
    if (KeyName.IsNone())
        return INDEX_NONE;
    for (int32 i = 0; i < Keys.Num(); ++i)
        if (Keys[i].EntryName == KeyName)
            return i;
    return INDEX_NONE;
}

bool UBlackboardData::AddKey(FName KeyName, EBlackboardKeyType Type, UClass* BaseClass, UEnum* EnumType)
{
    // Names stay unique because a second key of the same name is refused whatever its type;
    // GetKeyID would never reach it.
    if (KeyName.IsNone() || GetKeyID(KeyName) != INDEX_NONE)
        return false;
    FBlackboardEntry Entry;
    Entry.EntryName = KeyName;
    Entry.KeyType = Type;
    Entry.BaseClass = BaseClass;
    Entry.EnumType = EnumType;
    Keys.Add(Entry);
    return true;
}
