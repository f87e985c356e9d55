#pragma once
// How a combatant performs actions. Requests (buttons, the enemy's behaviour tree, scripts) name an action by type
// and optionally by name; the manager picks the slot, follows the combo tree, lets one follow-up wait while an
// action runs, measures the charge, turns the owner towards the input before the action begins, and starts and
// ends the action's attacks through the owner's hurt box. The content's animation graphs drive an action's course
// through CreateHitboxes, ActionEnd and FinishCombo; the manager plays no animation itself.
#include "Combat/AttackCreationData.h"
#include "Combat/HitBox.h"
#include "Combatants/Actions/ActionIdentifier.h"
#include "Combatants/Actions/ComboTree.h"
#include "Components/ActorComponent.h"

class ABaseHurtBox;
class ACharacter;
class UActionManager;
class UAkAudioEvent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FActionManagerAttemptActionStartSignature, UActionManager*, ActionManager,
                                              const FAttackCreationDataGroup&, OldAction, const FActionIdentifier&,
                                              NewActionID, bool, Pressed);
// The misspelling is the name content binds to.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActionManagerTransitionSigniture, const FAttackCreationDataGroup&,
                                             OldAction, const FAttackCreationDataGroup&, NewAction);

class UActionManager : public UActorComponent
{
    REFLECTED_CLASS(UActionManager, UActorComponent)
public:
    UActionManager();

    TArray<FAttackCreationDataGroup> Slots;
    UAkAudioEvent* BlockSound = nullptr;
    // The combo window; copied into Combos when the component initializes.
    float MaxTimeBetweenCombos = 0.0f;
    FComboTree Combos;
    // Raised when a waiting follow-up has started after the action before it ended.
    FActionManagerTransitionSigniture OnComboToNewAction;
    // Raised at the start of every request; a listener may replace the request through the two members below.
    FActionManagerAttemptActionStartSignature OnAttemptActionStart;
    bool OverrideActionBeingStarted = false;
    FActionIdentifier OverrideActionToStartInstead;

    void InitializeComponent() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    void OnComponentDestroyed(bool bDestroyingHierarchy) override;

    // Overridable, and scripts may also call them.
    NATIVE_EVENT(bool, ActionMoveForward, (float, axis))
    NATIVE_EVENT(bool, ActionMoveSide, (float, axis))
    NATIVE_EVENT(bool, ActionStart, (EActionType, type), (bool, pressed), (const FString&, actionName))
    NATIVE_EVENT(void, ActionEnd)
    NATIVE_EVENT(void, ActionManagerReset)

    bool CanAttack() const;
    bool CanMove() const;
    // Starts the current action's attacks through the hurt box with the charge time, and its sound.
    void CreateHitboxes();
    // Ends the attacks of the current action's attack-box classes that may end on an animation's word.
    void DestroyHitboxes();
    // Opens the manager to new actions again, starting a waiting follow-up.
    void FinishCombo();
    // Replaces the first slot of the type, keeping its animation; false when there is none.
    bool SetActionSlotData(EActionType ActionSlot, const FAttackCreationDataGroup& AttackData);

    bool GetAnimInCombo() const { return mAnimInCombo; }
    bool GetAnimNextCombo() const { return mNextAction.Status == EComboStatus::Valid; }
    // The charge as a fraction of the action's full charge; 0 when not charging.
    float GetChargeTime() const;
    FAttackCreationDataGroup GetCurrentAction(bool& isValid) const;
    bool GetIfCharging() const { return mCharging; }
    bool GetIfIdle() const { return !mInAction && !mActionStarting && mComboFinished; }
    // One-shot reads: each clears its flag.
    bool GetIfInput();
    bool GetIfStunned();

    void StoreHurtbox(ABaseHurtBox* hurtbox);

    // ---- For those who watch a combatant (bots, the account of play): these read and change nothing.
    // The first slot of a kind; none without.
    const FAttackCreationDataGroup* FindSlotOfType(EActionType Type) const;
    // An action is under way: about to begin (turning to the input) or running.
    bool IsActing() const { return mActionStarting || mInAction; }
    bool IsInAction() const { return mInAction; }
    // The kind of the current action; that of the empty action while there is none.
    EActionType GetCurrentActionType() const { return mCurrentAction.ActionType; }
    // A follow-up has been asked for and waits for the running action to end.
    bool HasWaitingAction() const { return mNextAction.Status != EComboStatus::None; }
    // How many steps of the combo tree may follow the step last started.
    int32 NumNextComboSteps() const { return Combos.NumNextEntries(); }
    // The step the combo tree opens with (its root's first); none without a tree.
    const FComboNodeData* GetComboOpener() const;

    bool StartAction(FAttackCreationDataGroup* Slot, bool Pressed);
    // A hit on the owner's hurt box: taken (Blocked false) or blocked.
    void TookAttack(bool Blocked, bool Interrupts);
    // Turns the controller towards the move input gathered since the last tick.
    void ApplyInputDirection();

    // The hurt-box link. A link whose hurt box has gone counts as none.
    bool mHasHurtbox = false;
    ABaseHurtBox* mHurtbox = nullptr;
    EHitBoxType mHurtboxType = EHitBoxType::ATK_Offensive;
    ACharacter* mCharacter = nullptr;

    // Read by tests and the content's graphs through the getters; kept public as the character fills the link.
    bool mInAction = false;
    bool mActionStarting = false;
    FAttackCreationDataGroup mCurrentAction;
    // Never changed: assigned to clear the current and the waiting action.
    FAttackCreationDataGroup mNoAction;
    FComboAction mNextAction;
    bool mAnimInCombo = false;
    bool mComboFinished = true;
    bool mCharging = false;
    float mChargeTime = 0.0f;
    FVector mInputDirection = FVector::ZeroVector;
    bool mNewInput = false;
    float mAirTime = 0.0f;
    bool mHeldStunned = false;
    bool mHitStunned = false;

private:
    // The linked hurt box while it lives, else none.
    ABaseHurtBox* LiveHurtbox() const;
    bool IsMoveRestricted() const;
    bool IsAttackRestricted() const;
    bool IsBusy() const { return !GetIfIdle(); }
    // A release of an action of this type: stops its charge, or marks a waiting follow-up as released.
    void ApplyRelease(EActionType Type);
    void ClearNextAction();
    bool MoveAlong(const FVector& Direction, float Axis);
};
