// The plain, gameplay and main-menu game modes: what they expose; their display requests, which ask the system and
// save nothing, decided from what the system shows (so the player can always switch back); and the main menu's begin
// play, which leaves only the first local player.
#include "Blueprint/UserWidget.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Flow/GameplayGameMode.h"
#include "Flow/MainMenuGameMode.h"
#include "Flow/SkarnGameInstance.h"
#include "Flow/SkarnholdGameMode.h"
#include "GameFramework/GameUserSettings.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "Support/ExpectedProperties.h"
#include "Support/Game/TestGame.h"
#include "UObject/ScriptClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// The two game modes with display operations behave alike; each test runs on both.
struct FDisplayGameMode
{
    const char* Name;
    UClass* Class;
    // The two classes share no parent below AGameMode that has this member, so each entry brings a
    // reader with its own cast.
    std::function<FIntPoint(AGameMode*)> WindowedResolution;
};

const std::vector<FDisplayGameMode>& DisplayGameModes()
{
    // Built on the first call and not at program start, so the classes are first asked for when a
    // test is running.
    static const std::vector<FDisplayGameMode> Modes = {
        {"gameplay", AGameplayGameMode::StaticClass(),
         [](AGameMode* Mode) { return Cast<AGameplayGameMode>(Mode)->WindowedResolution; }},
        {"main menu", AMainMenuGameMode::StaticClass(),
         [](AGameMode* Mode) { return Cast<AMainMenuGameMode>(Mode)->WindowedResolution; }}};
    return Modes;
}

// As a script calls them.
void Call(AGameMode* Mode, const TCHAR* Operation)
{
    // Going by name also fails the test when the operation is not reflected. The ASSERT leaves
    // this helper alone; the calling test runs on.
    ASSERT_TRUE(CallFunctionByName(Mode, FName(Operation))) << FString(Operation).ToUtf8();
}

void ExpectShown(int32 X, int32 Y, EWindowMode::Type Mode)
{
    // GSystemResolution is global and holds what was last put into effect, apart from the user
    // settings checked below.
    EXPECT_EQ(GSystemResolution.ResX, X);
    EXPECT_EQ(GSystemResolution.ResY, Y);
    EXPECT_EQ(GSystemResolution.WindowMode, Mode);
}

// The user settings as a new engine has them: nothing a game mode does may change them.
void ExpectSettingsUntouched()
{
    // Settings must exist here, so the test that takes them away from the engine does not come
    // through this check.
    const UGameUserSettings* Settings = GEngine->GetGameUserSettings();
    EXPECT_EQ(Settings->GetScreenResolution(), FIntPoint(1280, 720));
    EXPECT_EQ(Settings->GetLastConfirmedScreenResolution(), FIntPoint(1280, 720));
    EXPECT_EQ(Settings->GetFullscreenMode(), EWindowMode::Windowed);
    EXPECT_EQ(Settings->GetSaveCount(), 0);
}
// Runs Body on a new game mode of each class in a test world, the system showing 1280 x 720 windowed first; the user
// settings must be untouched after it.
void ForEachDisplayGameMode(const std::function<void(const FDisplayGameMode&, AGameMode*)>& Body)
{
    FTestWorld World;
    for (const FDisplayGameMode& Mode : DisplayGameModes())
    {
        SCOPED_TRACE(Mode.Name);
        // The system's resolution outlives a game mode, so without this the second class would
        // start from whatever the first one left shown.
        UGameUserSettings::RequestResolutionChange(1280, 720, EWindowMode::Windowed, false);
        // A new game mode for each class, so the remembered windowed size starts at the
        // constructor's 1280 x 720.
        AGameMode* GameMode = World.Spawn<AGameMode>(Mode.Class);
        ASSERT_NE(GameMode, nullptr);
        Body(Mode, GameMode);
        // Run after each body, so every test that uses this helper also proves that its requests
        // saved nothing.
        ExpectSettingsUntouched();
    }
}
} // namespace

