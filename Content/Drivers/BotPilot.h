#pragma once
// A bot in a local player's seat: a component of the player's controller that plays the possessed character through
// the local player's pad, as a player would, in three layers run in each frame's input phase:
// - Sensing reads the world and changes nothing: the nearest enemy still standing and whether it winds up an attack
//   aimed at the bot, what its own action manager is doing (through the manager's queries), the item its passer
//   holds, items and allies near, whether the floor holds on the way.
// - Choosing turns what it senses, its memory and the game's random seam into one named intent (EBotIntent) with
//   where to walk: it walks towards the enemy, raises its shield when one close by and facing it winds up, and in
//   reach strikes: mostly the character's combo, pressing each next step while the step before it runs, sometimes a
//   charged or other attack, a spell, or a weapon grown from its seeds. With no enemy close it walks over items lying
//   within reach and nearer than any enemy, and once it has carried an item for a while, with every enemy further off
//   than that reach, it takes it to the nearest ally who can take it (the item passes when their passers touch).
//   While a cinematic plays that a skippable manager drives, from BypassDelay seconds into it, it may press
//   "Bypass" instead, drawn each frame at BypassRate presses a second, once a play at most: a freezing cinematic
//   switches off its controller's ticks, but not the input phase it flies from, as a player's hands are not frozen.
//   Now and then, drawn each frame at PauseRate presses a second of game time, it takes its hands off the pad and
//   presses "Pause" to open the level's pause menu; while the world stands still it plays nothing but that menu, and
//   once it has held it open for a drawn while (PauseHold seconds and up to PauseHoldSpread more, the world's
//   unpaused time), the bot that opened it resumes, by "Pause" again or by a face button on "Resume", drawn at the
//   press (a two-way choice by parity). A menu another player opened is left to that player.
// - Acting is its hands (FBotHands): presses and the stick, by the game's input names, nothing else.
// Every draw comes from the game's random seam, so a seeded run plays the same way every time. A fallen character gets
// no input: the stick is let go and a held button released.
#include "Combatants/Actions/ActionIdentifier.h"
#include "Components/ActorComponent.h"
#include "Drivers/BotHands.h"
#include "Drivers/InputPhaseSeat.h"

class ABasicEnemy;
class ABasicPlayer;
class AMatineeActor;
class APlayerController;
class ULocalPlayer;
class UWorld;

// What the bot means to do this frame.
enum class EBotIntent : uint8
{
    // No enemy and no errand: the stick at rest.
    Idle,
    // Walking to an item to pick up, or to an ally to hand the carried one to.
    Errand,
    // Walking towards the enemy, or in reach leaning on it, pressing nothing.
    Close,
    // The shield against a wind-up aimed at it.
    Guard,
    // The next step of the combo it is in.
    ComboStep,
    // The first step of the combo its tree opens with.
    OpenCombo,
    // Another attack, the spell or a grown weapon; held when it charges.
    OtherAction,
    // "Bypass", to skip the cinematic that plays.
    Bypass,
    // "Pause", to open the pause menu.
    Pause,
    // What resumes from the pause menu it opened: "Pause" again or a face button on "Resume".
    Resume,
};

class UBotPilot : public UActorComponent
{
    REFLECTED_CLASS(UBotPilot, UActorComponent)
public:
    UBotPilot();

