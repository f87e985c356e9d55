/*
 * Implements the actor's life from spawn to destruction, along with the calls that forward to its
 * components. Spawning sets the transform, then PostSpawnInitialize registers and initializes
 * components, and FinishSpawning starts play if the world is already playing. Destroy runs the
 * same path backwards: notifications, end of play, timers, detachment, components, owner, and
 * finally the pending-kill mark. Three flags for begun play, ended play and being destroyed keep
 * each stage from running twice. Most transform, attachment and overlap calls delegate to
 * RootComponent or loop over OwnedComponents, and callbacks can change that list, so loops that
 * trigger them walk a copy.
 */
#include "GameFramework/Actor.h"

#include "Components/InputComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

// Publishes the actor's properties, functions and script events to the reflection system. The
// strings after a function are its parameter names in declaration order, so adding, removing or
// reordering a parameter in C++ means editing its list here too.
void AActor::Reflect(FClassBuilder& Class)
{
    // The flags decide who may touch a property: Owner and RootComponent get CPF_None and are
    // reflected with no editor or script access, while Children, InputComponent and
    // OwnedComponents are transient because they are runtime state. Getters spell out
    // FUNC_BlueprintPure; functions without explicit flags take the builder's default.
    Class.Property(REFLECT_MEMBER(PrimaryActorTick), CPF_EditDefaultsOnly)
        .Property(REFLECT_MEMBER(InitialLifeSpan), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(bHidden), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(SpawnCollisionHandlingMethod), CPF_EditDefaultsOnly)
        .Property(REFLECT_MEMBER(Owner), CPF_None)
        .Property(REFLECT_MEMBER(Instigator), CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(Children), CPF_Transient)
        .Property(REFLECT_MEMBER(RootComponent), CPF_None)
        .Property(REFLECT_MEMBER(InputComponent), CPF_Transient)
        .Property(REFLECT_MEMBER(OwnedComponents), CPF_Transient)
        .Property(REFLECT_MEMBER(Tags), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(OnActorBeginOverlap), CPF_BlueprintAssignable)
        .Property(REFLECT_MEMBER(OnActorEndOverlap), CPF_BlueprintAssignable)
        .Property(REFLECT_MEMBER(OnDestroyed), CPF_BlueprintAssignable)
        .Function(REFLECT_MEMBER(K2_DestroyActor))
        .Function(REFLECT_MEMBER(SetLifeSpan), {TEXT("InLifespan")})
        .Function(REFLECT_MEMBER(GetLifeSpan), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(SetActorTickEnabled), {TEXT("bEnabled")})
        .Function(REFLECT_MEMBER(IsActorTickEnabled), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(SetActorEnableCollision), {TEXT("bNewActorEnableCollision")})
        .Function(REFLECT_MEMBER(GetActorEnableCollision), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(SetActorHiddenInGame), {TEXT("bNewHidden")})
        .Function(REFLECT_MEMBER(ActorHasTag), {TEXT("Tag")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(K2_GetActorLocation), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(K2_GetActorRotation), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetActorForwardVector), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetActorRightVector), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetActorUpVector), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(K2_SetActorLocation),
                  {TEXT("NewLocation"), TEXT("bSweep"), TEXT("SweepHitResult"), TEXT("bTeleport")})
        .Function(REFLECT_MEMBER(K2_AddActorLocalOffset),
                  {TEXT("DeltaLocation"), TEXT("bSweep"), TEXT("SweepHitResult"), TEXT("bTeleport")})
        .Function(REFLECT_MEMBER(K2_AttachRootComponentTo),
                  {TEXT("InParent"), TEXT("InSocketName"), TEXT("AttachLocationType"), TEXT("bWeldSimulatedBodies")})
        .Function(
            REFLECT_MEMBER(K2_AttachRootComponentToActor),
            {TEXT("InParentActor"), TEXT("InSocketName"), TEXT("AttachLocationType"), TEXT("bWeldSimulatedBodies")})
        .Function(REFLECT_MEMBER(DetachRootComponentFromParent), {TEXT("bMaintainWorldPosition")})
        .Function(REFLECT_MEMBER(GetOwner), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetAttachParentActor), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(UpdateOverlaps), {TEXT("bDoNotifyOverlaps")})
        .NativeEvent(REFLECT_EVENT(ReceiveBeginPlay))
        .NativeEvent(REFLECT_EVENT(ReceiveEndPlay))
        .NativeEvent(REFLECT_EVENT(ReceiveTick))
        .NativeEvent(REFLECT_EVENT(ReceiveDestroyed))
        .NativeEvent(REFLECT_EVENT(ReceiveActorBeginOverlap))
        .NativeEvent(REFLECT_EVENT(ReceiveActorEndOverlap));
}

