#pragma once
// A behaviour tree asset and the blackboard asset its nodes read.
#include "BehaviorTree/BlackboardData.h"

class UBehaviorTree : public UObject
{
    REFLECTED_CLASS(UBehaviorTree, UObject)
public:
    UBehaviorTree() = default;

    UBlackboardData* BlackboardAsset = nullptr;
};
