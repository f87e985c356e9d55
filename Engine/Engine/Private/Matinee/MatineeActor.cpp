/*
 * Runs a playback clock over a cinematic's length, forwards or backwards, firing the event keys it
 * passes and putting player controllers in and out of cinematic mode. Tick hands frame time to
 * Advance, which splits it at the ends of the length; each stretch goes through MoveTo, which
 * stores the position and then fires keys through FireKeysBetween. Listeners run in the middle of
 * these steps and may call back in, so state is set before a broadcast and checked again
 * afterwards.
 */
#include "Matinee/MatineeActor.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

#include <algorithm>

void FMatineeEventKey::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(Time), CPF_EditAnywhere).Property(REFLECT_FIELD(EventName), CPF_EditAnywhere);
}

void AMatineeActor::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags Edit = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    constexpr EPropertyFlags State = CPF_BlueprintReadOnly | CPF_Transient;
    Class.Property(REFLECT_MEMBER(MatineeLength), Edit)
        .Property(REFLECT_MEMBER(EventKeys), Edit)
        .Property(REFLECT_MEMBER(bDisableMovementInput), Edit)
        .Property(REFLECT_MEMBER(bDisableLookAtInput), Edit)
        .Property(REFLECT_MEMBER(bHideHud), Edit)
        .Property(REFLECT_MEMBER(InterpPosition), State)
        .Property(REFLECT_MEMBER(bIsPlaying), State)
        .Property(REFLECT_MEMBER(bReversePlayback), State)
        .Property(REFLECT_MEMBER(bPaused), State)
        .Property(REFLECT_MEMBER(bLooping), CPF_EditAnywhere | CPF_BlueprintReadOnly)
        .Function(REFLECT_MEMBER(Play))
        .Function(REFLECT_MEMBER(Reverse))
        .Function(REFLECT_MEMBER(Pause))
        .Function(REFLECT_MEMBER(Stop))
        .Function(REFLECT_MEMBER(SetLoopingState), {TEXT("bNewLooping")})
        .Function(REFLECT_MEMBER(SetPosition), {TEXT("NewPosition"), TEXT("bJump")});
}

AMatineeActor::AMatineeActor()
{
    // The clock runs on the world's game time, so it stands while the world is paused.
    PrimaryActorTick.bCanEverTick = true;
}

float AMatineeActor::GetLength() const
{
    // Zero, negative, infinite and NaN lengths all read as 0, so callers only have to handle an
    // empty cinematic.
    return MatineeLength > 0.f && FMath::IsFinite(MatineeLength) ? MatineeLength : 0.f;
}

void AMatineeActor::Play()
{
    // Already running forwards, this only lifts a pause: the position stays and nothing is
    // broadcast.
    if (bIsPlaying && !bReversePlayback)
    {
        bPaused = false;
        return;
    }
    StartPlayback(false);
}

void AMatineeActor::Reverse()
{
    if (bIsPlaying && bReversePlayback)
    {
        bPaused = false;
        return;
    }
    StartPlayback(true);
}

void AMatineeActor::StartPlayback(bool bReverse)
{
    // The tests below are negated comparisons so that a NaN position also restarts. With length
    // 10, forward play from 10 begins at 0, while from 4 it carries on.
    const float Length = GetLength();
    // From the far end in the new direction play starts again at the other end.
    if (!bReverse && !(InterpPosition < Length))
        InterpPosition = 0.f;
    else if (bReverse && !(InterpPosition > 0.f))
        InterpPosition = Length;
    // Taken before the flag is set: turning round in mid-play changes direction without a second
    // broadcast or entry into cinematic mode.
    const bool bStarting = !bIsPlaying;
    bReversePlayback = bReverse;
    bPaused = false;
    bIsPlaying = true;
    if (!bStarting)
        return;
    OnPlayStateChanged.Broadcast(this, true);
    // A listener may have stopped it already.
    if (bIsPlaying)
        SetCinematicMode(true);
}

void AMatineeActor::Pause()
{
    if (bIsPlaying)
        bPaused = true;
}

void AMatineeActor::Stop()
{
    bPaused = false;
    if (!bIsPlaying)
        return;
    // Cleared first, so a listener that calls Stop again returns early. Cinematic mode is left
    // before the broadcast, so a listener that restarts play does not have its new mode undone.
    bIsPlaying = false;
    SetCinematicMode(false);
    OnPlayStateChanged.Broadcast(this, false);
}

void AMatineeActor::SetLoopingState(bool bNewLooping)
{
    // Advance reads this only on reaching an end, so a change during play decides what happens
    // there.
    bLooping = bNewLooping;
}

void AMatineeActor::SetPosition(float NewPosition, bool bJump)
{
    if (!FMath::IsFinite(NewPosition))
        return;
    MoveTo(FMath::Clamp(NewPosition, 0.f, GetLength()), bJump);
}

