#pragma once
// A collectible that arms whoever collects it: the collector's actor may get a new weapon mesh, and its action
// manager takes the equipment's attack data into the slots of the same action types.
#include "Combat/AttackCreationData.h"
#include "Combatants/Items/Collectible.h"

class UStaticMesh;

class UEquipment : public UCollectible
{
    REFLECTED_CLASS(UEquipment, UCollectible)
public:
    UEquipment() = default;

    // One entry per action slot; of two entries for one type, the later wins.
    TArray<FAttackCreationDataGroup> Slots;
    // Put on the first static mesh of the collector's actor tagged "Weapon".
    UStaticMesh* WeaponMesh = nullptr;
    bool ReplaceWeaponMesh = false;
    // For the assets' own use.
    int32 Durability = 0;

    void Collect_Implementation(UCollector* collector) override;

    // The actors parent owns, as a copy; empty without a parent.
    static TArray<AActor*> GetTheChildren(AActor* parent);
};
