/*
 * Holds the run-time values of one blackboard asset, in an array that runs parallel to the asset's
 * key list: the key with id 2 has its value in Values[2]. InitializeBlackboard has to come first,
 * as without an asset no key name resolves. The typed setters and getters go through FindValue,
 * which turns a name into a slot and refuses a key of another type. A refused write changes
 * nothing, and a refused read gives the type's empty value.
 */
#include "BehaviorTree/BlackboardComponent.h"

void UBlackboardComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(BlackboardAsset), CPF_None)
        .Function(REFLECT_MEMBER(SetValueAsObject), {TEXT("KeyName"), TEXT("ObjectValue")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(SetValueAsFloat), {TEXT("KeyName"), TEXT("FloatValue")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(SetValueAsBool), {TEXT("KeyName"), TEXT("BoolValue")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(SetValueAsVector), {TEXT("KeyName"), TEXT("VectorValue")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(SetValueAsName), {TEXT("KeyName"), TEXT("NameValue")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(SetValueAsInt), {TEXT("KeyName"), TEXT("IntValue")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(SetValueAsEnum), {TEXT("KeyName"), TEXT("EnumValue")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(GetValueAsObject), {TEXT("KeyName")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetValueAsFloat), {TEXT("KeyName")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetValueAsBool), {TEXT("KeyName")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetValueAsVector), {TEXT("KeyName")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetValueAsName), {TEXT("KeyName")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetValueAsInt), {TEXT("KeyName")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetValueAsEnum), {TEXT("KeyName")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(ClearValue), {TEXT("KeyName")}, FUNC_BlueprintCallable);
}

bool UBlackboardComponent::InitializeBlackboard(UBlackboardData& NewAsset)
{
    // The same asset again keeps what was written; its key list may have grown since.
    if (BlackboardAsset != &NewAsset)
        Values.Reset();
    BlackboardAsset = &NewAsset;
    // Keeps one slot for each key. If the same asset grew from three keys to five, slots 0 to 2
    // keep their values and slots 3 and 4 are new; this works because the asset appends new keys
    // at the end, so old ids stay put.
    Values.SetNum(NewAsset.GetNumKeys());
    return true;
}

FName UBlackboardComponent::GetKeyName(int32 KeyID) const
{
    const FBlackboardEntry* Entry = BlackboardAsset ? BlackboardAsset->GetKey(KeyID) : nullptr;
    return Entry ? Entry->EntryName : NAME_None;
}

int32 UBlackboardComponent::GetKeyID(FName KeyName) const
{
    // Both a missing asset and an id that IsValidKey refuses end as INDEX_NONE, so callers have a
    // single value to test.
    const int32 KeyID = BlackboardAsset ? BlackboardAsset->GetKeyID(KeyName) : INDEX_NONE;
    return IsValidKey(KeyID) ? KeyID : INDEX_NONE;
}

UBlackboardComponent::FValue* UBlackboardComponent::FindValue(const FName& KeyName, EBlackboardKeyType Type)
{
    // Shares the lookup of the const overload. Casting the const away is sound because this
    // overload runs only on a non-const component, which owns the slot.
    return const_cast<FValue*>(static_cast<const UBlackboardComponent*>(this)->FindValue(KeyName, Type));
}

const UBlackboardComponent::FValue* UBlackboardComponent::FindValue(const FName& KeyName, EBlackboardKeyType Type) const
{
    const int32 KeyID = GetKeyID(KeyName);
    // The id is tested before the asset is touched: GetKeyID gives INDEX_NONE when there is no
    // asset, so the right-hand side never reads through a null pointer.
    if (KeyID == INDEX_NONE || BlackboardAsset->Keys[KeyID].KeyType != Type)
        return nullptr;
    return &Values[KeyID];
}

// Stores the object only if it fits the key's base class; an object of another class leaves the
// old value in place. Null skips the class check, so it can empty any object key, and a key
// without a base class takes every object.
void UBlackboardComponent::SetValueAsObject(const FName& KeyName, UObject* ObjectValue)
{
    FValue* Value = FindValue(KeyName, EBlackboardKeyType::Object);
    if (!Value)
        return;
    // FindValue has succeeded by now, so the asset is set and this second lookup gives a valid
    // index.
    const UClass* BaseClass = BlackboardAsset->Keys[GetKeyID(KeyName)].BaseClass;
    if (ObjectValue && BaseClass && !ObjectValue->IsA(BaseClass))
        return;
    Value->Object = ObjectValue;
}

void UBlackboardComponent::SetValueAsFloat(const FName& KeyName, float FloatValue)
{
    if (FValue* Value = FindValue(KeyName, EBlackboardKeyType::Float))
        Value->Float = FloatValue;
}

void UBlackboardComponent::SetValueAsBool(const FName& KeyName, bool BoolValue)
{
    if (FValue* Value = FindValue(KeyName, EBlackboardKeyType::Bool))
        Value->Bool = BoolValue;
}

void UBlackboardComponent::SetValueAsVector(const FName& KeyName, FVector VectorValue)
{
    if (FValue* Value = FindValue(KeyName, EBlackboardKeyType::Vector))
        Value->Vector = VectorValue;
}

void UBlackboardComponent::SetValueAsName(const FName& KeyName, FName NameValue)
{
    if (FValue* Value = FindValue(KeyName, EBlackboardKeyType::Name))
        Value->Name = NameValue;
}

void UBlackboardComponent::SetValueAsInt(const FName& KeyName, int32 IntValue)
{
    if (FValue* Value = FindValue(KeyName, EBlackboardKeyType::Int))
        Value->Int = IntValue;
}

// Takes the raw byte and does not compare it with the key's EnumType.
void UBlackboardComponent::SetValueAsEnum(const FName& KeyName, uint8 EnumValue)
{
    if (FValue* Value = FindValue(KeyName, EBlackboardKeyType::Enum))
        Value->Enum = EnumValue;
}

UObject* UBlackboardComponent::GetValueAsObject(const FName& KeyName) const
{
    const FValue* Value = FindValue(KeyName, EBlackboardKeyType::Object);
    return Value ? Value->Object.Get() : nullptr;
}

float UBlackboardComponent::GetValueAsFloat(const FName& KeyName) const
{
    // A result of 0 may mean a stored 0, an unknown key or a key of another type; the caller
    // cannot tell them apart. The other getters share this with their own empty values.
    const FValue* Value = FindValue(KeyName, EBlackboardKeyType::Float);
    return Value ? Value->Float : 0.f;
}

bool UBlackboardComponent::GetValueAsBool(const FName& KeyName) const
{
    const FValue* Value = FindValue(KeyName, EBlackboardKeyType::Bool);
    return Value && Value->Bool;
}

FVector UBlackboardComponent::GetValueAsVector(const FName& KeyName) const
{
    const FValue* Value = FindValue(KeyName, EBlackboardKeyType::Vector);
    return Value ? Value->Vector : FVector::ZeroVector;
}

FName UBlackboardComponent::GetValueAsName(const FName& KeyName) const
{
    const FValue* Value = FindValue(KeyName, EBlackboardKeyType::Name);
    return Value ? Value->Name : NAME_None;
}

int32 UBlackboardComponent::GetValueAsInt(const FName& KeyName) const
{
    const FValue* Value = FindValue(KeyName, EBlackboardKeyType::Int);
    return Value ? Value->Int : 0;
}

uint8 UBlackboardComponent::GetValueAsEnum(const FName& KeyName) const
{
    const FValue* Value = FindValue(KeyName, EBlackboardKeyType::Enum);
    return Value ? Value->Enum : 0;
}

// Goes by name alone and not through FindValue, so it works for a key of any type. The whole slot
// is replaced by a fresh FValue, and an unknown name does nothing.
void UBlackboardComponent::ClearValue(const FName& KeyName)
{
    const int32 KeyID = GetKeyID(KeyName);
    if (KeyID != INDEX_NONE)
        Values[KeyID] = FValue();
}
