/*
 * Keeps a component's place in a tree of attached components: the stored values are relative to
 * the parent, and ComponentToWorld is derived from them. Setters end in SetWorldTransformInternal,
 * SetRelativeInternal or a direct write of the relative fields, and then PropagateTransformChange
 * refreshes this component, its descendants, their collision state and, on request, their
 * overlaps. World-space setters first convert their input into the parent's space, so they need
 * the parent's ComponentToWorld to be current. AttachTo and DetachFromParent change both ends of
 * the link, the child's AttachParent and the parent's AttachChildren, and rewrite the relative
 * values when the world position is to be kept.
 */
#include "Components/SceneComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/Engine.h"
#include "GameFramework/Actor.h"

#include <cstring>

void USceneComponent::Reflect(FClassBuilder& Class)
{
    // The attachment fields are registered with CPF_None, without edit access: a link has two
    // ends, and AttachTo and DetachFromParent are what keep AttachParent and the parent's
    // AttachChildren in step. Writing one of them alone would leave entries that the tree walks
    // skip.
    Class.Property(REFLECT_MEMBER(RelativeLocation), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(RelativeRotation), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(RelativeScale3D), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(bAbsoluteLocation), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(bAbsoluteRotation), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(bAbsoluteScale), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(bVisible), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(bHiddenInGame), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(AttachParent), CPF_None)
        .Property(REFLECT_MEMBER(AttachSocketName), CPF_None)
        .Property(REFLECT_MEMBER(AttachChildren), CPF_None)
        .Function(REFLECT_MEMBER(SetVisibility), {TEXT("bNewVisibility"), TEXT("bPropagateToChildren")})
        .Function(REFLECT_MEMBER(SetHiddenInGame), {TEXT("bNewHidden"), TEXT("bPropagateToChildren")})
        .Function(REFLECT_MEMBER(GetComponentLocation), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetComponentRotation), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetForwardVector), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetRightVector), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetUpVector), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(DoesSocketExist), {TEXT("InSocketName")}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetSocketLocation), {TEXT("InSocketName")},
                  FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

USceneComponent::USceneComponent() = default;

// ---- World transform

FTransform USceneComponent::GetParentTransform() const
{
    // The parent is asked for its socket in world space, so the result is whatever
    // ComponentToWorld the parent holds now. Update the parent before its children.
    return AttachParent ? AttachParent->GetSocketTransform(AttachSocketName, RTS_World) : FTransform::Identity;
}

// Returns the quaternion for RelativeRotation and converts again only when the rotator has changed
// since the last call. Code may therefore write RelativeRotation directly without having to
// invalidate anything.
const FQuat& USceneComponent::GetRelativeQuat()
{
    // Compared bit for bit: a rotation equal to the last one but for the sign of a zero makes its own quaternion.
    if (!bRelativeQuatMade || std::memcmp(&RelativeQuatSource, &RelativeRotation, sizeof(FRotator)) != 0)
    {
        // The flag covers the first call, when RelativeQuatSource could already match
        // RelativeRotation although no quaternion has been made from it.
        RelativeQuat = RelativeRotation.Quaternion();
        RelativeQuatSource = RelativeRotation;
        bRelativeQuatMade = true;
    }
    return RelativeQuat;
}

// Derives ComponentToWorld and WorldRotationCache for this component alone. Children keep their
// old world transforms until UpdateComponentToWorld or PropagateTransformChange runs, which lets
// callers use this for a temporary calculation.
void USceneComponent::ComputeComponentToWorld()
{
    const FTransform Relative(GetRelativeQuat(), RelativeLocation, RelativeScale3D);
    // Without a parent the relative values are the world values, so the absolute flags make no
    // difference. The rotator is copied as stored: a yaw of 270 stays 270, where a trip through
    // the quaternion would give -90.
    if (!AttachParent)
    {
        ComponentToWorld = Relative;
        WorldRotationCache = RelativeRotation;
        return;
    }
    // The relative transform is applied first and the parent's second. Under an unrotated parent
    // at X = 100 with scale 2, a relative X of 10 lands at 100 + 2 * 10 = 120.
    FTransform World = Relative * GetParentTransform();
    // Each absolute flag replaces one part of the combined result with the stored value, read as a
    // world value. In the example above, bAbsoluteLocation would put the component at X = 10,
    // still with the parent's rotation and scale applied.
    if (bAbsoluteLocation)
        World.SetLocation(RelativeLocation);
    if (bAbsoluteRotation)
        World.SetRotation(RelativeRotation.Quaternion());
    if (bAbsoluteScale)
        World.SetScale3D(RelativeScale3D);
    ComponentToWorld = World;
    // An absolute rotation keeps its exact rotator here as well; otherwise the angles have to be
    // recovered from the combined quaternion.
    WorldRotationCache = bAbsoluteRotation ? RelativeRotation : World.Rotator();
}

