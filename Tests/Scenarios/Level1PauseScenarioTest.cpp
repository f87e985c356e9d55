// Level1's pause menu in the frame loop with garbage collected every frame, the players' pads pressed as a player's
// hands would: "Pause" stops the world, shows the menu and lowers the music through the game instance; while it shows
// the heroes hear nothing; the stick moves the highlight and a face button picks it; "Pause" again or "Resume" puts
// everything back, and "Quit" travels back to the main menu, or, while the game has none, leaves the level playing.
#include "AkAudioDevice.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/InputNames.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Components/TextBlock.h"
#include "Drivers/BotPilot.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "EngineUtils.h"
#include "Flow/GameplayGameMode.h"
#include "GameFramework/PlayerController.h"
#include "PauseMenu.h"
#include "ReturnToMenu.h"
#include "Support/Game/ContentMap.h"

#include <gtest/gtest.h>

namespace
{
class Level1PauseScenarioTest : public ContentMapFixture
{
protected:
    void SetUp() override
    {
        ContentMapFixture::SetUp();
        // The game window, so the menu has a viewport to show in.
        GEngine->CreateGameViewport();
        ASSERT_NE(LoadMap(TEXT("Level1"), 2, 1), nullptr);
        StopEveryCinematic(World);
        HoldTheWaves(World);
        UnseatTheBots(World);
        const AGameplayGameMode* GameMode = Cast<AGameplayGameMode>(World->GetAuthGameMode());
        ASSERT_NE(GameMode, nullptr);
        Menu = Cast<UPauseMenu>(GameMode->PauseMenu);
        ASSERT_NE(Menu, nullptr);
        Menu->OnClosed.AddLambda([this](UPauseMenu*, APlayerController*, EPauseMenuClose How) { Closes.Add(How); });
        Menu->OnLeaving.AddLambda([this](UPauseMenu*, bool bTaken) { Leavings.Add(bTaken ? 1 : 0); });
        Tick();
    }
    APlayerController* Controller(int32 Index) const { return World->GetPlayerControllers()[Index]; }
    ULocalPlayer* Pad(int32 Index) const { return Controller(Index)->GetLocalPlayer(); }
    void Press(int32 Player, const TCHAR* Input)
    {
        Pad(Player)->InjectAction(FName(Input), IE_Pressed);
        Pad(Player)->InjectAction(FName(Input), IE_Released);
        Tick();
    }
    void Stick(int32 Player, float Forward)
    {
        Pad(Player)->InjectAxis(FName(SkarnInput::MoveForward), Forward);
        Tick();
    }
    // How often the game instance posted the event since the log was last cleared.
    static int32 Posted(const TCHAR* Event)
    {
        int32 Count = 0;
        for (const FAkSoundCall& Call : FAkAudioDevice::GetCallLog())
            Count += Call.Type == EAkCallType::PostEventAtLocation && Call.EventName == Event;
        return Count;
    }
    ABasicPlayer* Princess() const { return Cast<ABasicPlayer>(Controller(0)->GetPawn()); }

