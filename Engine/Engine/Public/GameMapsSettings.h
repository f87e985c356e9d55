#pragma once
// The project's choice of game classes, named as its configuration names them ("/Script/Skarnhold.SkarnGameInstance").
// The content fills it before the engine starts; the engine reads it once, when it makes its game instance.
#include "CoreMinimal.h"

struct FGameMapsSettings
{
    // Empty, unknown, abstract or not a game instance: the engine's own UGameInstance.
    FString GameInstanceClass = TEXT("/Script/Engine.GameInstance");

    static FGameMapsSettings& Get();
};
