#pragma once
// Responses that change damage, health, block state, restrictions and appearance, or spawn actors, when a combat
// event reaches their effect. The content derives script classes from them and sets their settings as defaults.
#include "Combat/CombatEffectResponseFunctor.h"
#include "Combat/CombatStats.h"
#include "Combat/DynamicMaterial.h"
#include "Combat/EffectQueue.h"
#include "Templates/SubclassOf.h"

class ABaseAttackBox;
class UAkAudioEvent;

REFLECTED_ENUM(EAbsorbDamageMode, AbsorbDamageFromOneAttack, AbsorbDamageTillExpended, AbsorbTillEffectEnds,
               EAbsorbDamageMode_MAX)
REFLECTED_ENUM(EAbsorbPercentDamageMode, AbsorbDamageFromOneAttack, AbsorbTillEffectEnds, EAbsorbPercentDamageMode_MAX)
REFLECTED_ENUM(EOffsetFromWho, Attacker, AttackBox, Defender, HurtBox, EOffsetFromWho_MAX)

// Takes fixed amounts off the attack box's damage. The limits are this object's own, so a shield can run out.
class UAbsorbDamage : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UAbsorbDamage, UCombatEffectResponseFunctor)
public:
    EAbsorbDamageMode AbsorbDamageMode = EAbsorbDamageMode::AbsorbDamageFromOneAttack;
    float DamageToHealthJuiceAbsorbLimit = 0.0f;
    float DamageToBlockJuiceAbsorbLimit = 0.0f;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

// Takes a percentage off the attack box's damage; not clamped, so above 100 the damage turns negative.
class UAbsorbPercentDamage : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UAbsorbPercentDamage, UCombatEffectResponseFunctor)
public:
    EAbsorbPercentDamageMode AbsorbPercentDamageMode = EAbsorbPercentDamageMode::AbsorbDamageFromOneAttack;
    float PercentOfDamageToHealthJuiceToAbsorb = 0.0f;
    float PercentOfDamageToBlockJuiceToAbsorb = 0.0f;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

// Flashes the hit combatant through its first flashing-material component.
class UBlinkFromDamage : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UBlinkFromDamage, UCombatEffectResponseFunctor)
public:
    FName MaterialScalarName;
    EChangeCurve Pattern = EChangeCurve::CC_Line;
    float Time = 0.0f;
    int32 Repetitions = 0;
    bool StartIncreasing = false;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

// A block action: the hurt box blocks while the action's boxes live, and a blocked attacker is stunned, given an
// effect, told it was hit, and the block sounds.
class UBlock : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UBlock, UCombatEffectResponseFunctor)
public:
    float StunTime = 0.0f;
    FEffect EffectToAddToDefender;
    UAkAudioEvent* BlockSoundEvent = nullptr;
    // Blocked boxes of these classes (or derived ones) give the attacker no effect.
    TArray<TSubclassOf<ABaseAttackBox>> DoNotAddEffectTo;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;

private:
    void RespondToBlockedAttack(UCombatEvent* Event);
    bool IsExempt(const ABaseAttackBox* AttackBox) const;
};

// Merges restrictions into the owner's capabilities, then lifts the forced ones.
class UChangeRestrictions : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UChangeRestrictions, UCombatEffectResponseFunctor)
public:
    UChangeRestrictions();
    FStatusEffect ChangeAmount;
    bool Force_Can_Move = true;
    bool Force_Can_Interact = true;
    bool Force_Can_UseItems = true;
    bool Force_Can_Attack = true;
    bool Force_Can_Block = true;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

// Spawns an actor at one of the actors of the event, offset from it.
class UCreateActor : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UCreateActor, UCombatEffectResponseFunctor)
public:
    EOffsetFromWho WhoToOffsetFrom = EOffsetFromWho::Attacker;
    // Turn the offset by the reference actor's rotation.
    bool OffsetIsOrientedRelative = false;
    FVector Offset = FVector::ZeroVector;
    TSubclassOf<AActor> ActorToCreate;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

// Damages, or kills, the hurt box that holds the effect, whichever side that is.
class UDamageEnemyFunctor : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UDamageEnemyFunctor, UCombatEffectResponseFunctor)
public:
    float DamageToHealthJuice = 0.0f;
    bool KillDefender = false;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

// On contact, raises a thrown box's damage with its flight time, up to a multiple of the damage it had.
class UDarkSpearResponseFunctor : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UDarkSpearResponseFunctor, UCombatEffectResponseFunctor)
public:
    // Of the damage, per second of flight after the delay.
    float FlightTimeDamageScalar = 0.25f;
    float DelayBeforeDamageIncreases = 0.0f;
    float MaximumDamageScalar = 5.0f;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};

// Lowers the owner's health and block stats; no clamping.
class UDealDamageToOwner : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UDealDamageToOwner, UCombatEffectResponseFunctor)
public:
    float DamageToHealthJuice = 0.0f;
    float DamageToBlockJuice = 0.0f;
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};