// Refreshes the subtree from the top down. This component must come first, because each child
// reads its parent's ComponentToWorld through GetParentTransform. A child entry counts only if it
// is not null and its own AttachParent points back here.
void USceneComponent::UpdateComponentToWorld()
{
    ComputeComponentToWorld();
    for (USceneComponent* Child : AttachChildren)
        if (Child && Child->AttachParent == this)
            Child->UpdateComponentToWorld();
}

namespace
{
// Gathers the primitives of a subtree, parents ahead of their children, under the same two-way
// link test as UpdateComponentToWorld. Component must not be null. The pointers are weak so that a
// primitive destroyed while the list is being worked through is skipped rather than touched.
void CollectPrimitives(USceneComponent* Component, TArray<TWeakObjectPtr<UPrimitiveComponent>>& Out)
{
    if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
        Out.Add(Primitive);
    for (USceneComponent* Child : Component->GetAttachChildren())
        if (Child && Child->GetAttachParent() == Component)
            CollectPrimitives(Child, Out);
}
} // namespace

// Has to follow each change of the relative values. It works in three passes: world transforms for
// the whole subtree, then collision state, then overlaps if asked for. Merging the last two would
// let one shape test its overlaps against another that still stands in its old place.
void USceneComponent::PropagateTransformChange(bool bUpdateOverlaps)
{
    UpdateComponentToWorld();
    if (AttachChildren.Num() == 0)
    {
        // The common case, one shape on its own.
        if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(this))
        {
            // Collision state goes first here too, so that the overlap update sees the shape where
            // it now is. Without children there is no list to build.
            Primitive->UpdateCollisionState();
            if (bUpdateOverlaps && Primitive->IsRegistered())
                Primitive->UpdateOverlaps();
        }
        return;
    }
    TArray<TWeakObjectPtr<UPrimitiveComponent>> Primitives;
    CollectPrimitives(this, Primitives);
    // Every shape is in place before any overlap is looked at.
    for (const TWeakObjectPtr<UPrimitiveComponent>& Primitive : Primitives)
        if (UPrimitiveComponent* P = Primitive.Get())
            P->UpdateCollisionState();
    if (!bUpdateOverlaps)
        return;
    // The weak pointers are resolved again because the collision pass, or an earlier overlap
    // update, may have destroyed a primitive. Unregistered primitives get their collision state
    // updated but no overlap update.
    for (const TWeakObjectPtr<UPrimitiveComponent>& Primitive : Primitives)
        if (UPrimitiveComponent* P = Primitive.Get(); P && P->IsRegistered())
            P->UpdateOverlaps();
}

// Returns true when the caller must give up, so it is used as "if (RefuseNonFinite(...)) return".
// Call it before storing the checked values: a NaN in a relative field would spread to the whole
// subtree with the next update.
bool USceneComponent::RefuseNonFinite(bool bNonFinite, const TCHAR* Operation) const
{
    if (!bNonFinite)
        return false;
    // The report needs an engine, the refusal does not: without GEngine the answer is the same and
    // no message appears.
    if (GEngine)
    {
        const AActor* Owner = GetOwner();
        GEngine->AddOnScreenDebugMessage(
            -1, 5.f, FColor::Red,
            FString::Printf(TEXT("%s refused on %s.%s: a transform that is not finite; it stays where it is"),
                            Operation, Owner ? *Owner->GetName() : TEXT("(no actor)"), *GetName()));
    }
    return true;
}

