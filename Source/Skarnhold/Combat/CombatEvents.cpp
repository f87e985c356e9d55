/*
 * Stamps each event class with its type and registers the fields shared by all of them. A raiser
 * creates the class it wants and fills in the boxes; responses then switch on Type or cast to the
 * class, so the two must agree.
 */
#include "Combat/CombatEvents.h"

#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"

void UCombatEvent::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    // The three dispatch pointers (queue, effect, response) are not registered, so reflection does
    // not expose them.
    Class.Property(REFLECT_MEMBER(Type), Flags)
        .Property(REFLECT_MEMBER(AttackBox), Flags)
        .Property(REFLECT_MEMBER(HurtBox), Flags);
}

UCombatEventEffectStarted::UCombatEventEffectStarted()
{
    // The base default has this same value; the other constructors here replace it.
    Type = ECombatEventType::EffectStarted;
}
void UCombatEventEffectStarted::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

UCombatEventEffectEnded::UCombatEventEffectEnded()
{
    Type = ECombatEventType::EffectEnded;
}
void UCombatEventEffectEnded::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

UCombatEventAttackStarted::UCombatEventAttackStarted()
{
    Type = ECombatEventType::AttackStarted;
}
void UCombatEventAttackStarted::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

UCombatEventAttackEnded::UCombatEventAttackEnded()
{
    Type = ECombatEventType::AttackEnded;
}
void UCombatEventAttackEnded::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

UCombatEventAttackBlocked::UCombatEventAttackBlocked()
{
    Type = ECombatEventType::AttackBlocked;
}
void UCombatEventAttackBlocked::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

UCombatEventAttackTaken::UCombatEventAttackTaken()
{
    Type = ECombatEventType::AttackTaken;
}
void UCombatEventAttackTaken::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

UAttemptToMoveEvent::UAttemptToMoveEvent()
{
    Type = ECombatEventType::MoveAttempted;
}
void UAttemptToMoveEvent::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void UCombatEventContact::Reflect(FClassBuilder& Class)
{
    // With no constructor of its own, a contact would pass for EffectStarted in a switch on Type,
    // so responses must recognise it by class.
    Class.Flags(CLASS_Abstract);
}
