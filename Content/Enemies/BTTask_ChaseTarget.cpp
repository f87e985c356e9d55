/*
 * Keeps a pawn walking towards a moving actor by giving one move order at a time and replacing it
 * when it goes stale. ExecuteTask settles the cases that end at once and otherwise leaves the task
 * in progress; TickTask then checks reach, ownership of the order and staleness each tick, and
 * AbortTask cleans up. They share the FMemory in the node's memory, whose RequestId tells this
 * task's order from anyone else's and must match the controller's current one before a stop.
 */
#include "Enemies/BTTask_ChaseTarget.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Pawn.h"

namespace
{
// One task object can serve several running trees, so what belongs to a single chase lives in this
// raw block, sized by GetInstanceMemorySize, and not in members.
UBTTask_ChaseTarget::FMemory& MemoryOf(uint8* NodeMemory)
{
    return *reinterpret_cast<UBTTask_ChaseTarget::FMemory*>(NodeMemory);
}

// Null unless both controller and pawn are valid, so callers that test the result may dereference
// GetPawn.
AAIController* AIOf(const UBehaviorTreeComponent& OwnerComp)
{
    AAIController* AI = OwnerComp.GetAIOwner();
    return IsValid(AI) && IsValid(AI->GetPawn()) ? AI : nullptr;
}
} // namespace

void UBTTask_ChaseTarget::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(Target), EditRW)
        .Property(REFLECT_MEMBER(AcceptanceRadius), EditRW)
        .Property(REFLECT_MEMBER(RepathDistance), EditRW);
}

UBTTask_ChaseTarget::UBTTask_ChaseTarget()
{
    NodeName = TEXT("ChaseTarget");
    // Without this TickTask is not called, and a chase left in progress would never notice its
    // arrival.
    bNotifyTick = true;
    Target.AddObjectFilter(this, FName(TEXT("Target")), AActor::StaticClass());
}

void UBTTask_ChaseTarget::InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                           EBTMemoryInit::Type InitType) const
{
    (void)OwnerComp;
    if (InitType == EBTMemoryInit::Initialize)
        MemoryOf(NodeMemory) = FMemory{FVector::ZeroVector, 0};
}

FString UBTTask_ChaseTarget::GetStaticDescription() const
{
    return FString::Printf(TEXT("Chase %s\nto within %.1f"), *Target.SelectedKeyName.ToString(), AcceptanceRadius);
}

bool UBTTask_ChaseTarget::IsWithinReach(const AActor& Pawn, const AActor& Goal) const
{
    return FVector::Dist2D(Pawn.GetActorLocation(), Goal.GetActorLocation()) <= AcceptanceRadius;
}

EBTNodeResult::Type UBTTask_ChaseTarget::Order(AAIController& AI, const AActor& Goal, FMemory& Memory) const
{
    Memory.Goal = Goal.GetActorLocation();
    // Cleared before the request, so an order that fails or is already at its goal leaves no old
    // id behind; only a successful request sets it.
    Memory.RequestId = 0;
    // Measured centre to centre, as the reach is, so the order ends where the task does.
    switch (AI.MoveToLocation(Memory.Goal, AcceptanceRadius, false))
    {
    case EPathFollowingRequestResult::AlreadyAtGoal:
        return EBTNodeResult::Succeeded;
    case EPathFollowingRequestResult::RequestSuccessful:
        Memory.RequestId = AI.GetCurrentMoveRequestID().GetID();
        return EBTNodeResult::InProgress;
    default:
        return EBTNodeResult::Failed;
    }
}

EBTNodeResult::Type UBTTask_ChaseTarget::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    FMemory& Memory = MemoryOf(NodeMemory);
    Memory.RequestId = 0;
    AAIController* AI = AIOf(OwnerComp);
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    const AActor* Goal = Blackboard ? Cast<AActor>(Blackboard->GetValueAsObject(Target.GetSelectedKeyName())) : nullptr;
    if (!AI || !Goal)
        return EBTNodeResult::Failed;
    if (IsWithinReach(*AI->GetPawn(), *Goal))
        return EBTNodeResult::Succeeded;
    return Order(*AI, *Goal, Memory);
}

EBTNodeResult::Type UBTTask_ChaseTarget::AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    FMemory& Memory = MemoryOf(NodeMemory);
    // Only an order of this task's is stopped: one given since by someone else is theirs.
    AAIController* AI = OwnerComp.GetAIOwner();
    // The pawn is not needed to stop an order, so this asks for the controller alone and not
    // through AIOf.
    if (IsValid(AI) && Memory.RequestId != 0 && AI->GetMoveStatus() == EPathFollowingStatus::Moving &&
        AI->GetCurrentMoveRequestID().GetID() == Memory.RequestId)
        AI->StopMovement();
    Memory.RequestId = 0;
    return EBTNodeResult::Aborted;
}

void UBTTask_ChaseTarget::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    (void)DeltaSeconds;
    FMemory& Memory = MemoryOf(NodeMemory);
    AAIController* AI = AIOf(OwnerComp);
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    const AActor* Goal = Blackboard ? Cast<AActor>(Blackboard->GetValueAsObject(Target.GetSelectedKeyName())) : nullptr;
    // Stops the pawn only on failure and only while its current order is still this task's. The id
    // is cleared before the tree is told, so no finished chase keeps a claim on an order.
    auto Finish = [&](EBTNodeResult::Type Result)
    {
        if (Result == EBTNodeResult::Failed && AI && Memory.RequestId != 0 &&
            AI->GetMoveStatus() == EPathFollowingStatus::Moving &&
            AI->GetCurrentMoveRequestID().GetID() == Memory.RequestId)
            AI->StopMovement();
        Memory.RequestId = 0;
        FinishLatentTask(OwnerComp, Result);
    };
    if (!AI || !Goal)
    {
        Finish(EBTNodeResult::Failed);
        return;
    }
    if (IsWithinReach(*AI->GetPawn(), *Goal))
    {
        // Stopped here rather than left to walk on to where the target was.
        if (AI->GetMoveStatus() == EPathFollowingStatus::Moving &&
            AI->GetCurrentMoveRequestID().GetID() == Memory.RequestId)
            AI->StopMovement();
        Memory.RequestId = 0;
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
        return;
    }
    // Tested after reach, so arriving counts as success whoever gave the order, and before the
    // repath below, which would otherwise override the other order. Finish sees the differing id
    // and leaves that order running.
    if (AI->GetCurrentMoveRequestID().GetID() != Memory.RequestId)
    {
        // Someone else gave the pawn an order: it is theirs to walk.
        Finish(EBTNodeResult::Failed);
        return;
    }
    // The order reached where the target was, or the target wandered off: walk on towards where it is now.
    if (AI->GetMoveStatus() != EPathFollowingStatus::Moving ||
        FVector::Dist2D(Memory.Goal, Goal->GetActorLocation()) > RepathDistance)
    {
        // Order replaces both the goal and the id, so later drift is measured from the new place.
        // With a RepathDistance of 50, a target 40 from the old goal keeps the running order and
        // one 60 away gets a new one.
        const EBTNodeResult::Type Result = Order(*AI, *Goal, Memory);
        if (Result != EBTNodeResult::InProgress)
            Finish(Result);
    }
}
