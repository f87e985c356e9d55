/*
 * Links a controller to at most one pawn and keeps both ends of that link in step, since each
 * object points to the other. Possess releases the old links before making the new one, and
 * destruction releases them as well. Move and look input are ignored through separate counters, so
 * several callers can block input independently.
 */
#include "GameFramework/Controller.h"

#include "GameFramework/Pawn.h"

void AController::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(ControlRotation), CPF_None)
        .Property(REFLECT_MEMBER(Pawn), CPF_None)
        .Function(REFLECT_MEMBER(GetPawn), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetControlRotation), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(SetIgnoreMoveInput), {TEXT("bNewMoveInput")})
        .Function(REFLECT_MEMBER(ResetIgnoreMoveInput))
        .Function(REFLECT_MEMBER(IsMoveInputIgnored), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(SetIgnoreLookInput), {TEXT("bNewLookInput")})
        .Function(REFLECT_MEMBER(ResetIgnoreLookInput))
        .Function(REFLECT_MEMBER(IsLookInputIgnored), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

void AController::Possess(APawn* InPawn)
{
    if (Pawn == InPawn)
        return;
    // Passing null ends here as a plain release of the current pawn.
    UnPossess();
    if (!InPawn)
        return;
    // The pawn's former controller must let go first, or it would go on pointing to a pawn it no
    // longer controls.
    if (AController* Previous = InPawn->GetController())
        Previous->UnPossess();
    Pawn = InPawn;
    Pawn->Controller = this;
    SetControlRotation(Pawn->GetActorRotation());
}

void AController::SetIgnoreMoveInput(bool bNewMoveInput)
{
    // Calls nest: after two with true, it takes two with false to return to 0. The count stops at
    // 255 and at 0 instead of wrapping.
    if (bNewMoveInput)
        IgnoreMoveInput = IgnoreMoveInput < 255 ? IgnoreMoveInput + 1 : IgnoreMoveInput;
    else
        IgnoreMoveInput = IgnoreMoveInput > 0 ? IgnoreMoveInput - 1 : 0;
}

void AController::SetIgnoreLookInput(bool bNewLookInput)
{
    if (bNewLookInput)
        IgnoreLookInput = IgnoreLookInput < 255 ? IgnoreLookInput + 1 : IgnoreLookInput;
    else
        IgnoreLookInput = IgnoreLookInput > 0 ? IgnoreLookInput - 1 : 0;
}

void AController::Destroyed()
{
    UnPossess();
    Super::Destroyed();
}

void AController::UnPossess()
{
    // Clears the pawn's side only if it still names this controller, so a pawn since taken by
    // another keeps its new one.
    if (Pawn && Pawn->GetController() == this)
        Pawn->Controller = nullptr;
    Pawn = nullptr;
}
