/*
 * Turns overlaps with attack boxes into hits, blocks or nothing, and applies the results to the
 * stats, the effect queue and the attacker. An overlap passes the filters in OnBeginOverlap and
 * reaches TakeAttack or BlockAttack, which charge the damage, let the queue's responses change it,
 * subtract it and then call CheckStatus, where death is decided. Tick runs the same death check
 * after the stats and effects have moved on. The end-attack methods work on CurrentAttacks and
 * take a box out of that list before its end is announced, because responses and the box's own end
 * of play can call back into this object.
 */
#include "Combat/BaseHurtBox.h"

#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/VariableDamageMethodAttackBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Engine/World.h"

namespace
{
// CurrentAttacks can hold null entries and boxes already marked for destruction, so loops over it
// test this before reading an entry.
bool IsGone(const ABaseAttackBox* Box)
{
    return !Box || Box->IsPendingKill();
}

bool MayEnd(const ABaseAttackBox* Box, bool bForce)
{
    return bForce || Box->DestroyOnAnimationNotify;
}

// A null lookup class matches no box. Otherwise boxes of the class and of classes derived from it
// match.
bool IsOfClass(const ABaseAttackBox* Box, const TSubclassOf<ABaseAttackBox>& LookupClass)
{
    UClass* Class = LookupClass.Get();
    return Class && Box->IsA(Class);
}

// Multiplies a damage field by the attack's charge for the length of one hit and puts it back afterwards, keeping
// what the responses changed (divided by the multiplier). A multiplier of 0 cannot be divided out: then the value
// from before the hit is put back, so later hits are not poisoned with a NaN.
struct FChargedDamage
{
    // Original takes the field's value before the body multiplies it. With damage 10 and a
    // multiplier of 1.5 the responses see 15; if they raise it to 18, Restore leaves 18 / 1.5 = 12
    // in the box.
    FChargedDamage(float& InField, const ABaseAttackBox* InBox) : Field(InField), Box(InBox), Original(InField)
    {
        Field *= Box->ChargedParameters.DamageMultiplier;
    }
    // Not a destructor: the user must call it on the way out, or the charge stays in the box and
    // is multiplied in again at the next hit. It reads the multiplier anew, so that value has to
    // stay the same between construction and this call.
    void Restore()
    {
        const float Multiplier = Box->ChargedParameters.DamageMultiplier;
        Field = Multiplier != 0.0f ? Field / Multiplier : Original;
    }
    float& Field;
    const ABaseAttackBox* Box;
    float Original;
};

// The template queues of a variable-damage box go into the defender's and the attacker's queues.
void AddTemplateEffects(ABaseAttackBox* AttackBox, ABaseHurtBox* Defender)
{
    if (AVariableDamageMethodAttackBox* Variable = Cast<AVariableDamageMethodAttackBox>(AttackBox))
    {
        Defender->EffectQueue.AddEffects(Variable->EffectsToApplyToDefender);
        // A box can have no attacker, and then only the defender receives its effects.
        if (Variable->Attacker)
            Variable->Attacker->EffectQueue.AddEffects(Variable->EffectsToApplyToAttackerOnAttackLanded);
    }
}
} // namespace

ABaseHurtBox::ABaseHurtBox()
{
    HitBoxType = EHitBoxType::DEF_Damageable;
}

