#pragma once
// An actor that can be controlled. The world knows pawns as the instigators of what they cause.
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"

class AController;

// When a pawn gets a controller of its AIControllerClass by itself: placed pawns are those spawned while the
// map loads, before the world begins play; the others are spawned.
REFLECTED_ENUM(EAutoPossessAI, Disabled, PlacedInWorld, Spawned, PlacedInWorldOrSpawned)

class APawn : public AActor
{
    REFLECTED_CLASS(APawn, AActor)
public:
    APawn() = default;

    AController* GetController() const;
    // A pawn is its own instigator, so what it causes is traced back to its controller.
    void PreInitializeComponents() override;
    bool IsMoveInputIgnored() const;
    // The controller's rotation, or none without a controller.
    FRotator GetControlRotation() const;

    // Movement input is summed until the movement component consumes it on its next update. It is dropped while
    // the controller ignores move input, unless forced.
    void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
    FVector GetPendingMovementInputVector() const { return ControlInputVector; }
    FVector ConsumeMovementInputVector();

    // Set by the controller's Possess and UnPossess; weak, so a collected controller never dangles here.
    TWeakObjectPtr<AController> Controller;

    // ---- Player input
    // A player controller that possesses the pawn makes its input component and has it bound here, once per
    // possession; the pawn's handlers are heard below the controller's.
    void CreatePlayerInputComponent();
    virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) { (void)PlayerInputComponent; }
    void DestroyPlayerInputComponent();

    // ---- AI possession
    // The pawn gets its AI controller inside its spawn: the controller is spawned (and, in a world in play,
    // begins play with no pawn), possesses it, and only then does the pawn begin play. A placed pawn gets it as
    // the world begins play, just before its own begin play, so both kinds see the same order.
    EAutoPossessAI AutoPossessAI = EAutoPossessAI::PlacedInWorld;
    TSubclassOf<AController> AIControllerClass;
    // Spawns a controller of AIControllerClass at the pawn and has it possess the pawn, unless the pawn has a
    // controller already or no class is set.
    virtual void SpawnDefaultController();
    void PostInitializeComponents() override;
    bool IsPlacedInWorld() const { return bPlacedInWorld; }
    // Driven by the world as it begins play, before the pawn's own begin play.
    void AutoPossessPlacedAI();

private:
    bool WantsAIController(bool bPlaced) const;

    FVector ControlInputVector;
    bool bPlacedInWorld = false;
};
