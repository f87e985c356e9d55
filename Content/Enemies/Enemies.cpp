// The level's enemies, as their assets would make them. Each type is a script class of ABasicEnemy with its own hurt
// box, action slots, animation timing and loot, possessed by its own charger controller running a charge tree
// (Enemies/ChargeTree.h) that finds a player, fights it within the type's reach and chases it further off.
//
// The Porc bites fast and often, the Trollmato raises its guard now and then before it smashes, and the
// Mignonotaur holds its gore to charge it. A killed enemy's loot dropper throws out seeds where it fell. Each goes
// by a name drawn for its kind (Enemies/EnemyNames.h).
#include "Enemies/Enemies.h"

#include "ActionSlots.h"
#include "AkAudioEvent.h"
#include "AnimGraphs.h"
#include "AttackBoxes.h"
#include "Combat/DamageResponses.h"
#include "Combat/VariableDamageMethodAttackBox.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Items/LootDropper.h"
#include "Combatants/Items/Seed.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Enemies/ChargeTree.h"
#include "Enemies/EnemyNames.h"
#include "Engine/CollisionProfile.h"
#include "Fighters.h"
#include "HurtBoxes.h"
#include "Shapes.h"
#include "SoundEvents.h"
#include "Teams.h"

namespace SkarnholdContent
{
namespace
{
// What sets one enemy type apart.
struct FEnemyDesign
{
    const TCHAR* Name = nullptr;
    // The character of the names file its names are drawn as.
    ECharacterName Names = ECharacterName::CN_MAX;
    float Health = 0.f;
    float Block = 0.f;
    float WalkSpeed = 0.f;
    float AggroDistance = 0.f;
    int32 AggroValue = 0;
    // Centre to centre, flat: where the chase stops and the attacks start.
    float Reach = 0.f;
    float TurnRate = 0.f;
    FAnimDriver Timing = {};
    uint8 DropMin = 0;
    uint8 DropMax = 0;
    TArray<FAttackCreationDataGroup> Slots = {};
    TArray<FEnemyMove> Moves = {};
};

struct FEnemyContent
{
    UClass* Seed = nullptr;
    UBlackboardData* Blackboard = nullptr;
    UClass* Enemies[static_cast<int32>(EEnemyTypes::ET_MAX)] = {};
    UClass* Controllers[static_cast<int32>(EEnemyTypes::ET_MAX)] = {};
    UBehaviorTree* Trees[static_cast<int32>(EEnemyTypes::ET_MAX)] = {};
    ECharacterName Names[static_cast<int32>(EEnemyTypes::ET_MAX)] = {};
};

FAnimDriver Timing(float WindUp, float ActionLength, float Recovery)
{
    FAnimDriver Out;
    Out.WindUp = WindUp;
    Out.ActionLength = ActionLength;
    Out.Recovery = Recovery;
    return Out;
}

// An enemy's hurt box is on the monsters' side, cries its own name and takes no knockback.
UClass* EnemyHurtBox(const FEnemyDesign& Design)
{
    const FString Name = FString::Printf(TEXT("BP_%sHurtBox"), Design.Name);
    const FString Sound = FString::Printf(TEXT("Play_%s_Hurt"), Design.Name);
    FHurtBoxDesign Box;
    Box.Name = *Name;
    Box.Team = MonstersTeam();
    Box.Health = Design.Health;
    Box.Block = Design.Block;
    Box.HurtSound = *Sound;
    Box.bKnockedBack = false;
    return MakeHurtBox(Box);
}

// The enemies' blows hit the heroes only.
UClass* EnemyAttackBox(const TCHAR* Name, UClass* Parent, float Radius, float Damage, float BlockDamage)
{
    return MakeAttackBox(Name, Parent, Damage, BlockDamage, Radius, EAttackTargets::Heroes);
}

// The Trollmato's guard: an intangible box whose block effect goes into its own queue while it lasts, stunning
// whoever strikes it.
UClass* MakeGuard()
{
    UClass* Block = FScriptClassBuilder(TEXT("BP_TrollmatoBlock"), UBlock::StaticClass())
                        .Default(TEXT("StunTime"), 0.5f)
                        .Default(TEXT("BlockSoundEvent"), SoundEvent(TEXT("Play_Trollmato_Block")))
                        .Build();
    return FScriptClassBuilder(TEXT("BP_TrollmatoGuard"), AVariableDamageMethodAttackBox::StaticClass())
        .Construction([](AVariableDamageMethodAttackBox* Self) { AddSphere(Self, 70.f); })
        .Default(TEXT("HitBoxType"), EHitBoxType::DGE_Intangible)
        .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::Timer)
        .Default(TEXT("DestroyTimer"), 0.8f)
        .Default(TEXT("DestroyOnAnimationNotify"), false)
        .Defaults(
            [Block](AVariableDamageMethodAttackBox* Defaults) {
                Defaults->EffectsToApplyToAttacker.Effects.Add(MakePermanentEffect(ECombatEventType::AllEvents, Block));
            })
        .Build();
}

TArray<FEnemyDesign> Designs()
{
    // The Porc: small, quick and weak; it bites as soon as it is close.
    UClass* Bite = EnemyAttackBox(TEXT("BP_PorcBite"), ABaseAttackBox::StaticClass(), 50.f, 5.f, 4.f);
    const FEnemyDesign Porc{.Name = TEXT("Porc"),
                            .Names = ECharacterName::CN_Porc,
                            .Health = 40.f,
                            .Block = 10.f,
                            .WalkSpeed = 380.f,
                            .AggroDistance = 1500.f,
                            .AggroValue = 3,
                            .Reach = 150.f,
                            .TurnRate = 540.f,
                            .Timing = Timing(0.1f, 0.25f, 0.2f),
                            .DropMin = 0,
                            .DropMax = 1,
                            .Slots = {MakeSlot({.Type = EActionType::AT_AttackSweep, .Box = Bite, .Cooldown = 0.5f})},
                            .Moves = {{EActionType::AT_AttackSweep, 1.f, 0.2f}}};

    // The Trollmato: slow and sturdy; now and then it raises its guard before it smashes. The names file knows no
    // Trollmatos: it goes by a Thugget's names.
    UClass* Smash = EnemyAttackBox(TEXT("BP_TrollmatoSmash"), ABaseAttackBox::StaticClass(), 70.f, 12.f, 10.f);
    UClass* Guard = MakeGuard();
    const FEnemyDesign Troll{.Name = TEXT("Trollmato"),
                             .Names = ECharacterName::CN_Thugget,
                             .Health = 90.f,
                             .Block = 40.f,
                             .WalkSpeed = 220.f,
                             .AggroDistance = 1200.f,
                             .AggroValue = 5,
                             .Reach = 170.f,
                             .TurnRate = 240.f,
                             .Timing = Timing(0.25f, 0.45f, 0.3f),
                             .DropMin = 1,
                             .DropMax = 2,
                             .Slots = {MakeSlot({.Type = EActionType::AT_AttackFocus, .Box = Smash, .Cooldown = 1.f}),
                                       MakeSlot({.Type = EActionType::AT_Block,
                                                 .Box = Guard,
                                                 .Cooldown = 2.f,
                                                 .Offset = FVector::ZeroVector,
                                                 .bAttached = true})},
                             .Moves = {{EActionType::AT_Block, 0.25f, 0.6f}, {EActionType::AT_AttackFocus, 1.f, 0.4f}}};

    // The Mignonotaur: the heaviest; it holds its gore to charge it, and stamps when it does not.
    UClass* Gore =
        EnemyAttackBox(TEXT("BP_MignonotaurGore"), AVariableDamageMethodAttackBox::StaticClass(), 70.f, 10.f, 12.f);
    UClass* Stamp = EnemyAttackBox(TEXT("BP_MignonotaurStamp"), ABaseAttackBox::StaticClass(), 90.f, 8.f, 6.f);
    const FEnemyDesign Bull{
        .Name = TEXT("Mignonotaur"),
        .Names = ECharacterName::CN_FiletMignonitaur,
        .Health = 160.f,
        .Block = 30.f,
        .WalkSpeed = 260.f,
        .AggroDistance = 1800.f,
        .AggroValue = 8,
        .Reach = 180.f,
        .TurnRate = 180.f,
        .Timing = Timing(0.5f, 0.6f, 0.4f),
        .DropMin = 2,
        .DropMax = 4,
        .Slots = {MakeSlot({.Type = EActionType::AT_AttackFocus,
                            .Box = Gore,
                            .Cooldown = 1.5f,
                            .MaxCharge = 0.45f,
                            .ChargedDamage = 2.f}),
                  MakeSlot({.Type = EActionType::AT_AttackSweep, .Box = Stamp, .Cooldown = 0.8f})},
        .Moves = {{EActionType::AT_AttackFocus, 0.6f, 0.45f}, {EActionType::AT_AttackSweep, 1.f, 0.5f}}};
    return {Porc, Troll, Bull};
}

const FEnemyContent& Content()
{
    static const FEnemyContent C = []
    {
        FEnemyContent Out;
        UAkAudioEvent* Pickup = SoundEvent(TEXT("Play_Seed_Pickup"));
        Out.Seed = FScriptClassBuilder(TEXT("BP_SeedLoot"), AActor::StaticClass())
                       .MetaData(TEXT("DisplayName"), TEXT("seed"))
                       .Construction(
                           [](AActor* Self)
                           {
                               USphereComponent* Body = Self->CreateDefaultSubobject<USphereComponent>(TEXT("Body"));
                               Body->SetSphereRadius(15.f, false);
                               Body->SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);
                               Self->SetRootComponent(Body);
                               Self->CreateDefaultSubobject<USeed>(TEXT("Seed"))->AttachTo(Body);
                           })
                       .Defaults([](AActor* Defaults) { Defaults->Tags.Add(FName(TEXT("Seed"))); })
                       .Default(TEXT("Seed.PickupSoundEvent"), Pickup)
                       .Build();
        Out.Blackboard = MakeEnemyBlackboard(TEXT("BB_Charger"), true);

        const TArray<FEnemyDesign> All = Designs();
        for (int32 Type = 0; Type < All.Num(); ++Type)
        {
            const FEnemyDesign& Design = All[Type];
            // No deviation in the search: it then draws nothing from the tree component's own stream, whose seed
            // comes from an engine-wide sequence, so a level played twice in one run repeats exactly from the game's
            // seed alone. The fight starts with a little slack over the chase's stop, so an enemy that has just
            // arrived is in reach.
            UBehaviorTree* Tree = MakeChargeTree({.Name = FString::Printf(TEXT("BT_%s"), Design.Name),
                                                  .Blackboard = Out.Blackboard,
                                                  .SearchInterval = 0.4f,
                                                  .SearchDeviation = 0.f,
                                                  .FightDistance = Design.Reach + 30.f,
                                                  .TurnRate = Design.TurnRate,
                                                  .Moves = Design.Moves,
                                                  .ChaseTo = Design.Reach,
                                                  .RepathDistance = 40.f});
            UClass* Controller =
                MakeChargerController(FString::Printf(TEXT("BP_%sController"), Design.Name), Tree, Out.Blackboard);
            UClass* Anim = MakeAnimGraph(FString::Printf(TEXT("BP_%sAnim"), Design.Name), Design.Timing);
            UClass* HurtBox = EnemyHurtBox(Design);
            FScriptClassBuilder Enemy = FighterBuilder(*FString::Printf(TEXT("BP_%s"), Design.Name),
                                                       ABasicEnemy::StaticClass(), HurtBox, Design.Slots);
            UnderAI(Enemy, Controller, Tree, Out.Blackboard)
                .Construction(
                    [](ABasicEnemy* Self)
                    {
                        Self->CreateDefaultSubobject<ULootDropper>(TEXT("LootDropper"));
                        // Pawn-channel queries pass through them; no pawn's body is a floor in any case, so none
                        // climbs onto another and stands out of its target's reach.
                        Self->GetCapsuleComponent()->SetCollisionResponseToChannel(ECollisionChannel::ECC_Pawn,
                                                                                   ECR_Ignore);
                    })
                .Default(TEXT("CharacterMovement.MaxWalkSpeedCrouched"), Design.WalkSpeed)
                .Default(TEXT("Mesh.AnimClass"), Anim)
                .Default(TEXT("AggroDistance"), Design.AggroDistance)
                .Default(TEXT("AggroValue"), Design.AggroValue)
                .Default(TEXT("LootDropper.LootDropClass"), Out.Seed)
                .Default(TEXT("LootDropper.DropMin"), Design.DropMin)
                .Default(TEXT("LootDropper.DropMax"), Design.DropMax)
                .Default(TEXT("LootDropper.FlingAngle"), 60.f)
                .Default(TEXT("LootDropper.FlingForceMin"), 150.f)
                .Default(TEXT("LootDropper.FlingForceMax"), 300.f);
            GiveDrawnName(Enemy, Design.Name, Design.Names);
            Out.Enemies[Type] = Enemy.Build();
            Out.Names[Type] = Design.Names;
            Out.Controllers[Type] = Controller;
            Out.Trees[Type] = Tree;
        }
        return Out;
    }();
    return C;
}

int32 IndexOf(EEnemyTypes Type)
{
    const int32 Index = static_cast<int32>(Type);
    return Index >= 0 && Index < static_cast<int32>(EEnemyTypes::ET_MAX) ? Index : -1;
}
} // namespace

UClass* EnemyClass(EEnemyTypes Type)
{
    const int32 Index = IndexOf(Type);
    return Index < 0 ? nullptr : Content().Enemies[Index];
}

UClass* EnemyControllerClass(EEnemyTypes Type)
{
    const int32 Index = IndexOf(Type);
    return Index < 0 ? nullptr : Content().Controllers[Index];
}

UBehaviorTree* EnemyTree(EEnemyTypes Type)
{
    const int32 Index = IndexOf(Type);
    return Index < 0 ? nullptr : Content().Trees[Index];
}

ECharacterName EnemyNameKind(EEnemyTypes Type)
{
    const int32 Index = IndexOf(Type);
    return Index < 0 ? ECharacterName::CN_MAX : Content().Names[Index];
}

UBlackboardData* EnemyBlackboard()
{
    return Content().Blackboard;
}

UClass* SeedLoot()
{
    return Content().Seed;
}
} // namespace SkarnholdContent