void ABaseHurtBox::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    constexpr EPropertyFlags Assignable = CPF_BlueprintAssignable;
    // The class is abstract, so only derived classes can be spawned. The name lists given to
    // Function follow the order of the C++ parameters and must be changed together with the
    // signatures.
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(OnHurtBoxInitialized), Assignable)
        .Property(REFLECT_MEMBER(OnHurtBoxTakeAttack), Assignable)
        .Property(REFLECT_MEMBER(OnHurtBoxFailAttackOnCooldown), Assignable)
        .Property(REFLECT_MEMBER(OnHurtBoxCreateAttack), Assignable)
        .Property(REFLECT_MEMBER(OnHurtBoxHitSomething), Assignable)
        .Property(REFLECT_MEMBER(OnHurtBoxKilledSomething), Assignable)
        .Property(REFLECT_MEMBER(OnHurtBoxResurrect), Assignable)
        .Property(REFLECT_MEMBER(OnHurtboxDeath), Assignable)
        .Property(REFLECT_MEMBER(HurtBoxTeam), EditRW)
        .Property(REFLECT_MEMBER(EffectQueue), EditRW)
        .Property(REFLECT_MEMBER(Dead), CPF_VisibleAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(CombatRegenDelay), EditRW)
        .Property(REFLECT_MEMBER(HurtBoxStats), EditRW)
        .Property(REFLECT_MEMBER(CurrentAttacks), CPF_VisibleAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(Cooldowns))
        .Property(REFLECT_MEMBER(HurtSoundEvent), EditRW)
        .Function(REFLECT_MEMBER(TakeAttack), {TEXT("AttackHitBox")})
        .Function(REFLECT_MEMBER(BlockAttack), {TEXT("AttackHitBox")})
        .Function(REFLECT_MEMBER(CheckStatus))
        .NativeEvent(REFLECT_EVENT(Death))
        .Function(REFLECT_MEMBER(KillHurtBox))
        .Function(REFLECT_MEMBER(ResurrectHurtBox))
        .Function(REFLECT_MEMBER(SetHealth), {TEXT("PercentHealth")})
        .Function(REFLECT_MEMBER(CreateAndAttachHurtBoxToCombatant),
                  {TEXT("Combatant"), TEXT("LookupClass"), TEXT("AttachLocationType")})
        .Function(REFLECT_MEMBER(ApplyStatusEffect), {TEXT("NewCharacterCapabilities")})
        .Function(REFLECT_MEMBER(Can_Move), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(Can_Interact), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(Can_UseItems), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(Can_Attack), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(Can_Block), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(RestrictionToBool), {TEXT("Restriction")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(StartAttacks), {TEXT("CreationDataGrouping"), TEXT("ChargeTime")})
        .Function(REFLECT_MEMBER(StartStandaloneAttack),
                  {TEXT("CreationData"), TEXT("Creator"), TEXT("Attacker_optional"), TEXT("InterruptsOthers"),
                   TEXT("ActionType"), TEXT("CustomAction")})
        .Function(REFLECT_MEMBER(EndAttack), {TEXT("AttackToEnd"), TEXT("Force")})
        .Function(REFLECT_MEMBER(EndAttackOfType), {TEXT("LookupClass"), TEXT("Force")})
        .Function(REFLECT_MEMBER(EndAllAttacksOfType), {TEXT("LookupClass"), TEXT("Force")})
        .Function(REFLECT_MEMBER(EndAllAttacks), {TEXT("Force")});
}

// ---- The frame

void ABaseHurtBox::Tick(float DeltaSeconds)
{
    // The status check comes last so that health lost to this frame's effects is judged in the
    // same frame.
    Super::Tick(DeltaSeconds);
    HurtBoxStats.Tick(DeltaSeconds);
    EffectQueue.Tick(DeltaSeconds, this);
    CheckStatus();
}

void ABaseHurtBox::Destroyed()
{
    // The attached actors are gathered into a local array first, because destroying one changes
    // the attachments. Only hit boxes go down with this box; other attached actors are left alone.
    TArray<AActor*> Attached;
    GetAttachedActors(Attached);
    for (AActor* Actor : Attached)
        if (Cast<AHitBox>(Actor))
            Actor->Destroy();
    Super::Destroyed();
}

// ---- Overlaps, hits and blocks

