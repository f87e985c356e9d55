#include "Flow/MatineeManager.h"

#include "Combatants/Characters/BasicPlayer.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "Matinee/MatineeActor.h"

namespace
{
// Where a skip sends the cinematic: past any length, held to it by the cinematic.
constexpr float FarPastTheEnd = 9999999827968.0f;

// Visits every tick a freeze covers, pawn by pawn in actor order: the pawn's own, its components', then its
// controller's and the controller's components'. Hidden pawns are passed over; the walk goes on after them, since one
// pawn a mission section hid must not leave every later pawn as it was. Returns the pawns visited, hidden included.
template <typename FVisit> int32 ForEachPawnTick(UWorld* World, FVisit&& Visit)
{
    auto VisitActor = [&Visit](AActor* Actor)
    {
        Visit(static_cast<UObject*>(Actor));
        for (UActorComponent* Component : Actor->GetOwnedComponents())
            if (IsValid(Component))
                Visit(static_cast<UObject*>(Component));
    };
    int32 Visited = 0;
    // Switching ticks spawns and destroys nothing, so the list holds still during the walk.
    const TArray<AActor*>& Actors = World->GetActorList();
    for (int32 i = 0; i < Actors.Num(); ++i)
    {
        APawn* Pawn = Cast<APawn>(Actors[i]);
        if (!IsValid(Pawn) || Pawn->IsActorBeingDestroyed())
            continue;
        ++Visited;
        if (Pawn->IsHidden())
            continue;
        VisitActor(Pawn);
        if (AController* Controller = Pawn->GetController(); IsValid(Controller))
            VisitActor(Controller);
    }
    return Visited;
}

bool IsTickOn(const UObject* Object)
{
    if (const AActor* Actor = Cast<AActor>(Object))
        return Actor->PrimaryActorTick.IsTickFunctionEnabled();
    return static_cast<const UActorComponent*>(Object)->PrimaryComponentTick.IsTickFunctionEnabled();
}

void SwitchTick(UObject* Object, bool bEnable)
{
    if (AActor* Actor = Cast<AActor>(Object))
    {
        Actor->PrimaryActorTick.SetTickFunctionEnable(bEnable);
        return;
    }
    UActorComponent* Component = static_cast<UActorComponent*>(Object);
    Component->PrimaryComponentTick.SetTickFunctionEnable(bEnable);
    Component->SetComponentTickEnabled(bEnable);
}

void PostPawnCount(int32 Count)
{
    // The same words both ways.
    if (GEngine)
        GEngine->AddOnScreenDebugMessage(-1, 0.0f, FColor::Red, FString::Printf(TEXT("Disabling %d pawns"), Count));
}

FVector SkipDirection(ECharacterType Type)
{
    switch (Type)
    {
    case ECharacterType::Princess:
        return FVector(-1.f, 0.f, 0.f);
    case ECharacterType::Knight:
        return FVector(0.f, -1.f, 0.f);
    case ECharacterType::Assassin:
        return FVector(0.f, 1.f, 0.f);
    case ECharacterType::Golem:
        return FVector(1.f, 0.f, 0.f);
    default:
        // Any other character stands on the marker itself.
        return FVector::ZeroVector;
    }
}
} // namespace

void UMatineeManager::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(MatineeSequence), EditRW)
        .Property(REFLECT_MEMBER(bRestartOnActivate), EditRW)
        .Property(REFLECT_MEMBER(bActivateOnBegin), EditRW)
        .Property(REFLECT_MEMBER(bLooping), EditRW)
        .Property(REFLECT_MEMBER(bIsSkippable), EditRW)
        .Property(REFLECT_MEMBER(DeactivateControllers), EditRW)
        .Property(REFLECT_MEMBER(ContinuousDeactivation), EditRW)
        .Property(REFLECT_MEMBER(PlaysBeforeDeactivate), EditRW)
        .Property(REFLECT_MEMBER(PlayerSkipMoveDestination), EditRW)
        .Property(REFLECT_MEMBER(TeleportDestinationOffset), EditRW)
        .Property(REFLECT_MEMBER(OnMatineeStarted), CPF_BlueprintAssignable)
        .Property(REFLECT_MEMBER(OnMatineeEnded), CPF_BlueprintAssignable)
        .Function(REFLECT_MEMBER(Play), {TEXT("Direction")})
        .Function(REFLECT_MEMBER(Pause))
        .Function(REFLECT_MEMBER(Stop))
        .Function(REFLECT_MEMBER(Skip))
        .Function(REFLECT_MEMBER(TeleportPlayers))
        .Function(REFLECT_MEMBER(SetMatineeToEnd), {}, FUNC_None)
        .Function(REFLECT_MEMBER(IsPlaying))
        .Function(REFLECT_MEMBER(PlayDirectionCurrent), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(CheckForMatineeStartOrEnd))
        .Function(REFLECT_MEMBER(NotifyMatineeStarted), {}, FUNC_None)
        .Function(REFLECT_MEMBER(NotifyMatineeEnded), {}, FUNC_None)
        .Function(REFLECT_MEMBER(SetAllControllersActive), {TEXT("WorldReferenceObject"), TEXT("setToActive")});
}

