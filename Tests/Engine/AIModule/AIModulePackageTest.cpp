// The AI module's package: its one list, in order, under the names content's classes name as their parents.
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
#include "GameFramework/Pawn.h"

#include <gtest/gtest.h>

// Looks up the AI module's package by path and compares its type list, entry by entry, with two
// parallel arrays of expected type objects and names. Position counts as well as content, so
// adding, removing or moving a type means changing both arrays and the count together. It then
// checks class flags, the controller's parent and two pawn properties found by name.
TEST(AIModulePackageTest, ListsItsClassesInOrderUnderTheEnginesNames)
{
    // Comes before the lookup so that the package can be found even when this test runs alone.
    InitUObject();
    const UPackage* Package = UPackage::Find(TEXT("/Script/AIModule"));
    ASSERT_NE(Package, nullptr);
    // UField is the common base of struct and class objects, so one array can hold the key
    // selector struct and the twelve classes.
    const UField* Expected[] = {FBlackboardKeySelector::StaticStruct(),
                                AAIController::StaticClass(),
                                UBlackboardComponent::StaticClass(),
                                UBehaviorTreeComponent::StaticClass(),
                                UBlackboardData::StaticClass(),
                                UBehaviorTree::StaticClass(),
                                UBTNode::StaticClass(),
                                UBTCompositeNode::StaticClass(),
                                UBTComposite_Selector::StaticClass(),
                                UBTComposite_Sequence::StaticClass(),
                                UBTDecorator::StaticClass(),
                                UBTService::StaticClass(),
                                UBTTaskNode::StaticClass()};
    // Index i here belongs to index i above. The names lack the C++ prefix letters: AAIController
    // is listed as AIController.
    const TCHAR* Names[] = {TEXT("BlackboardKeySelector"),
                            TEXT("AIController"),
                            TEXT("BlackboardComponent"),
                            TEXT("BehaviorTreeComponent"),
                            TEXT("BlackboardData"),
                            TEXT("BehaviorTree"),
                            TEXT("BTNode"),
                            TEXT("BTCompositeNode"),
                            TEXT("BTComposite_Selector"),
                            TEXT("BTComposite_Sequence"),
                            TEXT("BTDecorator"),
                            TEXT("BTService"),
                            TEXT("BTTaskNode")};
    const TArray<UPackage::FTypeEntry>& Types = Package->GetTypes();
    // Has to stop the test on a mismatch, because the loop runs to Types.Num() and a longer list
    // would index past the end of both arrays.
    ASSERT_EQ(Types.Num(), 13);
    for (int32 i = 0; i < Types.Num(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Types[i].Kind, i == 0 ? UPackage::ETypeKind::Struct : UPackage::ETypeKind::Class);
        // The pointer shows the entry is the very type C++ uses, and the name shows what a lookup
        // by text would find. Either could be wrong while the other holds.
        EXPECT_EQ(Types[i].Field, Expected[i]);
        EXPECT_EQ(Types[i].Field->GetName(), FString(Names[i]));
    }
    // The node bases are only made through the game's own nodes.
    for (const UClass* Base : {UBTNode::StaticClass(), UBTCompositeNode::StaticClass(), UBTDecorator::StaticClass(),
                               UBTService::StaticClass(), UBTTaskNode::StaticClass()})
        EXPECT_TRUE(Base->HasAnyClassFlags(CLASS_Abstract)) << Base->GetName().ToUtf8();
    EXPECT_EQ(AAIController::StaticClass()->GetSuperClass(), AController::StaticClass());

    // The pawn's AI settings are reflected, so content sets them by name.
    EXPECT_NE(APawn::StaticClass()->FindPropertyByName(TEXT("AutoPossessAI")), nullptr);
    // The lookup is by text, so renaming the member in C++ would compile and then fail here.
    EXPECT_NE(APawn::StaticClass()->FindPropertyByName(TEXT("AIControllerClass")), nullptr);
}
