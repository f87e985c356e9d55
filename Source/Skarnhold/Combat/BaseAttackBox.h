#pragma once
// The actor that carries one attack: its numbers, its targeting rules and its destruction policy. Its attacker's
// hurt box creates, places and initialises it; hurt boxes that overlap it decide whether it hits.
#include "Combat/AttackCreationData.h"
#include "Combat/BaseTeam.h"
#include "Combat/CombatStats.h"
#include "Combat/HitBox.h"

class ABaseHurtBox;

REFLECTED_ENUM(EAttackBoxDestroyType, Instantaneous, Timer, DoNotAutoCleanUp, HitLanded, HitBlocked, HitLandedOrBlocked,
               EAttackBoxDestroyType_MAX)

class ABaseAttackBox : public AHitBox
{
    REFLECTED_CLASS(ABaseAttackBox, AHitBox)
public:
    ABaseAttackBox();

    ABaseHurtBox* Attacker = nullptr;
    // Not reflected. Until set, overlapping hurt boxes are queued in PreInitializeOverlaps.
    bool Initialized = false;
    // Not reflected. Set by end of play, so ending the box does not destroy it twice.
    bool Ending = false;
    TArray<ABaseHurtBox*> PreInitializeOverlaps;
    EActionType ActionType = EActionType::AT_AttackFocus;
    FString CustomAction;
    FAttackScalars ChargedParameters;
    bool InterruptsOthers = false;
    bool CanDamageAttacker = false;
    // 0 or less: no limit.
    int32 MaximumHitsPerHurtBox = 0;
    TMap<ABaseHurtBox*, int32> HitsPerHurtBox;
    TArray<TSubclassOf<UBaseTeam>> AttackBoxTargetTeams;
    EAttackBoxDestroyType DestroyMethod = EAttackBoxDestroyType::Instantaneous;
    bool DestroyOnCombatantDeath = true;
    bool DestroyOnAnimationNotify = true;
    float DestroyTimer = 0.0f;
    float DamageToHealthJuice = 0.0f;
    float DamageToBlockJuice = 0.0f;
    float CostToMagicJuice = 0.0f;
    FStatusEffect HitLandedEffect;
    FStatusEffect HitBlockedEffect;
    FStatusEffect HitPerfectBlockedEffect;

    void BeginPlay() override;
    void EndPlay(EEndPlayReason EndPlayReason) override;

    virtual void Initialize(FAttackScalars TheChargedParameters, ABaseHurtBox* TheAttacker, bool interruptsOthers,
                            EActionType actionType, FString customAction);
    // True when Team is a team class that is, or derives from, one of the target teams.
    bool IsOnTargetTeam(TSubclassOf<UBaseTeam> Team);
    // Destroys the box through the engine; its end of play then tells the attacker.
    void Destroy();

    // Native events with empty native bodies; scripts may also call OnBlocked.
    NATIVE_EVENT(void, OnBlocked, (ABaseHurtBox*, BlockedBy))
    NATIVE_EVENT(void, OnInitialize)
};
