#pragma once
// The native base of the players' animation blueprints: the action their graphs show.
#include "Animation/AnimInstance.h"
#include "Combat/AttackCreationData.h"

class UPlayerAnimBlueprint : public UAnimInstance
{
    REFLECTED_CLASS(UPlayerAnimBlueprint, UAnimInstance)
public:
    UPlayerAnimBlueprint() = default;

    FAttackCreationDataGroup CurrentAction;
};
