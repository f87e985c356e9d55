#pragma once
// The controller of every local player in a level. It holds no rules of play: its input bindings pass each axis
// and action to the possessed pawn's action manager (nothing at all while the pawn is a fallen player), "Bypass"
// skips running cinematics, and it tells content which local controller it is and which checkpoint is current.
// The first player's controller keeps the level's checkpoints, ordered by their numbers; the others read its list.
#include "GameFramework/PlayerController.h"

class ACheckPoint;
class APawn;
class APrimaryPlayerController;
class UActionManager;

// For native listeners (not reflected): a press of "Bypass", and the HUD's visibility as cinematic mode leaves it.
DECLARE_MULTICAST_DELEGATE_OneParam(FBypassSignature, APrimaryPlayerController*);
DECLARE_MULTICAST_DELEGATE_TwoParams(FHUDShownSignature, APrimaryPlayerController*, bool);

class APrimaryPlayerController : public APlayerController
{
    REFLECTED_CLASS(APrimaryPlayerController, APlayerController)
public:
    APrimaryPlayerController();

    // For content; this class does not read it.
    APawn* KeyboardPlayerPawn = nullptr;
    // The current entry of CheckPointArray; content moves it on.
    int32 CheckPointIndex = 0;
    // Entry i is the checkpoint numbered i; filled at begin play by local player 0's controller only.
    TArray<ACheckPoint*> CheckPointArray;

    FBypassSignature OnBypassPressed;
    // Told with what goes to RequestHUDHide, whether or not it changed.
    FHUDShownSignature OnHUDShown;

    void BeginPlay() override;
    // The engine's handler, then the HUD's resulting visibility goes to content through RequestHUDHide.
    void ClientSetCinematicMode_Implementation(bool bInCinematicMode, bool bAffectsMovement, bool bAffectsTurning,
                                               bool bAffectsHUD) override;
    void SetupInputComponent() override;

    // Content shows or hides its HUD; the native body does nothing.
    NATIVE_EVENT(void, RequestHUDHide, (bool, Show))

    // A level started without the lobby plays with one player: lobby record 0 becomes active as player 0.
    void CheckForLoadedFromLobby();
    // The first player's current checkpoint, whichever controller asks; none without one.
    ACheckPoint* GetCurrentCheckPoint();
    // This controller's local controller id; -1 without the game's game instance.
    int32 GetLocalControllerIndex();
    // Makes cameraTarget the first player controller's view target at once, whichever controller is asked.
    void SetPlayersCamera(AActor* cameraTarget);
    // Skips every skippable cinematic that is playing.
    void SkipMatinee();

    // The possessed pawn's action manager; none without a pawn or without one on it.
    UActionManager* GetPawnActionManager() const;

    void MoveForward(float Value);
    void MoveRight(float Value);
    void AttackFocusPressed();
    void AttackFocusReleased();
    void AttackSweepPressed();
    void AttackSweepReleased();
    void CastSpellPressed();
    void CastSpellReleased();
    void DodgePressed();
    void DodgeReleased();
    void BlockPressed();
    void BlockReleased();
    void GrowWeaponPressed();
    void PausePressed();
    void BypassPressed();

private:
    // The manager input goes to: none without one, or while the pawn is a fallen player.
    UActionManager* ManagerForInput() const;
};
