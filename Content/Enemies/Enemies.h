#pragma once
// The level's enemies: a script class of ABasicEnemy for each enemy type, each under a charger controller of its
// own with the enemies' blackboard and a behaviour tree that finds a player, chases it when out of reach, turns to
// it and attacks through the action manager. A killed enemy drops seeds. Everything is built on first use. Their
// attacks hit the heroes' team (Teams.h), and their hurt boxes are the monsters'. Each goes by a name drawn for its
// kind as it begins play.
#include "Combatants/Waves/SpawnTable.h"
#include "Flow/CharacterNameComponent.h"

class UBehaviorTree;
class UBlackboardData;
class UClass;

namespace SkarnholdContent
{
// The script class of an enemy type; none for ET_MAX or a value past it.
UClass* EnemyClass(EEnemyTypes Type);
// Its charger controller class and its tree; none as above.
UClass* EnemyControllerClass(EEnemyTypes Type);
UBehaviorTree* EnemyTree(EEnemyTypes Type);
// The character of the names file an enemy type draws its names as; CN_MAX as above.
ECharacterName EnemyNameKind(EEnemyTypes Type);
// The blackboard every enemy's controller and tree use: "SelfActor", "AggroDistance", "BTActive" and "Target".
UBlackboardData* EnemyBlackboard();
// What enemies drop: a seed actor tagged "Seed", destroyed when a collector picks it up.
UClass* SeedLoot();
} // namespace SkarnholdContent
