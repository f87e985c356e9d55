#pragma once
// Moves its owner straight towards a target actor every tick while seeking is on.
#include "Components/ActorComponent.h"
#include "Templates/SubclassOf.h"

class USeekActor : public UActorComponent
{
    REFLECTED_CLASS(USeekActor, UActorComponent)
public:
    USeekActor();

    float SeekSpeed = 1.0f;
    bool SeekOnStart = false;
    TSubclassOf<AActor> ActorTypeToSeekOnStart;
    bool IsSeeking = false;
    // Reflected so that the target stays alive.
    AActor* ActorToSeek = nullptr;

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    void ActivateSeeking();
    void DeactivateSeeking();
    void SetSeekActive(bool active);
    void SetTargetAndActivate(AActor* seekTarget);
    void SetTargetAndSpeedAndActivate(AActor* seekTarget, float speed);
    // One step towards the target; no arrival test, so a long step passes it.
    void SeekStep(float DeltaTime);
};
