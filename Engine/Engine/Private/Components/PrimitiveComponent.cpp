#include "Components/PrimitiveComponent.h"

#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInstanceDynamic.h"

#include <algorithm>
#include <vector>

void UPrimitiveComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(BodyInstance), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(bGenerateOverlapEvents), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(OnComponentBeginOverlap), CPF_BlueprintAssignable)
        .Property(REFLECT_MEMBER(OnComponentEndOverlap), CPF_BlueprintAssignable)
        .Function(REFLECT_MEMBER(SetCollisionEnabled), {TEXT("NewType")})
        .Function(REFLECT_MEMBER(SetCollisionProfileName), {TEXT("InCollisionProfileName")})
        .Function(REFLECT_MEMBER(SetCollisionResponseToAllChannels), {TEXT("NewResponse")})
        .Function(REFLECT_MEMBER(SetCollisionResponseToChannel), {TEXT("Channel"), TEXT("NewResponse")})
        .Function(REFLECT_MEMBER(SetSimulatePhysics), {TEXT("bSimulate")})
        .Function(REFLECT_MEMBER(AddImpulse), {TEXT("Impulse"), TEXT("BoneName"), TEXT("bVelChange")})
        .Function(REFLECT_MEMBER(AddForce), {TEXT("Force"), TEXT("BoneName"), TEXT("bAccelChange")})
        .Function(REFLECT_MEMBER(UpdateOverlaps), {TEXT("bDoNotifies")})
        .Function(REFLECT_MEMBER(CreateDynamicMaterialInstance), {TEXT("ElementIndex"), TEXT("SourceMaterial")})
        .Function(REFLECT_MEMBER(SetMaterial), {TEXT("ElementIndex"), TEXT("Material")})
        .Function(REFLECT_MEMBER(GetMaterial), {TEXT("ElementIndex")}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UPrimitiveComponent::UPrimitiveComponent()
{
    BodyInstance.SetCollisionProfileName(UCollisionProfile::BlockAllDynamic_ProfileName);
}

void UPrimitiveComponent::PostInitProperties()
{
    Super::PostInitProperties();
    BodyInstance.OwnerComponent = this;
    CacheWorldShape();
}

void UPrimitiveComponent::CacheWorldShape()
{
    bHasCachedShape = GetWorldCollisionShape(CachedShape);
    if (bHasCachedShape)
        CachedBounds = CachedShape.GetBounds();
}

void UPrimitiveComponent::BeginDestroy()
{
    RemoveFromCollisionScene();
    Super::BeginDestroy();
}

// ---- Collision settings

bool UPrimitiveComponent::IsCollisionEnabled() const
{
    const AActor* Owner = GetOwner();
    return GetCollisionEnabled() != ECollisionEnabled::NoCollision && (!Owner || Owner->GetActorEnableCollision());
}

bool UPrimitiveComponent::IsQueryCollisionEnabled() const
{
    const AActor* Owner = GetOwner();
    return CollisionEnabledHasQuery(GetCollisionEnabled()) && (!Owner || Owner->GetActorEnableCollision());
}

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled NewType)
{
    BodyInstance.SetCollisionEnabled(NewType);
}

void UPrimitiveComponent::SetCollisionProfileName(FName InCollisionProfileName)
{
    BodyInstance.SetCollisionProfileName(InCollisionProfileName);
}

void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Channel)
{
    BodyInstance.SetObjectType(Channel);
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
    BodyInstance.SetResponseToChannel(Channel, NewResponse);
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
    BodyInstance.SetResponseToAllChannels(NewResponse);
}

void UPrimitiveComponent::SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses)
{
    BodyInstance.SetResponseToChannels(NewResponses);
}

void UPrimitiveComponent::OnComponentCollisionSettingsChanged()
{
    MarkCollisionChanged();
    if (IsRegistered() && !IsPendingKill())
        UpdateOverlaps();
}

ECollisionResponse UPrimitiveComponent::GetResponseBetween(const UPrimitiveComponent* Other) const
{
    return FMath::Min(GetCollisionResponseToChannel(Other->GetCollisionObjectType()),
                      Other->GetCollisionResponseToChannel(GetCollisionObjectType()));
}

// ---- Collision state in the world

bool UPrimitiveComponent::GetCollisionShapeAt(const FTransform& Transform, FWorldCollisionShape& OutShape) const
{
    (void)Transform;
    (void)OutShape;
    return false;
}