void ABaseHurtBox::OnBeginOverlap(AActor* OtherActor)
{
    ABaseAttackBox* Box = Cast<ABaseAttackBox>(OtherActor);
    if (!Box)
        return;
    // The attacker, target teams and limits tested below are only meaningful once the box is
    // initialised, so the overlap is parked on the box instead of being judged now.
    if (!Box->Initialized)
    {
        Box->PreInitializeOverlaps.Add(this);
        return;
    }
    if (Box->Attacker == this && !Box->CanDamageAttacker)
        return;
    // Tested before the hit counter, so overlaps by teams the box does not target use up none of
    // its hits.
    if (!Box->IsOnTargetTeam(HurtBoxTeam))
        return;
    if (Box->MaximumHitsPerHurtBox > 0)
    {
        // Counted for every overlap that gets this far, blocked and ignored ones too.
        int32& Hits = Box->HitsPerHurtBox.FindOrAdd(this);
        // A new entry starts at 0 and is raised before the test. With a maximum of 1 the first
        // overlap counts 1 and goes on, while the second counts 2 and is dropped.
        ++Hits;
        if (Hits > Box->MaximumHitsPerHurtBox)
            return;
    }
    switch (DecideHit(HitBoxType, Box->HitBoxType))
    {
    case EHitDecision::Take:
        TakeAttack(Box);
        break;
    case EHitDecision::Block:
        BlockAttack(Box);
        break;
    case EHitDecision::Ignore:
        break;
    }
}

void ABaseHurtBox::TakeAttack(ABaseAttackBox* AttackHitBox)
{
    if (!AttackHitBox)
        return;
    // Charged before the event goes out, so responses see and change the charged damage. From here
    // on the method must run through to Restore.
    FChargedDamage Damage(AttackHitBox->DamageToHealthJuice, AttackHitBox);
    AddTemplateEffects(AttackHitBox, this);

    UCombatEventAttackTaken* Event = NewObject<UCombatEventAttackTaken>();
    Event->AttackBox = AttackHitBox;
    Event->HurtBox = this;
    // Must precede the subtraction below, which reads the damage field again and so uses what the
    // responses left there.
    EffectQueue.RedirectEvent(Event, this);

    // Remembered before the damage so that the sound and the kill announcement happen only for a
    // box that was still alive.
    const bool bWasDead = Dead;
    FRestriction& RegenRestriction = HurtBoxStats.CharacterCapabilities.Can_Regen;
    // A hit can lengthen the pause in regeneration but never shorten it. With a delay of 5, a
    // remaining 2 becomes 5 and a remaining 8 stays 8.
    RegenRestriction.TimeTillRestrictionEnds = FMath::Max(RegenRestriction.TimeTillRestrictionEnds, CombatRegenDelay);

    FBaseStat& Health = HurtBoxStats.HealthJuice;
    Health.Current -= AttackHitBox->DamageToHealthJuice;
    HurtBoxStats.CharacterCapabilities.Combine(AttackHitBox->HitLandedEffect);

    if (!bWasDead)
    {
        if (UAkComponent* Sound = UAkGameplayStatics::SpawnAkComponentAtLocation(
                this, HurtSoundEvent, GetActorLocation(), FRotator::ZeroRotator, false, FString(), true))
        {
            // A maximum of 0 has no meaningful fraction; the sound gets 0 rather than an infinity or NaN.
            const float Fraction = Health.Max != 0.0f ? Health.Current / Health.Max : 0.0f;
            Sound->SetRTPCValue(TEXT("Hitpoints"), Fraction, 0);
            Sound->PostAssociatedAkEvent();
        }
    }

    const EAttackBoxDestroyType DestroyMethod = AttackHitBox->DestroyMethod;
    if (DestroyMethod == EAttackBoxDestroyType::HitLanded || DestroyMethod == EAttackBoxDestroyType::HitLandedOrBlocked)
    {
        // A short life span instead of Destroy keeps the box alive for the listeners and the rest
        // of this method. Emptying its target teams stops it from hitting another hurt box in the
        // meantime.
        AttackHitBox->SetLifeSpan(0.01f);
        AttackHitBox->AttackBoxTargetTeams.Empty();
    }

    if (ABaseHurtBox* Attacker = AttackHitBox->Attacker)
    {
        Attacker->OnHurtBoxHitSomething.Broadcast(AttackHitBox, this);
        // Announced before the CheckStatus call below, which can destroy this box and its owner.
        if (Health.Current <= 0.0f && !bWasDead)
            Attacker->OnHurtBoxKilledSomething.Broadcast(AttackHitBox, this);
    }
    CheckStatus();
    NotifyActionManager(false, AttackHitBox->InterruptsOthers);
    OnHurtBoxTakeAttack.Broadcast(AttackHitBox);
    // Comes after the last broadcast so that listeners still read the charged damage. Without it,
    // a damage of 10 with a multiplier of 2 would hit the first hurt box for 20 and the next for
    // 40.
    Damage.Restore();
}

