#pragma once
// Items for the item tests, as their assets would make them: actors with a scene root carrying a collectible, an
// item passer or a loot dropper, and players (from the character fixture) that carry a collector and a passer.
#include "Source/Combatants/Characters/CharacterTestTypes.h"

#include "Combatants/Items/Collectible.h"
#include "Combatants/Items/Equipment.h"
#include "Combatants/Items/ItemPasser.h"
#include "Combatants/Items/LootDropper.h"
#include "Combatants/Items/Seed.h"

class UAkAudioEvent;
class UParticleSystem;

// Counts what a collectible raised and broadcast.
class UCollectionSpy : public UObject
{
    REFLECTED_CLASS(UCollectionSpy, UObject)
public:
    void OnCollected(UCollector* collector);
    void Watch(UCollectible* Collectible);
    std::vector<UCollector*> Collectors;
};

class ItemFixture : public CharacterFixture
{
protected:
    void SetUp() override;

    // An item actor of Class at Location; its collectible, passer or dropper is found with Component<T>.
    AActor* SpawnItem(UClass* Class, const FVector& Location);
    template <typename T> static T* Component(const AActor* Actor)
    {
        return Actor ? Actor->FindComponentByClass<T>() : nullptr;
    }
    // How many live actors of exactly Class are in play.
    int32 CountOf(UClass* Class) const;

    // A seed actor (tagged "Seed") whose seed component, "Seed", has a sparkle and a chime and counts its Collect
    // events in Collects.
    UClass* SeedClass = nullptr;
    // The same collectible on an untagged actor.
    UClass* PebbleClass = nullptr;
    // Equipment on an actor, with nothing set.
    UClass* EquipmentClass = nullptr;
    // A physics body to carry or drop: a sphere root, simulating, colliding.
    UClass* BallClass = nullptr;
    // A player of the character fixture with an item passer "ItemPasser" (PassDelay 0.5).
    UClass* PasserPlayerClass = nullptr;
    UParticleSystem* Sparkle = nullptr;
    UAkAudioEvent* Chime = nullptr;
    UCollectionSpy* Collections = nullptr;
    static int32 Collects;
};
