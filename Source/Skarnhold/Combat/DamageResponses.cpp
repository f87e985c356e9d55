/*
 * Answers combat events by changing the state they point to: the damage carried by the attack box,
 * a hurt box's stats and restrictions, or the world through a spawn. FEffect::RedirectEvent calls
 * the functor of each matching response and passes it the event and the queue's owner. Some
 * responses work from the event's boxes, others act on the owner alone, and a response that lacks
 * what it needs returns without effect. Responses to one event share its attack box, so their
 * order counts: 50 damage less a fixed 10 and then halved is 20, but halved first it is 15.
 */
#include "Combat/DamageResponses.h"

#include "AkAudioEvent.h"
#include "AkGameplayStatics.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/Lifetime.h"
#include "Engine/World.h"

namespace
{
constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;

// Folds a missing event and a missing box into one null, so a non-null result also proves that
// Event can be dereferenced.
ABaseAttackBox* AttackBoxOf(const UCombatEvent* Event)
{
    return Event ? Event->AttackBox : nullptr;
}

// Takes Limit off Damage, never below 0; returns what was left of the limit.
float Absorb(float& Damage, float Limit)
{
    // With Damage 30 and Limit 50 the difference is -20, so Damage becomes 0 and 20 of the limit
    // is returned. With Damage 50 and Limit 30, Damage becomes 20 and nothing is left.
    Damage -= Limit;
    if (Damage < 0.0f)
    {
        const float LeftOver = -Damage;
        Damage = 0.0f;
        return LeftOver;
    }
    return 0.0f;
}
} // namespace

// ---- Absorbing

void UAbsorbDamage::Reflect(FClassBuilder& Class)
{
    // FEffectResponse::Initialize makes no functor from an abstract class, so a response must name
    // a concrete derived class to have any effect.
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(AbsorbDamageMode), EditRW)
        .Property(REFLECT_MEMBER(DamageToHealthJuiceAbsorbLimit), EditRW)
        .Property(REFLECT_MEMBER(DamageToBlockJuiceAbsorbLimit), EditRW);
}

void UAbsorbDamage::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Owner;
    ABaseAttackBox* Box = AttackBoxOf(Event);
    if (!Box)
        return;
    // Health and block damage draw on separate limits; what one leaves over never helps the other.
    const float HealthLeft = Absorb(Box->DamageToHealthJuice, DamageToHealthJuiceAbsorbLimit);
    const float BlockLeft = Absorb(Box->DamageToBlockJuice, DamageToBlockJuiceAbsorbLimit);
    switch (AbsorbDamageMode)
    {
    // The first event that carries a box uses up both limits, even if its damage was smaller.
    // Events without a box returned above and cost nothing.
    case EAbsorbDamageMode::AbsorbDamageFromOneAttack:
        DamageToHealthJuiceAbsorbLimit = 0.0f;
        DamageToBlockJuiceAbsorbLimit = 0.0f;
        break;
    // The limits shrink hit by hit. A limit of 50 against two hits of 30 stops the first and keeps
    // 20, then lets 10 of the second through and is spent.
    case EAbsorbDamageMode::AbsorbDamageTillExpended:
        DamageToHealthJuiceAbsorbLimit = HealthLeft;
        DamageToBlockJuiceAbsorbLimit = BlockLeft;
        break;
    // AbsorbTillEffectEnds lands here: the limits stay whole, so the full amount comes off at
    // every event for as long as the effect lives.
    default:
        break;
    }
}

void UAbsorbPercentDamage::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(AbsorbPercentDamageMode), EditRW)
        .Property(REFLECT_MEMBER(PercentOfDamageToHealthJuiceToAbsorb), EditRW)
        .Property(REFLECT_MEMBER(PercentOfDamageToBlockJuiceToAbsorb), EditRW);
}

void UAbsorbPercentDamage::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Owner;
    ABaseAttackBox* Box = AttackBoxOf(Event);
    if (!Box)
        return;
    // Percentages are whole numbers, so 25 gives a factor of 0.75 and turns 40 damage into 30.
    Box->DamageToHealthJuice *= 1.0f - PercentOfDamageToHealthJuiceToAbsorb * 0.01f;
    Box->DamageToBlockJuice *= 1.0f - PercentOfDamageToBlockJuiceToAbsorb * 0.01f;
    // A percentage of 0 makes the factor 1, so later events pass through unchanged. The other mode
    // keeps its percentages.
    if (AbsorbPercentDamageMode == EAbsorbPercentDamageMode::AbsorbDamageFromOneAttack)
    {
        PercentOfDamageToHealthJuiceToAbsorb = 0.0f;
        PercentOfDamageToBlockJuiceToAbsorb = 0.0f;
    }
}

