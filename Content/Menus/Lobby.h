#pragma once
// The map "Lobby", where the players at the machine join on their own pads, pick their heroes and lock them in. Its
// game mode (BP_LobbyGameMode, an ALocalLobbyGameMode) names the pads' controller (BP_LobbyController, an
// ALocalLobbyController), each of which shows the lobby widget (WBP_LobbySlot, a ULobbyWidget) over its player's
// quarter of the screen with its pad, its state and its hero.
//
// Opening. As it begins play the lobby resets the lobby records (records outlive lobbies, and a stale active record
// would keep a pad that never joined), makes a local player for every pad 0 to 3 that has none (each with a lobby
// controller, which knows its pad as it begins play), splits the screen four ways and, when bots play, seats a menu
// pilot in the seats of the pads that play (Drivers/MenuPilot.h).
//
// A pad's buttons, by its state (the pad is its controller's local controller id; the lobby-wide state decides first):
// - Going back asked (GMSE_BackConfirmState): "Dodge" confirms, "GrowWeapon" takes it back.
// - Not joined (SE_IdleState): Start ("Pause") joins; "GrowWeapon" asks to go back, when nobody has joined.
// - Choosing (SE_CharacterSelectState): the stick ("MoveRight" past half way, once per push) changes the hero to the
//   next or previous one no other pad has locked in; "Dodge" locks it in; Start again joins again, which keeps the
//   pad's number; "GrowWeapon" leaves.
// - Locked in (SE_CharacterLockedState): "GrowWeapon" unlocks.
// - Starting offered (GMSE_StartConfirmState, once at least one pad has joined and every joined pad has locked in):
//   Start or "Dodge" from a joined pad starts: the pads that did not join are let go, the level knows it comes from
//   the lobby, the split is dropped (the level plays on one screen under the shared camera) and the players travel to
//   "Level1". A pad's change meanwhile (a join, an unlock) takes the offer back.
// Going back: the pads but the first are let go, the split is dropped and the first player travels to "MainMenu".
//
// Heroes. AvailableCharacters holds, per hero, the pad that locked it in (-1 while free), so no two pads lock the same
// hero: a pad that joins, or whose hero another pad locks in, moves on to the next free one. Each change of a pad's
// hero is copied into its record (UpdateGameInstanceSelectedCharacter). The lobby tells each step (its own native
// events, below) once it has happened.
#include "Combatants/Characters/CharacterType.h"
#include "Flow/LobbyGameMode.h"
#include "Flow/LobbyPlayerController.h"
#include "Menus/MenuStick.h"

class ALocalLobbyController;
class ULobbyWidget;

class ALocalLobbyGameMode : public ALobbyGameMode
{
    REFLECTED_CLASS(ALocalLobbyGameMode, ALobbyGameMode)
public:
    ALocalLobbyGameMode() = default;

    // The pads in the order they locked in, first first; the pad that locked in first is the one bots wait for to
    // start.
    TArray<int32> LockOrder;

    // The engine's begin play, then the lobby opens (above).
    void BeginPlay() override;

    // ---- A pad's requests, as its buttons make them (above); each does nothing where its state does not allow it.
    void Join(ALocalLobbyController* Pad);
    void Leave(ALocalLobbyController* Pad);
    // The next (Step 1) or previous (Step -1) hero no other pad has locked in.
    void Browse(ALocalLobbyController* Pad, int32 Step);
    void LockIn(ALocalLobbyController* Pad);
    void Unlock(ALocalLobbyController* Pad);
    // Starts when starting is offered and the pad has joined; goes back when going back is asked.
    void Confirm(ALocalLobbyController* Pad);
    // Asks to go back from an idle lobby nobody has joined, or takes the question back.
    void AskBack(ALocalLobbyController* Pad);
    void CancelBack(ALocalLobbyController* Pad);

    // Whether the lobby has started its travel; after that no request changes anything.
    bool IsLeaving() const { return bLeaving; }
    // The pad (local controller id) that locked Hero in; -1 while it is free or for no playable hero.
    int32 LockedBy(ECharacterType Hero) const;

    // ---- What the lobby tells, each once it has happened. Pads are local controller ids.
    // A pad joined with its number; bAgain when it had joined already and kept the number.
    DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnPadJoined, int32, int32, bool);
    FOnPadJoined OnPadJoined;
    // A pad left, giving its number back.
    DECLARE_MULTICAST_DELEGATE_TwoParams(FOnPadLeft, int32, int32);
    FOnPadLeft OnPadLeft;
    // A pad's hero changed (by its stick, or moved on when another pad locked it in).
    DECLARE_MULTICAST_DELEGATE_TwoParams(FOnHeroSelected, int32, ECharacterType);
    FOnHeroSelected OnHeroSelected;
    // A pad locked its hero in (bLocked), or unlocked it.
    DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnHeroLocked, int32, ECharacterType, bool);
    FOnHeroLocked OnHeroLocked;
    // The lobby-wide state changed: starting offered or taken back, going back asked or taken back.
    DECLARE_MULTICAST_DELEGATE_OneParam(FOnLobbyState, ELobbyGMState);
    FOnLobbyState OnLobbyState;
    // The screen split four ways (true) or went back to one view.
    DECLARE_MULTICAST_DELEGATE_OneParam(FOnSplitScreen, bool);
    FOnSplitScreen OnSplitScreen;
    // Pads let go as the lobby started or went back, with the pads that went.
    DECLARE_MULTICAST_DELEGATE_OneParam(FOnPadsRemoved, const TArray<int32>&);
    FOnPadsRemoved OnPadsRemoved;

private:
    static int32 PadOf(ALocalLobbyController* Pad);
    // The pad's hero moved to the next one in Step's direction that no other pad has locked in, starting with its own
    // when bIncludeOwn; told and copied into its record when it changed.
    void MoveToFreeHero(ALocalLobbyController* Pad, int32 Step, bool bIncludeOwn);
    // Starting offered once at least one pad has joined and all who joined are locked in, else taken back.
    void UpdateStartOffer();
    void SetLobbyState(ELobbyGMState State);
    void SwitchSplit(bool bSplit);
    // Runs Remove, then tells the pads it let go.
    template <typename FRemove> void RemovePadsTelling(FRemove&& Remove);
    void Start();
    void GoBack();
    void TravelTo(const TCHAR* URL);

    bool bLeaving = false;
};

class ALocalLobbyController : public ALobbyPlayerController
{
    REFLECTED_CLASS(ALocalLobbyController, ALobbyPlayerController)
public:
    ALocalLobbyController() = default;

    // The content's widget class for the pad's quarter, and the widget made from it at begin play.
    TSubclassOf<ULobbyWidget> SlotWidgetClass;
    ULobbyWidget* SlotWidget = nullptr;

    // The engine's begin play, then the pad's widget in the viewport.
    void BeginPlay() override;
    // Binds the stick and the lobby's buttons on the controller's own input component.
    void SetupInputComponent() override;

    // The lobby this pad is in; none outside a lobby of the content's.
    ALocalLobbyGameMode* GetLobby() const;

private:
    void OnStart();
    void OnAccept();
    void OnBack();
    void OnMoveRight(float Value);

    FMenuStick Stick;
};

namespace SkarnholdContent
{
// The lobby widget class, WBP_LobbySlot: a pad's name, state, hero and number, placed over its player's quarter.
UClass* LobbySlotWidgetClass();
// What a lobby state reads on a pad's widget.
FString LobbyStateText(const ALocalLobbyController* Pad);
// A hero as the lobby shows it and the account tells it ("Golem").
FString HeroName(ECharacterType Hero);
} // namespace SkarnholdContent
