/*
 * Turns a pawn towards a blackboard actor a step at a time, as a latent task. ExecuteTask only
 * checks the key and leaves the work to TickTask, which measures the remaining angle afresh each
 * tick, so a goal that moves is followed. Both directions are flattened first, which keeps height
 * differences out of the turn.
 */
#include "Combatants/AI/BTTask_RotateTowardsTarget.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Pawn.h"

namespace
{
FVector Flattened(FVector Direction)
{
    Direction.Z = 0.f;
    // Leaves a vector of squared length at most 1e-8 alone, as the engine does.
    Direction.Normalize(1e-8f);
    return Direction;
}
} // namespace

void UBTTask_RotateTowardsTarget::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(Target), EditRW).Property(REFLECT_MEMBER(RotationRate), EditRW);
}

UBTTask_RotateTowardsTarget::UBTTask_RotateTowardsTarget()
{
    NodeName = TEXT("RotateTowards");
    bNotifyTick = true;
}

FString UBTTask_RotateTowardsTarget::GetStaticDescription() const
{
    return FString(TEXT("Rotate towards ")) + Target.SelectedKeyName.ToString() +
           FString::Printf(TEXT("\nat %f degrees per second"), RotationRate);
}

EBTNodeResult::Type UBTTask_RotateTowardsTarget::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    (void)OwnerComp;
    (void)NodeMemory;
    // An unset key fails here only when none is an allowed value; otherwise the tick's own check
    // for an actor decides.
    if (Target.bNoneIsAllowedValue && Target.SelectedKeyName.IsNone())
        return EBTNodeResult::Failed;
    return EBTNodeResult::InProgress;
}

void UBTTask_RotateTowardsTarget::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    (void)NodeMemory;
    const AAIController* AI = OwnerComp.GetAIOwner();
    APawn* Pawn = AI ? AI->GetPawn() : nullptr;
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    const AActor* Goal = Blackboard ? Cast<AActor>(Blackboard->GetValueAsObject(Target.GetSelectedKeyName())) : nullptr;
    if (!IsValid(Pawn) || !Goal)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
        return;
    }
    const FVector Forward = Flattened(Pawn->GetActorRotation().Vector());
    // A forward of (1, 0) and a goal along (0, 1) give a cross of 1 and a dot of 0, hence +90
    // degrees below.
    const FVector Toward = Flattened(Goal->GetActorLocation() - Pawn->GetActorLocation());
    // Yaw only, so the final snap also levels pitch and roll.
    const FRotator Facing(0.f, Toward.Rotation().Yaw, 0.f);
    // The signed yaw from the forward direction to the target's, the shorter way round.
    const float Angle = FMath::RadiansToDegrees(
        FMath::Atan2(Forward.X * Toward.Y - Forward.Y * Toward.X, Forward.X * Toward.X + Forward.Y * Toward.Y));
    const float Step = DeltaSeconds * RotationRate;
    // At 90 degrees a second a 0.1 second tick turns 9 degrees; with 5 left the turn ends in a
    // snap, so it cannot swing past the goal.
    if (FMath::Abs(Angle) > Step)
    {
        Pawn->AddActorLocalRotation(FRotator(0.f, Angle > 0.f ? Step : -Step, 0.f), false);
        return;
    }
    Pawn->SetActorRotation(Facing);
    FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
}
