#pragma once
// A weapon row for the content's data tables; the game itself reads none of it.
#include "Engine/DataTable.h"

struct FTable_Weapons : public FTableRowBase
{
    REFLECTED_STRUCT(FTable_Weapons)
    int32 BaseDamage = 0;
    int32 BaseKnockback = 0;
    float CritChance = 0.0f;
    float CritMultiplier = 0.0f;
};
