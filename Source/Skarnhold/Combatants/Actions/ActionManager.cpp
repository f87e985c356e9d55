/*
 * Takes action requests for a combatant and carries them through waiting, starting, running and
 * ending. A press goes from ActionStart through FindSlot to StartAction, which begins it, keeps it
 * as a follow-up or locks the manager. TickComponent moves a starting action to running once the
 * owner faces the control rotation; ActionEnd clears it and starts the waiting follow-up.
 * mActionStarting and mInAction mark the two phases, mNextAction holds the first press made
 * meanwhile, and mComboFinished is the lock that FinishCombo and a reset lift. The hurt box makes
 * the attack boxes and supplies the move and attack restrictions.
 */
#include "Combatants/Actions/ActionManager.h"

#include "AkAudioEvent.h"
#include "AkGameplayStatics.h"
#include "Camera/CameraComponent.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PlayerController.h"

namespace
{
// Actions cannot start after this long in the air.
constexpr float MaxAirTimeToAct = 0.5f;
// An action begins once the owner faces within this many degrees of the control rotation.
constexpr float FacingToleranceDegrees = 60.0f;

// The slot a request names: a custom request by its name alone, any other by type and, when named, by name.
FAttackCreationDataGroup* FindSlot(TArray<FAttackCreationDataGroup>& Slots, const FActionIdentifier& Request)
{
    for (FAttackCreationDataGroup& Slot : Slots)
    {
        if (Request.ActionType == EActionType::AT_Custom)
        {
            if (FActionIdentifier::NamesMatch(Slot.CustomAction, Request.CustomAction))
                return &Slot;
        }
        else if (Slot.ActionType == Request.ActionType &&
                 (Request.CustomAction.IsEmpty() ||
                  FActionIdentifier::NamesMatch(Slot.CustomAction, Request.CustomAction)))
            return &Slot;
    }
    return nullptr;
}

FActionIdentifier IdentifierOf(const FAttackCreationDataGroup& Slot)
{
    FActionIdentifier Id;
    Id.ActionType = Slot.ActionType;
    Id.CustomAction = Slot.CustomAction;
    return Id;
}
} // namespace

void UActionManager::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags ReadWrite = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(Slots), ReadWrite)
        .Property(REFLECT_MEMBER(BlockSound), ReadWrite)
        .Property(REFLECT_MEMBER(MaxTimeBetweenCombos), ReadWrite)
        .Property(REFLECT_MEMBER(Combos), ReadWrite)
        .Property(REFLECT_MEMBER(OnComboToNewAction), CPF_BlueprintAssignable)
        .Property(REFLECT_MEMBER(OnAttemptActionStart), CPF_BlueprintAssignable)
        .Property(REFLECT_MEMBER(OverrideActionBeingStarted), CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(OverrideActionToStartInstead), CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(mCharacter), CPF_None)
        .Property(REFLECT_MEMBER(mHurtbox), CPF_None)
        .NativeEvent(REFLECT_EVENT(ActionMoveForward), FUNC_BlueprintCallable)
        .NativeEvent(REFLECT_EVENT(ActionMoveSide), FUNC_BlueprintCallable)
        .NativeEvent(REFLECT_EVENT(ActionStart), FUNC_BlueprintCallable)
        .NativeEvent(REFLECT_EVENT(ActionEnd), FUNC_BlueprintCallable)
        .NativeEvent(REFLECT_EVENT(ActionManagerReset), FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(CanAttack), {}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(CanMove), {}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(CreateHitboxes))
        .Function(REFLECT_MEMBER(DestroyHitboxes))
        .Function(REFLECT_MEMBER(FinishCombo))
        .Function(REFLECT_MEMBER(SetActionSlotData), {TEXT("ActionSlot"), TEXT("AttackData")})
        .Function(REFLECT_MEMBER(GetAnimInCombo), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetAnimNextCombo), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetChargeTime), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetCurrentAction), {TEXT("isValid")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetIfCharging), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetIfIdle), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetIfInput), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetIfStunned), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(StoreHurtbox), {TEXT("hurtbox")}, FUNC_None);
}

