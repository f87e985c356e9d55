#pragma once
// User widgets: the widgets content designs (menus, HUDs, bubbles), each with its own tree of widgets, and the
// viewport they are shown in. Headless, nothing is drawn: positions, sizes, texts and visibility are state that
// tests and the play account read.
//
// Making. CreateWidget<T>(OwningPlayer, Class) makes a user widget of Class for a player controller, which is its
// outer, so the widget belongs to the controller's world from its construction on. It refuses (none) a missing or
// pending-kill owner, a null or abstract class, and a class that is no T (T is a user widget class). The widget's
// tree (WidgetTree) is made by its constructor; its class fills it (a script class in its construction hook).
//
// The viewport. AddToViewport puts the widget into the game viewport of its world (none when its world is not the
// game instance's current world, and then nothing happens); the viewport client holds it, so a widget in the
// viewport is never collected, and one that has left it and that nothing references is. The viewport keeps its
// widgets in z-order, then in the order they were added; adding a widget that is in it already changes nothing.
// RemoveFromViewport takes it out. When a world ends (travel or destruction) its widgets leave the viewport.
//
// Placement. SetPositionInViewport(Position, bRemoveDPIScale = true) places the widget's top-left corner in the
// viewport's layout units: with bRemoveDPIScale the position (in pixels) is divided by the viewport's DPI scale,
// without it the position is taken as layout units as it stands (so a pixel position lands off its place at a DPI
// scale other than 1). SetDesiredSizeInViewport sets its size there. Both are kept whether or not the widget is in
// the viewport.
//
// Ticking. Once a frame, in the engine's late-update phase (after the worlds and the late-update hooks), every
// widget in the viewport that is shown (not hidden or collapsed) gets NativeTick with its geometry (its position and
// desired size) and the frame's real delta, also while its world is paused; widgets out of the viewport, or hidden
// or collapsed, do not tick. NativeTick's base raises the script event Tick.
#include "Blueprint/WidgetTree.h"
#include "Components/Widget.h"
#include "Engine/GameViewportClient.h"
#include "Layout/Geometry.h"

class APlayerController;

class UUserWidget : public UWidget, public IViewportWidget
{
    REFLECTED_CLASS(UUserWidget, UWidget)
public:
    UUserWidget();

    // The widget of that name in the tree (see UWidgetTree::FindWidget); none without a tree or a match.
    UWidget* GetWidgetFromName(const FName& Name) const;
    // Content for the named slot of the tree with that name: replaces what it held (none empties it). False, and
    // nothing changed, when the tree has no named slot of that name.
    bool SetContentForSlot(FName SlotName, UWidget* Content);
    // What the named slot holds; none without the slot or content.
    UWidget* GetContentForSlot(FName SlotName) const;

    // ---- The viewport
    void AddToViewport(int32 ZOrder = 0);
    void RemoveFromViewport();
    bool IsInViewport() const;
    void SetPositionInViewport(FVector2D Position, bool bRemoveDPIScale = true);
    void SetDesiredSizeInViewport(FVector2D Size);
    // In the viewport's layout units.
    FVector2D GetPositionInViewport() const { return ViewportPosition; }
    FVector2D GetDesiredSizeInViewport() const { return DesiredSize; }
    // What NativeTick gets: the position and desired size.
    FGeometry GetCachedGeometry() const;

    // The player controller the widget was made for; none once it has been destroyed.
    APlayerController* GetOwningPlayer() const;

    // ---- Ticking
    virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime);
    NATIVE_EVENT(void, Tick, (FGeometry, MyGeometry), (float, InDeltaTime))

    // ---- What the viewport asks
    bool IsShownInViewport() const override;
    void TickInViewport(float DeltaSeconds) override;

    UWidgetTree* WidgetTree = nullptr;

private:
    FVector2D ViewportPosition = FVector2D::ZeroVector;
    FVector2D DesiredSize = FVector2D::ZeroVector;
};

// Makes a user widget of UserWidgetClass for OwningPlayer (see the rules above); none when refused.
UUserWidget* CreateUserWidget(APlayerController* OwningPlayer, UClass* UserWidgetClass, UClass* RequiredClass);

template <typename T = UUserWidget>
T* CreateWidget(APlayerController* OwningPlayer, UClass* UserWidgetClass = T::StaticClass())
{
    static_assert(std::is_base_of_v<UUserWidget, T>, "CreateWidget makes user widgets");
    return static_cast<T*>(CreateUserWidget(OwningPlayer, UserWidgetClass, T::StaticClass()));
}
