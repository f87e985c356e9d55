// The map "HeroTrial": the four player characters side by side, each played by a bot in its local player's seat,
// against a pack of grunts that stand their ground and swing at whoever comes within reach and may leave a seed when
// they go. Seeds lie between the two sides, and the Knight carries a relic to hand on. Its game mode gives
// each local player a primary player controller, the next character nobody controls, and a bot pilot.
#include "ActionSlots.h"
#include "AnimGraphs.h"
#include "AttackBoxes.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Items/ItemPasser.h"
#include "Combatants/Items/LootDropper.h"
#include "Drivers/AnimDriver.h"
#include "Drivers/BotPilot.h"
#include "Enemies/Enemies.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "Fighters.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/WorldSettings.h"
#include "Heroes.h"
#include "HurtBoxes.h"
#include "MatchRules.h"
#include "PlayersGameMode.h"
#include "Shapes.h"
#include "SkarnholdContent.h"
#include "Teams.h"

using namespace SkarnholdContent;

namespace
{
// A grunt turns to the nearest standing player within its reach and swings at it whenever its claw is ready.
void GruntThinks(ABasicEnemy* Grunt)
{
    UActionManager* Manager = Grunt->ActionManager;
    if (!Manager || !IsValid(Grunt->HurtBox) || Grunt->HurtBox->Dead)
        return;
    const ABasicPlayer* Nearest = nullptr;
    float NearestSquared = 0.f;
    for (TActorIterator<ABasicPlayer> It(Grunt->GetWorld()); It; ++It)
    {
        if (!IsValid(It->HurtBox) || It->HurtBox->Dead)
            continue;
        FVector Towards = It->GetActorLocation() - Grunt->GetActorLocation();
        Towards.Z = 0.f;
        if (!Nearest || Towards.SizeSquared() < NearestSquared)
        {
            Nearest = *It;
            NearestSquared = Towards.SizeSquared();
        }
    }
    constexpr float Reach = 150.f;
    if (!Nearest || NearestSquared > Reach * Reach)
        return;
    if (Manager->GetIfIdle())
    {
        FVector Towards = Nearest->GetActorLocation() - Grunt->GetActorLocation();
        Towards.Z = 0.f;
        Grunt->SetActorRotation(Towards.Rotation());
    }
    if (Manager->CanAttack())
    {
        Manager->ActionStart(EActionType::AT_AttackSweep, true, FString());
        Manager->ActionStart(EActionType::AT_AttackSweep, false, FString());
    }
}

// What the Knight carries and the heroes hand on.
UClass* RelicClass()
{
    static UClass* const Class = FScriptClassBuilder(TEXT("BP_Relic"), AActor::StaticClass())
                                     .MetaData(TEXT("DisplayName"), TEXT("relic"))
                                     .Construction([](AActor* Self) { AddSphere(Self, 15.f); })
                                     .Build();
    return Class;
}

UClass* GruntClass()
{
    static UClass* const Class = []
    {
        // Grunts stand their ground: hits do not knock them back.
        FHurtBoxDesign Box{TEXT("BP_GruntHurtBox"), MonstersTeam(), 50.f, 10.f, TEXT("Play_Grunt_Hurt")};
        Box.bKnockedBack = false;
        UClass* HurtBox = MakeHurtBox(Box);
        UClass* Claw =
            MakeAttackBox(TEXT("BP_GruntClaw"), ABaseAttackBox::StaticClass(), 6.f, 6.f, 70.f, EAttackTargets::Heroes);
        const TArray<FAttackCreationDataGroup> Slots = {
            MakeSlot({.Type = EActionType::AT_AttackSweep, .Box = Claw, .Cooldown = 1.5f})};
        // A slow, readable swing: the wind-up is long enough to be seen and blocked.
        FAnimDriver Timing;
        Timing.WindUp = 0.4f;
        Timing.ActionLength = 0.7f;
        Timing.Recovery = 0.3f;
        UClass* Swing = MakeAnimGraph(TEXT("ABP_Grunt"), Timing);
        return FighterBuilder(TEXT("BP_Grunt"), ABasicEnemy::StaticClass(), HurtBox, Slots)
            .Default(TEXT("CharacterMovement.MaxWalkSpeedCrouched"), 0.f)
            .Default(TEXT("Mesh.AnimClass"), Swing)
            // One grunt in two leaves a seed.
            .Construction([](ABasicEnemy* Self) { Self->CreateDefaultSubobject<ULootDropper>(TEXT("LootDropper")); })
            .Default(TEXT("LootDropper.LootDropClass"), SeedLoot())
            .Default(TEXT("LootDropper.DropMin"), static_cast<uint8>(0))
            .Default(TEXT("LootDropper.DropMax"), static_cast<uint8>(1))
            .Override(TEXT("ReceiveTick"),
                      [](ABasicEnemy* Self, float DeltaSeconds)
                      {
                          (void)DeltaSeconds;
                          GruntThinks(Self);
                      })
            .Build();
    }();
    return Class;
}

void BuildHeroTrial(UWorld* World)
{
    if (AWorldSettings* Settings = World->GetWorldSettings())
    {
        Settings->bHasGroundPlane = true;
        Settings->GroundPlaneZ = 0.f;
    }
    const struct
    {
        ECharacterType Type;
        const TCHAR* Name;
    } Heroes[] = {{ECharacterType::Princess, TEXT("Princess")},
                  {ECharacterType::Knight, TEXT("Knight")},
                  {ECharacterType::Assassin, TEXT("Assassin")},
                  {ECharacterType::Golem, TEXT("Golem")}};
    for (int32 i = 0; i < 4; ++i)
    {
        FActorSpawnParameters Params;
        Params.Name = FName(Heroes[i].Name);
        AActor* Hero = World->SpawnActor<AActor>(HeroClass(Heroes[i].Type), FVector(0.f, -450.f + 300.f * i, 90.f),
                                                 FRotator::ZeroRotator, Params);
        // The Knight sets out with the relic; its passer makes it as play begins.
        if (Hero && Heroes[i].Type == ECharacterType::Knight)
            if (UItemPasser* Passer = Hero->FindComponentByClass<UItemPasser>())
                Passer->StartWithItem = RelicClass();
        World->SpawnActor<AActor>(SeedLoot(), FVector(250.f, -450.f + 300.f * i, 20.f), FRotator::ZeroRotator);
    }
    // Two grunts in front of each of them, the second further back.
    for (int32 i = 0; i < 8; ++i)
        World->SpawnActor<AActor>(GruntClass(), FVector(500.f + 250.f * (i / 4), -450.f + 300.f * (i % 4), 90.f),
                                  FRotator(0.f, 180.f, 0.f));
}

const TCHAR* const HeroTrialGameModeName = TEXT("BP_HeroTrialGameMode");
} // namespace

FMapDefinition SkarnholdContent::HeroTrialMap()
{
    return {FName(TEXT("HeroTrial")), TEXT("The four heroes, played by bots, against a pack of grunts"),
            &BuildHeroTrial, HeroTrialGameModeName};
}

UClass* SkarnholdContent::HeroTrialGameMode()
{
    // Every seat is a bot's in this map.
    static UClass* const Class =
        MakePlayersGameMode(HeroTrialGameModeName, ADuelGameMode::StaticClass(),
                            [](AGameMode* Self) { UBotPilot::SeatEveryPlayer(Self->GetWorld()); });
    return Class;
}
