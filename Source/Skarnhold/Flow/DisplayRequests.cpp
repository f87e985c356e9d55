/*
 * Both requests read the current state from GSystemResolution. The caller owns the remembered
 * windowed size, so each game mode keeps its own.
 */
#include "Flow/DisplayRequests.h"

#include "Engine/Engine.h"
#include "GameFramework/GameUserSettings.h"

namespace
{
bool HasUserSettings()
{
    return GEngine && GEngine->GetGameUserSettings();
}
} // namespace

void SkarnDisplay::RequestResolution(FIntPoint Target, FIntPoint& WindowedResolution)
{
    if (!HasUserSettings())
        return;
    // This return also skips the assignment below: asking for 800 x 600 while it is shown leaves
    // WindowedResolution at its earlier value.
    if (GSystemResolution.ResX == Target.X && GSystemResolution.ResY == Target.Y)
        return;
    UGameUserSettings::RequestResolutionChange(Target.X, Target.Y, GSystemResolution.WindowMode, false);
    WindowedResolution = Target;
}

void SkarnDisplay::ToggleFullscreen(FIntPoint WindowedResolution)
{
    if (!HasUserSettings())
        return;
    if (GSystemResolution.WindowMode == EWindowMode::Fullscreen)
        UGameUserSettings::RequestResolutionChange(WindowedResolution.X, WindowedResolution.Y, EWindowMode::Windowed,
                                                   false);
    else
        UGameUserSettings::RequestResolutionChange(1920, 1080, EWindowMode::Fullscreen, false);
}
