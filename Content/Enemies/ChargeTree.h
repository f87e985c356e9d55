#pragma once
// The enemies' charge: the behaviour tree a charger controller runs and the controller class that runs it, on a
// blackboard with a target (EnemyAI.h). Every charge tree has one shape:
//
//   Selector, searching for a player on its service (enemies never hunt each other)
//     Sequence "Fight", while the target is within FightDistance: turn to it, then "Attack", a selector of the
//       moves, each tried in order on its own chance
//     Sequence "Hunt", while there is a target: chase it until it is within ChaseTo (only when ChaseTo is above 0)
#include "Combat/AttackCreationData.h"
#include "Enemies/EnemyAI.h"

#include <optional>

class UBehaviorTree;
class UBlackboardData;

namespace SkarnholdContent
{
// One attack the tree may choose once it faces its target, held for Hold seconds. An attack that does not charge is
// still held about as long as it plays, so the tree presses once per blow rather than on every other frame while the
// action manager is busy.
struct FEnemyMove
{
    EActionType Action = EActionType::AT_AttackFocus;
    float Chance = 1.f;
    float Hold = 0.f;
};

struct FChargeTreeDesign
{
    // The tree asset's name.
    FString Name = FString();
    // What the tree reads: "AggroDistance" and "Target" at least (MakeEnemyBlackboard's with a target).
    UBlackboardData* Blackboard = nullptr;
    // The search's period and its random deviation; unset, the service's own.
    std::optional<float> SearchInterval = std::nullopt;
    std::optional<float> SearchDeviation = std::nullopt;
    // Centre to centre, flat.
    float FightDistance = 250.f;
    // Degrees a second.
    float TurnRate = 360.f;
    TArray<FEnemyMove> Moves = {};
    // Above 0: the hunt stops this near its target, and gives a fresh order once the target wanders RepathDistance
    // from the running order's goal.
    float ChaseTo = 0.f;
    float RepathDistance = 40.f;
};
UBehaviorTree* MakeChargeTree(const FChargeTreeDesign& Design);

// A charger controller class that runs Tree on Blackboard, held by the class defaults only, as assets are; an enemy
// goes under it with UnderAI.
UClass* MakeChargerController(const FString& Name, UBehaviorTree* Tree, UBlackboardData* Blackboard);
} // namespace SkarnholdContent
