#pragma once
// The one camera all players share on one screen. Content's subclass carries the camera component and adds the
// player characters as targets; the content makes it the first player's view target.
//
// Every tick, in TG_PostUpdateWork so it frames where the targets stand once everything has moved this frame,
// whatever the spawn order (the frame time held to at most 0.03 s):
// - The focus point, CurrentCameraTarget, follows the goal (GetTargetsCenter) only while the controller is farther
//   than NullRadius from the goal; the controller follows the focus point. Both close the gap by t /
//   PositionInterpTime of it per tick.
// - The camera is pulled back along its viewing direction at begin play until every target, with SpaceRadius of
//   room around it, fits the field of view at the viewport's aspect ratio, no farther than MaxCamDistance; the
//   camera closes the gap by t / ZoomInterpTime per tick. Its rotation is never changed.
// - An interpolation time of 0 or less snaps (the fraction is held to 0..1). Targets whose actors have all gone
//   count as none: the goal is the controller itself and the camera keeps its distance. So does a world without a
//   game viewport, and a field of view outside (0, 180).
// - Nothing that is no number or infinite is moved to: a pull-back distance that works out so (a SpaceRadius or
//   MaxCamDistance that is no number, infinite room with no bound) leaves the camera where it is, a focus point that
//   is no number starts again on the controller, and a goal past the float range holds the focus; each is warned of
//   once per controller.
// Begin play, the tick and end play take the engine's place: the script's begin-play, tick and end-play events never
// fire (the components still begin play with the actor, as the engine layer starts them itself). Begin play, with a
// lens, binds every cinematic manager there is then: its start clears ActorLock, its end sets it; end play unbinds.
#include "GameFramework/Actor.h"

class APlayerCameraController;
class UCameraComponent;

// The camera and its new ActorLock, told when a switch changes it; for native listeners (not reflected).
DECLARE_MULTICAST_DELEGATE_TwoParams(FCameraLockSignature, APlayerCameraController*, bool);

struct FCameraTarget
{
    REFLECTED_STRUCT(FCameraTarget)

    AActor* Actor = nullptr;
    // Room kept around the actor on every side.
    float SpaceRadius = 0.0f;

    bool operator==(const FCameraTarget& Other) const
    {
        return Actor == Other.Actor && SpaceRadius == Other.SpaceRadius;
    }
    bool operator!=(const FCameraTarget& Other) const { return !(*this == Other); }
};

class APlayerCameraController : public AActor
{
    REFLECTED_CLASS(APlayerCameraController, AActor)
public:
    APlayerCameraController();

    TArray<FCameraTarget> Targets;
    // MaxCamDistance from begin play on; for content.
    float CameraDistance = 0.0f;
    float MaxCamDistance = 0.0f;
    // The focus point stands still while the controller is this close to the goal.
    float NullRadius = 400.0f;
    float PositionInterpTime = 0.5f;
    // For content, as are the boundaries, the height offset and the debug size.
    float LookInterpTime = 0.5f;
    float ZoomInterpTime = 1.0f;
    // The spellings content binds to.
    float TopBoundry = 400.0f;
    float BottomBoundry = 400.0f;
    float LeftBoundry = 400.0f;
    float RightBoundry = 400.0f;
    float CameraHeightOffset = 0.0f;
    bool DrawDebug = false;
    float DrawDebugSize = 0.0f;
    // The smoothed focus point.
    FVector CurrentCameraTarget = FVector::ZeroVector;

    // Switched by the cinematic managers' start and end; nothing reads it.
    bool ActorLock = true;
    FCameraLockSignature OnActorLockChanged;
    // The camera component's axes at begin play: the framing works in this frame for good.
    FVector CameraForward = FVector::ZeroVector;
    FVector CameraRight = FVector::ZeroVector;

    void BeginPlay() override;
    void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction) override;
    void EndPlay(EEndPlayReason EndPlayReason) override;

    // Adds the target unless an equal one is listed; always true.
    bool AddTarget(AActor* actorTarget, float SpaceRadius);
    // Removes every equal target, keeping the order of the rest; always true.
    bool RemoveTarget(AActor* actorTarget, float SpaceRadius);
    void EnableActorLock();
    void DisableActorLock();

    // The goal of the focus point: a quarter of the way from the targets' smallest X to their largest, less 25,
    // and the middle of their Y and Z; the controller's own location without a live target.
    FVector GetTargetsCenter() const;
    // One step of the focus, the controller and the camera, for a frame of DeltaTime seconds (already held).
    void UpdateCamera(float DeltaTime);

    static constexpr float MaxFrameTime = 0.03f;

private:
    void SetActorLock(bool bLocked);
    bool HasLiveTarget() const;
    // Posts What once, the first time bWarned is found clear.
    void WarnUnusable(bool& bWarned, const TCHAR* What);
    bool bWarnedFocus = false;
    bool bWarnedLens = false;
    UCameraComponent* FindCamera() const;
};
