/*
 * Drives an AI pawn each tick: it turns the control rotation towards the focus actor, then adds
 * movement input straight towards the goal of the running move order. One order is held at a time
 * in MoveRequest, MoveRequestID and MoveStatus; MoveToLocation fills them, UpdateMove advances the
 * pawn, and an order ends through FinishMove, which goes idle before it reports the result. The
 * controller also finds or makes the blackboard and behavior tree components, with the blackboard
 * set up before the tree starts so that its nodes can read it.
 */
#include "AIController.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Components/CapsuleComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Pawn.h"

namespace
{
// Floats cannot promise to land on a point, so no order asks for less.
constexpr float MinAcceptanceRadius = 1.f;

// A null pawn, a pawn that is no character and a movement component that is no longer valid all
// come out as null, so callers need just one test.
UCharacterMovementComponent* WalkerOf(APawn* Pawn)
{
    ACharacter* Character = Cast<ACharacter>(Pawn);
    UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
    return IsValid(Movement) ? Movement : nullptr;
}

// Comparisons with NaN are false, so an order with a NaN X or Y could never count as reached.
bool IsPlace(const FVector& V)
{
    return FMath::IsFinite(V.X) && FMath::IsFinite(V.Y) && FMath::IsFinite(V.Z);
}

// A pawn can still be valid while its destruction is under way, hence the second test.
bool IsUsablePawn(const APawn* Pawn)
{
    return IsValid(Pawn) && !Pawn->IsActorBeingDestroyed();
}
} // namespace

