#pragma once
// The end of play of the game's maps, as their game modes tell it to whoever runs the world (ReadyToEndMatch, asked
// once a frame after the frame). A map's game mode class derives from one of these.
#include "Flow/GameplayGameMode.h"
#include "GameFramework/GameMode.h"
#include "TimerManager.h"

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

class AMissionSequence;
class AWaveLevelGameMode;
class UResurrection;

// For native listeners (not reflected): a wave level's outcome as it is decided, won (true) or lost; and its way back
// to the main menu as it is asked for, taken (true) or refused by the engine.
DECLARE_MULTICAST_DELEGATE_TwoParams(FWaveLevelOutcomeSignature, AWaveLevelGameMode*, bool);
DECLARE_MULTICAST_DELEGATE_TwoParams(FWaveLevelReturnSignature, AWaveLevelGameMode*, bool);

// A level of waves, ended by what happens in it, whoever asks ReadyToEndMatch and whenever:
// - lost once every player is down for good or gone ("every player is down"), as a player's resurrection gives up
//   (and, for a player without one, when the end of play is asked);
// - won once its mission has played out ("the waves are done"): every mission sequence stands at its last section
//   and the cinematic that section played has ended, as the cinematic's manager tells it (OnMatineeEnded); a last
//   section with no cinematic a manager drives has played out as it begins. A level without a mission is won once
//   every wave generator has run its last pass.
// The first outcome stands. VictoryReturnDelay or DefeatReturnDelay seconds of game time after it the level goes back
// to the main menu; a main menu the engine does not know leaves the level playing on, its outcome told.
// It is one of the playable levels' game modes, so the level has its pause menu and display operations.
class AWaveLevelGameMode : public AGameplayGameMode
{
    REFLECTED_CLASS(AWaveLevelGameMode, AGameplayGameMode)
public:
    AWaveLevelGameMode() = default;

    // The players, the generators and the missions in the world, placed or spawned later; held weakly.
    TArray<ABasicPlayer*> Party;
    TArray<AEnemyWaveGenerator*> Generators;
    TArray<AMissionSequence*> Missions;
    // The missions whose last section has played out.
    TArray<AMissionSequence*> MissionsPlayedOut;

    // Seconds of game time from the outcome to the travel back: the victory has had its outro already, a defeat is
    // shown a while.
    float VictoryReturnDelay = 2.f;
    float DefeatReturnDelay = 5.f;
    // Set as the outcome is decided.
    bool bVictory = false;

    FWaveLevelOutcomeSignature OnOutcome;
    FWaveLevelReturnSignature OnReturn;

    void BeginPlay() override;
    void EndPlay(EEndPlayReason EndPlayReason) override;
    // Whether the outcome has been decided.
    bool ReadyToEndMatch_Implementation() override;

    // What a last section's cinematic managers call as their cinematic ends.
    void OnLastCinematicEnded();
    // The seconds after the outcome until the travel back; the one that applies once it is decided.
    float GetReturnDelay() const { return bVictory ? VictoryReturnDelay : DefeatReturnDelay; }

private:
    void Meet(AActor* Actor);
    void OnSectionSwitched(AMissionSequence* Sequence, int32 Index, bool bBegin);
    // Its last section is in force (or the mission has no other): wait for its cinematic's end, or none.
    void WatchLastSection(AMissionSequence* Sequence);
    void NotePlayedOut(AMissionSequence* Sequence);
    void OnLastWaveDone(AEnemyWaveGenerator* Generator);
    void OnDownForGood(UResurrection* Resurrection);
    void CheckPartyDown();
    void Decide(bool bWon, const TCHAR* Outcome);
    void ReturnToMenu();

    FActorWatch Watch;
    FTimerHandle ReturnTimer;
};
