#pragma once
// The one game object the engine makes at start and keeps until exit, across every world: it owns the local
// players, so they and their ids outlive the worlds their controllers play in.
#include "UObject/Object.h"

class ULocalPlayer;
class UWorld;

class UGameInstance : public UObject
{
    REFLECTED_CLASS(UGameInstance, UObject)
public:
    // As many as the screen can be split for.
    static constexpr int32 MaxLocalPlayers = 4;

    // The engine's current game world, if any.
    UWorld* GetWorld() const override;

    int32 GetNumLocalPlayers() const { return LocalPlayers.Num(); }
    // In the order they were made.
    const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
    ULocalPlayer* GetFirstGamePlayer() const;
    ULocalPlayer* FindLocalPlayerFromControllerId(int32 ControllerId) const;

    // Adding and removing a player lays out the game viewport's views (when the engine's viewport is this
    // instance's).
    // A new local player for the input device ControllerId. With bSpawnActor it gets a player controller in the
    // current world from the world's game mode (SpawnPlayerController: of the map's PlayerControllerClass, with its
    // HUD), or the engine's own without a game mode; none without a world. Either way the controller has its
    // player and input when its begin play runs. Refused, with the reason in OutError, for a negative or taken
    // id, past MaxLocalPlayers, and when the controller cannot be spawned.
    ULocalPlayer* CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnActor);
    // Destroys the player's controller and lets the player go. False for a player this instance does not own.
    bool RemoveLocalPlayer(ULocalPlayer* ExistingPlayer);

private:
    void LayOutViewport() const;
    TArray<ULocalPlayer*> LocalPlayers;
};