AActor::AActor()
{
    // Ticking is opt-in. A subclass that wants Tick turns this on in its own constructor, which
    // runs after this one and before PostSpawnInitialize registers the tick function.
    PrimaryActorTick.bCanEverTick = false;
}

UWorld* AActor::GetWorld() const
{
    // The world is found through the outer chain, so an actor without an outer has none. Callers
    // in this class therefore check the result for null.
    return GetOuter() ? GetOuter()->GetWorld() : nullptr;
}

// ---- Spawning

void AActor::AddOwnedComponent(UActorComponent* Component)
{
    // Null is ignored and a component already listed is not added again, so repeated calls are
    // harmless.
    if (Component)
        OwnedComponents.AddUnique(Component);
}

// Places the actor before its components are registered, by writing the root's relative fields
// directly instead of moving it through MoveComponent.
void AActor::InitializeSpawnTransform(const FVector& Location, const FRotator& Rotation, const FVector& Scale)
{
    // Relative values equal world values only while the root has no attach parent, so an attached
    // root keeps the offsets it already has.
    if (RootComponent && !RootComponent->GetAttachParent())
    {
        RootComponent->RelativeLocation = Location;
        RootComponent->RelativeRotation = Rotation;
        RootComponent->RelativeScale3D = Scale;
    }
    // The fields above were set without recomputing anything, so the cached world transforms must
    // be refreshed here.
    UpdateComponentTransforms();
}

// Runs the fixed spawn sequence: created, registered, initialized. Component and subclass code
// runs at each stage and may destroy the actor, hence the pending-kill checks in between.
void AActor::PostSpawnInitialize(AActor* InOwner, APawn* InInstigator)
{
    // Owner and instigator are set first so that the component callbacks below can already read
    // them.
    SetOwner(InOwner);
    Instigator = InInstigator;
    PrimaryActorTick.RegisterTickFunction();
    // Iterates over a copy because a creation callback may add or remove components, which would
    // disturb a loop over the live array.
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
        if (IsValid(Component))
            Component->DispatchOnComponentCreated();
    if (IsPendingKill())
        return;
    RegisterAllComponents();
    if (IsPendingKill())
        return;
    PreInitializeComponents();
    // A fresh copy, not the earlier one, so components added during creation or registration are
    // initialized too. Those that did not register are passed over.
    const TArray<UActorComponent*> Registered = OwnedComponents;
    for (UActorComponent* Component : Registered)
        if (IsValid(Component) && Component->IsRegistered())
            Component->DispatchInitializeComponent();
    PostInitializeComponents();
    // Set last, so the flag means that every step above has finished. The early returns leave it
    // unset.
    bActorInitialized = true;
}

void AActor::PostInitializeComponents() {}

AController* AActor::GetInstigatorController() const
{
    // An instigator that is null or pending kill gives no controller.
    return IsValid(Instigator) ? Instigator->GetController() : nullptr;
}

// Registers the components that ask for it. Those with bAutoRegister off are left for their
// creator to register, and ones already registered are skipped, so calling this again picks up
// only newcomers.
void AActor::RegisterAllComponents()
{
    UWorld* World = GetWorld();
    if (!World)
        return;
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
        if (IsValid(Component) && !Component->IsRegistered() && Component->bAutoRegister)
            Component->RegisterComponentWithWorld(World);
}

// Tests only for null, not IsValid, so a component that is pending kill but still registered is
// unregistered as well.
void AActor::UnregisterAllComponents()
{
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
        if (Component && Component->IsRegistered())
            Component->UnregisterComponent();
}