UMatineeManager::UMatineeManager()
{
    PrimaryComponentTick.bCanEverTick = true;
    bWantsBeginPlay = true;
}

void UMatineeManager::BeginPlay()
{
    Super::BeginPlay();
    if (!IsValid(MatineeSequence))
        return;
    MatineeSequence->SetLoopingState(bLooping);
    OnMatineeStarted.AddDynamic(this, &UMatineeManager::NotifyMatineeStarted);
    OnMatineeEnded.AddDynamic(this, &UMatineeManager::NotifyMatineeEnded);
    // The cinematic's own play: no play is used and the direction stays as it is.
    if (bActivateOnBegin)
    {
        OnPlayAsked.Broadcast(this);
        if (IsValid(MatineeSequence))
            MatineeSequence->Play();
    }
}

void UMatineeManager::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    CheckForMatineeStartOrEnd();
}

void UMatineeManager::EndPlay(EEndPlayReason EndPlayReason)
{
    // Killing what carries a playing manager must not leave the pawns frozen for good.
    ReleasePawns(false);
    Super::EndPlay(EndPlayReason);
}

void UMatineeManager::Play(EMatineePlayDirection Direction)
{
    if (!IsValid(MatineeSequence) || PlaysBeforeDeactivate <= 0)
        return;
    --PlaysBeforeDeactivate;
    if (Direction == EMatineePlayDirection::Matinee_Toggle)
        PlayDirection = PlayDirection == EMatineePlayDirection::Matinee_Forward
                            ? EMatineePlayDirection::Matinee_Reverse
                            : EMatineePlayDirection::Matinee_Forward;
    else
        PlayDirection = Direction;
    // Content's toggled cinematics (a door that opens and closes) restart just inside their first second.
    if (bRestartOnActivate)
        MatineeSequence->SetPosition(
            PlayDirection == EMatineePlayDirection::Matinee_Reverse ? RestartReverse : RestartForward, true);
    OnPlayAsked.Broadcast(this);
    if (!IsValid(MatineeSequence))
        return;
    if (PlayDirection == EMatineePlayDirection::Matinee_Forward)
        MatineeSequence->Play();
    else
        MatineeSequence->Reverse();
}

void UMatineeManager::Pause()
{
    if (IsValid(MatineeSequence))
        MatineeSequence->Pause();
}

void UMatineeManager::Stop()
{
    if (IsValid(MatineeSequence))
        MatineeSequence->Stop();
}

void UMatineeManager::Skip()
{
    if (!bIsSkippable || !IsPlaying())
        return;
    OnSkipped.Broadcast(this, PlacePlayers());
    UWorld* World = GetWorld();
    if (!World)
        return;
    // A timer of its own for every skip, never cleared: pressing again places the players again.
    FTimerHandle Handle;
    World->GetTimerManager().SetTimer(Handle, this, &UMatineeManager::SetMatineeToEnd, SkipToEndDelay);
}

void UMatineeManager::SetMatineeToEnd()
{
    if (!IsValid(MatineeSequence))
        return;
    // The end in the direction of play: a reverse play ends at 0. Not a jump, so the keys on the way fire.
    MatineeSequence->SetPosition(MatineeSequence->bReversePlayback ? 0.0f : FarPastTheEnd, false);
}

void UMatineeManager::TeleportPlayers()
{
    PlacePlayers();
}

