/*
 * Hands the pawn over to its path follower and waits for it as a latent task. ExecuteTask launches
 * the follower and notes it in node memory, TickTask polls it until it stops, and AbortTask stops
 * it early. InitializeMemory must have built the memory first, since the other methods use it as a
 * live object.
 */
#include "Combatants/AI/BTTask_FollowPath.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Combat/PathFollower.h"
#include "GameFramework/Pawn.h"

#include <new>
#include <type_traits>

namespace
{
// The runner frees node memory without destroying what is in it.
static_assert(std::is_trivially_destructible_v<UBTTask_FollowPath::FMemory>);

UBTTask_FollowPath::FMemory& MemoryOf(uint8* NodeMemory)
{
    return *std::launder(reinterpret_cast<UBTTask_FollowPath::FMemory*>(NodeMemory));
}
} // namespace

void UBTTask_FollowPath::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

UBTTask_FollowPath::UBTTask_FollowPath()
{
    bNotifyTick = true;
}

void UBTTask_FollowPath::InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                          EBTMemoryInit::Type InitType) const
{
    (void)OwnerComp;
    (void)InitType;
    // The block arrives as raw bytes, so the weak pointer has to be constructed before it can be
    // assigned, whatever the kind of initialization.
    new (NodeMemory) FMemory{TWeakObjectPtr<UPathFollower>(), false};
}

FString UBTTask_FollowPath::GetStaticDescription() const
{
    return FString(TEXT("Activate Path Follower."));
}

EBTNodeResult::Type UBTTask_FollowPath::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    FMemory& Memory = MemoryOf(NodeMemory);
    Memory.Follower.Reset();
    Memory.bLaunched = false;
    const AAIController* AI = OwnerComp.GetAIOwner();
    const APawn* Pawn = AI ? AI->GetPawn() : nullptr;
    UPathFollower* Follower = IsValid(Pawn) ? Pawn->FindComponentByClass<UPathFollower>() : nullptr;
    if (!Follower)
        return EBTNodeResult::Failed;
    Memory.Follower = Follower;
    // bLaunched stays false after a refusal, so there is no launch for an abort to undo.
    if (!Follower->Launch(true))
        return EBTNodeResult::Failed;
    Memory.bLaunched = true;
    return EBTNodeResult::InProgress;
}

EBTNodeResult::Type UBTTask_FollowPath::AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    (void)OwnerComp;
    FMemory& Memory = MemoryOf(NodeMemory);
    // The follower may have gone or finished by itself since the last tick; only one still running
    // from this task's launch is stopped.
    if (UPathFollower* Follower = Memory.Follower.Get(); Follower && Memory.bLaunched && Follower->IsLaunched)
        Follower->Unlaunch();
    Memory.Follower.Reset();
    Memory.bLaunched = false;
    return EBTNodeResult::Aborted;
}

void UBTTask_FollowPath::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    (void)DeltaSeconds;
    const FMemory& Memory = MemoryOf(NodeMemory);
    const UPathFollower* Follower = Memory.Follower.Get();
    // The weak pointer reads null once the follower is destroyed, so this test comes before
    // IsLaunched is read through it.
    if (!Memory.bLaunched || !Follower)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
        return;
    }
    if (!Follower->IsLaunched)
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
}
