/*
 * Registers the row's damage, knockback and critical-hit fields on top of FTableRowBase, open to
 * editing and Blueprint access.
 */
#include "Combat/TableWeapons.h"

void FTable_Weapons::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Parent<FTableRowBase>()
        .Property(REFLECT_FIELD(BaseDamage), EditRW)
        .Property(REFLECT_FIELD(BaseKnockback), EditRW)
        .Property(REFLECT_FIELD(CritChance), EditRW)
        .Property(REFLECT_FIELD(CritMultiplier), EditRW);
}
