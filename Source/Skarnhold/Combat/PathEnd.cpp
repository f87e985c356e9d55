/*
 * Steers what happens to a thrown attack box after its outward flight. Two of the components look
 * up a path follower on their own actor at BeginPlay, listen for its end event, do their work once
 * and unsubscribe. The third does not listen at all: it polls the distance to the thrower each
 * tick after a delay and destroys the box on its way back. They share no state with each other and
 * meet only through the actor that owns them.
 */
#include "Combat/PathEnd.h"

#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/PathFollower.h"
#include "Combat/SeekActor.h"

namespace
{
// Finds a follower on the same actor, or null if there is none. Component itself must not be null.
UPathFollower* FollowerOf(const UActorComponent* Component)
{
    AActor* Owner = Component->GetOwner();
    return Owner ? Owner->FindComponentByClass<UPathFollower>() : nullptr;
}
} // namespace

// ---- UResetAttackBoxHitsAtPathEnd

void UResetAttackBoxHitsAtPathEnd::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(ResetAttackBoxHits), {TEXT("pathfollower")}, FUNC_Final);
}

UResetAttackBoxHitsAtPathEnd::UResetAttackBoxHitsAtPathEnd()
{
    PrimaryComponentTick.bCanEverTick = false;
    bWantsBeginPlay = true;
}

void UResetAttackBoxHitsAtPathEnd::BeginPlay()
{
    Super::BeginPlay();
    // Bound to the event sent after the follower has applied its ending mode. A follower added to
    // the actor after BeginPlay is not heard.
    if (UPathFollower* Follower = FollowerOf(this))
        Follower->OnEndReachedPostAdjust.AddDynamic(this, &UResetAttackBoxHitsAtPathEnd::ResetAttackBoxHits);
}

void UResetAttackBoxHitsAtPathEnd::ResetAttackBoxHits(UPathFollower* pathfollower)
{
    (void)pathfollower;
    // Forgets the hits counted so far, so they no longer weigh on the flight back.
    if (ABaseAttackBox* AttackBox = Cast<ABaseAttackBox>(GetOwner()))
        AttackBox->HitsPerHurtBox.Reset();
    // Once, at the first end.
    if (UPathFollower* Follower = FollowerOf(this))
        Follower->OnEndReachedPostAdjust.RemoveDynamic(this, &UResetAttackBoxHitsAtPathEnd::ResetAttackBoxHits);
}

// ---- UReturnToSenderAtPathEnd

void UReturnToSenderAtPathEnd::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(ReturnToSender), {TEXT("pathfollower")}, FUNC_Final);
}

UReturnToSenderAtPathEnd::UReturnToSenderAtPathEnd()
{
    PrimaryComponentTick.bCanEverTick = false;
    bWantsBeginPlay = true;
}

void UReturnToSenderAtPathEnd::BeginPlay()
{
    Super::BeginPlay();
    if (UPathFollower* Follower = FollowerOf(this))
        Follower->OnEndReachedPostAdjust.AddDynamic(this, &UReturnToSenderAtPathEnd::ReturnToSender);
}

void UReturnToSenderAtPathEnd::ReturnToSender(UPathFollower* pathfollower)
{
    (void)pathfollower;
    AActor* Owner = GetOwner();
    USeekActor* Seek = Owner ? Owner->FindComponentByClass<USeekActor>() : nullptr;
    // Leaves before unsubscribing, so without a seek component the next path end tries again.
    if (!Seek)
        return;
    ABaseAttackBox* AttackBox = Cast<ABaseAttackBox>(Owner);
    // The target is the thrower's box, or null when the owner is not an attack box.
    Seek->SetTargetAndActivate(AttackBox ? AttackBox->Attacker : nullptr);
    // One return per attack box.
    if (UPathFollower* Follower = FollowerOf(this))
        Follower->OnEndReachedPostAdjust.RemoveDynamic(this, &UReturnToSenderAtPathEnd::ReturnToSender);
}

// ---- UDestroyMyAttackBoxOnItsReturn

void UDestroyMyAttackBoxOnItsReturn::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(ProximityToDestroy), EditRW)
        .Property(REFLECT_MEMBER(DelayBeforeChecking), EditRW)
        .Function(REFLECT_MEMBER(CheckToDestroyMyAttackBox), {}, FUNC_Final);
}

UDestroyMyAttackBoxOnItsReturn::UDestroyMyAttackBoxOnItsReturn()
{
    PrimaryComponentTick.bCanEverTick = true;
    bWantsBeginPlay = true;
}

void UDestroyMyAttackBoxOnItsReturn::BeginPlay()
{
    Super::BeginPlay();
    // No distance is below -1, so the first check can only record one.
    LastDistance = -1.0f;
    TimeUntilCheck = DelayBeforeChecking;
}

void UDestroyMyAttackBoxOnItsReturn::TickComponent(float DeltaTime, ELevelTick TickType,
                                                   FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // The tick that uses up the delay does not check yet; checking starts with the next one.
    if (TimeUntilCheck > 0.f)
        TimeUntilCheck -= DeltaTime;
    else
        CheckToDestroyMyAttackBox();
}

void UDestroyMyAttackBoxOnItsReturn::CheckToDestroyMyAttackBox()
{
    ABaseAttackBox* AttackBox = Cast<ABaseAttackBox>(GetOwner());
    if (!AttackBox)
        return;
    // Without a thrower there is nothing to return to, so the box goes at once.
    if (!AttackBox->Attacker)
    {
        AttackBox->Destroy();
        return;
    }
    const float Distance = FVector::Dist(AttackBox->Attacker->GetActorLocation(), AttackBox->GetActorLocation());
    // Being near is not enough, or a box would vanish just after the throw. With a proximity of
    // 100, distances of 80 and then 90 are only recorded, and a following 85 destroys the box.
    if (Distance < LastDistance && Distance < ProximityToDestroy)
        AttackBox->Destroy();
    else
        LastDistance = Distance;
}
