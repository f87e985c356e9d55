// The title menu as a player meets it, on its pad, with garbage collected every frame: one player is left at the
// menu, its widget shows the main page with "Play" highlighted, the stick moves the highlight once per push, the
// options ask the display and switch the sound (saving nothing), and "Play" travels to the lobby while "Quit" asks the
// game to exit. Each choice is told once it has been carried out.
#include "Menus/MainMenu.h"
#include "AkAudioDevice.h"
#include "Components/TextBlock.h"
#include "Drivers/MenuPilot.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Flow/SkarnGameInstance.h"
#include "Flow/SkarnUserWidget.h"
#include "GameFramework/GameUserSettings.h"
#include "Support/Game/ContentMap.h"
#include "Support/Game/LocalPads.h"

#include <string>
#include <vector>

namespace
{
class MainMenuTest : public ContentMapFixture
{
protected:
    void SetUp() override
    {
        ContentMapFixture::SetUp();
        // Nobody at the pads but the test.
        UMenuPilot::SetPlayers(0);
        GEngine->CreateGameViewport();
        GSystemResolution = FSystemResolution();
        Instance = Cast<USkarnGameInstance>(GEngine->GetGameInstance());
        ASSERT_NE(Instance, nullptr);
    }
    void TearDown() override
    {
        GEngine->ClearExitRequest();
        ContentMapFixture::TearDown();
    }
    AFrontMenuController* Menu() const { return Cast<AFrontMenuController>(World->GetFirstPlayerController()); }
    ULocalPlayer* Pad() const { return Instance->GetFirstGamePlayer(); }
    void Press(const TCHAR* Action)
    {
        ASSERT_TRUE(TestPads::Press(Pad(), Action));
        Tick();
    }
    void Stick(float Forward)
    {
        Pad()->InjectAxis(FName(TEXT("MoveForward")), Forward);
        Tick();
    }
    // Down the page to Entry, and accepted.
    void Choose(const TCHAR* Entry)
    {
        while (Menu()->GetHighlighted() != FName(Entry))
        {
            const int32 Was = Menu()->GetEntries().IndexOfByKey(Menu()->GetHighlighted());
            Stick(-1.f);
            Stick(0.f);
            ASSERT_NE(Menu()->GetEntries().IndexOfByKey(Menu()->GetHighlighted()), Was) << "stuck before the entry";
        }
        Press(TEXT("Dodge"));
    }
    bool MarkerShown(const TCHAR* Entry) const
    {
        const UWidget* Marker = Menu()->MenuWidget->GetWidgetByName(SkarnMenu::MarkerOf(FName(Entry)));
        return Marker && Marker->IsVisible();
    }
    std::vector<std::string> Told() const { return Choices; }
    void Listen()
    {
        auto* GameMode = Cast<AFrontMenuGameMode>(World->GetAuthGameMode());
        ASSERT_NE(GameMode, nullptr);
        GameMode->OnMenuChoice.AddLambda(
            [this](AFrontMenuController*, FName Entry)
            {
                // Told after it is carried out: the display and the flags show it already.
                Choices.push_back(Entry.ToString().ToUtf8() + " " + std::to_string(GSystemResolution.ResX) + "x" +
                                  std::to_string(GSystemResolution.ResY) +
                                  (GSystemResolution.WindowMode == EWindowMode::Fullscreen ? " full" : " windowed") +
                                  (Instance->IsAudioMuted ? " muted" : "") +
                                  (Instance->IsMusicMuted ? " music-muted" : ""));
            });
    }

    USkarnGameInstance* Instance = nullptr;
    std::vector<std::string> Choices;
};
} // namespace

