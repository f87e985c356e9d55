#pragma once
// Carries one item actor and hands it, snapped into place, to the item passer of an actor its sphere begins to
// touch. After a pass both the giver and the taker wait their own PassDelay before they can pass again, so an item
// does not go straight back. The held item drops, with physics and collision on, when the passer goes.
#include "Components/SceneComponent.h"
#include "Templates/SubclassOf.h"

class UPrimitiveComponent;
class USphereComponent;
struct FHitResult;

class UItemPasser;

// For native listeners (not reflected): the giver, the taker and the item, once the item is the taker's.
DECLARE_MULTICAST_DELEGATE_ThreeParams(FItemPassedSignature, UItemPasser*, UItemPasser*, AActor*);

class UItemPasser : public USceneComponent
{
    REFLECTED_CLASS(UItemPasser, USceneComponent)
public:
    UItemPasser();

    // For the assets' own use.
    bool bDestroyOnCollect = false;
    float Radius = 80.0f;
    // Spawned and held at begin play.
    TSubclassOf<AActor> StartWithItem;
    // Seconds after a pass before this passer can pass again.
    float PassDelay = 0.0f;
    USphereComponent* ItemPasserCollider = nullptr;
    AActor* HeldItem = nullptr;
    // Counts down every tick, with no lower bound; the passer can pass while it is 0 or below.
    float PassCooldown = 0.0f;
    // Broadcast by the giver of each pass.
    FItemPassedSignature OnItemPassed;

    void PostLoad() override;
    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    // Take the engine's place: the sphere joins the world and takes Radius; or it goes with the passer, and the held
    // item drops.
    void OnComponentCreated() override;
    void OnComponentDestroyed(bool bDestroyingHierarchy) override;

    // Lets the held item go where it is, with collision and physics on.
    void DropItem();

private:
    void OnItemPasserOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                             const FHitResult& SweepResult);
};