// Starts only from scene components without an attach parent, because an attached component's
// world transform depends on its parent's.
void AActor::UpdateComponentTransforms()
{
    for (UActorComponent* Component : OwnedComponents)
        if (USceneComponent* Scene = Cast<USceneComponent>(Component); Scene && !Scene->GetAttachParent())
            Scene->UpdateComponentToWorld();
}

// Drops null and pending-kill entries. It edits the live array, so it must not be called from
// inside a loop over OwnedComponents.
void AActor::RemoveDestroyedComponents()
{
    OwnedComponents.RemoveAll([](UActorComponent* C) { return !C || C->IsPendingKill(); });
}

// ---- Play

void AActor::FinishSpawning()
{
    // Before the world has begun play nothing happens here, and DispatchBeginPlay has to be called
    // separately once play starts.
    const UWorld* World = GetWorld();
    if (World && World->HasBegunPlay() && IsValid(this) && !bActorIsBeingDestroyed)
        DispatchBeginPlay();
}

// Entry point for starting play. It wraps the virtual BeginPlay with the once-only guard and makes
// sure the components follow.
void AActor::DispatchBeginPlay()
{
    if (bActorHasBegunPlay || IsPendingKill() || bActorIsBeingDestroyed)
        return;
    // Set before the call, so that a nested DispatchBeginPlay from within BeginPlay returns at
    // once, and so that an actor destroyed during BeginPlay still gets its end of play from
    // RouteEndPlay.
    bActorHasBegunPlay = true;
    BeginPlay();
    // Components begin play even when an override took the engine's place.
    if (IsPendingKill() || bActorIsBeingDestroyed)
        return;
    // BeginPlay below normally does this pass itself, so a component can be reached twice and its
    // DispatchBeginPlay has to tolerate the repeat. This second pass catches components added
    // meanwhile or skipped by an override.
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
        if (IsValid(Component) && Component->IsRegistered())
            Component->DispatchBeginPlay();
}

// Starts the life span, then the components, and the script event last, so script code finds the
// components already in play.
void AActor::BeginPlay()
{
    // Zero or less means no limit. With InitialLifeSpan at 5, the timer is set for 5 seconds from
    // this point.
    if (InitialLifeSpan > 0.f)
        SetLifeSpan(InitialLifeSpan);
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        // Checked on every pass because the previous component's begin play may have destroyed
        // this actor.
        if (IsPendingKill() || bActorIsBeingDestroyed)
            return;
        if (IsValid(Component) && Component->IsRegistered())
            Component->DispatchBeginPlay();
    }
    if (!IsPendingKill() && !bActorIsBeingDestroyed)
        ReceiveBeginPlay();
}

void AActor::RouteEndPlay(EEndPlayReason EndPlayReason)
{
    // End of play is delivered at most once, and only to an actor that began play. Both Destroy
    // and Destroyed call this, and the second call stops here.
    if (!bActorHasBegunPlay || bActorHasEndedPlay)
        return;
    bActorHasEndedPlay = true;
    EndPlay(EndPlayReason);
}

void AActor::EndPlay(EEndPlayReason EndPlayReason)
{
    ReceiveEndPlay(EndPlayReason);
}

void AActor::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
    (void)TickType;
    (void)ThisTickFunction;
    // Guards against a tick that arrives after the actor was destroyed but before it is collected.
    if (!IsPendingKill())
        Tick(DeltaTime);
}

void AActor::Tick(float DeltaSeconds)
{
    ReceiveTick(DeltaSeconds);
}

// ---- Destruction

bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
    (void)bNetForce;
    (void)bShouldModifyLevel;
    // Returns true for an actor already destroyed or partway through it, so callers can treat true
    // as "gone or going".
    if (IsPendingKill() || bActorIsBeingDestroyed)
        return true;
    // The notifications below run while this actor and its components are held by raw pointer.
    FGCScopeGuard Guard;
    // Raised before any notification: a callback that calls Destroy again returns at the check
    // above instead of recursing.
    bActorIsBeingDestroyed = true;
    Destroyed();
    // End of play happens even when an override took the engine's place.
    RouteEndPlay(EEndPlayReason::Destroyed);
    // Comes after the notifications so that timers started by EndPlay or Destroyed handlers are
    // cleared too.
    if (UWorld* World = GetWorld())
        World->GetTimerManager().ClearAllTimersForObject(this);
    TimerHandle_LifeSpanExpired.Invalidate();

    // Lets go of the parent while the root still exists, keeping its world position.
    DetachRootComponentFromParent(true);
    // Components of other actors attached to ours let go, staying where they are.
    for (UActorComponent* Component : TArray<UActorComponent*>(OwnedComponents))
        if (USceneComponent* Scene = Cast<USceneComponent>(Component))
            for (USceneComponent* Child : TArray<USceneComponent*>(Scene->GetAttachChildren()))
                if (Child && Child->GetAttachParent() == Scene && Child->GetOwner() != this)
                    Child->DetachFromParent(true);

    // Walks a copy, since destroying a component may alter OwnedComponents.
    for (UActorComponent* Component : TArray<UActorComponent*>(OwnedComponents))
        if (IsValid(Component))
            Component->DestroyForOwner();
    // The owner is released only now, so the handlers above could still ask for it. This also
    // removes the actor from the owner's Children.
    SetOwner(nullptr);
    // Comes last: while the notifications run IsPendingKill is still false, which is why other
    // methods test bActorIsBeingDestroyed as well.
    MarkPendingKill();
    return true;
}

void AActor::K2_DestroyActor()
{
    Destroy();
}

// Ends play first, so that listeners to the destroyed events see an actor whose EndPlay has
// already run. An override that does not call this still gets end of play from Destroy, but not
// the two events below.
void AActor::Destroyed()
{
    RouteEndPlay(EEndPlayReason::Destroyed);
    ReceiveDestroyed();
    OnDestroyed.Broadcast();
}

// Starts, restarts or cancels the countdown to LifeSpanExpired, which destroys the actor.
void AActor::SetLifeSpan(float InLifespan)
{
    // Stored even when no timer can be set, because BeginPlay reads it later. Passing 5 before the
    // actor has a world therefore takes effect once play begins, and passing 0 before then cancels
    // a default span.
    InitialLifeSpan = InLifespan;
    UWorld* World = GetWorld();
    if (!World || IsPendingKill() || bActorIsBeingDestroyed)
        return;
    if (InLifespan > 0.f)
        World->GetTimerManager().SetTimer(TimerHandle_LifeSpanExpired, this, &AActor::LifeSpanExpired, InLifespan);
    else
        World->GetTimerManager().ClearTimer(TimerHandle_LifeSpanExpired);
}

float AActor::GetLifeSpan() const
{
    UWorld* World = GetWorld();
    // The timer query is treated as negative when nothing is running, and a missing world is given
    // the same -1, so both cases come out as 0 on the next line. A result of 0 thus means no limit
    // is counting down, not that the actor is about to expire.
    const float Remaining = World ? World->GetTimerManager().GetTimerRemaining(TimerHandle_LifeSpanExpired) : -1.f;
    return Remaining >= 0.f ? Remaining : 0.f;
}

void AActor::LifeSpanExpired()
{
    Destroy();
}

// ---- Ticking

void AActor::SetActorTickEnabled(bool bEnabled)
{
    PrimaryActorTick.SetTickFunctionEnable(bEnabled);
}

bool AActor::IsActorTickEnabled() const
{
    return PrimaryActorTick.IsTickFunctionEnabled();
}

// ---- Ownership

void AActor::SetOwner(AActor* NewOwner)
{
    // Returns early when nothing changes, which also makes SetOwner(nullptr) on an unowned actor a
    // no-op. A request that would close a loop is dropped silently: if A owns B, A.SetOwner(B)
    // walks from B up to A, finds itself and leaves the owner as it was.
    if (Owner == NewOwner)
        return;
    // Ownership never loops.
    for (AActor* A = NewOwner; A; A = A->Owner)
        if (A == this)
            return;
    // Owner and the owner's Children list mirror each other, so the old owner's entry goes before
    // the pointer changes and the new one is added after.
    if (Owner)
        Owner->Children.RemoveSingle(this);
    Owner = NewOwner;
    if (Owner)
        Owner->Children.AddUnique(this);
}

