/*
 * Passes a local player's input on to the input object of its player controller. Each entry point
 * looks that object up anew and returns false, forwarding nothing, when there is none. Keys and
 * axis keys are also filtered by player, while injected actions and axes are not.
 */
#include "Engine/LocalPlayer.h"

#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"

void ULocalPlayer::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(ControllerId), CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(PlayerController), CPF_None)
        .Function(REFLECT_MEMBER(GetControllerId), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
UPlayerInput* InputOf(const ULocalPlayer& Player)
{
    // A controller on its way out takes no more input.
    APlayerController* Controller = Player.PlayerController;
    if (!IsValid(Controller) || Controller->IsActorBeingDestroyed())
        return nullptr;
    return Controller->PlayerInput;
}
bool IsPlayersKey(const ULocalPlayer& Player, FKey Key)
{
    // Keys other than gamepad keys belong to controller id 0: a keyboard key is refused for id 1,
    // a gamepad key is accepted.
    return Key.IsValid() && (Key.IsGamepadKey() || Player.ControllerId == 0);
}
} // namespace

bool ULocalPlayer::InputKey(FKey Key, EInputEvent Event)
{
    UPlayerInput* Input = InputOf(*this);
    if (!Input || !IsPlayersKey(*this, Key))
        return false;
    Input->InputKey(Key, Event);
    return true;
}

bool ULocalPlayer::InputAxisKey(FKey Key, float Value)
{
    UPlayerInput* Input = InputOf(*this);
    if (!Input || !IsPlayersKey(*this, Key))
        return false;
    Input->InputAxisKey(Key, Value);
    return true;
}

bool ULocalPlayer::InjectAction(FName ActionName, EInputEvent Event)
{
    UPlayerInput* Input = InputOf(*this);
    if (!Input)
        return false;
    Input->InjectAction(ActionName, Event);
    return true;
}

bool ULocalPlayer::InjectAxis(FName AxisName, float Value)
{
    UPlayerInput* Input = InputOf(*this);
    if (!Input)
        return false;
    Input->InjectAxis(AxisName, Value);
    return true;
}
