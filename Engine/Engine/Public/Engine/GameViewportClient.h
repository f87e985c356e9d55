#pragma once
// The game viewport client: the engine object that owns the game window's viewport and lays out the local players'
// views on it. Headless, the viewport is a size in pixels with a DPI scale; nothing is drawn.
//
// Layout. LayoutPlayers first asks UpdateActiveSplitscreenType for the active layout, then gives local player i of
// the game instance the area layout defines for player i, or no view when it defines none. The engine lays out
// whenever a local player is added or removed, and when the viewport client is made; anyone may ask again.
//
// Focus. LostFocus and ReceivedFocus record whether the game window has the input focus; the engine's window
// messages would raise them, here tests and the executable do. Subclasses add to them.
//
// Widgets. The viewport shows the widgets added to it (the widget layer, Engine/Widgets, adds its user widgets
// through IViewportWidget); it holds them for the collector, so a widget in the viewport is never collected, and
// keeps them in z-order, then in the order they were added. The engine's frame ticks them in its late-update phase,
// after the late-update hooks, also while a world is paused: each widget shown (IsShownInViewport) at its turn ticks
// once, in the list's order; one added during the walk waits for the next frame, one removed before its turn is not
// ticked. When a world ends (travel or destruction) every widget that belongs to it (its outers lead into that world)
// leaves the viewport. A widget that is pending kill leaves it at the next walk or collection.
#include "CoreUObject.h"
#include "Engine/ViewportSplitScreen.h"
#include "Math/IntPoint.h"
#include "Math/IntRect.h"

class UGameInstance;
class ULocalPlayer;
class UWorld;

// What the viewport asks of a widget it shows. The widget layer implements it; the engine knows no widget types.
class IViewportWidget
{
public:
    virtual ~IViewportWidget() = default;
    // Hidden and collapsed widgets are not ticked.
    virtual bool IsShownInViewport() const = 0;
    virtual void TickInViewport(float DeltaSeconds) = 0;
};

// The game window's drawing surface, headless: its size in pixels.
class FViewport
{
public:
    FIntPoint GetSizeXY() const { return Size; }
    // Both sides must be at least one pixel; other sizes are refused (false) and the size stays.
    bool SetSizeXY(int32 InSizeX, int32 InSizeY);

private:
    FIntPoint Size = FIntPoint(1920, 1080);
};

class UGameViewportClient : public UObject
{
    REFLECTED_CLASS(UGameViewportClient, UObject)
public:
    UGameViewportClient();

    // Made by the engine for its game instance (UEngine::CreateGameViewport); lays the players out at once.
    virtual void Init(UGameInstance* OwningGameInstance);
    UGameInstance* GetGameInstance() const { return GameInstance; }
    // The game instance's world: the engine's current game world.
    UWorld* GetWorld() const override;

    // ---- The viewport
    FViewport* GetGameViewport() { return &Viewport; }
    const FViewport* GetGameViewport() const { return &Viewport; }
    // In pixels.
    void GetViewportSize(FVector2D& OutViewportSize) const;
    // Width divided by height.
    float GetAspectRatio() const;
    // Pixels per unit of the interface's layout; 1 until set. Only finite values above zero are taken (true).
    float GetDPIScale() const { return DPIScale; }
    bool SetDPIScale(float InDPIScale);

    // ---- Split screen
    // Sets the active layout. The engine's rule: none when split screen is off in the project's settings or for one
    // player (or none); for two and three players the project's two- and three-player layouts; four players the
    // four-way split.
    virtual void UpdateActiveSplitscreenType();
    // The active layout, then each local player's area of it (or no view).
    virtual void LayoutPlayers();
    ESplitScreenType::Type GetCurrentSplitscreenConfiguration() const { return ActiveSplitscreenType; }
    // The player's view in pixels of the viewport's current size; false (and OutRect left alone) for a player with
    // no view or not of this client's game instance.
    bool GetPlayerViewRect(const ULocalPlayer* Player, FIntRect& OutRect) const;

    // ---- Widgets in the viewport
    struct FViewportWidget
    {
        UObject* Widget = nullptr;
        IViewportWidget* Content = nullptr;
        int32 ZOrder = 0;
    };
    // Adds the widget above every widget of its z-order or lower. False, and nothing added, for a null or pending-kill
    // widget, one that is no IViewportWidget, and one already in the viewport.
    bool AddViewportWidget(UObject* Widget, int32 ZOrder);
    // False when the widget was not in the viewport.
    bool RemoveViewportWidget(const UObject* Widget);
    bool HasViewportWidget(const UObject* Widget) const;
    // In z-order, then in the order added.
    const TArray<FViewportWidget>& GetViewportWidgets() const { return ViewportWidgets; }
    // Removes every widget whose outers lead into World.
    void RemoveViewportWidgetsOf(const UWorld* World);
    // The engine's frame calls it in its late-update phase.
    void TickViewportWidgets(float DeltaSeconds);
    void AddReferencedObjects(FReferenceCollector& Collector) override;

    // ---- Focus
    virtual void LostFocus(FViewport* InViewport);
    virtual void ReceivedFocus(FViewport* InViewport);
    // The game window starts with the focus.
    bool HasFocus() const { return bHasFocus; }

protected:
    ESplitScreenType::Type ActiveSplitscreenType = ESplitScreenType::None;
    // By layout value: each player's area.
    TArray<FSplitscreenData> SplitscreenInfo;

private:
    UGameInstance* GameInstance = nullptr;
    TArray<FViewportWidget> ViewportWidgets;
    FViewport Viewport;
    float DPIScale = 1.f;
    bool bHasFocus = true;
};