TArray<ABasicPlayer*> UMatineeManager::PlacePlayers()
{
    TArray<ABasicPlayer*> Placed;
    UWorld* World = GetWorld();
    if (!IsValid(PlayerSkipMoveDestination) || !World)
        return Placed;
    const FVector Destination = PlayerSkipMoveDestination->GetActorLocation();
    for (TActorIterator<ABasicPlayer> It(World); It; ++It)
    {
        ABasicPlayer* Player = *It;
        Placed.Add(Player);
        Player->SetActorLocation(Destination + SkipDirection(Player->CharacterType) * TeleportDestinationOffset, false,
                                 nullptr, ETeleportType::TeleportPhysics);
        if (UCharacterMovementComponent* Movement = Player->GetCharacterMovement(); IsValid(Movement))
        {
            FTimerHandle Handle;
            World->GetTimerManager().SetTimer(Handle, Movement, &UCharacterMovementComponent::StopMovementImmediately,
                                              StopMovementDelay);
        }
    }
    return Placed;
}

bool UMatineeManager::IsPlaying()
{
    return IsValid(MatineeSequence) && MatineeSequence->bIsPlaying;
}

EMatineePlayDirection UMatineeManager::PlayDirectionCurrent()
{
    return PlayDirection;
}

void UMatineeManager::CheckForMatineeStartOrEnd()
{
    const bool bPlaying = IsPlaying();
    // The flag changes before the broadcast, so a handler that checks again announces nothing twice.
    if (!WasPlaying && bPlaying)
    {
        WasPlaying = true;
        OnMatineeStarted.Broadcast();
    }
    else if (WasPlaying && !bPlaying)
    {
        WasPlaying = false;
        OnMatineeEnded.Broadcast();
    }
    else if (WasPlaying && bPlaying && DeactivateControllers && ContinuousDeactivation)
        FreezePawns();
}

void UMatineeManager::NotifyMatineeStarted()
{
    if (DeactivateControllers)
        FreezePawns();
}

void UMatineeManager::NotifyMatineeEnded()
{
    // What was frozen is let go even when a script cleared DeactivateControllers meanwhile.
    if (DeactivateControllers || FrozenTicks.Num() > 0)
        ReleasePawns(true);
}

bool UMatineeManager::HoldsFrozen(const UObject* Object) const
{
    const FWeakObjectPtr* Held = FrozenTicks.Find(Object);
    return Held && Held->Get(true) == Object;
}

void UMatineeManager::FreezePawns()
{
    UWorld* World = GetWorld();
    if (!World)
        return;
    int32 Pawns = 0;
    const int32 Visited = ForEachPawnTick(World,
                                          [this, &Pawns](UObject* Object)
                                          {
                                              // A manager on a pawn must go on ticking to see its cinematic end.
                                              if (Object == this || !IsTickOn(Object))
                                                  return;
                                              SwitchTick(Object, false);
                                              FrozenTicks.Add(Object, FWeakObjectPtr(Object));
                                              Pawns += Cast<APawn>(Object) != nullptr;
                                          });
    PostPawnCount(Visited);
    if (Pawns > 0)
        OnPawnsFrozen.Broadcast(this, Pawns);
}

void UMatineeManager::ReleasePawns(bool bPostCount)
{
    if (FrozenTicks.Num() == 0)
    {
        if (bPostCount)
            PostPawnCount(0);
        return;
    }
    // Taken first: what a switched-on tick does cannot reach this list.
    TMap<const UObject*, FWeakObjectPtr> Frozen = std::move(FrozenTicks);
    FrozenTicks.Empty();
    int32 Pawns = 0;
    for (const auto& Entry : Frozen)
    {
        UObject* Object = Entry.Value.Get();
        if (!Object)
            continue;
        if (const AActor* Actor = Cast<AActor>(Object); Actor && Actor->IsActorBeingDestroyed())
            continue;
        SwitchTick(Object, true);
        Pawns += Cast<APawn>(Object) != nullptr;
    }
    if (bPostCount)
        PostPawnCount(Pawns);
    if (Pawns > 0)
        OnPawnsReleased.Broadcast(this, Pawns);
}

void UMatineeManager::SetAllControllersActive(AActor* WorldReferenceObject, bool setToActive)
{
    UWorld* World = WorldReferenceObject ? WorldReferenceObject->GetWorld() : nullptr;
    if (!World)
        return;
    PostPawnCount(ForEachPawnTick(World, [setToActive](UObject* Object) { SwitchTick(Object, setToActive); }));
}
