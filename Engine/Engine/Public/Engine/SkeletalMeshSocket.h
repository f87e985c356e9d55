#pragma once
#include "CoreUObject.h"

// A named place on a skeletal mesh, relative to the mesh component.
class USkeletalMeshSocket : public UObject
{
    REFLECTED_CLASS(USkeletalMeshSocket, UObject)
public:
    FName SocketName;
    FName BoneName;
    FVector RelativeLocation;
    FRotator RelativeRotation;
    FVector RelativeScale = FVector(1.f);

    FTransform GetSocketLocalTransform() const { return FTransform(RelativeRotation, RelativeLocation, RelativeScale); }
};
