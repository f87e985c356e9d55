#pragma once
// Presses an action of the pawn's action manager, holds it for ChargeAmount seconds and releases it. Each
// execution first draws from the game's rand against PerformChance; a losing draw fails without pressing. Its
// memory is the time held, reset on every execution; an abort releases the press and resets it, so a charged
// action never stays held and the next run holds for its full charge.
#include "BehaviorTree/BTTaskNode.h"
#include "Combat/AttackCreationData.h"

class UActionManager;

class UBTTask_ActionManager_PerformAction : public UBTTaskNode
{
    REFLECTED_CLASS(UBTTask_ActionManager_PerformAction, UBTTaskNode)
public:
    struct FMemory
    {
        float HeldTime;
    };

    UBTTask_ActionManager_PerformAction();
    ~UBTTask_ActionManager_PerformAction() override = default;

    // 0 to 1.
    float PerformChance = 0.0f;
    // Seconds held before the release.
    float ChargeAmount = 0.0f;
    EActionType Action = EActionType::AT_AttackFocus;
    FString ActionName;

    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    uint16 GetInstanceMemorySize() const override { return sizeof(FMemory); }
    FString GetStaticDescription() const override;
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;

private:
    void RaiseAction(UActionManager& Manager, bool bPressed) const;
};
