#include "Combatants/AI/BTService_FindEnemy.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "CollisionQueryParams.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"

namespace
{
// How far up the search sphere is swept; the sweep only needs a length to report what it starts in.
constexpr float SweepRise = 15.0f;

FString KeyNameText(const FBlackboardKeySelector& Selector)
{
    return Selector.SelectedKeyName.ToString();
}
} // namespace

void UBTService_FindEnemy::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(AggroDistanceKey), EditRW)
        .Property(REFLECT_MEMBER(CheckLineOfSight), EditRW)
        .Property(REFLECT_MEMBER(ObjectsSearchingFor), EditRW)
        .Property(REFLECT_MEMBER(VisionTraceChannel), EditRW)
        .Property(REFLECT_MEMBER(IgnoreActors), EditRW)
        .Property(REFLECT_MEMBER(TargetKey), EditRW);
}

UBTService_FindEnemy::UBTService_FindEnemy()
{
    AggroDistanceKey.AddFloatFilter(this, FName(TEXT("AggroDistance")));
    TargetKey.AddObjectFilter(this, FName(TEXT("TargetKey")), AActor::StaticClass());
}

FString UBTService_FindEnemy::GetStaticDescription() const
{
    const UEnum* Channels = FindEnum(TEXT("ECollisionChannel"));
    if (!Channels)
        return FString(TEXT("Invalid"));
    const UClass* Ignored = IgnoreActors.Get();
    return FString::Printf(
        TEXT("%s\nLook for %s within %s\nVision is obscured by %s. Ignore %s.\nStore closest "
             "matching in %s."),
        *Super::GetStaticDescription(), *Channels->GetNameStringByValue(static_cast<int64>(ObjectsSearchingFor)),
        *KeyNameText(AggroDistanceKey), *Channels->GetNameStringByValue(static_cast<int64>(VisionTraceChannel)),
        Ignored ? *Ignored->GetName() : TEXT("None"), *KeyNameText(TargetKey));
}

void UBTService_FindEnemy::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
    Super::TickNode(OwnerComp, NodeMemory, DeltaSeconds);
    const AAIController* AI = OwnerComp.GetAIOwner();
    APawn* Pawn = AI ? AI->GetPawn() : nullptr;
    UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    UWorld* World = Pawn ? Pawn->GetWorld() : nullptr;
    if (!IsValid(Pawn) || !Blackboard || !World)
        return;
    const FVector Origin = Pawn->GetActorLocation();

    const float Radius = Blackboard->GetValueAsFloat(AggroDistanceKey.GetSelectedKeyName());

    // The searching pawn is left out: its own capsule would make it its nearest enemy.
    FCollisionQueryParams SweepParams(FName(TEXT("FindEnemy")));
    SweepParams.AddIgnoredActorsOfClass(IgnoreActors.Get());
    SweepParams.AddIgnoredActor(Pawn);
    // Pawns are met as overlaps rather than blocks: a sweep stops at its first block, and every pawn the sphere
    // starts in would tie for it, so only the first spawned would be weighed and a fallen player could hide a
    // standing one. As overlaps, every pawn within the radius is reported, in the order the sweep finds them.
    FCollisionResponseParams PawnsOnly(ECR_Ignore);
    PawnsOnly.CollisionResponse.SetResponse(ECC_Pawn, ECR_Overlap);
    TArray<FHitResult> Hits;
    World->SweepMultiByChannel(Hits, Origin, Origin + FVector(0.f, 0.f, SweepRise), FQuat::Identity,
                               ObjectsSearchingFor, FCollisionShape::MakeSphere(Radius), SweepParams, PawnsOnly);
    if (Hits.IsEmpty())
        return;

    // The same actors are left out of the line of sight; the sweep's list serves it as it is.
    const FCollisionQueryParams& SightParams = SweepParams;
    float BestScore = -1.0f;
    AActor* Best = nullptr;
    bool bSawPlayer = false;
    for (const FHitResult& Hit : Hits)
    {
        AActor* Candidate = Hit.GetActor();
        if (!IsValid(Candidate))
            continue;
        float Score = Radius - FVector::Dist(Origin, Candidate->GetActorLocation());
        if (CheckLineOfSight)
        {
            FHitResult Sight;
            if (!World->LineTraceSingleByChannel(Sight, Origin, Candidate->GetActorLocation(), VisionTraceChannel,
                                                 SightParams) ||
                Sight.GetActor() != Candidate)
                continue;
        }
        if (const ABasicPlayer* Player = Cast<ABasicPlayer>(Candidate))
        {
            bSawPlayer = true;
            const int32 Aggro = Player->GetAggroScore();
            if (Aggro < 0)
                continue;
            Score += static_cast<float>(Aggro);
        }
        if (Score > BestScore)
        {
            BestScore = Score;
            Best = Candidate;
        }
    }
    const FName Target = TargetKey.GetSelectedKeyName();
    if (IsValid(Best))
        Blackboard->SetValueAsObject(Target, Best);
    else if (bSawPlayer)
        Blackboard->ClearValue(Target);
}