TEST(GameModesTest, ExposeTheDisplayOperationsAndNameNoClassesOfTheirOwn)
{
    EXPECT_EQ(ASkarnholdGameMode::StaticClass()->GetSuperClass(), AGameMode::StaticClass());
    // The plain game mode adds neither properties nor functions to AGameMode. It shares none of
    // the display operations, which the other two classes each declare for themselves.
    EXPECT_EQ(ASkarnholdGameMode::StaticClass()->GetOwnProperties().Num(), 0);
    EXPECT_EQ(ASkarnholdGameMode::StaticClass()->GetOwnFunctions().Num(), 0);
    ExpectOwnProperties(AMainMenuGameMode::StaticClass(), {});
    ExpectOwnProperties(AGameplayGameMode::StaticClass(),
                        {{"PauseMenu", "UUserWidget*", CPF_EditAnywhere | CPF_BlueprintReadWrite}});
    EXPECT_EQ(AGameplayGameMode::StaticClass()->GetDefaultObject<AGameplayGameMode>()->PauseMenu, nullptr);
    for (const FDisplayGameMode& Mode : DisplayGameModes())
    {
        SCOPED_TRACE(Mode.Name);
        EXPECT_EQ(Mode.Class->GetSuperClass(), AGameMode::StaticClass());
        ExpectOwnCallableFinalFunctions(Mode.Class,
                                        {"SetRes800x600", "SetRes1280x720", "SetRes1920x1080", "ToggleFullscreen"});
        AGameMode* Defaults = Mode.Class->GetDefaultObject<AGameMode>();
        EXPECT_EQ(Mode.WindowedResolution(Defaults), FIntPoint(1280, 720));
        // No classes are named natively for the controller, the pawn or the HUD, so a content
        // class has to set those it needs.
        EXPECT_EQ(Defaults->PlayerControllerClass.Get(), nullptr);
        EXPECT_EQ(Defaults->DefaultPawnClass.Get(), nullptr);
        EXPECT_EQ(Defaults->HUDClass.Get(), nullptr);
        EXPECT_EQ(Mode.Class->FindPropertyByName(FName(TEXT("WindowedResolution"))), nullptr) << "not reflected";
    }
}

TEST(GameModesTest, AResolutionIsAskedForInTheShownWindowModeAndNothingIsSaved)
{
    struct FCase
    {
        const TCHAR* Operation;
        int32 X, Y;
    };
    // The order matters: each size differs from the one shown before it, since a size already
    // shown is not asked for. With 1280 x 720 first, that case would ask for nothing.
    const FCase Cases[] = {
        {TEXT("SetRes1920x1080"), 1920, 1080}, {TEXT("SetRes800x600"), 800, 600}, {TEXT("SetRes1280x720"), 1280, 720}};
    ForEachDisplayGameMode(
        [&](const FDisplayGameMode& Mode, AGameMode* GameMode)
        {
            // Starting in windowed full screen shows that the mode is kept. From a plain window,
            // an operation that forced windowed mode would go unnoticed.
            UGameUserSettings::RequestResolutionChange(1280, 720, EWindowMode::WindowedFullscreen, false);
            for (const FCase& Case : Cases)
            {
                SCOPED_TRACE(FString(Case.Operation).ToUtf8());
                Call(GameMode, Case.Operation);
                ExpectShown(Case.X, Case.Y, EWindowMode::WindowedFullscreen);
                // The size asked for is remembered in windowed full screen too, not just in a
                // plain window.
                EXPECT_EQ(Mode.WindowedResolution(GameMode), FIntPoint(Case.X, Case.Y));
                ExpectSettingsUntouched();
            }
        });
}

TEST(GameModesTest, AResolutionShownAlreadyIsNotAskedForAndLeavingFullScreenAsksForTheLastOneAsked)
{
    ForEachDisplayGameMode(
        [](const FDisplayGameMode& Mode, AGameMode* GameMode)
        {
            // Shown already: nothing is asked and the windowed size stays; leaving full screen then asks for the
            // constructor's 1280 x 720.
            UGameUserSettings::RequestResolutionChange(1920, 1080, EWindowMode::Fullscreen, false);
            Call(GameMode, TEXT("SetRes1920x1080"));
            // The system shows 1920 x 1080 already, so the call returns without a request and
            // without remembering the size.
            EXPECT_EQ(Mode.WindowedResolution(GameMode), FIntPoint(1280, 720));
            Call(GameMode, TEXT("ToggleFullscreen"));
            ExpectShown(1280, 720, EWindowMode::Windowed);

            // From any other mode the toggle asks for 1920 x 1080 full screen.
            Call(GameMode, TEXT("SetRes800x600"));
            // The system is windowed at 800 x 600 here, and that size is now the one remembered
            // for leaving full screen.
            Call(GameMode, TEXT("ToggleFullscreen"));
            ExpectShown(1920, 1080, EWindowMode::Fullscreen);
            Call(GameMode, TEXT("SetRes1920x1080"));
            EXPECT_EQ(Mode.WindowedResolution(GameMode), FIntPoint(800, 600)) << "nothing asked, nothing remembered";
            Call(GameMode, TEXT("ToggleFullscreen"));
            // The toggle's own 1920 x 1080 was not remembered as a windowed size, so leaving full
            // screen goes back to 800 x 600.
            ExpectShown(800, 600, EWindowMode::Windowed);
            // Windowed full screen does not count as full screen for the toggle, so the next call
            // enters full screen and does not leave it.
            UGameUserSettings::RequestResolutionChange(1280, 720, EWindowMode::WindowedFullscreen, false);
            Call(GameMode, TEXT("ToggleFullscreen"));
            ExpectShown(1920, 1080, EWindowMode::Fullscreen);
        });
}

