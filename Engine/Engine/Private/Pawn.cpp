/*
 * Sums a pawn's movement input until it is consumed, and answers questions of control through its
 * controller. With no controller, control rotation is zero and movement input is not ignored.
 */
#include "GameFramework/Pawn.h"

#include "GameFramework/Controller.h"

void APawn::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

AController* APawn::GetController() const
{
    return Controller.Get();
}

FRotator APawn::GetControlRotation() const
{
    const AController* Current = GetController();
    return Current ? Current->GetControlRotation() : FRotator::ZeroRotator;
}

void APawn::PreInitializeComponents()
{
    Super::PreInitializeComponents();
    Instigator = this;
}

bool APawn::IsMoveInputIgnored() const
{
    const AController* Current = GetController();
    return Current && Current->IsMoveInputIgnored();
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
    if (!bForce && IsMoveInputIgnored())
        return;
    ControlInputVector += WorldDirection * ScaleValue;
}

FVector APawn::ConsumeMovementInputVector()
{
    // Copied before the reset, so each request is handed out once and the next sum starts from
    // zero.
    const FVector Input = ControlInputVector;
    ControlInputVector = FVector::ZeroVector;
    return Input;
}
