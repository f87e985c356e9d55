#pragma once
// Scripted behaviour-tree nodes for the runner's tests: each says what it was asked to do in one shared log.
#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/BTTaskNode.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"

#include <functional>
#include <string>
#include <vector>

struct FBTTestLog
{
    static std::vector<std::string>& Get();
    static void Add(const char* What, const UBTNode& Node);
    static void Reset() { Get().clear(); }
    // The entries that start with Prefix ("Execute:"), in order.
    static std::vector<std::string> Only(const std::string& Prefix);
};

// Answers Result at once; with bLatent it answers InProgress and finishes with Result after TicksToFinish ticks.
// Its memory counts the ticks of the current execution and starts at 7 when the tree starts.
class UTestBTTask : public UBTTaskNode
{
    REFLECTED_CLASS(UTestBTTask, UBTTaskNode)
public:
    struct FMemory
    {
        int32 Ticks;
        int32 Executions;
    };
    UTestBTTask() { bNotifyTick = true; }

    EBTNodeResult::Type Result = EBTNodeResult::Succeeded;
    bool bLatent = false;
    int32 TicksToFinish = 1;
    // Runs inside ExecuteTask, before the answer.
    std::function<void(UBehaviorTreeComponent&)> OnExecute;

    uint16 GetInstanceMemorySize() const override { return sizeof(FMemory); }
    void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                          EBTMemoryInit::Type InitType) const override;
    EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
    void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
};

class UTestBTDecorator : public UBTDecorator
{
    REFLECTED_CLASS(UTestBTDecorator, UBTDecorator)
public:
    UTestBTDecorator() = default;
    bool bRawValue = true;
    bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
};

// Logs each tick with the time it was given.
class UTestBTService : public UBTService
{
    REFLECTED_CLASS(UTestBTService, UBTService)
public:
    UTestBTService() = default;
    std::vector<float> Deltas;
    void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
};