TEST(GameModesTest, ThePlayerCanSwitchBackAfterTheGameModesOwnUnsavedRequests)
{
    // The settings still say 1280 x 720 windowed after each of these; the system is what counts.
    ForEachDisplayGameMode(
        [](const FDisplayGameMode&, AGameMode* GameMode)
        {
            Call(GameMode, TEXT("SetRes800x600"));
            // The settings say 1280 x 720 all along. A comparison with them would find this size
            // shown already and leave the player at 800 x 600.
            Call(GameMode, TEXT("SetRes1280x720"));
            ExpectShown(1280, 720, EWindowMode::Windowed);
            Call(GameMode, TEXT("ToggleFullscreen"));
            ExpectShown(1920, 1080, EWindowMode::Fullscreen);
            // The settings also still say windowed, so a toggle that asked them would request full
            // screen a second time.
            Call(GameMode, TEXT("ToggleFullscreen"));
            ExpectShown(1280, 720, EWindowMode::Windowed); // out of full screen again
            // A resolution asked for in full screen stays in full screen.
            Call(GameMode, TEXT("ToggleFullscreen"));
            Call(GameMode, TEXT("SetRes800x600"));
            // The size changes from 1920 x 1080 to 800 x 600 while the window mode stays as the
            // system shows it.
            ExpectShown(800, 600, EWindowMode::Fullscreen);
        });
}

TEST(GameModesTest, EachGameModeRemembersItsOwnWindowedSizeAndNothingHappensWithoutUserSettings)
{
    FTestWorld World;
    auto* Level = World.Spawn<AGameplayGameMode>(AGameplayGameMode::StaticClass());
    auto* Menu = World.Spawn<AMainMenuGameMode>(AMainMenuGameMode::StaticClass());
    ASSERT_TRUE(Level && Menu);
    // Two game modes live in one world here, so a size kept in a static or in the class defaults
    // would show up in the other one.
    Level->SetRes800x600();
    EXPECT_EQ(Level->WindowedResolution, FIntPoint(800, 600));
    EXPECT_EQ(Menu->WindowedResolution, FIntPoint(1280, 720));
    // The system shows 800 x 600 after the other game mode's call, so this is a real request. It
    // leaves 1920 x 1080 windowed shown, the state expected at the end.
    Menu->SetRes1920x1080();
    EXPECT_EQ(Level->WindowedResolution, FIntPoint(800, 600));

    // Without user settings each operation must return before it asks or remembers anything. The
    // three checks below find exactly what was there before the loop.
    GEngine->SetGameUserSettings(nullptr);
    for (AGameMode* GameMode : {static_cast<AGameMode*>(Level), static_cast<AGameMode*>(Menu)})
    {
        for (const TCHAR* Operation :
             {TEXT("SetRes800x600"), TEXT("SetRes1280x720"), TEXT("SetRes1920x1080"), TEXT("ToggleFullscreen")})
            Call(GameMode, Operation);
    }
    ExpectShown(1920, 1080, EWindowMode::Windowed);
    EXPECT_EQ(Level->WindowedResolution, FIntPoint(800, 600));
    EXPECT_EQ(Menu->WindowedResolution, FIntPoint(1920, 1080));
}

TEST(GameModesTest, TheGameplayGameModeKeepsItsPauseMenuAliveForTheContent)
{
    FTestGame::FOptions Options;
    Options.GameModeClass = AGameplayGameMode::StaticClass();
    FTestGame Game(Options);
    auto* Level = Cast<AGameplayGameMode>(Game->GetAuthGameMode());
    ASSERT_NE(Level, nullptr);
    // Set by a script, out of the viewport: only the game mode's reference holds it.
    UClass* MenuClass = FScriptClassBuilder(TEXT("WBP_TestPauseMenu"), UUserWidget::StaticClass()).Build();
    // Neither rooted nor added to the viewport, so nothing but the property set below can keep the
    // menu alive.
    UUserWidget* Menu = CreateWidget<UUserWidget>(Game.GetController(0), MenuClass);
    ASSERT_NE(Menu, nullptr);
    FProperty* Property = Level->GetClass()->FindPropertyByName(FName(TEXT("PauseMenu")));
    ASSERT_NE(Property, nullptr);
    // Written through the reflected property, the way a script does it, at the member's address
    // inside this game mode.
    ASSERT_TRUE(Property->SetObjectValue(Property->ContainerPtrToValuePtr(static_cast<void*>(Level)), Menu));
    const FWeakObjectPtr Weak(Menu);
    // Collections run during the ticks, as the end of the test shows: two frames after the
    // reference is cleared, the menu is gone.
    Game.Tick(FTestWorld::DefaultDelta, 3);
    EXPECT_TRUE(Weak.IsValid());
    EXPECT_EQ(Level->PauseMenu, Menu);
    Level->PauseMenu = nullptr;
    Game.Tick(FTestWorld::DefaultDelta, 2);
    EXPECT_FALSE(Weak.IsValid()) << "nothing else keeps it";
}