    UPauseMenu* Menu = nullptr;
    TArray<EPauseMenuClose> Closes;
    TArray<uint8> Leavings;
};

TEST_F(Level1PauseScenarioTest, PauseStopsTheWorldShowsTheMenuAndLowersTheMusicAndPauseAgainPutsItBack)
{
    EXPECT_EQ(Menu->GetClass(), SkarnholdContent::PauseMenuClass());
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_FALSE(Menu->IsInViewport());
    FAkAudioDevice::ClearCallLog();
    // The second player pauses.
    Press(1, SkarnInput::Pause);
    ASSERT_TRUE(Menu->IsOpen());
    EXPECT_TRUE(World->IsPaused());
    EXPECT_TRUE(Menu->IsInViewport());
    EXPECT_EQ(Menu->OpenedBy, Controller(1));
    EXPECT_EQ(Menu->Selected, UPauseMenu::ResumeEntry);
    EXPECT_EQ(Posted(TEXT("Set_Switch_MusicLowPass")), 1);
    EXPECT_EQ(Posted(TEXT("Reset_MusicLowPass")), 0);

    // The world stands still; the menu, a widget, ticks all the same and marks its highlight.
    const float Then = World->GetTimeSeconds();
    const FVector Where = Princess()->GetActorLocation();
    Tick(30);
    EXPECT_EQ(World->GetTimeSeconds(), Then);
    EXPECT_EQ(Princess()->GetActorLocation(), Where);
    const UTextBlock* Resume = Cast<UTextBlock>(Menu->GetWidgetFromName(FName(TEXT("Resume"))));
    const UTextBlock* Quit = Cast<UTextBlock>(Menu->GetWidgetFromName(FName(TEXT("Quit"))));
    ASSERT_TRUE(Resume && Quit);
    EXPECT_EQ(Resume->GetText().ToString(), TEXT("> Resume"));
    EXPECT_EQ(Quit->GetText().ToString(), TEXT("  Quit"));

    // The first player presses "Pause" again.
    Press(0, SkarnInput::Pause);
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_FALSE(World->IsPaused());
    EXPECT_FALSE(Menu->IsInViewport());
    EXPECT_EQ(Menu->OpenedBy, nullptr);
    EXPECT_EQ(Posted(TEXT("Reset_MusicLowPass")), 1);
    EXPECT_EQ(Closes, TArray<EPauseMenuClose>({EPauseMenuClose::PausePressed}));
    Tick();
    EXPECT_GT(World->GetTimeSeconds(), Then);
    EXPECT_TRUE(Leavings.IsEmpty());
}

// While the menu shows, the heroes hear no press; while it is away a face button reaches them as before, the menu's
// input letting it through.
TEST_F(Level1PauseScenarioTest, WhileTheMenuShowsTheHeroesHearNothing)
{
    UActionManager* Manager = Princess()->ActionManager;
    ASSERT_NE(Manager, nullptr);
    Press(0, SkarnInput::Pause);
    ASSERT_TRUE(Menu->IsOpen());
    Press(0, SkarnInput::CastSpell);
    Press(0, SkarnInput::Shield);
    Press(0, SkarnInput::Pause);
    ASSERT_FALSE(Menu->IsOpen());
    Tick();
    EXPECT_FALSE(Manager->IsActing()) << "the presses made while paused went nowhere";
    Press(0, SkarnInput::AttackSweep);
    EXPECT_TRUE(Manager->IsActing()) << "a face button reaches the hero while the menu is away";
    EXPECT_FALSE(Menu->IsOpen());
}

// The stick moves the highlight once a push, a stick held as the menu opened only once let go; a face button picks
// "Resume".
TEST_F(Level1PauseScenarioTest, TheStickMovesTheHighlightAndAFaceButtonPicksResume)
{
    Stick(0, -1.f);
    Press(0, SkarnInput::Pause);
    ASSERT_TRUE(Menu->IsOpen());
    Tick(3);
    EXPECT_EQ(Menu->Selected, UPauseMenu::ResumeEntry) << "held as the menu opened";
    Stick(0, 0.f);
    Stick(0, -1.f);
    EXPECT_EQ(Menu->Selected, UPauseMenu::QuitEntry);
    Tick(5);
    EXPECT_EQ(Menu->Selected, UPauseMenu::QuitEntry) << "once a push";
    Stick(0, -1.f);
    Stick(0, 0.f);
    Stick(1, 1.f);
    EXPECT_EQ(Menu->Selected, UPauseMenu::ResumeEntry) << "any player's stick";
    Stick(1, 0.f);
    Stick(1, 1.f);
    EXPECT_EQ(Menu->Selected, UPauseMenu::ResumeEntry) << "held to the entries";
    Press(1, SkarnInput::Dodge);
    EXPECT_FALSE(Menu->IsOpen());
    EXPECT_FALSE(World->IsPaused());
    EXPECT_EQ(Closes, TArray<EPauseMenuClose>({EPauseMenuClose::Resume}));
    EXPECT_TRUE(Leavings.IsEmpty());
}

// "Quit" puts the level back as it was and travels to the main menu; while the game has none, the engine refuses
// the travel and the level plays on, unpaused.
TEST_F(Level1PauseScenarioTest, QuitTravelsBackToTheMainMenuOrLeavesTheLevelPlaying)
{
    for (const bool bMenu : {false, true})
    {
        SCOPED_TRACE(bMenu ? "a main menu" : "no main menu");
        std::optional<FScopedMap> Map;
        if (bMenu)
            Map.emplace(BareMainMenu());
        else
            Map.emplace(FScopedMap::Without(FName(SkarnholdContent::MainMenuMapName)));
        FAkAudioDevice::ClearCallLog();
        Closes.Reset();
        Leavings.Reset();
        Press(0, SkarnInput::Pause);
        Stick(0, -1.f);
        Stick(0, 0.f);
        ASSERT_EQ(Menu->Selected, UPauseMenu::QuitEntry);
        const TWeakObjectPtr<UWorld> Level(World);
        Press(0, SkarnInput::AttackFocus);
        EXPECT_EQ(Closes, TArray<EPauseMenuClose>({EPauseMenuClose::Quit}));
        EXPECT_EQ(Leavings, TArray<uint8>({static_cast<uint8>(bMenu ? 1 : 0)}));
        EXPECT_EQ(Posted(TEXT("Reset_MusicLowPass")), 1);
        if (!bMenu)
        {
            ASSERT_TRUE(Level.IsValid());
            EXPECT_FALSE(World->IsPaused());
            EXPECT_FALSE(Menu->IsOpen());
            const float Then = World->GetTimeSeconds();
            Tick(10);
            EXPECT_GT(World->GetTimeSeconds(), Then) << "the level plays on";
            continue;
        }
        // The travel was done at the end of the frame the press was heard in.
        EXPECT_FALSE(Level.IsValid());
        World = GEngine->GetGameWorld();
        ASSERT_NE(World, nullptr);
        EXPECT_EQ(World->URL.GetMapName(), FName(SkarnholdContent::MainMenuMapName));
        EXPECT_FALSE(World->IsPaused());
    }
}
} // namespace

