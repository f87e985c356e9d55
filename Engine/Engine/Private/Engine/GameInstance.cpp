/*
 * Keeps the list of local players and re-divides the viewport whenever that list changes. Creating
 * a player checks the controller id and the player limit, adds the player, then optionally spawns
 * a player controller and takes the player out again if that fails. Removing a player also
 * detaches and destroys its controller.
 */
#include "Engine/GameInstance.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerController.h"
#include "GameMapsSettings.h"

FGameMapsSettings& FGameMapsSettings::Get()
{
    // Built on the first call and shared from then on, so a setting changed through the returned
    // reference takes effect at the next layout.
    static FGameMapsSettings Settings;
    return Settings;
}

void UGameInstance::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Transient)
        .Property(REFLECT_MEMBER(LocalPlayers), CPF_Transient)
        .Function(REFLECT_MEMBER(GetNumLocalPlayers), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetFirstGamePlayer), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UWorld* UGameInstance::GetWorld() const
{
    return GEngine ? GEngine->GetGameWorld() : nullptr;
}

ULocalPlayer* UGameInstance::GetFirstGamePlayer() const
{
    return LocalPlayers.Num() > 0 ? LocalPlayers[0] : nullptr;
}

ULocalPlayer* UGameInstance::FindLocalPlayerFromControllerId(int32 ControllerId) const
{
    for (ULocalPlayer* Player : LocalPlayers)
        if (Player && Player->ControllerId == ControllerId)
            return Player;
    return nullptr;
}

ULocalPlayer* UGameInstance::CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnActor)
{
    if (ControllerId < 0)
    {
        OutError = FString::Printf(TEXT("No local player for the controller id %d"), ControllerId);
        return nullptr;
    }
    if (FindLocalPlayerFromControllerId(ControllerId))
    {
        OutError = FString::Printf(TEXT("A local player already exists for the controller id %d"), ControllerId);
        return nullptr;
    }
    if (LocalPlayers.Num() >= MaxLocalPlayers)
    {
        OutError = FString::Printf(TEXT("Maximum number of local players (%d) already created"), MaxLocalPlayers);
        return nullptr;
    }
    ULocalPlayer* Player = NewObject<ULocalPlayer>(this);
    Player->ControllerId = ControllerId;
    // The player is listed and has its view area before the controller is spawned, so code run by
    // the spawn already finds both.
    LocalPlayers.Add(Player);
    LayOutViewport();
    // Without bSpawnActor, or without a game world, the player is returned with no controller;
    // FMapRegistry::LoadMap has the map's game mode spawn one for each listed player.
    if (!bSpawnActor)
        return Player;
    UWorld* World = GetWorld();
    if (!World)
        return Player;
    // The map's rules give the controller, as when the map loaded; without them the engine's own.
    AGameMode* GameMode = World->GetAuthGameMode();
    APlayerController* Controller =
        GameMode ? GameMode->SpawnPlayerController(Player)
                 : APlayerController::SpawnForPlayer(World, APlayerController::StaticClass(), Player);
    if (!Controller)
    {
        // Undoes the add, then lays out again so the remaining players get their larger areas
        // back.
        LocalPlayers.Remove(Player);
        LayOutViewport();
        OutError = FString::Printf(TEXT("Could not spawn a player controller for the controller id %d"), ControllerId);
        return nullptr;
    }
    return Player;
}

bool UGameInstance::RemoveLocalPlayer(ULocalPlayer* ExistingPlayer)
{
    if (!ExistingPlayer || !LocalPlayers.Contains(ExistingPlayer))
        return false;
    LocalPlayers.Remove(ExistingPlayer);
    if (APlayerController* Controller = ExistingPlayer->PlayerController; IsValid(Controller))
    {
        // A controller already being destroyed is only detached; Destroy is not called on it
        // again.
        Controller->SetPlayer(nullptr);
        if (!Controller->IsActorBeingDestroyed())
            Controller->Destroy();
    }
    ExistingPlayer->PlayerController = nullptr;
    LayOutViewport();
    return true;
}

void UGameInstance::LayOutViewport() const
{
    // A viewport that belongs to another game instance is left alone.
    if (UGameViewportClient* Viewport = GEngine ? GEngine->GameViewport : nullptr;
        Viewport && Viewport->GetGameInstance() == this)
        Viewport->LayoutPlayers();
}
