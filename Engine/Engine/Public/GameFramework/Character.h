#pragma once
// A pawn that walks: a capsule root, a skeletal mesh on it and a character movement component.
#include "GameFramework/Pawn.h"

class UCapsuleComponent;
class UCharacterMovementComponent;
class USkeletalMeshComponent;

class ACharacter : public APawn
{
    REFLECTED_CLASS(ACharacter, APawn)
public:
    ACharacter();

    UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
    USkeletalMeshComponent* GetMesh() const { return Mesh; }
    UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }

    // A jump request, taken by the movement component at its next update when the character can jump.
    virtual void Jump();
    virtual void StopJumping();
    bool CanJump() const;
    // The velocity is added to the current one on each axis that is not overridden.
    virtual void LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride);

    bool bPressedJump = false;

protected:
    UCapsuleComponent* CapsuleComponent = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
    UCharacterMovementComponent* CharacterMovement = nullptr;
};
