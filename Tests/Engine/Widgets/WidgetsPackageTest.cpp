// The widget layer's package: its one list, in order, under the names content's classes name as their parents.
#include "Animation/WidgetAnimation.h"
#include "Blueprint/UserWidget.h"
#include "Components/Image.h"
#include "Components/NamedSlot.h"
#include "Components/TextBlock.h"

#include <gtest/gtest.h>

// Looks up the /Script/UMG package and compares its type list, entry by entry, with two parallel
// arrays, one of reflected types and one of names. It then checks class flags, a parent link and a
// function lookup on the widget classes. InitUObject comes first, ahead of any package or class
// query.
TEST(WidgetsPackageTest, ListsItsTypesInOrderUnderTheEnginesNames)
{
    InitUObject();
    const UPackage* Package = UPackage::Find(TEXT("/Script/UMG"));
    ASSERT_NE(Package, nullptr);
    const UField* Expected[] = {StaticEnum<ESlateVisibility>(), FGeometry::StaticStruct(),  UWidget::StaticClass(),
                                UPanelWidget::StaticClass(),    UNamedSlot::StaticClass(),  UTextBlock::StaticClass(),
                                UImage::StaticClass(),          UWidgetTree::StaticClass(), UUserWidget::StaticClass(),
                                UWidgetAnimation::StaticClass()};
    const TCHAR* Names[] = {TEXT("ESlateVisibility"), TEXT("Geometry"),       TEXT("Widget"), TEXT("PanelWidget"),
                            TEXT("NamedSlot"),        TEXT("TextBlock"),      TEXT("Image"),  TEXT("WidgetTree"),
                            TEXT("UserWidget"),       TEXT("WidgetAnimation")};
    const TArray<UPackage::FTypeEntry>& Types = Package->GetTypes();
    // Stopping here on a different count keeps the loop, which runs to Types.Num(), from indexing
    // past the ten entries of Expected and Names.
    ASSERT_EQ(Types.Num(), static_cast<int32>(std::size(Expected)));
    for (int32 i = 0; i < Types.Num(); ++i)
    {
        SCOPED_TRACE(i);
        // Compares pointers, so an entry must be the very object StaticClass, StaticStruct or
        // StaticEnum returns; a same-named copy would fail.
        EXPECT_EQ(Types[i].Field, Expected[i]);
        EXPECT_EQ(Types[i].Field->GetName(), FString(Names[i]));
    }
    // Content derives its widgets from the abstract bases; user widgets are edited inline, as their subclasses are.
    EXPECT_TRUE(UWidget::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    EXPECT_TRUE(UUserWidget::StaticClass()->HasAnyClassFlags(CLASS_Abstract | CLASS_EditInlineNew));
    EXPECT_TRUE(UUserWidget::StaticClass()->HasAnyClassFlags(CLASS_EditInlineNew));
    EXPECT_EQ(UUserWidget::StaticClass()->GetSuperClass(), UWidget::StaticClass());
    // Looked up by name, the way a script event is found, so renaming the function breaks this.
    EXPECT_NE(UUserWidget::StaticClass()->FindFunctionByName(FName(TEXT("Tick"))), nullptr) << "its script event";
    EXPECT_FALSE(UPanelWidget::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
}
