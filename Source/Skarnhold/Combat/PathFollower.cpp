/*
 * Moves an actor along a spline path spawned for the occasion. Launch checks its settings,
 * switches off the actor's physics and spawns the path; Unlaunch destroys the path and gives the
 * physics back. In between, each tick moves a clock forwards or backwards, maps it through a curve
 * to a distance on the spline, and writes location, scale and rotation as the bindings ask. When
 * the clock passes the end it is heading for, listeners are told, the ending mode decides what
 * follows, and listeners are told again. The playback controls act only through the direction, the
 * clock and these two calls.
 */
#include "Combat/PathFollower.h"

#include "Components/PrimitiveComponent.h"
#include "Curves/CurveFloat.h"
#include "Engine/Engine.h"
#include "Engine/World.h"

namespace
{
// Relies on the order of the enum: this value and all later ones count as look-at modes, which
// need a secondary path class.
bool IsLookAtMode(EPathFollowerRotationBindMode Mode)
{
    return static_cast<uint8>(Mode) >=
           static_cast<uint8>(EPathFollowerRotationBindMode::LookAtDirectionEnforceDirection);
}

bool IsPathClass(UClass* Class)
{
    return Class && Class->IsChildOf(APath::StaticClass());
}

UPrimitiveComponent* RootPrimitiveOf(AActor* Actor)
{
    return IsValid(Actor) ? Cast<UPrimitiveComponent>(Actor->GetRootComponent()) : nullptr;
}
} // namespace

void UPathFollower::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    constexpr EPropertyFlags ReadOnly = CPF_BlueprintReadOnlyAccess;
    // Scripts call the controls but do not replace them.
    constexpr EFunctionFlags Control = FUNC_Final | FUNC_BlueprintCallable;
    Class.Property(REFLECT_MEMBER(OnEndReachedPreAdjust), CPF_BlueprintAssignable)
        .Property(REFLECT_MEMBER(OnBeginReachedPreAdjust), CPF_BlueprintAssignable)
        .Property(REFLECT_MEMBER(OnEndReachedPostAdjust), CPF_BlueprintAssignable)
        .Property(REFLECT_MEMBER(OnBeginReachedPostAdjust), CPF_BlueprintAssignable)
        .Property(REFLECT_MEMBER(ActorToMove), EditRW)
        .Property(REFLECT_MEMBER(GeneratedPath), ReadOnly)
        .Property(REFLECT_MEMBER(GeneratedPath_Secondary), ReadOnly)
        .Property(REFLECT_MEMBER(PathToFollow), EditRW)
        .Property(REFLECT_MEMBER(PathToFollow_Secondary), EditRW)
        .Property(REFLECT_MEMBER(Curve), EditRW)
        .Property(REFLECT_MEMBER(BindTranslation), EditRW)
        .Property(REFLECT_MEMBER(BindRotation), EditRW)
        .Property(REFLECT_MEMBER(BindScale), EditRW)
        .Property(REFLECT_MEMBER(OriginMode), EditRW)
        .Property(REFLECT_MEMBER(LocationMode), EditRW)
        .Property(REFLECT_MEMBER(Offset), EditRW)
        .Property(REFLECT_MEMBER(RotationMode), EditRW)
        .Property(REFLECT_MEMBER(Rotation), EditRW)
        .Property(REFLECT_MEMBER(TotalTravelTime), EditRW)
        .Property(REFLECT_MEMBER(TotalFractionOfDistance), EditRW)
        .Property(REFLECT_MEMBER(IsLaunched), ReadOnly)
        .Property(REFLECT_MEMBER(StartLaunched), EditRW)
        .Property(REFLECT_MEMBER(Direction), EditRW)
        .Property(REFLECT_MEMBER(EndingMode), EditRW)
        .Property(REFLECT_MEMBER(TimeSinceLaunch), ReadOnly)
        .Property(REFLECT_MEMBER(DistanceAlongPath), ReadOnly)
        .Property(REFLECT_MEMBER(DistanceAlongPath_Secondary), ReadOnly)
        .Function(REFLECT_MEMBER(Play), {TEXT("PlayDirection"), TEXT("ForceLaunch")}, Control)
        .Function(REFLECT_MEMBER(Stop), {}, Control)
        .Function(REFLECT_MEMBER(Pause), {}, Control)
        .Function(REFLECT_MEMBER(Reverse), {}, Control)
        .Function(REFLECT_MEMBER(MoveToBegin), {}, Control)
        .Function(REFLECT_MEMBER(MoveToEnd), {}, Control);
}

