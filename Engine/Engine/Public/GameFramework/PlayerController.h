#pragma once
// A controller driven by a local player. It chooses what the player looks through: its view target.
#include "GameFramework/Controller.h"

class UInputComponent;
class ULocalPlayer;
class UPlayerInput;

class APlayerController : public AController
{
    REFLECTED_CLASS(APlayerController, AController)
public:
    APlayerController() = default;

    // The actor the player looks through: the one set by SetViewTarget while it lives, else the possessed pawn,
    // else this controller.
    AActor* GetViewTarget() const;
    // None goes back to the default view target.
    void SetViewTarget(AActor* NewViewTarget);

    // Links this controller and the local player both ways; the player's previous controller lets it go.
    void SetPlayer(ULocalPlayer* InPlayer);
    ULocalPlayer* GetLocalPlayer() const { return Player; }

    // The world lists player controllers in spawn order from here until they are destroyed.
    void PostInitializeComponents() override;
    void Destroyed() override;

    ULocalPlayer* Player = nullptr;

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
    // A possessed pawn gets its player input component and binds it; an unpossessed one loses it.
    void Possess(APawn* InPawn) override;
    void UnPossess() override;

    UPlayerInput* PlayerInput = nullptr;

protected:
    AActor* ViewTarget = nullptr;

private:
    TArray<TWeakObjectPtr<UInputComponent>> CurrentInputStack;
    bool bInputEnabled = true;
};
