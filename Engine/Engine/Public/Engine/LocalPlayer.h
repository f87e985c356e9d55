#pragma once
// A player sitting at this machine, known by the id of the input device it plays with.
#include "InputCoreTypes.h"
#include "UObject/Object.h"

class APlayerController;

class ULocalPlayer : public UObject
{
    REFLECTED_CLASS(ULocalPlayer, UObject)
public:
    ULocalPlayer() = default;

    int32 GetControllerId() const { return ControllerId; }

    // Input from this player's devices, as they or the tests, bots and play command send it; heard in the next
    // input pass. The keyboard and mouse belong to controller 0, a gamepad key to the player's own gamepad. False,
    // and nothing heard, for a key that is not this player's or a player without a controller.
    bool InputKey(FKey Key, EInputEvent Event);
    // An analog key (a stick) held at Value.
    bool InputAxisKey(FKey Key, float Value);
    // Input by the project's action and axis names; an axis holds its value until set again.
    bool InjectAction(FName ActionName, EInputEvent Event);
    bool InjectAxis(FName AxisName, float Value);

    int32 ControllerId = -1;
    // Set by APlayerController::SetPlayer.
    APlayerController* PlayerController = nullptr;
    // This player's view as fractions of the game viewport, set when the viewport client lays the players out; a
    // zero size is no view.
    FVector2D Origin = FVector2D::ZeroVector;
    FVector2D Size = FVector2D::ZeroVector;
};
