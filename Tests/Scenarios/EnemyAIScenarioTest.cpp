// Enemies under charger controllers run their behaviour tree in the frame loop with garbage collected every frame:
// they find the player, turn to face it and attack it through their action managers until it is down to what
// their blows leave; once the player has gone they keep searching and hold no target.
#include "Combat/BaseAttackBox.h"
#include "Combatants/BTDecorator_DistanceTo.h"
#include "Combatants/BTService_FindEnemy.h"
#include "Combatants/BTTask_ActionManager_PerformAction.h"
#include "Combatants/BTTask_RotateTowardsTarget.h"
#include "Combatants/ChargerController.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/Engine.h"
#include "Source/Combatants/EnemyAITestTypes.h"
#include "Support/Game/AnimDriver.h"
#include "Support/LogReaders.h"

#include <gtest/gtest.h>

namespace
{
class EnemyAIScenarioTest : public EnemyAIFixture
{
protected:
    // Selector[FindEnemy] -> Sequence[near the target] -> turn towards it, then press and hold the attack.
    UBehaviorTree* MakeChargeTree()
    {
        UBehaviorTree* Charge = NewObject<UBehaviorTree>(nullptr, nullptr, FName(TEXT("BT_Charge")));
        Charge->BlackboardAsset = Board;
        FBehaviorTreeBuilder B(*Charge);
        UBTComposite_Selector* Root = B.Root<UBTComposite_Selector>();
        UBTService_FindEnemy* Find = B.Service<UBTService_FindEnemy>(*Root);
        Find->AggroDistanceKey.SelectedKeyName = TEXT("AggroDistance");
        Find->TargetKey.SelectedKeyName = TEXT("Target");
        Find->IgnoreActors = ABasicEnemy::StaticClass();
        UBTComposite_Sequence* Attack = B.Child<UBTComposite_Sequence>(*Root);
        UBTDecorator_DistanceTo* Near = B.Decorator<UBTDecorator_DistanceTo>(*Attack);
        Near->TargetKey.SelectedKeyName = TEXT("Target");
        Near->DistanceLessThan = 250.f;
        UBTTask_RotateTowardsTarget* Turn = B.Child<UBTTask_RotateTowardsTarget>(*Attack);
        Turn->Target.SelectedKeyName = TEXT("Target");
        Turn->RotationRate = 360.f;
        UBTTask_ActionManager_PerformAction* Strike = B.Child<UBTTask_ActionManager_PerformAction>(*Attack);
        Strike->PerformChance = 1.f;
        Strike->ChargeAmount = 0.2f;
        return Charge;
    }
};
} // namespace

