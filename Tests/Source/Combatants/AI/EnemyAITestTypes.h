#pragma once
// An enemy under an AI controller with a blackboard, and a harness tree that runs one node of the enemy AI and
// tells how it ended.
#include "AIController.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "Source/Combatants/Characters/CharacterTestTypes.h"
#include "Support/BehaviorTreeTestNodes.h"

#include <tuple>

// Hears every request an action manager is asked for: type, name and pressed.
class UActionStartSpy : public UObject
{
    REFLECTED_CLASS(UActionStartSpy, UObject)
public:
    void OnAttempt(UActionManager* ActionManager, const FAttackCreationDataGroup& OldAction,
                   const FActionIdentifier& NewActionID, bool Pressed);
    std::vector<std::tuple<EActionType, std::string, bool>> Heard;
};

class EnemyAIFixture : public CharacterFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Selector[ Sequence[ Node, Succeeded-marker ], Failed-marker ]: both markers run until stopped.
    template <typename T> T* Harness()
    {
        UBTComposite_Selector* Root = Build->Root<UBTComposite_Selector>();
        UBTComposite_Sequence* Try = Build->Child<UBTComposite_Sequence>(*Root);
        T* Node = Build->Child<T>(*Try);
        SucceededMarker = Marker(*Try, TEXT("Succeeded"));
        FailedMarker = Marker(*Root, TEXT("Failed"));
        Tested = Node;
        return Node;
    }
    UBehaviorTreeComponent* Run();
    // InProgress while the node runs, else how it ended.
    EBTNodeResult::Type Outcome() const;
    UActionStartSpy* Listen(UActionManager* Manager);

    // Keys: "SelfActor" (actor), "AggroDistance" (float), "Target" (actor), "Spot" (vector), "Count" (int).
    UBlackboardData* Board = nullptr;
    UBehaviorTree* Tree = nullptr;
    FBehaviorTreeBuilder* Build = nullptr;
    AAIController* AI = nullptr;
    ABasicEnemy* Self = nullptr;
    UBlackboardComponent* Blackboard = nullptr;
    UBehaviorTreeComponent* Brain = nullptr;
    UBTNode* Tested = nullptr;
    UTestBTTask* SucceededMarker = nullptr;
    UTestBTTask* FailedMarker = nullptr;

private:
    UTestBTTask* Marker(UBTCompositeNode& Parent, const TCHAR* Name);
    std::unique_ptr<FBehaviorTreeBuilder> OwnedBuild;
    std::vector<UActionStartSpy*> Spies;
};
