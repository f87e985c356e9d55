#include "AIController.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Pawn.h"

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
    PrimaryActorTick.bCanEverTick = true;
}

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
        Blackboard->InitializeBlackboard(*BlackboardAsset);
        Blackboard->RegisterComponent();
    }
    else
        Blackboard->InitializeBlackboard(*BlackboardAsset);
    BlackboardComponent = Blackboard;
    return true;
}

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
    if (const AActor* Focus = GetFocusActor(); Focus && Focus != MyPawn)
    {
        NewControlRotation = (Focus->GetActorLocation() - MyPawn->GetActorLocation()).Rotation();
        // Only another pawn is worth looking up or down at.
        if (!Cast<APawn>(Focus))
            NewControlRotation.Pitch = 0.f;
    }
    else
        NewControlRotation = FRotator(0.f, MyPawn->GetActorRotation().Yaw, 0.f);
    NewControlRotation.Yaw = FRotator::ClampAxis(NewControlRotation.Yaw);
    NewControlRotation.Roll = 0.f;
    SetControlRotation(NewControlRotation);
}

void AAIController::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    UpdateControlRotation(DeltaSeconds);
}
