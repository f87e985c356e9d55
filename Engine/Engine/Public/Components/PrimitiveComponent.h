#pragma once
// A scene component with a collision shape: it overlaps, blocks, is traced against and may simulate physics.
#include "Collision/CollisionShapes.h"
#include "Components/SceneComponent.h"
#include "PhysicsEngine/BodyInstance.h"

class UMaterialInterface;
class UMaterialInstanceDynamic;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FComponentBeginOverlapSignature, AActor*, OtherActor,
                                              UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex, bool, bFromSweep,
                                              const FHitResult&, SweepResult);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FComponentEndOverlapSignature, AActor*, OtherActor, UPrimitiveComponent*,
                                               OtherComp, int32, OtherBodyIndex);

class UPrimitiveComponent : public USceneComponent
{
    REFLECTED_CLASS(UPrimitiveComponent, USceneComponent)
public:
    UPrimitiveComponent();

    // ---- Collision settings (changes refresh the overlaps of a registered component)
    void SetCollisionEnabled(ECollisionEnabled NewType);
    ECollisionEnabled GetCollisionEnabled() const { return BodyInstance.GetCollisionEnabled(); }
    // Collision on, and the owner's collision on too.
    bool IsCollisionEnabled() const;
    bool IsQueryCollisionEnabled() const;
    void SetCollisionProfileName(FName InCollisionProfileName);
    FName GetCollisionProfileName() const { return BodyInstance.GetCollisionProfileName(); }
    void SetCollisionObjectType(ECollisionChannel Channel);
    ECollisionChannel GetCollisionObjectType() const { return BodyInstance.GetObjectType(); }
    void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
    void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
    void SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses);
    ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const
    {
        return BodyInstance.GetResponseToChannel(Channel);
    }
    const FCollisionResponseContainer& GetCollisionResponseToChannels() const
    {
        return BodyInstance.GetResponseToChannels();
    }
    FBodyInstance* GetBodyInstance() { return &BodyInstance; }
    // Called after the body's settings changed.
    void OnComponentCollisionSettingsChanged();

    // ---- Overlaps
    // Recomputes which components this one overlaps: ended pairs first, then new ones in spawn order.
    void UpdateOverlaps(bool bDoNotifies = true);
    void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const;
    void GetOverlappingActors(TArray<AActor*>& OutOverlappingActors, UClass* ClassFilter = nullptr) const;
    bool IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const;
    bool IsOverlappingActor(const AActor* Other) const;
    // Whether this component takes part in overlaps now (registered, collision and overlap events on).
    bool CanGenerateOverlaps() const;

    // ---- Physics
    void SetSimulatePhysics(bool bSimulate);
    bool IsSimulatingPhysics(FName BoneName = NAME_None) const;
    // Recorded; on a simulating body the impulse changes its velocity (by Impulse / mass, or by Impulse itself
    // as a velocity change).
    void AddImpulse(FVector Impulse, FName BoneName = NAME_None, bool bVelChange = false);
    // Recorded; on a simulating body the force changes its velocity over the rest of the frame.
    void AddForce(FVector Force, FName BoneName = NAME_None, bool bAccelChange = false);
    FVector GetPhysicsLinearVelocity(FName BoneName = NAME_None) const;
    void SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent = false, FName BoneName = NAME_None);
    float GetMass() const;
    void SetEnableGravity(bool bGravityEnabled) { BodyInstance.bEnableGravity = bGravityEnabled; }

    // ---- Materials (meshes have slots; other primitives have none)
    virtual int32 GetNumMaterials() const { return 0; }
    virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const;
    virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);
    // Makes the slot's material a dynamic instance of it (or returns the dynamic instance already there);
    // none when the slot has no material.
    UMaterialInstanceDynamic* CreateDynamicMaterialInstance(int32 ElementIndex,
                                                            UMaterialInterface* SourceMaterial = nullptr);
    UMaterialInstanceDynamic* CreateAndSetMaterialInstanceDynamic(int32 ElementIndex);

    // The collision shape the component would have at Transform; false when it has none.
    virtual bool GetCollisionShapeAt(const FTransform& Transform, FWorldCollisionShape& OutShape) const;
    bool GetWorldCollisionShape(FWorldCollisionShape& OutShape) const
    {
        return GetCollisionShapeAt(GetComponentTransform(), OutShape);
    }
    // The volume used for the body's mass.
    virtual float GetShapeVolume() const { return 0.f; }

    FBodyInstance BodyInstance;
    bool bGenerateOverlapEvents = true;
    FComponentBeginOverlapSignature OnComponentBeginOverlap;
    FComponentEndOverlapSignature OnComponentEndOverlap;

    bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
                       ETeleportType Teleport = ETeleportType::None) override;
    void PostInitProperties() override;
    void BeginDestroy() override;

    // ---- Driven by the engine.
    void AddToCollisionScene();
    void RemoveFromCollisionScene();
    // Refreshes the cached world shape and the scene's bounds after a move or a change of shape.
    void UpdateCollisionState();
    const FWorldCollisionShape* GetCachedWorldShape() const { return bHasCachedShape ? &CachedShape : nullptr; }
    // Ends every overlap without notifications (the component is leaving the world).
    void ClearOverlapsSilently();
    // Something an overlap test reads changed besides the shape (the actor's collision switch): the next overlap
    // updates test this component's pairs again rather than trusting what they held.
    void MarkCollisionChanged();
    // The order of overlap candidates: the owner's spawn order, then the component's registration order.
    uint64 GetSpawnOrderKey() const;
    // Whether this and Other overlap now, all rules included.
    bool ShouldOverlap(const UPrimitiveComponent* Other) const;
    // The weaker of the two components' responses to each other's object types.
    ECollisionResponse GetResponseBetween(const UPrimitiveComponent* Other) const;

