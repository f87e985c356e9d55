#pragma once
// A game for tests: the engine's game instance (the project's USkarnGameInstance) with local players of the given
// controller ids, in that order, and a map loaded with a game mode (of a given class) that names the
// player-controller class, so each player has its controller and HUD when play begins. Input goes in per player, by
// name or by key; frames run on the test world's stepper, with garbage collected every frame unless asked otherwise.
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"
#include "Support/TestWorld.h"

#include <functional>
#include <vector>

class USkarnGameInstance;

class FTestGame
{
public:
    struct FOptions
    {
        // Any ids a device may have: not necessarily contiguous or sorted.
        std::vector<int32> ControllerIds = {0};
        // The game mode's player-controller class; none gives the engine's own.
        UClass* PlayerControllerClass = nullptr;
        // The native class the map's game mode is a script class of; none gives the engine's AGameMode.
        UClass* GameModeClass = nullptr;
        // Places the map's actors before play begins, as a map does.
        std::function<void(UWorld* World)> Build;
        bool bCollectGarbageEveryFrame = true;
    };

    explicit FTestGame(const FOptions& Options);
    ~FTestGame();
    FTestGame(const FTestGame&) = delete;
    FTestGame& operator=(const FTestGame&) = delete;

    UWorld* Get() const { return Stepper.Get(); }
    UWorld* operator->() const { return Stepper.Get(); }
    USkarnGameInstance* GetGameInstance() const;

    // Players in the game instance's order; Index is a position in that order, not a controller id.
    int32 NumPlayers() const;
    ULocalPlayer* GetPlayer(int32 Index) const;
    APlayerController* GetController(int32 Index) const;
    template <typename T> T* GetController(int32 Index) const { return Cast<T>(GetController(Index)); }

    // Input as player Index sends it; false when it was refused (see ULocalPlayer).
    bool InjectAction(int32 Index, const TCHAR* Action, EInputEvent Event);
    bool InjectAxis(int32 Index, const TCHAR* Axis, float Value);
    bool InputKey(int32 Index, const TCHAR* Key, EInputEvent Event);
    bool InputAxisKey(int32 Index, const TCHAR* Key, float Value);

    void Tick(float DeltaSeconds = FTestWorld::DefaultDelta, int32 Frames = 1) { Stepper.Tick(DeltaSeconds, Frames); }
    void TickFor(float Seconds) { Stepper.TickFor(Seconds); }
    int32 CollectGarbage() { return Stepper.CollectGarbage(); }

private:
    FTestWorld Stepper;
    bool bPreviousCollectEveryFrame = false;
};
