#pragma once
// Measures how long its owner has been in play; a thrown spear's damage grows with it.
#include "Components/ActorComponent.h"

class ULifetime : public UActorComponent
{
    REFLECTED_CLASS(ULifetime, UActorComponent)
public:
    ULifetime();

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    // Seconds of ticks since begin play.
    float GetLifetime();

    float ElapsedTime = 0.0f;
};
