/*
 * Looks up the event's hurt box and toggles the first cinematic manager found on it; Owner plays
 * no part. The class is abstract, so only subclasses can be instantiated.
 */
#include "Flow/TriggerMatinee.h"

#include "Combat/BaseHurtBox.h"
#include "Combat/CombatEvents.h"
#include "Flow/MatineeManager.h"

void UTriggerMatinee::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract);
}

void UTriggerMatinee::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Owner;
    ABaseHurtBox* HurtBox = Event ? Event->HurtBox : nullptr;
    if (!IsValid(HurtBox))
        return;
    if (UMatineeManager* Manager = HurtBox->FindComponentByClass<UMatineeManager>())
        Manager->Play(EMatineePlayDirection::Matinee_Toggle);
}