UPathFollower::UPathFollower()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UPathFollower::ReportLaunchFailure(const TCHAR* PropertyName)
{
    // The key of -1 adds a new message each time instead of replacing an earlier one.
    if (GEngine)
        GEngine->AddOnScreenDebugMessage(
            -1, 5.0f, FColor::Red, FString::Printf(TEXT("Could not launch: Invalid property[\"%s\"]"), PropertyName));
}

// Returns true only for a fresh launch. The settings are checked before physics is touched, so a
// refused launch does not leave the actor with its simulation off.
bool UPathFollower::Launch(bool Force)
{
    if (IsLaunched)
    {
        if (!Force)
            return false;
        // Must come before the physics is saved again: otherwise the disabled state would be saved
        // as the original. If a check below then fails, the follower stays unlaunched.
        Unlaunch();
    }
    if (!IsPathClass(PathToFollow.Get()))
    {
        ReportLaunchFailure(TEXT("PathToFollow"));
        return false;
    }
    if (!Curve)
    {
        ReportLaunchFailure(TEXT("Curve"));
        return false;
    }
    const bool bLookAt = IsLookAtMode(BindRotation);
    if (bLookAt && !IsPathClass(PathToFollow_Secondary.Get()))
    {
        ReportLaunchFailure(TEXT("PathToFollow_Secondary"));
        return false;
    }
    if (!IsValid(ActorToMove))
        ActorToMove = GetOwner();
    if (!IsValid(ActorToMove))
        return false;
    UWorld* World = GetWorld();
    if (!World)
    {
        ReportLaunchFailure(TEXT("World"));
        return false;
    }

    SaveAndDisablePhysics();

    const FVector ActorLocation = ActorToMove->GetActorLocation();
    const FRotator ActorRotation = ActorToMove->GetActorRotation();
    // A relative offset turns with the actor. For an actor at (100, 0, 0) with yaw 90, an Offset
    // of (50, 0, 0) spawns the path at (100, 50, 0); a non-relative one spawns it at (150, 0, 0).
    FVector SpawnLocation =
        OriginMode == EPathFollowerOriginMode::OffsetStartsAtActorToMoveOrigin ? ActorLocation : FVector::ZeroVector;
    SpawnLocation += LocationMode == EPathFollowerPlacementMode::Relative ? ActorRotation.RotateVector(Offset) : Offset;
    // Relative angles are added one by one, not composed as rotations: an actor yaw of 90 and a
    // Rotation yaw of 45 give 135.
    const FRotator SpawnRotation = RotationMode == EPathFollowerPlacementMode::Relative
                                       ? FRotator(ActorRotation.Pitch + Rotation.Pitch,
                                                  ActorRotation.Yaw + Rotation.Yaw, ActorRotation.Roll + Rotation.Roll)
                                       : Rotation;

    FActorSpawnParameters Params;
    Params.Owner = ActorToMove;
    Params.Instigator = ActorToMove->GetInstigator();
    GeneratedPath = World->SpawnActor<APath>(PathToFollow.Get(), SpawnLocation, SpawnRotation, Params);
    // A launch without a look-at mode must not leave an earlier launch's destroyed path here.
    GeneratedPath_Secondary =
        bLookAt ? World->SpawnActor<APath>(PathToFollow_Secondary.Get(), SpawnLocation, SpawnRotation, Params)
                : nullptr;
    IsLaunched = true;
    return true;
}

// Can be called without a launch, since paths are checked first and physics is restored only if
// saved. The actor stays where it is, and Direction is kept for the next launch.
void UPathFollower::Unlaunch()
{
    if (IsValid(GeneratedPath))
        GeneratedPath->Destroy();
    if (IsValid(GeneratedPath_Secondary))
        GeneratedPath_Secondary->Destroy();
    RestorePhysics();
    IsLaunched = false;
    TimeSinceLaunch = 0.f;
}

