// Widget trees: a user widget's class builds its tree as each widget is made (content's script classes in their
// construction hook), each widget with a tree of its own; the search by name over the whole tree, into named slots'
// contents; content given to named slots; what panels and named slots refuse; the widget kinds' own state.
#include "Animation/WidgetAnimation.h"
#include "Components/Image.h"
#include "Components/NamedSlot.h"
#include "Components/PanelWidget.h"
#include "Components/TextBlock.h"
#include "Engine/Texture2D.h"
#include "WidgetTestGame.h"

#include <gtest/gtest.h>

namespace
{
// A content widget: a panel holding a title and a named slot "Body", built in the construction hook.
UClass* PanelledWidgetClass()
{
    // The class is built once, but the hook runs for each widget made, so each one gets new
    // objects under the same three names.
    static UClass* Class =
        FScriptClassBuilder(TEXT("WBP_Panelled"), UUserWidget::StaticClass())
            .Construction(
                [](UUserWidget* Self)
                {
                    UWidgetTree* Tree = Self->WidgetTree;
                    auto* Root = Tree->ConstructWidget<UPanelWidget>(UPanelWidget::StaticClass(), TEXT("Root"));
                    auto* Title = Tree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Title"));
                    Title->SetText(FText::FromString(TEXT("Hello")));
                    Root->AddChild(Title);
                    // The slot stays empty here; tests fill it through SetContentForSlot.
                    Root->AddChild(Tree->ConstructWidget<UNamedSlot>(UNamedSlot::StaticClass(), TEXT("Body")));
                    // The search by name starts from this pointer. Without it, the three widgets
                    // would exist but none of them could be found.
                    Tree->RootWidget = Root;
                })
            .Build();
    return Class;
}

class WidgetTreeTest : public testing::Test
{
protected:
    // Unlike the counting class, this one has no tick variables, so FWidgetTestGame::TicksOf must
    // not be used on these widgets.
    UUserWidget* Make()
    {
        UUserWidget* Widget = CreateWidget<UUserWidget>(Game.Controller(0), PanelledWidgetClass());
        EXPECT_NE(Widget, nullptr);
        return Widget;
    }
    FWidgetTestGame Game;
};
} // namespace

TEST_F(WidgetTreeTest, EachWidgetGetsItsOwnTreeFromItsClass)
{
    UUserWidget* First = Make();
    UUserWidget* Second = Make();
    for (UUserWidget* Widget : {First, Second})
    {
        ASSERT_NE(Widget->WidgetTree, nullptr);
        UWidget* Root = Widget->WidgetTree->RootWidget;
        ASSERT_NE(Root, nullptr);
        EXPECT_EQ(Root->GetOuter(), Widget->WidgetTree);
        EXPECT_EQ(Root->GetWorld(), Game.World()) << "a tree's widgets belong to the user widget's world";
        auto* Title = Cast<UTextBlock>(Widget->GetWidgetFromName(FName(TEXT("Title"))));
        ASSERT_NE(Title, nullptr);
        EXPECT_EQ(Title->GetText().ToString(), FString(TEXT("Hello")));
    }
    EXPECT_NE(First->WidgetTree, Second->WidgetTree);
    EXPECT_NE(First->GetWidgetFromName(FName(TEXT("Title"))), Second->GetWidgetFromName(FName(TEXT("Title"))));
    // If a widget shared its root with the class's default object, a change to one widget would
    // show in the others of its class.
    const UUserWidget* Defaults = static_cast<UUserWidget*>(PanelledWidgetClass()->GetDefaultObject());
    EXPECT_NE(First->GetWidgetFromName(FName(TEXT("Root"))), Defaults->GetWidgetFromName(FName(TEXT("Root"))));

    // The tree is walked for the collector: a collection leaves it whole.
    First->AddToViewport();
    // The viewport holds First, but the widgets in its tree are held only through First. Body is
    // asked for afterwards because it hangs below the root, so the collector must have followed
    // both steps.
    CollectGarbage();
    EXPECT_NE(First->GetWidgetFromName(FName(TEXT("Body"))), nullptr);
}

