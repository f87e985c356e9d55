#pragma once
// The project's plain game mode: the engine's, for maps that need no rules of their own.
#include "GameFramework/GameMode.h"

class ASkarnholdGameMode : public AGameMode
{
    REFLECTED_CLASS(ASkarnholdGameMode, AGameMode)
public:
    ASkarnholdGameMode() = default;
};
