#pragma once
// A user widget's tree of widgets: a root, and below it the children of panels (named slots among them).
//
// Widgets of a tree are made by the tree (ConstructWidget), so the tree is their outer and they belong to the
// user widget's world. A user widget's class builds its tree when the widget is made: a content's script class in
// its construction hook (the tree itself is made by the user widget's constructor). FindWidget searches the whole
// tree by name, depth first from the root, a panel's children in order, named slots' contents included; the first
// match wins, and a widget met twice (a panel added under itself further down) is searched once.
#include "Components/Widget.h"

#include <functional>

class UWidgetTree : public UObject
{
    REFLECTED_CLASS(UWidgetTree, UObject)
public:
    UWidgetTree() = default;

    // A widget of WidgetClass in this tree, named WidgetName (a unique name when none). None for a null, abstract or
    // non-widget class, or one that is no T.
    template <typename T = UWidget>
    T* ConstructWidget(TSubclassOf<UWidget> WidgetClass = T::StaticClass(), FName WidgetName = NAME_None)
    {
        UClass* Class = WidgetClass.Get();
        if (!Class || !Class->IsChildOf(T::StaticClass()))
            return nullptr;
        return static_cast<T*>(ConstructWidgetOfClass(Class, WidgetName));
    }

    // The first widget of that name in the tree; none when there is none or the tree is empty.
    UWidget* FindWidget(FName Name) const;
    template <typename T> T* FindWidget(FName Name) const { return Cast<T>(FindWidget(Name)); }
    // Every widget of the tree in the search's order; Visit returns false to stop.
    void ForEachWidget(const std::function<bool(UWidget*)>& Visit) const;

    UWidget* RootWidget = nullptr;

private:
    UWidget* ConstructWidgetOfClass(UClass* Class, FName WidgetName);
};
