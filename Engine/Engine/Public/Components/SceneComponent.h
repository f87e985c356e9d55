#pragma once
// A component with a transform: relative to its parent (or a socket of it), and in the world.
#include "Components/ActorComponent.h"

struct FHitResult;

class USceneComponent : public UActorComponent
{
    REFLECTED_CLASS(USceneComponent, UActorComponent)
public:
    USceneComponent();

    // ---- Relative transform (to the parent's socket, or to the world without a parent)
    void SetRelativeLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
                                        FHitResult* OutSweepHitResult = nullptr,
                                        ETeleportType Teleport = ETeleportType::None);
    void SetRelativeScale3D(FVector NewScale3D);
    void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false,
                              FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
    FTransform GetRelativeTransform() const;
    void AddRelativeLocation(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    void AddRelativeRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                             ETeleportType Teleport = ETeleportType::None);
    // The offset turned by the relative rotation, added to the relative location.
    void AddLocalOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                        ETeleportType Teleport = ETeleportType::None);
    void AddLocalRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);

    // ---- World transform
    void SetWorldLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    void SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    void SetWorldScale3D(FVector NewScale);
    void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);
    void AddWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                        ETeleportType Teleport = ETeleportType::None);
    void AddWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);

    const FTransform& GetComponentTransform() const { return ComponentToWorld; }
    const FTransform& GetComponentToWorld() const { return ComponentToWorld; }
    FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
    FRotator GetComponentRotation() const { return WorldRotationCache; }
    FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
    FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
    FVector GetComponentVelocity() const { return ComponentVelocity; }
    FVector GetForwardVector() const { return ComponentToWorld.GetUnitAxis(0); }
    FVector GetRightVector() const { return ComponentToWorld.GetUnitAxis(1); }
    FVector GetUpVector() const { return ComponentToWorld.GetUnitAxis(2); }

    // Moves the component by Delta and turns it to NewRotation, in the world. With a sweep, a primitive stops
    // at the first blocking hit. Returns whether the location was set (no sweep), or whether it moved at all.
    // Every setter of the transform refuses a location, rotation or scale that is not a number or is infinite (as
    // given or as it works out, say past the float range): the component stays where it is, a warning is posted
    // and a move returns false.
    virtual bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                               FHitResult* OutHit = nullptr, ETeleportType Teleport = ETeleportType::None);

    // ---- Sockets. A plain scene component has none: a socket name gives the component's own transform.
    virtual bool DoesSocketExist(FName InSocketName) const;
    virtual bool HasAnySockets() const { return false; }
    virtual FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const;
    FVector GetSocketLocation(FName InSocketName) const;
    FRotator GetSocketRotation(FName InSocketName) const;
    FQuat GetSocketQuaternion(FName InSocketName) const;

    // ---- Attachment
    // Attaches to Parent (at a socket when named). KeepRelativeOffset keeps the relative transform as it
    // is, KeepWorldPosition keeps the world transform, SnapToTarget puts the component at the parent's
    // (socket's) location and rotation, keeping its scale. Refuses a null parent, itself and its own
    // descendants.
    bool AttachTo(USceneComponent* Parent, FName InSocketName = NAME_None,
                  EAttachLocation AttachType = EAttachLocation::KeepRelativeOffset, bool bWeldSimulatedBodies = false);
    bool SnapTo(USceneComponent* Parent, FName InSocketName = NAME_None);
    void DetachFromParent(bool bMaintainWorldPosition = false, bool bCallModify = true);
    USceneComponent* GetAttachParent() const { return AttachParent; }
    FName GetAttachSocketName() const { return AttachSocketName; }
    const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }
    void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;
    void GetParentComponents(TArray<USceneComponent*>& Parents) const;
    bool IsAttachedTo(const USceneComponent* Component) const;
    AActor* GetAttachmentRootActor() const;

    // ---- Visibility
    void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
    void ToggleVisibility(bool bPropagateToChildren = false) { SetVisibility(!bVisible, bPropagateToChildren); }
    void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
    bool IsVisible() const;

    FVector RelativeLocation;
    FRotator RelativeRotation;
    FVector RelativeScale3D = FVector(1.f);
    // Absolute parts ignore the parent.
    bool bAbsoluteLocation = false;
    bool bAbsoluteRotation = false;
    bool bAbsoluteScale = false;
    bool bVisible = true;
    bool bHiddenInGame = false;
    USceneComponent* AttachParent = nullptr;
    FName AttachSocketName;
    TArray<USceneComponent*> AttachChildren;
    FVector ComponentVelocity;

    // ---- Driven by the engine.
    // Recomputes the world transform from the parent's, for this component and everything attached below it.
    void UpdateComponentToWorld();
    // After a change of this component's transform: refreshes the collision state below it and, unless
    // told not to, the overlaps.
    void PropagateTransformChange(bool bUpdateOverlaps = true);

protected:
    // The world transform the parent (socket) gives.
    FTransform GetParentTransform() const;

private:
    bool IsDescendantOrSelf(const USceneComponent* Component) const;

protected:
    // Places the component in the world without sweeping. ExactRotation, when given, is kept as it is for a
    // component without a parent; an unchanged rotation is kept exactly. False when refused, as not finite.
    bool SetWorldTransformInternal(const FVector& NewLocation, const FQuat& NewRotation, const FRotator* ExactRotation);
    // True, after a warning naming the operation, when bNonFinite: the caller then changes nothing.
    bool RefuseNonFinite(bool bNonFinite, const TCHAR* Operation) const;

private:
    void SetRelativeInternal(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit,
                             ETeleportType Teleport);
    void ComputeComponentToWorld();
    // The quaternion of RelativeRotation, made again only when the rotation changed since the last one: most moves
    // keep the rotation, and making it takes a sine and a cosine per axis.
    const FQuat& GetRelativeQuat();

    FTransform ComponentToWorld;
    FRotator WorldRotationCache;
    FRotator RelativeQuatSource;
    FQuat RelativeQuat;
    bool bRelativeQuatMade = false;
};
