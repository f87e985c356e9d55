/*
 * Turns the destruction of the owner into a burst of spawned actors. BeginPlay binds DropLoot to
 * the owner's OnDestroyed, so an owner destroyed before this component begins play drops nothing.
 * DropLoot draws the count once, then spawns, announces and flings the actors one by one.
 */
#include "Combatants/Items/LootDropper.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

void ULootDropper::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(LootDropClass), EditRW)
        .Property(REFLECT_MEMBER(DropMin), EditRW)
        .Property(REFLECT_MEMBER(DropMax), EditRW)
        .Property(REFLECT_MEMBER(FlingForceMax), EditRW)
        .Property(REFLECT_MEMBER(FlingForceMin), EditRW)
        .Property(REFLECT_MEMBER(FlingAngle), EditRW)
        .Function(REFLECT_MEMBER(DropLoot), {}, FUNC_None);
}

ULootDropper::ULootDropper()
{
    bWantsBeginPlay = true;
}

void ULootDropper::BeginPlay()
{
    Super::BeginPlay();
    if (AActor* Owner = GetOwner())
        Owner->OnDestroyed.AddDynamic(this, &ULootDropper::DropLoot);
}

void ULootDropper::DropLoot()
{
    AActor* Owner = GetOwner();
    UWorld* World = GetWorld();
    if (!Owner || !World)
        return;
    // rand() / 32768 stays below 1, so the extra is at most DropMax - DropMin.
    int32 Extra = 0;
    // For DropMin 2 and DropMax 4 the factor is 3: a draw of 16384 gives 1.5, cut to 1, so 3 drop;
    // a draw of 32767 gives just under 3, cut to 2, so 4 drop.
    if (DropMax >= DropMin)
        Extra = static_cast<int32>(static_cast<float>(FMath::Rand()) / 32768.0f *
                                   static_cast<float>(DropMax - DropMin + 1));
    const uint8 Count = static_cast<uint8>(DropMin + Extra);
    UClass* LootClass = LootDropClass.Get();
    for (int32 i = 0; i < Count; ++i)
    {
        const FTransform Where = Owner->GetActorTransform();
        // Heard as it enters the world: a player standing where it lands may take it in its own spawn.
        FActorSpawnParameters Params;
        Params.CustomPreSpawnInitalization = [this](AActor* Dropped) { OnLootDropped.Broadcast(this, Dropped); };
        AActor* Loot = LootClass ? World->SpawnActor(LootClass, &Where, Params) : nullptr;
        if (!Loot)
            continue;
        UPrimitiveComponent* Root = Cast<UPrimitiveComponent>(Loot->GetRootComponent());
        // Loot without a primitive root stays where it spawned and uses up no draws for a fling.
        if (!Root)
            continue;
        // The direction first, then the strength.
        const float Yaw = static_cast<float>(FMath::Rand()) / 32767.0f * 360.0f;
        // FlingAngle is the pitch: 0 flings level, 90 straight up whatever the yaw.
        const FVector Direction = FRotator(FlingAngle, Yaw, 0.0f).Vector();
        const float Magnitude =
            static_cast<float>(FMath::Rand()) / 32767.0f * (FlingForceMax - FlingForceMin) + FlingForceMin;
        // False asks for an impulse, not a change of velocity, so heavier loot leaves more slowly.
        Root->AddImpulse(Direction * Magnitude, NAME_None, false);
    }
}
