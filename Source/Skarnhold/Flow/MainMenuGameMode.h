#pragma once
// The main menu's game mode. Coming back from a game of several players leaves one in the menu: as the menu begins
// play, every local player but the first goes, whatever the lobby records say. It also offers the menu's display
// operations, which ask the system and save nothing (see Flow/DisplayRequests.h).
#include "GameFramework/GameMode.h"
#include "Math/IntPoint.h"

class AMainMenuGameMode : public AGameMode
{
    REFLECTED_CLASS(AMainMenuGameMode, AGameMode)
public:
    AMainMenuGameMode() = default;

    // The size asked for when leaving full screen: the last resolution this game mode asked for.
    FIntPoint WindowedResolution = FIntPoint(1280, 720);

    // The engine's begin play, then the other players go, when the game instance is the game's.
    void BeginPlay() override;

    void SetRes800x600();
    void SetRes1280x720();
    void SetRes1920x1080();
    void ToggleFullscreen();
};
