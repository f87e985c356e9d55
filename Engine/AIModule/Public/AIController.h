#pragma once
// A controller driven by the game's AI: a blackboard, a behaviour tree, a control rotation that follows the
// pawn, or looks at what it is told to focus on, and move orders.
//
// Move orders. There is no navigation mesh: MoveToLocation walks the pawn in a straight line through its character
// movement component, one step of move input per controller tick, until the pawn stands within the acceptance
// radius of the goal, measured flat (the goal's height is ignored, as the pawn walks on its floor). With
// bStopOnOverlap the pawn's capsule radius is added, so its edge rather than its centre reaches the radius. A radius
// below one unit counts as one, and the last step is shortened so the pawn never walks past the goal. One order runs
// at a time: a new one ends the running one first (Aborted), as do StopMovement and losing the pawn. Each order has
// its own request id; its end is observable through the move status, OnMoveCompleted and ReceiveMoveCompleted,
// which are told after the controller is idle again, so a handler may give the next order at once. The path-finding
// flags and the query filter are kept with the request for whoever asks, and change nothing without navigation data.
// A pawn that cannot make progress keeps walking towards its goal until told otherwise.
#include "GameFramework/Controller.h"

class UBehaviorTree;
class UBehaviorTreeComponent;
class UBlackboardComponent;
class UBlackboardData;

namespace EPathFollowingRequestResult
{
enum Type : uint8
{
    // No pawn, a pawn that cannot walk, or a goal that is not a place: nothing changed.
    Failed,
    // Within the acceptance radius already: the order completed at once, with Success.
    AlreadyAtGoal,
    RequestSuccessful,
};
}

namespace EPathFollowingResult
{
enum Type : uint8
{
    Success,
    // Replaced by another order, stopped, or the pawn was lost.
    Aborted,
};
}

namespace EPathFollowingStatus
{
enum Type : uint8
{
    Idle,
    Moving,
};
}

// Names one move order of one controller; 0 is none.
struct FAIRequestID
{
    static constexpr uint32 InvalidRequest = 0;
    FAIRequestID() = default;
    explicit FAIRequestID(uint32 InID) : RequestID(InID) {}
    bool IsValid() const { return RequestID != InvalidRequest; }
    uint32 GetID() const { return RequestID; }
    friend bool operator==(FAIRequestID A, FAIRequestID B) { return A.RequestID == B.RequestID; }
    friend bool operator!=(FAIRequestID A, FAIRequestID B) { return A.RequestID != B.RequestID; }

private:
    uint32 RequestID = InvalidRequest;
};

// A move order as it was given.
struct FAIMoveRequest
{
    FVector GoalLocation = FVector::ZeroVector;
    float AcceptanceRadius = 0.f;
    bool bStopOnOverlap = true;
    bool bUsePathfinding = true;
    bool bProjectDestinationToNavigation = false;
    bool bCanStrafe = true;
    UClass* FilterClass = nullptr;
    bool bAllowPartialPath = true;
};

DECLARE_MULTICAST_DELEGATE_TwoParams(FAIMoveCompletedSignature, FAIRequestID, EPathFollowingResult::Type);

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

    // ---- Move orders (see the top of this file)
    EPathFollowingRequestResult::Type MoveToLocation(const FVector& Dest, float AcceptanceRadius = -1.f,
                                                     bool bStopOnOverlap = true, bool bUsePathfinding = true,
                                                     bool bProjectDestinationToNavigation = false,
                                                     bool bCanStrafe = true, UClass* FilterClass = nullptr,
                                                     bool bAllowPartialPath = true);
    // Ends the running order (Aborted) and stops the pawn where it is.
    void StopMovement();
    EPathFollowingStatus::Type GetMoveStatus() const { return MoveStatus; }
    // The running order's id, or that of the last order when idle; none before the first.
    FAIRequestID GetCurrentMoveRequestID() const { return MoveRequestID; }
    // The running order, or the last one given when idle.
    const FAIMoveRequest& GetCurrentMoveRequest() const { return MoveRequest; }
    // Told when an order ends, after the controller is idle again; the engine's version broadcasts
    // ReceiveMoveCompleted.
    virtual void OnMoveCompleted(FAIRequestID RequestID, EPathFollowingResult::Type Result);
    FAIMoveCompletedSignature ReceiveMoveCompleted;
    // Losing the pawn ends its order.
    void UnPossess() override;

protected:
    UBlackboardComponent* Blackboard = nullptr;
    UBehaviorTreeComponent* BrainComponent = nullptr;

private:
    // Within the order's acceptance radius, measured as the order says.
    bool HasReachedGoal(const APawn& MovingPawn) const;
    void UpdateMove(float DeltaSeconds);
    void FinishMove(EPathFollowingResult::Type Result);

    TWeakObjectPtr<AActor> FocusActor;
    FAIMoveRequest MoveRequest;
    FAIRequestID MoveRequestID;
    uint32 LastRequestID = FAIRequestID::InvalidRequest;
    EPathFollowingStatus::Type MoveStatus = EPathFollowingStatus::Idle;
};
