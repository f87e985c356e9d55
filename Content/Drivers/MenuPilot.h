#pragma once
// A bot at the menus: a component of a main-menu or lobby controller that presses its pad's buttons as a player
// would, through its hands (FBotHands), in the engine's input phase, so its controller hears each press in the same
// frame. It reads what a player reads on screen (the entry highlighted, its pad's state and hero, whether starting is
// offered), waits a drawn while before each press, as a player reads first, and lets its stick back to rest in the
// frame after each push, so every push counts once. Every draw comes from the game's random seam, so a seeded run
// goes the same way every time.
// - At the main menu it picks "Play": it moves the highlight there and accepts, having looked down the menu first
//   when its plan says so; when its plan names an option, it first opens "Options", moves to that option, accepts it
//   (the display asked for, or a sound muted or back on) and goes back to the main page.
// - In the lobby, by its plan: it joins, presses join once more or leaves and joins again when its plan says so,
//   looks through a number of heroes with the stick and locks the one it is on in; the pilot of the pad that locked
//   in first starts once starting is offered and as many pads have joined as there are bots in the party. Asked
//   whether to go back, it says no.
// The maps seat the pilots and draw their plans as they begin play (Menus/MainMenu.h, Menus/Lobby.h): as many pads
// play as there are players at the machine whom bots play (SetPlayers); with none, no pilot is seated and the menus
// wait for input.
#include "Components/ActorComponent.h"
#include "Drivers/BotHands.h"
#include "Drivers/InputPhaseSeat.h"

class AFrontMenuController;
class ALocalLobbyController;
class APlayerController;

class UMenuPilot : public UActorComponent
{
    REFLECTED_CLASS(UMenuPilot, UActorComponent)
public:
    UMenuPilot();

    // ---- Tunings: seconds between presses, at least the first, at most the first and the second.
    float ThinkTime = 0.3f;
    float ThinkSpread = 0.7f;

    // ---- The plan
    // Main menu: the entries it looks down before it goes back up to "Play".
    int32 MenuLooks = 0;
    // Main menu: the entry of the options page it changes before it plays, by its place on the page; none below 0 or
    // past the page's last entry.
    int32 OptionPick = -1;
    // Lobby: the heroes it looks through before it locks one in, and which way (1 next, -1 previous).
    int32 HeroLooks = 0;
    int32 LookStep = 1;
    // Lobby: presses join a second time once it has joined; leaves once and joins again.
    bool bJoinTwice = false;
    bool bLeaveAndRejoin = false;
    // Lobby: the bots who play, so the first to lock in waits for them all to join before it starts.
    int32 PartySize = 1;

    // What it did, for tests.
    int32 Presses = 0;

    // It flies in the engine's input phase from the frame after its begin play until its end play, while its world
    // runs unpaused; it has no tick of its own.
    void BeginPlay() override;
    void EndPlay(EEndPlayReason EndPlayReason) override;
    void BeginDestroy() override;

    // The controller's pilot, made and registered when it has none. None without a controller.
    static UMenuPilot* Seat(APlayerController* Controller);

    // The players at the machine whom bots play in the menus, 0 to 4 (4 until set; values outside are clamped).
    static int32 GetPlayers();
    static void SetPlayers(int32 Players);

    // A draw from the random seam: an index below Count (0 for a count below 1).
    static int32 DrawIndex(int32 Count);

private:
    void FlyThisFrame();
    // Each returns whether it pressed something (then it waits a drawn while before the next).
    bool FlyMenu(AFrontMenuController& Menu);
    // Moves the menu's highlight a step towards Entry, or accepts it once it is highlighted.
    void Steer(AFrontMenuController& Menu, FName Entry);
    bool FlyLobby(ALocalLobbyController& Pad);
    // A drawn while to read the screen.
    float ThinkWhile() const;
    void Push(float Forward, float Right);
    void Tap(const TCHAR* Input);

    FInputPhaseSeat InputSeat;
    FBotHands Hands;
    bool bStickPushed = false;
    // Its first look has set when it presses first.
    bool bLooked = false;
    float NextPressTime = 0.f;
    // The main menu's look down is done, and it goes back up.
    bool bLookedDown = false;
};
