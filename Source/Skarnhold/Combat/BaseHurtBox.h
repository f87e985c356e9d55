#pragma once
// The part of a combatant that can be hit: its stats and restrictions, team, effect queue, current attacks and
// cooldowns. It decides whether an overlapping attack box is taken, blocked or ignored, runs the combatant's
// regeneration and effect clock, and decides death.
// Combat sits below the combatants: the one call up into them is the action manager told of a hit or a block
// (NotifyActionManager in the .cpp). Keep it the only one.
#include "Combat/AttackCreationData.h"
#include "Combat/BaseTeam.h"
#include "Combat/CombatStats.h"
#include "Combat/EffectQueue.h"
#include "Combat/HitBox.h"

class ABaseAttackBox;
class UAkAudioEvent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FHurtBoxInitializedSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHurtBoxResurrectSignature, ABaseHurtBox*, HurtBox);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHurtBoxDeathSignature, ABaseHurtBox*, HurtBox);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHurtBoxTakeAttackSignature, ABaseAttackBox*, AttackBox);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHurtBoxAttackedSignature, const FAttackCreationDataGroup&,
                                            CreationDataGrouping);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHurtBoxHitSomethingSignature, ABaseAttackBox*, AttackBox, ABaseHurtBox*,
                                             HitHurtBox);

class ABaseHurtBox : public AHitBox
{
    REFLECTED_CLASS(ABaseHurtBox, AHitBox)
public:
    ABaseHurtBox();

    FHurtBoxInitializedSignature OnHurtBoxInitialized;
    FHurtBoxTakeAttackSignature OnHurtBoxTakeAttack;
    FHurtBoxAttackedSignature OnHurtBoxFailAttackOnCooldown;
    FHurtBoxAttackedSignature OnHurtBoxCreateAttack;
    FHurtBoxHitSomethingSignature OnHurtBoxHitSomething;
    FHurtBoxHitSomethingSignature OnHurtBoxKilledSomething;
    FHurtBoxResurrectSignature OnHurtBoxResurrect;
    FHurtBoxDeathSignature OnHurtboxDeath;

    TSubclassOf<UBaseTeam> HurtBoxTeam;
    FEffectQueue EffectQueue;
    bool Dead = false;
    // How long regeneration stops after each hit taken.
    float CombatRegenDelay = 5.0f;
    FHurtBoxStats HurtBoxStats;
    // Attack boxes this hurt box created that have not ended; each box appends itself when initialised.
    TArray<ABaseAttackBox*> CurrentAttacks;
    // Per action type, the game time from which it may start again.
    TMap<EActionType, float> Cooldowns;
    UAkAudioEvent* HurtSoundEvent = nullptr;

    void Tick(float DeltaSeconds) override;
    void Destroyed() override;
    void OnBeginOverlap(AActor* OtherActor) override;

    virtual void TakeAttack(ABaseAttackBox* AttackHitBox);
    virtual void BlockAttack(ABaseAttackBox* AttackHitBox);
    // Death when health is 0 or below; the block-broken restrictions while the block stat is below 0.
    void CheckStatus();
    // Tells the owner's action manager, when it has one, of a hit taken or blocked.
    void NotifyActionManager(bool Blocked, bool Interrupts);
    // Native event; the native body destroys the owner and the hurt box. Players' hurt-box classes override it.
    NATIVE_EVENT(void, Death)
    void KillHurtBox();
    void ResurrectHurtBox();
    // PercentHealth is a fraction of the health maximum.
    void SetHealth(float PercentHealth);
    static ABaseHurtBox* CreateAndAttachHurtBoxToCombatant(AActor* Combatant, TSubclassOf<ABaseHurtBox> LookupClass,
                                                           EAttachLocation AttachLocationType);

    void ApplyStatusEffect(FStatusEffect NewCharacterCapabilities);
    bool Can_Move() const;
    bool Can_Interact() const;
    bool Can_UseItems() const;
    bool Can_Attack() const;
    bool Can_Block() const;
    // True when the restriction is not in force.
    static bool RestrictionToBool(const FRestriction& Restriction);

    // Starts the attacks of an action: checks the action type's cooldown, scales the group's multipliers by the
    // charge and creates one box per entry. Returns how many boxes were created.
    virtual int32 StartAttacks(const FAttackCreationDataGroup& CreationDataGrouping, float ChargeTime);
    // Spawns one attack box at Creator. With an attacker the box is placed at the attacker's combatant, gets the
    // attacker's template effects and raises AttackStarted on the attacker; without one it stays where it spawned.
    static ABaseAttackBox* StartStandaloneAttack(const FAttackCreationData& CreationData, AActor* Creator,
                                                 ABaseHurtBox* Attacker_optional, bool InterruptsOthers,
                                                 EActionType ActionType, FString CustomAction);
    // Places a new box relative to HitBoxOwner: attached to or moved onto its root or a socket of its skeletal
    // mesh, then moved by the local offset. False, doing nothing, without a box, a combatant or a needed mesh.
    bool AttachAttackBox(ABaseAttackBox* AttackBox, FName SocketName, EAttachLocation Location, bool Snap,
                         FVector LocalCreationOffset);

    // Ending attacks. A box may end when its DestroyOnAnimationNotify is set or Force is true.
    virtual bool EndAttack(ABaseAttackBox* AttackToEnd, bool Force);
    virtual bool EndAttackOfType(TSubclassOf<ABaseAttackBox> LookupClass, bool Force);
    virtual bool EndAllAttacksOfType(TSubclassOf<ABaseAttackBox> LookupClass, bool Force);
    virtual bool EndAllAttacks(bool Force);
    // Raises AttackEnded for the box and destroys it, unless its end of play has begun.
    void EndAttackWithEvent(ABaseAttackBox* AttackBox);

    // Called once per tick by the combatant with its base walking speed; returns the speed after the effects.
    float CreateAttemptToMoveEvent(float BaseSpeed, float DeltaTime);

private:
    // Empties entries of boxes that no longer exist; true when there were any.
    bool PruneEmptyAttacks();
};
