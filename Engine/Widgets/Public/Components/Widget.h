#pragma once
// The base of every widget: a name (its object name) and a visibility. Widgets are made by a widget tree
// (UWidgetTree::ConstructWidget) or, for user widgets, by CreateWidget.
#include "Components/SlateWrapperTypes.h"

class UWidget : public UObject
{
    REFLECTED_CLASS(UWidget, UObject)
public:
    UWidget() = default;

    void SetVisibility(ESlateVisibility InVisibility) { Visibility = InVisibility; }
    ESlateVisibility GetVisibility() const { return Visibility; }
    // Drawn: visible or not hit-testable; hidden and collapsed widgets are not.
    bool IsVisible() const;

    ESlateVisibility Visibility = ESlateVisibility::Visible;
};
