#include "BehaviorTree/BehaviorTreeComponent.h"

void UBehaviorTreeComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(TreeAsset), CPF_None);
}

void UBehaviorTreeComponent::StartTree(UBehaviorTree& Asset)
{
    StopTree();
    TreeAsset = &Asset;
    bIsRunning = true;
    ++StartCount;
}

void UBehaviorTreeComponent::StopTree()
{
    bIsRunning = false;
}

void UBehaviorTreeComponent::EndPlay(EEndPlayReason EndPlayReason)
{
    StopTree();
    Super::EndPlay(EndPlayReason);
}
