#pragma once
// A controller driven by a local player. It chooses what the player looks through: its view target.
#include "GameFramework/Controller.h"

class ULocalPlayer;

class APlayerController : public AController
{
    REFLECTED_CLASS(APlayerController, AController)
public:
    APlayerController() = default;

    // The actor the player looks through: the one set by SetViewTarget while it lives, else the possessed pawn,
    // else this controller.
    AActor* GetViewTarget() const;
    // None goes back to the default view target.
    void SetViewTarget(AActor* NewViewTarget);

    // Links this controller and the local player both ways; the player's previous controller lets it go.
    void SetPlayer(ULocalPlayer* InPlayer);
    ULocalPlayer* GetLocalPlayer() const { return Player; }

    // The world lists player controllers in spawn order from here until they are destroyed.
    void PostInitializeComponents() override;
    void Destroyed() override;

    ULocalPlayer* Player = nullptr;

protected:
    AActor* ViewTarget = nullptr;
};
