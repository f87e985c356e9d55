/*
 * Makes the widgets of a tree and walks them from the root; FindWidget is a walk that stops at the
 * first match.
 */
#include "Blueprint/WidgetTree.h"

#include "Animation/WidgetAnimation.h"
#include "Components/PanelWidget.h"

void UWidgetTree::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(RootWidget), CPF_None);
}

UWidget* UWidgetTree::ConstructWidgetOfClass(UClass* Class, FName WidgetName)
{
    // The tree is passed as the outer, and the cast turns an object that is no widget into null.
    return Cast<UWidget>(StaticConstructObject(Class, this, WidgetName));
}

void UWidgetTree::ForEachWidget(const std::function<bool(UWidget*)>& Visit) const
{
    // Depth first, children in order; the stack holds what is still to visit, next on top.
    TArray<UWidget*> Stack;
    TSet<const UWidget*> Seen;
    if (RootWidget)
        Stack.Add(RootWidget);
    while (Stack.Num() > 0)
    {
        UWidget* Widget = Stack.Pop();
        // A widget reachable by two paths is visited once, and a cycle of panels cannot keep the
        // loop running.
        if (!Widget || Seen.Contains(Widget))
            continue;
        Seen.Add(Widget);
        if (!Visit(Widget))
            return;
        // Children go on last to first because the stack pops from its end: for A, B, C the pushes
        // are C, B, A, so A and everything below it is visited before B.
        if (const UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
            for (int32 i = Panel->GetChildrenCount() - 1; i >= 0; --i)
                Stack.Add(Panel->GetChildAt(i));
    }
}

UWidget* UWidgetTree::FindWidget(FName Name) const
{
    UWidget* Found = nullptr;
    // Without this, a search for no name could match a widget that has none.
    if (Name.IsNone())
        return nullptr;
    ForEachWidget(
        [&](UWidget* Widget)
        {
            if (Widget->GetFName() == Name)
                Found = Widget;
            // Returning false on a match ends the walk, so a later widget of the same name cannot
            // replace it.
            return Found == nullptr;
        });
    return Found;
}

void UWidgetAnimation::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Length), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Function(REFLECT_MEMBER(GetStartTime), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetEndTime), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}
