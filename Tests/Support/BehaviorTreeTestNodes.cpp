/*
 * Scripted nodes append "What:NodeName" lines to one process-wide log, so a test can compare the
 * order of calls across tasks, decorators and services. The task keeps its counters in the node
 * memory passed to each call, while its script (Result, bLatent, TicksToFinish, OnExecute) sits in
 * members. Entries stay until FBTTestLog::Reset, so they carry over from test to test without it.
 */
#include "Support/BehaviorTreeTestNodes.h"

std::vector<std::string>& FBTTestLog::Get()
{
    static std::vector<std::string> Log;
    return Log;
}

void FBTTestLog::Add(const char* What, const UBTNode& Node)
{
    Get().push_back(std::string(What) + ":" + Node.GetNodeName().ToUtf8());
}

// rfind from position 0 can match only at the very start, so "Execute:" picks "Execute:A" but not
// "Tick:A". An empty prefix returns the whole log.
std::vector<std::string> FBTTestLog::Only(const std::string& Prefix)
{
    std::vector<std::string> Out;
    for (const std::string& Entry : Get())
        if (Entry.rfind(Prefix, 0) == 0)
            Out.push_back(Entry);
    return Out;
}

void UTestBTTask::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void UTestBTTask::InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   EBTMemoryInit::Type InitType) const
{
    (void)OwnerComp;
    // Other kinds of initialisation leave the memory alone, so Executions keeps counting across
    // them.
    if (InitType == EBTMemoryInit::Initialize)
        *reinterpret_cast<FMemory*>(NodeMemory) = FMemory{7, 0};
}

EBTNodeResult::Type UTestBTTask::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    FBTTestLog::Add("Execute", *this);
    FMemory& Memory = *reinterpret_cast<FMemory*>(NodeMemory);
    // Without this a second latent run would go on from the old count: with TicksToFinish 3 it
    // would reach 4 on its first tick and end there.
    Memory.Ticks = 0;
    ++Memory.Executions;
    if (OnExecute)
        OnExecute(OwnerComp);
    return bLatent ? EBTNodeResult::InProgress : Result;
}

EBTNodeResult::Type UTestBTTask::AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
    FBTTestLog::Add("Abort", *this);
    return Super::AbortTask(OwnerComp, NodeMemory);
}

void UTestBTTask::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    (void)DeltaSeconds;
    FBTTestLog::Add("Tick", *this);
    FMemory& Memory = *reinterpret_cast<FMemory*>(NodeMemory);
    // The count goes up before the comparison, so TicksToFinish of 1, 0 or less all finish on the
    // first tick.
    if (++Memory.Ticks >= TicksToFinish)
        FinishLatentTask(OwnerComp, Result);
}

void UTestBTDecorator::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

bool UTestBTDecorator::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
    (void)OwnerComp;
    (void)NodeMemory;
    FBTTestLog::Add("Check", *this);
    return bRawValue;
}

void UTestBTService::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void UTestBTService::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    Super::TickNode(OwnerComp, NodeMemory, DeltaSeconds);
    FBTTestLog::Add("Service", *this);
    Deltas.push_back(DeltaSeconds);
}
