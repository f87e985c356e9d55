/*
 * Turns combat events into movement. Knockback and dash work out a velocity and hand it to Push,
 * while jumps go through the character's movement component. The path-based responses launch
 * followers on an actor, and one of them then turns the paths those followers generated. The speed
 * responses do not move anything themselves: they rewrite the numbers inside a move attempt, and
 * because several of them can answer the same event, they combine through the multipliers and
 * speed stored in it. The timed speed change also keeps a clock of its own from one event to the
 * next.
 */
#include "Combat/MovementResponses.h"

#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/CombatEvents.h"
#include "Combat/EffectQueue.h"
#include "Combat/PathFollower.h"
#include "Combat/SeekActor.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;

// Null when the event, its hurt box or that box's owner is absent, so callers test one pointer
// instead of three.
AActor* DefenderOf(const UCombatEvent* Event)
{
    return Event && Event->HurtBox ? Event->HurtBox->HitBoxOwner : nullptr;
}

// Takes two hops: the attack box names the attacker's box, and that box's HitBoxOwner is the
// combatant. Null if a link on the way is absent.
AActor* AttackerOf(const UCombatEvent* Event)
{
    return Event && Event->AttackBox && Event->AttackBox->Attacker ? Event->AttackBox->Attacker->HitBoxOwner : nullptr;
}

// Vectors no longer than 0.0001 come back unchanged, so a zero vector stays zero instead of
// becoming NaN through a division by zero.
FVector SafeNormal(const FVector& V)
{
    return V.SizeSquared() > 1e-8f ? V / FMath::Sqrt(V.SizeSquared()) : V;
}

// Characters are launched; other actors whose root primitive simulates physics get an impulse.
void Push(AActor* Actor, const FVector& Velocity, bool OverrideXY, bool OverrideZ)
{
    if (!Actor)
        return;
    UPrimitiveComponent* Root = Cast<UPrimitiveComponent>(Actor->GetRootComponent());
    // A primitive root is required for characters too; without one nothing is pushed.
    if (!Root)
        return;
    // The override flags reach characters only. The impulse is not a plain velocity change, so
    // mass counts: a Velocity of 5 on a 1000 kg body gives 5 * 100000 / 1000 = 500 units per
    // second.
    if (ACharacter* Character = Cast<ACharacter>(Actor))
        Character->LaunchCharacter(Velocity, OverrideXY, OverrideZ);
    else if (Root->IsSimulatingPhysics())
        Root->AddImpulse(Velocity * 100000.f, NAME_None, false);
}

// Both the type tag and the class must match, so the speed responses ignore every other kind of
// event.
UAttemptToMoveEvent* MoveAttemptOf(UCombatEvent* Event)
{
    return Event && Event->Type == ECombatEventType::MoveAttempted ? Cast<UAttemptToMoveEvent>(Event) : nullptr;
}
} // namespace

// ---- UApplyKnockback

void UApplyKnockback::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(DirectionType), EditRW)
        .Property(REFLECT_MEMBER(Strength), EditRW)
        .Property(REFLECT_MEMBER(Rotation), EditRW)
        .Property(REFLECT_MEMBER(RotationRandomOffset), EditRW)
        .Property(REFLECT_MEMBER(ActorZVelocity), EditRW)
        .Property(REFLECT_MEMBER(OverrideXY), EditRW)
        .Property(REFLECT_MEMBER(OverrideZ), EditRW)
        .Property(REFLECT_MEMBER(OverrideLaunches), EditRW)
        .Property(REFLECT_MEMBER(ApplyToMe), EditRW);
}

