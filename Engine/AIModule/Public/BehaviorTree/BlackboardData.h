#pragma once
// A blackboard asset: the named, typed keys that a blackboard component holds values for.
#include "CoreUObject.h"

class UEnum;

enum class EBlackboardKeyType : uint8
{
    Object,
    Float,
    Bool,
    Vector,
    Name,
    Int,
    Enum,
};

struct FBlackboardEntry
{
    FName EntryName;
    EBlackboardKeyType KeyType = EBlackboardKeyType::Object;
    // Object keys hold only objects of this class (none means any object).
    UClass* BaseClass = nullptr;
    // Enum keys say which enum their value is of (kept for readers; values are not checked against it).
    UEnum* EnumType = nullptr;
};

class UBlackboardData : public UObject
{
    REFLECTED_CLASS(UBlackboardData, UObject)
public:
    UBlackboardData() = default;

    // Adding a key whose name is taken, or is none, adds nothing and returns false.
    bool AddObjectKey(FName KeyName, UClass* BaseClass = nullptr);
    bool AddFloatKey(FName KeyName) { return AddKey(KeyName, EBlackboardKeyType::Float); }
    bool AddBoolKey(FName KeyName) { return AddKey(KeyName, EBlackboardKeyType::Bool); }
    bool AddVectorKey(FName KeyName) { return AddKey(KeyName, EBlackboardKeyType::Vector); }
    bool AddNameKey(FName KeyName) { return AddKey(KeyName, EBlackboardKeyType::Name); }
    bool AddIntKey(FName KeyName) { return AddKey(KeyName, EBlackboardKeyType::Int); }
    bool AddEnumKey(FName KeyName, UEnum* EnumType = nullptr);

    // The key's index in Keys, or INDEX_NONE.
    int32 GetKeyID(FName KeyName) const;
    const FBlackboardEntry* GetKey(int32 KeyID) const { return Keys.IsValidIndex(KeyID) ? &Keys[KeyID] : nullptr; }
    int32 GetNumKeys() const { return Keys.Num(); }

    TArray<FBlackboardEntry> Keys;

private:
    bool AddKey(FName KeyName, EBlackboardKeyType Type, UClass* BaseClass = nullptr, UEnum* EnumType = nullptr);
};
