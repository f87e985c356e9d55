/*
 * Keeps one process-wide set of key mappings for actions and axes, with each add method refusing
 * empty names and invalid keys.
 */
#include "GameFramework/InputSettings.h"

void FInputSettings::AddActionMapping(FName ActionName, FKey Key)
{
    if (ActionName.IsNone() || !Key.IsValid())
        return;
    for (const FInputActionKeyMapping& Mapping : ActionMappings)
        if (Mapping.ActionName == ActionName && Mapping.Key == Key)
            return;
    ActionMappings.Add(FInputActionKeyMapping{ActionName, Key});
}

void FInputSettings::AddAxisMapping(FName AxisName, FKey Key, float Scale)
{
    if (AxisName.IsNone() || !Key.IsValid())
        return;
    for (FInputAxisKeyMapping& Mapping : AxisMappings)
        if (Mapping.AxisName == AxisName && Mapping.Key == Key)
        {
            // Adding the same axis and key again only changes the scale: 1 followed by -1 leaves
            // one mapping at -1, not two that cancel out.
            Mapping.Scale = Scale;
            return;
        }
    AxisMappings.Add(FInputAxisKeyMapping{AxisName, Key, Scale});
}

void FInputSettings::Empty()
{
    ActionMappings.Empty();
    AxisMappings.Empty();
}

FInputSettings& FInputSettings::Get()
{
    static FInputSettings Settings;
    return Settings;
}
