#pragma once
// The project's choice of game classes, named as its configuration names them ("/Script/Skarnhold.SkarnGameInstance"),
// its start-up map and its split-screen settings. The content fills it before the engine starts; the engine reads the
// classes once, when it makes its game instance and its game viewport, and the start-up map when a game starts
// without a map of its own.
#include "CoreMinimal.h"

namespace ETwoPlayerSplitScreenType
{
enum Type : uint8
{
    Horizontal,
    Vertical,
};
}

namespace EThreePlayerSplitScreenType
{
enum Type : uint8
{
    FavorTop,
    FavorBottom,
};
}

struct FGameMapsSettings
{
    // Empty, unknown, abstract or not a game instance: the engine's own UGameInstance.
    FString GameInstanceClass = TEXT("/Script/Engine.GameInstance");
    // Empty, unknown, abstract or not a viewport client: the engine's own UGameViewportClient.
    FString GameViewportClientClass = TEXT("/Script/Engine.GameViewportClient");
    // The map a game started without one loads, by name or path ("/Game/Maps/MainMenu"); empty for none, when the
    // game starts in an empty world.
    FString GameDefaultMap;

    // The engine's own layout rule (UGameViewportClient::UpdateActiveSplitscreenType) reads these.
    bool bUseSplitscreen = true;
    ETwoPlayerSplitScreenType::Type TwoPlayerSplitscreenLayout = ETwoPlayerSplitScreenType::Horizontal;
    EThreePlayerSplitScreenType::Type ThreePlayerSplitscreenLayout = EThreePlayerSplitScreenType::FavorTop;

    static FGameMapsSettings& Get();
};