// Picks a direction from DirectionType, flattens and normalises it, turns it by the fixed and
// random yaw, and scales it by Strength and the attack box's charge multipliers. Each case checks
// just the actors it reads, so a missing attacker does not stop a push away from the attack box.
void UApplyKnockback::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Owner;
    if (!Event)
        return;
    AActor* Defender = DefenderOf(Event);
    AActor* Attacker = AttackerOf(Event);
    FVector D;
    switch (DirectionType)
    {
    case EKnockbackType::Knockback_FromAttackBox:
        if (!Defender || !Event->AttackBox)
            return;
        D = Defender->GetActorLocation() - Event->AttackBox->GetActorLocation();
        break;
    case EKnockbackType::Knockback_FromAttacker:
        if (!Defender || !Attacker)
            return;
        D = Defender->GetActorLocation() - Attacker->GetActorLocation();
        break;
    // Points from the defender towards the attacker, which together with ApplyToMe drives the
    // attacker back.
    case EKnockbackType::Knockback_FromDefender:
        if (!Defender || !Attacker)
            return;
        D = Attacker->GetActorLocation() - Defender->GetActorLocation();
        break;
    case EKnockbackType::Knockback_AttackerDirection:
        if (!Attacker)
            return;
        D = Attacker->GetActorRotation().Vector();
        break;
    case EKnockbackType::Knockback_DefenderDirection:
        if (!Defender)
            return;
        D = Defender->GetActorRotation().Vector();
        break;
    default:
        return;
    }
    // Height is dropped before normalising, so a height difference does not weaken the push: an
    // offset of (300, 0, 400) becomes (1, 0, 0), not (0.6, 0, 0). With one actor exactly above the
    // other the direction stays zero and no sideways push is added.
    D.Z = 0.f;
    D = SafeNormal(D);

    // The random turn is in whole degrees with both limits included. An offset of 10.7 gives Min
    // -10, Max 10 and Range 21; a Rand() of 16384 is half of 32768, so 10.5 is cut to 10 and R is
    // 0.
    const int32 Max = static_cast<int32>(RotationRandomOffset);
    const int32 Min = static_cast<int32>(-RotationRandomOffset);
    const int32 Range = Max - Min + 1;
    const int32 R = Range > 0 ? Min + static_cast<int32>(FMath::Rand() * (1.0f / 32768.0f) * Range) : Min;
    // A pure yaw turn, which keeps D horizontal and its length unchanged.
    D = FRotator(0.f, Rotation + static_cast<float>(R), 0.f).RotateVector(D);

    // Events without an attack box, and so without charge data, use neutral multipliers.
    const float Lateral = Event->AttackBox ? Event->AttackBox->ChargedParameters.LateralKnockbackMultiplier : 1.f;
    const float Vertical = Event->AttackBox ? Event->AttackBox->ChargedParameters.VerticalKnockbackMultiplier : 1.f;
    // Strength scales the sideways part only; the vertical speed is ActorZVelocity times its own
    // multiplier.
    FVector K(D.X * Strength * Lateral, D.Y * Strength * Lateral, ActorZVelocity * Vertical);

    AActor* Target = ApplyToMe ? Attacker : Defender;
    if (!Target)
        return;
    if (ACharacter* Character = Cast<ACharacter>(Target))
        if (!OverrideLaunches && !OverrideXY && Character->GetCharacterMovement())
        {
            const FVector Velocity = Character->GetCharacterMovement()->Velocity;
            K.X += Velocity.X;
            K.Y += Velocity.Y;
            if (!OverrideZ)
                K.Z += Velocity.Z;
        }
    Push(Target, K, OverrideXY, OverrideZ);
}

// ---- UDash

void UDash::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(Strength), EditRW)
        .Property(REFLECT_MEMBER(ActorZVelocity), EditRW)
        .Property(REFLECT_MEMBER(OverrideXY), EditRW)
        .Property(REFLECT_MEMBER(OverrideZ), EditRW)
        .Property(REFLECT_MEMBER(ForceADirection), EditRW)
        .Property(REFLECT_MEMBER(Direction), EditRW);
}

// The direction comes from Owner, but the push goes to Owner's own owner, so an actor without an
// owner does nothing.
void UDash::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Event;
    if (!Owner)
        return;
    AActor* Combatant = Owner->GetOwner();
    if (!Combatant || !Cast<UPrimitiveComponent>(Combatant->GetRootComponent()))
        return;
    const FVector F = SafeNormal(Owner->GetActorForwardVector());
    // A forced Direction is used as it stands, neither normalised nor raised by ActorZVelocity:
    // (0, 0, 2) at Strength 300 gives 600 upwards. Otherwise a forward of (1, 0, 0) with Strength
    // 800 and ActorZVelocity 200 gives (800, 0, 200).
    const FVector V = ForceADirection ? Direction * Strength
                                      : FVector(F.X * Strength, F.Y * Strength, F.Z * Strength + ActorZVelocity);
    Push(Combatant, V, OverrideXY, OverrideZ);
}

