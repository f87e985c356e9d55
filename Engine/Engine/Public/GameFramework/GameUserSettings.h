#pragma once
// The player's display settings and the display the system runs now. Headless, the system's display is a record
// (GSystemResolution) that tests read; saving counts, since the engine keeps the settings for the next run.
#include "CoreUObject.h"
#include "Math/IntPoint.h"

namespace EWindowMode
{
enum Type
{
    Fullscreen,
    WindowedFullscreen,
    Windowed,
    NumWindowModes,
};
// A stored mode number as a mode; numbers outside the modes read as windowed.
inline Type ConvertIntToWindowMode(int32 InWindowMode)
{
    return InWindowMode >= 0 && InWindowMode < NumWindowModes ? static_cast<Type>(InWindowMode) : Windowed;
}
} // namespace EWindowMode

// The resolution and window mode the system shows now.
struct FSystemResolution
{
    int32 ResX = 1280;
    int32 ResY = 720;
    EWindowMode::Type WindowMode = EWindowMode::Windowed;
};
extern FSystemResolution GSystemResolution;

class UGameUserSettings : public UObject
{
    REFLECTED_CLASS(UGameUserSettings, UObject)
public:
    // Changes the system's display without touching any settings object or saving. Sizes that are not positive
    // and unknown modes are refused: the display stays as it is. There is no command line headless, so
    // bInDoOverrides changes nothing.
    static void RequestResolutionChange(int32 InResolutionX, int32 InResolutionY, EWindowMode::Type InWindowMode,
                                        bool bInDoOverrides = true);

    void SetScreenResolution(FIntPoint Resolution);
    FIntPoint GetScreenResolution() const;
    FIntPoint GetLastConfirmedScreenResolution() const;
    void SetFullscreenMode(EWindowMode::Type InFullscreenMode);
    EWindowMode::Type GetFullscreenMode() const;

    // Asks the system for these settings' resolution and window mode, confirms them as the player's last
    // confirmed values and saves.
    void ApplySettings(bool bCheckForCommandLineOverrides);
    void SaveSettings();
    // How often the settings were saved.
    int32 GetSaveCount() const { return SaveCount; }

    uint32 ResolutionSizeX = 1280;
    uint32 ResolutionSizeY = 720;
    uint32 LastUserConfirmedResolutionSizeX = 1280;
    uint32 LastUserConfirmedResolutionSizeY = 720;
    // An EWindowMode value.
    int32 FullscreenMode = EWindowMode::Windowed;

private:
    int32 SaveCount = 0;
};
