#pragma once
// The actor that carries one attack. Only the type is declared so far; attack descriptions and combat events
// already name it.
#include "Combat/HitBox.h"

class ABaseAttackBox : public AHitBox
{
    REFLECTED_CLASS(ABaseAttackBox, AHitBox)
};
