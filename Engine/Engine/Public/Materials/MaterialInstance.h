#pragma once
#include "Materials/MaterialInterface.h"

// A material derived from a parent, overriding some of its parameters.
class UMaterialInstance : public UMaterialInterface
{
    REFLECTED_CLASS(UMaterialInstance, UMaterialInterface)
public:
    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
    UMaterial* GetBaseMaterial() override;

    UMaterialInterface* Parent = nullptr;
    TArray<FScalarParameterValue> ScalarParameterValues;
};
