#include "Combatants/Characters/BasicEnemy.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"

namespace
{
// Keys the enemies' behaviour trees read; their blackboard assets must define them.
const FName SelfActorKey(TEXT("SelfActor"));
const FName AggroDistanceKey(TEXT("AggroDistance"));
const FName BTActiveKey(TEXT("BTActive"));
} // namespace

void ABasicEnemy::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(BDAsset), EditRW)
        .Property(REFLECT_MEMBER(BTAsset), EditRW)
        .Property(REFLECT_MEMBER(ChargerBlackboard), CPF_None)
        .Property(REFLECT_MEMBER(StartActive), EditRW)
        .Property(REFLECT_MEMBER(UseAggro), EditRW)
        .Property(REFLECT_MEMBER(AggroDistance), EditRW)
        .Property(REFLECT_MEMBER(AggroValue), EditRW);
}

ABasicEnemy::ABasicEnemy()
{
    PrimaryActorTick.bCanEverTick = true;
}

void ABasicEnemy::BeginPlay()
{
    // An enemy without a controller or a blackboard asset skips only the AI set-up: it still gets its hurt box and
    // its components begin play, so waves can count it and kill it.
    AAIController* AI = BDAsset ? Cast<AAIController>(GetController()) : nullptr;
    if (AI)
    {
        UBlackboardComponent* Component = nullptr;
        AI->UseBlackboard(BDAsset, Component);
        ChargerBlackboard = Component;
        // The keys are written only into a blackboard the controller gave.
        if (ChargerBlackboard)
        {
            if (UseAggro)
            {
                ChargerBlackboard->SetValueAsObject(SelfActorKey, this);
                ChargerBlackboard->SetValueAsFloat(AggroDistanceKey, AggroDistance);
            }
            ChargerBlackboard->SetValueAsBool(BTActiveKey, StartActive);
        }
        if (BTAsset)
            AI->RunBehaviorTree(BTAsset);
    }
    Super::BeginPlay();
}