// A simulating body would fight the transforms written each tick, so simulation is off for the
// length of the launch.
void UPathFollower::SaveAndDisablePhysics()
{
    UPrimitiveComponent* Root = RootPrimitiveOf(ActorToMove);
    if (!Root)
        return;
    SavedSimulatePhysics = Root->IsSimulatingPhysics();
    SavedCollisionResponses = Root->GetCollisionResponseToChannels();
    bPhysicsSaved = true;
    Root->SetSimulatePhysics(false);
}

void UPathFollower::RestorePhysics()
{
    // Only what a launch saved is given back: an unlaunched follower must not overwrite the body's settings.
    if (!bPhysicsSaved)
        return;
    // Cleared before the root is looked up, so the saved values are used at most once, even if the
    // actor is gone. ActorToMove should stay the same during a launch, because the values go to
    // whichever actor it names now.
    bPhysicsSaved = false;
    UPrimitiveComponent* Root = RootPrimitiveOf(ActorToMove);
    if (!Root)
        return;
    Root->SetSimulatePhysics(SavedSimulatePhysics);
    // Puts back the responses from launch time, replacing changes made to them during the flight.
    Root->SetCollisionResponseToChannels(SavedCollisionResponses);
}

void UPathFollower::OnComponentDestroyed(bool bDestroyingHierarchy)
{
    // Without this the spawned paths would outlive the component and the actor's physics would
    // stay off.
    Unlaunch();
    Super::OnComponentDestroyed(bDestroyingHierarchy);
}

void UPathFollower::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (StartLaunched)
    {
        // Cleared before the attempt, so a failing automatic launch is tried once and not every
        // tick. A successful one goes on to move the actor in this same tick.
        StartLaunched = false;
        if (!IsLaunched)
        {
            Launch(false);
            if (!IsLaunched)
                return;
        }
    }
    else if (!IsLaunched)
        return;
    // The actor or the path may be destroyed by others while the launch lasts.
    if (!IsValid(ActorToMove) || !IsValid(GeneratedPath))
        return;

    // Standing still freezes the clock, but the transform below is still written each tick.
    if (Direction == EPathFollowerDirection::Forward)
        TimeSinceLaunch += DeltaTime;
    else if (Direction == EPathFollowerDirection::Backward)
        TimeSinceLaunch -= DeltaTime;

    if (UpdateTransformAlongPath())
        CheckForPathEnds();
}

// Returns false when there is no curve or spline to read, which also holds back the end check.
bool UPathFollower::UpdateTransformAlongPath()
{
    USplineComponent* Spline = GeneratedPath->Spline;
    if (!Curve || !Spline)
        return false;
    // A travel of no time is already over: its curve is read at the end it is heading for.
    const float Alpha = TotalTravelTime > 0.f                           ? TimeSinceLaunch / TotalTravelTime
                        : Direction == EPathFollowerDirection::Backward ? 0.f
                                                                        : 1.f;
    const float C = Curve->GetFloatValue(Alpha);
    // With a travel time of 2, a clock of 0.5 reads the curve at 0.25. If that yields 0.25, a
    // spline of length 1000 and a fraction of 0.5 give a distance of 125.
    DistanceAlongPath = C * Spline->GetSplineLength() * TotalFractionOfDistance;
    if (BindTranslation)
        ActorToMove->SetActorLocation(
            Spline->GetLocationAtDistanceAlongSpline(DistanceAlongPath, ESplineCoordinateSpace::World));
    // The spline's local coordinates serve as the scale itself: a point at (1, 1, 2) doubles the
    // actor's height.
    if (BindScale)
        ActorToMove->SetActorScale3D(
            Spline->GetLocationAtDistanceAlongSpline(DistanceAlongPath, ESplineCoordinateSpace::Local));
    if (BindRotation == EPathFollowerRotationBindMode::DoNotBind)
        return true;
    DistanceAlongPath_Secondary = DistanceAlongPath;
    // The same curve value is applied to the secondary path's own length, so both paths are at the
    // same fraction even when their lengths differ.
    if (IsValid(GeneratedPath_Secondary) && GeneratedPath_Secondary->Spline)
        DistanceAlongPath_Secondary = GeneratedPath_Secondary->Spline->GetSplineLength() * C * TotalFractionOfDistance;
    // Comes after the location is set, because the look-at-point modes measure from where the
    // actor now stands.
    ActorToMove->SetActorRotation(GetBoundRotation());
    return true;
}

