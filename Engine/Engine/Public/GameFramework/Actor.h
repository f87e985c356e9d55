#pragma once
#include "Engine/EngineTypes.h"

class UWorld;

// An object placed in a world. (The world, components, ticking and collision come with the world layer.)
class AActor : public UObject
{
    REFLECTED_CLASS(AActor, UObject)
public:
    AActor() = default;
};