uint64 UPrimitiveComponent::GetSpawnOrderKey() const
{
    const AActor* Owner = GetOwner();
    const uint64 ActorSerial = Owner ? static_cast<uint32>(Owner->GetSpawnSerial()) : 0u;
    return (ActorSerial << 32) | static_cast<uint32>(GetRegistrationSerial());
}

void UPrimitiveComponent::AddToCollisionScene()
{
    MarkCollisionChanged();
    UpdateCollisionState();
}

void UPrimitiveComponent::RemoveFromCollisionScene()
{
    MarkCollisionChanged();
    ClearOverlapsSilently();
    if (ProxyId != INDEX_NONE)
    {
        if (UWorld* World = GetWorld())
            World->GetCollisionScene().Remove(ProxyId);
        ProxyId = INDEX_NONE;
    }
}

void UPrimitiveComponent::UpdateCollisionState()
{
    const bool bHadShape = bHasCachedShape;
    const FWorldCollisionShape Old = CachedShape;
    CacheWorldShape();
    if (bHadShape != bHasCachedShape || (bHasCachedShape && !CachedShape.HasSameGeometry(Old)))
        MarkCollisionChanged();
    if (!IsRegistered())
        return;
    UWorld* World = GetWorld();
    if (!World)
        return;
    FCollisionScene& Scene = World->GetCollisionScene();
    if (!bHasCachedShape)
    {
        if (ProxyId != INDEX_NONE)
            Scene.Remove(ProxyId);
        ProxyId = INDEX_NONE;
        return;
    }
    if (ProxyId == INDEX_NONE)
        ProxyId = Scene.Add(this, CachedBounds, GetSpawnOrderKey());
    else
        Scene.Update(ProxyId, CachedBounds);
}

void UPrimitiveComponent::ShapeChanged(bool bUpdateOverlaps)
{
    UpdateCollisionState();
    if (bUpdateOverlaps && IsRegistered())
        UpdateOverlaps();
}

// ---- Overlaps

bool UPrimitiveComponent::CanGenerateOverlaps() const
{
    return IsRegistered() && !IsPendingKill() && !IsBeingDestroyed() && bGenerateOverlapEvents && bHasCachedShape &&
           IsQueryCollisionEnabled();
}

bool UPrimitiveComponent::ShouldOverlap(const UPrimitiveComponent* Other) const
{
    if (!Other || Other == this || !CanGenerateOverlaps() || !Other->CanGenerateOverlaps())
        return false;
    const AActor* Owner = GetOwner();
    if (Owner && Owner == Other->GetOwner())
        return false;
    if (GetWorld() != Other->GetWorld())
        return false;
    if (GetResponseBetween(Other) != ECR_Overlap)
        return false;
    return FCollisionGeometry::ShapesOverlap(CachedShape, Other->CachedShape);
}

bool UPrimitiveComponent::IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const
{
    if (!OtherComp)
        return false;
    for (const FOverlapEntry& Entry : OverlappingComponents)
        if (Entry.Holds(OtherComp))
            return true;
    return false;
}

bool UPrimitiveComponent::IsOverlappingActor(const AActor* Other) const
{
    if (!Other)
        return false;
    for (const FOverlapEntry& Entry : OverlappingComponents)
        if (UPrimitiveComponent* Comp = Entry.Component.Get(true); Comp && Comp->GetOwner() == Other)
            return true;
    return false;
}

void UPrimitiveComponent::GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const
{
    OutOverlappingComponents.Reset();
    for (const FOverlapEntry& Entry : OverlappingComponents)
        if (UPrimitiveComponent* Comp = Entry.Component.Get())
            OutOverlappingComponents.Add(Comp);
}

void UPrimitiveComponent::GetOverlappingActors(TArray<AActor*>& OutOverlappingActors, UClass* ClassFilter) const
{
    OutOverlappingActors.Reset();
    for (const FOverlapEntry& Entry : OverlappingComponents)
        if (UPrimitiveComponent* Comp = Entry.Component.Get())
            if (AActor* Actor = Comp->GetOwner(); IsValid(Actor) && (!ClassFilter || Actor->IsA(ClassFilter)))
                OutOverlappingActors.AddUnique(Actor);
}

