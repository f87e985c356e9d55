#pragma once
// A part of an actor: registered with the actor's world, it takes part in play and may tick.
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"

class AActor;
class UWorld;

class UActorComponent : public UObject
{
    REFLECTED_CLASS(UActorComponent, UObject)
public:
    UActorComponent();

    // The actor in the component's outers; found once, as a component never changes its outer.
    AActor* GetOwner() const
    {
        if (!bOwnerCached)
            CacheOwner();
        return OwnerPrivate;
    }
    UWorld* GetWorld() const override;

    // Registration: a registered component is part of its world (it ticks, collides, begins play).
    // Registering a component of an actor that has begun play begins its play at once; it ticks from
    // the next frame.
    void RegisterComponent();
    void RegisterComponentWithWorld(UWorld* InWorld);
    void UnregisterComponent();
    bool IsRegistered() const { return bRegistered; }

    // Destroys this component alone: its children are handed to its parent, keeping their world transforms.
    void DestroyComponent(bool bPromoteChildren = false);
    bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

    // Engine notifications. Overrides call the base version or take its place; the engine's own
    // bookkeeping does not depend on them.
    virtual void OnComponentCreated();
    virtual void OnComponentDestroyed(bool bDestroyingHierarchy);
    virtual void OnRegister() {}
    virtual void OnUnregister() {}
    virtual void InitializeComponent();
    virtual void UninitializeComponent() {}
    virtual void BeginPlay();
    virtual void EndPlay(EEndPlayReason EndPlayReason);
    virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction);

    bool HasBeenCreated() const { return bHasBeenCreated; }
    bool HasBeenInitialized() const { return bHasBeenInitialized; }
    bool HasBegunPlay() const { return bHasBegunPlay; }

    // Ticking.
    void SetComponentTickEnabled(bool bEnabled);
    bool IsComponentTickEnabled() const;

    // Activation: an active component has its tick switched on.
    virtual void Activate(bool bReset = false);
    virtual void Deactivate();
    void SetActive(bool bNewActive, bool bReset = false);
    void ToggleActive() { SetActive(!bIsActive); }
    bool IsActive() const { return bIsActive; }

    bool ComponentHasTag(FName Tag) const;
    void SetCanEverAffectNavigation(bool bRelevant) { bCanEverAffectNavigation = bRelevant; }
    bool CanEverAffectNavigation() const { return bCanEverAffectNavigation; }

    // Script events raised by the engine's versions of begin play, end play and tick.
    NATIVE_EVENT(void, ReceiveBeginPlay)
    NATIVE_EVENT(void, ReceiveEndPlay, (EEndPlayReason, EndPlayReason))
    NATIVE_EVENT(void, ReceiveTick, (float, DeltaSeconds))

    FActorComponentTickFunction PrimaryComponentTick;
    TArray<FName> ComponentTags;
    bool bAutoActivate = false;
    bool bAutoRegister = true;
    // Kept for content that asks for begin play or initialisation; every registered component gets both.
    bool bWantsBeginPlay = false;
    bool bWantsInitializeComponent = false;
    bool bCanEverAffectNavigation = true;

    void PostInitProperties() override;
    void BeginDestroy() override;

    // ---- Driven by the engine.
    void DispatchOnComponentCreated();
    void DispatchInitializeComponent();
    void DispatchBeginPlay();
    void DispatchEndPlay(EEndPlayReason Reason);
    // Destruction as part of the owner's: notifications, end of play, unregistration, pending kill.
    void DestroyForOwner();
    // The frame in which the component was registered: it ticks from the next one.
    uint64 GetRegisteredFrame() const { return RegisteredFrame; }
    int32 GetRegistrationSerial() const { return RegistrationSerial; }

protected:
    bool bIsActive = false;

private:
    void DestroyInternal(bool bDestroyingHierarchy, bool bPromoteChildren);
    void CacheOwner() const;

    mutable AActor* OwnerPrivate = nullptr;
    mutable bool bOwnerCached = false;

    UWorld* World = nullptr;
    bool bRegistered = false;
    bool bHasBeenCreated = false;
    bool bHasBeenInitialized = false;
    bool bHasBegunPlay = false;
    bool bIsBeingDestroyed = false;
    uint64 RegisteredFrame = 0;
    int32 RegistrationSerial = 0;
};
