#pragma once
// An item that a collector picks up by touch: its own overlap sphere meets the sphere (or any component) of an actor
// that carries a collector; then it plays its effect and sound, raises Collect, tells its listeners and, by default,
// destroys its actor. Seeds and equipment are collectibles.
#include "Components/SceneComponent.h"

class UAkAudioEvent;
class UCollector;
class UParticleSystem;
class UPrimitiveComponent;
class USphereComponent;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCollectionSignature, UCollector*, collector);

class UCollectible : public USceneComponent
{
    REFLECTED_CLASS(UCollectible, USceneComponent)
public:
    UCollectible();

    // Not cleared by a collection: an item that stays is collected again on each new touch.
    bool bCanPickUp = true;
    UParticleSystem* uParticleSystemTemplate = nullptr;
    UAkAudioEvent* PickupSoundEvent = nullptr;
    // Such an item is never collected by touch.
    bool bRequireInteract = false;
    bool bDestroyOnCollect = true;
    float Radius = 80.0f;
    FCollectionSignature OnCollected;
    USphereComponent* CollectibleCollider = nullptr;

    void PostInitProperties() override;
    void PostLoad() override;
    void BeginPlay() override;
    // Take the engine's place: the sphere joins the world and takes Radius, or goes with the collectible.
    void OnComponentCreated() override;
    void OnComponentDestroyed(bool bDestroyingHierarchy) override;

    // The reaction to being collected; the base body does nothing. Scripts may also call it.
    NATIVE_EVENT(void, Collect, (UCollector*, collector))

    // The particle effect at the component's place, gone once it has played.
    void EmitCollectionParticle();

private:
    void OnCollectorOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                            const FHitResult& SweepResult);
};
