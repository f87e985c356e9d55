// The project's input table: every action and axis the game binds is on the keyboard and on a gamepad.
#include "GameFramework/InputSettings.h"

#include <gtest/gtest.h>

TEST(InputSettingsTest, EveryActionAndAxisHasAKeyAndAGamepadButton)
{
    const FInputSettings& Settings = FInputSettings::Get();
    const TCHAR* Actions[] = {TEXT("AttackFocus"), TEXT("AttackSweep"), TEXT("CastSpell"), TEXT("Dodge"),
                              TEXT("Shield"),      TEXT("GrowWeapon"),  TEXT("Pause"),     TEXT("Bypass")};
    for (const TCHAR* Action : Actions)
    {
        SCOPED_TRACE(TCHAR_TO_UTF8(Action));
        int32 Keys = 0;
        int32 Buttons = 0;
        for (const FInputActionKeyMapping& Mapping : Settings.ActionMappings)
            if (Mapping.ActionName == FName(Action))
                ++(Mapping.Key.IsGamepadKey() ? Buttons : Keys);
        EXPECT_EQ(Keys, 1);
        EXPECT_EQ(Buttons, 1);
    }
    EXPECT_EQ(Settings.ActionMappings.Num(), 16) << "no action the game does not bind";

    // Both axes: two keys of opposite sign, and a stick.
    for (const TCHAR* Axis : {TEXT("MoveForward"), TEXT("MoveRight")})
    {
        SCOPED_TRACE(TCHAR_TO_UTF8(Axis));
        float KeySum = 0.f;
        int32 Keys = 0;
        int32 Sticks = 0;
        for (const FInputAxisKeyMapping& Mapping : Settings.AxisMappings)
        {
            if (Mapping.AxisName != FName(Axis))
                continue;
            if (Mapping.Key.IsGamepadKey())
            {
                ++Sticks;
                EXPECT_EQ(Mapping.Scale, 1.f);
            }
            else
            {
                ++Keys;
                KeySum += Mapping.Scale;
            }
        }
        EXPECT_EQ(Keys, 2);
        EXPECT_EQ(KeySum, 0.f);
        EXPECT_EQ(Sticks, 1);
    }
    // No two actions share a key, so one press is never two actions.
    for (int32 i = 0; i < Settings.ActionMappings.Num(); ++i)
        for (int32 j = i + 1; j < Settings.ActionMappings.Num(); ++j)
            EXPECT_NE(Settings.ActionMappings[i].Key, Settings.ActionMappings[j].Key);
}
