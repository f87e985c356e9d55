#pragma once
// The base of every enemy: a combatant that starts its behaviour tree at begin play and carries the aggro its
// killer gains.
#include "Combatants/Characters/BaseDamageableCharacter.h"

class UBehaviorTree;
class UBlackboardComponent;
class UBlackboardData;

class ABasicEnemy : public ABaseDamageableCharacter
{
    REFLECTED_CLASS(ABasicEnemy, ABaseDamageableCharacter)
public:
    ABasicEnemy();

    UBlackboardData* BDAsset = nullptr;
    UBehaviorTree* BTAsset = nullptr;
    // The blackboard in use, filled at begin play.
    UBlackboardComponent* ChargerBlackboard = nullptr;
    // The blackboard key "BTActive" starts with this.
    bool StartActive = true;
    // Whether the keys "SelfActor" and "AggroDistance" are written.
    bool UseAggro = true;
    float AggroDistance = 1000.0f;
    // What a player gains for the kill.
    int32 AggroValue = 5;

    // Sets up the blackboard and starts the tree, then the character's begin play: the hurt box comes after the
    // tree has started.
    void BeginPlay() override;
};
