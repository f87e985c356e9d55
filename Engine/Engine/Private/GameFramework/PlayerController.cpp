/*
 * Connects a local player to the game: it owns the player's input objects and HUD, chooses what
 * the player looks at, and projects world points onto that view. SetPlayer links controller and
 * ULocalPlayer in both directions and creates the input system, so SpawnForPlayer calls it before
 * begin play. On each input pass BuildInputStack orders the components, and UPlayerInput
 * dispatches to them in that order. View blends are judged by world time whenever they are
 * queried, not by a tick. Destroyed undoes the HUD, world and player links.
 */
#include "GameFramework/PlayerController.h"

#include "Camera/CameraComponent.h"
#include "Components/InputComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerInput.h"

void FViewTargetTransitionParams::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(BlendTime))
        .Property(REFLECT_FIELD(BlendFunction))
        .Property(REFLECT_FIELD(BlendExp))
        .Property(REFLECT_FIELD(bLockOutgoing));
}

void APlayerController::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Player), CPF_None)
        .Property(REFLECT_MEMBER(MyHUD), CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(bCinematicMode), CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(ViewTarget), CPF_None)
        .Property(REFLECT_MEMBER(PendingViewTarget), CPF_None)
        .Property(REFLECT_MEMBER(BlendParams), CPF_None)
        .Property(REFLECT_MEMBER(PendingViewTargetTime), CPF_None)
        .Property(REFLECT_MEMBER(bBlendingViewTarget), CPF_None)
        .Property(REFLECT_MEMBER(PlayerInput), CPF_Transient)
        .Function(REFLECT_MEMBER(GetViewTarget), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(SetViewTarget), {TEXT("NewViewTarget")})
        .Function(
            REFLECT_MEMBER(SetViewTargetWithBlend),
            {TEXT("NewViewTarget"), TEXT("BlendTime"), TEXT("BlendFunc"), TEXT("BlendExp"), TEXT("bLockOutgoing")},
            FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(GetHUD), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .NativeEvent(REFLECT_EVENT(ClientSetCinematicMode));
}

namespace
{
bool IsLiveActor(const AActor* Actor)
{
    // An actor can still be a valid object while its destruction is under way, so both checks are
    // needed.
    return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}
} // namespace

bool APlayerController::HasBlendSwitched() const
{
    const UWorld* World = GetWorld();
    // A two-second blend begun at time 10 counts as switched from time 12 on. Without a world
    // there is no clock to wait for, so it counts as switched at once. This only reads the state:
    // bBlendingViewTarget stays set after the switch.
    return bBlendingViewTarget && (!World || World->GetTimeSeconds() >= PendingViewTargetTime);
}

AActor* APlayerController::GetPendingViewTarget() const
{
    // Null once the blend has switched, because from then on GetViewTarget already returns that
    // actor as the current target.
    return bBlendingViewTarget && !HasBlendSwitched() && IsLiveActor(PendingViewTarget) ? PendingViewTarget : nullptr;
}