// Mirrors TakeAttack but charges the block stat: health is not touched, regeneration is not paused
// and no hurt sound plays.
void ABaseHurtBox::BlockAttack(ABaseAttackBox* AttackHitBox)
{
    if (!AttackHitBox)
        return;
    FChargedDamage Damage(AttackHitBox->DamageToBlockJuice, AttackHitBox);
    AddTemplateEffects(AttackHitBox, this);

    UCombatEventAttackBlocked* Event = NewObject<UCombatEventAttackBlocked>();
    Event->AttackBox = AttackHitBox;
    Event->HurtBox = this;
    EffectQueue.RedirectEvent(Event, this);

    HurtBoxStats.BlockJuice.Current -= AttackHitBox->DamageToBlockJuice;
    if (ABaseHurtBox* Attacker = AttackHitBox->Attacker)
    {
        // The limit itself still counts as perfect. With a MaxPerfectBlockTime of 0.2, a time of
        // 0.2 is perfect and 0.3 is an ordinary block. Either effect restricts the attacker, not
        // the blocker.
        const bool bPerfect = TimeSinceHitboxSwitch <= HurtBoxStats.MaxPerfectBlockTime;
        Attacker->HurtBoxStats.CharacterCapabilities.Combine(bPerfect ? AttackHitBox->HitPerfectBlockedEffect
                                                                      : AttackHitBox->HitBlockedEffect);
    }
    const EAttackBoxDestroyType DestroyMethod = AttackHitBox->DestroyMethod;
    if (DestroyMethod == EAttackBoxDestroyType::HitBlocked ||
        DestroyMethod == EAttackBoxDestroyType::HitLandedOrBlocked)
        AttackHitBox->Destroy();
    // Draining the block stat below 0 applies the block-broken effect here, without waiting for
    // the next tick.
    CheckStatus();
    NotifyActionManager(true, AttackHitBox->InterruptsOthers);
    Damage.Restore();
}

void ABaseHurtBox::CheckStatus()
{
    if (HurtBoxStats.HealthJuice.Current <= 0.0f && !Dead)
    {
        // Set before the broadcast and Death, so a nested CheckStatus from a listener cannot start
        // a second death.
        Dead = true;
        OnHurtboxDeath.Broadcast(this);
        Death();
    }
    // Strictly below 0, unlike health: a block stat of exactly 0 is not broken. No flag guards
    // this, so the effect is combined again at every check while the stat stays negative.
    if (HurtBoxStats.BlockJuice.Current < 0.0f)
        HurtBoxStats.CharacterCapabilities.Combine(HurtBoxStats.BlockBrokenEffect);
}

void ABaseHurtBox::Death_Implementation()
{
    if (HitBoxOwner)
        HitBoxOwner->Destroy();
    Destroy();
}

// ---- Kill, resurrection, health

void ABaseHurtBox::KillHurtBox()
{
    // Death takes the same path as death by damage. For a box that is already dead, no second
    // death is announced.
    HurtBoxStats.HealthJuice.Current = 0.0f;
    CheckStatus();
}

void ABaseHurtBox::ResurrectHurtBox()
{
    Dead = false;
    // Health has to rise together with clearing Dead, or the next CheckStatus would kill the box
    // again. A living box is healed to full and announced as well.
    HurtBoxStats.HealthJuice.Current = HurtBoxStats.HealthJuice.Max;
    OnHurtBoxResurrect.Broadcast(this);
}

