/*
 * Runs a pickup from the begin-overlap event of a sphere that the constructor makes and binds.
 * Radius is copied to that sphere at several stages of start-up, since loading can change it after
 * construction. The overlap handler filters the touch, then goes through effect, sound, Collect,
 * listeners and destruction in that fixed order. Subclasses such as UEquipment hook in at the
 * Collect step.
 */
#include "Combatants/Items/Collectible.h"

#include "AkAudioEvent.h"
#include "AkGameplayStatics.h"
#include "Combatants/Items/Collector.h"
#include "Combatants/Items/ItemSphere.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "Particles/ParticleSystem.h"

void UCollectible::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    // The dynamic binding in the constructor looks its handler up by name, so OnCollectorOverlap
    // has to stay registered here.
    Class.Property(REFLECT_MEMBER(bCanPickUp), EditRW)
        .Property(REFLECT_MEMBER(uParticleSystemTemplate), EditRW)
        .Property(REFLECT_MEMBER(PickupSoundEvent), EditRW)
        .Property(REFLECT_MEMBER(bRequireInteract), EditRW)
        .Property(REFLECT_MEMBER(bDestroyOnCollect), EditRW)
        .Property(REFLECT_MEMBER(Radius), EditRW)
        .Property(REFLECT_MEMBER(OnCollected), CPF_BlueprintAssignable)
        .Property(REFLECT_MEMBER(CollectibleCollider), CPF_Transient)
        .NativeEvent(REFLECT_EVENT(Collect), FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(EmitCollectionParticle), {}, FUNC_None)
        .Function(
            REFLECT_MEMBER(OnCollectorOverlap),
            {TEXT("OtherActor"), TEXT("OtherComp"), TEXT("OtherBodyIndex"), TEXT("bFromSweep"), TEXT("SweepResult")},
            FUNC_Private);
}

UCollectible::UCollectible()
{
    bWantsBeginPlay = true;
    CollectibleCollider = ItemSphere::Create(this, TEXT("CollectibleCollider"), TEXT("Pickup"));
    if (CollectibleCollider)
        CollectibleCollider->OnComponentBeginOverlap.AddDynamic(this, &UCollectible::OnCollectorOverlap);
}

void UCollectible::PostInitProperties()
{
    Super::PostInitProperties();
    if (CollectibleCollider)
        CollectibleCollider->SphereRadius = Radius;
}

// Loading puts the saved Radius in after PostInitProperties has run: with a saved 120 the sphere
// would otherwise stay at the earlier 80.
void UCollectible::PostLoad()
{
    Super::PostLoad();
    if (CollectibleCollider)
        CollectibleCollider->SphereRadius = Radius;
}

void UCollectible::BeginPlay()
{
    Super::BeginPlay();
    ItemSphere::Resize(CollectibleCollider, Radius);
}

void UCollectible::OnComponentCreated()
{
    ItemSphere::OnCreated(CollectibleCollider, Radius);
}

void UCollectible::OnComponentDestroyed(bool bDestroyingHierarchy)
{
    (void)bDestroyingHierarchy;
    ItemSphere::Destroy(CollectibleCollider);
}

void UCollectible::Collect_Implementation(UCollector* collector)
{
    (void)collector;
}

void UCollectible::EmitCollectionParticle()
{
    // Spawned at a world position and not attached, so the effect outlives the owner, which may be
    // destroyed later in the same overlap.
    UGameplayStatics::SpawnEmitterAtLocation(this, uParticleSystemTemplate, GetComponentLocation(),
                                             FRotator::ZeroRotator, true);
}

void UCollectible::OnCollectorOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
                                      bool bFromSweep, const FHitResult& SweepResult)
{
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    // Only the start of an overlap leads here, so setting bCanPickUp while a collector already
    // stands inside collects nothing until a new touch begins.
    if (!OtherActor || !OtherComp || !bCanPickUp)
        return;
    // Any part of an actor that carries a collector will do, not only the collector's own sphere.
    UCollector* Collector = OtherActor->FindComponentByClass<UCollector>();
    if (!Collector || bRequireInteract)
        return;
    EmitCollectionParticle();
    AActor* Owner = GetOwner();
    if (PickupSoundEvent && Owner)
        UAkGameplayStatics::PostEvent(PickupSoundEvent, Owner);
    // Destruction comes last, so that Collect and the listeners still find the item alive;
    // UEquipment reads its Slots during Collect.
    Collect(Collector);
    OnCollected.Broadcast(Collector);
    if (bDestroyOnCollect && Owner)
        Owner->Destroy();
}