FRotator UPathFollower::GetBoundRotation() const
{
    const USplineComponent* Primary = GeneratedPath->Spline;
    if (BindRotation == EPathFollowerRotationBindMode::UnrealDefault)
        return Primary->GetRotationAtDistanceAlongSpline(DistanceAlongPath, ESplineCoordinateSpace::World);

    // Without a secondary path (mode switched on after the launch, or its spawn failed) up is world up.
    const USplineComponent* Secondary = IsValid(GeneratedPath_Secondary) ? GeneratedPath_Secondary->Spline : nullptr;
    // The secondary path's local position is read as a direction, the wanted up vector, not as a
    // place in the world.
    const FVector U = Secondary ? Secondary->GetLocationAtDistanceAlongSpline(DistanceAlongPath_Secondary,
                                                                              ESplineCoordinateSpace::Local)
                                : FVector(0.f, 0.f, 1.f);
    const bool bPoint = BindRotation == EPathFollowerRotationBindMode::LookAtPointEnforceDirection ||
                        BindRotation == EPathFollowerRotationBindMode::LookAtPointEnforceUp;
    // The point modes look from the actor to the path's world position; the direction modes take
    // the path's local position as the direction itself.
    const FVector D =
        bPoint ? Primary->GetLocationAtDistanceAlongSpline(DistanceAlongPath, ESplineCoordinateSpace::World) -
                     ActorToMove->GetActorLocation()
               : Primary->GetLocationAtDistanceAlongSpline(DistanceAlongPath, ESplineCoordinateSpace::Local);
    const bool bEnforceUp = BindRotation == EPathFollowerRotationBindMode::LookAtDirectionEnforceUp ||
                            BindRotation == EPathFollowerRotationBindMode::LookAtPointEnforceUp;
    return RotationFromDirectionAndUp(D, U, bEnforceUp);
}

FRotator UPathFollower::RotationFromDirectionAndUp(const FVector& D, const FVector& U, bool EnforceUp)
{
    FVector X, E;
    if (EnforceUp)
    {
        // For a unit U this removes the part of D along U. D (0.6, 0, 0.8) with U (0, 0, 1) leaves
        // (0.6, 0, 0), so the pitch is 0 instead of about 53 degrees.
        X = D - U * (D | U);
        E = U;
    }
    else
    {
        X = D;
        // Here D keeps its exact direction and the up vector gives way.
        E = U - D * (D | U);
    }
    const float Pitch = FMath::RadiansToDegrees(FMath::Atan2(X.Z, FMath::Sqrt(X.X * X.X + X.Y * X.Y)));
    const float Yaw = FMath::RadiansToDegrees(FMath::Atan2(X.Y, X.X));

    // Rp is the up vector that zero roll would have. For a unit D within about one degree of
    // vertical, world up is nearly parallel to D and would leave almost nothing after the
    // projection, so -X takes its place.
    const FVector Reference = FMath::Abs(D.Z) >= 0.999845f ? FVector(-1.f, 0.f, 0.f) : FVector(0.f, 0.f, 1.f);
    FVector Rp = Reference - D * (D | Reference);
    if (Rp.SizeSquared() > 1e-8f)
        Rp = Rp / FMath::Sqrt(Rp.SizeSquared());
    if (E.SizeSquared() > 1e-8f)
        E = E / FMath::Sqrt(E.SizeSquared());
    // Rounding can take the dot product of two unit vectors just past one.
    float Theta = FMath::Acos(FMath::Clamp(E | Rp, -1.f, 1.f));
    // Acos gives only the size of the angle; the cross product tells to which side the roll goes.
    // For D (1, 0, 0) and U (0, 1, 0) without EnforceUp, Rp is (0, 0, 1), the angle is 90 and the
    // sign stays positive, which tips the actor's up to +Y.
    if ((X | (Rp ^ E)) > 0.f)
        Theta = -Theta;
    return FRotator(Pitch, Yaw, Theta * 57.295776f);
}

