#include "Combatants/Characters/ChargerController.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "GameFramework/Pawn.h"

void AChargerController::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(AIData), EditRW)
        .Property(REFLECT_MEMBER(BTAsset), EditRW)
        .Property(REFLECT_MEMBER(ChargerBlackboard), CPF_InstancedReference);
}

void AChargerController::BeginPlay()
{
    Super::BeginPlay();
    UseBlackboard(AIData, ChargerBlackboard);
    if (ChargerBlackboard)
        ChargerBlackboard->SetValueAsObject(FName(TEXT("SelfActor")), GetPawn());
    // A null tree does nothing; the tree starts even without a blackboard.
    RunBehaviorTree(BTAsset);
}
