// The AI module's package: its one list, in order, under the names content's classes name as their parents.
#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "GameFramework/Pawn.h"

#include <gtest/gtest.h>

TEST(AIModulePackageTest, ListsItsClassesInOrderUnderTheEnginesNames)
{
    InitUObject();
    const UPackage* Package = UPackage::Find(TEXT("/Script/AIModule"));
    ASSERT_NE(Package, nullptr);
    const UClass* Expected[] = {AAIController::StaticClass(), UBlackboardComponent::StaticClass(),
                                UBehaviorTreeComponent::StaticClass(), UBlackboardData::StaticClass(),
                                UBehaviorTree::StaticClass()};
    const TCHAR* Names[] = {TEXT("AIController"), TEXT("BlackboardComponent"), TEXT("BehaviorTreeComponent"),
                            TEXT("BlackboardData"), TEXT("BehaviorTree")};
    const TArray<UPackage::FTypeEntry>& Types = Package->GetTypes();
    ASSERT_EQ(Types.Num(), 5);
    for (int32 i = 0; i < Types.Num(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Types[i].Kind, UPackage::ETypeKind::Class);
        EXPECT_EQ(Types[i].Field, Expected[i]);
        EXPECT_EQ(Types[i].Field->GetName(), FString(Names[i]));
    }
    EXPECT_EQ(AAIController::StaticClass()->GetSuperClass(), AController::StaticClass());

    // The pawn's AI settings are reflected, so content sets them by name.
    EXPECT_NE(APawn::StaticClass()->FindPropertyByName(TEXT("AutoPossessAI")), nullptr);
    EXPECT_NE(APawn::StaticClass()->FindPropertyByName(TEXT("AIControllerClass")), nullptr);
}
