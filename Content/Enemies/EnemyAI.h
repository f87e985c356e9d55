#pragma once
// What an enemy thinks with: its blackboard, a tree on it and the AI controller that runs the tree.
#include "UObject/ScriptClass.h"

class UBehaviorTree;
class UBlackboardData;

namespace SkarnholdContent
{
// A blackboard with the keys an enemy and its controller write, "SelfActor", "AggroDistance" and "BTActive", and,
// for a tree that hunts, "Target".
UBlackboardData* MakeEnemyBlackboard(const FString& Name, bool bWithTarget);
// A tree on Blackboard with nothing in it yet: it starts, and does nothing until nodes are added.
UBehaviorTree* MakeEnemyTree(const FString& Name, UBlackboardData* Blackboard);
// Puts an enemy's script class under Controller (an AI controller class): it is possessed as it is placed or
// spawned, and names Tree and Blackboard as its own (the controller's, when it has its own, are the same).
FScriptClassBuilder& UnderAI(FScriptClassBuilder& Enemy, UClass* Controller, UBehaviorTree* Tree,
                             UBlackboardData* Blackboard);
} // namespace SkarnholdContent