namespace
{
// The level's bots at their pads, the waves held.
class Level1BotPauseScenarioTest : public ContentMapFixture
{
protected:
    void SetUp() override
    {
        ContentMapFixture::SetUp();
        ASSERT_NE(LoadMap(TEXT("Level1"), 2, 1), nullptr);
        StopEveryCinematic(World);
        HoldTheWaves(World);
        for (APlayerController* Controller : World->GetPlayerControllers())
        {
            UBotPilot* Bot = Controller->FindComponentByClass<UBotPilot>();
            ASSERT_NE(Bot, nullptr);
            Bot->PauseRate = 0.f;
            Bot->PauseHold = 1.f;
            Bot->PauseHoldSpread = 0.f;
            Bots.Add(Bot);
        }
        Menu = Cast<UPauseMenu>(Cast<AGameplayGameMode>(World->GetAuthGameMode())->PauseMenu);
        ASSERT_NE(Menu, nullptr);
        Menu->OnClosed.AddLambda([this](UPauseMenu*, APlayerController*, EPauseMenuClose How) { Closes.Add(How); });
    }
    template <typename F> bool TickUntil(F&& Condition, float Seconds)
    {
        return ::TickUntil(Condition, Seconds, [this] { Tick(); });
    }

    TArray<UBotPilot*> Bots;
    UPauseMenu* Menu = nullptr;
    TArray<EPauseMenuClose> Closes;
};

// On its draw the first bot opens the menu, holds it its while in unpaused time, and resumes it the way its next
// draw's parity says: "Pause" again (even) or a face button on "Resume" (odd). The world's game time stands still
// meanwhile.
TEST_F(Level1BotPauseScenarioTest, ABotPausesOnItsDrawAndResumesAfterItsHoldEitherWay)
{
    const struct
    {
        int32 Parity;
        EPauseMenuClose How;
    } Cases[] = {{0, EPauseMenuClose::PausePressed}, {1, EPauseMenuClose::Resume}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Parity);
        Closes.Reset();
        Tick(2);
        // The first bot's next flight: the pause's draw, the hold's spread, the way back.
        Bots[0]->PauseRate = 1.0e6f;
        FGameRand::Script({0, 0, Case.Parity});
        Tick();
        EXPECT_EQ(FGameRand::ScriptRemaining(), 0);
        Bots[0]->PauseRate = 0.f;
        ASSERT_TRUE(Menu->IsOpen());
        EXPECT_TRUE(World->IsPaused());
        EXPECT_EQ(Menu->OpenedBy, World->GetPlayerControllers()[0]);
        EXPECT_EQ(Bots[0]->LastIntent, EBotIntent::Pause);
        const float GameTime = World->GetTimeSeconds();
        const float OpenedAt = World->GetUnpausedTimeSeconds();
        ASSERT_TRUE(TickUntil([&] { return !Menu->IsOpen(); }, 3.f));
        EXPECT_NEAR(World->GetUnpausedTimeSeconds() - OpenedAt, Bots[0]->PauseHold, 2.f / 60.f);
        // The resume is heard in its frame's input phase, and that frame runs.
        EXPECT_NEAR(World->GetTimeSeconds() - GameTime, 1.f / 60.f, 1.0e-4f) << "game time stood still till then";
        EXPECT_EQ(Closes, TArray<EPauseMenuClose>({Case.How}));
        EXPECT_FALSE(World->IsPaused());
        EXPECT_EQ(Bots[1]->PausesOpened, 0);
        EXPECT_EQ(Bots[1]->Resumes, 0);
    }
    EXPECT_EQ(Bots[0]->PausesOpened, 2);
    EXPECT_EQ(Bots[0]->Resumes, 2);
}

// A pause a player opened at the pad is the player's: the bots leave the menu as it is.
TEST_F(Level1BotPauseScenarioTest, TheBotsLeaveAPauseAnotherPlayerMadeAlone)
{
    Tick(2);
    ULocalPlayer* Pad = World->GetPlayerControllers()[1]->GetLocalPlayer();
    Pad->InjectAction(FName(SkarnInput::Pause), IE_Pressed);
    Tick();
    ASSERT_TRUE(Menu->IsOpen());
    Tick(5 * 60);
    EXPECT_TRUE(Menu->IsOpen());
    EXPECT_TRUE(Closes.IsEmpty());
    for (const UBotPilot* Bot : Bots)
        EXPECT_EQ(Bot->Resumes, 0);
    Pad->InjectAction(FName(SkarnInput::Pause), IE_Released);
    Pad->InjectAction(FName(SkarnInput::Pause), IE_Pressed);
    Tick();
    EXPECT_FALSE(Menu->IsOpen());
}
} // namespace