protected:
    // Shape parameters changed: refresh the collision state and, when asked, the overlaps.
    void ShapeChanged(bool bUpdateOverlaps);

private:
    friend class FCollisionScene;
    void BeginComponentOverlap(UPrimitiveComponent* Other, bool bDoNotifies);
    void EndComponentOverlap(UPrimitiveComponent* Other, bool bDoNotifies);

    // Refreshes the cached world shape and its bounds.
    void CacheWorldShape();

    // A pair held: the other component, weakly, and its address, so a search for a component compares addresses
    // and reads the object table only for the entry that matches.
    struct FOverlapEntry
    {
        TWeakObjectPtr<UPrimitiveComponent> Component;
        const UPrimitiveComponent* Address = nullptr;
        // Whether this entry holds Other (alive, or pending kill).
        bool Holds(const UPrimitiveComponent* Other) const
        {
            return Other && Address == Other && Component.Get(true) == Other;
        }
    };
    // Removes the entry for Other, if any.
    static void RemoveEntryFor(TArray<FOverlapEntry>& Entries, const UPrimitiveComponent* Other);

    TArray<FOverlapEntry> OverlappingComponents;
    FWorldCollisionShape CachedShape;
    FCollisionBounds CachedBounds;
    // Scratch of overlap updates: whether this component is held, then found, by the one running its check.
    uint64 OverlapMark = 0;
    // When anything an overlap test reads of this component last changed (its shape, settings, registration), and
    // when its last overlap update that could generate overlaps started, on one clock: a pair of two components
    // neither of which changed since the update began holds the answer that update gave it.
    uint64 CollisionChangeStamp = 0;
    uint64 OverlapUpdateStamp = 0;
    // bGenerateOverlapEvents as the stamp last saw it: the flag is a plain property, so a write is noticed here.
    bool bStampedGenerateOverlapEvents = true;
    bool bHasCachedShape = false;
    int32 ProxyId = INDEX_NONE;
};
