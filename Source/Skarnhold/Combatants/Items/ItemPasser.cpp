/*
 * Moves a single item from passer to passer. BeginPlay may spawn the first item and attach it; a
 * begin overlap then moves it to another passer, and HeldItem, the attachment and both cooldowns
 * change together. TickComponent runs the cooldown down, and DropItem releases the item when the
 * component is destroyed. The item's Owner is set at the spawn and is not changed by passes or
 * drops.
 */
#include "Combatants/Items/ItemPasser.h"

#include "Combatants/Items/ItemSphere.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace
{
// Every passer asks for this name; the world numbers the ones after the first.
const FName StartItemName(TEXT("ItemPasserItem"));
} // namespace

void UItemPasser::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(bDestroyOnCollect), EditRW)
        .Property(REFLECT_MEMBER(Radius), EditRW)
        .Property(REFLECT_MEMBER(StartWithItem), EditRW)
        .Property(REFLECT_MEMBER(PassDelay), EditRW)
        .Property(REFLECT_MEMBER(ItemPasserCollider), CPF_Transient)
        .Property(REFLECT_MEMBER(HeldItem), CPF_Transient)
        .Function(REFLECT_MEMBER(DropItem), {}, FUNC_None)
        .Function(
            REFLECT_MEMBER(OnItemPasserOverlap),
            {TEXT("OtherActor"), TEXT("OtherComp"), TEXT("OtherBodyIndex"), TEXT("bFromSweep"), TEXT("SweepResult")},
            FUNC_Private);
}

UItemPasser::UItemPasser()
{
    bWantsBeginPlay = true;
    PrimaryComponentTick.bCanEverTick = true;
    ItemPasserCollider = ItemSphere::Create(this, TEXT("ItemPasserCollider"), TEXT("ItemPasser"));
    if (ItemPasserCollider)
        ItemPasserCollider->OnComponentBeginOverlap.AddDynamic(this, &UItemPasser::OnItemPasserOverlap);
}

void UItemPasser::PostLoad()
{
    Super::PostLoad();
    if (ItemPasserCollider)
        ItemPasserCollider->SphereRadius = Radius;
}

void UItemPasser::BeginPlay()
{
    Super::BeginPlay();
    ItemSphere::Resize(ItemPasserCollider, Radius);

    UClass* ItemClass = StartWithItem.Get();
    UWorld* World = GetWorld();
    if (!ItemClass || !World)
        return;
    FActorSpawnParameters Params;
    Params.Name = StartItemName;
    Params.Owner = GetOwner();
    const FTransform AtOrigin = FTransform::Identity;
    AActor* Item = World->SpawnActor(ItemClass, &AtOrigin, Params);
    if (!Item)
        return;
    // Carried, it neither touches nor falls.
    Item->SetActorEnableCollision(false);
    // A body that simulates physics would not follow the passer it is attached to, so every
    // primitive is switched off, not just the root.
    TArray<UPrimitiveComponent*> Primitives;
    Item->GetComponents(Primitives);
    for (UPrimitiveComponent* Primitive : Primitives)
        Primitive->SetSimulatePhysics(false);
    if (IsRegistered())
    {
        // Spawned at the identity transform, the item keeps a zero offset from its new parent:
        // with the passer at (500, 0, 100) it ends up there too.
        Item->AttachRootComponentTo(this, NAME_None, EAttachLocation::KeepRelativeOffset);
        HeldItem = Item;
    }
}

void UItemPasser::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // With PassDelay 0.5 and frames of 0.2 seconds the value runs 0.3, 0.1, -0.1, so a pass is
    // possible again after the third tick.
    PassCooldown -= DeltaTime;
}

void UItemPasser::OnComponentCreated()
{
    ItemSphere::OnCreated(ItemPasserCollider, Radius);
}

void UItemPasser::OnComponentDestroyed(bool bDestroyingHierarchy)
{
    (void)bDestroyingHierarchy;
    ItemSphere::Destroy(ItemPasserCollider);
    if (HeldItem)
        DropItem();
}

void UItemPasser::OnItemPasserOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
                                      bool bFromSweep, const FHitResult& SweepResult)
{
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    // Only the giver's cooldown is tested: a passer that is still waiting can take an item.
    if (!OtherActor || !OtherComp || !IsValid(HeldItem) || PassCooldown > 0.0f)
        return;
    UItemPasser* Receiver = OtherActor->FindComponentByClass<UItemPasser>();
    // A receiver that holds an item keeps it: taking a second one would leave the first attached and untracked.
    if (!Receiver || Receiver == this || IsValid(Receiver->HeldItem))
        return;
    AActor* Item = HeldItem;
    // Attaching to the receiver also ends the attachment to this passer, so no separate detach is
    // needed.
    Item->AttachRootComponentTo(Receiver, NAME_None, EAttachLocation::SnapToTarget);
    // Both wait, so the receiver cannot hand the item straight back.
    PassCooldown = PassDelay;
    Receiver->PassCooldown = Receiver->PassDelay;
    Receiver->HeldItem = Item;
    HeldItem = nullptr;
    OnItemPassed.Broadcast(this, Receiver, Item);
}

void UItemPasser::DropItem()
{
    // The field is cleared before the validity test, so HeldItem ends null even when the item has
    // already been destroyed.
    AActor* Item = HeldItem;
    HeldItem = nullptr;
    if (!IsValid(Item))
        return;
    Item->SetActorEnableCollision(true);
    if (UPrimitiveComponent* Root = Cast<UPrimitiveComponent>(Item->GetRootComponent()))
        Root->SetSimulatePhysics(true);
    // True keeps the world position, so the item starts from where it was carried.
    Item->DetachRootComponentFromParent(true);
}
