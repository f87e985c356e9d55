/*
 * Registers the fields of a spawn-table row and of the record that wraps one, all of them editable
 * and open to scripts. The row also names FTableRowBase as its parent, while the record holds a
 * whole row as one field.
 */
#include "Combatants/Waves/SpawnTable.h"

void FTable_Spawner::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Parent<FTableRowBase>()
        .Property(REFLECT_FIELD(Event), EditRW)
        .Property(REFLECT_FIELD(EventData), EditRW)
        .Property(REFLECT_FIELD(Enemy), EditRW)
        .Property(REFLECT_FIELD(Number), EditRW)
        .Property(REFLECT_FIELD(SpawnTime), EditRW)
        .Property(REFLECT_FIELD(Location), EditRW);
}

void FWaveData::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(Row), EditRW)
        .Property(REFLECT_FIELD(NumberSpawned), EditRW)
        .Property(REFLECT_FIELD(WaveTime), EditRW);
}
