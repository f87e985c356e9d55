#pragma once
// The enemies' AI controller: at begin play it takes its blackboard from AIData, names its pawn in "SelfActor" and
// runs BTAsset.
#include "AIController.h"

class UBehaviorTree;
class UBlackboardComponent;
class UBlackboardData;

class AChargerController : public AAIController
{
    REFLECTED_CLASS(AChargerController, AAIController)
public:
    AChargerController() = default;
    ~AChargerController() override = default;

    UBlackboardData* AIData = nullptr;
    UBehaviorTree* BTAsset = nullptr;
    // The blackboard in use; none until begin play, and none without AIData.
    UBlackboardComponent* ChargerBlackboard = nullptr;

    void BeginPlay() override;
};
