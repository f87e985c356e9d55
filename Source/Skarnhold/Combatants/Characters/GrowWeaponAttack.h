#pragma once
// An attack that spends a player's seeds to grow a weapon on the ground ahead of the player. The weapon is grown
// or refused when the box is initialised; seeds are spent only when it grows.
#include "Combat/BaseAttackBox.h"
#include "Templates/SubclassOf.h"

class AGrowWeaponAttack : public ABaseAttackBox
{
    REFLECTED_CLASS(AGrowWeaponAttack, ABaseAttackBox)
public:
    AGrowWeaponAttack() = default;

    int32 SeedCost = 5;
    TSubclassOf<AActor> WeaponToGrow;

    void Initialize(FAttackScalars TheChargedParameters, ABaseHurtBox* TheAttacker, bool interruptsOthers,
                    EActionType actionType, FString customAction) override;

    NATIVE_EVENT(void, OnFailToGrowWeapon)
    NATIVE_EVENT(void, OnSucceedToGrowWeapon, (const AActor*, CreatedWeapon))
};
