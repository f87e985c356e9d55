#pragma once
// Tick types and the tick functions of actors and components.
#include "CoreUObject.h"

// What kind of frame the world is running; passed through to every tick.
enum ELevelTick
{
    LEVELTICK_TimeOnly = 0,
    LEVELTICK_ViewportsOnly = 1,
    LEVELTICK_All = 2,
    LEVELTICK_PauseTick = 3,
};

// The switches of one tick function. The world reads them each frame.
struct FTickFunction
{
    // Whether this can tick at all; enabling a tick that can never tick does nothing.
    bool bCanEverTick = false;
    // Whether the tick is on once registered.
    bool bStartWithTickEnabled = true;
    // Ticks while the world is paused.
    bool bTickEvenWhenPaused = false;

    // Before registration this sets the state the tick starts in.
    void SetTickFunctionEnable(bool bInEnabled);
    bool IsTickFunctionEnabled() const;
    bool IsTickFunctionRegistered() const { return bRegistered; }

    // The world registers a tick when its actor or component enters play.
    void RegisterTickFunction();
    void UnRegisterTickFunction();

private:
    bool bEnabled = false;
    bool bRegistered = false;
};

struct FActorTickFunction : public FTickFunction
{
    REFLECTED_STRUCT(FActorTickFunction)
};

struct FActorComponentTickFunction : public FTickFunction
{
    REFLECTED_STRUCT(FActorComponentTickFunction)
};