TEST_F(WidgetTreeTest, TheSearchByNameLooksIntoNamedSlotsContents)
{
    UUserWidget* Widget = Make();
    UWidgetTree* Tree = Widget->WidgetTree;
    // Being made by the tree does not put a widget into it. The search follows children down from
    // the root, so Inner and Line stay out of reach until Inner is given to the slot.
    auto* Inner = Tree->ConstructWidget<UPanelWidget>(UPanelWidget::StaticClass(), TEXT("Inner"));
    auto* Line = Tree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Line"));
    Inner->AddChild(Line);

    EXPECT_EQ(Widget->GetWidgetFromName(FName(TEXT("Line"))), nullptr) << "not in the tree yet";
    ASSERT_TRUE(Widget->SetContentForSlot(FName(TEXT("Body")), Inner));
    EXPECT_EQ(Widget->GetContentForSlot(FName(TEXT("Body"))), Inner);
    // The way down is now Root, Body, Inner, Line: the search has to pass through the slot and
    // then through the panel inside it.
    EXPECT_EQ(Widget->GetWidgetFromName(FName(TEXT("Line"))), Line);
    EXPECT_EQ(Tree->FindWidget<UPanelWidget>(FName(TEXT("Inner"))), Inner);
    EXPECT_EQ(Tree->FindWidget<UTextBlock>(FName(TEXT("Inner"))), nullptr) << "found, but not of that kind";

    auto* Other = Tree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Other"));
    // Setting content on a full slot replaces what was there, and everything below the old content
    // leaves the search with it.
    ASSERT_TRUE(Widget->SetContentForSlot(FName(TEXT("Body")), Other));
    EXPECT_EQ(Widget->GetWidgetFromName(FName(TEXT("Line"))), nullptr) << "the slot's content was replaced";
    EXPECT_EQ(Widget->GetWidgetFromName(FName(TEXT("Other"))), Other);
    // Null is accepted as content and empties the slot; the call still counts as a success.
    ASSERT_TRUE(Widget->SetContentForSlot(FName(TEXT("Body")), nullptr));
    EXPECT_EQ(Widget->GetContentForSlot(FName(TEXT("Body"))), nullptr);

    EXPECT_FALSE(Widget->SetContentForSlot(FName(TEXT("Title")), Other)) << "a text block is no named slot";
    // The result is false both when the name belongs to another kind of widget and when no widget
    // has it.
    EXPECT_FALSE(Widget->SetContentForSlot(FName(TEXT("Nowhere")), Other));
    EXPECT_EQ(Widget->GetContentForSlot(FName(TEXT("Nowhere"))), nullptr);
    for (const TCHAR* Missing : {TEXT("Nowhere"), TEXT("None"), TEXT("")})
    {
        SCOPED_TRACE(FString(Missing).ToUtf8());
        EXPECT_EQ(Widget->GetWidgetFromName(FName(Missing)), nullptr);
    }

    // First the root goes, then the tree itself: two separate null cases that the search has to
    // stand.
    Tree->RootWidget = nullptr;
    EXPECT_EQ(Widget->GetWidgetFromName(FName(TEXT("Title"))), nullptr) << "an empty tree";
    Widget->WidgetTree = nullptr;
    EXPECT_EQ(Widget->GetWidgetFromName(FName(TEXT("Title"))), nullptr) << "no tree";
    // Without a tree there is no slot to look up, so the call reports failure instead of reaching
    // through the null pointer.
    EXPECT_FALSE(Widget->SetContentForSlot(FName(TEXT("Body")), Other));
}

TEST_F(WidgetTreeTest, TheSearchEndsEvenWhenAPanelIsPutUnderItself)
{
    UUserWidget* Widget = Make();
    UWidgetTree* Tree = Widget->WidgetTree;
    auto* Root = Cast<UPanelWidget>(Tree->RootWidget);
    ASSERT_NE(Root, nullptr);
    auto* Inner = Tree->ConstructWidget<UPanelWidget>(UPanelWidget::StaticClass(), TEXT("Inner"));
    // These two calls close a loop: Root holds Inner and Inner holds Root. AddChild refuses a
    // panel as its own child but lets this longer loop through, so the walk has to remember where
    // it has been.
    ASSERT_TRUE(Root->AddChild(Inner));
    ASSERT_TRUE(Inner->AddChild(Root));
    // The name must be one that no widget has. A name that exists could be found before the walk
    // ever meets the loop.
    EXPECT_EQ(Widget->GetWidgetFromName(FName(TEXT("Nowhere"))), nullptr);
    int32 Visited = 0;
    // Returning true tells the walk to go on. The count is above zero after each step, so this
    // counts and continues in one expression.
    Tree->ForEachWidget([&](UWidget*) { return ++Visited > 0; });
    EXPECT_EQ(Visited, 4) << "root, title, body, inner: each once";
}

