/*
 * Builds a character from a capsule root, a skeletal mesh attached to it and a movement component,
 * and records jump and launch requests for that component to act on. A jump is only a flag, which
 * the component's tick reads and clears; a launch is a velocity handed over for the same tick to
 * apply. Nothing here moves the actor itself.
 */
#include "GameFramework/Character.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "GameFramework/CharacterMovementComponent.h"

void ACharacter::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(CapsuleComponent), CPF_VisibleAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(Mesh), CPF_VisibleAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(CharacterMovement), CPF_VisibleAnywhere | CPF_BlueprintReadOnlyAccess)
        .Function(REFLECT_MEMBER(Jump))
        .Function(REFLECT_MEMBER(StopJumping))
        .Function(REFLECT_MEMBER(LaunchCharacter), {TEXT("LaunchVelocity"), TEXT("bXYOverride"), TEXT("bZOverride")});
}

ACharacter::ACharacter()
{
    PrimaryActorTick.bCanEverTick = true;
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(TEXT("CollisionCylinder"));
    CapsuleComponent->SetCapsuleSize(34.f, 88.f, false);
    // A character's capsule is a pawn to queries: searches for pawns find it by its object type.
    CapsuleComponent->SetCollisionProfileName(UCollisionProfile::Pawn_ProfileName);
    RootComponent = CapsuleComponent;
    Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("CharacterMesh0"));
    Mesh->AttachTo(CapsuleComponent);
    CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(TEXT("CharMoveComp"));
}

void ACharacter::Jump()
{
    bPressedJump = true;
}

void ACharacter::StopJumping()
{
    // Withdraws a press that no tick has consumed yet, so pressing and releasing between two ticks
    // gives no jump.
    bPressedJump = false;
}

bool ACharacter::CanJump() const
{
    return CharacterMovement && CharacterMovement->IsMovingOnGround();
}

void ACharacter::LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride)
{
    if (!CharacterMovement)
        return;
    FVector Final = LaunchVelocity;
    const FVector Current = CharacterMovement->Velocity;
    // Without its override flag, an axis adds the launch to the current velocity. Moving at (300,
    // 0, 0), a launch of (0, 0, 500) gives (300, 0, 500) with both flags false, but (0, 0, 500)
    // with bXYOverride true.
    if (!bXYOverride)
    {
        Final.X += Current.X;
        Final.Y += Current.Y;
    }
    if (!bZOverride)
        Final.Z += Current.Z;
    CharacterMovement->Launch(Final);
}