UActionManager::UActionManager()
{
    // The engine calls InitializeComponent and TickComponent only with these flags set; without
    // the tick a starting action would never begin to run.
    bWantsInitializeComponent = true;
    PrimaryComponentTick.bCanEverTick = true;
    mCharacter = Cast<ACharacter>(GetOwner());
}

// ---- Requests

bool UActionManager::ActionStart_Implementation(EActionType type, bool pressed, const FString& actionName)
{
    FActionIdentifier Request;
    Request.ActionType = type;
    Request.CustomAction = actionName;
    OnAttemptActionStart.Broadcast(this, mCurrentAction, Request, pressed);
    // A listener of the broadcast can swap the action by setting the flag; pressed stays as it
    // was. Clearing the flag afterwards limits the swap to this one request.
    if (OverrideActionBeingStarted)
        Request = OverrideActionToStartInstead;
    OverrideActionBeingStarted = false;

    // An unnamed request takes the name the combo tree holds for the next step.
    if (Request.CustomAction.IsEmpty() && Combos.NumNextEntries() > 0 && Combos.HasNextEntry(Request))
        Request = Combos.FindNextEntry(Request).ID;

    // The result says whether a slot was found, not whether the action began: a press that waits
    // or is ignored also returns true.
    return StartAction(FindSlot(Slots, Request), pressed);
}

bool UActionManager::StartAction(FAttackCreationDataGroup* Slot, bool Pressed)
{
    if (!Slot)
        return false;
    if (!Pressed)
    {
        ApplyRelease(Slot->ActionType);
        return true;
    }
    const FActionIdentifier Id = IdentifierOf(*Slot);
    if (CanAttack())
    {
        // The tree is asked about this step before Advance takes it. From node 0 mAnimInCombo is
        // left as it is, even when an entry matches.
        if (Combos.CurrentNode != 0 && Combos.HasNextEntry(Id))
            mAnimInCombo = true;
        UAnimSequence* StepAnimation = Combos.FindNextEntry(Id).Animation;
        Combos.Advance(Id);
        // The slot itself keeps the step's animation until another step replaces it.
        if (StepAnimation)
            Slot->AttackAnimation = StepAnimation;
        mNewInput = true;
        mActionStarting = true;
        // Copied after the animation is set, so the running action carries it, and later changes
        // to Slots do not reach an action under way.
        mCurrentAction = *Slot;
        mChargeTime = 0.0f;
        mCharging = Slot->MaxChargeTime > 0.0f;
    }
    else if (IsBusy() && mNextAction.Status == EComboStatus::None)
    {
        // The first press during an action decides: it waits when it continues the combo, else it locks the
        // manager once the action is over.
        if (Combos.HasNextEntry(Id))
        {
            mNextAction.Action = *Slot;
            mNextAction.Status = EComboStatus::Valid;
        }
        else
        {
            mNextAction.Status = EComboStatus::Invalid;
            mComboFinished = false;
        }
    }
    return true;
}

// Sends a release to the action being charged, or else notes it on the waiting follow-up, to be
// replayed when that starts. Only the type is compared. If a charged attack is pressed, released,
// then pressed and released again as its own follow-up, the first release clears mCharging and so
// the second goes to the follow-up.
void UActionManager::ApplyRelease(EActionType Type)
{
    if ((mInAction || mActionStarting) && mCurrentAction.ActionType == Type && mCharging)
        mCharging = false;
    else if (mNextAction.Status == EComboStatus::Valid && mNextAction.Action.ActionType == Type)
        mNextAction.Released = true;
}

void UActionManager::ClearNextAction()
{
    mNextAction.Action = mNoAction;
    mNextAction.Status = EComboStatus::None;
    mNextAction.Released = false;
}

bool UActionManager::CanAttack() const
{
    // The air test is strict: at 0.5 seconds of falling the answer turns to false. mComboFinished
    // is false from a press that broke the combo until FinishCombo or a reset.
    return !mInAction && !mActionStarting && mComboFinished && mAirTime < MaxAirTimeToAct && !IsAttackRestricted();
}

bool UActionManager::CanMove() const
{
    // A dash is the one action that leaves movement open; a move restriction still closes it.
    return (GetIfIdle() || mCurrentAction.ActionType == EActionType::AT_Dash) && !IsMoveRestricted();
}