// Stores a world location and rotation as relative values and returns false, with nothing changed,
// if a value is not finite. ExactRotation may be null; when given, it is the rotator form of
// NewRotation and is stored as it stands wherever the stored rotation is a world rotation.
bool USceneComponent::SetWorldTransformInternal(const FVector& NewLocation, const FQuat& NewRotation,
                                                const FRotator* ExactRotation)
{
    // A caller that only moves passes the current quaternion back. The stored rotator is then left
    // alone, so repeated moves neither drift nor turn a yaw of 270 into -90.
    const bool bSameRotation = !ExactRotation && NewRotation == ComponentToWorld.GetRotation();
    FVector Location = NewLocation;
    FRotator Rotation = RelativeRotation;
    if (!AttachParent)
    {
        if (ExactRotation)
            Rotation = *ExactRotation;
        else if (!bSameRotation)
            Rotation = NewRotation.Rotator();
    }
    else
    {
        // With an unrotated, unscaled parent at X = 100, a world X of 130 is stored as 30. With
        // bAbsoluteLocation set it is stored as 130, which is how ComputeComponentToWorld will
        // read it back.
        const FTransform Parent = GetParentTransform();
        if (!bAbsoluteLocation)
            Location = Parent.InverseTransformPosition(NewLocation);
        if (!bSameRotation)
        {
            // An exact rotator is a world rotation, so it can be stored unchanged only if the
            // component ignores its parent's rotation. Otherwise the parent's rotation is taken
            // off from the left, the inverse of how the world rotation is put together.
            if (bAbsoluteRotation)
                Rotation = ExactRotation ? *ExactRotation : NewRotation.Rotator();
            else
                Rotation = (Parent.GetRotation().Inverse() * NewRotation).Rotator();
        }
    }
    // Checked where the values land, so a parent's transform cannot bring in what the arguments did not.
    if (RefuseNonFinite(NewLocation.ContainsNaN() || NewRotation.ContainsNaN() || Location.ContainsNaN() ||
                            Rotation.ContainsNaN(),
                        TEXT("A move")))
        return false;
    RelativeLocation = Location;
    RelativeRotation = Rotation;
    PropagateTransformChange();
    return true;
}

// Moves by a world-space Delta to an absolute NewRotation. The hit result, if wanted, is reset to
// time 1 before the move is tried, so it is written even when the move is refused; the return
// value tells the two apart.
bool USceneComponent::MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
                                    ETeleportType Teleport)
{
    (void)bSweep;
    (void)Teleport;
    if (OutHit)
        *OutHit = FHitResult(1.f);
    return SetWorldTransformInternal(GetComponentLocation() + Delta, NewRotation, nullptr);
}

void USceneComponent::SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    // The target is turned into an offset because MoveComponent takes one: from X = 40 to X = 100
    // it passes 60. Handing over the current rotation keeps the stored rotator untouched.
    MoveComponent(NewLocation - GetComponentLocation(), GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

// MoveComponent carries a quaternion only, so the unswept path goes around it and passes the
// rotator itself. On a component without a parent the angles then read back just as they were set.
// It must reset the hit result on its own.
void USceneComponent::SetWorldRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    if (bSweep)
    {
        MoveComponent(FVector::ZeroVector, NewRotation.Quaternion(), true, OutSweepHitResult, Teleport);
        return;
    }
    if (OutSweepHitResult)
        *OutSweepHitResult = FHitResult(1.f);
    SetWorldTransformInternal(GetComponentLocation(), NewRotation.Quaternion(), &NewRotation);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
                                                  FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (bSweep)
    {
        MoveComponent(NewLocation - GetComponentLocation(), NewRotation.Quaternion(), true, OutSweepHitResult,
                      Teleport);
        return;
    }
    if (OutSweepHitResult)
        *OutSweepHitResult = FHitResult(1.f);
    SetWorldTransformInternal(NewLocation, NewRotation.Quaternion(), &NewRotation);
}