// ---- Flashing

void UBlinkFromDamage::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(MaterialScalarName), EditRW)
        .Property(REFLECT_MEMBER(Pattern), EditRW)
        .Property(REFLECT_MEMBER(Time), EditRW)
        .Property(REFLECT_MEMBER(Repetitions), EditRW)
        .Property(REFLECT_MEMBER(StartIncreasing), EditRW);
}

void UBlinkFromDamage::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Owner;
    // The attack box is only a condition here: an event without one causes no flash.
    if (!AttackBoxOf(Event) || !Event->HurtBox)
        return;
    AActor* Combatant = Event->HurtBox->HitBoxOwner;
    if (!Combatant)
        return;
    // A hit that lands while the same scalar is still changing does not restart the flash, because
    // ChangeScalarOverTime ignores it.
    if (UDynamicMaterial* Material = Combatant->FindComponentByClass<UDynamicMaterial>())
        Material->ChangeScalarOverTime(MaterialScalarName, Pattern, Time, Repetitions, StartIncreasing);
}

// ---- Blocking

void UBlock::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(StunTime), EditRW)
        .Property(REFLECT_MEMBER(EffectToAddToDefender), EditRW)
        .Property(REFLECT_MEMBER(BlockSoundEvent), EditRW)
        .Property(REFLECT_MEMBER(DoNotAddEffectTo), EditRW);
}

void UBlock::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Owner;
    if (!Event)
        return;
    switch (Event->Type)
    {
    case ECombatEventType::AttackStarted:
        // Written directly, so the time since the last switch, which decides perfect blocks, runs on.
        if (Event->HurtBox)
            Event->HurtBox->HitBoxType = EHitBoxType::DEF_Block;
        break;
    case ECombatEventType::AttackEnded:
        if (Event->HurtBox)
            Event->HurtBox->HitBoxType = EHitBoxType::DEF_Damageable;
        // Only marks the effect. The queue removes it after its outermost dispatch, so the entry
        // stays in place while its responses are still running.
        if (Event->CurrentEffect)
            Event->CurrentEffect->Ended = true;
        break;
    case ECombatEventType::AttackBlocked:
        RespondToBlockedAttack(Event);
        break;
    default:
        break;
    }
}

// Needs a non-null AttackBox, which the caller has checked. Unset entries are skipped, and an
// empty list exempts nothing.
bool UBlock::IsExempt(const ABaseAttackBox* AttackBox) const
{
    for (const TSubclassOf<ABaseAttackBox>& Exempt : DoNotAddEffectTo)
        if (UClass* Class = Exempt.Get(); Class && AttackBox->IsA(Class))
            return true;
    return false;
}

// Event->HurtBox is the blocker here and Box->Attacker the one to punish. A box without an
// attacker still gets OnBlocked and the sound.
void UBlock::RespondToBlockedAttack(UCombatEvent* Event)
{
    ABaseAttackBox* Box = Event->AttackBox;
    if (!Box)
        return;
    if (ABaseHurtBox* Attacker = Box->Attacker)
    {
        // Combine keeps the longer time, so a StunTime of 2 raises a restriction with 0.5 left to
        // 2 but leaves one with 3 left alone. Can_Regen stays at -1, so the stun never stops
        // regeneration.
        FStatusEffect Stun;
        Stun.Can_Move.TimeTillRestrictionEnds = StunTime;
        Stun.Can_Interact.TimeTillRestrictionEnds = StunTime;
        Stun.Can_UseItems.TimeTillRestrictionEnds = StunTime;
        Stun.Can_Attack.TimeTillRestrictionEnds = StunTime;
        Stun.Can_Block.TimeTillRestrictionEnds = StunTime;
        Stun.Can_Regen.TimeTillRestrictionEnds = -1.0f;
        Stun.CanBeDisabled = true;
        Attacker->HurtBoxStats.CharacterCapabilities.Combine(Stun);
        // Exemption spares the attacker only this effect; the stun and the event below still reach
        // it. The effect goes to the attacker's queue, not the blocker's.
        if (!IsExempt(Box))
            Attacker->EffectQueue.AddEffect(EffectToAddToDefender);
        // The attacker hears of it as a hit on its own queue; the effect just added hears it too.
        UCombatEventAttackTaken* Taken = NewObject<UCombatEventAttackTaken>();
        Taken->AttackBox = Box;
        // The attacker takes the hurt box's place in this event, so a response that reads
        // Event->HurtBox, such as UBlinkFromDamage, acts on the attacker.
        Taken->HurtBox = Attacker;
        Attacker->EffectQueue.RedirectEvent(Taken, Attacker);
    }
    Box->OnBlocked(Event->HurtBox);
    if (BlockSoundEvent)
    {
        UAkGameplayStatics::PostEventAtLocation(BlockSoundEvent, Box->GetActorLocation(), Box->GetActorRotation(),
                                                FString(), Box);
    }
}

