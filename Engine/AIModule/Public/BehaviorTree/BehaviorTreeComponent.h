#pragma once
// Runs a behaviour tree for its owner, an AI controller. One tick of the component, in order:
//   1. the services of the composites the runner is inside that are due tick, root first;
//   2. the running task ticks, when it asks to;
//   3. the runner moves on while nothing runs: a finished task hands its result to its composite, which picks its
//      next child or finishes; children are entered through their decorators; a task that answers InProgress
//      stops the walk. A pass through the root that ends starts the next one from the root at once, unless a pass
//      already started in this tick: then it waits for the next, so a tree whose every branch fails costs one pass
//      a frame. The root's services stay active while the
//      tree runs; a composite's services start when it is entered and stop when it is left, and first tick in the
//      tick after they started.
// Starting a tree stops the one running (aborting its task) and starts from the root at the next tick. Stopping
// keeps nothing running; the memory block lives until the next start or the component's end, so a node that stops
// its own tree may still read its memory as it returns.
#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BehaviorTree.h"
#include "Components/ActorComponent.h"

#include <memory>

class AAIController;
class UBlackboardComponent;
class UBTService;
class UBTTaskNode;

class UBehaviorTreeComponent : public UActorComponent
{
    REFLECTED_CLASS(UBehaviorTreeComponent, UActorComponent)
public:
    UBehaviorTreeComponent();
    ~UBehaviorTreeComponent() override;

    // Starts Asset from its root, stopping a tree that runs (the same tree again restarts it).
    void StartTree(UBehaviorTree& Asset);
    void StopTree();
    bool IsRunning() const { return bIsRunning; }
    // The tree started last, running or stopped; none before the first start.
    UBehaviorTree* GetRootTree() const { return TreeAsset; }
    UBehaviorTree* GetCurrentTree() const { return bIsRunning ? TreeAsset : nullptr; }
    // How many times a tree was started here.
    int32 GetStartCount() const { return StartCount; }

    AAIController* GetAIOwner() const;
    UBlackboardComponent* GetBlackboardComponent() const;
    // The node's memory in this component's block for the tree started last; none for a node of another tree.
    uint8* GetNodeMemory(const UBTNode& Node) const;
    UBTTaskNode* GetActiveTask() const { return bIsRunning ? ActiveTask : nullptr; }
    // Whether the service's composite is one the runner is inside; its time to its next tick.
    bool IsServiceActive(const UBTService& Service) const;
    float GetServiceNextTickTime(const UBTService& Service) const;
    // How many passes through the root have started since the tree started.
    int32 GetPassCount() const { return PassCount; }

    // The stream services draw their deviation from. Each component seeds its own from the engine's sequence.
    FRandomStream& GetRandomStream() { return RandomStream; }

    // Driven by the nodes.
    void OnTaskFinished(const UBTTaskNode& Task, EBTNodeResult::Type TaskResult);
    void ScheduleNextTick(const UBTService& Service, float NextTickTime);

    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    void EndPlay(EEndPlayReason EndPlayReason) override;

protected:
    UBehaviorTree* TreeAsset = nullptr;

private:
    struct FFrame
    {
        UBTCompositeNode* Composite = nullptr;
        int32 ChildIndex = BTSpecialChild::NotInitialized;
    };
    struct FActiveService
    {
        UBTService* Service = nullptr;
        // The composite's depth in the stack.
        int32 Depth = 0;
        float NextTickTime = 0.f;
        float SinceLastTick = 0.f;
    };

    // Walks on from the top frame with the result of its last child (or from the start of a pass).
    void Walk(EBTNodeResult::Type LastResult);
    void PushComposite(UBTCompositeNode& Composite);
    void PopComposite();
    void TickServices(float DeltaTime);
    FActiveService* FindService(const UBTService& Service);
    const FActiveService* FindService(const UBTService& Service) const;
    // True when the run that began with Serial was stopped or restarted meanwhile.
    bool RunChanged(uint32 Serial) const { return Serial != RunSerial; }

    FRandomStream RandomStream;
    std::unique_ptr<uint8[]> Memory;
    // Blocks of runs stopped from inside a node call, freed once the outermost call returns.
    TArray<uint8*> RetiredMemory;
    TArray<FFrame> Stack;
    TArray<FActiveService> Services;
    UBTTaskNode* ActiveTask = nullptr;
    EBTNodeResult::Type PendingTaskResult = EBTNodeResult::Succeeded;
    bool bTaskFinishPending = false;
    bool bIsRunning = false;
    // The next pass waits for the next tick.
    bool bPassPending = false;
    bool bPassStartedThisTick = false;
    int32 NodeCallDepth = 0;
    uint32 RunSerial = 0;
    int32 StartCount = 0;
    int32 PassCount = 0;
};