// ---- The action's course

void UActionManager::ActionEnd_Implementation()
{
    const FAttackCreationDataGroup Old = mCurrentAction;
    // Has to run while mCurrentAction still lists the boxes to end.
    DestroyHitboxes();
    mCurrentAction = mNoAction;
    mChargeTime = 0.0f;
    Combos.InAction = false;
    mInAction = false;
    mActionStarting = false;
    mCharging = false;

    // The flags above are cleared first because CanAttack, asked inside StartAction, refuses while
    // an action is starting or running.
    if (mNextAction.Status == EComboStatus::Valid)
    {
        StartAction(&mNextAction.Action, true);
        // A follow-up that could not start (in the air, restricted, or locked) is dropped.
        const bool bStarted = mActionStarting;
        // Replayed after the start, which may set mCharging again; a follow-up that was tapped and
        // let go early thus begins with its charge already over.
        if (mNextAction.Released)
            ApplyRelease(mNextAction.Action.ActionType);
        // Only a follow-up that started is a transition; a dropped one is not reported as one.
        if (bStarted)
        {
            const FAttackCreationDataGroup New = mNextAction.Action;
            OnComboToNewAction.Broadcast(Old, New);
        }
    }
    else
        mAnimInCombo = false;
    ClearNextAction();
}

void UActionManager::FinishCombo()
{
    // The lock goes first, or CanAttack would turn the waiting follow-up away. If an action is
    // still under way the follow-up cannot start and is dropped by ClearNextAction.
    mComboFinished = true;
    if (mNextAction.Status == EComboStatus::Valid)
    {
        StartAction(&mNextAction.Action, true);
        if (mNextAction.Released)
            ApplyRelease(mNextAction.Action.ActionType);
    }
    ClearNextAction();
}

void UActionManager::ActionManagerReset_Implementation()
{
    // A waiting follow-up goes first, so the reset cannot start it: a reset always ends idle.
    ClearNextAction();
    ActionEnd();
    mComboFinished = true;
}

void UActionManager::CreateHitboxes()
{
    ABaseHurtBox* Hurtbox = LiveHurtbox();
    if (!Hurtbox)
        return;
    // A copy: the attacks' events may end this action while they are being created.
    const FAttackCreationDataGroup Action = mCurrentAction;
    // Gets the held time in seconds, not the 0 to 1 share that GetChargeTime returns.
    Hurtbox->StartAttacks(Action, mChargeTime);
    if (Action.Sound)
        UAkGameplayStatics::PostEvent(Action.Sound, GetOwner());
}

void UActionManager::DestroyHitboxes()
{
    if (!LiveHurtbox())
        return;
    // The loop walks its own copy, so a box's end that changes mCurrentAction cannot pull the list
    // away from under it.
    const TArray<FAttackCreationData> Entries = mCurrentAction.AttackCreationData;
    for (const FAttackCreationData& Entry : Entries)
    {
        UClass* BoxClass = Entry.LookupClass.Get();
        if (!BoxClass)
            continue;
        // Ending one box may end the hurt box's combatant: look again every time.
        ABaseHurtBox* Hurtbox = LiveHurtbox();
        if (!Hurtbox)
            return;
        Hurtbox->EndAttackOfType(BoxClass, false);
    }
}

// Returns the first slot of the type, or null. The pointer leads into Slots, so it is good only
// until that array is resized.
const FAttackCreationDataGroup* UActionManager::FindSlotOfType(EActionType Type) const
{
    for (const FAttackCreationDataGroup& Slot : Slots)
        if (Slot.ActionType == Type)
            return &Slot;
    return nullptr;
}

const FComboNodeData* UActionManager::GetComboOpener() const
{
    const TArray<FComboNode_Depth1>& Openers = Combos.Tree.ChildEntries;
    return Openers.Num() ? &Openers[0].ComboEntry : nullptr;
}

