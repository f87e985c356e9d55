#pragma once
// The player's collector: it reports every actor its overlap sphere begins to touch to whoever listens; the player
// counts the seeds among them. Collectibles find it on the actor they touch and collect themselves.
#include "Components/SceneComponent.h"

class UPrimitiveComponent;
class USphereComponent;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCollectedSignature, AActor*, collected);

class UCollector : public USceneComponent
{
    REFLECTED_CLASS(UCollector, USceneComponent)
public:
    UCollector();

    float Radius = 80.0f;
    USphereComponent* CollectorCollider = nullptr;
    FCollectedSignature OnCollectedItem;

    void PostInitProperties() override;
    void PostLoad() override;
    void BeginPlay() override;
    // Take the engine's place: the sphere joins the world and takes Radius, or goes with the collector.
    void OnComponentCreated() override;
    void OnComponentDestroyed(bool bDestroyingHierarchy) override;

    // Bound to the sphere: reports the actor whatever it is; listeners filter.
    void OnCollectibleOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                              const FHitResult& SweepResult);
};
