#pragma once
// An object placed in a world: it owns components, may tick, overlaps other actors and can be destroyed.
#include "Components/SceneComponent.h"
#include "TimerManager.h"

class AController;
class APawn;
class APlayerController;
class UInputComponent;
class UPrimitiveComponent;
class UWorld;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorBeginOverlapSignature, AActor*, OtherActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorEndOverlapSignature, AActor*, OtherActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FActorDestroyedSignature);

class AActor : public UObject
{
    REFLECTED_CLASS(AActor, UObject)
public:
    AActor();

    UWorld* GetWorld() const override;

    // ---- Play
    virtual void PreInitializeComponents() {}
    virtual void PostInitializeComponents();
    // The engine's version begins play of the registered components, then raises the script event.
    virtual void BeginPlay();
    // The engine's version raises the script event.
    virtual void EndPlay(EEndPlayReason EndPlayReason);
    // The engine's version calls Tick.
    virtual void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction);
    // The engine's version raises the script event.
    virtual void Tick(float DeltaSeconds);
    bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
    bool IsActorInitialized() const { return bActorInitialized; }

    // ---- Destruction
    // Idempotent. In order: marks the actor as being destroyed, the destroyed notification, clears its timers and
    // life span, detaches it and the actors attached to it (keeping world transforms), destroys its components,
    // marks it pending kill. Its memory stays until the next garbage collection.
    bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
    virtual void K2_DestroyActor();
    // The engine's version ends play, raises the script event and broadcasts OnDestroyed.
    virtual void Destroyed();
    bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
    // Destroy after Seconds of game time; 0 or less clears the life span.
    virtual void SetLifeSpan(float InLifespan);
    // The time left, or 0 without a life span.
    virtual float GetLifeSpan() const;
    virtual void LifeSpanExpired();

    // ---- Ticking
    void SetActorTickEnabled(bool bEnabled);
    bool IsActorTickEnabled() const;

    // ---- Input
    // Pushes this actor's input component (made on first use) onto the controller's input stack, on top.
    virtual void EnableInput(APlayerController* PlayerController);
    // Pops it from that controller's stack, or from every player controller's with none.
    virtual void DisableInput(APlayerController* PlayerController);
    UInputComponent* InputComponent = nullptr;

    // ---- Ownership
    void SetOwner(AActor* NewOwner);
    AActor* GetOwner() const { return Owner; }
    APawn* GetInstigator() const { return Instigator; }
    // The controller of the instigating pawn; a pawn instigates itself, so for a pawn this is its controller.
    AController* GetInstigatorController() const;

    // ---- Components
    USceneComponent* GetRootComponent() const { return RootComponent; }
    bool SetRootComponent(USceneComponent* NewRootComponent);
    // Live components in order (default subobjects in construction order, then later ones as they were made).
    template <typename T> void GetComponents(TArray<T*>& OutComponents) const
    {
        OutComponents.Reset();
        for (UActorComponent* Component : OwnedComponents)
            if (IsValid(Component))
                if (T* Typed = Cast<T>(Component))
                    OutComponents.Add(Typed);
    }
    TArray<UActorComponent*> GetComponentsByClass(TSubclassOf<UActorComponent> ComponentClass) const;
    TArray<UActorComponent*> GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const;
    // The first live component of the class or a subclass.
    UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const;
    template <typename T> T* FindComponentByClass() const
    {
        return static_cast<T*>(FindComponentByClass(T::StaticClass()));
    }
    const TArray<UActorComponent*>& GetOwnedComponents() const { return OwnedComponents; }
    void RegisterAllComponents();
    void UnregisterAllComponents();
    void UpdateComponentTransforms();

    // ---- Transform (an actor without a root is at the origin with no rotation and cannot be moved). A location,
    // rotation or scale that is not finite is refused with a warning (see USceneComponent), and the setters that
    // answer say false.
    FVector GetActorLocation() const;
    FRotator GetActorRotation() const;
    FQuat GetActorQuat() const;
    FVector GetActorScale3D() const;
    FTransform GetActorTransform() const;
    FVector GetActorForwardVector() const;
    FVector GetActorRightVector() const;
    FVector GetActorUpVector() const;
    bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(FRotator NewRotation);
    bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    void SetActorScale3D(FVector NewScale3D);
    bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);
    void AddActorWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddActorWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                               ETeleportType Teleport = ETeleportType::None);
    // The offset turned by the root's relative rotation, added to its relative location.
    void AddActorLocalOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddActorLocalRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                               ETeleportType Teleport = ETeleportType::None);
    // The spellings content calls.
    bool K2_SetActorLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
    void K2_AddActorLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
    FVector K2_GetActorLocation() const { return GetActorLocation(); }
    FRotator K2_GetActorRotation() const { return GetActorRotation(); }

    // ---- Attachment of the root component
    void AttachRootComponentTo(USceneComponent* InParent, FName InSocketName = NAME_None,
                               EAttachLocation AttachLocationType = EAttachLocation::KeepRelativeOffset,
                               bool bWeldSimulatedBodies = false);
    void AttachRootComponentToActor(AActor* InParentActor, FName InSocketName = NAME_None,
                                    EAttachLocation AttachLocationType = EAttachLocation::KeepRelativeOffset,
                                    bool bWeldSimulatedBodies = false);
    void K2_AttachRootComponentTo(USceneComponent* InParent, FName InSocketName, EAttachLocation AttachLocationType,
                                  bool bWeldSimulatedBodies);
    void K2_AttachRootComponentToActor(AActor* InParentActor, FName InSocketName, EAttachLocation AttachLocationType,
                                       bool bWeldSimulatedBodies);
    void DetachRootComponentFromParent(bool bMaintainWorldPosition = true);
    AActor* GetAttachParentActor() const;
    // Actors whose root is attached somewhere on this actor, in attachment order.
    void GetAttachedActors(TArray<AActor*>& OutActors) const;

    // ---- Collision and overlaps
    void SetActorEnableCollision(bool bNewActorEnableCollision);
    bool GetActorEnableCollision() const { return bActorEnableCollision; }
    void UpdateOverlaps(bool bDoNotifyOverlaps = true);
    void GetOverlappingActors(TArray<AActor*>& OutOverlappingActors, UClass* ClassFilter = nullptr) const;
    void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const;
    bool IsOverlappingActor(const AActor* Other) const;
    // The engine's versions raise the script events; the delegates are broadcast separately.
    virtual void NotifyActorBeginOverlap(AActor* OtherActor);
    virtual void NotifyActorEndOverlap(AActor* OtherActor);

    // ---- Visibility and tags
    void SetActorHiddenInGame(bool bNewHidden);
    bool IsHidden() const { return bHidden; }
    bool ActorHasTag(FName Tag) const;

    // ---- Script events
    NATIVE_EVENT(void, ReceiveBeginPlay)
    NATIVE_EVENT(void, ReceiveEndPlay, (EEndPlayReason, EndPlayReason))
    NATIVE_EVENT(void, ReceiveTick, (float, DeltaSeconds))
    NATIVE_EVENT(void, ReceiveDestroyed)
    NATIVE_EVENT(void, ReceiveActorBeginOverlap, (AActor*, OtherActor))
    NATIVE_EVENT(void, ReceiveActorEndOverlap, (AActor*, OtherActor))

    // ---- State content reads and sets
    FActorTickFunction PrimaryActorTick;
    float InitialLifeSpan = 0.f;
    bool bHidden = false;
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    APawn* Instigator = nullptr;
    // The actors this one owns, in the order they were given to it.
    TArray<AActor*> Children;
    TArray<FName> Tags;
    FActorBeginOverlapSignature OnActorBeginOverlap;
    FActorEndOverlapSignature OnActorEndOverlap;
    FActorDestroyedSignature OnDestroyed;

    // ---- Driven by the engine.
    void AddOwnedComponent(UActorComponent* Component);
    // Spawning: the root placed, then components created and registered and the actor initialised.
    void InitializeSpawnTransform(const FVector& Location, const FRotator& Rotation, const FVector& Scale);
    void PostSpawnInitialize(AActor* InOwner, APawn* InInstigator);
    // Ends a spawn asked with bDeferBeginPlay: the actor begins play now when its world has begun play (before
    // then the world's begin play starts it). Nothing for an actor that has begun or is going.
    void FinishSpawning();
    void DispatchBeginPlay();
    void RouteEndPlay(EEndPlayReason EndPlayReason);
    int32 GetSpawnSerial() const { return SpawnSerial; }
    uint64 GetSpawnFrame() const { return SpawnFrame; }
    void SetSpawnInfo(int32 InSerial, uint64 InFrame)
    {
        SpawnSerial = InSerial;
        SpawnFrame = InFrame;
    }
    // Drops components that have been destroyed from the owned list.
    void RemoveDestroyedComponents();

protected:
    USceneComponent* RootComponent = nullptr;

private:
    AActor* Owner = nullptr;
    TArray<UActorComponent*> OwnedComponents;
    bool bActorEnableCollision = true;
    bool bActorHasBegunPlay = false;
    bool bActorHasEndedPlay = false;
    bool bActorInitialized = false;
    bool bActorIsBeingDestroyed = false;
    int32 SpawnSerial = 0;
    uint64 SpawnFrame = 0;
    FTimerHandle TimerHandle_LifeSpanExpired;
};