namespace
{
bool IsLiveActor(const AActor* Actor)
{
    return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}

FHitResult MakeOverlapHit(UPrimitiveComponent* Component)
{
    FHitResult Hit;
    Hit.Component = Component;
    Hit.Actor = Component->GetOwner();
    Hit.Location = Hit.ImpactPoint = Component->GetComponentLocation();
    return Hit;
}
} // namespace

void UPrimitiveComponent::BeginComponentOverlap(UPrimitiveComponent* Other, bool bDoNotifies)
{
    AActor* MyActor = GetOwner();
    AActor* OtherActor = Other->GetOwner();
    // Actors hear of their first touching pair only.
    const bool bNotifyActors = bDoNotifies && MyActor && OtherActor && !MyActor->IsOverlappingActor(OtherActor);
    OverlappingComponents.Add({Other, Other});
    Other->OverlappingComponents.Add({this, this});
    if (!bDoNotifies)
        return;

    // Each side is told while it lives itself: a first handler that destroys its own actor (a pickup collected on
    // touch) must not cost the other side its report. What was destroyed stays readable until the frame is over.
    if (IsValid(this))
        OnComponentBeginOverlap.Broadcast(OtherActor, Other, 0, false, MakeOverlapHit(Other));
    if (IsValid(Other))
        Other->OnComponentBeginOverlap.Broadcast(MyActor, this, 0, false, MakeOverlapHit(this));
    if (!bNotifyActors)
        return;
    if (IsLiveActor(MyActor) && IsLiveActor(OtherActor))
        MyActor->NotifyActorBeginOverlap(OtherActor);
    if (IsLiveActor(MyActor) && IsLiveActor(OtherActor))
        MyActor->OnActorBeginOverlap.Broadcast(OtherActor);
    if (IsLiveActor(OtherActor) && IsLiveActor(MyActor))
        OtherActor->NotifyActorBeginOverlap(MyActor);
    if (IsLiveActor(OtherActor) && IsLiveActor(MyActor))
        OtherActor->OnActorBeginOverlap.Broadcast(MyActor);
}

void UPrimitiveComponent::EndComponentOverlap(UPrimitiveComponent* Other, bool bDoNotifies)
{
    RemoveEntryFor(OverlappingComponents, Other);
    RemoveEntryFor(Other->OverlappingComponents, this);
    if (!bDoNotifies)
        return;
    AActor* MyActor = GetOwner();
    AActor* OtherActor = Other->GetOwner();
    if (IsValid(this))
        OnComponentEndOverlap.Broadcast(OtherActor, Other, 0);
    if (IsValid(Other))
        Other->OnComponentEndOverlap.Broadcast(MyActor, this, 0);
    if (!MyActor || !OtherActor || MyActor->IsOverlappingActor(OtherActor))
        return;
    if (IsLiveActor(MyActor))
        MyActor->NotifyActorEndOverlap(OtherActor);
    if (IsLiveActor(MyActor))
        MyActor->OnActorEndOverlap.Broadcast(OtherActor);
    if (IsLiveActor(OtherActor))
        OtherActor->NotifyActorEndOverlap(MyActor);
    if (IsLiveActor(OtherActor))
        OtherActor->OnActorEndOverlap.Broadcast(MyActor);
}

void UPrimitiveComponent::RemoveEntryFor(TArray<FOverlapEntry>& Entries, const UPrimitiveComponent* Other)
{
    Entries.RemoveAll([Other](const FOverlapEntry& Entry) { return Entry.Holds(Other); });
}

void UPrimitiveComponent::ClearOverlapsSilently()
{
    const TArray<FOverlapEntry> Old = OverlappingComponents;
    OverlappingComponents.Empty();
    for (const FOverlapEntry& Entry : Old)
        if (UPrimitiveComponent* Other = Entry.Component.Get(true))
            RemoveEntryFor(Other->OverlappingComponents, this);
}

