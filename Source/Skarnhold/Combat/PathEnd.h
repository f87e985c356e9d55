#pragma once
// Components that give a thrown attack box its way back: at its path's end it may have its hits cleared and
// home in on its thrower, and it is destroyed once it is back close to the thrower.
#include "Components/ActorComponent.h"

class UPathFollower;

// Clears the attack box's hit list at the first end of its path.
class UResetAttackBoxHitsAtPathEnd : public UActorComponent
{
    REFLECTED_CLASS(UResetAttackBoxHitsAtPathEnd, UActorComponent)
public:
    UResetAttackBoxHitsAtPathEnd();
    void BeginPlay() override;
    void ResetAttackBoxHits(UPathFollower* pathfollower);
};

// At the first end of its path, aims the box's seek component at its thrower's hurt box.
class UReturnToSenderAtPathEnd : public UActorComponent
{
    REFLECTED_CLASS(UReturnToSenderAtPathEnd, UActorComponent)
public:
    UReturnToSenderAtPathEnd();
    void BeginPlay() override;
    void ReturnToSender(UPathFollower* pathfollower);
};

// Destroys the attack box once it is coming closer to its thrower and nearer than ProximityToDestroy.
class UDestroyMyAttackBoxOnItsReturn : public UActorComponent
{
    REFLECTED_CLASS(UDestroyMyAttackBoxOnItsReturn, UActorComponent)
public:
    UDestroyMyAttackBoxOnItsReturn();

    float ProximityToDestroy = 0.f;
    float DelayBeforeChecking = 0.f;
    float LastDistance = 1.0f;
    float TimeUntilCheck = 0.25f;

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    void CheckToDestroyMyAttackBox();
};
