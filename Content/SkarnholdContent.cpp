#include "SkarnholdContent.h"

#include "GameFramework/InputSettings.h"
#include "GameMapsSettings.h"

namespace
{
// The project's input configuration: every action and axis on the keyboard and mouse (controller 0) and on a
// gamepad (each player's own).
void FillInputSettings()
{
    FInputSettings& Input = FInputSettings::Get();
    Input.Empty();
    const struct
    {
        const TCHAR* Action;
        const TCHAR* Key;
        const TCHAR* Button;
    } Actions[] = {
        {TEXT("AttackFocus"), TEXT("LeftMouseButton"), TEXT("Gamepad_FaceButton_Left")},
        {TEXT("AttackSweep"), TEXT("RightMouseButton"), TEXT("Gamepad_FaceButton_Top")},
        {TEXT("CastSpell"), TEXT("Q"), TEXT("Gamepad_RightShoulder")},
        {TEXT("Dodge"), TEXT("SpaceBar"), TEXT("Gamepad_FaceButton_Bottom")},
        {TEXT("Shield"), TEXT("LeftShift"), TEXT("Gamepad_LeftShoulder")},
        {TEXT("GrowWeapon"), TEXT("E"), TEXT("Gamepad_FaceButton_Right")},
        {TEXT("Pause"), TEXT("Escape"), TEXT("Gamepad_Special_Right")},
        {TEXT("Bypass"), TEXT("Enter"), TEXT("Gamepad_Special_Left")},
    };
    for (const auto& Action : Actions)
    {
        Input.AddActionMapping(FName(Action.Action), Action.Key);
        Input.AddActionMapping(FName(Action.Action), Action.Button);
    }
    const FName MoveForward(TEXT("MoveForward"));
    Input.AddAxisMapping(MoveForward, TEXT("W"), 1.f);
    Input.AddAxisMapping(MoveForward, TEXT("S"), -1.f);
    Input.AddAxisMapping(MoveForward, TEXT("Gamepad_LeftY"), 1.f);
    const FName MoveRight(TEXT("MoveRight"));
    Input.AddAxisMapping(MoveRight, TEXT("D"), 1.f);
    Input.AddAxisMapping(MoveRight, TEXT("A"), -1.f);
    Input.AddAxisMapping(MoveRight, TEXT("Gamepad_LeftX"), 1.f);
}
} // namespace

void SkarnholdContent::Load()
{
    InitUObject();
    FModuleManager::Get().LoadModule(FName(TEXT("Skarnhold")));
    // The project's configuration: the engine makes its game instance and game viewport of these classes.
    FGameMapsSettings::Get().GameInstanceClass = TEXT("/Script/Skarnhold.SkarnGameInstance");
    FGameMapsSettings::Get().GameViewportClientClass = TEXT("/Script/Skarnhold.SkarnGameViewportClient");
    FillInputSettings();
    ArenaGameMode();
    HeroTrialGameMode();
}
