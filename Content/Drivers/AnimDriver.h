#pragma once
// Plays the part of a combatant's animation blueprint for maps, tests and benchmarks: once an action runs it asks
// the action manager to create the hitboxes after a wind-up, ends the action when its animation would be over, and
// reopens the manager for new actions (FinishCombo) after a recovery. A follow-up that starts as an action ends
// is played in turn; the recovery and FinishCombo come after the last action of the combo. A character's own
// course may give some of its actions their own wind-up and length.
#include "Combatants/Actions/ActionIdentifier.h"
#include "Combatants/Characters/PlayerAnimBlueprint.h"

class UActionManager;

// How one action plays: it is the first course whose type is the running action's and whose name, when set, is
// the action's slot name (ignoring case).
struct FAnimCourse
{
    EActionType Type = EActionType::AT_AttackFocus;
    FString Name;
    float WindUp = 0.1f;
    float ActionLength = 0.3f;
};

struct FAnimDriver
{
    // Seconds from the start of a running action, for actions no course names.
    float WindUp = 0.1f;
    float ActionLength = 0.3f;
    TArray<FAnimCourse> Courses;
    // Seconds from the end of the last action to FinishCombo.
    float Recovery = 0.1f;

    // How often each call was made, for tests and accounts.
    int32 HitboxesCreated = 0;
    int32 ActionsEnded = 0;
    int32 CombosFinished = 0;

    // One frame of the graph.
    void Update(UActionManager& Manager, float DeltaSeconds);
    // Neither playing an action nor recovering from one.
    bool IsWaiting() const { return Phase == EPhase::Waiting; }

private:
    enum class EPhase : uint8
    {
        Waiting,
        Acting,
        Recovering,
    };
    EPhase Phase = EPhase::Waiting;
    float Elapsed = 0.0f;
    bool bHitboxesCreated = false;
    // The running action's timings.
    float ActionWindUp = 0.1f;
    float ActionDuration = 0.3f;

    void BeginAction(const UActionManager& Manager);
};

// The driver as the animation instance of a combatant's skeletal mesh: it drives the owner's action manager from
// the mesh's tick.
class UAnimDriverInstance : public UPlayerAnimBlueprint
{
    REFLECTED_CLASS(UAnimDriverInstance, UPlayerAnimBlueprint)
public:
    UAnimDriverInstance() = default;

    void NativeUpdateAnimation(float DeltaSeconds) override;

    FAnimDriver Driver;
};
