// A generator bringing two waves in through the frame loop, with garbage collected every frame: its enemies appear
// on the spawn disc, are given their sight and walk under their AI controllers to the meeting point, where they
// fall; each wave is over by its own rule, and after its one pass the generator stops while the world goes on.
#include "AIController.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Combat/BaseHurtBox.h"
#include "Source/Combatants/Waves/WaveTestTypes.h"

#include <map>

class WaveScenarioTest : public WaveFixture
{
};

TEST_F(WaveScenarioTest, TwoWavesWalkToTheMeetingPointAndFallThenTheGeneratorStops)
{
    const FVector MeetingAt(600.f, 0.f, 88.f);
    AActor* Meeting = World->SpawnActor<AHitBoxTestCombatant>(MeetingAt, FRotator::ZeroRotator);
    AEnemyWaveGenerator* Generator = SpawnGenerator(
        [&](AEnemyWaveGenerator* G)
        {
            G->SpawnRadius = 150.f;
            G->EnemyVisionRadius = 900.f;
            G->EnemyMoveDestination = Meeting;
            G->MoveDestinationRadius = 50.f;
            G->WaveListRepeatCount = 1;
            G->WaveList.Add(WaveOf({EntryOf(AIEnemy, 3.f, 0.5f)}, 1.f, 0.f, 1.f));
            // Half of the second wave is enough; the rest are left standing.
            G->WaveList.Add(WaveOf({EntryOf(AIEnemy, 4.f, 0.25f)}, 0.5f, 0.f, 1.f));
        });
    TWeakObjectPtr<AEnemyWaveGenerator> GeneratorAlive(Generator);

    // An enemy falls once its walk is over, while the second wave still needs kills.
    std::map<int32, float> KilledAt; // arrival index -> its distance from the meeting point
    std::vector<TWeakObjectPtr<ABasicEnemy>> Enemies;
    int32 StoppedFrame = 0;
    for (int32 F = 0; F < 60 * 40; ++F)
    {
        Frames(1, 1.f / 60.f);
        while (Enemies.size() < Arrivals.size())
        {
            ABasicEnemy* Enemy = Arrivals[Enemies.size()].Enemy;
            Enemies.push_back(Enemy);
            ASSERT_NE(Enemy->ChargerBlackboard, nullptr);
            EXPECT_EQ(Enemy->ChargerBlackboard->GetValueAsFloat(TEXT("AggroDistance")), 900.f);
            EXPECT_LE(FVector::Dist2D(Enemy->GetActorLocation(), FVector::ZeroVector), 150.01f);
        }
        const int32 Needed = Generator->IsActorTickEnabled() ? 5 : 0; // three, then two of four
        for (int32 i = 0; i < static_cast<int32>(Enemies.size()); ++i)
        {
            ABasicEnemy* Enemy = Enemies[i].Get();
            if (!Enemy || KilledAt.count(i) || static_cast<int32>(KilledAt.size()) >= Needed)
                continue;
            AAIController* AI = Cast<AAIController>(Enemy->GetController());
            ASSERT_NE(AI, nullptr);
            if (AI->GetMoveStatus() == EPathFollowingStatus::Idle)
            {
                KilledAt[i] = FVector::Dist2D(Enemy->GetActorLocation(), MeetingAt);
                Enemy->HurtBox->KillHurtBox();
            }
        }
        if (!StoppedFrame && !Generator->IsActorTickEnabled())
            StoppedFrame = Frame;
    }
    ASSERT_EQ(Arrivals.size(), 7u);
    ASSERT_GT(StoppedFrame, 0);
    EXPECT_EQ(KilledAt.size(), 5u);
    for (const auto& [Index, Distance] : KilledAt)
        EXPECT_LE(Distance, 50.f * 1.5f + 100.f + 34.f) << "enemy " << Index << " fell at the meeting point";
    for (const auto& [Index, Distance] : KilledAt)
        EXPECT_FALSE(Enemies[Index].IsValid()) << "enemy " << Index << " was collected";
    int32 Standing = 0;
    for (const TWeakObjectPtr<ABasicEnemy>& Enemy : Enemies)
        Standing += Enemy.IsValid();
    EXPECT_EQ(Standing, 2) << "the stopped generator leaves its last enemies be";
    EXPECT_TRUE(GeneratorAlive.IsValid());
    EXPECT_EQ(Generator->CompletedPasses, 0);
}
