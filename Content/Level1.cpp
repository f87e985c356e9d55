// The map "Level1": the party crosses a yard, a narrow bridge over a chasm and a keep, against waves of Porcs,
// Trollmatos and Mignonotaurs, fewer for a smaller party, each over at the latest a minute after its last enemy
// came. Floors are blocking slabs with nothing under them but a kill volume, so whoever
// leaves the bridge's sides falls; a fallen player comes back at the checkpoint the party last reached. The heroes,
// one for each local player or each who joined in the lobby, carry a resurrection and an item passer, the Princess
// starts with the lantern they hand round, and seeds and a sword wait on the ground. Every seat is a bot's, and the
// shared camera frames the party as the first player's view.
#include "ActionSlots.h"
#include "AttackBoxes.h"
#include "Camera/CameraComponent.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Combatants/Items/Collector.h"
#include "Combatants/Items/Equipment.h"
#include "Combatants/Items/ItemPasser.h"
#include "Combatants/Resurrection/CheckPoint.h"
#include "Combatants/Resurrection/Resurrection.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Components/BoxComponent.h"
#include "Drivers/BotPilot.h"
#include "Enemies/Enemies.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "Flow/CharacterNameComponent.h"
#include "Flow/PlayerCameraController.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/WorldSettings.h"
#include "Heroes.h"
#include "KnightAttacks.h"
#include "Level1Dialog.h"
#include "Level1Missions.h"
#include "Level1Sound.h"
#include "MatchRules.h"
#include "PartySeats.h"
#include "PauseMenu.h"
#include "PlayersGameMode.h"
#include "Shapes.h"
#include "SkarnholdContent.h"

using namespace SkarnholdContent;

