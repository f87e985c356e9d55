#pragma once
// Spawn events as the content's data tables describe them. Only the content reads these rows; the game gives them
// their fields and defaults.
#include "Engine/DataTable.h"

REFLECTED_ENUM(ESpawnEvents, SE_Time, SE_TimeSincePrevious, SE_KillCount, SE_KillSpecific, SE_NoEnemiesLeft, SE_MAX)
REFLECTED_ENUM(EEnemyTypes, ET_Porc, ET_Trollmato, ET_Mignonotaur, ET_MAX)

struct FTable_Spawner : public FTableRowBase
{
    REFLECTED_STRUCT(FTable_Spawner)
    ESpawnEvents Event = ESpawnEvents::SE_Time;
    FString EventData;
    EEnemyTypes Enemy = EEnemyTypes::ET_Porc;
    int32 Number = 1;
    float SpawnTime = 1.0f;
    int32 Location = 0;
};

// One row with what became of it.
struct FWaveData
{
    REFLECTED_STRUCT(FWaveData)
    FTable_Spawner Row;
    int32 NumberSpawned = 0;
    float WaveTime = 0.0f;
};
