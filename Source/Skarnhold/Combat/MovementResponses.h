#pragma once
// Responses that move combatants or change their walking speed: knockbacks, dashes, jumps, path followers
// launched on an event, slows and timed speed changes, and switching on a thrown box's seeking.
#include "Combat/CombatEffectResponseFunctor.h"
#include "Templates/SubclassOf.h"

class UPathFollower;

REFLECTED_ENUM(EKnockbackType, Knockback_FromAttackBox, Knockback_FromAttacker, Knockback_FromDefender,
               Knockback_AttackerDirection, Knockback_DefenderDirection, Knockback_MAX)
REFLECTED_ENUM(EKnockbackOrigin, AttackBox, AttackOwner, EKnockbackOrigin_MAX)
REFLECTED_ENUM(EMoveSpeedModifierType, MSMT_Slow, MSMT_SpeedUp, MSMT_CollectSlow, MSMT_CollectSpeed, MSMT_MAX)

// Pushes the defender (or the attacker) away horizontally, turned by a fixed and a random angle.
class UApplyKnockback : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UApplyKnockback, UCombatEffectResponseFunctor)
public:
    EKnockbackType DirectionType = EKnockbackType::Knockback_FromAttackBox;
    float Strength = 0.f;
    float Rotation = 0.f;
    float RotationRandomOffset = 0.f;
    float ActorZVelocity = 0.f;
    bool OverrideXY = false;
    bool OverrideZ = false;
    bool OverrideLaunches = false;
    bool ApplyToMe = false;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

// Pushes the hurt box's combatant along the hurt box's facing, or a forced direction.
class UDash : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UDash, UCombatEffectResponseFunctor)
public:
    float Strength = 0.f;
    float ActorZVelocity = 0.f;
    bool OverrideXY = false;
    bool OverrideZ = false;
    bool ForceADirection = false;
    FVector Direction = FVector::ZeroVector;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

// Makes the attacker (or the defender) jump when it stands.
class UJump : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UJump, UCombatEffectResponseFunctor)
public:
    float Strength = 0.f;
    bool UseCustomJumpStrength = false;
    bool ApplyToOther = false;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

// Launches path followers on the owner: its own, or new ones of the listed classes.
class ULaunchPathFollower : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(ULaunchPathFollower, UCombatEffectResponseFunctor)
public:
    bool UseOwnerPathFollowerComponentsInstead = false;
    TArray<TSubclassOf<UPathFollower>> PathFollowersToCreate;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
    void LaunchOwnerPathFollowers(AActor* Actor);
    void CreateAndLaunchPathFollowers(AActor* Actor);
};

// Launches path followers on the combatant, then turns their paths to point away from the hit's origin.
class UKnockback : public ULaunchPathFollower
{
    REFLECTED_CLASS(UKnockback, ULaunchPathFollower)
public:
    EKnockbackOrigin KnockbackOrigin = EKnockbackOrigin::AttackBox;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
    static void RotateLaunchedPaths(AActor* Combatant, const FRotator& Rotation);
};

// Caps the walking speed at a fraction of the base speed.
class USlowEffect : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(USlowEffect, UCombatEffectResponseFunctor)
public:
    float SlowPercentage = 0.f;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

// A speed change that ramps up, holds and ramps to its final value over time.
class UMoveSpeedModifyEffect : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UMoveSpeedModifyEffect, UCombatEffectResponseFunctor)
public:
    EMoveSpeedModifierType SpeedModifierType = EMoveSpeedModifierType::MSMT_Slow;
    float StartUpTime = -1.0f;
    float MoveSpeedModifier = 0.f;
    float ConstantTime = 1.0f;
    float FinalMoveSpeedModifier = 0.f;
    float EndTime = -1.0f;
    float ModifierTime = 0.f;
    bool AutomaticRemoval = true;
    float MaxCompoundingSlow = 1.0f;
    float MaxCompoundingSpeedUp = 3.4028235e38f;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
    // The modifier at time T of the ramp.
    float ModifierAt(float T) const;
};

// Switches on the seek component of the event's attack box.
class USeekAtPathEndResponseFunctor : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(USeekAtPathEndResponseFunctor, UCombatEffectResponseFunctor)
public:
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};
