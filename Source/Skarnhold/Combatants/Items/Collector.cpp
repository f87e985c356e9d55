/*
 * Forwards the begin overlaps of one sphere to OnCollectedItem. The constructor makes and binds
 * the sphere, the start-up overrides copy Radius to it, and the destruction override removes it.
 * No collectible is called from here: UCollectible has its own overlap handler and looks for this
 * class on the other actor.
 */
#include "Combatants/Items/Collector.h"

#include "Combatants/Items/ItemSphere.h"
#include "GameFramework/Actor.h"

void UCollector::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Radius), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(CollectorCollider), CPF_BlueprintReadOnlyAccess | CPF_Transient)
        .Property(REFLECT_MEMBER(OnCollectedItem), CPF_BlueprintAssignable)
        .Function(
            REFLECT_MEMBER(OnCollectibleOverlap),
            {TEXT("OtherActor"), TEXT("OtherComp"), TEXT("OtherBodyIndex"), TEXT("bFromSweep"), TEXT("SweepResult")},
            FUNC_None);
}

UCollector::UCollector()
{
    bWantsBeginPlay = true;
    CollectorCollider = ItemSphere::Create(this, TEXT("CollectorCollider"), TEXT("Collector"));
    if (CollectorCollider)
        CollectorCollider->OnComponentBeginOverlap.AddDynamic(this, &UCollector::OnCollectibleOverlap);
}

void UCollector::PostInitProperties()
{
    Super::PostInitProperties();
    // Written straight to the field, as the sphere is not registered yet; OnComponentCreated and
    // BeginPlay go through the setter, which also updates overlaps.
    if (CollectorCollider)
        CollectorCollider->SphereRadius = Radius;
}

void UCollector::PostLoad()
{
    Super::PostLoad();
    if (CollectorCollider)
        CollectorCollider->SphereRadius = Radius;
}

void UCollector::BeginPlay()
{
    Super::BeginPlay();
    ItemSphere::Resize(CollectorCollider, Radius);
}

void UCollector::OnComponentCreated()
{
    ItemSphere::OnCreated(CollectorCollider, Radius);
}

void UCollector::OnComponentDestroyed(bool bDestroyingHierarchy)
{
    (void)bDestroyingHierarchy;
    ItemSphere::Destroy(CollectorCollider);
}

void UCollector::OnCollectibleOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
                                      bool bFromSweep, const FHitResult& SweepResult)
{
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    // Overlaps begin per component, so an actor with two components entering the sphere is
    // reported twice.
    OnCollectedItem.Broadcast(OtherActor);
}
