#pragma once
// An actor that can be controlled. The world knows pawns as the instigators of what they cause.
#include "GameFramework/Actor.h"

class AController;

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

private:
    FVector ControlInputVector;
};
