#pragma once
// The character a local player plays. On top of the combatant it keeps the aggro score enemies weigh when they
// choose a target, counts the seeds its collector reports, and hears its hurt box's kills, death and resurrection.
#include "Combatants/Characters/BaseDamageableCharacter.h"

class ABaseAttackBox;
class ABaseHurtBox;
class UBehaviorTree;
class UBlackboardComponent;
class UBlackboardData;

class ABasicPlayer : public ABaseDamageableCharacter
{
    REFLECTED_CLASS(ABasicPlayer, ABaseDamageableCharacter)
public:
    ABasicPlayer();

    // Seconds per point of aggro decay.
    float DeaggroRate = 1.0f;
    ECharacterType CharacterType = ECharacterType::Unassigned;
    // Used when an AI controller possesses the player.
    UBlackboardData* BDAsset = nullptr;
    UBehaviorTree* BTAsset = nullptr;
    UBlackboardComponent* Blackboard = nullptr;
    // Spent by the grow-weapon attack.
    int32 SeedsCollected = 5;
    int32 mAggroScore = 0;
    // Reported instead of the score while mMaskTime is above 0; the resurrection component writes both.
    int32 mMaskScore = 0;
    float mMaskTime = 0.0f;
    // Countdown to the next decay step.
    float mTime = 0.0f;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
    // Takes the place of the engine's end play: only the bindings of begin play are removed.
    void EndPlay(EEndPlayReason EndPlayReason) override;

    void AddAggroScore(int32 increaseBy);
    int32 GetAggroScore() const;
    // Not reflected. Standing: the hurt box lives and no resurrection is under way. Down for good: the hurt box is
    // gone, or dead with no resurrection to come (none on the player, or its countdown over).
    bool IsStanding() const;
    bool IsDownForGood() const;
    void MaskAggroScore(int32 value, float timeInSeconds);
    // The spelling content calls.
    void SetAgrroScore(int32 newScore);

    void HandleItemCollection(AActor* collected);
    void HandleKilledSomething(ABaseAttackBox* AttackBox, ABaseHurtBox* KilledHurtBox);

    NATIVE_EVENT(void, HurtBoxResurrect, (ABaseHurtBox*, HurtBoxThatResurrected))
    NATIVE_EVENT(void, HurtBoxDeath, (ABaseHurtBox*, HurtBoxThatDied))

private:
    void PostNoCollectorMessage() const;
};
