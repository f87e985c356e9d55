#pragma once
// A skinned mesh with named sockets. Bones are not modelled: a socket's transform is relative to the component.
// It runs an animation instance of its anim class, made when it registers and updated every tick.
#include "Components/MeshComponent.h"
#include "Templates/SubclassOf.h"

class UAnimInstance;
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

    // Replaces the running instance by one of the new class (none for no instance).
    void SetAnimInstanceClass(UClass* NewClass);
    UAnimInstance* GetAnimInstance() const { return AnimScriptInstance; }

    void OnRegister() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    USkeletalMesh* SkeletalMesh = nullptr;
    TSubclassOf<UAnimInstance> AnimClass;
    UAnimInstance* AnimScriptInstance = nullptr;

private:
    void InitAnim();

protected:
    const TArray<UMaterialInterface*>* GetMeshMaterials() const override;
    bool GetMeshBounds(FVector& OutOrigin, FVector& OutExtent) const override;
};
