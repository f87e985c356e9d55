#pragma once
// A static mesh asset: a named handle with its material slots and its bound.
#include "CoreUObject.h"

class UMaterialInterface;

class UStaticMesh : public UObject
{
    REFLECTED_CLASS(UStaticMesh, UObject)
public:
    TArray<UMaterialInterface*> Materials;
    // The bound collides as a box: centre and half extents in the mesh's space.
    FVector BoundsOrigin;
    FVector BoxExtent = FVector(50.f);
};
