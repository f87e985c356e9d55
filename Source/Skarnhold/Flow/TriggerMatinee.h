#pragma once
// A combat response that toggles the cinematic of the hurt box the event names: its first cinematic manager plays
// with Matinee_Toggle, so each event that reaches it turns the cinematic round (a door a hit opens and closes).
// Nothing happens without a hurt box or a manager on it.
#include "Combat/CombatEffectResponseFunctor.h"

class UTriggerMatinee : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UTriggerMatinee, UCombatEffectResponseFunctor)
public:
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};
