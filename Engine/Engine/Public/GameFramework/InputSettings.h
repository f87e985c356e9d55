#pragma once
// The project's named actions and axes and the keys mapped to them, as its input configuration holds them. The
// content fills the table before play; the player input reads it every frame, so a change is heard at once.
#include "InputCoreTypes.h"

struct FInputActionKeyMapping
{
    FName ActionName;
    FKey Key;
};

struct FInputAxisKeyMapping
{
    FName AxisName;
    FKey Key;
    // The key's value is multiplied by this: S is -1 on "MoveForward".
    float Scale = 1.f;
};

struct FInputSettings
{
    TArray<FInputActionKeyMapping> ActionMappings;
    TArray<FInputAxisKeyMapping> AxisMappings;

    void AddActionMapping(FName ActionName, FKey Key);
    void AddAxisMapping(FName AxisName, FKey Key, float Scale = 1.f);
    void Empty();

    static FInputSettings& Get();
};
