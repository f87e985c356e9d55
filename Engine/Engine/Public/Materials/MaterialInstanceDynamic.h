#pragma once
// A material instance whose parameters change at run time. Every write is recorded, in order, the newest kept (see
// TRecordLog).
#include "Containers/RecordLog.h"
#include "Materials/MaterialInstance.h"

struct FMaterialParameterWrite
{
    FString MaterialName;
    // The outer of the instance (normally the mesh component it was made for).
    FString OwnerName;
    FName ParameterName;
    float Value = 0.f;
};

class UMaterialInstanceDynamic : public UMaterialInstance
{
    REFLECTED_CLASS(UMaterialInstanceDynamic, UMaterialInstance)
public:
    // None without a parent.
    static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter);

    void SetScalarParameterValue(FName ParameterName, float Value);
    // The value, or 0 when the parameter is unknown.
    float K2_GetScalarParameterValue(FName ParameterName) const;
    using UMaterialInstance::GetScalarParameterValue;

    static const TRecordLog<FMaterialParameterWrite>& GetWriteLog();
    static void ClearWriteLog();
};