namespace
{
// The pairs an update finds: on the stack for the usual few, on the heap past that. Handlers may update overlaps
// again, so each update keeps its own. Found in no order; put in spawn order only when pairs are to begin.
class FNewOverlaps
{
public:
    using FCandidate = FCollisionScene::FCandidate;
    void Add(const FCandidate& Candidate)
    {
        if (Num < InlineCapacity)
            Inline[Num] = Candidate;
        else
        {
            if (Spilled.empty())
                Spilled.assign(Inline, Inline + InlineCapacity);
            Spilled.push_back(Candidate);
        }
        ++Num;
    }
    FCandidate* begin() { return Spilled.empty() ? Inline : Spilled.data(); }
    FCandidate* end() { return begin() + Num; }
    UPrimitiveComponent* operator[](int32 Index) { return begin()[Index].Component; }
    bool Contains(const UPrimitiveComponent* Component)
    {
        for (const FCandidate& Entry : *this)
            if (Entry.Component == Component)
                return true;
        return false;
    }
    void SortIntoSpawnOrder() { std::sort(begin(), end()); }
    int32 Num = 0;

private:
    static constexpr int32 InlineCapacity = 16;
    FCandidate Inline[InlineCapacity];
    std::vector<FCandidate> Spilled;
};

// Marks for the check whether an update changes anything: two per update (held, then found).
uint64 LastOverlapMark = 0;
// The clock of collision changes and overlap updates; every reading is a new time.
uint64 CollisionClock = 0;
// Updates whose handlers are running: pairs they found may not have begun or ended yet, so no held pair is trusted.
int32 OverlapsBeingApplied = 0;
struct FApplyingOverlaps
{
    FApplyingOverlaps() { ++OverlapsBeingApplied; }
    ~FApplyingOverlaps() { --OverlapsBeingApplied; }
};
} // namespace

void UPrimitiveComponent::MarkCollisionChanged()
{
    CollisionChangeStamp = ++CollisionClock;
    bStampedGenerateOverlapEvents = bGenerateOverlapEvents;
}

void UPrimitiveComponent::UpdateOverlaps(bool bDoNotifies)
{
    if (!IsRegistered() || IsPendingKill())
        return;
    UWorld* World = GetWorld();
    if (!World)
        return;
    // The handlers below run while this holds candidates by raw pointer.
    FGCScopeGuard Guard;

    if (bGenerateOverlapEvents != bStampedGenerateOverlapEvents)
        MarkCollisionChanged();
    // A pair whose two sides are as they were when this component's last finished update began is as that update
    // left it: held exactly when the two overlap. Only the pairs with a side that changed are tested again; a crowd
    // standing still tests nothing. Not while any update's handlers run: the pairs it found are still to begin.
    const uint64 LastUpdate = OverlapUpdateStamp;
    const bool bUnchanged = LastUpdate != 0 && CollisionChangeStamp < LastUpdate && OverlapsBeingApplied == 0;
    OverlapUpdateStamp = 0;
    uint64 Started = 0;

    // Nothing begins or ends when the pairs found are the pairs held: the passes below would only look. Each live
    // pair held is marked, and each pair found that meets a mark is counted; held pairs are one per component, so
    // when every pair found and every pair held is counted the two sets are the same.
    const uint64 Held = LastOverlapMark += 2;
    const uint64 Found = Held + 1;
    // Through the address: a component clears its pairs on both sides before its memory goes (its scene removal
    // and its destruction both do), so a pair held is a component in memory, pending kill or not.
    for (const FOverlapEntry& Entry : OverlappingComponents)
        const_cast<UPrimitiveComponent*>(Entry.Address)->OverlapMark = Held;
    const int32 NumHeld = OverlappingComponents.Num();

    FNewOverlaps NewOverlaps;
    int32 Matched = 0;
    if (CanGenerateOverlaps())
    {
        Started = ++CollisionClock;
        // Used up before any handler runs, so nested updates may share it.
        const TArray<FCollisionScene::FCandidate>& Candidates =
            World->GetCollisionScene().QueryUnorderedReused(CachedBounds);
        // This side's part of ShouldOverlap holds already; only the other side and the shapes are left. The
        // responses go first: a capsule's bounds touch the floor it only blocks, and reading two responses costs
        // less than any exact test of the shapes.
        const AActor* Owner = GetOwner();
        for (const FCollisionScene::FCandidate& Entry : Candidates)
        {
            UPrimitiveComponent* Candidate = Entry.Component;
            if (Candidate == this || !Candidate->bHasCachedShape)
                continue;
            // The flag may have been written since anyone looked: the write counts as a change from now on.
            if (Candidate->bGenerateOverlapEvents != Candidate->bStampedGenerateOverlapEvents)
                Candidate->MarkCollisionChanged();
            const bool bWasHeld = Candidate->OverlapMark == Held;
            const bool bKnown = bUnchanged && Candidate->CollisionChangeStamp < LastUpdate;
            if (bKnown ? bWasHeld && Candidate->CanGenerateOverlaps()
                       : GetResponseBetween(Candidate) == ECR_Overlap &&
                             FCollisionGeometry::ShapesOverlap(CachedShape, Candidate->CachedShape) &&
                             (!Owner || Candidate->GetOwner() != Owner) && Candidate->CanGenerateOverlaps())
            {
                NewOverlaps.Add(Entry);
                Candidate->OverlapMark = Found;
                Matched += bWasHeld;
            }
        }
    }
    if ((NewOverlaps.Num == 0 && OverlappingComponents.Num() == 0) ||
        (Matched == NumHeld && Matched == NewOverlaps.Num))
    {
        OverlapUpdateStamp = Started;
        return;
    }
    NewOverlaps.SortIntoSpawnOrder();
    FApplyingOverlaps Applying;

    // Pairs that ended, in the order they began; handlers may change the world, so each is checked again.
    const TArray<FOverlapEntry> Old = OverlappingComponents;
    for (const FOverlapEntry& Entry : Old)
    {
        if (!IsRegistered() || IsPendingKill())
            return;
        UPrimitiveComponent* Other = Entry.Component.Get(true);
        if (!Other || NewOverlaps.Contains(Other) || !IsOverlappingComponent(Other) || ShouldOverlap(Other))
            continue;
        EndComponentOverlap(Other, bDoNotifies);
    }
    // New pairs, in spawn order.
    for (int32 i = 0; i < NewOverlaps.Num; ++i)
    {
        if (!IsRegistered() || IsPendingKill())
            return;
        UPrimitiveComponent* Other = NewOverlaps[i];
        if (!IsValid(Other) || IsOverlappingComponent(Other) || !ShouldOverlap(Other))
            continue;
        BeginComponentOverlap(Other, bDoNotifies);
    }
    // An update the handlers ran here, of this component, finished later and stands.
    if (OverlapUpdateStamp == 0)
        OverlapUpdateStamp = Started;
}

