/*
 * Moves the owning character once per tick, by walking on a floor or by falling under gravity. The
 * tick first turns pending launch and jump requests into velocity and mode, then checks the floor,
 * applies input or gravity, works out the new location, and last turns the actor. MovementMode
 * decides which branch runs, and FindFloor supplies the evidence for changing it. Velocity carries
 * over between ticks, so the order of these steps matters: each one reads the mode and velocity
 * left by those before it.
 */
#include "GameFramework/CharacterMovementComponent.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/WorldSettings.h"

void UCharacterMovementComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Velocity), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(MaxWalkSpeed), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(MaxWalkSpeedCrouched), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(JumpZVelocity), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(GravityScale), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(MaxStepHeight), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(RotationRate), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(bOrientRotationToMovement), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(bUseControllerDesiredRotation), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(MovementMode), CPF_VisibleAnywhere | CPF_BlueprintReadOnlyAccess)
        .Function(REFLECT_MEMBER(IsFalling), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(StopMovementImmediately));
}

UCharacterMovementComponent::UCharacterMovementComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

ACharacter* UCharacterMovementComponent::GetCharacterOwner() const
{
    return Cast<ACharacter>(GetOwner());
}

float UCharacterMovementComponent::GetGravityZ() const
{
    // Negative is down: a GravityScale of 2 gives -1960, and 0 makes a falling character keep its
    // vertical speed.
    return -980.f * GravityScale;
}

void UCharacterMovementComponent::Launch(const FVector& LaunchVel)
{
    // Held until the next tick that gets past its early return. A second launch before then
    // replaces the first rather than adding to it.
    PendingLaunchVelocity = LaunchVel;
    bHasPendingLaunch = true;
}

bool UCharacterMovementComponent::DoJump()
{
    // Refusing a jump off the ground rules out a second jump in mid-air. The switch to falling
    // below is needed too, since the walking branch of the tick would reset Velocity.Z to 0.
    if (!IsMovingOnGround())
        return false;
    Velocity.Z = JumpZVelocity;
    MovementMode = EMovementMode::MOVE_Falling;
    return true;
}