namespace
{
constexpr ECharacterType PartyOrder[] = {ECharacterType::Princess, ECharacterType::Knight, ECharacterType::Assassin,
                                         ECharacterType::Golem};
const TCHAR* const PartyNames[] = {TEXT("Princess"), TEXT("Knight"), TEXT("Assassin"), TEXT("Golem")};

struct FLevel1Classes
{
    UClass* Heroes[4] = {};
    UClass* Floor = nullptr;
    UClass* KillVolume = nullptr;
    UClass* CheckPoint = nullptr;
    UClass* Lantern = nullptr;
    UClass* Sword = nullptr;
    UClass* Camera = nullptr;
    UClass* WaveGenerator = nullptr;
};

// A hero of the level: the hero (who brings its resurrection and item passer) handing items on from a little further
// off and keeping each a while longer.
UClass* LevelHero(ECharacterType Type, const TCHAR* Name, UClass* Lantern)
{
    FScriptClassBuilder Builder(FString(TEXT("BP_Level1")) + Name, HeroClass(Type));
    Builder.Default(TEXT("ItemPasser.PassDelay"), 4.f).Default(TEXT("ItemPasser.Radius"), 120.f);
    if (Type == ECharacterType::Princess)
        Builder.Default(TEXT("ItemPasser.StartWithItem"), Lantern);
    GiveCinematicInfo(Builder, Name);
    return Builder.Build();
}

const FLevel1Classes& Classes()
{
    static const FLevel1Classes C = []
    {
        FLevel1Classes Out;
        Out.Floor =
            FScriptClassBuilder(TEXT("BP_Floor"), AActor::StaticClass())
                .Construction([](AActor* Self) { AddBox(Self, TEXT("Slab"), FVector(50.f), FName(TEXT("BlockAll"))); })
                .Build();
        // Anything falling in: a player is taken by its resurrection, an enemy dies.
        Out.KillVolume =
            FScriptClassBuilder(TEXT("BP_KillVolume"), AActor::StaticClass())
                .Construction([](AActor* Self)
                              { AddBox(Self, TEXT("Volume"), FVector(50.f), FName(TEXT("OverlapOnlyPawn"))); })
                .Override(TEXT("ReceiveActorBeginOverlap"),
                          [](AActor* Self, AActor* OtherActor)
                          {
                              (void)Self;
                              // A fallen player knocked off the floor while it lies is taken too: its countdown
                              // starts again as a fall's, which brings it back at the checkpoint.
                              if (ABasicPlayer* Player = Cast<ABasicPlayer>(OtherActor))
                              {
                                  if (UResurrection* Resurrection = Player->FindComponentByClass<UResurrection>())
                                      if (!Resurrection->DeathByKillVolume)
                                          Resurrection->PlayerDeathSetup(true);
                              }
                              else if (ABasicEnemy* Enemy = Cast<ABasicEnemy>(OtherActor))
                                  if (IsValid(Enemy->HurtBox))
                                      Enemy->HurtBox->KillHurtBox();
                          })
                .Build();
        // A checkpoint becomes the party's once any player walks into its zone, and stays so until a later one.
        Out.CheckPoint =
            FScriptClassBuilder(TEXT("BP_CheckPoint"), ACheckPoint::StaticClass())
                .Construction(
                    [](ACheckPoint* Self)
                    { AddBox(Self, TEXT("Zone"), FVector(150.f, 600.f, 200.f), FName(TEXT("OverlapOnlyPawn"))); })
                .Override(TEXT("ReceiveActorBeginOverlap"),
                          [](ACheckPoint* Self, AActor* OtherActor)
                          {
                              UWorld* World = Self->GetWorld();
                              if (!Cast<ABasicPlayer>(OtherActor) || !World)
                                  return;
                              APrimaryPlayerController* First =
                                  Cast<APrimaryPlayerController>(World->GetFirstPlayerController());
                              if (First && First->CheckPointIndex < Self->CheckPointNumber)
                                  First->CheckPointIndex = Self->CheckPointNumber;
                          })
                .Build();
        // The lantern is carried and handed on; it touches nothing while it is held.
        Out.Lantern = FScriptClassBuilder(TEXT("BP_Lantern"), AActor::StaticClass())
                          .MetaData(TEXT("DisplayName"), TEXT("lantern"))
                          .Construction([](AActor* Self)
                                        { AddBox(Self, TEXT("Body"), FVector(10.f), FName(TEXT("PhysicsActor"))); })
                          .Build();
        // The sword replaces its finder's sweep with a heavier one.
        UClass* Cleave =
            MakeAttackBox(TEXT("BP_SwordCleave"), KnightAttacks().Sweep, 22.f, 14.f, 110.f, EAttackTargets::Monsters);
        const FAttackCreationDataGroup Cleaving =
            MakeSlot({.Type = EActionType::AT_AttackSweep, .Box = Cleave, .Cooldown = 0.6f});
        // The cleave takes its finder's first sweep slot under the name that slot had: a hero whose combo opens
        // with the sweep asks for that step by name, and would find no slot at all if the cleave came nameless.
        UClass* Arming =
            FScriptClassBuilder(TEXT("BP_SwordEquipment"), UEquipment::StaticClass())
                .Override(TEXT("Collect"),
                          [](UEquipment* Self, UCollector* Collector)
                          {
                              const AActor* Finder = Collector ? Collector->GetOwner() : nullptr;
                              if (const UActionManager* Manager =
                                      Finder ? Finder->FindComponentByClass<UActionManager>() : nullptr)
                                  for (FAttackCreationDataGroup& Entry : Self->Slots)
                                      if (const FAttackCreationDataGroup* Taken = Manager->Slots.FindByPredicate(
                                              [&Entry](const FAttackCreationDataGroup& Slot)
                                              { return Slot.ActionType == Entry.ActionType; }))
                                          Entry.CustomAction = Taken->CustomAction;
                              Self->UEquipment::Collect_Implementation(Collector);
                          })
                .Build();
        Out.Sword = FScriptClassBuilder(TEXT("BP_SwordPickup"), AActor::StaticClass())
                        .MetaData(TEXT("DisplayName"), TEXT("sword"))
                        .Construction(
                            [Cleaving, Arming](AActor* Self)
                            {
                                AddBox(Self, TEXT("Body"), FVector(20.f), FName(TEXT("NoCollision")));
                                if (UEquipment* Equipment =
                                        Cast<UEquipment>(Self->CreateDefaultSubobject(TEXT("Equipment"), Arming)))
                                {
                                    Equipment->AttachTo(Self->GetRootComponent());
                                    Equipment->Slots.Add(Cleaving);
                                }
                            })
                        .Build();
        Out.Camera = FScriptClassBuilder(TEXT("BP_PlayerCamera"), APlayerCameraController::StaticClass())
                         .Construction(
                             [](APlayerCameraController* Self)
                             {
                                 USceneComponent* Root = Self->CreateDefaultSubobject<USceneComponent>(TEXT("Focus"));
                                 Self->SetRootComponent(Root);
                                 UCameraComponent* Lens = Self->CreateDefaultSubobject<UCameraComponent>(TEXT("Lens"));
                                 Lens->AttachTo(Root);
                                 Lens->SetRelativeRotation(FRotator(-50.f, 0.f, 0.f));
                             })
                         .Default(TEXT("MaxCamDistance"), 2500.f)
                         .Default(TEXT("NullRadius"), 150.f)
                         .Build();
        Out.WaveGenerator = FScriptClassBuilder(TEXT("BP_WaveGenerator"), AEnemyWaveGenerator::StaticClass())
                                .Default(TEXT("SpawnRadius"), 300.f)
                                .Default(TEXT("EnemyVisionRadius"), 1500.f)
                                .Default(TEXT("WaveListRepeatCount"), 3)
                                .Default(TEXT("WaveListRepeatDelay"), 5.f)
                                .Build();
        for (int32 i = 0; i < 4; ++i)
            Out.Heroes[i] = LevelHero(PartyOrder[i], PartyNames[i], Out.Lantern);
        return Out;
    }();
    return C;
}

// What a party meets, by its size: a share of the full party's crowd, in all and at once, and a time limit: a wave is
// over at the latest this long after its last enemy has come, whatever is left standing, so a party that cannot
// clear a wave still sees the level through.
struct FWaveScale
{
    float Crowd = 1.f;
    float TimeLimit = 60.f;
};

FWaveScale WaveScaleFor(int32 Party)
{
    // Fewer heroes meet fewer enemies, though not in proportion: a lone hero has nobody to hasten its return.
    static constexpr float CrowdShares[] = {0.5f, 0.7f, 0.85f, 1.f};
    FWaveScale Scale;
    Scale.Crowd = CrowdShares[FMath::Clamp(Party, 1, 4) - 1];
    return Scale;
}

FSpawnData Spawn(EEnemyTypes Type, float Count, float Delay, const FWaveScale& Scale)
{
    FSpawnData Entry;
    Entry.SpawnPawn = EnemyClass(Type);
    Entry.Count = Count * Scale.Crowd;
    Entry.NextSpawnDelay = Delay;
    // Each pass through the list brings half as many again.
    Entry.AdditionalSpawnsPerWave = Entry.Count / 2.f;
    return Entry;
}

FWave Wave(TArray<FSpawnData> Entries, float KillShare, float SpawnDelay, int32 MaxAtOnce, const FWaveScale& Scale)
{
    FWave Out;
    Out.SpawnList = std::move(Entries);
    Out.KillCompletionPercentage = KillShare;
    Out.WaveSpawnDelay = SpawnDelay;
    Out.MaxEnemiesAtOnce = FMath::CeilToInt(static_cast<float>(MaxAtOnce) * Scale.Crowd);
    Out.WaveCompleteDelay = Scale.TimeLimit;
    return Out;
}

// A slab whose top is at Z 0, from Min to Max on the ground.
void PlaceFloor(UWorld* World, const TCHAR* Name, FVector2D Min, FVector2D Max)
{
    const FVector Centre((Min.X + Max.X) / 2.f, (Min.Y + Max.Y) / 2.f, -50.f);
    FActorSpawnParameters Params;
    Params.Name = FName(Name);
    AActor* Floor = World->SpawnActor<AActor>(Classes().Floor, Centre, FRotator::ZeroRotator, Params);
    if (UBoxComponent* Slab = Floor ? Floor->FindComponentByClass<UBoxComponent>() : nullptr)
        Slab->SetBoxExtent(FVector((Max.X - Min.X) / 2.f, (Max.Y - Min.Y) / 2.f, 50.f));
}

AActor* PlaceAt(UWorld* World, UClass* Class, const TCHAR* Name, FVector Where)
{
    FActorSpawnParameters Params;
    Params.Name = FName(Name);
    return World->SpawnActor<AActor>(Class, Where, FRotator::ZeroRotator, Params);
}

void BuildLevel1(UWorld* World)
{
    const FLevel1Classes& C = Classes();
    // No ground plane: the floors are what there is to stand on.
    if (AWorldSettings* Settings = World->GetWorldSettings())
        Settings->bHasGroundPlane = false;
    PlaceFloor(World, TEXT("Yard"), FVector2D(-600.f, -700.f), FVector2D(2400.f, 700.f));
    PlaceFloor(World, TEXT("Bridge"), FVector2D(2400.f, -160.f), FVector2D(2900.f, 160.f));
    PlaceFloor(World, TEXT("Keep"), FVector2D(2900.f, -800.f), FVector2D(5200.f, 800.f));
    // Under everything, and far wider than the floors: whatever leaves a floor ends here, however hard it was
    // knocked away.
    if (AActor* Void = PlaceAt(World, C.KillVolume, TEXT("Chasm"), FVector(2300.f, 0.f, -700.f)))
        if (UBoxComponent* Volume = Void->FindComponentByClass<UBoxComponent>())
            Volume->SetBoxExtent(FVector(12000.f, 12000.f, 300.f));

    const struct
    {
        const TCHAR* Name;
        int32 Number;
        FVector Where;
    } CheckPoints[] = {{TEXT("Gate"), 0, FVector(-300.f, 0.f, 0.f)}, {TEXT("KeepDoor"), 1, FVector(3150.f, 0.f, 0.f)}};
    for (const auto& Point : CheckPoints)
        if (ACheckPoint* Placed = Cast<ACheckPoint>(PlaceAt(World, C.CheckPoint, Point.Name, Point.Where)))
            Placed->CheckPointNumber = Point.Number;

    // The party's heroes side by side at the gate: one for each player at the machine, or each who joined in the
    // lobby (PartySeats.h).
    const TArray<FPartySeat> Seats = SeatParty(GEngine ? GEngine->GetGameInstance() : nullptr);
    const int32 Party = Seats.Num();
    for (int32 i = 0; i < Party; ++i)
    {
        const int32 Hero = static_cast<int32>(Seats[i].Hero);
        PlaceAt(World, C.Heroes[Hero], PartyNames[Hero], FVector(-300.f, -300.f + 200.f * i, 90.f));
    }

    // Seeds to grow weapons from, the sword further in.
    for (int32 i = 0; i < 4; ++i)
        PlaceAt(World, SeedLoot(), *FString::Printf(TEXT("YardSeed_%d"), i), FVector(300.f + 250.f * i, 400.f, 20.f));
    PlaceAt(World, C.Sword, TEXT("Sword"), FVector(900.f, -400.f, 20.f));

    const FWaveScale Scale = WaveScaleFor(Party);
    // The yard's generator sends Porcs, then Porcs with Trollmatos; the keep's sends all three, the Mignonotaurs last.
    if (AEnemyWaveGenerator* Yard =
            Cast<AEnemyWaveGenerator>(PlaceAt(World, C.WaveGenerator, TEXT("YardWaves"), FVector(1500.f, 0.f, 0.f))))
    {
        Yard->InitialWaveDelay = 2.f;
        Yard->WaveList.Add(Wave({Spawn(EEnemyTypes::ET_Porc, 6.f, 0.4f, Scale)}, 0.75f, 3.f, 8, Scale));
        Yard->WaveList.Add(
            Wave({Spawn(EEnemyTypes::ET_Porc, 5.f, 0.4f, Scale), Spawn(EEnemyTypes::ET_Trollmato, 3.f, 0.8f, Scale)},
                 0.8f, 4.f, 8, Scale));
    }
    if (AEnemyWaveGenerator* Keep =
            Cast<AEnemyWaveGenerator>(PlaceAt(World, C.WaveGenerator, TEXT("KeepWaves"), FVector(4200.f, 0.f, 0.f))))
    {
        Keep->InitialWaveDelay = 25.f;
        Keep->WaveList.Add(
            Wave({Spawn(EEnemyTypes::ET_Trollmato, 4.f, 0.6f, Scale), Spawn(EEnemyTypes::ET_Porc, 5.f, 0.3f, Scale)},
                 0.8f, 4.f, 10, Scale));
        Keep->WaveList.Add(
            Wave({Spawn(EEnemyTypes::ET_Mignonotaur, 3.f, 1.5f, Scale), Spawn(EEnemyTypes::ET_Porc, 6.f, 0.3f, Scale)},
                 0.9f, 0.f, 10, Scale));
    }
    PlaceAt(World, C.Camera, TEXT("PartyCamera"), FVector(-300.f, 0.f, 0.f));
    PlaceLevel1Dialog(World);
    PlaceLevel1Sound(World);
    PlaceLevel1Mission(World);
}

// The game mode's begin play, once each local player has taken the next hero: a bot takes every seat; the shared camera
// becomes the first player's view, framing every hero.
void StartLevel1(AGameMode* GameMode)
{
    UWorld* World = GameMode->GetWorld();
    if (!World)
        return;
    // Each play of the level names its enemies from the whole names file, whatever a play before it drew.
    UCharacterNameComponent::RefillCharacterNameDatabase();
    UBotPilot::SeatEveryPlayer(World);
    SetUpPauseMenu(Cast<AGameplayGameMode>(GameMode));
    // The way through the level: the yard, over the bridge, into the keep. A bot whose straight way crosses the
    // chasm takes it instead of walking off the bridge's side.
    for (APlayerController* Controller : World->GetPlayerControllers())
        if (UBotPilot* Pilot = Controller->FindComponentByClass<UBotPilot>())
            Pilot->Route = {FVector(-300.f, 0.f, 0.f), FVector(2300.f, 0.f, 0.f), FVector(3000.f, 0.f, 0.f),
                            FVector(4200.f, 0.f, 0.f)};
    TActorIterator<APlayerCameraController> Camera(World);
    if (!Camera)
        return;
    for (TActorIterator<ABasicPlayer> Hero(World); Hero; ++Hero)
        Camera->AddTarget(*Hero, 150.f);
    if (APrimaryPlayerController* First = Cast<APrimaryPlayerController>(World->GetFirstPlayerController()))
        First->SetPlayersCamera(*Camera);
}

const TCHAR* const Level1GameModeName = TEXT("BP_Level1GameMode");
} // namespace

FMapDefinition SkarnholdContent::Level1Map()
{
    return {FName(TEXT("Level1")), TEXT("The party against waves of Porcs, Trollmatos and Mignonotaurs, over a chasm"),
            &BuildLevel1, Level1GameModeName, 4};
}

UClass* SkarnholdContent::Level1GameMode()
{
    static UClass* const Class =
        MakePlayersGameMode(Level1GameModeName, AWaveLevelGameMode::StaticClass(), &StartLevel1, &GivePartyTheirHeroes);
    return Class;
}
