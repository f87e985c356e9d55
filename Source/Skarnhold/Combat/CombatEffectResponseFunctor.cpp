#include "Combat/CombatEffectResponseFunctor.h"

#include "Combat/CombatEvents.h"
#include "Engine/Engine.h"
#include "GameFramework/Actor.h"

static const FName NAME_UCombatEffectResponseFunctor_Respond(TEXT("Respond"));

void UCombatEffectResponseFunctor::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Abstract).NativeEvent(REFLECT_MEMBER(Respond_Implementation), {TEXT("Event"), TEXT("Owner")});
}

void UCombatEffectResponseFunctor::Respond(UCombatEvent* Event, AActor* Owner)
{
    ProcessNativeEvent(this, NAME_UCombatEffectResponseFunctor_Respond,
                       &UCombatEffectResponseFunctor::Respond_Implementation, Event, Owner);
}

void UCombatEffectResponseFunctor::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    (void)Event;
    (void)Owner;
    if (GEngine)
        GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red,
                                         TEXT("Error: Invalid response selected (see "
                                              "UCombatEffectResponseFunctor::Respond(UCombatEvent & Event, AActor * "
                                              "Owner) in CombatEffectResponseFunctor)"));
}