bool APlayerController::ProjectWorldLocationToScreen(FVector WorldLocation, FVector2D& ScreenLocation) const
{
    // Cleared first, so every failing return leaves zero instead of an old position.
    ScreenLocation = FVector2D::ZeroVector;
    const UWorld* World = GetWorld();
    const UGameViewportClient* Viewport = World ? World->GetGameViewport() : nullptr;
    FIntRect View;
    if (!Player || !Viewport || !Viewport->GetPlayerViewRect(Player, View))
        return false;
    // The view comes from the target's camera component if it has one, otherwise from the actor's
    // own position and rotation with a 90 degree field of view.
    const AActor* Target = GetViewTarget();
    if (!Target)
        return false;
    const UCameraComponent* Camera = Target->FindComponentByClass<UCameraComponent>();
    const FVector Eye = Camera ? Camera->GetComponentLocation() : Target->GetActorLocation();
    const FQuat Facing = Camera ? Camera->GetComponentQuat() : Target->GetActorQuat();
    const float FieldOfView = Camera ? Camera->FieldOfView : 90.f;
    // Written as a negated range so that NaN fails too. At 180 degrees the half angle reaches 90,
    // where the tangent has no finite value.
    if (!(FieldOfView > 0.f && FieldOfView < 180.f))
        return false;
    const FVector Offset = WorldLocation - Eye;
    const float Depth = Offset | Facing.GetForwardVector();
    // Points level with the eye or behind it are refused; dividing by their depth would blow up or
    // mirror them onto the view.
    if (!(Depth > 0.f))
        return false;
    // The horizontal field of view spans the rectangle's width; its height follows from the aspect.
    const float Width = static_cast<float>(View.Width());
    const float Height = static_cast<float>(View.Height());
    // Half the width visible at this depth: 100 units ahead with a 90 degree view, tan(45) gives
    // 100 units to each side.
    const float HalfWidthAtDepth = Depth * FMath::Tan(FMath::DegreesToRadians(FieldOfView * 0.5f));
    const float Right = (Offset | Facing.GetRightVector()) / HalfWidthAtDepth;
    // Scaled by the aspect because the height covers less than the width: at 1920x1080, 50 units
    // up at depth 100 gives 0.5 * 1.78, about 0.89.
    const float Up = (Offset | Facing.GetUpVector()) / HalfWidthAtDepth * (Width / Height);
    // Maps -1..1 to pixels, with Y flipped because it grows downwards. In the same 1920x1080 view,
    // a point 100 ahead, 50 right and 50 up lands at X = 1.5 * 0.5 * 1920 = 1440 and Y of about
    // 60. Points outside the rectangle are not clipped.
    const FVector2D OnView((Right + 1.f) * 0.5f * Width, (1.f - Up) * 0.5f * Height);
    // Catches a rectangle with no height, where the aspect division gives infinity or NaN.
    if (!FMath::IsFinite(OnView.X) || !FMath::IsFinite(OnView.Y))
        return false;
    ScreenLocation = OnView;
    return true;
}

AActor* APlayerController::GetViewTarget() const
{
    // A blend whose time has passed has switched, whether or not this controller ticked meanwhile.
    AActor* Chosen = HasBlendSwitched() ? PendingViewTarget : ViewTarget;
    // A null or dying target falls back to the possessed pawn and then to this controller, so the
    // result is never null. Setting a null target therefore means looking at the pawn.
    if (IsLiveActor(Chosen))
        return Chosen;
    if (APawn* Possessed = GetPawn(); IsValid(Possessed))
        return Possessed;
    return const_cast<APlayerController*>(this);
}

void APlayerController::SetViewTarget(AActor* NewViewTarget)
{
    SetViewTargetWithBlend(NewViewTarget);
}

void APlayerController::SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime,
                                               EViewTargetBlendFunction BlendFunc, float BlendExp, bool bLockOutgoing)
{
    // A blend that has already switched is the outgoing target of the next change.
    if (HasBlendSwitched())
        ViewTarget = PendingViewTarget;
    // Negative, infinite and NaN times all become 0, which means an immediate cut.
    BlendParams.BlendTime = FMath::IsFinite(BlendTime) && BlendTime > 0.f ? BlendTime : 0.f;
    BlendParams.BlendFunction = BlendFunc;
    BlendParams.BlendExp = BlendExp;
    BlendParams.bLockOutgoing = bLockOutgoing;
    const UWorld* World = GetWorld();
    if (BlendParams.BlendTime <= 0.f || !World)
    {
        // A cut also drops any blend still in progress, so its pending target cannot take over
        // later.
        ViewTarget = NewViewTarget;
        PendingViewTarget = nullptr;
        bBlendingViewTarget = false;
        return;
    }
    // ViewTarget stays the outgoing actor until the time is up. Starting a new blend halfway
    // through another replaces the pending target and restarts the clock, with the same outgoing
    // actor.
    PendingViewTarget = NewViewTarget;
    PendingViewTargetTime = World->GetTimeSeconds() + BlendParams.BlendTime;
    bBlendingViewTarget = true;
}

