#pragma once
// The end of play of the game's maps, as their game modes tell it to whoever runs the world (ReadyToEndMatch, asked
// once a frame after the frame). A map's game mode class derives from one of these.
#include "Flow/GameplayGameMode.h"
#include "GameFramework/GameMode.h"

#include <functional>

class ABaseHurtBox;
class ABasicPlayer;
class AEnemyWaveGenerator;

// What keeps an eye on some of the world's actors for a game mode's rules: at begin play it meets every actor
// placed, and from then on each one the world spawns, so the rules read the few actors they keep rather than walking
// the world.
struct FActorWatch
{
    void Begin(UWorld* World, std::function<void(AActor*)> Meet);
    void End(UWorld* World);

private:
    FDelegateHandle SpawnHandle;
};

// A game mode of the engine's whose rules watch the world (the duels').
class AWatchfulGameMode : public AGameMode
{
    REFLECTED_CLASS(AWatchfulGameMode, AGameMode)
public:
    AWatchfulGameMode() = default;

    void BeginPlay() override;
    void EndPlay(EEndPlayReason EndPlayReason) override;

protected:
    // An actor come into the world: the rules keep it when it concerns them.
    virtual void Meet(AActor* Actor);

private:
    FActorWatch Watch;
};

// A fight to the last one standing: over once no more than one of the fighters it has seen (two at least) stands,
// and the one standing wins ("Golem wins", or "nobody wins").
class ADuelGameMode : public AWatchfulGameMode
{
    REFLECTED_CLASS(ADuelGameMode, AWatchfulGameMode)
public:
    ADuelGameMode() = default;

    // Every hurt box that came into the world, held weakly: one that went reads as null and stands no more.
    TArray<ABaseHurtBox*> Fighters;

    bool ReadyToEndMatch_Implementation() override;

protected:
    void Meet(AActor* Actor) override;
};

// A level of waves: lost once every player is down for good ("every player is down"), won once every wave
// generator has run its last pass ("the waves are done").
// It is one of the playable levels' game modes, so the level has its pause menu and display operations.
class AWaveLevelGameMode : public AGameplayGameMode
{
    REFLECTED_CLASS(AWaveLevelGameMode, AGameplayGameMode)
public:
    AWaveLevelGameMode() = default;

    // The players and the generators in the world, placed or spawned later; held weakly.
    TArray<ABasicPlayer*> Party;
    TArray<AEnemyWaveGenerator*> Generators;

    void BeginPlay() override;
    void EndPlay(EEndPlayReason EndPlayReason) override;
    bool ReadyToEndMatch_Implementation() override;

private:
    void Meet(AActor* Actor);

    FActorWatch Watch;
};
