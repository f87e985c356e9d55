#pragma once
// A skinned mesh with named sockets. Bones are not modelled: a socket's transform is relative to the component.
#include "Components/MeshComponent.h"

class USkeletalMesh;

class USkeletalMeshComponent : public UMeshComponent
{
    REFLECTED_CLASS(USkeletalMeshComponent, UMeshComponent)
public:
    USkeletalMeshComponent();

    void SetSkeletalMesh(USkeletalMesh* NewMesh);
    USkeletalMesh* GetSkeletalMesh() const { return SkeletalMesh; }

    bool DoesSocketExist(FName InSocketName) const override;
    bool HasAnySockets() const override;
    FTransform GetSocketTransform(FName InSocketName,
                                  ERelativeTransformSpace TransformSpace = RTS_World) const override;
    TArray<FName> GetAllSocketNames() const;

    USkeletalMesh* SkeletalMesh = nullptr;

protected:
    const TArray<UMaterialInterface*>* GetMeshMaterials() const override;
    bool GetMeshBounds(FVector& OutOrigin, FVector& OutExtent) const override;
};
