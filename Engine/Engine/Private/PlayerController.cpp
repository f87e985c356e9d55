#include "GameFramework/PlayerController.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"

void APlayerController::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Player), CPF_None)
        .Property(REFLECT_MEMBER(ViewTarget), CPF_None)
        .Function(REFLECT_MEMBER(GetViewTarget), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(SetViewTarget), {TEXT("NewViewTarget")});
}

AActor* APlayerController::GetViewTarget() const
{
    if (IsValid(ViewTarget) && !ViewTarget->IsActorBeingDestroyed())
        return ViewTarget;
    if (APawn* Possessed = GetPawn(); IsValid(Possessed))
        return Possessed;
    return const_cast<APlayerController*>(this);
}

void APlayerController::SetViewTarget(AActor* NewViewTarget)
{
    ViewTarget = NewViewTarget;
}

void APlayerController::SetPlayer(ULocalPlayer* InPlayer)
{
    if (Player == InPlayer)
        return;
    if (Player && Player->PlayerController == this)
        Player->PlayerController = nullptr;
    Player = InPlayer;
    if (!InPlayer)
        return;
    if (APlayerController* Previous = InPlayer->PlayerController; Previous && Previous != this)
        Previous->Player = nullptr;
    InPlayer->PlayerController = this;
}

void APlayerController::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    if (UWorld* World = GetWorld())
        World->AddController(this);
}

void APlayerController::Destroyed()
{
    if (UWorld* World = GetWorld())
        World->RemoveController(this);
    SetPlayer(nullptr);
    Super::Destroyed();
}
