#pragma once
// What a player controller draws over the view. Headless, it keeps only whether it would be shown.
#include "GameFramework/Actor.h"

class APlayerController;

class AHUD : public AActor
{
    REFLECTED_CLASS(AHUD, AActor)
public:
    AHUD() = default;

    // Cinematics hide it through their controller's cinematic mode.
    bool bShowHUD = true;
    // The controller that spawned it.
    APlayerController* PlayerOwner = nullptr;
};