void APlayerController::ClientSetHUD(TSubclassOf<AHUD> NewHUDClass)
{
    // The old HUD goes before the new one is spawned, so this controller does not own two at once.
    if (IsLiveActor(MyHUD))
        MyHUD->Destroy();
    MyHUD = nullptr;
    UWorld* World = GetWorld();
    if (!World || IsActorBeingDestroyed())
        return;
    FActorSpawnParameters SpawnInfo;
    SpawnInfo.Owner = this;
    SpawnInfo.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    UClass* Class = NewHUDClass.Get();
    AHUD* NewHUD =
        Class ? World->SpawnActor<AHUD>(Class, FVector::ZeroVector, FRotator::ZeroRotator, SpawnInfo) : nullptr;
    // A null class, or a HUD that did not survive its spawn, is replaced by a plain AHUD.
    if (!IsLiveActor(NewHUD))
        NewHUD = World->SpawnActor<AHUD>(AHUD::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, SpawnInfo);
    if (!IsLiveActor(NewHUD))
        return;
    NewHUD->PlayerOwner = this;
    MyHUD = NewHUD;
}

void APlayerController::ClientSetCinematicMode_Implementation(bool bInCinematicMode, bool bAffectsMovement,
                                                              bool bAffectsTurning, bool bAffectsHUD)
{
    bCinematicMode = bInCinematicMode;
    if (bAffectsHUD && IsLiveActor(MyHUD))
        MyHUD->bShowHUD = !bCinematicMode;
    // One request each, however often the mode is asked for, so leaving it gives back exactly what it took.
    if (bAffectsMovement && bCinematicMode != bCinemaDisableInputMove)
    {
        // The bCinema flags remember whether this controller currently holds a request. Entering
        // cinematic mode twice finds the flag already true and skips the second request; leaving
        // it without having entered asks for nothing.
        SetIgnoreMoveInput(bCinematicMode);
        bCinemaDisableInputMove = bCinematicMode;
    }
    if (bAffectsTurning && bCinematicMode != bCinemaDisableInputLook)
    {
        SetIgnoreLookInput(bCinematicMode);
        bCinemaDisableInputLook = bCinematicMode;
    }
}

void APlayerController::SetPlayer(ULocalPlayer* InPlayer)
{
    if (Player == InPlayer)
        return;
    // The player may already point at another controller, and that link must be left alone.
    if (Player && Player->PlayerController == this)
        Player->PlayerController = nullptr;
    Player = InPlayer;
    if (!InPlayer)
        return;
    // Breaks the previous controller's half of the link, so that two controllers do not claim the
    // same player.
    if (APlayerController* Previous = InPlayer->PlayerController; Previous && Previous != this)
        Previous->Player = nullptr;
    InPlayer->PlayerController = this;
    // Runs after both links are in place. A controller that has had no player therefore has no
    // PlayerInput from this path.
    InitInputSystem();
}

APlayerController* APlayerController::SpawnForPlayer(UWorld* World, UClass* Class, ULocalPlayer* Player,
                                                     const std::function<void(APlayerController*)>& BeforeBeginPlay)
{
    if (!World || !Player || !Class || !Class->IsChildOf(StaticClass()))
        return nullptr;
    FActorSpawnParameters SpawnInfo;
    SpawnInfo.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    // Begin play waits until the player is attached and BeforeBeginPlay has run, so begin play
    // code can rely on both. FinishSpawning below releases it.
    SpawnInfo.bDeferBeginPlay = true;
    APlayerController* Controller =
        World->SpawnActor<APlayerController>(Class, FVector::ZeroVector, FRotator::ZeroRotator, SpawnInfo);
    // The spawn, the callback and begin play can each destroy the controller, so it is checked
    // again after every one of them, and a caller gets either a live controller or null.
    auto Live = [](const APlayerController* C) { return IsValid(C) && !C->IsActorBeingDestroyed(); };
    if (!Live(Controller))
        return nullptr;
    Controller->SetPlayer(Player);
    if (BeforeBeginPlay && Live(Controller))
        BeforeBeginPlay(Controller);
    if (Live(Controller))
        Controller->FinishSpawning();
    return Live(Controller) ? Controller : nullptr;
}