TEST_F(WidgetTreeTest, PanelsAndNamedSlotsRefuseWhatTheyCannotHold)
{
    UWidgetTree* Tree = Make()->WidgetTree;
    auto* Panel = Tree->ConstructWidget<UPanelWidget>();
    auto* Slot = Tree->ConstructWidget<UNamedSlot>();
    auto* A = Tree->ConstructWidget<UTextBlock>();
    auto* B = Tree->ConstructWidget<UTextBlock>();
    // One assertion covers all four, as each of them is used through its pointer below.
    ASSERT_TRUE(Panel && Slot && A && B);
    EXPECT_FALSE(Panel->AddChild(nullptr));
    EXPECT_FALSE(Panel->AddChild(Panel));
    EXPECT_TRUE(Panel->AddChild(A));
    EXPECT_FALSE(Panel->AddChild(A)) << "already a child";
    EXPECT_TRUE(Panel->AddChild(B));
    EXPECT_EQ(Panel->GetChildrenCount(), 2);
    EXPECT_EQ(Panel->GetChildAt(1), B);
    // An index past the end or below zero gives null, so callers need not check the count first.
    EXPECT_EQ(Panel->GetChildAt(2), nullptr);
    EXPECT_EQ(Panel->GetChildAt(-1), nullptr);
    EXPECT_TRUE(Panel->RemoveChild(A));
    EXPECT_FALSE(Panel->RemoveChild(A));
    // B moves up from index 1 to index 0 when A is taken out: the list closes its gaps.
    EXPECT_EQ(Panel->GetChildAt(0), B);

    EXPECT_TRUE(Slot->AddChild(A));
    EXPECT_FALSE(Slot->AddChild(B)) << "a named slot holds one widget";
    // Unlike AddChild, which refuses a second widget, SetContent puts the new one in place of the
    // old, so the count stays at 1.
    Slot->SetContent(B);
    EXPECT_EQ(Slot->GetContent(), B);
    EXPECT_EQ(Slot->GetChildrenCount(), 1);

    EXPECT_EQ(Tree->ConstructWidget<UWidget>(UWidget::StaticClass()), nullptr) << "abstract";
    EXPECT_EQ(Tree->ConstructWidget<UWidget>(nullptr), nullptr);
    // The class has to be the type asked for or derived from it. The last check shows the allowed
    // direction, a text block asked for as a plain widget.
    EXPECT_EQ(Tree->ConstructWidget<UTextBlock>(UPanelWidget::StaticClass()), nullptr) << "no text block";
    EXPECT_NE(Tree->ConstructWidget<UWidget>(UTextBlock::StaticClass()), nullptr);
}

TEST_F(WidgetTreeTest, WidgetsKeepTheirVisibilityTextAndPicturesAndAnimationsTheirLength)
{
    UWidgetTree* Tree = Make()->WidgetTree;
    auto* Text = Tree->ConstructWidget<UTextBlock>();
    EXPECT_EQ(Text->GetVisibility(), ESlateVisibility::Visible);
    // HitTestInvisible counts as visible: it concerns only whether the widget can be hit, not
    // whether it is drawn.
    struct FCase
    {
        ESlateVisibility Visibility;
        bool bVisible;
    } Cases[] = {{ESlateVisibility::Visible, true},
                 {ESlateVisibility::HitTestInvisible, true},
                 {ESlateVisibility::Hidden, false},
                 {ESlateVisibility::Collapsed, false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int>(Case.Visibility));
        Text->SetVisibility(Case.Visibility);
        EXPECT_EQ(Text->IsVisible(), Case.bVisible);
    }
    EXPECT_TRUE(Text->GetText().IsEmpty());
    Text->SetText(FText::FromString(TEXT("Hold the bridge!")));
    EXPECT_EQ(Text->GetText().ToString(), FString(TEXT("Hold the bridge!")));

    // An image shows a texture and keeps it for the collector while the image is kept.
    UUserWidget* Shown = Make();
    Shown->AddToViewport();
    auto* Portrait = Shown->WidgetTree->ConstructWidget<UImage>(UImage::StaticClass(), TEXT("Portrait"));
    // The image has to hang in the tree of a widget in the viewport. Left outside, it would have
    // nothing to hold it, and the texture could go together with the image.
    ASSERT_TRUE(Cast<UPanelWidget>(Shown->WidgetTree->RootWidget)->AddChild(Portrait));
    EXPECT_EQ(Portrait->GetTexture(), nullptr);
    // The texture has no owner and no root, so once it is set, the image is all that keeps it from
    // being collected.
    auto* Face = NewObject<UTexture2D>(nullptr, nullptr, FName(TEXT("T_Face")));
    Face->SizeX = Face->SizeY = 128;
    Portrait->SetBrushFromTexture(Face);
    const FWeakObjectPtr Weak(Face);
    CollectGarbage();
    ASSERT_FALSE(Weak.IsStale());
    EXPECT_EQ(Portrait->GetTexture(), Face);
    // Setting null clears that single reference, and the next collection takes the texture.
    Portrait->SetBrushFromTexture(nullptr);
    CollectGarbage();
    EXPECT_TRUE(Weak.IsStale());

    auto* Fade = NewObject<UWidgetAnimation>(nullptr, nullptr, FName(TEXT("FadeOut")));
    // An animation starts at 0, so its end time is simply its length.
    Fade->Length = 0.75f;
    EXPECT_EQ(Fade->GetFName(), FName(TEXT("FadeOut")));
    EXPECT_FLOAT_EQ(Fade->GetStartTime(), 0.f);
    EXPECT_FLOAT_EQ(Fade->GetEndTime(), 0.75f);
}
