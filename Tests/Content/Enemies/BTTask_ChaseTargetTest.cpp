// The enemies' chase on an enemy under an AI controller (the enemy AI fixture's, walking at 200): it walks the pawn
// to within reach of its target and stops there, renews its order when the target wanders, and fails, leaving no
// order of its own behind, when the target goes, another order takes the pawn or the tree is stopped.
#include "Enemies/BTTask_ChaseTarget.h"
#include "Source/Combatants/AI/EnemyAITestTypes.h"

#include <gtest/gtest.h>

namespace
{
const FName TargetKey(TEXT("Target"));

class ChaseTargetTest : public EnemyAIFixture
{
protected:
    UBTTask_ChaseTarget* Chase(float Reach = 100.f)
    {
        UBTTask_ChaseTarget* Task = Harness<UBTTask_ChaseTarget>();
        Task->Target.SelectedKeyName = TargetKey;
        Task->AcceptanceRadius = Reach;
        Task->RepathDistance = 50.f;
        return Task;
    }
    AActor* TargetAt(const FVector& Offset)
    {
        AActor* Goal =
            World->SpawnActor<AHitBoxTestCombatant>(Self->GetActorLocation() + Offset, FRotator::ZeroRotator);
        Blackboard->SetValueAsObject(TargetKey, Goal);
        return Goal;
    }
    bool Moving() const { return AI->GetMoveStatus() == EPathFollowingStatus::Moving; }
};
} // namespace

TEST_F(ChaseTargetTest, WalksToWithinReachMeasuredFlatAndStopsThere)
{
    struct FCase
    {
        const char* Name;
        bool bTarget;
        FVector Offset;
        EBTNodeResult::Type AtOnce;
        bool bOrdered;
    };
    const FCase Cases[] = {
        {"no target fails", false, FVector::ZeroVector, EBTNodeResult::Failed, false},
        {"within reach already", true, FVector(80, 0, 0), EBTNodeResult::Succeeded, false},
        {"within reach, only higher up", true, FVector(60, 0, 400), EBTNodeResult::Succeeded, false},
        {"out of reach walks", true, FVector(400, 0, 0), EBTNodeResult::InProgress, true},
        {"out of reach sideways walks", true, FVector(0, -300, 0), EBTNodeResult::InProgress, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        TearDown();
        SetUp();
        Chase();
        AActor* Goal = Case.bTarget ? TargetAt(Case.Offset) : nullptr;
        Run();
        Step();
        EXPECT_EQ(Outcome(), Case.AtOnce);
        EXPECT_EQ(AI->GetCurrentMoveRequestID().IsValid(), Case.bOrdered);
        if (Case.AtOnce != EBTNodeResult::InProgress)
            continue;
        EXPECT_TRUE(Moving());
        Step(180);
        EXPECT_EQ(Outcome(), EBTNodeResult::Succeeded);
        EXPECT_LE(FVector::Dist2D(Self->GetActorLocation(), Goal->GetActorLocation()), 100.f + 1e-3f);
        EXPECT_GT(FVector::Dist2D(Self->GetActorLocation(), Goal->GetActorLocation()), 90.f) << "it stops at reach";
        EXPECT_FALSE(Moving()) << "no order walks on past the target";
    }
}

TEST_F(ChaseTargetTest, ATargetThatWandersGetsAFreshOrder)
{
    Chase();
    AActor* Goal = TargetAt(FVector(1500, 0, 0));
    Run();
    Step();
    ASSERT_TRUE(Moving());
    const uint32 First = AI->GetCurrentMoveRequestID().GetID();
    // A small step of the target's keeps the order; a long one replaces it with one to where it is now.
    Goal->SetActorLocation(Goal->GetActorLocation() + FVector(0, 40, 0));
    Step();
    EXPECT_EQ(AI->GetCurrentMoveRequestID().GetID(), First);
    Goal->SetActorLocation(Goal->GetActorLocation() + FVector(0, 200, 0));
    Step();
    EXPECT_NE(AI->GetCurrentMoveRequestID().GetID(), First);
    EXPECT_TRUE(AI->GetCurrentMoveRequest().GoalLocation.Equals(Goal->GetActorLocation(), 1e-3f));
    EXPECT_EQ(Outcome(), EBTNodeResult::InProgress);
    // An order that ends short of a target that has moved on is renewed, not taken for arrival.
    Goal->SetActorLocation(Self->GetActorLocation() + FVector(300, 0, 0));
    Step();
    Goal->SetActorLocation(Goal->GetActorLocation() + FVector(30, 0, 0));
    Step(120);
    EXPECT_EQ(Outcome(), EBTNodeResult::Succeeded);
    EXPECT_LE(FVector::Dist2D(Self->GetActorLocation(), Goal->GetActorLocation()), 100.f + 1e-3f);
}

TEST_F(ChaseTargetTest, LosingTheChaseLeavesNoOrderOfItsOwn)
{
    enum class EEnd
    {
        TargetDestroyed,
        KeyCleared,
        AnotherOrder,
        TreeStopped,
    };
    const struct
    {
        const char* Name;
        EEnd End;
        EBTNodeResult::Type Outcome;
        bool bStillMoving;
    } Cases[] = {
        {"the target is destroyed", EEnd::TargetDestroyed, EBTNodeResult::Failed, false},
        {"the key is cleared", EEnd::KeyCleared, EBTNodeResult::Failed, false},
        {"another order takes the pawn, and keeps it", EEnd::AnotherOrder, EBTNodeResult::Failed, true},
        {"the tree is stopped", EEnd::TreeStopped, EBTNodeResult::Aborted, false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        TearDown();
        SetUp();
        Chase();
        AActor* Goal = TargetAt(FVector(1500, 0, 0));
        Run();
        Step(2);
        ASSERT_TRUE(Moving());
        const uint32 Own = AI->GetCurrentMoveRequestID().GetID();
        switch (Case.End)
        {
        case EEnd::TargetDestroyed:
            Goal->Destroy();
            break;
        case EEnd::KeyCleared:
            Blackboard->ClearValue(TargetKey);
            break;
        case EEnd::AnotherOrder:
            AI->MoveToLocation(FVector(0, -2000, 88), 50.f);
            break;
        case EEnd::TreeStopped:
            Brain->StopTree();
            break;
        }
        Step();
        EXPECT_EQ(Outcome(), Case.Outcome);
        EXPECT_EQ(Moving(), Case.bStillMoving);
        if (Case.bStillMoving)
        {
            EXPECT_NE(AI->GetCurrentMoveRequestID().GetID(), Own);
        }
        // The step of input given earlier in the frame is still walked in the next one: the engine's stop leaves
        // the pawn's pending input alone.
        Step();
        const FVector Stood = Self->GetActorLocation();
        Step(10);
        EXPECT_EQ(Self->GetActorLocation().Equals(Stood, 1e-3f), !Case.bStillMoving);
    }
}

TEST_F(ChaseTargetTest, NeedsAWalkingPawnAndDescribesItself)
{
    UBTTask_ChaseTarget* Task = Chase(120.f);
    EXPECT_EQ(Task->GetNodeName(), TEXT("ChaseTarget"));
    EXPECT_EQ(Task->GetStaticDescription(), TEXT("Chase Target\nto within 120.0"));
    TargetAt(FVector(600, 0, 0));
    AI->UnPossess();
    Run();
    Step();
    EXPECT_EQ(Outcome(), EBTNodeResult::Failed) << "a controller without a pawn";
}
