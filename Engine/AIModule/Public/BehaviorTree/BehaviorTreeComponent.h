#pragma once
// Runs a behaviour tree for an AI controller. For now a started tree is only recorded as running: the nodes do
// nothing yet.
#include "BehaviorTree/BehaviorTree.h"
#include "Components/ActorComponent.h"

class UBehaviorTreeComponent : public UActorComponent
{
    REFLECTED_CLASS(UBehaviorTreeComponent, UActorComponent)
public:
    UBehaviorTreeComponent() = default;

    // Starts Asset from its root, stopping a tree that runs (the same tree again restarts it).
    void StartTree(UBehaviorTree& Asset);
    void StopTree();
    bool IsRunning() const { return bIsRunning; }
    // The tree started last, running or stopped; none before the first start.
    UBehaviorTree* GetRootTree() const { return TreeAsset; }
    UBehaviorTree* GetCurrentTree() const { return bIsRunning ? TreeAsset : nullptr; }
    // How many times a tree was started here.
    int32 GetStartCount() const { return StartCount; }

    void EndPlay(EEndPlayReason EndPlayReason) override;

protected:
    UBehaviorTree* TreeAsset = nullptr;

private:
    int32 StartCount = 0;
    bool bIsRunning = false;
};
