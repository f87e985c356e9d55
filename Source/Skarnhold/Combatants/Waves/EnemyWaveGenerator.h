#pragma once
// A generator placed in a level brings enemies in by waves.
//
// Each wave is a list of spawn entries run one after another. An entry spawns (TimesStarted - 1) x
// AdditionalSpawnsPerWave + Count enemies, counted in floats (2.5 spawns 3), NextSpawnDelay seconds apart, at random
// points of the disc of SpawnRadius around the generator, while the generator has fewer than MaxEnemiesAtOnce of
// its enemies alive. Once past its last entry a wave completes when the generator's live enemies (of any wave) are at
// most (1 - KillCompletionPercentage) of the wave's total, or when WaveCompleteDelay has run out, or at once when both
// are 0. WaveSpawnDelay later the next wave starts; after the last one, WaveListRepeatDelay more, the list starts
// again with more enemies per entry, or, after WaveListRepeatCount passes, the generator stops for good.
//
// The cursors are compared with >= rather than ==, since scripts may shrink the lists under them: a wave index at or
// past the end of WaveList runs the end of the list, and a spawn index at or past the end of SpawnList counts as all
// spawned. A spawned enemy's begin play may change the lists too: a wave that this moves or drops spawns no more in
// that tick. Dead enemies leave SpawnedEnemies only when a tick lets a wave run, so they stay counted in the pauses.
// The game's draws (spawn points and move goals) come from the random seam.
#include "Combatants/Characters/BasicEnemy.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"

class AEnemyWaveGenerator;
class USphereComponent;

struct FSpawnData
{
    REFLECTED_STRUCT(FSpawnData)
    TSubclassOf<ABasicEnemy> SpawnPawn;
    // Seconds after each enemy of this entry before the next spawn.
    float NextSpawnDelay = 0.f;
    float Count = 0.f;
    float AdditionalSpawnsPerWave = 0.f;

    // How many this entry spawns on a wave started TimesStarted times.
    float TargetCount(int32 TimesStarted) const
    {
        return static_cast<float>(TimesStarted - 1) * AdditionalSpawnsPerWave + Count;
    }
};

struct FWave
{
    REFLECTED_STRUCT(FWave)
    // Seconds allowed once the wave is past its last entry; 0 or less: no limit.
    float WaveCompleteDelay = 0.0f;
    // Seconds after completion before the next wave starts.
    float WaveSpawnDelay = 0.0f;
    float KillCompletionPercentage = 1.0f;
    int32 MaxEnemiesAtOnce = 100;
    TArray<FSpawnData> SpawnList;

    // Run state.
    float CompleteCountdown = 0.f;
    float SpawnCountdown = 0.f;
    float SpawnedFromEntry = 0.f;
    int32 SpawnEntryIndex = 0;
    int32 TimesStarted = 0;
    bool Started = false;
    bool Finished = false;
    // The generator running the wave, set when it starts.
    AEnemyWaveGenerator* WaveGenerator = nullptr;

    void Tick(float DeltaTime);
    void SpawnEnemies();
    void CheckCompletion();
    // Every entry's target on this pass.
    float TotalToSpawn() const;
};

// The generator's own events for native listeners (not reflected): a wave of the list, by its index, started or
// completed; and the last pass over, as the generator stops for good.
DECLARE_MULTICAST_DELEGATE_TwoParams(FEnemyWaveSignature, AEnemyWaveGenerator*, int32);
DECLARE_MULTICAST_DELEGATE_OneParam(FEnemyWavesDoneSignature, AEnemyWaveGenerator*);

class AEnemyWaveGenerator : public AActor
{
    REFLECTED_CLASS(AEnemyWaveGenerator, AActor)
public:
    AEnemyWaveGenerator();

    float InitialWaveDelay = 0.0f;
    float WaveListRepeatDelay = 0.0f;
    float SpawnRadius = 32.0f;
    // Written into each spawned enemy's "AggroDistance" key unless 0.
    float EnemyVisionRadius = 0.0f;
    // Spawned enemies are ordered to walk to a random point of the square of half side MoveDestinationRadius
    // around it.
    AActor* EnemyMoveDestination = nullptr;
    float MoveDestinationRadius = 100.0f;
    TArray<FWave> WaveList;
    bool ProgressMissionSequence = false;
    // Passes through WaveList; 0 or less: for ever.
    int32 WaveListRepeatCount = 0;
    // The root, sized to SpawnRadius, without collision.
    USphereComponent* SpawnArea = nullptr;
    // The enemies this generator spawned that were alive at the last pruning.
    TArray<ABasicEnemy*> SpawnedEnemies;

    // Run state.
    int32 CompletedPasses = 0;
    int32 CurrentWaveIndex = 0;
    float WaveCountdown = 0.f;

    FEnemyWaveSignature OnWaveStarted;
    FEnemyWaveSignature OnWaveCompleted;
    FEnemyWavesDoneSignature OnLastWaveDone;
    // Whether the last pass has ended: the generator sends no more.
    bool IsGenerationComplete() const { return bGenerationComplete; }

    void PostLoad() override;
    void BeginPlay() override;
    void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction) override;

    // A point of the spawn disc, 100 above the generator: two draws, distance then angle. A SpawnRadius that is not
    // a number or infinite (or so large that the point is not finite) gives the centre, warning once.
    FVector GetSpawnLocation() const;

protected:
    friend struct FWave;
    void NextWave();
    void EndOfWaveList();
    void GenerationComplete();
    void PruneSpawnedEnemies();
    // The spawn-area sphere takes the radius the enemies come from: SpawnRadius, or 0 when it cannot be used.
    void ShowSpawnRadius();
    void WarnUnusableSpawnRadius() const;
    // Posted once per generator.
    mutable bool bWarnedSpawnRadius = false;
    // Spawns one enemy of the entry's class at a spawn point, or nothing for a class that is no enemy; gives it its
    // vision radius and its move order.
    ABasicEnemy* SpawnEnemy(const FSpawnData& Entry);

private:
    bool bGenerationComplete = false;
};
