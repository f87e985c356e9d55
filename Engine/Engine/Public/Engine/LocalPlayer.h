#pragma once
// A player sitting at this machine, known by the id of the input device it plays with.
#include "UObject/Object.h"

class APlayerController;

class ULocalPlayer : public UObject
{
    REFLECTED_CLASS(ULocalPlayer, UObject)
public:
    ULocalPlayer() = default;

    int32 GetControllerId() const { return ControllerId; }

    int32 ControllerId = -1;
    // Set by APlayerController::SetPlayer.
    APlayerController* PlayerController = nullptr;
};