// ---- UJump

void UJump::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(Strength), EditRW)
        .Property(REFLECT_MEMBER(UseCustomJumpStrength), EditRW)
        .Property(REFLECT_MEMBER(ApplyToOther), EditRW);
}

void UJump::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Owner;
    ACharacter* Jumper = Cast<ACharacter>(ApplyToOther ? DefenderOf(Event) : AttackerOf(Event));
    UCharacterMovementComponent* Movement = Jumper ? Jumper->GetCharacterMovement() : nullptr;
    // Also covers a combatant that is no character, since the failed cast leaves Movement null.
    // The falling test rules out jumps in mid-air.
    if (!Movement || Movement->IsFalling())
        return;
    if (!UseCustomJumpStrength)
    {
        // Jump() only records the request; the character carries it out in a later movement
        // update, at the component's own JumpZVelocity.
        Jumper->Jump();
        return;
    }
    // The custom speed serves this one jump, taken now; later jumps use the component's own speed.
    const float OwnJumpSpeed = Movement->JumpZVelocity;
    // DoJump reads JumpZVelocity as it runs, so the value must be swapped in before the call and
    // can be put back straight after it.
    Movement->JumpZVelocity = Strength;
    Movement->DoJump();
    Movement->JumpZVelocity = OwnJumpSpeed;
}

// ---- ULaunchPathFollower

void ULaunchPathFollower::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(UseOwnerPathFollowerComponentsInstead), EditRW)
        .Property(REFLECT_MEMBER(PathFollowersToCreate), EditRW);
}

void ULaunchPathFollower::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Event;
    if (UseOwnerPathFollowerComponentsInstead)
        LaunchOwnerPathFollowers(Owner);
    else
        CreateAndLaunchPathFollowers(Owner);
}

// Launch(false) leaves followers that are already running as they are, so a repeated event does
// not restart them.
void ULaunchPathFollower::LaunchOwnerPathFollowers(AActor* Actor)
{
    if (!Actor)
        return;
    TArray<UPathFollower*> Followers;
    Actor->GetComponents<UPathFollower>(Followers);
    for (UPathFollower* Follower : Followers)
        Follower->Launch(false);
}

// Adds new components on every call; earlier ones are not reused. Empty entries in the class list
// are skipped.
void ULaunchPathFollower::CreateAndLaunchPathFollowers(AActor* Actor)
{
    if (!Actor)
        return;
    for (const TSubclassOf<UPathFollower>& FollowerClass : PathFollowersToCreate)
    {
        UClass* Class = FollowerClass.Get();
        if (!Class)
            continue;
        // The actor is the component's outer and thereby its owner, which Launch moves when the
        // class sets no valid ActorToMove.
        UPathFollower* Follower = NewObject<UPathFollower>(Actor, Class);
        if (!Follower)
            continue;
        // An unregistered component does not tick, so without this the follower would launch but
        // never advance along its path.
        Follower->RegisterComponent();
        Follower->Launch(false);
    }
}

// ---- UKnockback

void UKnockback::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract).Property(REFLECT_MEMBER(KnockbackOrigin), EditRW);
}

