#pragma once
#include "CoreUObject.h"

// A sound-bank event: a named handle.
class UAkAudioEvent : public UObject
{
    REFLECTED_CLASS(UAkAudioEvent, UObject)
public:
    float MaxAttenuationRadius = 0.f;
};
