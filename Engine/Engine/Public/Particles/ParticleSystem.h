#pragma once
#include "CoreUObject.h"

// A particle effect asset: a named handle.
class UParticleSystem : public UObject
{
    REFLECTED_CLASS(UParticleSystem, UObject)
};
