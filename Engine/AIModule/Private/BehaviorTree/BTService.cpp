/*
 * Sets the rhythm of a service: the base TickNode picks the delay until the next tick and hands it
 * to the behavior tree component, which counts it down.
 */
#include "BehaviorTree/BTService.h"

#include "BehaviorTree/BehaviorTreeComponent.h"

void UBTService::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(Interval), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(RandomDeviation), CPF_EditAnywhere);
}

// An override should call this base version or schedule a tick itself: the component sets the
// countdown to zero before the call, so otherwise the service is due again next tick.
void UBTService::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    (void)NodeMemory;
    (void)DeltaSeconds;
    const float Deviation = FMath::Max(0.f, RandomDeviation);
    // Interval 0.5 with deviation 0.1 draws from 0.4 to 0.6; a draw below zero is raised to 0.
    const float Next =
        Deviation > 0.f ? OwnerComp.GetRandomStream().FRandRange(Interval - Deviation, Interval + Deviation) : Interval;
    OwnerComp.ScheduleNextTick(*this, FMath::Max(0.f, Next));
}

FString UBTService::GetStaticDescription() const
{
    const FString Type = UBehaviorTreeTypes::GetShortTypeName(this);
    if (RandomDeviation > 0.f)
        return FString::Printf(TEXT("%s: tick every %.2fs..%.2fs"), *Type, FMath::Max(0.f, Interval - RandomDeviation),
                               Interval + RandomDeviation);
    return FString::Printf(TEXT("%s: tick every %.2fs"), *Type, Interval);
}

void UBTService::DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                       EBTDescriptionVerbosity::Type Verbosity, TArray<FString>& Values) const
{
    Super::DescribeRuntimeValues(OwnerComp, NodeMemory, Verbosity, Values);
    // The countdown exists just while the service's composite is open.
    if (OwnerComp.IsServiceActive(*this))
        Values.Add(FString::Printf(TEXT("next tick in %.2fs"), OwnerComp.GetServiceNextTickTime(*this)));
}
