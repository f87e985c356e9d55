#pragma once
// A bot's seat in the engine's input phase (UEngine::EFramePhase::Input), shared by the bots of the levels and of the
// menus. A bot flies there rather than in a tick: what it presses is heard in the same frame's input pass, as a pad's
// input is, and a cinematic that switches its controller's ticks off does not stop its hands. The seat is taken at
// the bot's begin play and left at its end play, or when the bot is collected without one (its world torn down
// around it).
#include "Components/ActorComponent.h"
#include "UObject/WeakObjectPtr.h"

#include <functional>

class FInputPhaseSeat
{
public:
    // Calls Fly on Pilot in every input phase from now on, while Pilot lives; a seat already taken stays as it is.
    template <typename T> void Take(T* Pilot, void (T::*Fly)())
    {
        TWeakObjectPtr<T> Self(Pilot);
        Take(Pilot,
             [Self, Fly]
             {
                 if (T* Flying = Self.Get())
                     (Flying->*Fly)();
             });
    }
    void Leave();
    // Whether the pilot may fly this frame, as a tick would be asked: it and its owner are in play, in a world the
    // engine runs that does not stand still (or, bWhilePaused, whether or not it does: a pilot that plays a pause
    // menu), and that world has run a frame since the seat was taken (as a tick waits for the frame after the one it
    // entered play in).
    bool MayFly(const UActorComponent& Pilot, bool bWhilePaused = false) const;

private:
    void Take(const UActorComponent* Pilot, std::function<void()> Fly);

    int32 Hook = 0;
    // The world's frame number when the seat was taken.
    uint64 SeatedFrame = 0;
};
