/*
 * Ties a mesh component to one static mesh asset, overriding the base's hooks for materials and
 * bounds.
 */
#pragma once
#include "Components/MeshComponent.h"

class UStaticMesh;

class UStaticMeshComponent : public UMeshComponent
{
    REFLECTED_CLASS(UStaticMeshComponent, UMeshComponent)
public:
    UStaticMeshComponent();

    // Returns whether the mesh changed.
    virtual bool SetStaticMesh(UStaticMesh* NewMesh);
    UStaticMesh* GetStaticMesh() const { return StaticMesh; }

    // Writing this field directly bypasses SetStaticMesh and any override of it.
    UStaticMesh* StaticMesh = nullptr;

protected:
    const TArray<UMaterialInterface*>* GetMeshMaterials() const override;
    bool GetMeshBounds(FVector& OutOrigin, FVector& OutExtent) const override;
};
