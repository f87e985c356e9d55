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
#include "CoreUObject.h"
#include "Engine/ViewportSplitScreen.h"
#include "Math/IntPoint.h"
#include "Math/IntRect.h"

class UGameInstance;
class ULocalPlayer;
class UWorld;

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
    FViewport Viewport;
    float DPIScale = 1.f;
    bool bHasFocus = true;
};
