/*
 * Ties a controller to its local player, its pawn and the input components that hear its keys.
 * Gaining a player creates the input objects; ProcessPlayerInput then hands them a freshly built
 * stack, and possession makes or removes the pawn's own component. Player and controller point at
 * each other, so SetPlayer keeps both sides in step.
 */
#include "GameFramework/PlayerController.h"

#include "Components/InputComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerInput.h"

void APlayerController::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Player), CPF_None)
        .Property(REFLECT_MEMBER(ViewTarget), CPF_None)
        .Property(REFLECT_MEMBER(PlayerInput), CPF_Transient)
        .Function(REFLECT_MEMBER(GetViewTarget), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(SetViewTarget), {TEXT("NewViewTarget")});
}

AActor* APlayerController::GetViewTarget() const
{
    if (IsValid(ViewTarget) && !ViewTarget->IsActorBeingDestroyed())
        return ViewTarget;
    if (APawn* Possessed = GetPawn(); IsValid(Possessed))
        return Possessed;
    // The controller itself is the last resort, so the result is never null.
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
    // Cleared only while it still points here, as another controller may have taken the player
    // over.
    if (Player && Player->PlayerController == this)
        Player->PlayerController = nullptr;
    Player = InPlayer;
    if (!InPlayer)
        return;
    if (APlayerController* Previous = InPlayer->PlayerController; Previous && Previous != this)
        Previous->Player = nullptr;
    InPlayer->PlayerController = this;
    InitInputSystem();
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

// ---- Input

void APlayerController::InitInputSystem()
{
    // Input objects are made once and kept through later changes of player.
    if (PlayerInput || IsActorBeingDestroyed())
        return;
    PlayerInput = NewObject<UPlayerInput>(this);
    SetupInputComponent();
}

void APlayerController::SetupInputComponent()
{
    if (InputComponent)
        return;
    InputComponent = NewObject<UInputComponent>(this);
    InputComponent->RegisterComponent();
}

void APlayerController::PushInputComponent(UInputComponent* Input)
{
    if (!IsValid(Input))
        return;
    // Taking out any earlier entry first means pushing again moves a component to the top instead
    // of listing it twice.
    PopInputComponent(Input);
    CurrentInputStack.Add(TWeakObjectPtr<UInputComponent>(Input));
}

bool APlayerController::PopInputComponent(UInputComponent* Input)
{
    const int32 Before = CurrentInputStack.Num();
    // Components that have gone leave with it.
    CurrentInputStack.RemoveAll([Input](const TWeakObjectPtr<UInputComponent>& Entry)
                                { return !Entry.IsValid() || Entry.Get() == Input; });
    return Input && CurrentInputStack.Num() < Before;
}

TArray<UInputComponent*> APlayerController::BuildInputStack() const
{
    TArray<UInputComponent*> Stack;
    // Walks from the newest push down, then adds the controller's own component and the pawn's
    // last. AddUnique keeps a component at its first, highest place.
    for (int32 i = CurrentInputStack.Num() - 1; i >= 0; --i)
        if (UInputComponent* Input = CurrentInputStack[i].Get())
            Stack.AddUnique(Input);
    if (IsValid(InputComponent))
        Stack.AddUnique(InputComponent);
    if (APawn* Possessed = GetPawn(); IsValid(Possessed) && IsValid(Possessed->InputComponent))
        Stack.AddUnique(Possessed->InputComponent);
    return Stack;
}

void APlayerController::EnableInput(APlayerController* PlayerController)
{
    // Null addresses this controller; a different controller leaves the flag alone.
    if (!PlayerController || PlayerController == this)
        bInputEnabled = true;
}

void APlayerController::DisableInput(APlayerController* PlayerController)
{
    if (!PlayerController || PlayerController == this)
        bInputEnabled = false;
}

void APlayerController::ProcessPlayerInput()
{
    if (!PlayerInput || IsActorBeingDestroyed())
        return;
    PlayerInput->ProcessInputStack(BuildInputStack(), bInputEnabled);
}

void APlayerController::Possess(APawn* InPawn)
{
    Super::Possess(InPawn);
    // Checked afterwards because the base call may not have ended with this pawn possessed.
    if (APawn* Possessed = GetPawn(); Possessed && Possessed == InPawn)
        Possessed->CreatePlayerInputComponent();
}

void APlayerController::UnPossess()
{
    // Remembered before the base call lets go of the pawn. Its input component goes only if no
    // controller holds it afterwards.
    APawn* Previous = GetPawn();
    Super::UnPossess();
    if (IsValid(Previous) && !Previous->GetController())
        Previous->DestroyPlayerInputComponent();
}
