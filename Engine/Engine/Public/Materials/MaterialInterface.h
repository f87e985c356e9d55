#pragma once
// The base of materials and their instances.
#include "CoreUObject.h"

struct FScalarParameterValue
{
    REFLECTED_STRUCT(FScalarParameterValue)
    FName ParameterName;
    float ParameterValue = 0.f;
};

class UMaterialInterface : public UObject
{
    REFLECTED_CLASS(UMaterialInterface, UObject)
public:
    // The value of a scalar parameter, from this material or the one it derives from; false when unknown.
    virtual bool GetScalarParameterValue(FName ParameterName, float& OutValue) const;
    virtual class UMaterial* GetBaseMaterial() { return nullptr; }
};