// Launches through the base class first, because RotateLaunchedPaths skips followers that are not
// launched yet.
void UKnockback::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    // A hurt box stands in for its combatant, so the followers are looked up on the combatant
    // rather than on the box.
    ABaseHurtBox* HurtBox = Cast<ABaseHurtBox>(Owner);
    AActor* Combatant = HurtBox && HurtBox->HitBoxOwner ? HurtBox->HitBoxOwner : Owner;
    Super::Respond_Implementation(Event, Combatant);
    // The launch above has happened for any event; only turning the paths and ending the effect
    // need a contact with an attack box.
    if (!Combatant || !Cast<UCombatEventContact>(Event) || !Event->AttackBox)
        return;
    FVector Origin;
    if (KnockbackOrigin == EKnockbackOrigin::AttackBox)
        Origin = Event->AttackBox->GetActorLocation();
    else if (Event->AttackBox->Attacker)
        Origin = Event->AttackBox->Attacker->GetActorLocation();
    else
        return;
    // The yaw of the line from the origin to the combatant: a difference of (100, 100) gives 45
    // degrees. It is added to the rotation the path was spawned with, so a path spawned at yaw 0
    // and running along +X ends up pointing away from the origin.
    const FVector D = Combatant->GetActorLocation() - Origin;
    RotateLaunchedPaths(Combatant, FRotator(0.f, FMath::RadiansToDegrees(FMath::Atan2(D.Y, D.X)), 0.f));
    if (Event->CurrentEffect)
        Event->CurrentEffect->Ended = true;
}

// Goes by IsLaunched alone, so followers that were already running before this hit are turned as
// well.
void UKnockback::RotateLaunchedPaths(AActor* Combatant, const FRotator& Rotation)
{
    TArray<UPathFollower*> Followers;
    Combatant->GetComponents<UPathFollower>(Followers);
    for (UPathFollower* Follower : Followers)
    {
        if (!Follower->IsLaunched)
            continue;
        if (IsValid(Follower->GeneratedPath))
            Follower->GeneratedPath->AddActorWorldRotation(Rotation);
        if (IsValid(Follower->GeneratedPath_Secondary))
            Follower->GeneratedPath_Secondary->AddActorWorldRotation(Rotation);
    }
}

// ---- USlowEffect

void USlowEffect::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract).Property(REFLECT_MEMBER(SlowPercentage), EditRW);
}

// Takes the lower of the present speed and the cap, so slows do not stack here. With an
// OriginalSpeed of 600, a SlowPercentage of 0.3 caps at 420 and a further one of 0.5 at 300, in
// either order.
void USlowEffect::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Owner;
    UAttemptToMoveEvent* Move = MoveAttemptOf(Event);
    if (!Move)
        return;
    const float P = FMath::Clamp(SlowPercentage, 0.f, 1.f);
    Move->CurrentSpeed = FMath::Min(Move->CurrentSpeed, (1.f - P) * Move->OriginalSpeed);
}

// ---- UMoveSpeedModifyEffect

void UMoveSpeedModifyEffect::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(SpeedModifierType), EditRW)
        .Property(REFLECT_MEMBER(StartUpTime), EditRW)
        .Property(REFLECT_MEMBER(MoveSpeedModifier), EditRW)
        .Property(REFLECT_MEMBER(ConstantTime), EditRW)
        .Property(REFLECT_MEMBER(FinalMoveSpeedModifier), EditRW)
        .Property(REFLECT_MEMBER(EndTime), EditRW)
        .Property(REFLECT_MEMBER(AutomaticRemoval), EditRW)
        .Property(REFLECT_MEMBER(MaxCompoundingSlow), EditRW)
        .Property(REFLECT_MEMBER(MaxCompoundingSpeedUp), EditRW);
}

// With a start-up of 1, modifier 0.5, hold of 2, final value 0.1 and end time of 1, the result is
// 0.25 at T 0.5, 0.5 at T 2, 0.3 at T 3.5 and 0.1 from T 4 on. The times must not be negative: the
// default StartUpTime of -1 would cancel the default hold of 1.
float UMoveSpeedModifyEffect::ModifierAt(float T) const
{
    if (T < StartUpTime && StartUpTime > 0.f)
        return T / StartUpTime * MoveSpeedModifier;
    if (T < StartUpTime + ConstantTime)
        return MoveSpeedModifier;
    // Without an end ramp the final value holds at once.
    const float Ramp = EndTime > 0.f ? FMath::Min(1.f, (T - StartUpTime - ConstantTime) / EndTime) : 1.f;
    return MoveSpeedModifier + (FinalMoveSpeedModifier - MoveSpeedModifier) * Ramp;
}

