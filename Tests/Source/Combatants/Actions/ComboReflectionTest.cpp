// What the combo types publish to the editor and scripts: property names, order, types and flags, and the status
// enum's values.
#include "Combatants/Actions/ComboTree.h"

#include "Support/ExpectedProperties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;

struct FExpectedStruct
{
    const char* Name;
    std::vector<FExpectedProperty> Properties;
};
} // namespace

TEST(ComboReflectionTest, PropertiesInDeclarationOrderWithTheirFlags)
{
    const std::vector<FExpectedStruct> Structs = {
        {"ActionIdentifier",
         {{"ActionType", "EActionType", EditRW}, {"CustomAction", "FString", EditRW | CPF_AdvancedDisplay}}},
        {"ComboNodeData", {{"ID", "FActionIdentifier", EditRW}, {"Animation", "UAnimSequence*", EditRW}}},
        {"ComboNode_Depth0",
         {{"DefaultEntry", "FComboNodeData", EditRW}, {"ChildEntries", "TArray<FComboNode_Depth1>", EditRW}}},
        {"ComboNode_Depth1",
         {{"ComboEntry", "FComboNodeData", EditRW}, {"ChildEntries", "TArray<FComboNode_Depth2>", EditRW}}},
        {"ComboNode_Depth2",
         {{"ComboEntry", "FComboNodeData", EditRW}, {"ChildEntries", "TArray<FComboNode_Depth3>", EditRW}}},
        {"ComboNode_Depth3",
         {{"ComboEntry", "FComboNodeData", EditRW}, {"ChildEntries", "TArray<FComboNode_Depth4>", EditRW}}},
        {"ComboNode_Depth4",
         {{"ComboEntry", "FComboNodeData", EditRW}, {"ChildEntries", "TArray<FComboNode_Leaf>", EditRW}}},
        {"ComboNode_Leaf", {{"ComboEntry", "FComboNodeData", EditRW}}},
        // The cursor, the window and the index are run-time state; scripts do not see the tree.
        {"ComboTree", {{"Tree", "FComboNode_Depth0", CPF_EditAnywhere}}},
        // Only native code keeps the follow-up record.
        {"ComboAction", {}},
    };
    for (const FExpectedStruct& Expected : Structs)
    {
        SCOPED_TRACE(Expected.Name);
        const UScriptStruct* Struct = FindStruct(FString(Expected.Name));
        ASSERT_NE(Struct, nullptr);
        ExpectOwnProperties(Struct, Expected.Properties);
    }
}

TEST(ComboReflectionTest, ComboStatusValues)
{
    const char* Names[] = {"None", "Valid", "Invalid", "EComboStatus_MAX"};
    UEnum* Enum = FindEnum(TEXT("EComboStatus"));
    ASSERT_NE(Enum, nullptr);
    ASSERT_EQ(Enum->NumEnums(), 4);
    for (int32 i = 0; i < 4; ++i)
        EXPECT_EQ(Enum->GetNameByIndex(i).ToString().ToUtf8(), std::string("EComboStatus::") + Names[i]);
    EXPECT_EQ(static_cast<int32>(EComboStatus::Invalid), 2);
    EXPECT_EQ(sizeof(EComboStatus), 1u);
}

TEST(ComboReflectionTest, RegisteredConstructionGivesTheDefaults)
{
    // Arrays and properties build these structs through the registered operations.
    UScriptStruct* Struct = FindStruct(TEXT("/Script/Skarnhold.ComboTree"));
    ASSERT_EQ(Struct, FComboTree::StaticStruct());
    alignas(FComboTree) unsigned char Bytes[sizeof(FComboTree)];
    Struct->InitializeStruct(Bytes);
    const FComboTree& Tree = *reinterpret_cast<FComboTree*>(Bytes);
    EXPECT_FLOAT_EQ(Tree.TimeBetweenCombos, 1.0f);
    EXPECT_FALSE(Tree.IsBuilt);
    EXPECT_EQ(Tree.CurrentNode, 0);
    Struct->DestroyStruct(Bytes);

    UScriptStruct* Record = FindStruct(TEXT("ComboAction"));
    ASSERT_EQ(Record, FComboAction::StaticStruct());
    alignas(FComboAction) unsigned char RecordBytes[sizeof(FComboAction)];
    Record->InitializeStruct(RecordBytes);
    EXPECT_EQ(reinterpret_cast<FComboAction*>(RecordBytes)->Status, EComboStatus::None);
    EXPECT_FLOAT_EQ(reinterpret_cast<FComboAction*>(RecordBytes)->Action.SpeedMultiplier, 3.0f);
    Record->DestroyStruct(RecordBytes);
}
