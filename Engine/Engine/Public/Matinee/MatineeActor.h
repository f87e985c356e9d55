#pragma once
// A cinematic. Headless, it is a clock over MatineeLength seconds with named event keys; content sets both in place
// of authored tracks, and nothing else of a cinematic is kept.
//
// The rules:
// - The position (InterpPosition) stays within [0, length]; a length that is not a positive number counts as 0.
// - Play plays forward from where it is: from the very end it starts again at 0 (a jump), while it already plays
//   forward it does nothing, and a paused forward play resumes. Reverse is the same backwards: from 0 it starts
//   again at the length. Either one switches a play in the other direction, paused or not, where it is.
// - Pause pauses a playing cinematic (bIsPlaying stays set); it does nothing to one that does not play. Stop stops
//   it where it is. SetLoopingState sets bLooping.
// - SetPosition(NewPosition, bJump) moves the position, held to [0, length]; a position that is no number is
//   refused and changes nothing. Without bJump the event keys passed on the way fire in the direction of the move:
//   forward a key fires when Old < Time <= New, backwards when New <= Time < Old, so the key a move starts on does
//   not fire and the one it ends on does; keys of one time fire in list order forward, in reverse order backwards.
//   A jump fires none. SetPosition never starts or stops play.
// - Each tick of a playing, unpaused cinematic moves it by the frame's delta of the world's game time (none while
//   the world is paused), in its direction, firing the keys passed. At the end in that direction it stops there,
//   or, looping, jumps to the other end and goes on with what is left of the delta, each lap firing its keys (at
//   most MaxLapsPerTick laps a tick; past that the position keeps its phase). A cinematic left at its end by
//   anything else (a move to the end) therefore stops on its own next tick, or wraps then when it loops.
// - Cinematic mode: when any of bDisableMovementInput, bDisableLookAtInput and bHideHud is set as play starts (from
//   stopped), every player controller of the world gets ClientSetCinematicMode(true, bDisableMovementInput,
//   bDisableLookAtInput, bHideHud); when that play stops (Stop, the end, the cinematic's end of play) they get it
//   with false and the switches play started with, so each takes back what it was given.
// - Ending play (destroyed, or its world going) stops it and leaves cinematic mode.
// - Every fired key is broadcast through OnEventFired and recorded in the world's cinematic event log.
// - OnPlayStateChanged tells native listeners when play starts from stopped (before cinematic mode is entered) and
//   when it stops (after cinematic mode is left); pausing, resuming and turning round are no change.
#include "GameFramework/Actor.h"

class AMatineeActor;

// A named moment of a cinematic.
struct FMatineeEventKey
{
    REFLECTED_STRUCT(FMatineeEventKey)

    // Seconds from the start; a key at no number never fires.
    float Time = 0.f;
    FName EventName;
};

// The cinematic and the name of the key that fired.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnMatineeEventFired, AMatineeActor*, FName);
// The cinematic and whether it now plays.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnMatineePlayStateChanged, AMatineeActor*, bool);

class AMatineeActor : public AActor
{
    REFLECTED_CLASS(AMatineeActor, AActor)
public:
    AMatineeActor();

    static constexpr int32 MaxLapsPerTick = 1000;

    // ---- What content sets
    float MatineeLength = 0.f;
    TArray<FMatineeEventKey> EventKeys;
    bool bDisableMovementInput = false;
    bool bDisableLookAtInput = false;
    bool bHideHud = false;

    // ---- State: read it, change it through the operations below
    float InterpPosition = 0.f;
    bool bIsPlaying = false;
    bool bReversePlayback = false;
    bool bPaused = false;
    bool bLooping = false;

    void Play();
    void Reverse();
    void Pause();
    void Stop();
    void SetLoopingState(bool bNewLooping);
    void SetPosition(float NewPosition, bool bJump = false);

    // The length play runs over: MatineeLength, or 0 when that is not a positive number.
    float GetLength() const;
    // Playing and not paused.
    bool IsAdvancing() const { return bIsPlaying && !bPaused; }

    FOnMatineeEventFired OnEventFired;
    // Not reflected: for native listeners (the account of play).
    FOnMatineePlayStateChanged OnPlayStateChanged;

    void Tick(float DeltaSeconds) override;
    void EndPlay(EEndPlayReason EndPlayReason) override;

private:
    void StartPlayback(bool bReverse);
    // Moves the position to NewPosition (already within the length), firing the keys passed unless bJump.
    void MoveTo(float NewPosition, bool bJump);
    void FireKeysBetween(float From, float To);
    void Advance(float DeltaSeconds);
    void SetCinematicMode(bool bInCinematicMode);

    // The switches cinematic mode was entered with, for leaving it; none set when it was not entered.
    bool bModeMovement = false;
    bool bModeLook = false;
    bool bModeHud = false;
    bool bInCinematicMode = false;
};
