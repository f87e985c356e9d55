#pragma once
// The base of every response class. The content derives script classes from the response classes and sets each
// response's settings as that class's defaults; the effect queue makes one object per response entry.
#include "CoreUObject.h"

class AActor;
class UCombatEvent;

class UCombatEffectResponseFunctor : public UObject
{
    REFLECTED_CLASS(UCombatEffectResponseFunctor, UObject)
public:
    // Native event: a script override in the object's class runs if there is one, else the most derived native body.
    // Owner is the hurt box whose effect queue holds the effect.
    // The base body only reports that no real response was chosen.
    NATIVE_EVENT(void, Respond, (UCombatEvent*, Event), (AActor*, Owner))
};