    // ---- Tunings
    // Flat distance to the target at which it strikes rather than walks.
    float StrikeRange = 140.f;
    // Combo steps and strikes still go in this much beyond StrikeRange, so a target that steps back is followed up.
    float StrikeSlack = 40.f;
    // In reach the stick only leans towards the target this hard, which keeps the character turned that way.
    float LeanStrength = 0.05f;
    // Enemies winding up within this distance, facing it, may be answered with the shield.
    float GuardRange = 260.f;
    // The chance of answering one wind-up with the shield, drawn at most once every GuardPeriod seconds.
    float GuardChance = 0.5f;
    float GuardPeriod = 0.5f;
    // The cosine of the widest angle off an enemy's facing at which its wind-up counts as aimed at the bot.
    float GuardFacing = 0.5f;
    // Seconds between strikes: at least the first, at most the first and the second.
    float StrikeDelay = 0.15f;
    float StrikeDelaySpread = 0.35f;
    // How a strike is drawn, by weight: the combo, the other attack, the spell, a grown weapon. What it cannot do
    // (no slot, a cooldown running, too few seeds) falls back to the combo.
    int32 ComboWeight = 6;
    int32 OtherAttackWeight = 2;
    int32 SpellWeight = 1;
    int32 GrowWeight = 1;
    // The seeds it waits for before it grows a weapon.
    int32 GrowSeeds = 5;
    // A charged action is held for at least this share of its charge time, and up to all of it.
    float MinChargeShare = 0.3f;
    // Items lying within this distance, and nearer than any enemy, are picked up while no enemy is within
    // GuardRange; a carried item is handed on only while every enemy is further than this.
    float PickupRange = 350.f;
    // Seconds an item is carried before it goes to an ally: at least the first, at most the first and the second.
    float CarryTime = 2.f;
    float CarryTimeSpread = 3.f;
    // Whether the floor holds on the straight way is asked every WayCheckPeriod seconds, or at once for a goal more
    // than WayCheckMove from the last one, sampled every WayCheckStep; a route point counts as passed within
    // WayPointReach.
    float WayCheckPeriod = 0.25f;
    float WayCheckMove = 200.f;
    float WayCheckStep = 100.f;
    float WayPointReach = 40.f;
    // Seconds of game time into a skippable cinematic before it may press "Bypass", and the presses a second it
    // draws for from then on. A draw every frame rather than one at the start: the seam's first draws after seeding
    // follow the seed closely, and one early draw would press in nearly every run.
    float BypassDelay = 1.5f;
    float BypassRate = 0.1f;
    // The pause menu's presses a second of game time it draws for while it plays, and how long it holds the menu
    // open: at least the first, at most the first and the second, in seconds of the world's unpaused time.
    float PauseRate = 0.003f;
    float PauseHold = 1.f;
    float PauseHoldSpread = 2.f;

    // The level's way through: points in order, each in sight of the next over floor. Where the floor does not hold
    // all the way to where it is going (a chasm between), it walks from point to point instead, towards the goal's
    // side; empty, it always walks straight.
    TArray<FVector> Route;

    // What it did, for tests and the account of play.
    int32 CombosStarted = 0;
    int32 ComboStepsPressed = 0;
    int32 GuardsRaised = 0;
    int32 OtherActions = 0;
    int32 ItemsPassed = 0;
    int32 BypassPresses = 0;
    int32 PausesOpened = 0;
    int32 Resumes = 0;
    // This frame's intent.
    EBotIntent LastIntent = EBotIntent::Idle;

    // It flies in the engine's input phase (UEngine::EFramePhase::Input), not in a tick: what it presses is heard in
    // the same frame's input pass, as a pad's input is, and a cinematic that switches its controller's ticks off
    // does not stop its hands. It flies from the input phase after its world's first frame since its begin play, until
    // its end play; while its world stands still it only waits out a pause it made. It has no tick of its own.
    void BeginPlay() override;
    void EndPlay(EEndPlayReason EndPlayReason) override;
    void BeginDestroy() override;

    // The controller's pilot, made and registered when it has none. None without a controller.
    static UBotPilot* Seat(APlayerController* Controller);
    // A pilot in every player controller's seat of the world (nothing without a world).
    static void SeatEveryPlayer(UWorld* World);

private:
    // ---- Sensing
    struct FSight
    {
        // The nearest enemy still standing, and its flat distance (squared, and plain) and direction.
        ABasicEnemy* Target = nullptr;
        float EnemySquared = MAX_flt;
        float Distance = 0.f;
        FVector Direction = FVector::ZeroVector;
        // Whether it has a passer, and the item that holds; none without.
        bool bHasPasser = false;
        AActor* Held = nullptr;
        // The first cinematic of the world that plays; none when none does.
        AMatineeActor* Cinematic = nullptr;
    };
    FSight Sense(const ABasicPlayer& Pawn) const;
    static ABasicEnemy* NearestEnemy(const ABasicPlayer& Pawn);
    // The nearest item a collector picks up by touch, within PickupRange; none without.
    AActor* NearestItem(const ABasicPlayer& Pawn) const;
    // The nearest standing ally whose passer holds nothing; none without.
    static ABasicPlayer* NearestTaker(const ABasicPlayer& Pawn);
    // The enemy is starting or running an attack, facing the pawn.
    bool WindsUpAt(const ABasicEnemy& Enemy, const ABasicPlayer& Pawn) const;
    // Whether a skippable manager of the cinematic's world drives it (a walk over memory: asked once a play).
    static bool IsSkippable(const AMatineeActor* Cinematic);
    // Whether the floor holds all the way from the pawn to Goal, sampled every WayCheckStep.
    bool FloorHoldsTo(const ABasicPlayer& Pawn, const FVector& Goal) const;
    // How far along the route the point nearest to Point lies, on the ground plane.
    float AlongRoute(const FVector& Point) const;

