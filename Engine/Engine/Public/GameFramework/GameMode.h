#pragma once
// The rules of a map, spawned as the map loads when its definition names a class. It names the classes the
// players are given: a player controller for each local player of the game instance, and its HUD.
#include "GameFramework/Actor.h"

class AHUD;
class APawn;
class APlayerController;
class ULocalPlayer;

class AGameMode : public AActor
{
    REFLECTED_CLASS(AGameMode, AActor)
public:
    AGameMode() = default;

    // Spawns a controller of PlayerControllerClass for Player (the engine's own when none or not a player
    // controller class), links the two and gives it its HUD, all before it begins play (during play it begins
    // play within this call). None when the world refuses the spawn or the controller goes during it.
    virtual APlayerController* SpawnPlayerController(ULocalPlayer* Player);
    // Gives the controller a HUD of HUDClass, or a plain one.
    virtual void InitializeHUDForPlayer(APlayerController* NewPlayer);

    TSubclassOf<APlayerController> PlayerControllerClass;
    // The pawn class players play as; the game's own game modes spawn it.
    TSubclassOf<APawn> DefaultPawnClass;
    TSubclassOf<AHUD> HUDClass;

    // The map's rules for the end of play, asked by whoever runs the world once a frame, after the frame: true once
    // play is over, with MatchOutcome saying how it ended ("the waves are done"). The engine's game mode plays until
    // it is stopped; a game mode's class overrides this with its rules.
    NATIVE_EVENT(bool, ReadyToEndMatch)
    // How play ended, in words, set by the rules that ended it; empty while it goes on.
    FString MatchOutcome;
};
