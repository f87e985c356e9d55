#pragma once
// A key or button of an input device, known by its name ("W", "SpaceBar", "Gamepad_FaceButton_Bottom"). The
// keyboard and mouse belong to controller 0; gamepad keys belong to the gamepad of the player's ControllerId.
#include "CoreMinimal.h"

struct FKey
{
    FKey() = default;
    FKey(const TCHAR* InName) : KeyName(InName) {}
    explicit FKey(FName InName) : KeyName(InName) {}

    FName GetFName() const { return KeyName; }
    bool IsValid() const { return !KeyName.IsNone(); }
    bool IsGamepadKey() const { return KeyName.ToString().StartsWith(TEXT("Gamepad_")); }
    bool operator==(const FKey& Other) const { return KeyName == Other.KeyName; }
    bool operator!=(const FKey& Other) const { return !(*this == Other); }

    FName KeyName;
};

// What happened to a key or an action this frame.
enum EInputEvent : uint8
{
    IE_Pressed,
    IE_Released,
};