    // ---- Choosing
    struct FChoice
    {
        EBotIntent Intent = EBotIntent::Idle;
        // The flat world direction to push the stick in, and how hard.
        FVector Walk = FVector::ZeroVector;
        float Strength = 0.f;
        // What Guard, ComboStep, OpenCombo and OtherAction press; held until HoldUntil when that is set.
        EActionType Action = EActionType::AT_AttackSweep;
        bool bHold = false;
        float HoldUntil = 0.f;
    };
    FChoice Choose(const ABasicPlayer& Pawn, const FSight& Sight, float Now);
    // A newly carried item is held for a drawn while before it goes on; one that left its hands was passed.
    void NoteCarried(AActor* Held, float Now);
    // Where it walks instead of fighting: an item to pick up or an ally to hand its item to. False when nothing
    // calls it away from the fight.
    bool ChooseErrand(const ABasicPlayer& Pawn, float Now, float EnemySquared, FVector& OutGoal) const;
    // Where to walk for Goal: the goal itself when the floor holds all the way (or there is no route), else the
    // route's next point on the goal's side.
    FVector WayTowards(const ABasicPlayer& Pawn, const FVector& Goal, float Now);
    // Whether to press "Bypass" this frame: a new play is watched, its press drawn for until spent.
    bool ChooseBypass(const FSight& Sight, float Now);
    // Whether to press "Pause" this frame, with the world's pause menu away.
    bool ChoosePause(float Now);
    // While the world stands still: the pause it made ends once its time has come.
    void WaitOutPause(UWorld& World, APlayerController& Controller);
    // The press of a strike, drawn by the weights; the combo when what was drawn cannot be done.
    FChoice ChooseStrike(const ABasicPlayer& Pawn, FChoice Choice, float Now);

    // ---- Acting
    void Act(const FChoice& Choice);
    void LetGo();

    // One frame's flight, from the input phase: finds the pad and the pawn, then senses, chooses and acts.
    void FlyThisFrame();
    void Fly(ABasicPlayer& Pawn, float Now);
    void StopFlying();

    FInputPhaseSeat InputSeat;

    FBotHands Hands;
    float NextStrikeTime = 0.f;
    float NextGuardTime = 0.f;
    // The combo it is in: it presses the next step while one runs.
    bool bInCombo = false;
    EActionType ComboType = EActionType::AT_AttackSweep;
    // The carried item, and when it goes to an ally.
    TWeakObjectPtr<AActor> CarriedItem;
    float PassTime = 0.f;
    // The cinematic play it watches, since when, when it last drew, and whether its press is spent (or none is due:
    // one that cannot be skipped).
    TWeakObjectPtr<AMatineeActor> WatchedCinematic;
    float WatchedSince = 0.f;
    float LastWatched = 0.f;
    bool bBypassSpent = true;
    // The game time of its last draw for a pause; the pause it made, when it ends (unpaused time) and how.
    float LastPauseDraw = -1.f;
    bool bAwaitingResume = false;
    float ResumeAt = 0.f;
    bool bResumeFromMenu = false;
    // The last check of the straight way, and when it is asked again.
    float NextWayCheck = 0.f;
    FVector CheckedGoal = FVector::ZeroVector;
    bool bStraightWay = true;
};
