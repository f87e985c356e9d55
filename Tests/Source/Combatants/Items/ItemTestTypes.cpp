/*
 * Builds the assets that the item tests share and offers helpers to spawn and count them. SetUp
 * makes script classes in memory: a seed and a pebble that differ by one tag, a sword with
 * equipment, and a player with an item passer. Collections are seen in two ways: the seed
 * component's Collect override raises the static Collects, and UCollectionSpy records the
 * collector whenever a watched item fires OnCollected. A test must call Watch before the touch it
 * wants recorded.
 */
#include "Source/Combatants/Items/ItemTestTypes.h"

#include "AkAudioEvent.h"
#include "Components/SphereComponent.h"
#include "EngineUtils.h"
#include "Particles/ParticleSystem.h"

// Static, so the capture-free override can reach it; the value would carry over between tests if
// SetUp did not zero it.
int32 ItemFixture::Collects = 0;

void UCollectionSpy::Reflect(FClassBuilder& Class)
{
    // Dynamic delegates call by function name, so the handler has to be registered before Watch
    // can bind it.
    Class.Function(REFLECT_MEMBER(OnCollected), {TEXT("collector")});
}

void UCollectionSpy::OnCollected(UCollector* collector)
{
    Collectors.push_back(collector);
}

void UCollectionSpy::Watch(UCollectible* Collectible)
{
    if (Collectible)
        Collectible->OnCollected.AddDynamic(this, &UCollectionSpy::OnCollected);
}

class AItemTestBall : public AActor
{
    REFLECTED_CLASS(AItemTestBall, AActor)
public:
    AItemTestBall()
    {
        USphereComponent* Body = CreateDefaultSubobject<USphereComponent>(TEXT("Body"));
        Body->SphereRadius = 10.f;
        Body->SetCollisionProfileName(FName(TEXT("PhysicsActor")));
        Body->SetSimulatePhysics(true);
        SetRootComponent(Body);
    }
};
void AItemTestBall::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void ItemFixture::SetUp()
{
    CharacterFixture::SetUp();
    Collects = 0;
    Sparkle = NewObject<UParticleSystem>(nullptr, nullptr, FName(TEXT("P_Sparkle")));
    // Rooted objects survive garbage collection, which one of the passer tests forces.
    Sparkle->AddToRoot();
    Chime = NewObject<UAkAudioEvent>(nullptr, nullptr, FName(TEXT("Play_Chime")));
    Chime->AddToRoot();
    Collections = NewObject<UCollectionSpy>();
    Collections->AddToRoot();
    // The assets' seed component: a script class of the seed whose Collect is counted.
    UClass* SeedComponent = FScriptClassBuilder(TEXT("BP_SeedComponent"), USeed::StaticClass())
                                .Default(TEXT("uParticleSystemTemplate"), Sparkle)
                                .Default(TEXT("PickupSoundEvent"), Chime)
                                .Override(TEXT("Collect"), [](USeed*, UCollector*) { ++Collects; })
                                .Build();
    auto Collectible = [&](const TCHAR* Name, bool bTagged)
    {
        FScriptClassBuilder Builder(Name, AHitBoxTestCombatant::StaticClass());
        Builder.Construction(
            [SeedComponent](AHitBoxTestCombatant* Self)
            {
                // The component name is part of the contract: property paths such as "Seed.Radius"
                // find it by this name. The class is captured by value because this runs at later
                // spawns, after SetUp has returned.
                USceneComponent* Seed =
                    static_cast<USceneComponent*>(Self->CreateDefaultSubobject(FName(TEXT("Seed")), SeedComponent));
                Seed->AttachTo(Self->GetRootComponent());
            });
        if (bTagged)
            Builder.Defaults([](AHitBoxTestCombatant* Defaults) { Defaults->Tags.Add(FName(TEXT("Seed"))); });
        return Builder.Build();
    };
    SeedClass = Collectible(TEXT("BP_Seed"), true);
    PebbleClass = Collectible(TEXT("BP_Pebble"), false);
    EquipmentClass =
        FScriptClassBuilder(TEXT("BP_Sword"), AHitBoxTestCombatant::StaticClass())
            .Construction(
                [](AHitBoxTestCombatant* Self)
                { Self->CreateDefaultSubobject<UEquipment>(TEXT("Equipment"))->AttachTo(Self->GetRootComponent()); })
            .Build();
    BallClass = AItemTestBall::StaticClass();
    PasserPlayerClass =
        FScriptClassBuilder(TEXT("BP_PasserPlayer"), PlayerClass)
            .Construction(
                [](ABasicPlayer* Self)
                { Self->CreateDefaultSubobject<UItemPasser>(TEXT("ItemPasser"))->AttachTo(Self->GetRootComponent()); })
            .Default(TEXT("ItemPasser.PassDelay"), 0.5f)
            .Build();
}

AActor* ItemFixture::SpawnItem(UClass* Class, const FVector& Location)
{
    return World->SpawnActor<AActor>(Class, Location, FRotator::ZeroRotator);
}

int32 ItemFixture::CountOf(UClass* Class) const
{
    int32 Count = 0;
    // The class must match exactly, so derived classes are left out, as are actors already being
    // destroyed.
    for (TActorIterator<AActor> It(World); It; ++It)
        Count += It->GetClass() == Class && !It->IsActorBeingDestroyed();
    return Count;
}
