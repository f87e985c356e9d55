/*
 * Runs one press of an action as a latent task over the pawn's UActionManager. ExecuteTask draws
 * for the chance and presses, TickTask adds up the held time and releases, and AbortTask releases
 * early. The held time sits in node memory and not in a member, because the engine shares one node
 * object between the AIs running the same tree. The manager is looked up again in each of the
 * three, so a pawn lost in between is noticed.
 */
#include "Combatants/AI/BTTask_ActionManager_PerformAction.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Combatants/Actions/ActionManager.h"
#include "GameFramework/Pawn.h"

namespace
{
UActionManager* FindActionManager(const UBehaviorTreeComponent& OwnerComp)
{
    const AAIController* AI = OwnerComp.GetAIOwner();
    const APawn* Pawn = AI ? AI->GetPawn() : nullptr;
    return IsValid(Pawn) ? Pawn->FindComponentByClass<UActionManager>() : nullptr;
}

// Valid only for this node's own block, which the engine sizes by GetInstanceMemorySize.
UBTTask_ActionManager_PerformAction::FMemory& MemoryOf(uint8* NodeMemory)
{
    return *reinterpret_cast<UBTTask_ActionManager_PerformAction::FMemory*>(NodeMemory);
}
} // namespace

void UBTTask_ActionManager_PerformAction::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(PerformChance), EditRW)
        .Property(REFLECT_MEMBER(ChargeAmount), EditRW)
        .Property(REFLECT_MEMBER(Action), EditRW)
        .Property(REFLECT_MEMBER(ActionName), EditRW | CPF_AdvancedDisplay);
}

UBTTask_ActionManager_PerformAction::UBTTask_ActionManager_PerformAction()
{
    NodeName = TEXT("Peform Action");
    bNotifyTick = true;
}

void UBTTask_ActionManager_PerformAction::InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                           EBTMemoryInit::Type InitType) const
{
    (void)OwnerComp;
    // Other kinds of initialization keep the bytes as they are; ExecuteTask zeroes the time
    // anyway.
    if (InitType == EBTMemoryInit::Initialize)
        MemoryOf(NodeMemory).HeldTime = 0.0f;
}

FString UBTTask_ActionManager_PerformAction::GetStaticDescription() const
{
    FString Shown = ActionName;
    if (Shown.Len() == 0)
    {
        const UEnum* Actions = FindEnum(TEXT("EActionType"));
        if (!Actions)
            return FString(TEXT("Invalid"));
        Shown = Actions->GetNameStringByValue(static_cast<int64>(Action));
    }
    return FString::Printf(TEXT("Peform Chance: %f\nCharge Amount: %f\nAction: %s"), PerformChance, ChargeAmount,
                           *Shown);
}

void UBTTask_ActionManager_PerformAction::RaiseAction(UActionManager& Manager, bool bPressed) const
{
    Manager.ActionStart(Action, bPressed, ActionName.Len() > 0 ? ActionName : FString());
}

EBTNodeResult::Type UBTTask_ActionManager_PerformAction::ExecuteTask(UBehaviorTreeComponent& OwnerComp,
                                                                     uint8* NodeMemory)
{
    MemoryOf(NodeMemory).HeldTime = 0.0f;
    UActionManager* Manager = FindActionManager(OwnerComp);
    if (!Manager)
        return EBTNodeResult::Failed;
    const float Draw = static_cast<float>(FMath::Rand()) * (1.0f / 32767.0f);
    // A chance of 0.25 passes draws above 0.75; a chance of 0 would need a draw above 1.
    if (!(Draw > 1.0f - PerformChance))
        return EBTNodeResult::Failed;
    RaiseAction(*Manager, true);
    return EBTNodeResult::InProgress;
}

EBTNodeResult::Type UBTTask_ActionManager_PerformAction::AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    // Only a running task is aborted, and it runs only once it has pressed.
    if (UActionManager* Manager = FindActionManager(OwnerComp))
        RaiseAction(*Manager, false);
    MemoryOf(NodeMemory).HeldTime = 0.0f;
    return EBTNodeResult::Aborted;
}

void UBTTask_ActionManager_PerformAction::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                   float DeltaSeconds)
{
    UActionManager* Manager = FindActionManager(OwnerComp);
    // With the manager gone there is nothing left to release, so the task just fails.
    if (!Manager)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Failed);
        return;
    }
    FMemory& Memory = MemoryOf(NodeMemory);
    Memory.HeldTime += DeltaSeconds;
    // The time must pass ChargeAmount, not just reach it: with a charge of 1 and ticks of 0.4
    // seconds, the sums are 0.4, 0.8 and 1.2, and the release comes on the third tick.
    if (!(Memory.HeldTime > ChargeAmount))
        return;
    RaiseAction(*Manager, false);
    FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
    Memory.HeldTime = 0.0f;
}
