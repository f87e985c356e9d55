#pragma once
// What possesses a pawn. Here it holds the control rotation; the player and AI controllers build on it.
#include "GameFramework/Actor.h"

class APawn;

class AController : public AActor
{
    REFLECTED_CLASS(AController, AActor)
public:
    AController() = default;

    // Takes over Pawn, releasing a pawn held before and taking Pawn from its previous controller; the control
    // rotation becomes the pawn's rotation.
    virtual void Possess(APawn* InPawn);
    virtual void UnPossess();
    APawn* GetPawn() const { return Pawn; }
    // A destroyed controller lets its pawn go.
    void Destroyed() override;

    virtual void SetControlRotation(const FRotator& NewRotation) { ControlRotation = NewRotation; }
    FRotator GetControlRotation() const { return ControlRotation; }

    // Move input is ignored while any caller still asks for it: each true adds one request, each false takes one.
    virtual void SetIgnoreMoveInput(bool bNewMoveInput);
    void ResetIgnoreMoveInput() { IgnoreMoveInput = 0; }
    virtual bool IsMoveInputIgnored() const { return IgnoreMoveInput > 0; }
    // Look input, counted the same way.
    virtual void SetIgnoreLookInput(bool bNewLookInput);
    void ResetIgnoreLookInput() { IgnoreLookInput = 0; }
    virtual bool IsLookInputIgnored() const { return IgnoreLookInput > 0; }

    FRotator ControlRotation;

protected:
    APawn* Pawn = nullptr;
    uint8 IgnoreMoveInput = 0;
    uint8 IgnoreLookInput = 0;
};