void ABaseHurtBox::SetHealth(float PercentHealth)
{
    FBaseStat& Health = HurtBoxStats.HealthJuice;
    // Written as a negation so that NaN, like 0 and negative fractions, ends in death instead of
    // being stored as health.
    if (!(PercentHealth > 0.0f))
    {
        Health.Current = 0.0f;
        CheckStatus();
        return;
    }
    if (Dead)
    {
        // Listeners of the resurrection see full health; the requested fraction is written only
        // afterwards. For 0.25 of a maximum of 200 they read 200, and the box ends at 50.
        Health.Current = Health.Max;
        Dead = false;
        OnHurtBoxResurrect.Broadcast(this);
    }
    // There is no upper limit: a fraction of 1.5 sets health above the maximum.
    Health.Current = PercentHealth * Health.Max;
}

ABaseHurtBox* ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(AActor* Combatant, TSubclassOf<ABaseHurtBox> LookupClass,
                                                              EAttachLocation AttachLocationType)
{
    UClass* Class = LookupClass.Get();
    if (!Combatant || !Class)
        return nullptr;
    UWorld* World = Combatant->GetWorld();
    if (!World)
        return nullptr;
    FActorSpawnParameters Params;
    Params.Owner = Combatant;
    ABaseHurtBox* Box = World->SpawnActor<ABaseHurtBox>(Class, Params);
    if (!Box)
        return nullptr;
    // The box knows its combatant before it is attached: attaching can put it inside a live attack box, and a box
    // killed there without an owner would leave its combatant standing with no hurt box at all.
    Box->HitBoxOwner = Combatant;
    Box->AttachRootComponentTo(Combatant->GetRootComponent(), NAME_None, AttachLocationType, false);
    Box->OnHurtBoxInitialized.Broadcast();
    return Box;
}

// ---- Restrictions

void ABaseHurtBox::ApplyStatusEffect(FStatusEffect NewCharacterCapabilities)
{
    HurtBoxStats.CharacterCapabilities.Combine(NewCharacterCapabilities);
}

// Turns the sense round: a restriction in force gives false. The Can_ queries below rely on this
// to answer whether the action is allowed.
bool ABaseHurtBox::RestrictionToBool(const FRestriction& Restriction)
{
    return !Restriction.IsInForce();
}
bool ABaseHurtBox::Can_Move() const
{
    return RestrictionToBool(HurtBoxStats.CharacterCapabilities.Can_Move);
}
bool ABaseHurtBox::Can_Interact() const
{
    return RestrictionToBool(HurtBoxStats.CharacterCapabilities.Can_Interact);
}
bool ABaseHurtBox::Can_UseItems() const
{
    return RestrictionToBool(HurtBoxStats.CharacterCapabilities.Can_UseItems);
}
bool ABaseHurtBox::Can_Attack() const
{
    return RestrictionToBool(HurtBoxStats.CharacterCapabilities.Can_Attack);
}
bool ABaseHurtBox::Can_Block() const
{
    return RestrictionToBool(HurtBoxStats.CharacterCapabilities.Can_Block);
}

// ---- Moving

float ABaseHurtBox::CreateAttemptToMoveEvent(float BaseSpeed, float DeltaTime)
{
    // Every character asks every tick. When no response answers the event nobody could ever hold it or read it, so
    // none is made: the queue is walked as the dispatch would walk it and the speed stays as it was asked.
    if (!EffectQueue.AnswersEvent(ECombatEventType::MoveAttempted))
    {
        EffectQueue.RedirectUnansweredEvent();
        return BaseSpeed;
    }
    UAttemptToMoveEvent* Event = NewObject<UAttemptToMoveEvent>();
    Event->HurtBox = this;
    Event->OriginalSpeed = BaseSpeed;
    // Starts at the base speed, so the caller gets that back if no response writes it.
    Event->CurrentSpeed = BaseSpeed;
    Event->DeltaTime = DeltaTime;
    EffectQueue.RedirectEvent(Event, this);
    return Event->CurrentSpeed;
}

// ---- Ending attacks

