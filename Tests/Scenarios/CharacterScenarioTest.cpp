// A player character fighting through its action manager in the real frame loop, with the anim driver as its
// animation graph and garbage collected every frame: it kills an enemy, gains that enemy's aggro, loses it again
// point by point, and grows a weapon from its seeds. The enemy runs under its AI controller, whose blackboard
// lets go of it once it is gone.
#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "Combatants/Characters/GrowWeaponAttack.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Enemies/EnemyAI.h"
#include "Engine/Engine.h"
#include "EngineUtils.h"
#include "Source/Combatants/Characters/CharacterTestTypes.h"
#include "Support/Game/AnimDriver.h"

class CharacterScenarioTest : public CharacterFixture
{
};

TEST_F(CharacterScenarioTest, APlayerKillsAnEnemyGainsItsAggroAndGrowsAWeapon)
{
    GEngine->bCollectGarbageEveryFrame = true;
    UClass* Weapon = FScriptClassBuilder(TEXT("BP_Vine"), AHitBoxTestCombatant::StaticClass()).Build();
    UClass* Grow = FScriptClassBuilder(TEXT("BP_GrowVine"), AGrowWeaponAttack::StaticClass())
                       .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::Timer)
                       .Default(TEXT("DestroyTimer"), 0.1f)
                       .Default(TEXT("WeaponToGrow"), Weapon)
                       .Build();
    ABasicPlayer* Player = SpawnPlayer(FVector(0, 0, 88), 0.f);
    UBlackboardData* Board = SkarnholdContent::MakeEnemyBlackboard(TEXT("BB_Enemy"), false);
    UBehaviorTree* Tree = SkarnholdContent::MakeEnemyTree(TEXT("BT_Enemy"), Board);
    // Held by the class defaults only, as assets are.
    FScriptClassBuilder ScenarioEnemy(TEXT("BP_ScenarioEnemy"), EnemyClass);
    UClass* AIEnemy = SkarnholdContent::UnderAI(ScenarioEnemy, AAIController::StaticClass(), Tree, Board).Build();
    ABasicEnemy* Enemy = SpawnEnemy(FVector(150, 0, 88), 180.f, AIEnemy);
    ASSERT_TRUE(Player && Enemy);
    AAIController* AI = Cast<AAIController>(Enemy->GetController());
    ASSERT_NE(AI, nullptr);
    TWeakObjectPtr<AAIController> AIAlive(AI);
    ASSERT_EQ(AI->GetBlackboardComponent()->GetValueAsObject(TEXT("SelfActor")), Enemy);
    TWeakObjectPtr<ABasicEnemy> EnemyAlive(Enemy);
    TWeakObjectPtr<ABaseHurtBox> EnemyBox(Enemy->HurtBox);
    Player->ActionManager->Slots = {SlotOf(EActionType::AT_AttackFocus, TEXT(""), AttackBoxClass),
                                    SlotOf(EActionType::AT_Custom, TEXT("GrowWeapon"), Grow)};
    Player->GetMesh()->SetAnimInstanceClass(UAnimDriverInstance::StaticClass());
    ASSERT_NE(Cast<UAnimDriverInstance>(Player->GetMesh()->GetAnimInstance()), nullptr);
    // Ground for the weapon, 200 ahead of the player.
    AActor* Slab = World->SpawnActor<AHitBoxTestCombatant>(FVector(200, 0, -10), FRotator::ZeroRotator);
    UBoxComponent* SlabBox = NewObject<UBoxComponent>(Slab, nullptr, FName(TEXT("Slab")));
    SlabBox->BoxExtent = FVector(50.f, 50.f, 10.f);
    SlabBox->SetCollisionProfileName(FName(TEXT("BlockAllDynamic")));
    SlabBox->AttachTo(Slab->GetRootComponent());
    SlabBox->RegisterComponent();

    Step(); // the first decay step
    Player->ActionManager->ActionStart(EActionType::AT_AttackFocus, true, FString());
    Player->ActionManager->ActionStart(EActionType::AT_AttackFocus, false, FString());
    int32 Frames = 0;
    while (EnemyAlive.IsValid() && Frames++ < 120)
        Step();
    ASSERT_FALSE(EnemyAlive.IsValid()) << "the hit kills the enemy, which is destroyed and collected";
    EXPECT_FALSE(EnemyBox.IsValid());
    EXPECT_EQ(Player->GetAggroScore(), 5);
    ASSERT_TRUE(AIAlive.IsValid()) << "the controller stays when its pawn has gone";
    EXPECT_EQ(AIAlive->GetPawn(), nullptr);
    EXPECT_EQ(AIAlive->GetBlackboardComponent()->GetValueAsObject(TEXT("SelfActor")), nullptr);

    // Five decay steps later the gain is gone.
    Step(60 * 5 + 2);
    EXPECT_EQ(Player->GetAggroScore(), 0);

    Step(30); // the driver has finished the combo
    ASSERT_TRUE(Player->ActionManager->GetIfIdle());
    Player->ActionManager->ActionStart(EActionType::AT_Custom, true, TEXT("GrowWeapon"));
    Step(60);
    int32 Grown = 0;
    for (TActorIterator<AActor> It(World); It; ++It)
        Grown += It->GetClass() == Weapon;
    EXPECT_EQ(Grown, 1);
    EXPECT_EQ(Player->SeedsCollected, 0);
    EXPECT_TRUE(Heard.empty()) << "the player neither died nor came back";
    EXPECT_TRUE(IsValid(Player->HurtBox));
    EXPECT_EQ(Player->ActionManager->mHurtbox, Player->HurtBox);
}
