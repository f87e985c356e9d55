/*
 * Steps through three phases, waiting, acting and recovering, by polling the action manager's
 * flags on each update and calling back into it when a time is reached. An update changes phase at
 * most once, and time left over at a change is dropped because the clock restarts at zero. The
 * animation instance only finds the owner's manager and passes the frame time on.
 */
#include "Drivers/AnimDriver.h"

#include "Combatants/Actions/ActionManager.h"
#include "GameFramework/Actor.h"

void FAnimDriver::BeginAction(const UActionManager& Manager)
{
    Phase = EPhase::Acting;
    Elapsed = 0.0f;
    bHitboxesCreated = false;
    // The general timings go in first, so an action that no course matches still has valid ones.
    ActionWindUp = WindUp;
    ActionDuration = ActionLength;
    const FAttackCreationDataGroup& Action = Manager.mCurrentAction;
    for (const FAnimCourse& Course : Courses)
        if (Course.Type == Action.ActionType &&
            (Course.Name.IsEmpty() || FActionIdentifier::NamesMatch(Course.Name, Action.CustomAction)))
        {
            ActionWindUp = Course.WindUp;
            ActionDuration = Course.ActionLength;
            return;
        }
}

void FAnimDriver::Update(UActionManager& Manager, float DeltaSeconds)
{
    switch (Phase)
    {
    case EPhase::Waiting:
        if (Manager.mInAction)
            BeginAction(Manager);
        // The update that notices an action adds no time to it; its clock runs from the next
        // update.
        return;
    case EPhase::Recovering:
        if (Manager.mInAction)
        {
            // An action begun during recovery continues the combo: the pending FinishCombo is
            // dropped and comes after a later recovery.
            BeginAction(Manager);
            return;
        }
        Elapsed += DeltaSeconds;
        if (Elapsed >= Recovery)
        {
            Phase = EPhase::Waiting;
            ++CombosFinished;
            Manager.FinishCombo();
        }
        return;
    case EPhase::Acting:
        if (!Manager.mInAction)
        {
            // Ended by something else (a hit, a reset): recover from here.
            Phase = EPhase::Recovering;
            Elapsed = 0.0f;
            return;
        }
        Elapsed += DeltaSeconds;
        // Tested before the action's end so that one long frame does both in order: with 0.1 and
        // 0.3, a step of 0.5 creates the hitboxes, then ends the action.
        if (!bHitboxesCreated && Elapsed >= ActionWindUp)
        {
            bHitboxesCreated = true;
            ++HitboxesCreated;
            Manager.CreateHitboxes();
        }
        if (Elapsed >= ActionDuration)
        {
            ++ActionsEnded;
            Manager.ActionEnd();
            // A follow-up that started is played next; otherwise the combo is over and the recovery runs.
            const bool bFollowUp = Manager.mInAction || Manager.mActionStarting;
            // A follow-up goes through Waiting so that BeginAction reads its own timings once
            // mInAction is set.
            Phase = bFollowUp ? EPhase::Waiting : EPhase::Recovering;
            Elapsed = 0.0f;
        }
        return;
    }
}

void UAnimDriverInstance::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void UAnimDriverInstance::NativeUpdateAnimation(float DeltaSeconds)
{
    AActor* Owner = GetOwningActor();
    if (!Owner)
        return;
    if (UActionManager* Manager = Owner->FindComponentByClass<UActionManager>())
        Driver.Update(*Manager, DeltaSeconds);
}