void ABaseHurtBox::EndAttackWithEvent(ABaseAttackBox* AttackBox)
{
    if (!AttackBox)
        return;
    UCombatEventAttackEnded* Event = NewObject<UCombatEventAttackEnded>();
    Event->AttackBox = AttackBox;
    Event->HurtBox = this;
    EffectQueue.RedirectEvent(Event, this);
    // When the box is already in its end of play, the event is still raised but the box is not
    // destroyed a second time.
    if (!AttackBox->Ending)
        AttackBox->Destroy();
}

bool ABaseHurtBox::PruneEmptyAttacks()
{
    return CurrentAttacks.RemoveAll(&IsGone) > 0;
}

bool ABaseHurtBox::EndAttack(ABaseAttackBox* AttackToEnd, bool Force)
{
    if (!AttackToEnd)
        return false;
    const int32 Count = CurrentAttacks.Num();
    for (int32 i = 0; i < Count && i < CurrentAttacks.Num(); ++i)
    {
        ABaseAttackBox* Entry = CurrentAttacks[i];
        if (IsGone(Entry))
        {
            // Pruning removes at least this entry, so the restarted search works on a shorter list
            // and the recursion ends.
            PruneEmptyAttacks();
            return EndAttack(AttackToEnd, Force);
        }
        if (Entry == AttackToEnd && MayEnd(Entry, Force))
        {
            // Removed before the event, so a call back into EndAttack for the same box finds no
            // entry and raises no second event.
            CurrentAttacks.Remove(Entry);
            EndAttackWithEvent(Entry);
            return true;
        }
    }
    return false;
}

// Ends only the first box in list order that matches and may end; boxes that may not end are
// passed over.
bool ABaseHurtBox::EndAttackOfType(TSubclassOf<ABaseAttackBox> LookupClass, bool Force)
{
    const int32 Count = CurrentAttacks.Num();
    for (int32 i = 0; i < Count && i < CurrentAttacks.Num(); ++i)
    {
        ABaseAttackBox* Entry = CurrentAttacks[i];
        if (IsGone(Entry))
        {
            PruneEmptyAttacks();
            return EndAttackOfType(LookupClass, Force);
        }
        if (MayEnd(Entry, Force) && IsOfClass(Entry, LookupClass))
        {
            CurrentAttacks.Remove(Entry);
            EndAttackWithEvent(Entry);
            return true;
        }
    }
    return false;
}

bool ABaseHurtBox::EndAllAttacksOfType(TSubclassOf<ABaseAttackBox> LookupClass, bool Force)
{
    // Iterates over a copy because responses to an ended attack can change CurrentAttacks. They
    // can also destroy boxes further on in the copy, hence the test for gone entries.
    const TArray<ABaseAttackBox*> Copy = CurrentAttacks;
    bool bEnded = false;
    for (ABaseAttackBox* Entry : Copy)
    {
        if (IsGone(Entry))
            continue;
        if (MayEnd(Entry, Force) && IsOfClass(Entry, LookupClass))
        {
            CurrentAttacks.Remove(Entry);
            EndAttackWithEvent(Entry);
            bEnded = true;
        }
    }
    return bEnded;
}

// The result says whether the list held anything, not whether a box ended. With two boxes that may
// not end and no Force, both are put back and the answer is still true.
bool ABaseHurtBox::EndAllAttacks(bool Force)
{
    if (CurrentAttacks.IsEmpty())
        return false;
    const TArray<ABaseAttackBox*> Copy = CurrentAttacks;
    // Emptied up front and refilled with the boxes that stay, which also drops the entries of gone
    // boxes.
    CurrentAttacks.Empty();
    for (ABaseAttackBox* Entry : Copy)
    {
        if (IsGone(Entry))
            continue;
        if (MayEnd(Entry, Force))
            EndAttackWithEvent(Entry);
        else
            CurrentAttacks.Add(Entry);
    }
    return true;
}

void ABaseHurtBox::NotifyActionManager(bool Blocked, bool Interrupts)
{
    // CheckStatus runs just before this call and can destroy the owner, so a null test alone would
    // not be enough.
    if (!IsValid(HitBoxOwner))
        return;
    if (UActionManager* Manager = HitBoxOwner->FindComponentByClass<UActionManager>())
        Manager->TookAttack(Blocked, Interrupts);
}