void AMatineeActor::MoveTo(float NewPosition, bool bJump)
{
    const float Old = InterpPosition;
    // Stored before keys fire, so handlers see the new position and one that moves the cinematic
    // is not overwritten.
    InterpPosition = NewPosition;
    if (!bJump)
        FireKeysBetween(Old, NewPosition);
}

void AMatineeActor::FireKeysBetween(float From, float To)
{
    if (From == To || EventKeys.IsEmpty())
        return;
    const bool bBackwards = To < From;
    // Copies, in the order they fire: handlers may change the keys, move or stop the cinematic, or destroy it.
    TArray<FMatineeEventKey> Passed;
    // The start is left out and the destination included, so adjoining moves fire a key once: 2 to
    // 5 fires a key at 5, and 5 to 7 does not repeat it.
    for (const FMatineeEventKey& Key : EventKeys)
        if (bBackwards ? (To <= Key.Time && Key.Time < From) : (From < Key.Time && Key.Time <= To))
            Passed.Add(Key);
    if (Passed.IsEmpty())
        return;
    // Keys sharing a time keep their array order going forwards; the reversal below flips that
    // order too.
    std::stable_sort(Passed.begin(), Passed.end(),
                     [](const FMatineeEventKey& A, const FMatineeEventKey& B) { return A.Time < B.Time; });
    if (bBackwards)
        std::reverse(Passed.begin(), Passed.end());
    UWorld* World = GetWorld();
    for (const FMatineeEventKey& Key : Passed)
    {
        if (World)
            World->AddCinematicEventRecord(FCinematicEventRecord{GetName(), Key.EventName, Key.Time, bBackwards,
                                                                 World->GetFrameNumber(), World->GetTimeSeconds()});
        OnEventFired.Broadcast(this, Key.EventName);
    }
}

void AMatineeActor::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (IsAdvancing())
        Advance(DeltaSeconds > 0.f ? DeltaSeconds : 0.f);
}

void AMatineeActor::Advance(float DeltaSeconds)
{
    const float Length = GetLength();
    // A position written straight into the property is held to the length first.
    InterpPosition = FMath::IsFinite(InterpPosition) ? FMath::Clamp(InterpPosition, 0.f, Length) : 0.f;
    const bool bReverse = bReversePlayback;
    float Left = DeltaSeconds;
    for (int32 Laps = 0;; ++Laps)
    {
        // With length 10, looping from 9 by 3 aims at 12: play moves to 10, wraps to 0 and spends
        // the remaining 2.
        const float Target = bReverse ? InterpPosition - Left : InterpPosition + Left;
        if (bReverse ? Target > 0.f : Target < Length)
        {
            MoveTo(Target, false);
            return;
        }
        Left = bReverse ? -Target : Target - Length;
        MoveTo(bReverse ? 0.f : Length, false);
        // A key's handler may have stopped, paused or turned the cinematic; the rest of the frame is theirs.
        if (!IsAdvancing() || bReversePlayback != bReverse)
            return;
        if (!bLooping)
        {
            Stop();
            return;
        }
        // With no length a lap uses up no time, and the phase below would have a zero divisor.
        if (Length <= 0.f)
            return;
        if (Laps + 1 >= MaxLapsPerTick)
        {
            // The laps past the limit are dropped; the position keeps its phase.
            const float Phase = FMath::Fmod(Left, Length);
            // With length 10 and 23 left, the phase is 3: position 3 forwards, 7 in reverse.
            InterpPosition = bReverse ? Length - Phase : Phase;
            return;
        }
        // Assigned directly, not through MoveTo, which would fire every key between the two ends.
        InterpPosition = bReverse ? Length : 0.f;
    }
}

void AMatineeActor::EndPlay(EEndPlayReason EndPlayReason)
{
    Stop();
    Super::EndPlay(EndPlayReason);
}

void AMatineeActor::SetCinematicMode(bool bEnter)
{
    if (bEnter)
    {
        if (!(bDisableMovementInput || bDisableLookAtInput || bHideHud))
            return;
        // Kept from entry so that leaving sends the same choices, even if the properties were
        // edited meanwhile.
        bModeMovement = bDisableMovementInput;
        bModeLook = bDisableLookAtInput;
        bModeHud = bHideHud;
        bInCinematicMode = true;
    }
    else
    {
        if (!bInCinematicMode)
            return;
        bInCinematicMode = false;
    }
    UWorld* World = GetWorld();
    if (!World)
        return;
    for (APlayerController* Controller : World->GetPlayerControllers())
        if (IsValid(Controller) && !Controller->IsActorBeingDestroyed())
            Controller->ClientSetCinematicMode(bEnter, bModeMovement, bModeLook, bModeHud);
}
