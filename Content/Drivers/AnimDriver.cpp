#include "Drivers/AnimDriver.h"

#include "Combatants/ActionManager.h"
#include "GameFramework/Actor.h"

void FAnimDriver::BeginAction()
{
    Phase = EPhase::Acting;
    Elapsed = 0.0f;
    bHitboxesCreated = false;
}

void FAnimDriver::Update(UActionManager& Manager, float DeltaSeconds)
{
    switch (Phase)
    {
    case EPhase::Waiting:
        if (Manager.mInAction)
            BeginAction();
        return;
    case EPhase::Recovering:
        if (Manager.mInAction)
        {
            BeginAction();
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
        if (!bHitboxesCreated && Elapsed >= WindUp)
        {
            bHitboxesCreated = true;
            ++HitboxesCreated;
            Manager.CreateHitboxes();
        }
        if (Elapsed >= ActionLength)
        {
            ++ActionsEnded;
            Manager.ActionEnd();
            // A follow-up that started is played next; otherwise the combo is over and the recovery runs.
            const bool bFollowUp = Manager.mInAction || Manager.mActionStarting;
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