// ---- Components

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
    // Only a component owned by this actor may become the root; null is accepted and clears it.
    // Neither the previous root's attachment nor OwnedComponents is changed.
    if (NewRootComponent && NewRootComponent->GetOwner() != this)
        return false;
    RootComponent = NewRootComponent;
    return true;
}

// Matches subclasses too, in OwnedComponents order. A null class gives an empty array rather than
// every component.
TArray<UActorComponent*> AActor::GetComponentsByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
    TArray<UActorComponent*> Out;
    if (UClass* Class = ComponentClass.Get())
        for (UActorComponent* Component : OwnedComponents)
            if (IsValid(Component) && Component->IsA(Class))
                Out.Add(Component);
    return Out;
}

TArray<UActorComponent*> AActor::GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const
{
    TArray<UActorComponent*> Out = GetComponentsByClass(ComponentClass);
    // The lambda can dereference without a check because GetComponentsByClass returns valid
    // components only.
    Out.RemoveAll([Tag](UActorComponent* C) { return !C->ComponentHasTag(Tag); });
    return Out;
}

// Returns the first match in OwnedComponents order, so with several matches the earliest added
// wins.
UActorComponent* AActor::FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const
{
    if (UClass* Class = ComponentClass.Get())
        for (UActorComponent* Component : OwnedComponents)
            if (IsValid(Component) && Component->IsA(Class))
                return Component;
    return nullptr;
}

// ---- Transform

FVector AActor::GetActorLocation() const
{
    // Without a root the actor has no place of its own. This getter and those below then fall back
    // to neutral values: origin, no rotation, unit scale and the world axes.
    return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
    return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
    return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
    return RootComponent ? RootComponent->GetComponentScale() : FVector(1.f);
}

FTransform AActor::GetActorTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorForwardVector() const
{
    return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
    return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
    return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector;
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                              ETeleportType Teleport)
{
    if (!RootComponent)
        return false;
    // MoveComponent takes an offset, so the target is turned into one: from (100,0,0) to (150,0,0)
    // it is (50,0,0). The current rotation is passed back in unchanged.
    return RootComponent->MoveComponent(NewLocation - RootComponent->GetComponentLocation(),
                                        RootComponent->GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

bool AActor::SetActorRotation(FRotator NewRotation)
{
    if (!RootComponent)
        return false;
    RootComponent->SetWorldRotation(NewRotation);
    // The result reports only whether the input was free of NaN, not whether the actor turned.
    return !NewRotation.ContainsNaN();
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
                                         FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!RootComponent)
        return false;
    // The two branches return different things. A swept move reports MoveComponent's own result,
    // while the unswept one reports only that the inputs held no NaN.
    if (bSweep)
        return RootComponent->MoveComponent(NewLocation - RootComponent->GetComponentLocation(),
                                            NewRotation.Quaternion(), true, OutSweepHitResult, Teleport);
    RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, false, OutSweepHitResult, Teleport);
    return !NewLocation.ContainsNaN() && !NewRotation.ContainsNaN();
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
    if (RootComponent)
        RootComponent->SetWorldScale3D(NewScale3D);
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                               ETeleportType Teleport)
{
    if (!RootComponent)
        return false;
    RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
    // As with rotation, true means a NaN-free input. A sweep that stopped short shows up in
    // OutSweepHitResult, not here.
    return !NewTransform.ContainsNaN();
}

void AActor::AddActorWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                 ETeleportType Teleport)
{
    if (RootComponent)
        RootComponent->AddWorldOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport);
}

void AActor::AddActorWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                   ETeleportType Teleport)
{
    if (RootComponent)
        RootComponent->AddWorldRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
}

// The offset is in the actor's own axes, unlike AddActorWorldOffset, so (100,0,0) moves it along
// its forward vector.
void AActor::AddActorLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                 ETeleportType Teleport)
{
    if (RootComponent)
        RootComponent->AddLocalOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport);
}

