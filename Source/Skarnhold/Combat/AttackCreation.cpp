// Starting attacks: cooldowns, charge scaling, spawning and placing attack boxes at the combatant.
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/VariableDamageMethodAttackBox.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"

namespace
{
// (m - 1) * f + 1: 1.0 uncharged, the configured value at full charge. f is not clamped below 0.
float ScaleByCharge(float Multiplier, float Fraction)
{
    // A multiplier of 3 at half charge gives (3 - 1) * 0.5 + 1 = 2, and a multiplier of 0.5 at
    // half charge gives 0.75.
    return (Multiplier - 1.0f) * Fraction + 1.0f;
}

} // namespace

// Checks the cooldown, works out the charge fraction, starts one attack per entry and then
// broadcasts once for the whole group, even when no box came out of it. The result is the number
// of boxes created; 0 can mean a running cooldown as well as entries that yielded no box.
int32 ABaseHurtBox::StartAttacks(const FAttackCreationDataGroup& CreationDataGrouping, float ChargeTime)
{
    if (CreationDataGrouping.Cooldown > 0.0f)
    {
        const UWorld* World = GetWorld();
        const float Now = World ? World->GetTimeSeconds() : 0.0f;
        // Keyed by the action type alone, so every custom action shares one cooldown.
        if (float* ReadyAt = Cooldowns.Find(CreationDataGrouping.ActionType))
        {
            // With a cooldown of 2, a start at time 10 stores 12: an attempt at 11.5 is refused
            // and one at exactly 12 goes through. A refused attempt leaves the stored time alone,
            // so repeated attempts do not prolong the wait.
            if (Now < *ReadyAt)
            {
                OnHurtBoxFailAttackOnCooldown.Broadcast(CreationDataGrouping);
                return 0;
            }
            *ReadyAt = Now + CreationDataGrouping.Cooldown;
        }
        else
        {
            Cooldowns.Add(CreationDataGrouping.ActionType, Now + CreationDataGrouping.Cooldown);
        }
    }

    const float MaxCharge = CreationDataGrouping.MaxChargeTime;
    // With a maximum of 2, a charge of 0.5 gives 0.25 and a charge of 3 is capped to 1. A maximum
    // of 0 or less avoids the division and gives 0, which turns every multiplier into 1 whatever
    // was configured.
    const float Fraction = MaxCharge > 0.0f ? FMath::Min(ChargeTime, MaxCharge) / MaxCharge : 0.0f;

    int32 Created = 0;
    for (const FAttackCreationData& Entry : CreationDataGrouping.AttackCreationData)
    {
        // Scaling works on a copy, since the group holds the full-charge values and must give the
        // same result the next time it is used.
        FAttackCreationData Scaled = Entry;
        FAttackScalars& Scalars = Scaled.ChargedParameters;
        Scalars.DamageMultiplier = ScaleByCharge(Scalars.DamageMultiplier, Fraction);
        Scalars.LateralKnockbackMultiplier = ScaleByCharge(Scalars.LateralKnockbackMultiplier, Fraction);
        Scalars.VerticalKnockbackMultiplier = ScaleByCharge(Scalars.VerticalKnockbackMultiplier, Fraction);
        if (StartStandaloneAttack(Scaled, this, this, CreationDataGrouping.InterruptsOthers,
                                  CreationDataGrouping.ActionType, CreationDataGrouping.CustomAction))
            ++Created;
    }
    OnHurtBoxCreateAttack.Broadcast(CreationDataGrouping);
    return Created;
}

