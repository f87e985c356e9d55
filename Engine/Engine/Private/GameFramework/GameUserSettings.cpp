/*
 * Holds the player's chosen resolution and window mode and, on apply, copies them to the global
 * GSystemResolution if they are usable. The setters only change the stored choice; ApplySettings
 * validates it, publishes it and records it as last confirmed, so a refused choice leaves the
 * previous confirmed size available.
 */
#include "GameFramework/GameUserSettings.h"

FSystemResolution GSystemResolution;

namespace
{
bool IsUsableMode(int32 ResX, int32 ResY, EWindowMode::Type Mode)
{
    // Both sizes must be above zero, and the mode must lie from Fullscreen up to, but not
    // including, NumWindowModes.
    return ResX > 0 && ResY > 0 && Mode >= EWindowMode::Fullscreen && Mode < EWindowMode::NumWindowModes;
}
} // namespace

void UGameUserSettings::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(ResolutionSizeX), CPF_Config)
        .Property(REFLECT_MEMBER(ResolutionSizeY), CPF_Config)
        .Property(REFLECT_MEMBER(LastUserConfirmedResolutionSizeX), CPF_Config)
        .Property(REFLECT_MEMBER(LastUserConfirmedResolutionSizeY), CPF_Config)
        .Property(REFLECT_MEMBER(FullscreenMode), CPF_Config)
        .Function(REFLECT_MEMBER(ApplySettings), {TEXT("bCheckForCommandLineOverrides")})
        .Function(REFLECT_MEMBER(SaveSettings));
}

void UGameUserSettings::RequestResolutionChange(int32 InResolutionX, int32 InResolutionY,
                                                EWindowMode::Type InWindowMode, bool bInDoOverrides)
{
    (void)bInDoOverrides;
    // Checked here too because callers can come directly rather than through ApplySettings. A
    // refused request leaves all three global values as they were, never a mix of old and new.
    if (!IsUsableMode(InResolutionX, InResolutionY, InWindowMode))
        return;
    GSystemResolution.ResX = InResolutionX;
    GSystemResolution.ResY = InResolutionY;
    GSystemResolution.WindowMode = InWindowMode;
}

void UGameUserSettings::SetScreenResolution(FIntPoint Resolution)
{
    // Stored unsigned without a check: -1 becomes 4294967295, and GetScreenResolution casts it
    // back to -1, which IsUsableMode then refuses.
    ResolutionSizeX = static_cast<uint32>(Resolution.X);
    ResolutionSizeY = static_cast<uint32>(Resolution.Y);
}

FIntPoint UGameUserSettings::GetScreenResolution() const
{
    return FIntPoint(static_cast<int32>(ResolutionSizeX), static_cast<int32>(ResolutionSizeY));
}

FIntPoint UGameUserSettings::GetLastConfirmedScreenResolution() const
{
    return FIntPoint(static_cast<int32>(LastUserConfirmedResolutionSizeX),
                     static_cast<int32>(LastUserConfirmedResolutionSizeY));
}

void UGameUserSettings::SetFullscreenMode(EWindowMode::Type InFullscreenMode)
{
    FullscreenMode = static_cast<int32>(InFullscreenMode);
}

EWindowMode::Type UGameUserSettings::GetFullscreenMode() const
{
    return EWindowMode::ConvertIntToWindowMode(FullscreenMode);
}

void UGameUserSettings::ApplySettings(bool bCheckForCommandLineOverrides)
{
    const FIntPoint Resolution = GetScreenResolution();
    // A size the system refuses is not the player's confirmed one; the settings are saved all the same.
    if (IsUsableMode(Resolution.X, Resolution.Y, GetFullscreenMode()))
    {
        RequestResolutionChange(Resolution.X, Resolution.Y, GetFullscreenMode(), bCheckForCommandLineOverrides);
        // Reached only for a usable choice. With 1920 by 1080 confirmed, applying 0 by 1080 skips
        // this block and the confirmed size stays 1920 by 1080.
        LastUserConfirmedResolutionSizeX = ResolutionSizeX;
        LastUserConfirmedResolutionSizeY = ResolutionSizeY;
    }
    SaveSettings();
}

void UGameUserSettings::SaveSettings()
{
    ++SaveCount;
}