bool UActionManager::SetActionSlotData(EActionType ActionSlot, const FAttackCreationDataGroup& AttackData)
{
    for (FAttackCreationDataGroup& Slot : Slots)
    {
        if (Slot.ActionType != ActionSlot)
            continue;
        UAnimSequence* KeptAnimation = Slot.AttackAnimation;
        // Replaces the whole slot, type and custom name included, so later lookups go by what
        // AttackData holds. Only the animation survives.
        Slot = AttackData;
        Slot.AttackAnimation = KeptAnimation;
        return true;
    }
    return false;
}

// ---- Hits

void UActionManager::TookAttack(bool Blocked, bool Interrupts)
{
    if (Blocked)
    {
        if (BlockSound)
            UAkGameplayStatics::PostEvent(BlockSound, GetOwner());
        return;
    }
    // Outside an action a hit stuns whatever Interrupts says; during one, the hit must interrupt
    // and the action must allow it.
    if (!mInAction && !mActionStarting)
    {
        mHitStunned = true;
        return;
    }
    if (Interrupts && mCurrentAction.Interruptable)
    {
        ActionEnd();
        mHitStunned = true;
    }
}

void UActionManager::StoreHurtbox(ABaseHurtBox* hurtbox)
{
    if (!hurtbox)
        return;
    mHurtbox = hurtbox;
    mHasHurtbox = true;
    mHurtboxType = hurtbox->HitBoxType;
}

ABaseHurtBox* UActionManager::LiveHurtbox() const
{
    // mHasHurtbox stays set once a link was made, so IsValid is what notices that the hurt box has
    // been destroyed.
    return mHasHurtbox && IsValid(mHurtbox) ? mHurtbox : nullptr;
}

bool UActionManager::IsMoveRestricted() const
{
    const ABaseHurtBox* Hurtbox = LiveHurtbox();
    return Hurtbox && Hurtbox->HurtBoxStats.CharacterCapabilities.Can_Move.TimeTillRestrictionEnds > 0.0f;
}

bool UActionManager::IsAttackRestricted() const
{
    const ABaseHurtBox* Hurtbox = LiveHurtbox();
    return Hurtbox && Hurtbox->HurtBoxStats.CharacterCapabilities.Can_Attack.TimeTillRestrictionEnds > 0.0f;
}

// ---- Getters

float UActionManager::GetChargeTime() const
{
    // A share of the full charge: 0.5 seconds held of a 2 second maximum gives 0.25. mChargeTime
    // runs on past the maximum, hence the clamp, and a released action reads 0.
    if (!mCharging || mCurrentAction.MaxChargeTime <= 0.0f)
        return 0.0f;
    return FMath::Clamp(mChargeTime / mCurrentAction.MaxChargeTime, 0.0f, 1.0f);
}

FAttackCreationDataGroup UActionManager::GetCurrentAction(bool& isValid) const
{
    // False while the action is still waiting to face its direction, although the returned data is
    // already that action's.
    isValid = mInAction;
    return mCurrentAction;
}

bool UActionManager::GetIfInput()
{
    // Reading uses the input up: a second call before new input gives false.
    const bool bInput = mNewInput;
    mNewInput = false;
    return bInput;
}

bool UActionManager::GetIfStunned()
{
    // Only a hit's stun is used up by the reading; the held stun stays until a tick works it out
    // again.
    const bool bStunned = mHeldStunned || mHitStunned;
    mHitStunned = false;
    return bStunned;
}

// ---- Movement

bool UActionManager::ActionMoveForward_Implementation(float axis)
{
    FVector Direction(1.0f, 0.0f, 0.0f);
    if (UWorld* World = GetWorld())
        if (APlayerController* First = World->GetFirstPlayerController())
            if (AActor* ViewTarget = First->GetViewTarget())
                if (UCameraComponent* Camera = ViewTarget->FindComponentByClass<UCameraComponent>())
                    Direction = Camera->GetForwardVector();
    return MoveAlong(Direction, axis);
}

bool UActionManager::ActionMoveSide_Implementation(float axis)
{
    FVector Direction(0.0f, 1.0f, 0.0f);
    if (UWorld* World = GetWorld())
        if (APlayerController* First = World->GetFirstPlayerController())
            if (AActor* ViewTarget = First->GetViewTarget())
                if (UCameraComponent* Camera = ViewTarget->FindComponentByClass<UCameraComponent>())
                    Direction = Camera->GetRightVector();
    return MoveAlong(Direction, axis);
}