void AActor::AddActorLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                   ETeleportType Teleport)
{
    if (RootComponent)
        RootComponent->AddLocalRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
}

bool AActor::K2_SetActorLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport)
{
    // Script passes a plain bool, which is mapped onto the enum here, and the hit result by
    // reference, so the pointer given on is never null.
    return SetActorLocation(NewLocation, bSweep, &SweepHitResult,
                            bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

void AActor::K2_AddActorLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport)
{
    AddActorLocalOffset(DeltaLocation, bSweep, &SweepHitResult,
                        bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

// ---- Attachment

void AActor::AttachRootComponentTo(USceneComponent* InParent, FName InSocketName, EAttachLocation AttachLocationType,
                                   bool bWeldSimulatedBodies)
{
    if (RootComponent && InParent)
        RootComponent->AttachTo(InParent, InSocketName, AttachLocationType, bWeldSimulatedBodies);
}

void AActor::AttachRootComponentToActor(AActor* InParentActor, FName InSocketName, EAttachLocation AttachLocationType,
                                        bool bWeldSimulatedBodies)
{
    // Attaches root to root, so both actors need one; otherwise the call does nothing and gives no
    // sign of it.
    if (RootComponent && InParentActor && InParentActor->RootComponent)
        RootComponent->AttachTo(InParentActor->RootComponent, InSocketName, AttachLocationType, bWeldSimulatedBodies);
}

void AActor::K2_AttachRootComponentTo(USceneComponent* InParent, FName InSocketName, EAttachLocation AttachLocationType,
                                      bool bWeldSimulatedBodies)
{
    AttachRootComponentTo(InParent, InSocketName, AttachLocationType, bWeldSimulatedBodies);
}

void AActor::K2_AttachRootComponentToActor(AActor* InParentActor, FName InSocketName,
                                           EAttachLocation AttachLocationType, bool bWeldSimulatedBodies)
{
    AttachRootComponentToActor(InParentActor, InSocketName, AttachLocationType, bWeldSimulatedBodies);
}

void AActor::DetachRootComponentFromParent(bool bMaintainWorldPosition)
{
    if (RootComponent)
        RootComponent->DetachFromParent(bMaintainWorldPosition);
}

AActor* AActor::GetAttachParentActor() const
{
    // Looks one level up from the root only, and gives null when the root is missing or
    // unattached.
    return RootComponent && RootComponent->GetAttachParent() ? RootComponent->GetAttachParent()->GetOwner() : nullptr;
}

// Collects actors attached directly to any of this actor's scene components, not just the root.
// Each is listed once, and those attached further down the chain are not followed.
void AActor::GetAttachedActors(TArray<AActor*>& OutActors) const
{
    OutActors.Reset();
    for (UActorComponent* Component : OwnedComponents)
        if (USceneComponent* Scene = Cast<USceneComponent>(Component); IsValid(Scene))
            for (USceneComponent* Child : Scene->GetAttachChildren())
                if (Child && Child->GetAttachParent() == Scene)
                    if (AActor* ChildOwner = Child->GetOwner(); ChildOwner && ChildOwner != this)
                        OutActors.AddUnique(ChildOwner);
}

// ---- Collision and overlaps

void AActor::SetActorEnableCollision(bool bNewActorEnableCollision)
{
    if (bActorEnableCollision == bNewActorEnableCollision)
        return;
    bActorEnableCollision = bNewActorEnableCollision;
    const TArray<UActorComponent*> Components = OwnedComponents;
    // Every primitive is marked before any overlap is recomputed, so the second loop works against
    // the new collision state of the whole actor rather than a mix of old and new.
    for (UActorComponent* Component : Components)
        if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
            Primitive->MarkCollisionChanged();
    // Updating overlaps can notify other code, which may destroy components, so validity is tested
    // again for each one.
    for (UActorComponent* Component : Components)
        if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component); IsValid(Primitive))
            Primitive->UpdateOverlaps();
}

void AActor::UpdateOverlaps(bool bDoNotifyOverlaps)
{
    for (UActorComponent* Component : TArray<UActorComponent*>(OwnedComponents))
        if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component); IsValid(Primitive))
            Primitive->UpdateOverlaps(bDoNotifyOverlaps);
}

