#pragma once
#include "CoreUObject.h"

// A sound-bank event: a named handle.
class UAkAudioEvent : public UObject
{
    REFLECTED_CLASS(UAkAudioEvent, UObject)
public:
    float MaxAttenuationRadius = 0.f;
    // How long the event plays in the headless sound engine, in seconds of game time.
    float Duration = 0.f;
};
