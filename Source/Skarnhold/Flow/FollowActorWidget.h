#pragma once
// A user widget that keeps itself over an actor of the world as the actor moves.
//
// Placing. The actor's location is projected through the first player controller of the widget's world (its view,
// in the first player's view rectangle: in a four-way split a widget over another player's character is placed in
// the first player's quarter coordinates), ScreenOffset is added and the widget is placed there with the DPI scale
// not removed, so at a DPI scale other than 1 it lands off its actor (the game runs at 1). A failed projection
// (behind the view, no player controller) counts as (0, 0): the widget sits at ScreenOffset. Nothing clamps it
// to the screen. A widget without an actor to follow, or whose actor has been destroyed (counted as none at once,
// whether or not the collector has run), stays where it is.
//
// When. Every frame the engine ticks the widget (in the viewport and shown: see UUserWidget), when FollowingEnabled,
// it places itself and runs the on-screen test, which posts "On Screen" or "Off Screen" in blue under key 0 for a
// second and changes nothing else. Apart from that a repeating timer of 0.0166 s raises the native event FakeTick,
// whose native body places the widget (when FollowingEnabled) without the test. The timer runs whether or not the
// widget is shown, from its construction until it is collected, and stands still while the world is paused.
//
// Construction. A widget made in a world (every widget made at run time, not the class defaults) starts with
// FollowingEnabled set, its timer running (first call after 0.0166 s) and visible. This happens once the engine has
// copied the class defaults onto the new widget (PostInitProperties), so the defaults do not undo it. A widget made
// without a world gets no timer.
#include "Blueprint/UserWidget.h"
#include "TimerManager.h"

class AActor;

class UFollowActorWidget : public UUserWidget
{
    REFLECTED_CLASS(UFollowActorWidget, UUserWidget)
public:
    // Seconds between FakeTick's calls.
    static constexpr float FakeTickInterval = 0.0166f;

    UFollowActorWidget() = default;

    // Added to the followed actor's projected position.
    FVector2D ScreenOffset = FVector2D::ZeroVector;
    bool FollowingEnabled = false;
    AActor* ActorToFollow = nullptr;

    NATIVE_EVENT(void, FakeTick)
    // Places the widget as FakeTick does, with the on-screen test first.
    void UpdateWidgetPositionTwo(const FGeometry& MyGeometry);

    void PostInitProperties() override;
    void BeginDestroy() override;
    void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

    FTimerHandle FakeTickTimerHandle;

protected:
    void UpdateWidgetPosition();
    // Whether Position, with half the geometry's size, lies inside the viewport in layout units; posts the result.
    bool IsOnScreen(const FGeometry& MyGeometry, FVector2D Position) const;

private:
    // The position over the actor; false when there is no actor to follow.
    bool FollowPosition(FVector2D& OutPosition) const;
};