// Looks for the highest floor between Location and MaxDistance below the capsule's bottom, taking
// both traced geometry and the world's ground plane into account. Returns false when there is
// none; OutFloorZ is then no usable height, and it is left unwritten if the owner or world is
// absent.
bool UCharacterMovementComponent::FindFloor(const FVector& Location, float MaxDistance, float& OutFloorZ) const
{
    ACharacter* Character = GetCharacterOwner();
    UWorld* World = GetWorld();
    if (!Character || !World)
        return false;
    const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    const float HalfHeight = Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.f;
    // Location is the capsule's centre. With Location.Z 100, a half height of 88 and MaxDistance
    // 40, the bottom is at 12 and the search ends at -28.
    const float BottomZ = Location.Z - HalfHeight;
    bool bFound = false;
    // Starts below any real floor, so the ground plane comparison further down also works when the
    // trace hits nothing.
    OutFloorZ = -BIG_NUMBER;

    FHitResult Hit;
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(Character);
    // A pawn's body is no floor: characters walk past each other rather than climbing onto heads, where whoever is
    // on top could neither reach nor be reached.
    FCollisionResponseParams NoPawns;
    NoPawns.CollisionResponse.SetResponse(ECollisionChannel::ECC_Pawn, ECR_Ignore);
    // From the capsule's centre, so a floor the step has sunk into is found too.
    if (World->LineTraceSingleByChannel(Hit, Location, FVector(Location.X, Location.Y, BottomZ - MaxDistance),
                                        ECollisionChannel::ECC_Pawn, Params, NoPawns))
    {
        OutFloorZ = Hit.ImpactPoint.Z;
        bFound = true;
    }
    // The plane has to lie within the same span as the trace and above whatever the trace hit, so
    // a platform over the plane wins.
    if (const AWorldSettings* Settings = World->GetWorldSettings())
        if (Settings->bHasGroundPlane && Settings->GroundPlaneZ <= Location.Z &&
            Settings->GroundPlaneZ >= BottomZ - MaxDistance && Settings->GroundPlaneZ > OutFloorZ)
        {
            OutFloorZ = Settings->GroundPlaneZ;
            bFound = true;
        }
    return bFound;
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    ACharacter* Character = GetCharacterOwner();
    // With MOVE_None the tick stops before the requests are read, so a pending launch or jump
    // press stays stored until the mode changes.
    if (!Character || !Character->GetRootComponent() || MovementMode == EMovementMode::MOVE_None)
        return;

    // Runs before the jump: a launch switches to falling, so a jump pressed in the same tick is
    // refused by DoJump and cannot overwrite the launch's Z.
    if (bHasPendingLaunch)
    {
        Velocity = PendingLaunchVelocity;
        bHasPendingLaunch = false;
        MovementMode = EMovementMode::MOVE_Falling;
    }
    if (Character->bPressedJump)
    {
        DoJump();
        // Cleared even when DoJump refused, so a press in the air is not saved up for the landing.
        Character->bPressedJump = false;
    }

    float FloorZ = 0.f;
    // Checked before input is applied, so a character whose floor has gone falls with the velocity
    // it had instead of being steered for one more tick.
    if (IsMovingOnGround() && !FindFloor(Character->GetActorLocation(), MaxStepHeight, FloorZ))
        MovementMode = EMovementMode::MOVE_Falling;

    // Input steers only on the ground; in the air the velocity is kept.
    FVector Input = Character->ConsumeMovementInputVector();
    Input.Z = 0.f;
    if (IsMovingOnGround())
    {
        // Limits the length, not each axis: input (1, 1) becomes about (0.71, 0.71), so diagonals
        // are no faster, while (0.5, 0) still walks at half speed.
        const FVector Direction = Input.GetClampedToMaxSize(1.f);
        Velocity.X = Direction.X * MaxWalkSpeed;
        Velocity.Y = Direction.Y * MaxWalkSpeed;
        Velocity.Z = 0.f;
    }
    else
        Velocity.Z += GetGravityZ() * DeltaTime;

    const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    const float HalfHeight = Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.f;
    const FVector OldLocation = Character->GetActorLocation();
    FVector NewLocation = OldLocation + Velocity * DeltaTime;

    if (IsMovingOnGround())
    {
        // Keeps the capsule resting on the floor across steps and slopes. When no floor is in
        // reach, the move still happens and gravity starts on the next tick.
        if (FindFloor(NewLocation, MaxStepHeight, FloorZ))
            NewLocation.Z = FloorZ + HalfHeight;
        else
            MovementMode = EMovementMode::MOVE_Falling;
    }
    else if (Velocity.Z <= 0.f)
    {
        // Look for a floor between where the capsule's bottom was and where it is going.
        const float Drop = FMath::Max(0.f, OldLocation.Z - NewLocation.Z);
        // Uses the new X and Y but the old height, so a fast fall cannot skip a thin floor.
        // Falling from 200 to 150 with a half height of 88, the search runs from 200 down to 62; a
        // floor at 70 is found, the new bottom of 62 is below it, and the character lands at 158.
        // Rising characters skip this, so a jump is not pulled back down.
        const FVector Probe(NewLocation.X, NewLocation.Y, OldLocation.Z);
        if (FindFloor(Probe, Drop, FloorZ) && NewLocation.Z - HalfHeight <= FloorZ)
        {
            NewLocation.Z = FloorZ + HalfHeight;
            Velocity.Z = 0.f;
            MovementMode = EMovementMode::MOVE_Walking;
        }
    }
    Character->SetActorLocation(NewLocation);
    UpdateRotation(DeltaTime);
}

void UCharacterMovementComponent::UpdateRotation(float DeltaTime)
{
    ACharacter* Character = GetCharacterOwner();
    float TargetYaw = 0.f;
    if (bOrientRotationToMovement && Velocity.SizeSquared2D() > KINDA_SMALL_NUMBER)
        TargetYaw = FMath::RadiansToDegrees(FMath::Atan2(Velocity.Y, Velocity.X));
    else if (bUseControllerDesiredRotation && Character->GetController())
        TargetYaw = Character->GetControlRotation().Yaw;
    else
        return;
    FRotator Rotation = Character->GetActorRotation();
    // Normalizing picks the short way round: from 170 to -170 the raw difference is -340, which
    // becomes 20. At a yaw rate of 360 and a DeltaTime of 0.01, the step is limited to 3.6, giving
    // 173.6.
    const float Delta = FRotator::NormalizeAxis(TargetYaw - Rotation.Yaw);
    const float MaxStep = RotationRate.Yaw * DeltaTime;
    Rotation.Yaw = FRotator::NormalizeAxis(Rotation.Yaw + FMath::Clamp(Delta, -MaxStep, MaxStep));
    Character->SetActorRotation(Rotation);
}