TEST_F(EnemyAIScenarioTest, ChargersFindTurnToAndStrikeThePlayer)
{
    GEngine->bCollectGarbageEveryFrame = true;
    UClass* TeamAClass = TeamA;
    // The enemies' blow reaches 50 to 150 units ahead and hurts team A.
    UClass* Strike =
        FScriptClassBuilder(TEXT("BP_EnemyStrike"), ABaseAttackBox::StaticClass())
            .Construction(
                [](ABaseAttackBox* Self)
                {
                    USphereComponent* Sphere = Self->CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
                    Sphere->SetSphereRadius(50.f, false);
                    Self->SetRootComponent(Sphere);
                })
            .Defaults([TeamAClass](ABaseAttackBox* Defaults) { Defaults->AttackBoxTargetTeams.Add(TeamAClass); })
            .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::Timer)
            .Default(TEXT("DestroyTimer"), 0.2f)
            .Default(TEXT("DamageToHealthJuice"), 10.f)
            .Build();
    UBehaviorTree* Charge = MakeChargeTree();
    // Held by class defaults only, as assets are.
    UClass* Charger = FScriptClassBuilder(TEXT("BP_ScenarioCharger"), AChargerController::StaticClass())
                          .Default(TEXT("AIData"), Board)
                          .Default(TEXT("BTAsset"), Charge)
                          .Build();
    UClass* Brute = FScriptClassBuilder(TEXT("BP_Brute"), EnemyClass)
                        .Default(TEXT("AutoPossessAI"), EAutoPossessAI::PlacedInWorldOrSpawned)
                        .Default(TEXT("AIControllerClass"), Charger)
                        .Default(TEXT("BDAsset"), Board)
                        .Default(TEXT("BTAsset"), Charge)
                        .Default(TEXT("AggroDistance"), 600.f)
                        .Build();
    TWeakObjectPtr<UBehaviorTree> TreeAlive(Charge);

    ABasicPlayer* Player = SpawnPlayer(FVector(0, 0, 88), 0.f);
    ASSERT_NE(Player, nullptr);
    // Three brutes 180 units out, each facing away from the player; one far one that never comes near.
    const FVector Places[] = {FVector(180, 0, 88), FVector(0, 180, 88), FVector(-180, 0, 88)};
    const float Yaws[] = {0.f, 90.f, 180.f};
    std::vector<TWeakObjectPtr<ABasicEnemy>> Brutes;
    std::vector<UActionStartSpy*> Spies;
    for (int32 i = 0; i < 3; ++i)
    {
        ABasicEnemy* Enemy = SpawnEnemy(Places[i], Yaws[i], Brute);
        ASSERT_NE(Enemy, nullptr);
        ASSERT_NE(Cast<AChargerController>(Enemy->GetController()), nullptr);
        Enemy->ActionManager->Slots = {SlotOf(EActionType::AT_AttackFocus, TEXT(""), Strike)};
        Enemy->GetMesh()->SetAnimInstanceClass(UAnimDriverInstance::StaticClass());
        Spies.push_back(Listen(Enemy->ActionManager));
        Brutes.push_back(Enemy);
    }
    ABasicEnemy* Far = SpawnEnemy(FVector(3000, 0, 88), 0.f, Brute);
    TWeakObjectPtr<ABasicEnemy> FarAlive(Far);
    const float StartHealth = Player->HurtBox->HurtBoxStats.HealthJuice.Current;

    // The first service tick comes at once; then the turn, then the press.
    Step(60);
    for (size_t i = 0; i < Brutes.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Brutes[i].IsValid());
        const UBlackboardComponent* Board = Cast<AChargerController>(Brutes[i]->GetController())->ChargerBlackboard;
        ASSERT_NE(Board, nullptr);
        EXPECT_EQ(Board->GetValueAsObject(TEXT("SelfActor")), Brutes[i].Get()) << "written by the enemy's begin play";
        EXPECT_EQ(Board->GetValueAsObject(TEXT("Target")), Player);
        const FVector ToPlayer = (Player->GetActorLocation() - Brutes[i]->GetActorLocation()).GetSafeNormal2D();
        EXPECT_GT(Brutes[i]->GetActorForwardVector() | ToPlayer, 0.99f) << "faces the player";
        ASSERT_FALSE(Spies[i]->Heard.empty());
        EXPECT_EQ(std::get<0>(Spies[i]->Heard[0]), EActionType::AT_AttackFocus);
        EXPECT_TRUE(std::get<2>(Spies[i]->Heard[0]));
    }
    const UBlackboardComponent* FarBoard = Cast<AChargerController>(Far->GetController())->ChargerBlackboard;
    EXPECT_EQ(FarBoard->GetValueAsObject(TEXT("Target")), nullptr) << "out of its aggro distance";

    // The blows land; the player falls or is taken away, and the brutes go on searching without a target.
    TWeakObjectPtr<ABasicPlayer> PlayerAlive(Player);
    TWeakObjectPtr<ABaseHurtBox> PlayerBox(Player->HurtBox);
    Player = nullptr;
    int32 Frames = 0;
    while (PlayerBox.IsValid() && PlayerBox->HurtBoxStats.HealthJuice.Current >= StartHealth && Frames++ < 240)
        Step();
    ASSERT_TRUE(PlayerBox.IsValid());
    EXPECT_LT(PlayerBox->HurtBoxStats.HealthJuice.Current, StartHealth) << "the blows land";
    Step(120);
    for (UActionStartSpy* Spy : Spies)
    {
        int32 Presses = 0, Releases = 0;
        for (const auto& Request : Spy->Heard)
            (std::get<2>(Request) ? Presses : Releases)++;
        EXPECT_GE(Presses, 2) << "the tree strikes again and again";
        EXPECT_GE(Releases, Presses - 1) << "every press but a held one is released";
    }
    EXPECT_TRUE(TreeAlive.IsValid()) << "the class defaults hold the tree";
    if (PlayerAlive.IsValid())
        PlayerAlive->Destroy();
    Step(120);
    EXPECT_FALSE(PlayerAlive.IsValid());
    for (const TWeakObjectPtr<ABasicEnemy>& Enemy : Brutes)
    {
        ASSERT_TRUE(Enemy.IsValid());
        const AChargerController* AI = Cast<AChargerController>(Enemy->GetController());
        EXPECT_EQ(AI->ChargerBlackboard->GetValueAsObject(TEXT("Target")), nullptr);
        EXPECT_TRUE(AI->GetBrainComponent()->IsRunning());
    }
    // A brute destroyed in the middle of its turn leaves its controller's tree without a pawn: nothing breaks.
    Brutes[0]->Destroy();
    Far->Destroy();
    Step(60);
    EXPECT_FALSE(FarAlive.IsValid());
}
