/*
 * Forwards animation setup and updates to native hooks, and resolves the owning actor or pawn by
 * starting from the outer mesh component.
 */
#include "Animation/AnimInstance.h"

#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Pawn.h"

void UAnimInstance::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(GetOwningActor), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(TryGetPawnOwner), {}, FUNC_BlueprintCallable);
}

void UAnimInstance::InitializeAnimation()
{
    NativeInitializeAnimation();
}

void UAnimInstance::UpdateAnimation(float DeltaSeconds)
{
    NativeUpdateAnimation(DeltaSeconds);
}

USkeletalMeshComponent* UAnimInstance::GetOwningComponent() const
{
    return Cast<USkeletalMeshComponent>(GetOuter());
}

AActor* UAnimInstance::GetOwningActor() const
{
    const USkeletalMeshComponent* Mesh = GetOwningComponent();
    // With an outer that is not a skeletal mesh component there is no owner to report, so callers
    // must handle null.
    return Mesh ? Mesh->GetOwner() : nullptr;
}

APawn* UAnimInstance::TryGetPawnOwner() const
{
    return Cast<APawn>(GetOwningActor());
}
