#pragma once
// The project's choice of game classes, named as its configuration names them ("/Script/Skarnhold.SkarnGameInstance"),
// and its split-screen settings. The content fills it before the engine starts; the engine reads the classes once,
// when it makes its game instance and its game viewport.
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

    // The engine's own layout rule (UGameViewportClient::UpdateActiveSplitscreenType) reads these.
    bool bUseSplitscreen = true;
    ETwoPlayerSplitScreenType::Type TwoPlayerSplitscreenLayout = ETwoPlayerSplitScreenType::Horizontal;
    EThreePlayerSplitScreenType::Type ThreePlayerSplitscreenLayout = EThreePlayerSplitScreenType::FavorTop;

    static FGameMapsSettings& Get();
};
