/*
 * Carries a component through its life: joining its owner, registering with a world,
 * initialization, play, ticking, and destruction. Registration catches up with an owner that is
 * already initialized or playing, and DestroyInternal ends play, uninitializes and unregisters in
 * that order. Each Dispatch method guards its hook with a flag, so callers may repeat a call
 * without running the hook twice. Activation is separate from registration and amounts to a flag
 * plus the enabled state of the tick function.
 */
#include "Components/ActorComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

void UActorComponent::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_DefaultToInstanced)
        .Property(REFLECT_MEMBER(PrimaryComponentTick), CPF_EditDefaultsOnly)
        .Property(REFLECT_MEMBER(ComponentTags), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(bAutoActivate), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(bWantsBeginPlay), CPF_None)
        .Property(REFLECT_MEMBER(bWantsInitializeComponent), CPF_None)
        .Property(REFLECT_MEMBER(bCanEverAffectNavigation), CPF_EditAnywhere)
        .Function(REFLECT_MEMBER(GetOwner), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(SetActive), {TEXT("bNewActive"), TEXT("bReset")})
        .Function(REFLECT_MEMBER(IsActive), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(SetComponentTickEnabled), {TEXT("bEnabled")})
        .Function(REFLECT_MEMBER(IsComponentTickEnabled), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(ComponentHasTag), {TEXT("Tag")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(DestroyComponent), {TEXT("bPromoteChildren")})
        .NativeEvent(REFLECT_EVENT(ReceiveBeginPlay))
        .NativeEvent(REFLECT_EVENT(ReceiveEndPlay))
        .NativeEvent(REFLECT_EVENT(ReceiveTick));
}

UActorComponent::UActorComponent()
{
    // Ticking is opt-in: a subclass that needs it sets this to true in its own constructor, as
    // USkeletalMeshComponent does.
    PrimaryComponentTick.bCanEverTick = false;
}

void UActorComponent::CacheOwner() const
{
    OwnerPrivate = GetTypedOuter<AActor>();
    // Set even when no actor was found, so the absence of an owner is remembered too.
    bOwnerCached = true;
}

UWorld* UActorComponent::GetWorld() const
{
    // The registered world wins; UnregisterComponent clears it, after which the lookup falls back
    // to UObject.
    if (World)
        return World;
    return UObject::GetWorld();
}

void UActorComponent::PostInitProperties()
{
    Super::PostInitProperties();
    if (AActor* Owner = GetOwner())
        Owner->AddOwnedComponent(this);
}

void UActorComponent::BeginDestroy()
{
    // A component collected while still registered leaves the world first.
    if (bRegistered)
        UnregisterComponent();
    Super::BeginDestroy();
}

// ---- Registration

void UActorComponent::RegisterComponent()
{
    // Prefers the owner's world; if no world is found, the component silently stays unregistered.
    AActor* Owner = GetOwner();
    UWorld* OwnerWorld = Owner ? Owner->GetWorld() : UObject::GetWorld();
    if (OwnerWorld)
        RegisterComponentWithWorld(OwnerWorld);
}

void UActorComponent::RegisterComponentWithWorld(UWorld* InWorld)
{
    if (bRegistered || !InWorld || IsPendingKill() || IsTemplate() || bIsBeingDestroyed)
        return;
    AActor* Owner = GetOwner();
    if (Owner && (Owner->IsPendingKill() || Owner->IsActorBeingDestroyed()))
        return;
    // World and the flag are set before any hook runs, so hooks see a registered component and a
    // nested registration returns early.
    World = InWorld;
    bRegistered = true;
    RegisteredFrame = InWorld->GetFrameNumber();
    RegistrationSerial = InWorld->NextComponentSerial();
    // The world transform is brought up to date before the collision scene takes the shape in, so
    // that it is not filed at an outdated place.
    if (USceneComponent* Scene = Cast<USceneComponent>(this))
        Scene->UpdateComponentToWorld();
    if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(this))
        Primitive->AddToCollisionScene();
    PrimaryComponentTick.RegisterTickFunction();
    OnRegister();
    // OnRegister may have unregistered or destroyed this component, in which case it must not be
    // activated or begin play.
    if (!bRegistered)
        return;
    if (bAutoActivate && !bIsActive)
        Activate(true);
    // A component added late missed the owner's own passes, so it is initialized here first and
    // then begins play.
    if (Owner && Owner->IsActorInitialized())
        DispatchInitializeComponent();
    if (Owner && Owner->HasActorBegunPlay())
        DispatchBeginPlay();
}

// World is cleared last, so OnUnregister and the removal from the collision scene can still use
// it. Play and activation flags are left as they are.
void UActorComponent::UnregisterComponent()
{
    if (!bRegistered)
        return;
    OnUnregister();
    if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(this))
        Primitive->RemoveFromCollisionScene();
    PrimaryComponentTick.UnRegisterTickFunction();
    bRegistered = false;
    World = nullptr;
}

// ---- Destruction

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
    if (bIsBeingDestroyed || IsPendingKill())
        return;
    DestroyInternal(false, bPromoteChildren);
}

// Used when the whole owner goes: passing true leaves the children attached instead of handing
// them to a new parent.
void UActorComponent::DestroyForOwner()
{
    if (bIsBeingDestroyed || IsPendingKill())
        return;
    DestroyInternal(true, false);
}

