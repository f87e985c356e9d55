// The level's enemies, as their assets would make them. Each type is a script class of ABasicEnemy with its own hurt
// box, action slots, animation timing and loot, possessed by its own charger controller. Their trees share a shape:
//
//   Selector, searching for a player on its service
//     Sequence, while the target is within reach: turn to it, then one of the type's attacks
//     Sequence, while there is a target: chase it until it is within reach
//
// The Porc bites fast and often, the Trollmato raises its guard now and then before it smashes, and the
// Mignonotaur holds its gore to charge it. A killed enemy's loot dropper throws out seeds where it fell.
#include "Enemies/Enemies.h"

#include "AkAudioEvent.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/DamageResponses.h"
#include "Combat/VariableDamageMethodAttackBox.h"
#include "Combatants/ActionManager.h"
#include "Combatants/BTDecorator_DistanceTo.h"
#include "Combatants/BTService_FindEnemy.h"
#include "Combatants/BTTask_ActionManager_PerformAction.h"
#include "Combatants/BTTask_RotateTowardsTarget.h"
#include "Combatants/BasicEnemy.h"
#include "Combatants/ChargerController.h"
#include "Combatants/LootDropper.h"
#include "Combatants/Seed.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Drivers/AnimDriver.h"
#include "Enemies/BTTask_ChaseTarget.h"
#include "Engine/CollisionProfile.h"
#include "Fighters.h"

