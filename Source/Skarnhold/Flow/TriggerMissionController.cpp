/*
 * Takes the hurt box from the event and calls ProgressSequence on its first mission sequence
 * controller, ignoring Owner. Being abstract, the class has to be subclassed before a response can
 * be created.
 */
#include "Flow/TriggerMissionController.h"

#include "Combat/BaseHurtBox.h"
#include "Combat/CombatEvents.h"
#include "Flow/MissionSequenceController.h"

void UTriggerMissionController::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract);
}

void UTriggerMissionController::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Owner;
    ABaseHurtBox* HurtBox = Event ? Event->HurtBox : nullptr;
    if (!IsValid(HurtBox))
        return;
    if (UMissionSequenceController* Controller = HurtBox->FindComponentByClass<UMissionSequenceController>())
        Controller->ProgressSequence();
}