bool APlayerController::IsLocalController() const
{
    return Player != nullptr;
}

bool APlayerController::IsPrimaryPlayer() const
{
    const UWorld* World = GetWorld();
    const UGameInstance* Instance = World ? World->GetGameInstance() : nullptr;
    return Player && Instance && Instance->GetFirstGamePlayer() == Player;
}

void APlayerController::PawnPendingDestroy(APawn* InPawn)
{
    // The pawn may have changed hands already; only the loss of the current pawn makes this
    // controller inactive. Possess clears the flag again.
    if (InPawn != GetPawn())
        return;
    UnPossess();
    bInactive = true;
}

void APlayerController::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    // Paired with RemoveController in Destroyed.
    if (UWorld* World = GetWorld())
        World->AddController(this);
}

void APlayerController::Destroyed()
{
    if (IsLiveActor(MyHUD))
        MyHUD->Destroy();
    MyHUD = nullptr;
    if (UWorld* World = GetWorld())
        World->RemoveController(this);
    // Clears the local player's pointer back to this controller, which would otherwise dangle.
    // With no player set it returns early and does nothing.
    SetPlayer(nullptr);
    Super::Destroyed();
}

// ---- Input

void APlayerController::InitInputSystem()
{
    // A later change of player keeps the existing input object along with its key state.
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
    // Removing it first means that pushing a component again moves it to the top and does not list
    // it twice.
    PopInputComponent(Input);
    CurrentInputStack.Add(TWeakObjectPtr<UInputComponent>(Input));
}

bool APlayerController::PopInputComponent(UInputComponent* Input)
{
    const int32 Before = CurrentInputStack.Num();
    // Components that have gone leave with it.
    CurrentInputStack.RemoveAll([Input](const TWeakObjectPtr<UInputComponent>& Entry)
                                { return !Entry.IsValid() || Entry.Get() == Input; });
    // A null Input still sweeps out dead entries but reports false.
    return Input && CurrentInputStack.Num() < Before;
}

TArray<UInputComponent*> APlayerController::BuildInputStack() const
{
    TArray<UInputComponent*> Stack;
    // The order is priority: the last component pushed comes first, then the controller's own,
    // then the pawn's. AddUnique keeps a component at its highest place, so one that was also
    // pushed by hand is not processed twice. Pushing A then B gives B, A, controller, pawn.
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
    // A null argument addresses this controller as well; a request naming another controller is
    // ignored.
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
    // Called even while input is disabled, so that pending events are thrown away and do not all
    // fire when it is enabled again.
    PlayerInput->ProcessInputStack(BuildInputStack(), bInputEnabled);
}

void APlayerController::Possess(APawn* InPawn)
{
    Super::Possess(InPawn);
    // The base call may end with a different pawn or none, so the result is checked before any
    // input is set up.
    if (APawn* Possessed = GetPawn(); Possessed && Possessed == InPawn)
    {
        bInactive = false;
        Possessed->CreatePlayerInputComponent();
    }
}

void APlayerController::UnPossess()
{
    // Remembered before the base call, after which GetPawn may no longer return it.
    APawn* Previous = GetPawn();
    Super::UnPossess();
    // If another controller took the pawn during the base call, its input component is in use and
    // must stay.
    if (IsValid(Previous) && !Previous->GetController())
        Previous->DestroyPlayerInputComponent();
}
