#pragma once
// A player controller's input state: the keys its player holds, what happened to them since the last input pass,
// and the actions and axes injected by name. Each pass walks the controller's input stack from the top, maps keys
// to the project's actions and axes (FInputSettings), and calls the handlers once the walk is done.
#include "GameFramework/InputSettings.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

class UInputComponent;

class UPlayerInput : public UObject
{
    REFLECTED_CLASS(UPlayerInput, UObject)
public:
    UPlayerInput() = default;

    // A key or button goes down or up; only the change makes an event (pressing a held key does nothing).
    void InputKey(FKey Key, EInputEvent Event);
    // An analog key (a stick) holds Value until it is set again.
    void InputAxisKey(FKey Key, float Value);
    // An action heard this pass, whatever the keys do.
    void InjectAction(FName ActionName, EInputEvent Event);
    // An axis held at Value, added to its keys, until it is set again (0 lets it go).
    void InjectAxis(FName AxisName, float Value);

    bool IsKeyDown(FKey Key) const;
    float GetKeyValue(FKey Key) const;

    // One pass over the stack, top first. With bDispatch false the events are dropped unheard (input disabled).
    void ProcessInputStack(const TArray<UInputComponent*>& InputStack, bool bDispatch);
    // Lets every key go without events, and forgets what was injected.
    void FlushPressedKeys();

private:
    struct FKeyState
    {
        FKey Key;
        float Value = 0.f;
        bool bDown = false;
        // The events since the last pass, in order.
        TArray<EInputEvent> Events;
    };
    struct FInjectedAction
    {
        FName ActionName;
        EInputEvent Event = IE_Pressed;
    };
    struct FInjectedAxis
    {
        FName AxisName;
        float Value = 0.f;
    };
    FKeyState& FindOrAddKey(FKey Key);
    const FKeyState* FindKey(FKey Key) const;

    TArray<FKeyState> Keys;
    TArray<FInjectedAction> InjectedActions;
    TArray<FInjectedAxis> InjectedAxes;
};
