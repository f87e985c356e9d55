/*
 * Gates a behavior tree branch on how far the AI's pawn stands from a blackboard actor or point.
 * The constructor limits the key to those two kinds, and the condition picks its comparison by the
 * kind selected. Nothing is kept between evaluations, so each check measures from the current
 * positions.
 */
#include "Combatants/AI/BTDecorator_DistanceTo.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Pawn.h"

void UBTDecorator_DistanceTo::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(DistanceLessThan), EditRW).Property(REFLECT_MEMBER(TargetKey), EditRW);
}

UBTDecorator_DistanceTo::UBTDecorator_DistanceTo()
{
    TargetKey.AddObjectFilter(this, FName(TEXT("TargetKey")), AActor::StaticClass());
    TargetKey.AddVectorFilter(this, FName(TEXT("TargetKey")));
}

void UBTDecorator_DistanceTo::DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                    EBTDescriptionVerbosity::Type Verbosity,
                                                    TArray<FString>& Values) const
{
    Super::DescribeRuntimeValues(OwnerComp, NodeMemory, Verbosity, Values);
    if (Verbosity == EBTDescriptionVerbosity::Basic)
        Values.Add(FString(TEXT("Distance Less Than:")) + FString::SanitizeFloat(DistanceLessThan));
}

FString UBTDecorator_DistanceTo::GetStaticDescription() const
{
    // The engine applies the inversion to the raw condition's result, so only the wording depends
    // on it here.
    const TCHAR* Format = bInverseCondition ? TEXT("If distance is greater than %.1f return %s")
                                            : TEXT("If distance is less than %.1f return %s");
    return FString::Printf(Format, DistanceLessThan, *UBehaviorTreeTypes::DescribeNodeResult(EBTNodeResult::Succeeded));
}

bool UBTDecorator_DistanceTo::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
    (void)NodeMemory;
    const AAIController* AI = OwnerComp.GetAIOwner();
    const APawn* Pawn = AI ? AI->GetPawn() : nullptr;
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    // Without a pawn or a blackboard there is nothing to measure, and the raw result is false
    // before any inversion.
    if (!IsValid(Pawn) || !Blackboard)
        return false;
    const FVector Origin = Pawn->GetActorLocation();
    const FName Key = TargetKey.GetSelectedKeyName();
    if (TargetKey.IsSet() && TargetKey.GetSelectedKeyType() == EBlackboardKeyType::Vector)
    {
        // Squares: a negative threshold acts as its size.
        const FVector Point = Blackboard->GetValueAsVector(Key);
        // With a threshold of 300, a point 200 away gives 90000 > 40000 and holds; one exactly 300
        // away does not.
        return DistanceLessThan * DistanceLessThan > FVector::DistSquared(Origin, Point);
    }
    const AActor* Target = Cast<AActor>(Blackboard->GetValueAsObject(Key));
    if (!Target)
        return false;
    // Distances are compared unsquared, so for an actor a threshold of zero or less never holds.
    return FVector::Dist(Origin, Target->GetActorLocation()) < DistanceLessThan;
}