void USceneComponent::SetWorldScale3D(FVector NewScale)
{
    if (RefuseNonFinite(NewScale.ContainsNaN(), TEXT("SetWorldScale3D")))
        return;
    // A parent's scale multiplies the relative one, so it is divided out per axis: a world scale
    // of 6 under a parent scaled by 2 is stored as 3. Where the parent's scale is 0 no relative
    // value could reach the target, and 0 is stored instead of an infinity.
    if (AttachParent && !bAbsoluteScale)
    {
        const FVector ParentScale = GetParentTransform().GetScale3D();
        auto SafeDiv = [](float A, float B) { return B == 0.f ? 0.f : A / B; };
        NewScale = FVector(SafeDiv(NewScale.X, ParentScale.X), SafeDiv(NewScale.Y, ParentScale.Y),
                           SafeDiv(NewScale.Z, ParentScale.Z));
    }
    RelativeScale3D = NewScale;
    PropagateTransformChange();
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                                        ETeleportType Teleport)
{
    // Refused whole, so no part of it lands before the rest is found wanting.
    if (RefuseNonFinite(NewTransform.ContainsNaN(), TEXT("SetWorldTransform")))
        return;
    // Same division as in SetWorldScale3D, but without its propagation: the move at the end
    // refreshes the subtree once for scale, location and rotation together.
    if (AttachParent && !bAbsoluteScale)
    {
        const FVector ParentScale = GetParentTransform().GetScale3D();
        auto SafeDiv = [](float A, float B) { return B == 0.f ? 0.f : A / B; };
        const FVector S = NewTransform.GetScale3D();
        RelativeScale3D =
            FVector(SafeDiv(S.X, ParentScale.X), SafeDiv(S.Y, ParentScale.Y), SafeDiv(S.Z, ParentScale.Z));
    }
    else
        RelativeScale3D = NewTransform.GetScale3D();
    // ComponentToWorld takes up the new scale before the move begins. Children and collision state
    // wait for PropagateTransformChange at the end of that move.
    ComputeComponentToWorld();
    SetWorldLocationAndRotation(NewTransform.GetLocation(), NewTransform.Rotator(), bSweep, OutSweepHitResult,
                                Teleport);
}

