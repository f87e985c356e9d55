/*
 * Ties a pawn to its controller: it gathers movement input until someone consumes it, spawns an AI
 * controller when AutoPossessAI asks for one, and creates or destroys the input component used
 * under player control. PostInitializeComponents records in bPlacedInWorld whether the world had
 * yet to begin play. That flag picks the route to SpawnDefaultController: at once for a pawn
 * spawned during play, or later through AutoPossessPlacedAI for a placed one.
 */
#include "GameFramework/Pawn.h"

#include "Components/InputComponent.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"

void APawn::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(AutoPossessAI), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(AIControllerClass), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Function(REFLECT_MEMBER(SpawnDefaultController), {}, FUNC_BlueprintCallable);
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
    // A pawn is its own instigator, and SpawnDefaultController hands the same value on to the
    // controller it spawns.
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
    // Calls add up without a clamp: a unit direction added twice at scale 1 gives a vector of
    // length 2.
    ControlInputVector += WorldDirection * ScaleValue;
}

FVector APawn::ConsumeMovementInputVector()
{
    // Copied before the reset, so each amount of input is handed out once and a second call with
    // nothing added returns zero.
    const FVector Input = ControlInputVector;
    ControlInputVector = FVector::ZeroVector;
    return Input;
}

bool APawn::WantsAIController(bool bPlaced) const
{
    switch (AutoPossessAI)
    {
    case EAutoPossessAI::PlacedInWorld:
        return bPlaced;
    case EAutoPossessAI::Spawned:
        return !bPlaced;
    case EAutoPossessAI::PlacedInWorldOrSpawned:
        return true;
    default:
        return false;
    }
}

void APawn::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    UWorld* World = GetWorld();
    if (IsPendingKill() || !World)
        return;
    bPlacedInWorld = !World->HasBegunPlay();
    // A placed pawn waits for the world's begin play, so its controller can begin play inside its own spawn.
    if (!bPlacedInWorld && WantsAIController(false))
        SpawnDefaultController();
}

void APawn::AutoPossessPlacedAI()
{
    // Once this pawn has begun play the moment has passed, so a late call does nothing.
    if (bPlacedInWorld && !HasActorBegunPlay() && WantsAIController(true))
        SpawnDefaultController();
}

void APawn::SpawnDefaultController()
{
    UWorld* World = GetWorld();
    UClass* Class = AIControllerClass.Get();
    // A pawn that already has a controller keeps it, so calling this twice does not spawn a second
    // one.
    if (GetController() || !Class || !World || IsPendingKill() || IsActorBeingDestroyed())
        return;
    FActorSpawnParameters SpawnInfo;
    SpawnInfo.Instigator = Instigator;
    SpawnInfo.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    const FVector Location = GetActorLocation();
    const FRotator Rotation = GetActorRotation();
    AController* NewController = World->SpawnActor<AController>(Class, Location, Rotation, SpawnInfo);
    // The controller's begin play may have done away with either of them.
    if (IsValid(NewController) && !NewController->IsActorBeingDestroyed() && !IsPendingKill() &&
        !IsActorBeingDestroyed())
        NewController->Possess(this);
}

void APawn::CreatePlayerInputComponent()
{
    // A valid component is kept, so possessing the pawn again does not set up its bindings twice.
    if (IsValid(InputComponent) || IsActorBeingDestroyed())
        return;
    InputComponent = NewObject<UInputComponent>(this);
    InputComponent->RegisterComponent();
    SetupPlayerInputComponent(InputComponent);
}

void APawn::DestroyPlayerInputComponent()
{
    if (InputComponent)
        InputComponent->DestroyComponent();
    InputComponent = nullptr;
}
