/*
 * Makes the blackboard and the bare behaviour tree that an enemy's AI is built from, and writes
 * both, with the controller class, into an enemy's defaults.
 */
#include "Enemies/EnemyAI.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BlackboardData.h"
#include "GameFramework/Pawn.h"

namespace SkarnholdContent
{
UBlackboardData* MakeEnemyBlackboard(const FString& Name, bool bWithTarget)
{
    UBlackboardData* Blackboard = NewObject<UBlackboardData>(nullptr, nullptr, FName(Name));
    Blackboard->AddObjectKey(FName(TEXT("SelfActor")), AActor::StaticClass());
    Blackboard->AddFloatKey(FName(TEXT("AggroDistance")));
    Blackboard->AddBoolKey(FName(TEXT("BTActive")));
    if (bWithTarget)
        Blackboard->AddObjectKey(FName(TEXT("Target")), AActor::StaticClass());
    return Blackboard;
}

UBehaviorTree* MakeEnemyTree(const FString& Name, UBlackboardData* Blackboard)
{
    // The tree has no nodes yet; the caller adds the root and the rest, as MakeChargeTree does.
    UBehaviorTree* Tree = NewObject<UBehaviorTree>(nullptr, nullptr, FName(Name));
    Tree->BlackboardAsset = Blackboard;
    return Tree;
}

FScriptClassBuilder& UnderAI(FScriptClassBuilder& Enemy, UClass* Controller, UBehaviorTree* Tree,
                             UBlackboardData* Blackboard)
{
    // Covers spawned enemies as well as placed ones; with PlacedInWorld alone, an enemy spawned
    // during play would get no controller by itself.
    return Enemy.Default(TEXT("AutoPossessAI"), EAutoPossessAI::PlacedInWorldOrSpawned)
        .Default(TEXT("AIControllerClass"), Controller)
        .Default(TEXT("BDAsset"), Blackboard)
        .Default(TEXT("BTAsset"), Tree);
}
} // namespace SkarnholdContent