bool UActionManager::MoveAlong(const FVector& Direction, float Axis)
{
    // Every player moves relative to the first player's view, flattened onto the ground.
    FVector D = Direction;
    // Dropping the height and scaling back to length 1 keeps a camera that looks down from slowing
    // the walk.
    D.Z = 0.0f;
    D.Normalize(1e-8f);
    // Summed before the tests below, so a direction held during an action still turns the control
    // rotation even though the pawn does not move.
    mInputDirection += D * Axis;
    if (IsBusy() && mCurrentAction.ActionType != EActionType::AT_Dash)
        return false;
    if (IsMoveRestricted())
        return false;
    APawn* Pawn = Cast<APawn>(GetOwner());
    if (!Pawn)
        return false;
    Pawn->AddMovementInput(D, Axis, false);
    return true;
}

void UActionManager::ApplyInputDirection()
{
    // Opposite inputs that cancel out leave the control rotation as it was.
    if (mInputDirection.X == 0.0f && mInputDirection.Y == 0.0f)
        return;
    const AActor* Owner = GetOwner();
    AController* Controller = Owner ? Owner->GetInstigatorController() : nullptr;
    if (!Controller)
        return;
    // Forward and side both at 1, with the camera along X, add up to (1, 1, 0), a yaw of 45
    // degrees.
    Controller->SetControlRotation(mInputDirection.Rotation());
    mInputDirection = FVector::ZeroVector;
    mNewInput = true;
}

// ---- Engine notifications

void UActionManager::InitializeComponent()
{
    Super::InitializeComponent();
    // Taken again here: a component made from a template starts with the template's values.
    mCharacter = Cast<ACharacter>(GetOwner());
    Combos.TimeBetweenCombos = MaxTimeBetweenCombos;
    OverrideActionBeingStarted = false;
}

void UActionManager::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    Combos.TickComboWindow(DeltaTime);

    if (IsValid(mCharacter))
    {
        const UCharacterMovementComponent* Movement = mCharacter->GetCharacterMovement();
        if (Movement && Movement->IsFalling())
            mAirTime += DeltaTime;
        else
            mAirTime = 0.0f;
    }
    // Counts from the press, so the time spent waiting to face is charge as well.
    if (mCharging)
        mChargeTime += DeltaTime;

    // Comes ahead of the facing test, so an action starting now is aimed by the input gathered so
    // far.
    ApplyInputDirection();

    // A link whose hurt box has gone restricts nothing, so the held stun ends with it.
    if (mHasHurtbox)
        mHeldStunned = IsMoveRestricted() && GetIfIdle();

    if (mActionStarting)
    {
        AActor* Owner = GetOwner();
        AController* Controller = Owner ? Owner->GetInstigatorController() : nullptr;
        if (!Controller)
        {
            // Nothing to face: the action begins at once.
            mInAction = true;
            mActionStarting = false;
            return;
        }
        const FRotator Control = Controller->GetControlRotation();
        // Brought into half a turn either way: a control yaw of 170 and an owner yaw of -170
        // differ by 340, which becomes -20 and is within tolerance.
        float Difference =
            FMath::DegreesToRadians(Control.Yaw) - FMath::DegreesToRadians(Owner->GetActorRotation().Yaw);
        if (Difference > PI)
            Difference -= 2.0f * PI;
        else if (Difference < -PI)
            Difference += 2.0f * PI;
        // Outside the tolerance nothing happens here and the action goes on waiting, tested again
        // on the next tick.
        if (FMath::Abs(FMath::RadiansToDegrees(Difference)) < FacingToleranceDegrees)
        {
            Owner->SetActorRotation(Control);
            mInAction = true;
            mActionStarting = false;
        }
    }
}

void UActionManager::OnComponentDestroyed(bool bDestroyingHierarchy)
{
    Super::OnComponentDestroyed(bDestroyingHierarchy);
    // An action still under way would otherwise leave its attack boxes behind on the hurt box.
    DestroyHitboxes();
}