// ---- Movement

bool UPrimitiveComponent::MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                                        ETeleportType Teleport)
{
    (void)Teleport;
    if (OutHit)
        *OutHit = FHitResult(1.f);
    // Before the sweep, which has no meaning along a move that is not finite.
    if (RefuseNonFinite(Delta.ContainsNaN() || NewRotation.ContainsNaN(), TEXT("A move")))
        return false;
    UWorld* World = GetWorld();
    FVector Applied = Delta;
    bool bBlocked = false;
    if (bSweep && !Delta.IsNearlyZero() && IsRegistered() && World && IsQueryCollisionEnabled())
    {
        const FVector Start = GetComponentLocation();
        const FTransform StartTransform(NewRotation, Start, GetComponentScale());
        FWorldCollisionShape Moving;
        if (GetCollisionShapeAt(StartTransform, Moving))
        {
            FWorldCollisionShape End = Moving;
            End.Center += Delta;
            TArray<UPrimitiveComponent*> Candidates;
            World->GetCollisionScene().Query(FCollisionBounds::Union(Moving.GetBounds(), End.GetBounds()), Candidates);
            const AActor* Owner = GetOwner();
            FShapeSweepHit Best;
            UPrimitiveComponent* BestComponent = nullptr;
            for (UPrimitiveComponent* Other : Candidates)
            {
                if (Other == this || (Owner && Other->GetOwner() == Owner) || !Other->IsQueryCollisionEnabled() ||
                    !Other->GetCachedWorldShape() || GetResponseBetween(Other) != ECR_Block)
                    continue;
                FShapeSweepHit Hit;
                if (!FCollisionGeometry::SweepShape(Moving, Delta, *Other->GetCachedWorldShape(), Hit))
                    continue;
                // A shape the move starts in blocks only a move further into it.
                if (Hit.bStartPenetrating && (Hit.Normal | Delta) >= 0.f)
                    continue;
                if (!BestComponent || Hit.Time < Best.Time)
                {
                    Best = Hit;
                    BestComponent = Other;
                }
            }
            if (BestComponent)
            {
                bBlocked = true;
                // Stop a little short of the contact so the next move starts clear of it.
                const float Length = Delta.Size();
                const float Time = FMath::Max(0.f, Best.Time - 0.1f / Length);
                Applied = Delta * Time;
                if (OutHit)
                {
                    OutHit->bBlockingHit = true;
                    OutHit->bStartPenetrating = Best.bStartPenetrating;
                    OutHit->Time = Time;
                    OutHit->Distance = Length * Time;
                    OutHit->TraceStart = Start;
                    OutHit->TraceEnd = Start + Delta;
                    OutHit->Location = Start + Applied;
                    OutHit->ImpactPoint = Best.ImpactPoint;
                    OutHit->Normal = OutHit->ImpactNormal = Best.Normal;
                    OutHit->Actor = BestComponent->GetOwner();
                    OutHit->Component = BestComponent;
                }
            }
        }
    }
    if (!SetWorldTransformInternal(GetComponentLocation() + Applied, NewRotation, nullptr))
        return false;
    return !bBlocked || !Applied.IsNearlyZero();
}

