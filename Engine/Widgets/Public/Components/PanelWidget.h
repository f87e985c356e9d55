#pragma once
// A widget that holds other widgets, in the order they were added. Headless, a panel lays nothing out: it is the
// tree's structure, searched by name.
#include "Components/Widget.h"

class UPanelWidget : public UWidget
{
    REFLECTED_CLASS(UPanelWidget, UWidget)
public:
    UPanelWidget() = default;

    int32 GetChildrenCount() const { return Children.Num(); }
    // None outside 0 .. count - 1.
    UWidget* GetChildAt(int32 Index) const;
    const TArray<UWidget*>& GetChildren() const { return Children; }
    bool HasChild(const UWidget* Content) const { return Content && Children.Contains(const_cast<UWidget*>(Content)); }
    // Adds at the end. False, and nothing added, for a null or pending-kill widget, the panel itself, a child it
    // already has, and once a panel that holds one child (CanHaveMultipleChildren) has it.
    bool AddChild(UWidget* Content);
    bool RemoveChild(UWidget* Content);
    void ClearChildren() { Children.Empty(); }
    virtual bool CanHaveMultipleChildren() const { return true; }

protected:
    TArray<UWidget*> Children;
};
