#pragma once
// The playable levels' game mode. It offers the levels' display operations, which ask the system and save nothing
// (see Flow/DisplayRequests.h).
#include "GameFramework/GameMode.h"
#include "Math/IntPoint.h"

class AGameplayGameMode : public AGameMode
{
    REFLECTED_CLASS(AGameplayGameMode, AGameMode)
public:
    AGameplayGameMode() = default;

    // The size asked for when leaving full screen: the last resolution this game mode asked for.
    FIntPoint WindowedResolution = FIntPoint(1280, 720);

    void SetRes800x600();
    void SetRes1280x720();
    void SetRes1920x1080();
    void ToggleFullscreen();
};