// ---- Restrictions

UChangeRestrictions::UChangeRestrictions()
{
    // Neither 0 nor -1 is in force, so an unedited ChangeAmount imposes nothing.
    ChangeAmount.Can_Move.TimeTillRestrictionEnds = 0.0f;
    ChangeAmount.Can_Interact.TimeTillRestrictionEnds = 0.0f;
    ChangeAmount.Can_UseItems.TimeTillRestrictionEnds = 0.0f;
    ChangeAmount.Can_Attack.TimeTillRestrictionEnds = 0.0f;
    ChangeAmount.Can_Block.TimeTillRestrictionEnds = 0.0f;
    ChangeAmount.Can_Regen.TimeTillRestrictionEnds = -1.0f;
    ChangeAmount.CanBeDisabled = true;
}

void UChangeRestrictions::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(ChangeAmount), EditRW)
        .Property(REFLECT_MEMBER(Force_Can_Move), EditRW)
        .Property(REFLECT_MEMBER(Force_Can_Interact), EditRW)
        .Property(REFLECT_MEMBER(Force_Can_UseItems), EditRW)
        .Property(REFLECT_MEMBER(Force_Can_Attack), EditRW)
        .Property(REFLECT_MEMBER(Force_Can_Block), EditRW);
}

void UChangeRestrictions::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Event;
    ABaseHurtBox* HurtBox = Cast<ABaseHurtBox>(Owner);
    if (!HurtBox)
        return;
    FStatusEffect& Capabilities = HurtBox->HurtBoxStats.CharacterCapabilities;
    // Merging comes first so that a forced lift wins: a Can_Move time of 2 with Force_Can_Move set
    // still ends at -1. To impose a restriction, its force flag must be cleared. Can_Regen has no
    // such flag, so this response cannot cut it short.
    Capabilities.Combine(ChangeAmount);
    // Forced lifts are written even into capabilities that cannot be disabled.
    if (Force_Can_Move)
        Capabilities.Can_Move.TimeTillRestrictionEnds = -1.0f;
    if (Force_Can_Interact)
        Capabilities.Can_Interact.TimeTillRestrictionEnds = -1.0f;
    if (Force_Can_UseItems)
        Capabilities.Can_UseItems.TimeTillRestrictionEnds = -1.0f;
    if (Force_Can_Attack)
        Capabilities.Can_Attack.TimeTillRestrictionEnds = -1.0f;
    if (Force_Can_Block)
        Capabilities.Can_Block.TimeTillRestrictionEnds = -1.0f;
}

// ---- Spawning

void UCreateActor::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(WhoToOffsetFrom), EditRW)
        .Property(REFLECT_MEMBER(OffsetIsOrientedRelative), EditRW)
        .Property(REFLECT_MEMBER(Offset), EditRW)
        .Property(REFLECT_MEMBER(ActorToCreate), EditRW);
}

