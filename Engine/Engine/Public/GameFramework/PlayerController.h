#pragma once
// A controller driven by a local player. It chooses what the player looks through: its view target.
#include "GameFramework/Controller.h"

#include <functional>

class AHUD;
class UInputComponent;
class ULocalPlayer;
class UPlayerInput;

// How a blend between view targets is weighted; headless, it is recorded for what reads the view.
REFLECTED_ENUM(EViewTargetBlendFunction, VTBlend_Linear, VTBlend_Cubic, VTBlend_EaseIn, VTBlend_EaseOut,
               VTBlend_EaseInOut, VTBlend_MAX)

struct FViewTargetTransitionParams
{
    REFLECTED_STRUCT(FViewTargetTransitionParams)
public:
    float BlendTime = 0.f;
    EViewTargetBlendFunction BlendFunction = EViewTargetBlendFunction::VTBlend_Cubic;
    float BlendExp = 2.f;
    bool bLockOutgoing = false;
};

class APlayerController : public AController
{
    REFLECTED_CLASS(APlayerController, AController)
public:
    APlayerController() = default;

    // Cinematics: the HUD is hidden while in cinematic mode when bAffectsHUD; move and look input are ignored
    // while in it when bAffectsMovement and bAffectsTurning (one ignore request each, taken back on leaving).
    NATIVE_EVENT(void, ClientSetCinematicMode, (bool, bInCinematicMode), (bool, bAffectsMovement),
                 (bool, bAffectsTurning), (bool, bAffectsHUD))

    // The actor the player looks through: the one set by SetViewTarget while it lives, else the possessed pawn,
    // else this controller. During a blend it is the outgoing target until the blend time has passed.
    AActor* GetViewTarget() const;
    // None goes back to the default view target. Switches at once, ending any blend.
    void SetViewTarget(AActor* NewViewTarget);
    // A blend time of 0 or less (or not finite) switches at once. A positive one keeps the outgoing target until
    // BlendTime of the world's game time has passed, then the new one is the view target with the usual
    // fallbacks (None or gone: the pawn, else this controller). The world's clock times it, not this
    // controller's tick, which a cinematic may switch off.
    void SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime = 0.f,
                                EViewTargetBlendFunction BlendFunc = EViewTargetBlendFunction::VTBlend_Linear,
                                float BlendExp = 0.f, bool bLockOutgoing = false);
    // The target being blended to, while the blend lasts and it lives; none otherwise.
    AActor* GetPendingViewTarget() const;
    // The parameters of the last view target change.
    const FViewTargetTransitionParams& GetViewTargetBlendParams() const { return BlendParams; }

    // Where a point of the world shows on this player's view: seen through the view target's camera component (its
    // location, rotation and horizontal field of view), else from the view target's own location and rotation with a
    // field of view of 90 degrees, onto the player's view rectangle, in pixels from the rectangle's top-left corner;
    // the rectangle's width over its height is the view's aspect. A point beside the view lands outside the
    // rectangle. False, with (0, 0), for a point at or behind the view, a controller without a local player, a player
    // without a view, no game viewport, and a field of view outside (0, 180).
    bool ProjectWorldLocationToScreen(FVector WorldLocation, FVector2D& ScreenLocation) const;

    // Replaces the HUD with one of NewHUDClass, or a plain one when it is none or cannot be spawned.
    void ClientSetHUD(TSubclassOf<AHUD> NewHUDClass);
    AHUD* GetHUD() const { return MyHUD; }

    // Links this controller and the local player both ways; the player's previous controller lets it go.
    void SetPlayer(ULocalPlayer* InPlayer);
    ULocalPlayer* GetLocalPlayer() const { return Player; }
    // A controller of Class (a player controller class) spawned in World for Player, linked to it and with its input
    // set up before it begins play, so its begin play knows its player. BeforeBeginPlay finishes the set-up (the
    // game mode gives the HUD there). None when the world refuses the spawn or the controller goes meanwhile.
    static APlayerController* SpawnForPlayer(UWorld* World, UClass* Class, ULocalPlayer* Player,
                                             const std::function<void(APlayerController*)>& BeforeBeginPlay = {});

    // Played through by a local player; every player of a controller is one.
    bool IsLocalController() const;
    // Its player is the game instance's first local player.
    bool IsPrimaryPlayer() const;
    // Told that InPawn is going away: when it is this controller's pawn (none included), the controller lets it
    // go and waits, inactive, until it possesses a pawn again. Another pawn changes nothing.
    virtual void PawnPendingDestroy(APawn* InPawn);
    bool IsInactive() const { return bInactive; }

    // The world lists player controllers in spawn order from here until they are destroyed.
    void PostInitializeComponents() override;
    // Takes its HUD with it.
    void Destroyed() override;

    ULocalPlayer* Player = nullptr;
    AHUD* MyHUD = nullptr;
    bool bCinematicMode = false;

    // ---- Input
    // Makes the player input and calls SetupInputComponent, the first time only; SetPlayer does it.
    void InitInputSystem();
    // Called once, when the controller's input is set up: makes the controller's own input component. Overrides
    // call this first, then bind to InputComponent.
    virtual void SetupInputComponent();
    // Pushed components are heard first, the last pushed on top; pushing one again moves it to the top.
    void PushInputComponent(UInputComponent* Input);
    bool PopInputComponent(UInputComponent* Input);
    // The stack from the top: pushed components, this controller's own, the possessed pawn's.
    TArray<UInputComponent*> BuildInputStack() const;
    // Only this controller (or none) switches its own input; while it is off its events are dropped unheard.
    void EnableInput(APlayerController* PlayerController) override;
    void DisableInput(APlayerController* PlayerController) override;
    bool IsInputEnabled() const { return bInputEnabled; }
    // The frame's input pass for this controller, whatever its own tick does.
    void ProcessPlayerInput();
    // A possessed pawn gets its player input component and binds it; an unpossessed one loses it. Possessing
    // ends the inactive wait.
    void Possess(APawn* InPawn) override;
    void UnPossess() override;

    UPlayerInput* PlayerInput = nullptr;

protected:
    AActor* ViewTarget = nullptr;
    AActor* PendingViewTarget = nullptr;
    FViewTargetTransitionParams BlendParams;
    // World game time at which the pending view target takes over.
    float PendingViewTargetTime = 0.f;
    bool bBlendingViewTarget = false;
    bool HasBlendSwitched() const;
    // Whether this controller's cinematic mode holds an ignore request for move or look input.
    bool bCinemaDisableInputMove = false;
    bool bCinemaDisableInputLook = false;

private:
    TArray<TWeakObjectPtr<UInputComponent>> CurrentInputStack;
    bool bInputEnabled = true;
    bool bInactive = false;
};
