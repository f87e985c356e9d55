/*
 * Carries an attack's box from its start in play, through its link to an attacker, to its removal.
 * BeginPlay reports first overlaps and arranges the removal; Initialize supplies the attacker,
 * multipliers and action, then replays the overlaps that were waiting for them. Initialize enters
 * the box in the attacker's CurrentAttacks, and EndPlay tells the same attacker that the attack
 * has ended. The effect of a hit is left to the hurt box, which is handed this box through
 * OnBeginOverlap.
 */
#include "Combat/BaseAttackBox.h"

#include "Combat/BaseHurtBox.h"

ABaseAttackBox::ABaseAttackBox()
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bStartWithTickEnabled = true;
    HitBoxType = EHitBoxType::ATK_Offensive;
}

void ABaseAttackBox::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    constexpr EPropertyFlags ShownRW = CPF_VisibleAnywhere | CPF_BlueprintReadWrite;
    // Abstract, so only subclasses can be spawned. The names listed for Initialize follow the
    // order of its parameters and must change with them.
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(Attacker), CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(PreInitializeOverlaps))
        .Property(REFLECT_MEMBER(ActionType), ShownRW)
        .Property(REFLECT_MEMBER(CustomAction), ShownRW | CPF_AdvancedDisplay)
        .Property(REFLECT_MEMBER(ChargedParameters), CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(InterruptsOthers), CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(CanDamageAttacker), EditRW)
        .Property(REFLECT_MEMBER(MaximumHitsPerHurtBox), EditRW)
        .Property(REFLECT_MEMBER(HitsPerHurtBox))
        .Property(REFLECT_MEMBER(AttackBoxTargetTeams), EditRW)
        .Property(REFLECT_MEMBER(DestroyMethod), EditRW)
        .Property(REFLECT_MEMBER(DestroyOnCombatantDeath), EditRW)
        .Property(REFLECT_MEMBER(DestroyOnAnimationNotify), EditRW)
        .Property(REFLECT_MEMBER(DestroyTimer), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(DamageToHealthJuice), EditRW)
        .Property(REFLECT_MEMBER(DamageToBlockJuice), EditRW)
        .Property(REFLECT_MEMBER(CostToMagicJuice), EditRW)
        .Property(REFLECT_MEMBER(HitLandedEffect), EditRW)
        .Property(REFLECT_MEMBER(HitBlockedEffect), EditRW)
        .Property(REFLECT_MEMBER(HitPerfectBlockedEffect), EditRW)
        .Function(REFLECT_MEMBER(Initialize), {TEXT("TheChargedParameters"), TEXT("TheAttacker"),
                                               TEXT("interruptsOthers"), TEXT("actionType"), TEXT("customAction")})
        .Function(REFLECT_MEMBER(IsOnTargetTeam), {TEXT("Team")})
        .Function(REFLECT_MEMBER(Destroy))
        .NativeEvent(REFLECT_EVENT(OnBlocked), FUNC_BlueprintCallable)
        .NativeEvent(REFLECT_EVENT(OnInitialize));
}

void ABaseAttackBox::BeginPlay()
{
    Super::BeginPlay();
    // Hurt boxes already inside the box hear of it now; before Initialize they are queued.
    UpdateOverlaps(true);
    // Removal comes after the overlap update, so an instantaneous box still meets what it touches
    // at its start. A DestroyTimer of 0.5 ends the box after half a second, while 0 sets no
    // expiry.
    if (DestroyMethod == EAttackBoxDestroyType::Instantaneous)
        Destroy();
    else if (DestroyMethod == EAttackBoxDestroyType::Timer)
        SetLifeSpan(DestroyTimer);
}

void ABaseAttackBox::EndPlay(EEndPlayReason EndPlayReason)
{
    Super::EndPlay(EndPlayReason);
    // Set before EndAttack, so that anything reached from that call can already see the box is
    // going.
    Ending = true;
    if (Attacker)
        Attacker->EndAttack(this, true);
}

void ABaseAttackBox::Initialize(FAttackScalars TheChargedParameters, ABaseHurtBox* TheAttacker, bool interruptsOthers,
                                EActionType actionType, FString customAction)
{
    Initialized = true;
    ActionType = actionType;
    CustomAction = customAction;
    ChargedParameters = TheChargedParameters;
    InterruptsOthers = interruptsOthers;
    // A box may have no attacker: it keeps its action and multipliers, but takes no owner from one
    // and is not tied to a combatant's death.
    if (TheAttacker)
    {
        Attacker = TheAttacker;
        HitBoxOwner = TheAttacker->HitBoxOwner;
        TheAttacker->CurrentAttacks.Add(this);
        if (DestroyOnCombatantDeath)
            TheAttacker->OnDestroyed.AddDynamic(this, &ABaseAttackBox::Destroy);
    }
    OnInitialize();
    // The hurt boxes' handlers may change the queue while it is walked. The fixed count leaves out
    // entries added meanwhile, and the second test stops the loop if the queue shrinks: with 3
    // entries cut to 1 during the first call, it ends at index 1.
    const int32 Count = PreInitializeOverlaps.Num();
    for (int32 i = 0; i < Count && i < PreInitializeOverlaps.Num(); ++i)
        if (ABaseHurtBox* HurtBox = PreInitializeOverlaps[i])
            HurtBox->OnBeginOverlap(this);
    PreInitializeOverlaps.Empty();
}

bool ABaseAttackBox::IsOnTargetTeam(TSubclassOf<UBaseTeam> Team)
{
    UClass* TeamClass = Team.Get();
    if (!TeamClass)
        return false;
    // A target class matches itself and its subclasses. Unset entries are skipped, and an empty
    // list targets nobody.
    for (const TSubclassOf<UBaseTeam>& Target : AttackBoxTargetTeams)
        if (UClass* TargetClass = Target.Get(); TargetClass && TeamClass->IsChildOf(TargetClass))
            return true;
    return false;
}

void ABaseAttackBox::Destroy()
{
    // The qualified name is needed, as a plain Destroy() would call this method again. This
    // wrapper is the form that Reflect registers and Initialize binds to the attacker's
    // OnDestroyed.
    AActor::Destroy();
}

void ABaseAttackBox::OnBlocked_Implementation(ABaseHurtBox* BlockedBy)
{
    (void)BlockedBy;
}

// Does nothing by default; an override runs once the attacker and multipliers are set, but before
// queued overlaps are replayed.
void ABaseAttackBox::OnInitialize_Implementation() {}
