#pragma once
// Carries an actor along its own instance of a path class over a set time, and reports passing either end.
#include "Combat/Path.h"
#include "Components/ActorComponent.h"
#include "Templates/SubclassOf.h"

class UCurveFloat;
class UPathFollower;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPathFollowerBeginReachedSignature, UPathFollower*, TriggerComponent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPathFollowerEndReachedSignature, UPathFollower*, TriggerComponent);

REFLECTED_ENUM(EPathFollowerDirection, Forward, Backward, StayStillOnPath, EPathFollowerDirection_MAX)
REFLECTED_ENUM(EPathFollowerEndingMode, ContinueOnSame, ContinueOnNew, StopWithoutDestroying, StopAndDestroyComponent,
               StopAndDestroyOwner, ContinueOnSameAndReverse, ContinueOnNewAndReverse, StopWithoutDestroyingAndReverse,
               EPathFollowerEndingMode_MAX)
REFLECTED_ENUM(EPathFollowerOriginMode, OffsetStartsAtActorToMoveOrigin, OffsetStartsAtWorldOrigin,
               EPathFollowerOriginMode_MAX)
REFLECTED_ENUM(EPathFollowerPlacementMode, Relative, World, EPathFollowerPlacementMode_MAX)
REFLECTED_ENUM(EPathFollowerRotationBindMode, DoNotBind, UnrealDefault, LookAtDirectionEnforceDirection,
               LookAtDirectionEnforceUp, LookAtPointEnforceDirection, LookAtPointEnforceUp,
               EPathFollowerRotationBindMode_MAX)

class UPathFollower : public UActorComponent
{
    REFLECTED_CLASS(UPathFollower, UActorComponent)
public:
    UPathFollower();

    FPathFollowerEndReachedSignature OnEndReachedPreAdjust;
    FPathFollowerBeginReachedSignature OnBeginReachedPreAdjust;
    FPathFollowerEndReachedSignature OnEndReachedPostAdjust;
    FPathFollowerBeginReachedSignature OnBeginReachedPostAdjust;

    AActor* ActorToMove = nullptr;
    bool SavedSimulatePhysics = false;
    FCollisionResponseContainer SavedCollisionResponses;
    APath* GeneratedPath = nullptr;
    APath* GeneratedPath_Secondary = nullptr;
    TSubclassOf<APath> PathToFollow;
    TSubclassOf<APath> PathToFollow_Secondary;
    UCurveFloat* Curve = nullptr;
    bool BindTranslation = false;
    EPathFollowerRotationBindMode BindRotation = EPathFollowerRotationBindMode::DoNotBind;
    bool BindScale = false;
    EPathFollowerOriginMode OriginMode = EPathFollowerOriginMode::OffsetStartsAtActorToMoveOrigin;
    EPathFollowerPlacementMode LocationMode = EPathFollowerPlacementMode::Relative;
    FVector Offset = FVector::ZeroVector;
    EPathFollowerPlacementMode RotationMode = EPathFollowerPlacementMode::Relative;
    FRotator Rotation = FRotator::ZeroRotator;
    float TotalTravelTime = 1.0f;
    float TotalFractionOfDistance = 1.0f;
    bool IsLaunched = false;
    bool StartLaunched = false;
    EPathFollowerDirection Direction = EPathFollowerDirection::Forward;
    EPathFollowerEndingMode EndingMode = EPathFollowerEndingMode::ContinueOnSame;
    float TimeSinceLaunch = 0.f;
    float DistanceAlongPath = 0.f;
    float DistanceAlongPath_Secondary = 0.f;

    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    void OnComponentDestroyed(bool bDestroyingHierarchy) override;

    // Spawns the paths and starts a travel; a launched follower relaunches only when forced.
    virtual bool Launch(bool Force);
    virtual void Unlaunch();

    void Play(EPathFollowerDirection PlayDirection, bool ForceLaunch);
    void Stop();
    void Pause();
    void Reverse();
    void MoveToBegin();
    void MoveToEnd();

    // Roll about X towards the up vector U; with EnforceUp, X is D flattened against U instead.
    static FRotator RotationFromDirectionAndUp(const FVector& D, const FVector& U, bool EnforceUp);

private:
    void SaveAndDisablePhysics();
    void RestorePhysics();
    // False when there is nothing to place by (no curve or spline): the tick then skips the end checks.
    bool UpdateTransformAlongPath();
    FRotator GetBoundRotation() const;
    void CheckForPathEnds();
    static void ReportLaunchFailure(const TCHAR* PropertyName);

    // Whether physics was saved by a launch and not yet given back.
    bool bPhysicsSaved = false;
};
