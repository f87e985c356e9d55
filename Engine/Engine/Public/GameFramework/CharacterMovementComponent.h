#pragma once
// Walking and falling for characters, headless and deterministic: input sets the horizontal velocity at once,
// gravity pulls a falling character down until its capsule lands on a floor (a blocking shape below it or the
// world's ground plane).
#include "Components/ActorComponent.h"

class ACharacter;

REFLECTED_ENUM(EMovementMode, MOVE_None, MOVE_Walking, MOVE_Falling, MOVE_MAX)

class UCharacterMovementComponent : public UActorComponent
{
    REFLECTED_CLASS(UCharacterMovementComponent, UActorComponent)
public:
    UCharacterMovementComponent();

    FVector Velocity;
    float MaxWalkSpeed = 600.f;
    float MaxWalkSpeedCrouched = 300.f;
    float JumpZVelocity = 420.f;
    float GravityScale = 1.f;
    // Floors closer than this below the capsule keep a walking character on the ground.
    float MaxStepHeight = 45.f;
    FRotator RotationRate = FRotator(0.f, 360.f, 0.f);
    bool bOrientRotationToMovement = false;
    bool bUseControllerDesiredRotation = false;
    EMovementMode MovementMode = EMovementMode::MOVE_Walking;

    bool IsFalling() const { return MovementMode == EMovementMode::MOVE_Falling; }
    bool IsMovingOnGround() const { return MovementMode == EMovementMode::MOVE_Walking; }
    void SetMovementMode(EMovementMode NewMode) { MovementMode = NewMode; }
    float GetGravityZ() const;
    float GetMaxSpeed() const { return MaxWalkSpeed; }

    // The velocity replaces the current one at the next update, which starts a fall.
    void Launch(const FVector& LaunchVel);
    bool HasPendingLaunch() const { return bHasPendingLaunch; }
    FVector GetPendingLaunchVelocity() const { return PendingLaunchVelocity; }
    void StopMovementImmediately() { Velocity = FVector::ZeroVector; }
    // Leaves the ground now with JumpZVelocity upwards; false when not walking.
    bool DoJump();

    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    ACharacter* GetCharacterOwner() const;
    // The height of the floor under Location within MaxDistance below the capsule's bottom; false without one.
    bool FindFloor(const FVector& Location, float MaxDistance, float& OutFloorZ) const;

private:
    void UpdateRotation(float DeltaTime);

    FVector PendingLaunchVelocity;
    bool bHasPendingLaunch = false;
};
