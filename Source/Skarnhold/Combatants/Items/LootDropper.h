#pragma once
// Drops loot when its actor is destroyed: DropMin to DropMax actors of LootDropClass where the actor was, each flung
// at FlingAngle above the horizontal in a random direction with a random strength between the two forces. The draws
// go through the game's random seam.
#include "Components/ActorComponent.h"
#include "Templates/SubclassOf.h"

class ULootDropper;

// For native listeners (not reflected): one loot actor, as it enters the world (before its begin play).
DECLARE_MULTICAST_DELEGATE_TwoParams(FLootDroppedSignature, ULootDropper*, AActor*);

class ULootDropper : public UActorComponent
{
    REFLECTED_CLASS(ULootDropper, UActorComponent)
public:
    ULootDropper();

    TSubclassOf<AActor> LootDropClass;
    // With DropMax below DropMin, exactly DropMin drop.
    uint8 DropMin = 0;
    uint8 DropMax = 0;
    float FlingForceMax = 0.0f;
    float FlingForceMin = 0.0f;
    // Degrees above the horizontal.
    float FlingAngle = 0.0f;
    // Broadcast for each loot actor as its spawn places it, before it begins play or is flung.
    FLootDroppedSignature OnLootDropped;

    // Hears the owner's destruction from here on.
    void BeginPlay() override;

    // Bound to the owner's OnDestroyed.
    void DropLoot();
};