void UCreateActor::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    // This check also covers the uses of Owner further down.
    UWorld* World = Owner ? Owner->GetWorld() : nullptr;
    if (!World)
        return;
    AActor* Reference = nullptr;
    switch (WhoToOffsetFrom)
    {
    case EOffsetFromWho::Attacker:
        if (ABaseAttackBox* Box = AttackBoxOf(Event))
            Reference = Box->HitBoxOwner;
        break;
    case EOffsetFromWho::AttackBox:
        Reference = AttackBoxOf(Event);
        break;
    // Defender means the owner of the hurt box that holds this effect, not Event->HurtBox. On a
    // queue reached through UBlock's redirected event, that is the blocked attacker's side.
    case EOffsetFromWho::Defender:
        if (ABaseHurtBox* HurtBox = Cast<ABaseHurtBox>(Owner))
            Reference = HurtBox->HitBoxOwner;
        break;
    case EOffsetFromWho::HurtBox:
        Reference = Owner;
        break;
    default:
        break;
    }
    // Reached with null when the event has no attack box, the box or hurt box has no owner, or
    // Owner is not a hurt box; nothing is spawned then.
    if (!Reference)
        return;
    FVector Location = Reference->GetActorLocation();
    const FRotator Rotation = Reference->GetActorRotation();
    // With a yaw of 90 degrees, a relative offset of (100, 0, 0) moves the spawn 100 along world
    // Y; otherwise it stays along world X. The new actor takes the reference's rotation either
    // way.
    Location += OffsetIsOrientedRelative ? Rotation.RotateVector(Offset) : Offset;
    UClass* Class = ActorToCreate.Get();
    if (!Class)
        return;
    FActorSpawnParameters Params;
    Params.Owner = Owner;
    Params.Instigator = Owner->GetInstigator();
    World->SpawnActor<AActor>(Class, Location, Rotation, Params);
}

// ---- Damage

void UDamageEnemyFunctor::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(DamageToHealthJuice), EditRW)
        .Property(REFLECT_MEMBER(KillDefender), EditRW);
}

void UDamageEnemyFunctor::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Event;
    ABaseHurtBox* HurtBox = Cast<ABaseHurtBox>(Owner);
    if (!HurtBox)
        return;
    // KillDefender replaces the subtraction, so DamageToHealthJuice is ignored when it is set.
    FBaseStat& Health = HurtBox->HurtBoxStats.HealthJuice;
    if (KillDefender)
        Health.Current = 0.0f;
    else
        Health.Current -= DamageToHealthJuice;
}

void UDarkSpearResponseFunctor::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(FlightTimeDamageScalar), EditRW)
        .Property(REFLECT_MEMBER(DelayBeforeDamageIncreases), EditRW)
        .Property(REFLECT_MEMBER(MaximumDamageScalar), EditRW);
}

void UDarkSpearResponseFunctor::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Owner;
    // The cast also fails for a null event, so Event can be used below.
    if (!Cast<UCombatEventContact>(Event))
        return;
    ABaseAttackBox* Box = Event->AttackBox;
    ULifetime* Lifetime = Box ? Box->FindComponentByClass<ULifetime>() : nullptr;
    if (!Lifetime)
        return;
    // Read as the box stands now, so reductions made by earlier responses scale down both the rise
    // and the cap.
    const float Base = Box->DamageToHealthJuice;
    const float Flight = FMath::Max(0.0f, Lifetime->GetLifetime() - DelayBeforeDamageIncreases);
    // With Base 20, a delay of 1, a lifetime of 5 and a scalar of 0.25, Flight is 4 and Raised is
    // 40. At the default maximum of 5 the cap is 100, reached at a lifetime of 17.
    const float Raised = Base + Flight * Base * FlightTimeDamageScalar;
    const float Cap = Base * MaximumDamageScalar;
    // Keeps a negative FlightTimeDamageScalar from lowering positive damage.
    if (Raised < Base)
        Box->DamageToHealthJuice = Base;
    else if (Raised >= Cap)
        Box->DamageToHealthJuice = Cap;
    else
        Box->DamageToHealthJuice = Raised;
}

void UDealDamageToOwner::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(DamageToHealthJuice), EditRW)
        .Property(REFLECT_MEMBER(DamageToBlockJuice), EditRW);
}

void UDealDamageToOwner::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Event;
    ABaseHurtBox* HurtBox = Cast<ABaseHurtBox>(Owner);
    if (!HurtBox)
        return;
    // Going below 0 matters for the block stat: 5 less 8 gives -3, and BlockBrokenEffect is
    // imposed while it is negative.
    HurtBox->HurtBoxStats.HealthJuice.Current -= DamageToHealthJuice;
    HurtBox->HurtBoxStats.BlockJuice.Current -= DamageToBlockJuice;
}
