#pragma once
// An attack box that carries template effects: its queues are copied into the attacker's and the defender's
// effect queues when it is created, lands or is blocked.
#include "Combat/BaseAttackBox.h"
#include "Combat/EffectQueue.h"

class AVariableDamageMethodAttackBox : public ABaseAttackBox
{
    REFLECTED_CLASS(AVariableDamageMethodAttackBox, ABaseAttackBox)
public:
    // Into the attacker's queue when the box is created with an attacker.
    FEffectQueue EffectsToApplyToAttacker;
    // Into the attacker's queue when the box is taken or blocked.
    FEffectQueue EffectsToApplyToAttackerOnAttackLanded;
    // Into the hit or blocking hurt box's queue.
    FEffectQueue EffectsToApplyToDefender;
};