void UMoveSpeedModifyEffect::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Owner;
    UAttemptToMoveEvent* Move = MoveAttemptOf(Event);
    if (!Move)
        return;
    // The clock runs on the DeltaTime of move attempts, so it stands still while none arrive.
    ModifierTime += Move->DeltaTime;
    const float T = ModifierTime;
    // Negative or NaN times count as none.
    if (!(StartUpTime >= 0.f))
        StartUpTime = 0.f;
    if (!(ConstantTime >= 0.f))
        ConstantTime = 0.f;
    if (!(EndTime >= 0.f))
        EndTime = 0.f;
    // Marks the response as finished, yet this event still gets the final modifier below.
    if (AutomaticRemoval && T > StartUpTime + ConstantTime + EndTime && Event->CurrentResponse)
        Event->CurrentResponse->Finished = true;

    const float M = ModifierAt(T);
    // One modifier is read in two ways: 0.3 means a slow factor of 1 - H = 0.7 or a speed-up
    // factor U of 1.3. A negative modifier gives 1 for both, so it changes nothing.
    const float H = FMath::Clamp(M, 0.f, 1.f);
    const float U = FMath::Max(M, 0.f) + 1.f;
    switch (SpeedModifierType)
    {
    case EMoveSpeedModifierType::MSMT_Slow:
        // The plain kinds do not stack: the strongest slow wins, and likewise the strongest
        // speed-up.
        Move->SlowMultiplier = FMath::Min(Move->SlowMultiplier, 1.f - H);
        break;
    case EMoveSpeedModifierType::MSMT_SpeedUp:
        Move->SpeedUpMultiplier = FMath::Max(Move->SpeedUpMultiplier, U);
        break;
    case EMoveSpeedModifierType::MSMT_CollectSlow:
    {
        // Collected slows multiply, with MaxCompoundingSlow as the floor: two of 0.3 give 0.7 *
        // 0.7 = 0.49, raised to 0.6 if that is the floor. The floor must be below 1 for this kind
        // to slow at all.
        const float C = (1.f - H) * Move->CollectSlowMultiplier;
        Move->CollectSlowMultiplier = C < MaxCompoundingSlow ? MaxCompoundingSlow : FMath::Min(C, 1.f);
        break;
    }
    case EMoveSpeedModifierType::MSMT_CollectSpeed:
    {
        // Two collected speed-ups of 0.3 give 1.3 * 1.3 = 1.69, held between 1 and
        // MaxCompoundingSpeedUp.
        const float C = U * Move->CollectSpeedMultiplier;
        Move->CollectSpeedMultiplier = C < 1.f ? 1.f : FMath::Min(C, MaxCompoundingSpeedUp);
        break;
    }
    default:
        break;
    }

    // A slow and a speed-up together are averaged: 0.5 and 1.5 on a speed of 600 give 2 * 600 *
    // 0.5 = 600, where the slow alone gives 300 and the speed-up alone 900.
    const float S = Move->SlowMultiplier, F = Move->SpeedUpMultiplier, O = Move->OriginalSpeed;
    float Base = O;
    if (S < 1.f && F > 1.f)
        Base = (S + F) * O * 0.5f;
    else if (S < 1.f)
        Base = S * O;
    else if (F > 1.f)
        Base = F * O;
    // Rebuilt from OriginalSpeed each time, not from the previous CurrentSpeed, so several
    // modifiers answering one event do not apply the shared multipliers twice.
    Move->CurrentSpeed = Move->CollectSpeedMultiplier * Move->CollectSlowMultiplier * Base;
}

// ---- USeekAtPathEndResponseFunctor

void USeekAtPathEndResponseFunctor::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract);
}

// Does nothing unless the event is a contact whose attack box carries a seek component.
void USeekAtPathEndResponseFunctor::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Owner;
    if (!Cast<UCombatEventContact>(Event) || !Event->AttackBox)
        return;
    if (USeekActor* Seek = Event->AttackBox->FindComponentByClass<USeekActor>())
        Seek->SetTargetAndActivate(Event->AttackBox);
}