void USceneComponent::AddWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                     ETeleportType Teleport)
{
    MoveComponent(DeltaLocation, GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    // The delta stands on the left, so it turns about the world axes after the current rotation.
    // AddLocalRotation puts it on the right and turns about the component's own axes.
    const FQuat NewRotation = DeltaRotation.Quaternion() * GetComponentQuat();
    if (bSweep)
    {
        MoveComponent(FVector::ZeroVector, NewRotation, true, OutSweepHitResult, Teleport);
        return;
    }
    if (OutSweepHitResult)
        *OutSweepHitResult = FHitResult(1.f);
    // Passing a rotator makes SetWorldTransformInternal write the rotation without first comparing
    // it with the current one.
    const FRotator Exact = NewRotation.Rotator();
    SetWorldTransformInternal(GetComponentLocation(), NewRotation, &Exact);
}

// ---- Relative transform

void USceneComponent::SetRelativeInternal(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep,
                                          FHitResult* OutHit, ETeleportType Teleport)
{
    // Neither the fields nor the world transform have been touched yet. The hit result is still
    // reset, so a caller does not read an old one after a refusal.
    if (RefuseNonFinite(NewLocation.ContainsNaN() || NewRotation.ContainsNaN(), TEXT("A relative move")))
    {
        if (OutHit)
            *OutHit = FHitResult(1.f);
        return;
    }
    if (!bSweep)
    {
        if (OutHit)
            *OutHit = FHitResult(1.f);
        // Both values are stored as given, with no conversion through world space, so they read
        // back exactly.
        RelativeLocation = NewLocation;
        RelativeRotation = NewRotation;
        PropagateTransformChange();
        return;
    }
    // Sweeping moves in the world: find where the new relative transform puts the component.
    const FVector SavedLocation = RelativeLocation;
    const FRotator SavedRotation = RelativeRotation;
    RelativeLocation = NewLocation;
    RelativeRotation = NewRotation;
    ComputeComponentToWorld();
    const FVector TargetLocation = ComponentToWorld.GetLocation();
    const FQuat TargetRotation = ComponentToWorld.GetRotation();
    // The old values go back before the move, because MoveComponent measures from the present
    // position. ComputeComponentToWorld rather than UpdateComponentToWorld is used for this trial,
    // so the children never see the target early.
    RelativeLocation = SavedLocation;
    RelativeRotation = SavedRotation;
    ComputeComponentToWorld();
    MoveComponent(TargetLocation - GetComponentLocation(), TargetRotation, true, OutHit, Teleport);
}

void USceneComponent::SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                          ETeleportType Teleport)
{
    SetRelativeInternal(NewLocation, RelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                          ETeleportType Teleport)
{
    SetRelativeInternal(RelativeLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
                                                     FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    SetRelativeInternal(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeScale3D(FVector NewScale3D)
{
    if (RefuseNonFinite(NewScale3D.ContainsNaN(), TEXT("SetRelativeScale3D")))
        return;
    RelativeScale3D = NewScale3D;
    PropagateTransformChange();
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                                           ETeleportType Teleport)
{
    if (RefuseNonFinite(NewTransform.ContainsNaN(), TEXT("SetRelativeTransform")))
        return;
    // Only the field is written here; SetRelativeInternal brings ComponentToWorld and the children
    // up to date with the new scale.
    RelativeScale3D = NewTransform.GetScale3D();
    SetRelativeInternal(NewTransform.GetLocation(), NewTransform.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

FTransform USceneComponent::GetRelativeTransform() const
{
    return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D);
}

void USceneComponent::AddRelativeLocation(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                          ETeleportType Teleport)
{
    SetRelativeInternal(RelativeLocation + DeltaLocation, RelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddRelativeRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                          ETeleportType Teleport)
{
    // Adds pitch, yaw and roll each on its own, which is not the same as one turn following
    // another. Use AddLocalRotation for a turn about the component's present axes.
    SetRelativeInternal(RelativeLocation, RelativeRotation + DeltaRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                     ETeleportType Teleport)
{
    // Turns the offset from the component's own axes into the space RelativeLocation is kept in:
    // at a yaw of 90, an offset of (10, 0, 0) becomes (0, 10, 0). The component's scale does not
    // enter into it.
    const FVector LocalOffset = RelativeRotation.Quaternion().RotateVector(DeltaLocation);
    SetRelativeInternal(RelativeLocation + LocalOffset, RelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
    const FQuat NewRotation = RelativeRotation.Quaternion() * DeltaRotation.Quaternion();
    SetRelativeInternal(RelativeLocation, NewRotation.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

// ---- Sockets

bool USceneComponent::DoesSocketExist(FName InSocketName) const
{
    (void)InSocketName;
    return false;
}

// There are no named sockets here, so the name is ignored and each one resolves to the component
// itself. A child attached with a socket name therefore gets the component's own transform from
// GetParentTransform.
FTransform USceneComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
    (void)InSocketName;
    switch (TransformSpace)
    {
    case RTS_Component:
        return FTransform::Identity;
    case RTS_Actor:
        // Without an owner there is nothing to be relative to, and the world transform is
        // returned.
        if (AActor* Owner = GetOwner())
            return ComponentToWorld.GetRelativeTransform(Owner->GetActorTransform());
        return ComponentToWorld;
    case RTS_World:
    default:
        return ComponentToWorld;
    }
}

FVector USceneComponent::GetSocketLocation(FName InSocketName) const
{
    return GetSocketTransform(InSocketName, RTS_World).GetLocation();
}

FRotator USceneComponent::GetSocketRotation(FName InSocketName) const
{
    return GetSocketTransform(InSocketName, RTS_World).Rotator();
}

FQuat USceneComponent::GetSocketQuaternion(FName InSocketName) const
{
    return GetSocketTransform(InSocketName, RTS_World).GetRotation();
}

// ---- Attachment

bool USceneComponent::IsDescendantOrSelf(const USceneComponent* Component) const
{
    // Walks up from Component, so the answer is true if Component is this one or hangs anywhere
    // below it. Null gives false.
    for (const USceneComponent* C = Component; C; C = C->AttachParent)
        if (C == this)
            return true;
    return false;
}

// Returns false and changes nothing if the parent is null, this component, one of its descendants,
// or if either side is pending kill. Attaching to a descendant would close a loop, and the walks
// along AttachParent and the recursive updates would then never end.
bool USceneComponent::AttachTo(USceneComponent* Parent, FName InSocketName, EAttachLocation AttachType,
                               bool bWeldSimulatedBodies)
{
    (void)bWeldSimulatedBodies;
    if (!Parent || IsDescendantOrSelf(Parent) || Parent->IsPendingKill() || IsPendingKill())
        return false;
    // The old world transform and its rotator are kept to work out the new relative values. The
    // rotator is saved apart because the quaternion in the transform does not preserve the angles
    // as written.
    const FTransform OldWorld = ComponentToWorld;
    const FRotator OldWorldRotation = WorldRotationCache;
    // Leaving the old parent first also covers attaching again to the same parent: the entry is
    // removed and added back, not doubled.
    if (AttachParent)
        AttachParent->AttachChildren.RemoveSingle(this);
    AttachParent = Parent;
    AttachSocketName = InSocketName;
    Parent->AttachChildren.Add(this);
    switch (AttachType)
    {
    // The stored numbers stay and take on a new meaning: a component at X = 10 attached to an
    // unrotated, unscaled parent at X = 100 moves to X = 110.
    case EAttachLocation::KeepRelativeOffset:
        break;
    case EAttachLocation::KeepWorldPosition:
    {
        // AttachParent and AttachSocketName are already the new ones, so this is the new parent's
        // transform. A component at X = 150 under an unrotated, unscaled parent at X = 100 gets a
        // relative X of 50. Parts flagged absolute keep their world values, as
        // ComputeComponentToWorld expects.
        const FTransform ParentWorld = GetParentTransform();
        const FTransform Relative = OldWorld.GetRelativeTransform(ParentWorld);
        RelativeLocation = bAbsoluteLocation ? OldWorld.GetLocation() : Relative.GetLocation();
        RelativeRotation = bAbsoluteRotation ? OldWorldRotation : Relative.Rotator();
        RelativeScale3D = bAbsoluteScale ? OldWorld.GetScale3D() : Relative.GetScale3D();
        break;
    }
    // Location and rotation are cleared, while RelativeScale3D keeps its value and is from now on
    // multiplied by the new parent's scale.
    case EAttachLocation::SnapToTarget:
        RelativeLocation = FVector::ZeroVector;
        RelativeRotation = FRotator::ZeroRotator;
        break;
    }
    PropagateTransformChange();
    return true;
}

bool USceneComponent::SnapTo(USceneComponent* Parent, FName InSocketName)
{
    return AttachTo(Parent, InSocketName, EAttachLocation::SnapToTarget);
}

void USceneComponent::DetachFromParent(bool bMaintainWorldPosition, bool bCallModify)
{
    (void)bCallModify;
    if (!AttachParent)
        return;
    const FTransform OldWorld = ComponentToWorld;
    const FRotator OldWorldRotation = WorldRotationCache;
    AttachParent->AttachChildren.RemoveSingle(this);
    AttachParent = nullptr;
    AttachSocketName = NAME_None;
    // With no parent, relative and world values are the same, so the old world values can be
    // stored directly. If the position is not kept, the relative numbers become world numbers: a
    // child at relative X = 50 ends up at world X = 50.
    if (bMaintainWorldPosition)
    {
        RelativeLocation = OldWorld.GetLocation();
        RelativeRotation = OldWorldRotation;
        RelativeScale3D = OldWorld.GetScale3D();
    }
    PropagateTransformChange();
}

// Fills Children level by level, nearest first, without this component itself. What the array held
// before is discarded. Pending is the queue of components whose children are still to be listed;
// for direct children alone it runs out after one round.
void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const
{
    Children.Reset();
    TArray<const USceneComponent*> Pending{this};
    while (Pending.Num() > 0)
    {
        const USceneComponent* Current = Pending[0];
        Pending.RemoveAt(0);
        for (USceneComponent* Child : Current->AttachChildren)
        {
            if (!Child || Child->AttachParent != Current)
                continue;
            Children.Add(Child);
            if (bIncludeAllDescendants)
                Pending.Add(Child);
        }
    }
}

// Lists the ancestors from the direct parent up to the root; the array ends up empty for a
// component without a parent.
void USceneComponent::GetParentComponents(TArray<USceneComponent*>& Parents) const
{
    Parents.Reset();
    for (USceneComponent* P = AttachParent; P; P = P->AttachParent)
        Parents.Add(P);
}

bool USceneComponent::IsAttachedTo(const USceneComponent* Component) const
{
    // The walk starts at the parent, so a component does not count as attached to itself, and a
    // null argument gives false.
    for (const USceneComponent* P = AttachParent; P; P = P->AttachParent)
        if (P == Component)
            return true;
    return false;
}

// The root may belong to another actor than this component, since attachment can cross actors.
// With no parent it is this component's own owner.
AActor* USceneComponent::GetAttachmentRootActor() const
{
    const USceneComponent* Top = this;
    while (Top->AttachParent)
        Top = Top->AttachParent;
    return Top->GetOwner();
}

// ---- Visibility

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
    // Propagation overwrites the children's own flags all the way down, so their earlier mix of
    // settings is lost. Without it they are left as they are.
    bVisible = bNewVisibility;
    if (bPropagateToChildren)
        for (USceneComponent* Child : AttachChildren)
            if (Child)
                Child->SetVisibility(bNewVisibility, true);
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
    bHiddenInGame = bNewHidden;
    if (bPropagateToChildren)
        for (USceneComponent* Child : AttachChildren)
            if (Child)
                Child->SetHiddenInGame(bNewHidden, true);
}

bool USceneComponent::IsVisible() const
{
    // Looks at this component's two flags and not at its ancestors: a child of a hidden parent
    // still reports visible unless the change was propagated.
    return bVisible && !bHiddenInGame;
}
