/*
 * Registers the abstract response base with its one event and supplies the fallback body, which
 * leaves combat untouched and prints a red message.
 */
#include "Combat/CombatEffectResponseFunctor.h"

#include "Combat/CombatEvents.h"
#include "Engine/Engine.h"
#include "GameFramework/Actor.h"

void UCombatEffectResponseFunctor::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract).NativeEvent(REFLECT_EVENT(Respond));
}

void UCombatEffectResponseFunctor::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Event;
    (void)Owner;
    // The key -1 adds a new message each time instead of replacing an earlier one.
    if (GEngine)
        GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red,
                                         TEXT("Error: Invalid response selected (see "
                                              "UCombatEffectResponseFunctor::Respond(UCombatEvent & Event, AActor * "
                                              "Owner) in CombatEffectResponseFunctor)"));
}
