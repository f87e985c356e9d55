#pragma once
// A bot's thumb on "Bypass": a component of a bot's player controller, beside its pilot, that may skip a cinematic
// the way a player at a pad would. A freezing cinematic switches off the controller's components, the pilot among
// them, so the press cannot come from a tick: it comes from the engine's input phase, which no cinematic stops,
// and the controller hears it in the input pass that follows at once.
//
// While a cinematic of the world plays that a skippable manager drives, from PressDelay seconds of game time into
// it, the bot draws from the game's random seam each frame whether it presses now, at PressRate presses a second;
// it presses once a play at most. Nothing else: after the cinematic the pilot plays on.
#include "Components/ActorComponent.h"

class AMatineeActor;
class UWorld;

class UBotBypass : public UActorComponent
{
    REFLECTED_CLASS(UBotBypass, UActorComponent)
public:
    float PressDelay = 1.5f;
    float PressRate = 0.1f;

    // Presses made, for tests.
    int32 Presses = 0;

    void BeginPlay() override;
    void EndPlay(EEndPlayReason EndPlayReason) override;
    void BeginDestroy() override;

    // The controller's thumb, made and registered when it has none. None without a controller.
    static UBotBypass* Seat(class APlayerController* Controller);
    // One for every player controller of the world that a bot pilot flies.
    static void SeatEveryBot(UWorld* World);

private:
    void InputPhase();
    void Unhook();
    // The first cinematic of the world that plays; none when none does.
    AMatineeActor* PlayingCinematic() const;

    int32 HookHandle = 0;
    TWeakObjectPtr<AMatineeActor> Watched;
    bool bPressed = false;
    float WatchedSince = 0.f;
    float LastSeen = 0.f;
};
