#include "BehaviorTree/BehaviorTree.h"

void UBehaviorTree::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(BlackboardAsset), CPF_None);
}
