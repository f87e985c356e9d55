#pragma once
// The animation graph of a skeletal mesh component: made by the mesh from its anim class and updated from the
// mesh's tick. Nothing is posed; subclasses read and drive game state as the content's graphs do.
#include "UObject/Object.h"

class AActor;
class APawn;
class USkeletalMeshComponent;

class UAnimInstance : public UObject
{
    REFLECTED_CLASS(UAnimInstance, UObject)
public:
    UAnimInstance() = default;

    // Run by the mesh: once when the instance is made, then every tick of the mesh.
    void InitializeAnimation();
    void UpdateAnimation(float DeltaSeconds);
    virtual void NativeInitializeAnimation() {}
    virtual void NativeUpdateAnimation(float DeltaSeconds) { (void)DeltaSeconds; }

    // The mesh component this instance belongs to (its outer), its actor, and that actor when it is a pawn.
    USkeletalMeshComponent* GetOwningComponent() const;
    AActor* GetOwningActor() const;
    APawn* TryGetPawnOwner() const;
};