void AAIController::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Blackboard), CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(BrainComponent), CPF_BlueprintReadOnlyAccess)
        .Function(REFLECT_MEMBER(RunBehaviorTree), {TEXT("BTAsset")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(GetBlackboardComponent), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(SetFocus), {TEXT("NewFocus")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(ClearFocus), {}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(GetFocusActor), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

AAIController::AAIController()
{
    // Without this the engine would not call Tick, and neither facing nor move orders would
    // advance.
    PrimaryActorTick.bCanEverTick = true;
}

// Prefers the blackboard already held, then one found among the actor's components, and makes one
// when neither exists, so a repeated call initializes the same component again. The out parameter
// is null whenever the result is false.
bool AAIController::UseBlackboard(UBlackboardData* BlackboardAsset, UBlackboardComponent*& BlackboardComponent)
{
    if (!BlackboardAsset)
    {
        BlackboardComponent = nullptr;
        return false;
    }
    if (!IsValid(Blackboard))
        Blackboard = FindComponentByClass<UBlackboardComponent>();
    if (!Blackboard)
    {
        Blackboard = NewObject<UBlackboardComponent>(this, nullptr, FName(TEXT("BlackboardComponent")));
        if (!Blackboard)
        {
            BlackboardComponent = nullptr;
            return false;
        }
        // Initialized ahead of registration, so whatever registering sets off finds the asset in
        // place.
        Blackboard->InitializeBlackboard(*BlackboardAsset);
        Blackboard->RegisterComponent();
    }
    else
        Blackboard->InitializeBlackboard(*BlackboardAsset);
    BlackboardComponent = Blackboard;
    return true;
}

// True means the tree was handed to the component, not that it succeeded. A tree without a
// blackboard asset leaves an earlier blackboard as it was.
bool AAIController::RunBehaviorTree(UBehaviorTree* BTAsset)
{
    if (!BTAsset)
        return false;
    if (BTAsset->BlackboardAsset)
    {
        UBlackboardComponent* Used = nullptr;
        if (!UseBlackboard(BTAsset->BlackboardAsset, Used))
            return false;
    }
    if (!IsValid(BrainComponent))
    {
        BrainComponent = NewObject<UBehaviorTreeComponent>(this, nullptr, FName(TEXT("BTComponent")));
        if (!BrainComponent)
            return false;
        BrainComponent->RegisterComponent();
    }
    // A component that is already running a tree stops it first, inside StartTree.
    BrainComponent->StartTree(*BTAsset);
    return true;
}

void AAIController::SetFocus(AActor* NewFocus)
{
    FocusActor = NewFocus;
}

void AAIController::ClearFocus()
{
    FocusActor.Reset();
}

void AAIController::UpdateControlRotation(float DeltaTime)
{
    (void)DeltaTime;
    APawn* const MyPawn = GetPawn();
    if (!IsValid(MyPawn))
        return;
    FRotator NewControlRotation;
    // A pawn focused on itself would give a zero vector, which has no direction, so that case
    // keeps the pawn's own yaw and a level pitch.
    if (const AActor* Focus = GetFocusActor(); Focus && Focus != MyPawn)
    {
        NewControlRotation = (Focus->GetActorLocation() - MyPawn->GetActorLocation()).Rotation();
        // Only another pawn is worth looking up or down at.
        if (!Cast<APawn>(Focus))
            NewControlRotation.Pitch = 0.f;
    }
    else
        NewControlRotation = FRotator(0.f, MyPawn->GetActorRotation().Yaw, 0.f);
    // Brings yaw into the range from 0 up to 360: a focus at (100, -100) from a pawn at the origin
    // gives -45, stored as 315.
    NewControlRotation.Yaw = FRotator::ClampAxis(NewControlRotation.Yaw);
    NewControlRotation.Roll = 0.f;
    SetControlRotation(NewControlRotation);
}

void AAIController::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    UpdateControlRotation(DeltaSeconds);
    // Last, because ending an order runs handlers that may change the focus or give another order.
    UpdateMove(DeltaSeconds);
}

// ---- Move orders

EPathFollowingRequestResult::Type AAIController::MoveToLocation(const FVector& Dest, float AcceptanceRadius,
                                                                bool bStopOnOverlap, bool bUsePathfinding,
                                                                bool bProjectDestinationToNavigation, bool bCanStrafe,
                                                                UClass* FilterClass, bool bAllowPartialPath)
{
    APawn* const MyPawn = GetPawn();
    // Tested before the running order is touched, so a request refused here leaves that order in
    // progress.
    if (!IsUsablePawn(MyPawn) || !WalkerOf(MyPawn) || !IsPlace(Dest) || !FMath::IsFinite(AcceptanceRadius))
        return EPathFollowingRequestResult::Failed;
    // The running order ends first; a handler that gives another one meanwhile sees that one end too.
    for (int32 Guard = 0; MoveStatus == EPathFollowingStatus::Moving && Guard < 4; ++Guard)
        FinishMove(EPathFollowingResult::Aborted);
    // Handlers of the aborted order may have changed or destroyed the pawn, so it is fetched again
    // instead of trusting MyPawn.
    if (!IsUsablePawn(GetPawn()) || !WalkerOf(GetPawn()))
        return EPathFollowingRequestResult::Failed;

    MoveRequest.GoalLocation = Dest;
    // A radius of 0 or less becomes 1; 50 stays 50.
    MoveRequest.AcceptanceRadius = FMath::Max(AcceptanceRadius, MinAcceptanceRadius);
    MoveRequest.bStopOnOverlap = bStopOnOverlap;
    MoveRequest.bUsePathfinding = bUsePathfinding;
    MoveRequest.bProjectDestinationToNavigation = bProjectDestinationToNavigation;
    MoveRequest.bCanStrafe = bCanStrafe;
    MoveRequest.FilterClass = FilterClass;
    MoveRequest.bAllowPartialPath = bAllowPartialPath;
    // ID and status are set before the goal test, since FinishMove ignores a call unless an order
    // is moving and reports this ID.
    MoveRequestID = FAIRequestID(++LastRequestID);
    MoveStatus = EPathFollowingStatus::Moving;
    if (HasReachedGoal(*GetPawn()))
    {
        // Handlers hear of the success before the caller receives AlreadyAtGoal.
        FinishMove(EPathFollowingResult::Success);
        return EPathFollowingRequestResult::AlreadyAtGoal;
    }
    return EPathFollowingRequestResult::RequestSuccessful;
}

// Height is ignored. With a radius of 50 and a capsule radius of 34, the goal counts as reached
// within 84 units when bStopOnOverlap is set, and within 50 when it is not.
bool AAIController::HasReachedGoal(const APawn& MovingPawn) const
{
    float Radius = MoveRequest.AcceptanceRadius;
    if (MoveRequest.bStopOnOverlap)
        if (const ACharacter* Character = Cast<ACharacter>(&MovingPawn))
            if (const UCapsuleComponent* Capsule = Character->GetCapsuleComponent())
                Radius += Capsule->GetScaledCapsuleRadius();
    return FVector::Dist2D(MovingPawn.GetActorLocation(), MoveRequest.GoalLocation) <= Radius;
}

void AAIController::UpdateMove(float DeltaSeconds)
{
    if (MoveStatus != EPathFollowingStatus::Moving)
        return;
    APawn* const MyPawn = GetPawn();
    UCharacterMovementComponent* Movement = IsUsablePawn(MyPawn) ? WalkerOf(MyPawn) : nullptr;
    if (!Movement)
    {
        // The pawn is gone or can no longer walk, so the order cannot be carried out.
        FinishMove(EPathFollowingResult::Aborted);
        return;
    }
    if (HasReachedGoal(*MyPawn))
    {
        // Stopped before the report, so a handler that gives a new order does not have its
        // movement stopped afterwards.
        Movement->StopMovementImmediately();
        FinishMove(EPathFollowingResult::Success);
        return;
    }
    // One step of input towards the goal, consumed by the movement component's next update; the last step is
    // shortened so it ends on the goal rather than past it.
    const FVector ToGoal = FVector(MoveRequest.GoalLocation.X - MyPawn->GetActorLocation().X,
                                   MoveRequest.GoalLocation.Y - MyPawn->GetActorLocation().Y, 0.f);
    const float Distance = ToGoal.Size2D();
    // At speed 600 and 0.1 s the step is 60: with 15 units left the scale is 15 / 60 = 0.25, with
    // 200 left it is 1.
    const float Step = Movement->GetMaxSpeed() * DeltaSeconds;
    const float Scale = Step > Distance && Step > 0.f ? Distance / Step : 1.f;
    // The order drives the pawn as a path follower would, whatever its controller's input says.
    MyPawn->AddMovementInput(ToGoal.GetSafeNormal2D(), Scale, true);
}

// Going idle before the report keeps an order given by a handler intact and stops the old one from
// being reported twice. With no order running this does nothing, so callers need not check first.
void AAIController::FinishMove(EPathFollowingResult::Type Result)
{
    if (MoveStatus != EPathFollowingStatus::Moving)
        return;
    MoveStatus = EPathFollowingStatus::Idle;
    OnMoveCompleted(MoveRequestID, Result);
}

void AAIController::StopMovement()
{
    FinishMove(EPathFollowingResult::Aborted);
    // Separate from the order's status: the pawn is halted even when no order was running.
    if (UCharacterMovementComponent* Movement = WalkerOf(GetPawn()))
        Movement->StopMovementImmediately();
}

void AAIController::OnMoveCompleted(FAIRequestID RequestID, EPathFollowingResult::Type Result)
{
    ReceiveMoveCompleted.Broadcast(RequestID, Result);
}

void AAIController::UnPossess()
{
    // Reported before the base class lets go of the pawn, so handlers can still reach it through
    // GetPawn.
    FinishMove(EPathFollowingResult::Aborted);
    Super::UnPossess();
}
