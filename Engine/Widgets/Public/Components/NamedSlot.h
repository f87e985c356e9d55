#pragma once
// A place in a user widget's tree, named, for content given from outside (UUserWidget::SetContentForSlot). It
// holds one widget; searches by name look into it like any panel.
#include "Components/PanelWidget.h"

class UNamedSlot : public UPanelWidget
{
    REFLECTED_CLASS(UNamedSlot, UPanelWidget)
public:
    UNamedSlot() = default;

    bool CanHaveMultipleChildren() const override { return false; }
    // The one child, or none.
    UWidget* GetContent() const { return GetChildAt(0); }
    // Replaces the content; none empties the slot.
    void SetContent(UWidget* Content);
};
