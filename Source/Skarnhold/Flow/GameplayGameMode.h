#pragma once
// The playable levels' game mode. It holds the pause menu for the content and offers the levels' display operations,
// which ask the system and save nothing (see Flow/DisplayRequests.h).
#include "GameFramework/GameMode.h"
#include "Math/IntPoint.h"

class UUserWidget;

class AGameplayGameMode : public AGameMode
{
    REFLECTED_CLASS(AGameplayGameMode, AGameMode)
public:
    AGameplayGameMode() = default;

    // The content's pause menu; game code does not use it.
    UUserWidget* PauseMenu = nullptr;
    // The size asked for when leaving full screen: the last resolution this game mode asked for.
    FIntPoint WindowedResolution = FIntPoint(1280, 720);

    void SetRes800x600();
    void SetRes1280x720();
    void SetRes1920x1080();
    void ToggleFullscreen();
};
