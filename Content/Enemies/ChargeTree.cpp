/*
 * Turns a design's numbers into a behaviour tree, and a finished tree into a controller class.
 * MakeChargeTree adds each node under its parent, and a composite runs its children in the order
 * they were added, so the fight is considered before the hunt. The search service, the distance
 * decorators and the tasks meet only through blackboard keys, which they find by name.
 */
#include "Enemies/ChargeTree.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "Combatants/AI/BTDecorator_DistanceTo.h"
#include "Combatants/AI/BTService_FindEnemy.h"
#include "Combatants/AI/BTTask_ActionManager_PerformAction.h"
#include "Combatants/AI/BTTask_RotateTowardsTarget.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/ChargerController.h"
#include "Enemies/BTTask_ChaseTarget.h"

namespace SkarnholdContent
{
namespace
{
// Both names must match the keys MakeEnemyBlackboard adds, and it adds "Target" only when asked
// to.
const FName TargetKey(TEXT("Target"));
const FName AggroDistanceKey(TEXT("AggroDistance"));
} // namespace

UBehaviorTree* MakeChargeTree(const FChargeTreeDesign& Design)
{
    UBehaviorTree* Tree = MakeEnemyTree(Design.Name, Design.Blackboard);
    FBehaviorTreeBuilder B(*Tree);
    UBTComposite_Selector* Root = B.Root<UBTComposite_Selector>();
    UBTService_FindEnemy* Find = B.Service<UBTService_FindEnemy>(*Root);
    Find->AggroDistanceKey.SelectedKeyName = AggroDistanceKey;
    Find->TargetKey.SelectedKeyName = TargetKey;
    Find->IgnoreActors = ABasicEnemy::StaticClass();
    if (Design.SearchInterval)
        Find->Interval = *Design.SearchInterval;
    // Tests whether a value was given, not whether it is above zero: the 0 that Enemies.cpp passes
    // still replaces the service's own deviation.
    if (Design.SearchDeviation)
        Find->RandomDeviation = *Design.SearchDeviation;

    UBTComposite_Sequence* Fight = B.Child<UBTComposite_Sequence>(*Root);
    Fight->NodeName = TEXT("Fight");
    UBTDecorator_DistanceTo* InReach = B.Decorator<UBTDecorator_DistanceTo>(*Fight);
    InReach->TargetKey.SelectedKeyName = TargetKey;
    InReach->DistanceLessThan = Design.FightDistance;
    UBTTask_RotateTowardsTarget* Face = B.Child<UBTTask_RotateTowardsTarget>(*Fight);
    Face->Target.SelectedKeyName = TargetKey;
    Face->RotationRate = Design.TurnRate;
    UBTComposite_Selector* Attack = B.Child<UBTComposite_Selector>(*Fight);
    Attack->NodeName = TEXT("Attack");
    // The order of the moves matters, since a move is reached only when those before it fail. With
    // the Mignonotaur's gore at 0.6 and its stamp at 1, the stamp gets the 0.4 the gore's roll
    // leaves.
    for (const FEnemyMove& Move : Design.Moves)
    {
        UBTTask_ActionManager_PerformAction* Perform = B.Child<UBTTask_ActionManager_PerformAction>(*Attack);
        Perform->Action = Move.Action;
        Perform->PerformChance = Move.Chance;
        Perform->ChargeAmount = Move.Hold;
    }
    // Without a chase distance the tree ends here with the fight as its only branch.
    if (Design.ChaseTo <= 0.f)
        return Tree;

    UBTComposite_Sequence* Hunt = B.Child<UBTComposite_Sequence>(*Root);
    Hunt->NodeName = TEXT("Hunt");
    // Holds only while the key names an actor: the leash is the search radius's business.
    UBTDecorator_DistanceTo* HasTarget = B.Decorator<UBTDecorator_DistanceTo>(*Hunt);
    HasTarget->TargetKey.SelectedKeyName = TargetKey;
    HasTarget->DistanceLessThan = 1.0e6f;
    UBTTask_ChaseTarget* Chase = B.Child<UBTTask_ChaseTarget>(*Hunt);
    Chase->Target.SelectedKeyName = TargetKey;
    // Should be below FightDistance, so the chase ends inside the fight's range: the Porc stops at
    // 150 and fights within 180.
    Chase->AcceptanceRadius = Design.ChaseTo;
    Chase->RepathDistance = Design.RepathDistance;
    return Tree;
}

UClass* MakeChargerController(const FString& Name, UBehaviorTree* Tree, UBlackboardData* Blackboard)
{
    return FScriptClassBuilder(Name, AChargerController::StaticClass())
        .Default(TEXT("AIData"), Blackboard)
        .Default(TEXT("BTAsset"), Tree)
        .Build();
}
} // namespace SkarnholdContent