// ---- Physics

void UPrimitiveComponent::SetSimulatePhysics(bool bSimulate)
{
    BodyInstance.bSimulatePhysics = bSimulate;
    if (!bSimulate)
        BodyInstance.LinearVelocity = FVector::ZeroVector;
}

bool UPrimitiveComponent::IsSimulatingPhysics(FName BoneName) const
{
    (void)BoneName;
    return BodyInstance.bSimulatePhysics;
}

float UPrimitiveComponent::GetMass() const
{
    return BodyInstance.GetBodyMass();
}

void UPrimitiveComponent::AddImpulse(FVector Impulse, FName BoneName, bool bVelChange)
{
    (void)BoneName;
    const bool bSimulating = IsSimulatingPhysics();
    if (UWorld* World = GetWorld())
        World->AddPhysicsRecord({FPhysicsRecord::EKind::Impulse, GetName(),
                                 GetOwner() ? GetOwner()->GetName() : FString(), Impulse, bVelChange, bSimulating,
                                 World->GetFrameNumber()});
    if (bSimulating)
        BodyInstance.LinearVelocity += bVelChange ? Impulse : Impulse / GetMass();
}

void UPrimitiveComponent::AddForce(FVector Force, FName BoneName, bool bAccelChange)
{
    (void)BoneName;
    const bool bSimulating = IsSimulatingPhysics();
    UWorld* World = GetWorld();
    if (World)
        World->AddPhysicsRecord({FPhysicsRecord::EKind::Force, GetName(),
                                 GetOwner() ? GetOwner()->GetName() : FString(), Force, bAccelChange, bSimulating,
                                 World->GetFrameNumber()});
    if (bSimulating && World)
    {
        BodyInstance.PendingAcceleration += bAccelChange ? Force : Force / GetMass();
        World->AddBodyWithPendingForce(this);
    }
}

FVector UPrimitiveComponent::GetPhysicsLinearVelocity(FName BoneName) const
{
    (void)BoneName;
    return BodyInstance.LinearVelocity;
}

void UPrimitiveComponent::SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent, FName BoneName)
{
    (void)BoneName;
    BodyInstance.LinearVelocity = bAddToCurrent ? BodyInstance.LinearVelocity + NewVel : NewVel;
}

// ---- Materials

UMaterialInterface* UPrimitiveComponent::GetMaterial(int32 ElementIndex) const
{
    (void)ElementIndex;
    return nullptr;
}

void UPrimitiveComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
    (void)ElementIndex;
    (void)Material;
}

UMaterialInstanceDynamic* UPrimitiveComponent::CreateDynamicMaterialInstance(int32 ElementIndex,
                                                                             UMaterialInterface* SourceMaterial)
{
    if (SourceMaterial)
        SetMaterial(ElementIndex, SourceMaterial);
    UMaterialInterface* Material = GetMaterial(ElementIndex);
    UMaterialInstanceDynamic* Dynamic = Cast<UMaterialInstanceDynamic>(Material);
    if (Material && !Dynamic)
    {
        Dynamic = UMaterialInstanceDynamic::Create(Material, this);
        SetMaterial(ElementIndex, Dynamic);
    }
    return Dynamic;
}

UMaterialInstanceDynamic* UPrimitiveComponent::CreateAndSetMaterialInstanceDynamic(int32 ElementIndex)
{
    return CreateDynamicMaterialInstance(ElementIndex, nullptr);
}
