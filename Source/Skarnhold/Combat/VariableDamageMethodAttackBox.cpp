/*
 * Registers the three effect queues as editable and Blueprint-accessible, and marks the class
 * abstract, so only subclasses can be spawned.
 */
#include "Combat/VariableDamageMethodAttackBox.h"

void AVariableDamageMethodAttackBox::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Flags(CLASS_Abstract)
        .Property(REFLECT_MEMBER(EffectsToApplyToAttacker), EditRW)
        .Property(REFLECT_MEMBER(EffectsToApplyToAttackerOnAttackLanded), EditRW)
        .Property(REFLECT_MEMBER(EffectsToApplyToDefender), EditRW);
}