TEST_F(MainMenuTest, TheMenuKeepsOnePlayerShowsItsMainPageAndForgetsTheLobby)
{
    Instance->LoadedFromLobby = true;
    ASSERT_NE(LoadMap(TEXT("MainMenu"), 3, 1), nullptr);
    Tick();
    ASSERT_EQ(Instance->GetNumLocalPlayers(), 1);
    EXPECT_EQ(World->GetPlayerControllers().Num(), 1);
    EXPECT_FALSE(Instance->LoadedFromLobby) << "a level entered later without the lobby plays on its own";
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->GetClass()->GetName(), TEXT("BP_MainMenuController"));
    EXPECT_EQ(Menu()->FindComponentByClass<UMenuPilot>(), nullptr) << "no bot when nobody asked for one";
    UMainMenuWidget* Widget = Menu()->MenuWidget;
    ASSERT_NE(Widget, nullptr);
    EXPECT_EQ(Widget->GetClass()->GetName(), TEXT("WBP_MainMenu"));
    EXPECT_TRUE(Widget->IsInViewport());
    EXPECT_EQ(Widget->GetOwningPlayer(), Menu());

    EXPECT_EQ(Menu()->GetPage(), FName(SkarnMenu::MainPage));
    EXPECT_EQ(Menu()->GetHighlighted(), FName(SkarnMenu::Play));
    const struct
    {
        const TCHAR* Entry;
        const TCHAR* Label;
        bool bMarked;
    } Entries[] = {{SkarnMenu::Play, TEXT("Play"), true},
                   {SkarnMenu::Options, TEXT("Options"), false},
                   {SkarnMenu::Quit, TEXT("Quit"), false}};
    for (const auto& Entry : Entries)
    {
        SCOPED_TRACE(FString(Entry.Entry).ToUtf8());
        ASSERT_NE(Widget->GetWidgetByName(FName(Entry.Entry)), nullptr);
        const UTextBlock* Label = Cast<UTextBlock>(Widget->GetWidgetByName(SkarnMenu::LabelOf(FName(Entry.Entry))));
        ASSERT_NE(Label, nullptr);
        EXPECT_EQ(Label->GetText().ToString(), Entry.Label);
        EXPECT_EQ(MarkerShown(Entry.Entry), Entry.bMarked);
    }
    const UWidget* Options = Widget->GetWidgetByName(FName(SkarnMenu::OptionsPage));
    ASSERT_NE(Options, nullptr);
    EXPECT_EQ(Options->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(MainMenuTest, TheStickMovesTheHighlightOncePerPushAndStopsAtTheEnds)
{
    ASSERT_NE(LoadMap(TEXT("MainMenu"), 1, 1), nullptr);
    Tick();
    const struct
    {
        float Stick;
        const TCHAR* Highlighted;
    } Steps[] = {
        {-1.f, SkarnMenu::Options},  {-1.f, SkarnMenu::Options},                          // held, it moves once
        {-0.3f, SkarnMenu::Options},                                                      // back under half way
        {-0.8f, SkarnMenu::Quit},    {0.f, SkarnMenu::Quit},     {-1.f, SkarnMenu::Quit}, // the last entry
        {0.f, SkarnMenu::Quit},      {0.4f, SkarnMenu::Quit},    {1.f, SkarnMenu::Options}, {0.f, SkarnMenu::Options},
        {1.f, SkarnMenu::Play},      {0.f, SkarnMenu::Play},     {1.f, SkarnMenu::Play}, // the first entry
    };
    int32 Step = 0;
    for (const auto& Each : Steps)
    {
        SCOPED_TRACE(Step++);
        Stick(Each.Stick);
        EXPECT_EQ(Menu()->GetHighlighted(), FName(Each.Highlighted));
        EXPECT_TRUE(MarkerShown(Each.Highlighted));
    }
    EXPECT_FALSE(MarkerShown(SkarnMenu::Options));
    EXPECT_FALSE(MarkerShown(SkarnMenu::Quit));
}

TEST_F(MainMenuTest, OptionsAskTheDisplayAndSwitchTheSoundSavingNothing)
{
    ASSERT_NE(LoadMap(TEXT("MainMenu"), 1, 1), nullptr);
    Listen();
    Tick();
    Choose(SkarnMenu::Options);
    EXPECT_EQ(Menu()->GetPage(), FName(SkarnMenu::OptionsPage));
    EXPECT_EQ(Menu()->GetHighlighted(), FName(SkarnMenu::Res800x600));
    EXPECT_EQ(Menu()->MenuWidget->GetWidgetByName(FName(SkarnMenu::MainPage))->GetVisibility(),
              ESlateVisibility::Collapsed);
    EXPECT_TRUE(Menu()->MenuWidget->GetWidgetByName(FName(SkarnMenu::OptionsPage))->IsVisible());
    FAkAudioDevice::ClearCallLog();

    Choose(SkarnMenu::Res800x600);
    Choose(SkarnMenu::Fullscreen);
    // The highlight stays where it was chosen; back up the page to 800 x 600, asked again in the mode shown now, and
    // out of full screen to the size asked last.
    Stick(1.f);
    Stick(0.f);
    Stick(1.f);
    Stick(0.f);
    Stick(1.f);
    Stick(0.f);
    ASSERT_EQ(Menu()->GetHighlighted(), FName(SkarnMenu::Res800x600));
    Press(TEXT("Pause"));
    Choose(SkarnMenu::Fullscreen);
    Choose(SkarnMenu::MuteAudio);
    Choose(SkarnMenu::MuteMusic);
    Press(TEXT("GrowWeapon"));
    EXPECT_EQ(Menu()->GetPage(), FName(SkarnMenu::MainPage));
    EXPECT_EQ(Menu()->GetHighlighted(), FName(SkarnMenu::Play));
    EXPECT_EQ(Told(), (std::vector<std::string>{
                          "Options 1280x720 windowed",
                          "Res800x600 800x600 windowed",
                          "Fullscreen 1920x1080 full",
                          "Res800x600 800x600 full",
                          "Fullscreen 800x600 windowed",
                          "MuteAudio 800x600 windowed muted",
                          "MuteMusic 800x600 windowed muted music-muted",
                          "Back 800x600 windowed muted music-muted",
                      }));
    std::vector<std::string> Posted;
    for (const FAkSoundCall& Call : FAkAudioDevice::GetCallLog())
        Posted.push_back(Call.EventName.ToUtf8());
    EXPECT_EQ(Posted, (std::vector<std::string>{"Mute_All_Sound", "Mute_Music"}));
    EXPECT_EQ(GEngine->GetGameUserSettings()->GetSaveCount(), 0) << "the menu's requests are saved nowhere";
}

TEST_F(MainMenuTest, PlayTravelsToTheLobbyAndQuitAsksTheGameToExit)
{
    ASSERT_NE(LoadMap(TEXT("MainMenu"), 1, 1), nullptr);
    Tick();
    Choose(SkarnMenu::Quit);
    EXPECT_TRUE(GEngine->IsExitRequested());
    GEngine->ClearExitRequest();
    Stick(1.f);
    Stick(0.f);
    Stick(1.f);
    Stick(0.f);
    const UWorld* Menus = World;
    Press(TEXT("Dodge"));
    ASSERT_NE(World, Menus);
    ASSERT_NE(World, nullptr);
    EXPECT_EQ(World->URL.GetMapName(), FName(TEXT("Lobby")));
    EXPECT_FALSE(GEngine->IsExitRequested());
}

// The bot at the menu picks "Play" whatever it looks at first, and takes a while over each press as a player would.
TEST_F(MainMenuTest, ThePilotPicksPlay)
{
    for (uint32 Seed = 1; Seed <= 6; ++Seed)
    {
        SCOPED_TRACE(Seed);
        UMenuPilot::SetPlayers(1);
        if (World)
            World->DestroyWorld();
        ASSERT_NE(LoadMap(TEXT("MainMenu"), 1, Seed), nullptr);
        const UMenuPilot* Pilot = Menu()->FindComponentByClass<UMenuPilot>();
        ASSERT_NE(Pilot, nullptr);
        // Each look down is a push down and one back up, then the accept; a wait comes before each.
        const float Least = Pilot->ThinkTime * static_cast<float>(2 * Pilot->MenuLooks + 1);
        float MenuTime = 0.f;
        EXPECT_TRUE(TickUntil([&] { return World && World->URL.GetMapName() == FName(TEXT("Lobby")); }, 10.f,
                              [&]
                              {
                                  MenuTime = World->GetTimeSeconds();
                                  Tick();
                              }));
        EXPECT_GE(MenuTime, Least);
    }
}

// On some draws the bot changes an option first: it opens "Options", accepts the option of its plan and goes back to
// the main page, then picks "Play". On the others it picks "Play" alone.
TEST_F(MainMenuTest, ThePilotChangesTheOptionOfItsPlanBeforeItPlays)
{
    int32 Changed = 0;
    for (uint32 Seed = 1; Seed <= 12; ++Seed)
    {
        SCOPED_TRACE(Seed);
        UMenuPilot::SetPlayers(1);
        if (World)
            World->DestroyWorld();
        Choices.clear();
        ASSERT_NE(LoadMap(TEXT("MainMenu"), 1, Seed), nullptr);
        const UMenuPilot* Pilot = Menu()->FindComponentByClass<UMenuPilot>();
        ASSERT_NE(Pilot, nullptr);
        const int32 Pick = Pilot->OptionPick;
        std::vector<std::string> Expected;
        if (Pick >= 0)
        {
            ++Changed;
            const TArray<SkarnMenu::FMenuEntry>& Options = SkarnMenu::Pages()[1].Entries;
            ASSERT_LT(Pick, Options.Num() - 1) << "never Back";
            Expected = {"Options", FString(Options[Pick].Name).ToUtf8(), "Back"};
        }
        Expected.push_back("Play");
        Listen();
        ASSERT_TRUE(
            TickUntil([&] { return World && World->URL.GetMapName() == FName(TEXT("Lobby")); }, 20.f, [&] { Tick(); }));
        std::vector<std::string> Entries;
        for (const std::string& Choice : Choices)
            Entries.push_back(Choice.substr(0, Choice.find(' ')));
        EXPECT_EQ(Entries, Expected);
    }
    EXPECT_GT(Changed, 0);
    EXPECT_LT(Changed, 12);
    Instance->IsAudioMuted = false;
    Instance->IsMusicMuted = false;
}
