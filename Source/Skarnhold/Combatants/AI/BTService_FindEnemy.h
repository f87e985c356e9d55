#pragma once
// Chooses the pawn's target on every service tick: the sphere of the radius in AggroDistanceKey around the pawn is
// swept for pawns (the searching pawn and every actor of IgnoreActors left out); each scores the radius minus its
// distance, a player adds its aggro score (a negative score leaves the player out), and with CheckLineOfSight only
// what a trace from the pawn reaches first counts. The best score above -1 goes into TargetKey; when none does
// but a player was met, the key is cleared; otherwise it is left alone. Without an AI owner with a pawn the tick
// does nothing.
#include "BehaviorTree/BTService.h"
#include "Engine/EngineTypes.h"
#include "Templates/SubclassOf.h"

class UBTService_FindEnemy : public UBTService
{
    REFLECTED_CLASS(UBTService_FindEnemy, UBTService)
public:
    UBTService_FindEnemy();
    ~UBTService_FindEnemy() override = default;

    // The key that holds the search radius (float keys).
    FBlackboardKeySelector AggroDistanceKey;
    bool CheckLineOfSight = false;
    ECollisionChannel ObjectsSearchingFor = ECollisionChannel::ECC_WorldStatic;
    ECollisionChannel VisionTraceChannel = ECollisionChannel::ECC_WorldStatic;
    TSubclassOf<AActor> IgnoreActors;
    // Where the choice goes (actor keys).
    FBlackboardKeySelector TargetKey;

    FString GetStaticDescription() const override;
    void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
};
