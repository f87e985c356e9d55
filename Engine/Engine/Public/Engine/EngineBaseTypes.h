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

// The stages of a world's frame that tick functions run in, in this order.
enum ETickingGroup : uint8
{
    TG_PrePhysics,
    TG_DuringPhysics,
    TG_PostPhysics,
    TG_PostUpdateWork,
};

// The switches of one tick function. The world reads them each frame.
struct FTickFunction
{
    // Actors and components both start in TG_PrePhysics, so with nothing changed every actor ticks in spawn
    // order followed by its components.
    ETickingGroup TickGroup = TG_PrePhysics;
    // Whether this can tick at all; enabling a tick that can never tick does nothing.
    bool bCanEverTick = false;
    // Whether the tick is on once registered.
    bool bStartWithTickEnabled = true;
    // Ticks while the world is paused.
    bool bTickEvenWhenPaused = false;

    // Before registration this sets the state the tick starts in.
    void SetTickFunctionEnable(bool bInEnabled);
    bool IsTickFunctionEnabled() const { return bCanEverTick && (bRegistered ? bEnabled : bStartWithTickEnabled); }
    bool IsTickFunctionRegistered() const { return bRegistered; }

    // The world registers a tick when its actor or component enters play.
    void RegisterTickFunction();
    void UnRegisterTickFunction();

    // This runs after TargetTickFunction (of TargetObject) within a frame, even when that one is in a later
    // group. A prerequisite whose object has gone, or that does not tick when the frame starts, holds nothing.
    void AddPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction);
    void RemovePrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction);

    struct FPrerequisite
    {
        TWeakObjectPtr<UObject> Object;
        FTickFunction* Function = nullptr;
    };
    const TArray<FPrerequisite>& GetPrerequisites() const { return Prerequisites; }

    // A copy (from a class default object or a template) starts with no prerequisites of its own.
    FTickFunction() = default;
    FTickFunction(const FTickFunction& Other);
    FTickFunction& operator=(const FTickFunction& Other);

private:
    bool bEnabled = false;
    bool bRegistered = false;
    TArray<FPrerequisite> Prerequisites;
};

// The order a frame runs its tick functions in. Node i is the i-th tick function in spawn order (each actor
// followed by its components); Prerequisites are indices of nodes it must run after. The next to run is always
// the earliest (by group, then spawn order) of those whose prerequisites have all run; when none is ready
// (a cycle), the earliest of those left runs first, its unmet prerequisites dropped.
struct FTickOrderNode
{
    ETickingGroup Group = TG_PrePhysics;
    TArray<int32> Prerequisites;
};
TArray<int32> OrderTickFunctions(const TArray<FTickOrderNode>& Nodes);

struct FActorTickFunction : public FTickFunction
{
    REFLECTED_STRUCT(FActorTickFunction)
};

struct FActorComponentTickFunction : public FTickFunction
{
    REFLECTED_STRUCT(FActorComponentTickFunction)
};
