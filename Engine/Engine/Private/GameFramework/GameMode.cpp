/*
 * Supplies the classes a match starts players with, spawning a player's controller and then giving
 * it the configured HUD.
 */
#include "GameFramework/GameMode.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

void AGameMode::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(PlayerControllerClass), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(DefaultPawnClass), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(HUDClass), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .NativeEvent(REFLECT_EVENT(ReadyToEndMatch));
}

bool AGameMode::ReadyToEndMatch_Implementation()
{
    // By default a match does not end by itself; an override of the event decides otherwise.
    return false;
}

APlayerController* AGameMode::SpawnPlayerController(ULocalPlayer* Player)
{
    UWorld* World = GetWorld();
    if (!World || !Player)
        return nullptr;
    UClass* Class = PlayerControllerClass.Get();
    // An unset class, or one not derived from APlayerController, falls back to the base class, so
    // a bad setting still yields a controller.
    if (!Class || !Class->IsChildOf(APlayerController::StaticClass()))
        Class = APlayerController::StaticClass();
    // The lambda captures this game mode, so it must not run after the game mode is gone.
    return APlayerController::SpawnForPlayer(
        World, Class, Player, [this](APlayerController* Controller) { InitializeHUDForPlayer(Controller); });
}

void AGameMode::InitializeHUDForPlayer(APlayerController* NewPlayer)
{
    if (IsValid(NewPlayer))
        NewPlayer->ClientSetHUD(HUDClass.Get());
}
