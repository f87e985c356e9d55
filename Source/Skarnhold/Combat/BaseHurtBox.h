#pragma once
// The part of a combatant that can be hit. Only the type is declared so far; combat events already point at it.
#include "Combat/HitBox.h"

class ABaseHurtBox : public AHitBox
{
    REFLECTED_CLASS(ABaseHurtBox, AHitBox)
};
