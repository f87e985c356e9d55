#pragma once
// The end of play of the game's maps, as their game modes tell it to whoever runs the world (ReadyToEndMatch, asked
// once a frame after the frame). A map's game mode class derives from one of these.
#include "GameFramework/GameMode.h"

class ABaseHurtBox;
class ABasicPlayer;
class AEnemyWaveGenerator;

// A fight to the last one standing: over once no more than one of the fighters it has seen (two at least) stands,
// and the one standing wins ("Golem wins", or "nobody wins").
class ADuelGameMode : public AGameMode
{
    REFLECTED_CLASS(ADuelGameMode, AGameMode)
public:
    ADuelGameMode() = default;

    // Every hurt box that came into the world, held weakly: one that went reads as null and stands no more.
    TArray<ABaseHurtBox*> Fighters;

    // From here on every hurt box that spawns is a fighter; the ones placed before are too.
    void BeginPlay() override;
    void EndPlay(EEndPlayReason EndPlayReason) override;
    bool ReadyToEndMatch_Implementation() override;

private:
    void OnActorSpawned(AActor* Actor);
    FDelegateHandle SpawnHandle;
};

// A level of waves: lost once every player is down for good ("every player is down"), won once every wave
// generator has run its last pass ("the waves are done").
class AWaveLevelGameMode : public AGameMode
{
    REFLECTED_CLASS(AWaveLevelGameMode, AGameMode)
public:
    AWaveLevelGameMode() = default;

    // The players and the generators in the world, placed or spawned later; held weakly.
    TArray<ABasicPlayer*> Party;
    TArray<AEnemyWaveGenerator*> Generators;

    void BeginPlay() override;
    void EndPlay(EEndPlayReason EndPlayReason) override;
    bool ReadyToEndMatch_Implementation() override;

private:
    void OnActorSpawned(AActor* Actor);
    FDelegateHandle SpawnHandle;
};
