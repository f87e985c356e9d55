// The AI's "/Script/AIModule" package: its one registration list.
#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"

namespace
{
// Classes, bases first.
void RegisterAIModuleTypes(FPackageRegistrar& Types)
{
    Types.Class<AAIController>()
        .Class<UBlackboardComponent>()
        .Class<UBehaviorTreeComponent>()
        .Class<UBlackboardData>()
        .Class<UBehaviorTree>();
}
} // namespace

// The module's one registrant.
static FDeferredPackageRegistration GAIModuleTypes(TEXT("/Script/AIModule"), &RegisterAIModuleTypes);
