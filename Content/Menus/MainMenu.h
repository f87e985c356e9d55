#pragma once
// The map "MainMenu", the game's title menu. Its game mode (BP_MainMenuGameMode, an AFrontMenuGameMode) names the menu
// controller (BP_MainMenuController, an AFrontMenuController), which shows the menu widget (WBP_MainMenu, a
// UMainMenuWidget) in the viewport for its player.
//
// The menu has two pages of named entries, each entry a panel of the entry's name holding its label and a marker that
// shows while the entry is highlighted; the controller finds them by name (GetWidgetByName), and the page not shown is
// collapsed. One entry of the page shown is highlighted, the first as the page opens.
// - The main page: "Play" travels to the lobby, "Options" opens the options page, "Quit" asks the game to exit.
// - The options page: the three display modes and the window toggle (the game mode's requests, saved nowhere), the
//   sound and the music mute toggles (the game instance's), and "Back" to the main page.
// The stick moves the highlight (pushed forward, up; back, down; once per push past half way, so the stick must come
// back before it moves again, and the highlight stops at either end); the bottom face button ("Dodge") or Start
// ("Pause") accepts the entry highlighted; the right face button ("GrowWeapon") goes back from the options page.
//
// The game mode carries out the choices and tells each one (OnMenuChoice) once it has acted. As the menu begins play
// it clears LoadedFromLobby, so a level entered later without the lobby plays as one started on its own, and once the
// engine has let every player but the first go, it seats a menu pilot in that player's seat when bots play
// (Drivers/MenuPilot.h), drawing its plan: how far it looks down the menu, and one time in three an option it changes
// before it plays.
#include "Flow/MainMenuGameMode.h"
#include "GameFramework/PlayerController.h"
#include "Menus/MenuStick.h"

class AFrontMenuController;
class UMainMenuWidget;

namespace SkarnMenu
{
// The entries of the menu's pages, by widget name, in order from the top.
inline constexpr const TCHAR* Play = TEXT("Play");
inline constexpr const TCHAR* Options = TEXT("Options");
inline constexpr const TCHAR* Quit = TEXT("Quit");
inline constexpr const TCHAR* Res800x600 = TEXT("Res800x600");
inline constexpr const TCHAR* Res1280x720 = TEXT("Res1280x720");
inline constexpr const TCHAR* Res1920x1080 = TEXT("Res1920x1080");
inline constexpr const TCHAR* Fullscreen = TEXT("Fullscreen");
inline constexpr const TCHAR* MuteAudio = TEXT("MuteAudio");
inline constexpr const TCHAR* MuteMusic = TEXT("MuteMusic");
inline constexpr const TCHAR* Back = TEXT("Back");
// The pages, by the widget names of their panels.
inline constexpr const TCHAR* MainPage = TEXT("MainPage");
inline constexpr const TCHAR* OptionsPage = TEXT("OptionsPage");

struct FMenuEntry
{
    const TCHAR* Name;
    // What the entry reads on screen.
    const TCHAR* Label;
};
struct FMenuPage
{
    const TCHAR* Name;
    TArray<FMenuEntry> Entries;
};
// The main page, then the options page.
const TArray<FMenuPage>& Pages();
// The widget names of an entry's label and marker ("PlayLabel", "PlayMarker").
FName LabelOf(FName Entry);
FName MarkerOf(FName Entry);
} // namespace SkarnMenu

class AFrontMenuGameMode : public AMainMenuGameMode
{
    REFLECTED_CLASS(AFrontMenuGameMode, AMainMenuGameMode)
public:
    AFrontMenuGameMode() = default;

    // The engine's begin play and the main menu's letting players go, then LoadedFromLobby cleared and the remaining
    // player's seat given a menu pilot when bots play.
    void BeginPlay() override;

    // A player accepted an entry of the menu: carries it out, then tells it. Entries of no page do nothing.
    void Choose(AFrontMenuController* Chooser, FName Entry);

    // Told after each choice is carried out, with the player who chose and the entry.
    DECLARE_MULTICAST_DELEGATE_TwoParams(FOnMenuChoice, AFrontMenuController*, FName);
    FOnMenuChoice OnMenuChoice;
};

class AFrontMenuController : public APlayerController
{
    REFLECTED_CLASS(AFrontMenuController, APlayerController)
public:
    AFrontMenuController() = default;

    // The content's menu widget class, and the widget made from it for this player at begin play.
    TSubclassOf<UMainMenuWidget> MenuWidgetClass;
    UMainMenuWidget* MenuWidget = nullptr;

    // The engine's begin play, then the menu in the viewport with the main page shown.
    void BeginPlay() override;
    // Binds the stick and the menu's buttons on the controller's own input component.
    void SetupInputComponent() override;

    // What the player sees: the page shown and the entry highlighted on it (NAME_None without a page).
    FName GetPage() const;
    FName GetHighlighted() const;
    // The entries of the page shown, from the top.
    TArray<FName> GetEntries() const;

    // The highlight moved by Steps entries, stopping at either end.
    void MoveHighlight(int32 Steps);
    // The highlighted entry accepted: the game mode carries it out.
    void Accept();
    // Back from the options page to the main page; nothing on the main page.
    void GoBack();
    // A page shown by name, its first entry highlighted; an unknown page changes nothing.
    void ShowPage(FName Page);

private:
    void OnMoveForward(float Value);
    // Updates the widget: the page shown, the others collapsed, the highlighted entry's marker shown.
    void Refresh();

    int32 PageIndex = 0;
    int32 HighlightIndex = 0;
    // A push moves the highlight once.
    FMenuStick Stick;
};

namespace SkarnholdContent
{
// The menu's widget class, WBP_MainMenu: both pages' entries with their labels and markers.
UClass* MainMenuWidgetClass();
// A menu map's game mode: Name, a script class of Parent, naming as its players' controller ControllerName, a script
// class of ControllerParent whose WidgetProperty names the widget class it shows.
UClass* MakeMenuGameMode(const TCHAR* Name, UClass* Parent, const TCHAR* ControllerName, UClass* ControllerParent,
                         const TCHAR* WidgetProperty, UClass* Widget);
} // namespace SkarnholdContent
