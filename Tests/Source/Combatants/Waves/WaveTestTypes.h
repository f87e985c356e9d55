#pragma once
// Enemies and generators for the wave tests: enemies under AI controllers with a blackboard (their own
// "AggroDistance" is 750) and plain ones without, each noting when and where it arrives; generators configured
// through their class defaults, as a level designer would, so they begin play with their settings.
#include "Source/Combatants/Characters/CharacterTestTypes.h"

#include "Combatants/Waves/EnemyWaveGenerator.h"

#include <functional>
#include <vector>

class UBehaviorTree;
class UBlackboardData;

class WaveFixture : public CharacterFixture
{
protected:
    void SetUp() override;

    struct FArrival
    {
        int32 Frame; // the frame of the world it arrived in, counted from the fixture's start
        FVector Location;
        ABasicEnemy* Enemy;
    };
    static std::vector<FArrival> Arrivals;

    static FSpawnData EntryOf(UClass* Class, float Count, float NextSpawnDelay = 0.f, float Additional = 0.f);
    // A wave that completes by kill share and time as given.
    static FWave WaveOf(std::vector<FSpawnData> Entries, float KillShare = 1.f, float CompleteDelay = 0.f,
                        float SpawnDelay = 0.f, int32 MaxAtOnce = 100);
    // A wave of no enemies that finishes at once: it marks where the generator got to.
    static FWave MarkerWave(float SpawnDelay = 0.f);

    AEnemyWaveGenerator* SpawnGenerator(std::function<void(AEnemyWaveGenerator*)> Configure,
                                        const FVector& At = FVector::ZeroVector);
    // Frames of a quarter second: wave times come out exact.
    void Frames(int32 Count = 1, float Delta = 0.25f);
    // The frames the arrivals came in, with how many came in each.
    std::vector<std::pair<int32, int32>> ArrivalFrames() const;
    // The enemies of a generator still alive, as the tests kill them: first spawned first.
    static void Kill(AEnemyWaveGenerator* Generator, int32 Count);

    UBlackboardData* Board = nullptr;
    UBehaviorTree* Tree = nullptr;
    UClass* AIEnemy = nullptr;
    UClass* PlainEnemy = nullptr;
    static int32 Frame;
};
