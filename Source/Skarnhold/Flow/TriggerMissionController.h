#pragma once
// A combat response that advances the mission sequence of the hurt box the event names, through that hurt box's
// first mission sequence controller. Nothing happens without a hurt box, a controller or a sequence.
#include "Combat/CombatEffectResponseFunctor.h"

class UTriggerMissionController : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UTriggerMissionController, UCombatEffectResponseFunctor)
public:
    void Respond_Implementation(UCombatEvent* Event, AActor* Owner) override;
};
