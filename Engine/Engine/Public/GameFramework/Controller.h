#pragma once
// What possesses a pawn. Here it holds the control rotation; the player and AI controllers build on it.
#include "GameFramework/Actor.h"

class APawn;

class AController : public AActor
{
    REFLECTED_CLASS(AController, AActor)
public:
    AController() = default;

    // Takes over Pawn, releasing a pawn held before and taking Pawn from its previous controller.
    virtual void Possess(APawn* InPawn);
    virtual void UnPossess();
    APawn* GetPawn() const { return Pawn; }
    // A destroyed controller lets its pawn go.
    void Destroyed() override;

    virtual void SetControlRotation(const FRotator& NewRotation) { ControlRotation = NewRotation; }
    FRotator GetControlRotation() const { return ControlRotation; }

    FRotator ControlRotation;

protected:
    APawn* Pawn = nullptr;
};