void UPathFollower::CheckForPathEnds()
{
    bool bEnd = false, bBegin = false;
    if (TotalTravelTime > 0.f)
    {
        // Only the end being headed for counts. After a reversal the clock may still lie past
        // TotalTravelTime for a few ticks, and the direction test keeps the end from being
        // reported again.
        if (TimeSinceLaunch > TotalTravelTime)
            bEnd = Direction == EPathFollowerDirection::Forward;
        else if (TimeSinceLaunch < 0.f)
            bBegin = Direction == EPathFollowerDirection::Backward;
    }
    else
    {
        // Without a travel time every tick of a moving, launched follower reaches an end.
        bEnd = Direction == EPathFollowerDirection::Forward;
        bBegin = Direction == EPathFollowerDirection::Backward;
    }
    if (!bEnd && !bBegin)
        return;

    if (bEnd)
        OnEndReachedPreAdjust.Broadcast(this);
    else
        OnBeginReachedPreAdjust.Broadcast(this);
    // Taken from the end reached, not from Direction, which a listener of the first event may have
    // changed.
    const EPathFollowerDirection Reversed = bEnd ? EPathFollowerDirection::Backward : EPathFollowerDirection::Forward;

    switch (EndingMode)
    {
    case EPathFollowerEndingMode::ContinueOnSame:
        if (TotalTravelTime > 0.f)
        {
            // Wrapped into [0, TotalTravelTime) in both directions.
            TimeSinceLaunch = FMath::Fmod(TimeSinceLaunch, TotalTravelTime);
            // With a travel time of 2, a clock of 2.3 wraps to 0.3 and one of -0.3 to 1.7.
            if (TimeSinceLaunch < 0.f)
                TimeSinceLaunch += TotalTravelTime;
            // A tiny negative remainder can round up to the full travel time when it is added.
            if (TimeSinceLaunch >= TotalTravelTime)
                TimeSinceLaunch = 0.f;
        }
        else
            TimeSinceLaunch = 0.f;
        break;
    case EPathFollowerEndingMode::ContinueOnNew:
        // The forced launch destroys the finished path and spawns a new one, which starts from the
        // actor's present location if OriginMode says so.
        Launch(true);
        break;
    case EPathFollowerEndingMode::StopWithoutDestroying:
        Unlaunch();
        break;
    case EPathFollowerEndingMode::StopAndDestroyComponent:
        // Destroying the component runs Unlaunch through OnComponentDestroyed.
        DestroyComponent();
        break;
    case EPathFollowerEndingMode::StopAndDestroyOwner:
        if (AActor* Owner = GetOwner())
            Owner->Destroy();
        break;
    case EPathFollowerEndingMode::ContinueOnSameAndReverse:
        // The clock is not pulled back, so the overshoot is walked back first: from 2.1 a backward
        // tick of 0.1 leads to 2.0.
        Direction = Reversed;
        break;
    case EPathFollowerEndingMode::ContinueOnNewAndReverse:
        Direction = Reversed;
        Launch(true);
        break;
    case EPathFollowerEndingMode::StopWithoutDestroyingAndReverse:
        Direction = Reversed;
        Unlaunch();
        break;
    default:
        break;
    }

    // Goes by bEnd because Direction may have been reversed above. PathEnd's components listen to
    // this second event.
    if (bEnd)
        OnEndReachedPostAdjust.Broadcast(this);
    else
        OnBeginReachedPostAdjust.Broadcast(this);
}

void UPathFollower::Play(EPathFollowerDirection PlayDirection, bool ForceLaunch)
{
    // Set even when Launch then refuses because the follower is already running, so Play without
    // force changes direction or resumes after Pause without restarting.
    Direction = PlayDirection;
    Launch(ForceLaunch);
}

void UPathFollower::Stop()
{
    Unlaunch();
}

void UPathFollower::Pause()
{
    // The launch stays active with physics off. The former direction is not remembered, and
    // Reverse has no effect until Play sets a new one.
    Direction = EPathFollowerDirection::StayStillOnPath;
}

void UPathFollower::Reverse()
{
    if (Direction == EPathFollowerDirection::Forward)
        Direction = EPathFollowerDirection::Backward;
    else if (Direction == EPathFollowerDirection::Backward)
        Direction = EPathFollowerDirection::Forward;
}

void UPathFollower::MoveToBegin()
{
    // Takes effect on the next tick that updates the transform; no event is sent from here.
    TimeSinceLaunch = 0.f;
}

void UPathFollower::MoveToEnd()
{
    // Needed for a full backward run: a launch after Unlaunch starts at 0, where the first
    // backward tick would already reach the beginning.
    TimeSinceLaunch = TotalTravelTime;
}