// Merges the overlaps of all primitives. An actor touching two of them is listed once, and this
// actor itself is left out even if its own parts overlap. The filter class is applied by each
// component.
void AActor::GetOverlappingActors(TArray<AActor*>& OutOverlappingActors, UClass* ClassFilter) const
{
    OutOverlappingActors.Reset();
    TArray<AActor*> PerComponent;
    for (UActorComponent* Component : OwnedComponents)
        if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component); IsValid(Primitive))
        {
            Primitive->GetOverlappingActors(PerComponent, ClassFilter);
            for (AActor* Actor : PerComponent)
                if (Actor != this)
                    OutOverlappingActors.AddUnique(Actor);
        }
}

// Unlike GetOverlappingActors, this applies no filter for the actor's own components.
void AActor::GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const
{
    OutOverlappingComponents.Reset();
    TArray<UPrimitiveComponent*> PerComponent;
    for (UActorComponent* Component : OwnedComponents)
        if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component); IsValid(Primitive))
        {
            Primitive->GetOverlappingComponents(PerComponent);
            for (UPrimitiveComponent* Other : PerComponent)
                OutOverlappingComponents.AddUnique(Other);
        }
}

bool AActor::IsOverlappingActor(const AActor* Other) const
{
    if (!Other)
        return false;
    for (UActorComponent* Component : OwnedComponents)
        if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
            if (Primitive->IsOverlappingActor(Other))
                return true;
    return false;
}

void AActor::NotifyActorBeginOverlap(AActor* OtherActor)
{
    ReceiveActorBeginOverlap(OtherActor);
}

void AActor::NotifyActorEndOverlap(AActor* OtherActor)
{
    ReceiveActorEndOverlap(OtherActor);
}

// ---- Visibility and tags

void AActor::SetActorHiddenInGame(bool bNewHidden)
{
    bHidden = bNewHidden;
}

bool AActor::ActorHasTag(FName Tag) const
{
    // The None name never matches, even if Tags happens to contain an empty entry.
    return !Tag.IsNone() && Tags.Contains(Tag);
}

// ---- Script events

// The engine's bodies of the script events do nothing; script classes override them.
void AActor::ReceiveBeginPlay_Implementation() {}
void AActor::ReceiveEndPlay_Implementation(EEndPlayReason EndPlayReason)
{
    (void)EndPlayReason;
}
void AActor::ReceiveTick_Implementation(float DeltaSeconds)
{
    (void)DeltaSeconds;
}
void AActor::ReceiveDestroyed_Implementation() {}
void AActor::ReceiveActorBeginOverlap_Implementation(AActor* OtherActor)
{
    (void)OtherActor;
}
void AActor::ReceiveActorEndOverlap_Implementation(AActor* OtherActor)
{
    (void)OtherActor;
}

// ---- Input

void AActor::EnableInput(APlayerController* PlayerController)
{
    // Input needs a live controller and an actor that is not on its way out; otherwise nothing is
    // created or pushed.
    if (!IsValid(PlayerController) || IsActorBeingDestroyed())
        return;
    // Created on first use and kept in InputComponent, so enabling again, or for a second player,
    // pushes the same component with its bindings intact.
    if (!IsValid(InputComponent))
    {
        InputComponent = NewObject<UInputComponent>(this);
        InputComponent->RegisterComponent();
    }
    PlayerController->PushInputComponent(InputComponent);
}

// Takes the component off the controller's input stack but keeps it, so a later EnableInput can
// reuse it.
void AActor::DisableInput(APlayerController* PlayerController)
{
    if (!InputComponent)
        return;
    if (PlayerController)
    {
        PlayerController->PopInputComponent(InputComponent);
        return;
    }
    // A null controller means all of them: the component is popped from every player controller in
    // the world.
    if (UWorld* World = GetWorld())
        for (APlayerController* Each : World->GetPlayerControllers())
            Each->PopInputComponent(InputComponent);
}
