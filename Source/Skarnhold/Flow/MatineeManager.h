#pragma once
// Drives one cinematic (MatineeSequence): plays it forward, in reverse or toggled a limited number of times, watches
// it every tick and announces its start and end, may freeze the pawns while it runs, and lets the players skip it.
//
// The rules:
// - Play does nothing without a cinematic or with PlaysBeforeDeactivate at 0 or below; otherwise it uses one play,
//   takes the direction (a toggle turns the last one round; the first toggle plays forward), with bRestartOnActivate
//   jumps to 0.001 s (0.999 s for reverse), and plays or reverses the cinematic.
// - Every tick (and CheckForMatineeStartOrEnd) compares the cinematic's playing flag with the last one seen: a start
//   broadcasts OnMatineeStarted, an end OnMatineeEnded, however the cinematic was started or stopped. A destroyed
//   cinematic counts as none at once, so its end is announced at the next check. A looping cinematic never ends.
// - With DeactivateControllers, the start freezes the world's pawns: each pawn's tick, its components', its
//   controller's and the controller's components' that were on are switched off and remembered (weakly), hidden
//   pawns and this component left out. With ContinuousDeactivation every further check while it plays does it
//   again, adding what it switches off (pawns spawned meanwhile). The end switches on what it remembered and is
//   still there, and forgets it: a tick that was off before the cinematic, such as a dead player's, stays off. Each
//   walk posts "Disabling %d pawns": the pawns visited on the way in, those switched on again on the way out.
// - A manager that ends play while it holds pawns frozen switches them on again, announcing nothing.
// - Skip, when skippable and the cinematic plays: every player character goes next to PlayerSkipMoveDestination
//   (TeleportPlayers), and 0.5 s later (a timer of its own per skip) SetMatineeToEnd moves the cinematic to its end
//   in its direction of play, firing its keys on the way; the cinematic stops on its next tick and the next check
//   announces the end. A looping cinematic is not ended by a skip: its next tick wraps.
// - TeleportPlayers puts each ABasicPlayer at the marker plus TeleportDestinationOffset towards -X (Princess), -Y
//   (Knight), +Y (Assassin), +X (Golem), on the marker itself for any other type, and stops its movement 0.03 s
//   later.
// - The static SetAllControllersActive switches every pawn of the world, hidden ones left out, with its components
//   and its controller's, remembering nothing (for scripts).
#include "Components/ActorComponent.h"

class AActor;
class ABasicPlayer;
class AMatineeActor;
class UMatineeManager;

REFLECTED_ENUM(EMatineePlayDirection, Matinee_Forward, Matinee_Reverse, Matinee_Toggle, Matinee_MAX)

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FMatineeManagerMatineeActivitySignature);

// For native listeners (not reflected): a Play that plays; the pawns a walk switched (off on the way in, on again on
// the way out); a skip with the players it placed.
DECLARE_MULTICAST_DELEGATE_OneParam(FMatineeManagerNotice, UMatineeManager*);
DECLARE_MULTICAST_DELEGATE_TwoParams(FMatineeManagerPawns, UMatineeManager*, int32);
DECLARE_MULTICAST_DELEGATE_TwoParams(FMatineeManagerSkip, UMatineeManager*, const TArray<ABasicPlayer*>&);

class UMatineeManager : public UActorComponent
{
    REFLECTED_CLASS(UMatineeManager, UActorComponent)
public:
    UMatineeManager();

    AMatineeActor* MatineeSequence = nullptr;
    bool bRestartOnActivate = false;
    bool bActivateOnBegin = false;
    // Passed to the cinematic at begin play.
    bool bLooping = false;
    bool bIsSkippable = false;
    bool DeactivateControllers = false;
    bool ContinuousDeactivation = false;
    // Plays left; Play does nothing at 0 or below.
    int32 PlaysBeforeDeactivate = 1;
    // The marker a skip gathers the player characters round.
    AActor* PlayerSkipMoveDestination = nullptr;
    float TeleportDestinationOffset = 70.0f;
    FMatineeManagerMatineeActivitySignature OnMatineeStarted;
    FMatineeManagerMatineeActivitySignature OnMatineeEnded;

    // Just before the cinematic is played or reversed.
    FMatineeManagerNotice OnPlayAsked;
    // Told only when the walk switched any pawn's own tick.
    FMatineeManagerPawns OnPawnsFrozen;
    FMatineeManagerPawns OnPawnsReleased;
    FMatineeManagerSkip OnSkipped;

    // The direction of the last Play.
    EMatineePlayDirection PlayDirection = EMatineePlayDirection::Matinee_Toggle;
    // The playing flag the last check saw.
    bool WasPlaying = false;

    void Play(EMatineePlayDirection Direction);
    void Pause();
    void Stop();
    void Skip();
    void TeleportPlayers();
    void SetMatineeToEnd();
    bool IsPlaying();
    EMatineePlayDirection PlayDirectionCurrent();
    void CheckForMatineeStartOrEnd();
    void NotifyMatineeStarted();
    void NotifyMatineeEnded();
    static void SetAllControllersActive(AActor* WorldReferenceObject, bool setToActive);

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    void EndPlay(EEndPlayReason EndPlayReason) override;

    // Ticks this manager switched off and will switch on at the cinematic's end.
    int32 NumFrozenTicks() const { return FrozenTicks.Num(); }
    bool HoldsFrozen(const UObject* Object) const;

    // Where a skip leaves the players and the cinematic.
    static constexpr float SkipToEndDelay = 0.5f;
    static constexpr float StopMovementDelay = 0.03f;
    static constexpr float RestartForward = 0.001f;
    static constexpr float RestartReverse = 0.999f;

private:
    // The manager's own walks: on the way in they switch off and remember, on the way out they switch on what they
    // remembered. Both post the pawn count when bPostCount.
    void FreezePawns();
    void ReleasePawns(bool bPostCount);
    // TeleportPlayers' work: the players moved, in the order they were.
    TArray<ABasicPlayer*> PlacePlayers();

    // Keyed by address for finding; the weak pointer says whether it is still the same object.
    TMap<const UObject*, FWeakObjectPtr> FrozenTicks;
};
