// Enemies under charger controllers run their behaviour tree in the frame loop with garbage collected every frame:
// they find the player, turn to face it and attack it through their action managers until it is down to what
// their blows leave; once the player has gone they keep searching and hold no target.
#include "AttackBoxes.h"
#include "Combat/BaseAttackBox.h"
#include "Combatants/Characters/ChargerController.h"
#include "Components/SkeletalMeshComponent.h"
#include "Enemies/ChargeTree.h"
#include "Engine/Engine.h"
#include "Source/Combatants/AI/EnemyAITestTypes.h"
#include "Support/Game/AnimDriver.h"
#include "Support/LogReaders.h"

#include <gtest/gtest.h>

namespace
{
using EnemyAIScenarioTest = EnemyAIFixture;
} // namespace

TEST_F(EnemyAIScenarioTest, ChargersFindTurnToAndStrikeThePlayer)
{
    GEngine->bCollectGarbageEveryFrame = true;
    UClass* TeamAClass = TeamA;
    // The enemies' blow reaches 50 to 150 units ahead and hurts team A.
    UClass* Strike =
        SkarnholdContent::AttackBoxBuilder(
            TEXT("BP_EnemyStrike"), ABaseAttackBox::StaticClass(),
            {.Radius = 50.f, .Targets = {TeamAClass}, .Damage = 10.f, .DestroyTimer = 0.2f, .MaximumHitsPerHurtBox = 0})
            .Build();
    // The level's tree without its hunt: find the player, turn to it within 250, then press and hold the attack.
    UBehaviorTree* Charge = SkarnholdContent::MakeChargeTree(
        {.Name = TEXT("BT_Charge"), .Blackboard = Board, .Moves = {{EActionType::AT_AttackFocus, 1.f, 0.2f}}});
    UClass* Charger = SkarnholdContent::MakeChargerController(TEXT("BP_ScenarioCharger"), Charge, Board);
    FScriptClassBuilder Brute(TEXT("BP_Brute"), EnemyClass);
    UClass* BruteClass =
        SkarnholdContent::UnderAI(Brute, Charger, Charge, Board).Default(TEXT("AggroDistance"), 600.f).Build();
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
        ABasicEnemy* Enemy = SpawnEnemy(Places[i], Yaws[i], BruteClass);
        ASSERT_NE(Enemy, nullptr);
        ASSERT_NE(Cast<AChargerController>(Enemy->GetController()), nullptr);
        Enemy->ActionManager->Slots = {SlotOf(EActionType::AT_AttackFocus, TEXT(""), Strike)};
        Enemy->GetMesh()->SetAnimInstanceClass(UAnimDriverInstance::StaticClass());
        Spies.push_back(Listen(Enemy->ActionManager));
        Brutes.push_back(Enemy);
    }
    ABasicEnemy* Far = SpawnEnemy(FVector(3000, 0, 88), 0.f, BruteClass);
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