void UActorComponent::DestroyInternal(bool bDestroyingHierarchy, bool bPromoteChildren)
{
    // Set before any callback: a DestroyComponent call from inside one then returns at once, and
    // registration is refused from here on.
    bIsBeingDestroyed = true;
    OnComponentDestroyed(bDestroyingHierarchy);
    if (bHasBegunPlay)
        DispatchEndPlay(EEndPlayReason::Destroyed);
    if (bHasBeenInitialized)
    {
        bHasBeenInitialized = false;
        UninitializeComponent();
    }
    if (USceneComponent* Scene = Cast<USceneComponent>(this))
    {
        AActor* Owner = GetOwner();
        USceneComponent* Parent = Scene->GetAttachParent();
        if (!bDestroyingHierarchy)
        {
            // The children move to this component's parent, keeping where they are.
            const TArray<USceneComponent*> Children = Scene->GetAttachChildren();
            USceneComponent* NewRoot = nullptr;
            for (USceneComponent* Child : Children)
            {
                // The loop runs over a copy because moving a child can change the attachment list.
                // A child that was moved elsewhere in the meantime is skipped.
                if (!Child || Child->GetAttachParent() != Scene)
                    continue;
                if (Parent)
                    Child->AttachTo(Parent, Scene->GetAttachSocketName(), EAttachLocation::KeepWorldPosition);
                else
                {
                    Child->DetachFromParent(true);
                    // Only the first detached child with the same owner is promoted. With a parent
                    // present there is no candidate, since the children go to that parent.
                    if (!NewRoot && bPromoteChildren && Child->GetOwner() == Owner)
                        NewRoot = Child;
                }
            }
            Scene->DetachFromParent(true);
            // If this was the root, the owner gets the promoted child, or null when none
            // qualified.
            if (Owner && Owner->GetRootComponent() == Scene)
                Owner->SetRootComponent(NewRoot);
        }
        else if (Parent && Parent->GetOwner() != Owner)
        {
            // Links inside the owner can stay, as both ends go together; only a link to another
            // actor's component has to be cut.
            Scene->DetachFromParent(true);
        }
    }
    UnregisterComponent();
    MarkPendingKill();
}

// ---- Play

void UActorComponent::DispatchOnComponentCreated()
{
    if (bHasBeenCreated)
        return;
    bHasBeenCreated = true;
    OnComponentCreated();
}

void UActorComponent::DispatchInitializeComponent()
{
    if (bHasBeenInitialized || !bRegistered || IsPendingKill())
        return;
    // Set before the hook, so a call made from inside InitializeComponent does not run it again.
    bHasBeenInitialized = true;
    InitializeComponent();
}

void UActorComponent::DispatchBeginPlay()
{
    if (bHasBegunPlay || !bRegistered || IsPendingKill() || bIsBeingDestroyed)
        return;
    bHasBegunPlay = true;
    BeginPlay();
}

void UActorComponent::DispatchEndPlay(EEndPlayReason Reason)
{
    if (!bHasBegunPlay)
        return;
    // Clearing the flag first stops a nested call from ending play twice, and lets a later
    // DispatchBeginPlay start play again.
    bHasBegunPlay = false;
    EndPlay(Reason);
}

void UActorComponent::OnComponentCreated() {}

void UActorComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
    (void)bDestroyingHierarchy;
}

void UActorComponent::InitializeComponent() {}

// Raises the script event, so an override that skips this base version also silences
// ReceiveBeginPlay. EndPlay and TickComponent work the same way.
void UActorComponent::BeginPlay()
{
    ReceiveBeginPlay();
}

void UActorComponent::EndPlay(EEndPlayReason EndPlayReason)
{
    ReceiveEndPlay(EndPlayReason);
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    (void)TickType;
    (void)ThisTickFunction;
    ReceiveTick(DeltaTime);
}

// The engine's bodies of the script events do nothing; script classes override them.
void UActorComponent::ReceiveBeginPlay_Implementation() {}
void UActorComponent::ReceiveEndPlay_Implementation(EEndPlayReason EndPlayReason)
{
    (void)EndPlayReason;
}
void UActorComponent::ReceiveTick_Implementation(float DeltaSeconds)
{
    (void)DeltaSeconds;
}

// ---- Ticking and activation

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
    PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
}

bool UActorComponent::IsComponentTickEnabled() const
{
    return PrimaryComponentTick.IsTickFunctionEnabled();
}

void UActorComponent::Activate(bool bReset)
{
    // With bReset, ticking is enabled again even if the component is already active, for instance
    // after SetComponentTickEnabled(false).
    if (bReset || !bIsActive)
    {
        SetComponentTickEnabled(true);
        bIsActive = true;
    }
}

void UActorComponent::Deactivate()
{
    if (bIsActive)
    {
        SetComponentTickEnabled(false);
        bIsActive = false;
    }
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
    if (bNewActive)
        Activate(bReset);
    else
        Deactivate();
}

bool UActorComponent::ComponentHasTag(FName Tag) const
{
    // The empty name never matches, even if ComponentTags contains it.
    return !Tag.IsNone() && ComponentTags.Contains(Tag);
}
