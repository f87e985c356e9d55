#pragma once
#include "Materials/MaterialInterface.h"

// A material asset: a named handle with its scalar parameters and their defaults.
class UMaterial : public UMaterialInterface
{
    REFLECTED_CLASS(UMaterial, UMaterialInterface)
public:
    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
    UMaterial* GetBaseMaterial() override { return this; }
    void SetScalarParameterDefault(FName ParameterName, float Value);

    TArray<FScalarParameterValue> ScalarParameterDefaults;
};
