#pragma once
// A primitive drawn from a mesh asset: material slots, with per-component overrides, and a box bound.
#include "Components/PrimitiveComponent.h"

class UMeshComponent : public UPrimitiveComponent
{
    REFLECTED_CLASS(UMeshComponent, UPrimitiveComponent)
public:
    UMeshComponent() = default;

    int32 GetNumMaterials() const override;
    UMaterialInterface* GetMaterial(int32 ElementIndex) const override;
    void SetMaterial(int32 ElementIndex, UMaterialInterface* Material) override;

    // Per-slot overrides of the mesh's materials; empty entries use the mesh's.
    TArray<UMaterialInterface*> OverrideMaterials;

protected:
    // The mesh asset's materials.
    virtual const TArray<UMaterialInterface*>* GetMeshMaterials() const { return nullptr; }
    // The mesh asset's bound: centre and half extents in component space.
    virtual bool GetMeshBounds(FVector& OutOrigin, FVector& OutExtent) const;

public:
    bool GetCollisionShapeAt(const FTransform& Transform, FWorldCollisionShape& OutShape) const override;
    float GetShapeVolume() const override;
};
