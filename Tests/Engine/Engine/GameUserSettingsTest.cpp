// The player's display settings and the system's display: applying sets the display, confirms and saves;
// a request changes only the display; what the system refuses.
#include "GameFramework/GameUserSettings.h"
#include "Engine/Engine.h"

#include <gtest/gtest.h>

namespace
{
// The display is global, not part of a settings object. Tests that expect 1280 by 720 at the start
// rely on nothing in the same process having changed it.
void ExpectSystem(int32 ResX, int32 ResY, EWindowMode::Type Mode)
{
    EXPECT_EQ(GSystemResolution.ResX, ResX);
    EXPECT_EQ(GSystemResolution.ResY, ResY);
    EXPECT_EQ(GSystemResolution.WindowMode, Mode);
}
} // namespace

TEST(GameUserSettingsTest, TheEngineStartsWithSettingsThatMatchTheSystemsDisplay)
{
    UGameUserSettings* Settings = UEngine::CreateHeadlessEngine()->GetGameUserSettings();
    ASSERT_NE(Settings, nullptr);
    ExpectSystem(1280, 720, EWindowMode::Windowed);
    EXPECT_EQ(Settings->GetScreenResolution(), FIntPoint(1280, 720));
    EXPECT_EQ(Settings->GetLastConfirmedScreenResolution(), FIntPoint(1280, 720));
    EXPECT_EQ(Settings->GetFullscreenMode(), EWindowMode::Windowed);
    EXPECT_EQ(Settings->GetSaveCount(), 0);
    // Null is accepted and leaves the engine without settings.
    GEngine->SetGameUserSettings(nullptr);
    EXPECT_EQ(GEngine->GetGameUserSettings(), nullptr);
}

TEST(GameUserSettingsTest, ApplyingSetsTheDisplayConfirmsAndSaves)
{
    UGameUserSettings* Settings = NewObject<UGameUserSettings>();
    Settings->SetScreenResolution(FIntPoint(1920, 1080));
    Settings->SetFullscreenMode(EWindowMode::Fullscreen);
    // The setters touch only the settings object; the display waits for ApplySettings.
    ExpectSystem(1280, 720, EWindowMode::Windowed);
    EXPECT_EQ(Settings->GetLastConfirmedScreenResolution(), FIntPoint(1280, 720)) << "set is not yet confirmed";
    Settings->ApplySettings(false);
    ExpectSystem(1920, 1080, EWindowMode::Fullscreen);
    // The confirmed size is kept in two unsigned fields, hence the unsigned numbers here.
    EXPECT_EQ(Settings->LastUserConfirmedResolutionSizeX, 1920u);
    EXPECT_EQ(Settings->LastUserConfirmedResolutionSizeY, 1080u);
    EXPECT_EQ(Settings->GetSaveCount(), 1);
    Settings->SaveSettings();
    // Applying saved once, and the direct call adds one more.
    EXPECT_EQ(Settings->GetSaveCount(), 2);
}

TEST(GameUserSettingsTest, ARequestChangesOnlyTheDisplay)
{
    UGameUserSettings* Settings = NewObject<UGameUserSettings>();
    UGameUserSettings::RequestResolutionChange(800, 600, EWindowMode::WindowedFullscreen, false);
    ExpectSystem(800, 600, EWindowMode::WindowedFullscreen);
    // The object was made before the request and keeps its own 1280 by 720, since a request does
    // not write back to it.
    EXPECT_EQ(Settings->GetScreenResolution(), FIntPoint(1280, 720));
    EXPECT_EQ(Settings->GetLastConfirmedScreenResolution(), FIntPoint(1280, 720));
    EXPECT_EQ(Settings->GetSaveCount(), 0);
}

TEST(GameUserSettingsTest, TheSystemRefusesSizesAndModesItCannotShow)
{
    struct FCase
    {
        int32 X, Y;
        int32 Mode;
    };
    // Each case has a single bad value among good ones: zero width, negative height, a mode below
    // the range, and the mode count, which is one past the last mode.
    const FCase Cases[] = {{0, 600, 0}, {800, -1, 0}, {800, 600, -1}, {800, 600, EWindowMode::NumWindowModes}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.X << "x" << Case.Y << " mode " << Case.Mode);
        // The cast lets numbers that are no mode reach the function.
        UGameUserSettings::RequestResolutionChange(Case.X, Case.Y, static_cast<EWindowMode::Type>(Case.Mode));
        // The expected values never change, as a refusal must leave size and mode as they were.
        ExpectSystem(1280, 720, EWindowMode::Windowed);
    }
    // Applied, a refused size is saved but neither shown nor confirmed.
    UGameUserSettings* Settings = NewObject<UGameUserSettings>();
    Settings->SetScreenResolution(FIntPoint(0, 0));
    Settings->ApplySettings(true);
    ExpectSystem(1280, 720, EWindowMode::Windowed);
    EXPECT_EQ(Settings->GetLastConfirmedScreenResolution(), FIntPoint(1280, 720));
    EXPECT_EQ(Settings->GetSaveCount(), 1);
}

TEST(GameUserSettingsTest, StoredModeNumbersOutsideTheModesReadAsWindowed)
{
    UGameUserSettings* Settings = NewObject<UGameUserSettings>();
    // Stored 0, 1 and 2 are the three modes; 3 lies just above them and -7 well below, and both
    // read as windowed.
    const std::pair<int32, EWindowMode::Type> Cases[] = {{0, EWindowMode::Fullscreen},
                                                         {1, EWindowMode::WindowedFullscreen},
                                                         {2, EWindowMode::Windowed},
                                                         {3, EWindowMode::Windowed},
                                                         {-7, EWindowMode::Windowed}};
    for (const auto& [Stored, Mode] : Cases)
    {
        SCOPED_TRACE(Stored);
        // Written straight to the field, because the setter takes a mode and not a raw number.
        Settings->FullscreenMode = Stored;
        EXPECT_EQ(Settings->GetFullscreenMode(), Mode);
    }
}
