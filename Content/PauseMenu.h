#pragma once
// A playable level's pause menu, as the level's content makes it. The game's own "Pause" binding does nothing and lets
// the press through, so the menu gives each player's controller an input component of its own, on top of the
// controller's stack, that hears "Pause" (input is heard while the world is paused):
// - Pressed while the menu is away, it pauses the world, shows the menu with "Resume" highlighted and has the game
//   instance post the music's low-pass ("Set_Switch_MusicLowPass").
// - While the menu shows it takes every press and stick of every player, so nothing reaches the heroes. The stick up or
//   down moves the highlight, once a push; a stick already pushed as the menu opened counts once it has been let go. A
//   face button picks the highlighted entry.
// - "Pause" again, or "Resume" picked, unpauses the world, hides the menu and has the game instance reset the
//   low-pass ("Reset_MusicLowPass"); "Quit" does the same and then travels back to the main menu (ReturnToMenu.h).
// The menu is a widget of the first player's, held by the game mode's PauseMenu; it ticks while the world is paused.
#include "Blueprint/UserWidget.h"
#include "Components/InputComponent.h"

class AGameplayGameMode;
class APlayerController;
class UPauseMenu;
class UPauseMenuInput;

// How the menu went away: "Pause" pressed again, "Resume" picked, or "Quit" picked.
enum class EPauseMenuClose : uint8
{
    PausePressed,
    Resume,
    Quit,
};

// For native listeners (not reflected): the menu opened by a player's controller; closed by one, and how, told
// before the world moves again; the way back to the main menu after "Quit", taken (true) or refused by the engine.
DECLARE_MULTICAST_DELEGATE_TwoParams(FPauseMenuOpenedSignature, UPauseMenu*, APlayerController*);
DECLARE_MULTICAST_DELEGATE_ThreeParams(FPauseMenuClosedSignature, UPauseMenu*, APlayerController*, EPauseMenuClose);
DECLARE_MULTICAST_DELEGATE_TwoParams(FPauseMenuLeavingSignature, UPauseMenu*, bool);

class UPauseMenu : public UUserWidget
{
    REFLECTED_CLASS(UPauseMenu, UUserWidget)
public:
    UPauseMenu() = default;

    // The entries, top to bottom.
    static constexpr int32 ResumeEntry = 0;
    static constexpr int32 QuitEntry = 1;
    static constexpr int32 NumEntries = 2;
    static const TCHAR* EntryName(int32 Entry);

    // The highlighted entry.
    int32 Selected = ResumeEntry;
    // The controller that opened it, while it shows.
    APlayerController* OpenedBy = nullptr;
    // The inputs it gave the players' controllers.
    TArray<UPauseMenuInput*> Inputs;

    FPauseMenuOpenedSignature OnOpened;
    FPauseMenuClosedSignature OnClosed;
    FPauseMenuLeavingSignature OnLeaving;

    // Whether it shows: paused by it and taking the players' input. It is in the viewport while it shows, when the
    // game has a viewport.
    bool IsOpen() const { return bOpen; }
    // "Pause" from a player: opens the menu, or closes it when it shows.
    void TogglePause(APlayerController* By);
    // Opens it, as the rules above say; nothing when it shows already or has no world.
    void Open(APlayerController* By);
    // The highlight Steps entries down (up when negative), held to the entries.
    void MoveSelection(int32 Steps);
    // Picks the highlighted entry; nothing while the menu is away.
    void Choose(APlayerController* By);

    // Gives the controller an input of the menu's own, on top of its stack; the one it has when it has one. None
    // without a controller.
    UPauseMenuInput* ListenTo(APlayerController* Controller);

private:
    void Close(APlayerController* By, EPauseMenuClose How);
    bool bOpen = false;
    void SetInputsTaken(bool bTaken);
};

// A player's input for the menu, a component of the player's controller.
class UPauseMenuInput : public UInputComponent
{
    REFLECTED_CLASS(UPauseMenuInput, UInputComponent)
public:
    UPauseMenuInput() = default;

    UPauseMenu* Menu = nullptr;

    // Binds "Pause", the face buttons and the stick's forward axis, none of them consuming: while the menu is away
    // the heroes hear them all as well.
    void BindTo(UPauseMenu* InMenu);
    // The menu opened: the stick counts once it has been at rest.
    void Disarm() { bStickAtRest = false; }

private:
    APlayerController* Player() const;
    void PausePressed();
    void FacePressed();
    void Forward(float Value);

    bool bStickAtRest = false;
};

namespace SkarnholdContent
{
// The pause menu's content class ("WBP_PauseMenu"): its title and entries, the highlighted one marked.
UClass* PauseMenuClass();
// A level's pause menu: made for the world's first player controller, named the game mode's PauseMenu, listening to
// every player controller of the world. None without a game mode, a world or a player controller.
UPauseMenu* SetUpPauseMenu(AGameplayGameMode* GameMode);
} // namespace SkarnholdContent
