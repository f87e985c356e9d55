#pragma once
// A game for the widget layer's tests: the engine with its game viewport, local players on controllers 0 and up,
// and a map whose game mode gives each of them a plain player controller. A second map to travel to.
#include "Blueprint/UserWidget.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

class FWidgetTestGame
{
public:
    explicit FWidgetTestGame(int32 NumPlayers = 1);
    ~FWidgetTestGame();

    UWorld* World() const { return GEngine ? GEngine->GetGameWorld() : nullptr; }
    UGameViewportClient* Viewport() const { return GEngine->GameViewport; }
    APlayerController* Controller(int32 Index) const;
    // One frame of the engine, with garbage collected after it.
    void Tick(float DeltaSeconds = 1.f / 60.f, int32 Frames = 1);
    // The map a travel goes to.
    static const TCHAR* OtherMap();

    // A user widget class of the content's kind: a script class of UUserWidget whose Tick event counts its calls
    // into the widget's "Ticks" variable and keeps the geometry it was given.
    static UClass* CountingWidgetClass();
    static int32 TicksOf(UUserWidget* Widget);
    static FGeometry LastGeometryOf(UUserWidget* Widget);
};
