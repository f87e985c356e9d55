/*
 * Resolves scalar parameters through a chain of material instances. The nearest instance with an
 * override wins, and the material at the end of the chain supplies its default. Dynamic instances
 * can be given new values at run time, and each such write is also added to one log shared by all
 * of them. Lookups return false when nothing is found and leave the output as the caller set it.
 */
#include "Materials/Material.h"
#include "Materials/MaterialInstance.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
TRecordLog<FMaterialParameterWrite>& WriteLog()
{
    static auto* Log = new TRecordLog<FMaterialParameterWrite>();
    return *Log;
}

const FScalarParameterValue* FindValue(const TArray<FScalarParameterValue>& Values, FName Name)
{
    // The pointer leads into the array, so it is good only until the array changes.
    return Values.FindByPredicate([Name](const FScalarParameterValue& V) { return V.ParameterName == Name; });
}
} // namespace

void FScalarParameterValue::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(ParameterName), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(ParameterValue), CPF_EditAnywhere);
}

void UMaterialInterface::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract);
}

bool UMaterialInterface::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    (void)ParameterName;
    (void)OutValue;
    // The base has no parameters, and OutValue stays untouched so that a caller's preset value
    // survives.
    return false;
}

void UMaterial::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(ScalarParameterDefaults), CPF_EditAnywhere);
}

bool UMaterial::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    if (const FScalarParameterValue* Found = FindValue(ScalarParameterDefaults, ParameterName))
    {
        OutValue = Found->ParameterValue;
        return true;
    }
    return false;
}

void UMaterial::SetScalarParameterDefault(FName ParameterName, float Value)
{
    for (FScalarParameterValue& V : ScalarParameterDefaults)
        if (V.ParameterName == ParameterName)
        {
            V.ParameterValue = Value;
            return;
        }
    ScalarParameterDefaults.Add({ParameterName, Value});
}

void UMaterialInstance::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Parent), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(ScalarParameterValues), CPF_EditAnywhere);
}

bool UMaterialInstance::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    // This instance's own override hides whatever its parents hold.
    if (const FScalarParameterValue* Found = FindValue(ScalarParameterValues, ParameterName))
    {
        OutValue = Found->ParameterValue;
        return true;
    }
    // A parent chain that loops back is cut off rather than followed for ever.
    int32 Depth = 0;
    // Walks in a loop and reads each instance's values directly instead of calling its lookup, so
    // one counter bounds the whole chain. If A's parent is B and B's parent is A, the walk gives
    // up after 64 steps and reports false.
    for (const UMaterialInterface* P = Parent; P && Depth < 64; ++Depth)
    {
        if (const UMaterialInstance* Instance = Cast<UMaterialInstance>(P))
        {
            if (const FScalarParameterValue* Found = FindValue(Instance->ScalarParameterValues, ParameterName))
            {
                OutValue = Found->ParameterValue;
                return true;
            }
            P = Instance->Parent;
            continue;
        }
        // The first parent that is not an instance ends the chain, and its answer is final, found
        // or not.
        return P->GetScalarParameterValue(ParameterName, OutValue);
    }
    return false;
}

UMaterial* UMaterialInstance::GetBaseMaterial()
{
    int32 Depth = 0;
    // Has the same limit of 64 steps, so a looping chain yields null here.
    for (UMaterialInterface* P = Parent; P && Depth < 64; ++Depth)
    {
        if (UMaterialInstance* Instance = Cast<UMaterialInstance>(P))
        {
            P = Instance->Parent;
            continue;
        }
        return P->GetBaseMaterial();
    }
    return nullptr;
}

void UMaterialInstanceDynamic::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(SetScalarParameterValue), {TEXT("ParameterName"), TEXT("Value")})
        .Function(REFLECT_MEMBER(K2_GetScalarParameterValue), {TEXT("ParameterName")},
                  FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial, UObject* InOuter)
{
    // An instance is not created without a parent, which it needs for every parameter it does not
    // override.
    if (!ParentMaterial)
        return nullptr;
    UMaterialInstanceDynamic* Instance = NewObject<UMaterialInstanceDynamic>(InOuter);
    Instance->Parent = ParentMaterial;
    return Instance;
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
    // Every call is logged, even one that repeats the current value, with an empty outer name if
    // there is no outer.
    WriteLog().Add({GetName(), GetOuter() ? GetOuter()->GetName() : FString(), ParameterName, Value});
    for (FScalarParameterValue& V : ScalarParameterValues)
        if (V.ParameterName == ParameterName)
        {
            V.ParameterValue = Value;
            return;
        }
    // The override belongs to this instance alone; the parent and other instances sharing it keep
    // their values.
    ScalarParameterValues.Add({ParameterName, Value});
}

float UMaterialInstanceDynamic::K2_GetScalarParameterValue(FName ParameterName) const
{
    // The lookup's result is ignored, so an unknown parameter reads as 0, the same as one set to
    // 0.
    float Value = 0.f;
    GetScalarParameterValue(ParameterName, Value);
    return Value;
}

const TRecordLog<FMaterialParameterWrite>& UMaterialInstanceDynamic::GetWriteLog()
{
    // This is the live log, not a copy: later writes appear in it, and ClearWriteLog empties it
    // for every reader.
    return WriteLog();
}

void UMaterialInstanceDynamic::ClearWriteLog()
{
    WriteLog().Empty();
}
