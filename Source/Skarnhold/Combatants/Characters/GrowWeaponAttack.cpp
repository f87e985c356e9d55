#include "Combatants/Characters/GrowWeaponAttack.h"

#include "Combat/BaseHurtBox.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Engine/World.h"

namespace
{
// The weapon grows this far ahead of the player, on ground found at most this far below that point.
constexpr float GrowDistanceAhead = 200.0f;
constexpr float GroundSearchDepth = 500.0f;
} // namespace

void AGrowWeaponAttack::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(SeedCost), EditRW)
        .Property(REFLECT_MEMBER(WeaponToGrow), EditRW)
        .NativeEvent(REFLECT_EVENT(OnFailToGrowWeapon))
        .NativeEvent(REFLECT_EVENT(OnSucceedToGrowWeapon));
}

void AGrowWeaponAttack::Initialize(FAttackScalars TheChargedParameters, ABaseHurtBox* TheAttacker,
                                   bool interruptsOthers, EActionType actionType, FString customAction)
{
    Super::Initialize(TheChargedParameters, TheAttacker, interruptsOthers, actionType, customAction);
    // Only a player grows weapons; anyone else's box does nothing here.
    ABasicPlayer* Player = Attacker ? Cast<ABasicPlayer>(Attacker->HitBoxOwner) : nullptr;
    if (!Player)
        return;
    if (Player->SeedsCollected < SeedCost)
    {
        OnFailToGrowWeapon();
        return;
    }
    const USceneComponent* Root = Player->GetRootComponent();
    UWorld* World = Attacker->GetWorld();
    if (!Root || !World)
    {
        OnFailToGrowWeapon();
        return;
    }
    const FVector Start = Root->GetComponentLocation() + Player->GetActorForwardVector() * GrowDistanceAhead;
    const FVector End = Start - FVector(0.0f, 0.0f, GroundSearchDepth);
    FHitResult Ground;
    if (!World->LineTraceSingleByChannel(Ground, Start, End, ECC_WorldDynamic) || !Ground.bBlockingHit)
    {
        OnFailToGrowWeapon();
        return;
    }
    const FRotator Rotation = Root->GetComponentRotation();
    AActor* Weapon = WeaponToGrow.Get() ? World->SpawnActor(WeaponToGrow.Get(), &Ground.Location, &Rotation) : nullptr;
    if (!Weapon)
    {
        OnFailToGrowWeapon();
        return;
    }
    Player->SeedsCollected -= SeedCost;
    OnSucceedToGrowWeapon(Weapon);
}

void AGrowWeaponAttack::OnFailToGrowWeapon_Implementation() {}

void AGrowWeaponAttack::OnSucceedToGrowWeapon_Implementation(const AActor* CreatedWeapon)
{
    (void)CreatedWeapon;
}