namespace
{
using SkarnholdContent::AddSphere;
using SkarnholdContent::SoundEvent;

const FName TargetKey(TEXT("Target"));
const FName AggroDistanceKey(TEXT("AggroDistance"));

// One attack the tree may choose once it faces its target: tried in order, each on its own chance. An attack
// that does not charge is still held about as long as it plays, so the tree presses once per blow rather than on
// every other frame while the action manager is busy.
struct FEnemyMove
{
    EActionType Action;
    float Chance;
    float Hold;
};

// What sets one enemy type apart.
struct FEnemyDesign
{
    const TCHAR* Name;
    float Health;
    float Block;
    float WalkSpeed;
    float AggroDistance;
    int32 AggroValue;
    // Centre to centre, flat: where the chase stops and the attacks start.
    float Reach;
    float TurnRate;
    FAnimDriver Timing;
    uint8 DropMin;
    uint8 DropMax;
    TArray<FAttackCreationDataGroup> Slots;
    TArray<FEnemyMove> Moves;
};

struct FEnemyContent
{
    UClass* Seed = nullptr;
    UBlackboardData* Blackboard = nullptr;
    UClass* Enemies[static_cast<int32>(EEnemyTypes::ET_MAX)] = {};
    UClass* Controllers[static_cast<int32>(EEnemyTypes::ET_MAX)] = {};
    UBehaviorTree* Trees[static_cast<int32>(EEnemyTypes::ET_MAX)] = {};
};

// A slot of one attack box, snapped a little ahead of the enemy.
FAttackCreationDataGroup SlotOf(EActionType Type, UClass* Box, float Cooldown, float MaxCharge = 0.f,
                                float ChargedDamage = 1.f)
{
    FAttackScalars Charged;
    Charged.DamageMultiplier = ChargedDamage;
    return SkarnholdContent::GroupOf(Type, Box, Cooldown, MaxCharge, Charged);
}

// An enemy's hurt box is on the monsters' side, cries its own name and takes no knockback.
UClass* MakeHurtBox(const FEnemyDesign& Design)
{
    const FString Name = FString::Printf(TEXT("BP_%sHurtBox"), Design.Name);
    const FString Sound = FString::Printf(TEXT("Play_%s_Hurt"), Design.Name);
    SkarnholdContent::FHurtBoxDesign Box;
    Box.Name = *Name;
    Box.Team = SkarnholdContent::SharedFighting().Monsters;
    Box.Health = Design.Health;
    Box.Block = Design.Block;
    Box.HurtSound = *Sound;
    Box.bKnockedBack = false;
    return SkarnholdContent::MakeHurtBox(Box);
}

// The enemies' blows hit the heroes only.
UClass* MakeAttackBox(const TCHAR* Name, UClass* Parent, float Radius, float Damage, float BlockDamage)
{
    return SkarnholdContent::MakeAttackBox(Name, Parent, Damage, BlockDamage, Radius,
                                           SkarnholdContent::EAttackTargets::Heroes);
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

UBehaviorTree* MakeTree(const FEnemyDesign& Design, UBlackboardData* Blackboard)
{
    UBehaviorTree* Tree =
        NewObject<UBehaviorTree>(nullptr, nullptr, FName(*FString::Printf(TEXT("BT_%s"), Design.Name)));
    Tree->BlackboardAsset = Blackboard;
    FBehaviorTreeBuilder B(*Tree);
    UBTComposite_Selector* Root = B.Root<UBTComposite_Selector>();
    UBTService_FindEnemy* Find = B.Service<UBTService_FindEnemy>(*Root);
    Find->AggroDistanceKey.SelectedKeyName = AggroDistanceKey;
    Find->TargetKey.SelectedKeyName = TargetKey;
    // Enemies never hunt each other.
    Find->IgnoreActors = ABasicEnemy::StaticClass();
    Find->Interval = 0.4f;
    // No deviation: the search then draws nothing from the tree component's own stream, whose seed comes from an
    // engine-wide sequence, so a level played twice in one run repeats exactly from the game's seed alone.
    Find->RandomDeviation = 0.f;

    UBTComposite_Sequence* Fight = B.Child<UBTComposite_Sequence>(*Root);
    Fight->NodeName = TEXT("Fight");
    UBTDecorator_DistanceTo* InReach = B.Decorator<UBTDecorator_DistanceTo>(*Fight);
    InReach->TargetKey.SelectedKeyName = TargetKey;
    // A little slack over the chase's stop, so an enemy that has just arrived is in reach.
    InReach->DistanceLessThan = Design.Reach + 30.f;
    UBTTask_RotateTowardsTarget* Face = B.Child<UBTTask_RotateTowardsTarget>(*Fight);
    Face->Target.SelectedKeyName = TargetKey;
    Face->RotationRate = Design.TurnRate;
    UBTComposite_Selector* Attack = B.Child<UBTComposite_Selector>(*Fight);
    Attack->NodeName = TEXT("Attack");
    for (const FEnemyMove& Move : Design.Moves)
    {
        UBTTask_ActionManager_PerformAction* Perform = B.Child<UBTTask_ActionManager_PerformAction>(*Attack);
        Perform->Action = Move.Action;
        Perform->PerformChance = Move.Chance;
        Perform->ChargeAmount = Move.Hold;
    }

    UBTComposite_Sequence* Hunt = B.Child<UBTComposite_Sequence>(*Root);
    Hunt->NodeName = TEXT("Hunt");
    // Holds only while the key names an actor: the leash is the search radius's business.
    UBTDecorator_DistanceTo* HasTarget = B.Decorator<UBTDecorator_DistanceTo>(*Hunt);
    HasTarget->TargetKey.SelectedKeyName = TargetKey;
    HasTarget->DistanceLessThan = 1.0e6f;
    UBTTask_ChaseTarget* Chase = B.Child<UBTTask_ChaseTarget>(*Hunt);
    Chase->Target.SelectedKeyName = TargetKey;
    Chase->AcceptanceRadius = Design.Reach;
    Chase->RepathDistance = 40.f;
    return Tree;
}

TArray<FEnemyDesign> Designs()
{
    TArray<FEnemyDesign> Out;
    {
        // The Porc: small, quick and weak; it bites as soon as it is close.
        FEnemyDesign Porc{TEXT("Porc"), 40.f, 10.f, 380.f, 1500.f, 3, 150.f, 540.f, {}, 0, 1, {}, {}};
        Porc.Timing.WindUp = 0.1f;
        Porc.Timing.ActionLength = 0.25f;
        Porc.Timing.Recovery = 0.2f;
        UClass* Bite = MakeAttackBox(TEXT("BP_PorcBite"), ABaseAttackBox::StaticClass(), 50.f, 5.f, 4.f);
        Porc.Slots.Add(SlotOf(EActionType::AT_AttackSweep, Bite, 0.5f));
        Porc.Moves.Add({EActionType::AT_AttackSweep, 1.f, 0.2f});
        Out.Add(Porc);
    }
    {
        // The Trollmato: slow and sturdy; now and then it raises its guard before it smashes.
        FEnemyDesign Troll{TEXT("Trollmato"), 90.f, 40.f, 220.f, 1200.f, 5, 170.f, 240.f, {}, 1, 2, {}, {}};
        Troll.Timing.WindUp = 0.25f;
        Troll.Timing.ActionLength = 0.45f;
        Troll.Timing.Recovery = 0.3f;
        UClass* Smash = MakeAttackBox(TEXT("BP_TrollmatoSmash"), ABaseAttackBox::StaticClass(), 70.f, 12.f, 10.f);
        Troll.Slots.Add(SlotOf(EActionType::AT_AttackFocus, Smash, 1.f));
        FAttackCreationDataGroup Guard = SlotOf(EActionType::AT_Block, MakeGuard(), 2.f);
        Guard.AttackCreationData[0].ShouldAttemptSnap = false;
        Guard.AttackCreationData[0].ShouldAttemptAttach = true;
        Guard.AttackCreationData[0].LocalCreationOffset = FVector::ZeroVector;
        Troll.Slots.Add(Guard);
        Troll.Moves.Add({EActionType::AT_Block, 0.25f, 0.6f});
        Troll.Moves.Add({EActionType::AT_AttackFocus, 1.f, 0.4f});
        Out.Add(Troll);
    }
    {
        // The Mignonotaur: the heaviest; it holds its gore to charge it, and stamps when it does not.
        FEnemyDesign Bull{TEXT("Mignonotaur"), 160.f, 30.f, 260.f, 1800.f, 8, 180.f, 180.f, {}, 2, 4, {}, {}};
        Bull.Timing.WindUp = 0.5f;
        Bull.Timing.ActionLength = 0.6f;
        Bull.Timing.Recovery = 0.4f;
        UClass* Gore =
            MakeAttackBox(TEXT("BP_MignonotaurGore"), AVariableDamageMethodAttackBox::StaticClass(), 70.f, 10.f, 12.f);
        UClass* Stamp = MakeAttackBox(TEXT("BP_MignonotaurStamp"), ABaseAttackBox::StaticClass(), 90.f, 8.f, 6.f);
        Bull.Slots.Add(SlotOf(EActionType::AT_AttackFocus, Gore, 1.5f, 0.45f, 2.f));
        Bull.Slots.Add(SlotOf(EActionType::AT_AttackSweep, Stamp, 0.8f));
        Bull.Moves.Add({EActionType::AT_AttackFocus, 0.6f, 0.45f});
        Bull.Moves.Add({EActionType::AT_AttackSweep, 1.f, 0.5f});
        Out.Add(Bull);
    }
    return Out;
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

        Out.Blackboard = NewObject<UBlackboardData>(nullptr, nullptr, FName(TEXT("BB_Charger")));
        Out.Blackboard->AddObjectKey(FName(TEXT("SelfActor")), AActor::StaticClass());
        Out.Blackboard->AddFloatKey(AggroDistanceKey);
        Out.Blackboard->AddBoolKey(FName(TEXT("BTActive")));
        Out.Blackboard->AddObjectKey(TargetKey, AActor::StaticClass());

        const TArray<FEnemyDesign> All = Designs();
        for (int32 Type = 0; Type < All.Num(); ++Type)
        {
            const FEnemyDesign& Design = All[Type];
            UBehaviorTree* Tree = MakeTree(Design, Out.Blackboard);
            // Held by the class defaults only, as assets are.
            UClass* Controller = FScriptClassBuilder(FString::Printf(TEXT("BP_%sController"), Design.Name),
                                                     AChargerController::StaticClass())
                                     .Default(TEXT("AIData"), Out.Blackboard)
                                     .Default(TEXT("BTAsset"), Tree)
                                     .Build();
            const FAnimDriver Timing = Design.Timing;
            UClass* Anim =
                FScriptClassBuilder(FString::Printf(TEXT("BP_%sAnim"), Design.Name), UAnimDriverInstance::StaticClass())
                    .Construction(
                        [Timing](UAnimDriverInstance* Self)
                        {
                            Self->Driver.WindUp = Timing.WindUp;
                            Self->Driver.ActionLength = Timing.ActionLength;
                            Self->Driver.Recovery = Timing.Recovery;
                        })
                    .Build();
            const TArray<FAttackCreationDataGroup> Slots = Design.Slots;
            Out.Enemies[Type] =
                FScriptClassBuilder(FString::Printf(TEXT("BP_%s"), Design.Name), ABasicEnemy::StaticClass())
                    .Construction(
                        [](ABasicEnemy* Self)
                        {
                            Self->CreateDefaultSubobject<ULootDropper>(TEXT("LootDropper"));
                            // Pawn-channel queries pass through them; no pawn's body is a floor in any case, so
                            // none climbs onto another and stands out of its target's reach.
                            Self->GetCapsuleComponent()->SetCollisionResponseToChannel(ECollisionChannel::ECC_Pawn,
                                                                                       ECR_Ignore);
                        })
                    .Default(TEXT("HurtBoxType"), MakeHurtBox(Design))
                    .Default(TEXT("HurtBoxLocation"), EAttachLocation::SnapToTarget)
                    .Default(TEXT("CharacterMovement.MaxWalkSpeedCrouched"), Design.WalkSpeed)
                    .Default(TEXT("Mesh.AnimClass"), Anim)
                    .Default(TEXT("AutoPossessAI"), EAutoPossessAI::PlacedInWorldOrSpawned)
                    .Default(TEXT("AIControllerClass"), Controller)
                    .Default(TEXT("BDAsset"), Out.Blackboard)
                    .Default(TEXT("BTAsset"), Tree)
                    .Default(TEXT("AggroDistance"), Design.AggroDistance)
                    .Default(TEXT("AggroValue"), Design.AggroValue)
                    .Default(TEXT("LootDropper.LootDropClass"), Out.Seed)
                    .Default(TEXT("LootDropper.DropMin"), Design.DropMin)
                    .Default(TEXT("LootDropper.DropMax"), Design.DropMax)
                    .Default(TEXT("LootDropper.FlingAngle"), 60.f)
                    .Default(TEXT("LootDropper.FlingForceMin"), 150.f)
                    .Default(TEXT("LootDropper.FlingForceMax"), 300.f)
                    .Defaults([Slots](ABasicEnemy* Defaults) { Defaults->ActionManager->Slots = Slots; })
                    .Build();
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

UClass* SkarnholdContent::EnemyClass(EEnemyTypes Type)
{
    const int32 Index = IndexOf(Type);
    return Index < 0 ? nullptr : Content().Enemies[Index];
}

UClass* SkarnholdContent::EnemyControllerClass(EEnemyTypes Type)
{
    const int32 Index = IndexOf(Type);
    return Index < 0 ? nullptr : Content().Controllers[Index];
}

UBehaviorTree* SkarnholdContent::EnemyTree(EEnemyTypes Type)
{
    const int32 Index = IndexOf(Type);
    return Index < 0 ? nullptr : Content().Trees[Index];
}

UBlackboardData* SkarnholdContent::EnemyBlackboard()
{
    return Content().Blackboard;
}

UClass* SkarnholdContent::PlayersTeam()
{
    return SharedFighting().Heroes;
}

UClass* SkarnholdContent::EnemiesTeam()
{
    return SharedFighting().Monsters;
}

UClass* SkarnholdContent::SeedLoot()
{
    return Content().Seed;
}
