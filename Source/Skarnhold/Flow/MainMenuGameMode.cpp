/*
 * Clears out the secondary players once, in BeginPlay, and afterwards only serves the display
 * operations, which share WindowedResolution through SkarnDisplay.
 */
#include "Flow/MainMenuGameMode.h"

#include "Engine/World.h"
#include "Flow/DisplayRequests.h"
#include "Flow/LocalPlayerRelease.h"
#include "Flow/SkarnGameInstance.h"

void AMainMenuGameMode::Reflect(FClassBuilder& Class)
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable | FUNC_Final;
    Class.Function(REFLECT_MEMBER(SetRes800x600), {}, Callable)
        .Function(REFLECT_MEMBER(SetRes1280x720), {}, Callable)
        .Function(REFLECT_MEMBER(SetRes1920x1080), {}, Callable)
        .Function(REFLECT_MEMBER(ToggleFullscreen), {}, Callable);
}

void AMainMenuGameMode::BeginPlay()
{
    Super::BeginPlay();
    UWorld* World = GetWorld();
    // The cast limits the release to the game's own instance class; with another class the players
    // stay.
    USkarnGameInstance* Instance = World ? Cast<USkarnGameInstance>(World->GetGameInstance()) : nullptr;
    if (!Instance)
        return;
    // The walk covers the menu's own world, not the viewport's as in the lobby. Passing no
    // condition is what makes the lobby records irrelevant here.
    SkarnLocalPlayers::ReleaseSecondaryPlayers(World, Instance);
}

void AMainMenuGameMode::SetRes800x600()
{
    SkarnDisplay::RequestResolution(FIntPoint(800, 600), WindowedResolution);
}

void AMainMenuGameMode::SetRes1280x720()
{
    SkarnDisplay::RequestResolution(FIntPoint(1280, 720), WindowedResolution);
}

void AMainMenuGameMode::SetRes1920x1080()
{
    SkarnDisplay::RequestResolution(FIntPoint(1920, 1080), WindowedResolution);
}

void AMainMenuGameMode::ToggleFullscreen()
{
    SkarnDisplay::ToggleFullscreen(WindowedResolution);
}
