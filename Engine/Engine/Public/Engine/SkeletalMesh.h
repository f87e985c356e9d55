#pragma once
// A skeletal mesh asset: a named handle with sockets, material slots and a bound.
#include "Engine/SkeletalMeshSocket.h"

class UMaterialInterface;

class USkeletalMesh : public UObject
{
    REFLECTED_CLASS(USkeletalMesh, UObject)
public:
    USkeletalMeshSocket* FindSocket(FName InSocketName) const;
    // Adds a socket owned by this mesh; a socket of the same name is replaced.
    USkeletalMeshSocket* AddSocket(FName InSocketName, FVector RelativeLocation,
                                   FRotator RelativeRotation = FRotator::ZeroRotator);

    TArray<USkeletalMeshSocket*> Sockets;
    TArray<UMaterialInterface*> Materials;
    FVector BoundsOrigin;
    FVector BoxExtent = FVector(50.f);
};
