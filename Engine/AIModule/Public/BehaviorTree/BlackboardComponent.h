#pragma once
// The values of a blackboard asset's keys, read and written by key name. A name the asset lacks, or a value of
// another type than the key's, changes nothing when written and reads as the type's zero value.
#include "BehaviorTree/BlackboardData.h"
#include "Components/ActorComponent.h"

class UBlackboardComponent : public UActorComponent
{
    REFLECTED_CLASS(UBlackboardComponent, UActorComponent)
public:
    UBlackboardComponent() = default;

    // Takes the asset's keys, every value at its zero. Initialising again from the asset in use keeps the values.
    bool InitializeBlackboard(UBlackboardData& NewAsset);
    UBlackboardData* GetBlackboardAsset() const { return BlackboardAsset; }
    bool HasValidAsset() const { return BlackboardAsset != nullptr; }

    FName GetKeyName(int32 KeyID) const;
    int32 GetKeyID(FName KeyName) const;
    bool IsValidKey(int32 KeyID) const { return KeyID >= 0 && KeyID < Values.Num(); }

    // An object key refuses an object that is not of its base class; none clears it. Objects are held weakly:
    // one that has gone reads as none.
    void SetValueAsObject(const FName& KeyName, UObject* ObjectValue);
    void SetValueAsFloat(const FName& KeyName, float FloatValue);
    void SetValueAsBool(const FName& KeyName, bool BoolValue);
    void SetValueAsVector(const FName& KeyName, FVector VectorValue);
    void SetValueAsName(const FName& KeyName, FName NameValue);
    void SetValueAsInt(const FName& KeyName, int32 IntValue);
    void SetValueAsEnum(const FName& KeyName, uint8 EnumValue);

    UObject* GetValueAsObject(const FName& KeyName) const;
    float GetValueAsFloat(const FName& KeyName) const;
    bool GetValueAsBool(const FName& KeyName) const;
    FVector GetValueAsVector(const FName& KeyName) const;
    FName GetValueAsName(const FName& KeyName) const;
    int32 GetValueAsInt(const FName& KeyName) const;
    uint8 GetValueAsEnum(const FName& KeyName) const;

    // Puts the key's value back to its zero, whatever its type. A missing key: nothing happens.
    void ClearValue(const FName& KeyName);

protected:
    UBlackboardData* BlackboardAsset = nullptr;

private:
    struct FValue
    {
        TWeakObjectPtr<UObject> Object;
        FVector Vector = FVector::ZeroVector;
        FName Name;
        float Float = 0.f;
        int32 Int = 0;
        uint8 Enum = 0;
        bool Bool = false;
    };
    // The value of the named key when it has that type, else none.
    FValue* FindValue(const FName& KeyName, EBlackboardKeyType Type);
    const FValue* FindValue(const FName& KeyName, EBlackboardKeyType Type) const;

    // One per key of the asset, in its order.
    TArray<FValue> Values;
};
