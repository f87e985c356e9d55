// The AI's "/Script/AIModule" package: its one registration list.
#include "AIController.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/BTTaskNode.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"

namespace
{
// Structs, then classes, bases first.
void RegisterAIModuleTypes(FPackageRegistrar& Types)
{
    // UBTNode::InitializeFromAsset finds selectors by comparing property types with this struct,
    // so node classes that hold one depend on it.
    Types.Struct<FBlackboardKeySelector>();
    // UBTNode precedes the composite, decorator, service and task classes that derive from it, and
    // UBTCompositeNode precedes selector and sequence. A new node class belongs below its own
    // base.
    Types.Class<AAIController>()
        .Class<UBlackboardComponent>()
        .Class<UBehaviorTreeComponent>()
        .Class<UBlackboardData>()
        .Class<UBehaviorTree>()
        .Class<UBTNode>()
        .Class<UBTCompositeNode>()
        .Class<UBTComposite_Selector>()
        .Class<UBTComposite_Sequence>()
        .Class<UBTDecorator>()
        .Class<UBTService>()
        .Class<UBTTaskNode>();
}
} // namespace

// The module's one registrant.
static FDeferredPackageRegistration GAIModuleTypes(TEXT("/Script/AIModule"), &RegisterAIModuleTypes);
