#pragma once
// What keeps a benchmark's crowd standing. (The benchmarks' own fighters and boxes come from the content's builders,
// each with a sphere of 50, the size every benchmark combatant and box shares.)
#include "Combat/BaseHurtBox.h"
#include "Combatants/Characters/BaseDamageableCharacter.h"

// Health beyond reach, so a crowd stays the size asked for.
inline void MakeUnbreakable(ABaseDamageableCharacter* Character)
{
    if (Character && IsValid(Character->HurtBox))
    {
        Character->HurtBox->HurtBoxStats.HealthJuice.Max = 1.0e9f;
        Character->HurtBox->HurtBoxStats.HealthJuice.Current = 1.0e9f;
    }
}