// Spawns the box at the creator, places it, initialises it and announces it, in that order.
// Without an attacker the box stays at the creator's transform: the attach and snap settings and
// the local offset are not applied, and no start event is sent. Null means that no box is left to
// work with.
ABaseAttackBox* ABaseHurtBox::StartStandaloneAttack(const FAttackCreationData& CreationData, AActor* Creator,
                                                    ABaseHurtBox* Attacker_optional, bool InterruptsOthers,
                                                    EActionType ActionType, FString CustomAction)
{
    if (!Creator)
    {
        if (GEngine)
            GEngine->AddOnScreenDebugMessage(0, 3.0f, FColor::Red,
                                             TEXT("Error: Attack Box Creator Null in StartStandAloneAttack"));
        return nullptr;
    }
    UWorld* World = Creator->GetWorld();
    if (!World)
        return nullptr;
    UClass* Class = CreationData.LookupClass.Get();
    if (!Class)
        return nullptr;

    // The creator's root; the origin and no rotation when it has none.
    const FVector Location = Creator->GetActorLocation();
    const FRotator Rotation = Creator->GetActorRotation();
    FActorSpawnParameters Params;
    Params.Owner = Creator;
    Params.Instigator = Creator->GetInstigator();
    // The box's begin play runs inside the spawn; an instantaneous box is already gone and yields none.
    ABaseAttackBox* Box = World->SpawnActor<ABaseAttackBox>(Class, Location, Rotation, Params);
    if (!Box)
        return nullptr;

    // Placement comes before Initialize, so hurt boxes met while the box is being moved are queued
    // instead of being judged before its attacker and multipliers are set. Attaching wins when
    // both attaching and snapping are requested.
    if (Attacker_optional)
    {
        if (CreationData.ShouldAttemptAttach)
            Attacker_optional->AttachAttackBox(Box, CreationData.SocketName, CreationData.Location, false,
                                               CreationData.LocalCreationOffset);
        else if (CreationData.ShouldAttemptSnap)
            Attacker_optional->AttachAttackBox(Box, CreationData.SocketName, CreationData.Location, true,
                                               CreationData.LocalCreationOffset);
        if (AVariableDamageMethodAttackBox* Variable = Cast<AVariableDamageMethodAttackBox>(Box))
            Attacker_optional->EffectQueue.AddEffects(Variable->EffectsToApplyToAttacker);
    }

    // Queued overlaps are resolved inside this call, so their hits and blocks come before the
    // attack-started event below.
    Box->Initialize(CreationData.ChargedParameters, Attacker_optional, InterruptsOthers, ActionType, CustomAction);

    if (Attacker_optional)
    {
        UCombatEventAttackStarted* Event = NewObject<UCombatEventAttackStarted>();
        Event->AttackBox = Box;
        Event->HurtBox = Attacker_optional;
        Attacker_optional->EffectQueue.RedirectEvent(Event, Attacker_optional);
    }
    return Box;
}

// A false result means the box was neither moved nor attached and the offset was not applied. It
// then stays where it was spawned, since StartStandaloneAttack does not look at the result.
bool ABaseHurtBox::AttachAttackBox(ABaseAttackBox* AttackBox, FName SocketName, EAttachLocation Location, bool Snap,
                                   FVector LocalCreationOffset)
{
    // The reference is the combatant, not whoever created the box.
    AActor* Combatant = HitBoxOwner;
    if (!AttackBox || !Combatant)
        return false;

    if (SocketName != NAME_None)
    {
        USkeletalMeshComponent* Mesh = Combatant->FindComponentByClass<USkeletalMeshComponent>();
        if (!Mesh)
            return false;
        if (Snap && Mesh->DoesSocketExist(SocketName))
            AttackBox->SetActorLocationAndRotation(Mesh->GetSocketLocation(SocketName),
                                                   Mesh->GetSocketRotation(SocketName));
        else
            // Attaching, or snapping to a socket the mesh lacks: the engine then attaches to the mesh itself.
            AttackBox->AttachRootComponentTo(Mesh, SocketName, Location, false);
    }
    else if (!Snap)
    {
        AttackBox->K2_AttachRootComponentToActor(Combatant, NAME_None, Location, false);
    }
    else
    {
        AttackBox->SetActorLocationAndRotation(Combatant->GetActorLocation(), Combatant->GetActorRotation());
    }

    FHitResult Hit;
    // Runs after every kind of placement, because the offset is turned by the rotation the box has
    // by then: with a yaw of 90 degrees, an offset of 100 along X moves it 100 along world Y. The
    // move is not swept, so nothing in the way stops it.
    AttackBox->K2_AddActorLocalOffset(LocalCreationOffset, false, Hit, false);
    return true;
}
