/*
 * Applies an item's settings to the collecting actor when the inherited overlap handler raises
 * Collect. The weapon mesh step and the attack slot step are independent: either may find nothing
 * to work on and the other still runs.
 */
#include "Combatants/Items/Equipment.h"

#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Items/Collector.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/Actor.h"

namespace
{
const FName WeaponTag(TEXT("Weapon"));
}

void UEquipment::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(Slots), EditRW)
        .Property(REFLECT_MEMBER(WeaponMesh), EditRW)
        .Property(REFLECT_MEMBER(ReplaceWeaponMesh), EditRW)
        .Property(REFLECT_MEMBER(Durability), EditRW)
        .Function(REFLECT_MEMBER(Collect_Implementation), {TEXT("collector")}, FUNC_None)
        .Function(REFLECT_MEMBER(GetTheChildren), {TEXT("parent")}, FUNC_BlueprintCallable);
}

void UEquipment::Collect_Implementation(UCollector* collector)
{
    // Scripts can call Collect too, so the collector may be null; nothing changes then.
    AActor* Owner = collector ? collector->GetOwner() : nullptr;
    if (!Owner)
        return;
    if (ReplaceWeaponMesh)
    {
        const TArray<UActorComponent*> Tagged =
            Owner->GetComponentsByTag(UStaticMeshComponent::StaticClass(), WeaponTag);
        if (Tagged.Num() > 0)
        {
            // The query returned only static mesh components, which makes the static_cast valid.
            UStaticMeshComponent* Weapon = static_cast<UStaticMeshComponent*>(Tagged[0]);
            Weapon->SetStaticMesh(WeaponMesh);
            // False leaves the components attached to the weapon at their own visibility.
            Weapon->SetVisibility(true, false);
        }
    }
    if (UActionManager* ActionManager = Owner->FindComponentByClass<UActionManager>())
        for (const FAttackCreationDataGroup& Entry : Slots)
            ActionManager->SetActionSlotData(Entry.ActionType, Entry);
}

TArray<AActor*> UEquipment::GetTheChildren(AActor* parent)
{
    return parent ? parent->Children : TArray<AActor*>();
}
