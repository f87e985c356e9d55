#pragma once
// The world's own actor, spawned first: it holds the world's settings and owns the components that belong
// to the world rather than to an actor of the game (sounds and effects spawned at a location).
#include "GameFramework/Actor.h"

class AWorldSettings : public AActor
{
    REFLECTED_CLASS(AWorldSettings, AActor)
public:
    AWorldSettings();

    // Game time runs this many times as fast as real time.
    float TimeDilation = 1.f;
    float MinGlobalTimeDilation = 0.0001f;
    float MaxGlobalTimeDilation = 20.f;

    float GetEffectiveTimeDilation() const;

    // An endless floor at GroundPlaneZ that characters land on, for test worlds and maps without floor shapes.
    bool bHasGroundPlane = false;
    float GroundPlaneZ = 0.f;
};
