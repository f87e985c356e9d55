#pragma once
// A controller driven by the game's AI: a blackboard, a behaviour tree and a control rotation that follows the
// pawn, or looks at what it is told to focus on.
#include "GameFramework/Controller.h"

class UBehaviorTree;
class UBehaviorTreeComponent;
class UBlackboardComponent;
class UBlackboardData;

class AAIController : public AController
{
    REFLECTED_CLASS(AAIController, AController)
public:
    AAIController();

    // No asset: false, and no component. Otherwise finds the controller's blackboard component or creates it
    // (named "BlackboardComponent"), initialises it from the asset (the asset in use keeps its values) and hands
    // it out.
    bool UseBlackboard(UBlackboardData* BlackboardAsset, UBlackboardComponent*& BlackboardComponent);
    // No asset: false. Otherwise uses the tree's blackboard asset when it has one, creates the behaviour tree
    // component when missing and (re)starts the tree.
    bool RunBehaviorTree(UBehaviorTree* BTAsset);

    UBlackboardComponent* GetBlackboardComponent() const { return Blackboard; }
    UBehaviorTreeComponent* GetBrainComponent() const { return BrainComponent; }

    // While focused on an actor the control rotation looks at it, pitched only towards a pawn.
    void SetFocus(AActor* NewFocus);
    void ClearFocus();
    AActor* GetFocusActor() const { return FocusActor.Get(); }

    // Without focus the control rotation is the pawn's yaw, level. Runs every tick.
    virtual void UpdateControlRotation(float DeltaTime);
    void Tick(float DeltaSeconds) override;

protected:
    UBlackboardComponent* Blackboard = nullptr;
    UBehaviorTreeComponent* BrainComponent = nullptr;

private:
    TWeakObjectPtr<AActor> FocusActor;
};