TEST(MainMenuGameModeTest, TheMenuBeginsPlayWithTheFirstPlayerAloneWhateverTheRecords)
{
    // The engine is made before the game, so the lobby records can be filled in before the main
    // menu begins play.
    UEngine::CreateHeadlessEngine();
    auto* Instance = Cast<USkarnGameInstance>(GEngine->GetGameInstance());
    ASSERT_NE(Instance, nullptr);
    for (int32 Slot = 0; Slot < 4; ++Slot)
    {
        Instance->PlayerLobbyInfoArray[Slot].Active = true;
        // Every slot is active and numbered backwards, 3 down to 0. A menu that went by the
        // records would keep all four players or pick another one.
        Instance->PlayerLobbyInfoArray[Slot].PlayerNumber = 3 - Slot;
    }
    FTestGame::FOptions Options;
    // The first player made has id 1 and the second id 0, so keeping the first and keeping the
    // lowest id give different results.
    Options.ControllerIds = {1, 0, 3, 2};
    Options.GameModeClass = AMainMenuGameMode::StaticClass();
    FTestGame Game(Options);
    ASSERT_NE(Cast<AMainMenuGameMode>(Game->GetAuthGameMode()), nullptr);
    ASSERT_EQ(Game.NumPlayers(), 1);
    EXPECT_EQ(Game.GetPlayer(0)->GetControllerId(), 1) << "the first player made, not the lowest id";
    APlayerController* First = Game.GetController(0);
    ASSERT_NE(First, nullptr);
    EXPECT_TRUE(First->HasActorBegunPlay());
    EXPECT_FALSE(First->IsInactive());
    EXPECT_EQ(Game->GetPlayerControllers(), (TArray<APlayerController*>{First})) << "the others' controllers went";
    // The records are the lobby's business.
    for (int32 Slot = 0; Slot < 4; ++Slot)
        EXPECT_TRUE(Instance->PlayerLobbyInfoArray[Slot].Active);
    // A few more frames show that the removed players stay away and the first keeps the same
    // controller.
    Game.Tick(FTestWorld::DefaultDelta, 3);
    EXPECT_EQ(Game.NumPlayers(), 1);
    EXPECT_EQ(Game.GetController(0), First);
}

TEST(MainMenuGameModeTest, AnotherInstanceClassKeepsEveryoneAndAControllerWithoutAPlayerIsNobodys)
{
    FTestWorld World;
    UGameInstance* Own = World->GetGameInstance();
    FString Error;
    for (int32 Id : {0, 1, 2})
        ASSERT_NE(Own->CreateLocalPlayer(Id, Error, true), nullptr) << Error.ToUtf8();
    // A controller in the world with no local player behind it. It must outlast the removal of the
    // others.
    APlayerController* Bare = World.Spawn<APlayerController>();

    // The world now names a plain UGameInstance, while the three players still belong to Own. With
    // that class the menu's begin play removes nobody.
    World->OwningGameInstance = NewObject<UGameInstance>(GEngine);
    ASSERT_NE(World.Spawn<AMainMenuGameMode>(AMainMenuGameMode::StaticClass()), nullptr);
    EXPECT_EQ(Own->GetNumLocalPlayers(), 3);
    for (ULocalPlayer* Player : Own->GetLocalPlayers())
        EXPECT_FALSE(Player->PlayerController->IsInactive());

    // With its own instance back in the world, spawning a second main menu runs begin play again,
    // and this time the players after the first are removed.
    World->OwningGameInstance = Own;
    ASSERT_NE(World.Spawn<AMainMenuGameMode>(AMainMenuGameMode::StaticClass()), nullptr);
    EXPECT_EQ(Own->GetNumLocalPlayers(), 1);
    EXPECT_TRUE(IsValid(Bare));
    EXPECT_FALSE(Bare->IsInactive());
    // The two left are the first player's controller and the bare one.
    EXPECT_EQ(World->GetPlayerControllers().Num(), 2);
}
