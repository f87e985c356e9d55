#include "Flow/PlayerCameraController.h"

#include "Camera/CameraComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Flow/MatineeManager.h"

void FCameraTarget::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(Actor), EditRW).Property(REFLECT_FIELD(SpaceRadius), EditRW);
}

void APlayerCameraController::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(Targets), EditRW | CPF_Transient)
        .Property(REFLECT_MEMBER(CameraDistance), EditRW | CPF_Transient)
        .Property(REFLECT_MEMBER(MaxCamDistance), EditRW)
        .Property(REFLECT_MEMBER(NullRadius), EditRW)
        .Property(REFLECT_MEMBER(PositionInterpTime), EditRW)
        .Property(REFLECT_MEMBER(LookInterpTime), EditRW)
        .Property(REFLECT_MEMBER(ZoomInterpTime), EditRW)
        .Property(REFLECT_MEMBER(TopBoundry), EditRW)
        .Property(REFLECT_MEMBER(BottomBoundry), EditRW)
        .Property(REFLECT_MEMBER(LeftBoundry), EditRW)
        .Property(REFLECT_MEMBER(RightBoundry), EditRW)
        .Property(REFLECT_MEMBER(CameraHeightOffset), EditRW)
        .Property(REFLECT_MEMBER(DrawDebug), EditRW)
        .Property(REFLECT_MEMBER(DrawDebugSize), EditRW)
        .Property(REFLECT_MEMBER(CurrentCameraTarget), EditRW)
        .Function(REFLECT_MEMBER(AddTarget), {TEXT("actorTarget"), TEXT("SpaceRadius")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(RemoveTarget), {TEXT("actorTarget"), TEXT("SpaceRadius")}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(EnableActorLock), {}, FUNC_BlueprintCallable)
        .Function(REFLECT_MEMBER(DisableActorLock), {}, FUNC_BlueprintCallable);
}

namespace
{
// The share of a gap closed in one step; a time constant of 0 or less (or no number) closes it at once.
float StepFraction(float DeltaTime, float InterpTime)
{
    if (!(InterpTime > 0.0f))
        return 1.0f;
    return FMath::Clamp(DeltaTime / InterpTime, 0.0f, 1.0f);
}
} // namespace

APlayerCameraController::APlayerCameraController()
{
    // The camera component comes from content's subclass. It frames where the targets are once everything has
    // moved this frame, whatever the order they were spawned in.
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.TickGroup = TG_PostUpdateWork;
}

UCameraComponent* APlayerCameraController::FindCamera() const
{
    return FindComponentByClass<UCameraComponent>();
}

void APlayerCameraController::BeginPlay()
{
    // Takes the engine's place: no script event.
    UCameraComponent* Camera = FindCamera();
    if (!Camera)
        return;
    CameraForward = Camera->GetForwardVector();
    CameraRight = Camera->GetRightVector();
    CurrentCameraTarget = GetActorLocation();
    CameraDistance = MaxCamDistance;
    // Every cinematic manager there is now, whatever its world; one made later is not bound.
    for (TObjectIterator<UMatineeManager> It; It; ++It)
    {
        It->OnMatineeStarted.AddDynamic(this, &APlayerCameraController::DisableActorLock);
        It->OnMatineeEnded.AddDynamic(this, &APlayerCameraController::EnableActorLock);
    }
}

void APlayerCameraController::EndPlay(EEndPlayReason EndPlayReason)
{
    // Takes the engine's place: no script event. Whether or not begin play bound them.
    (void)EndPlayReason;
    for (TObjectIterator<UMatineeManager> It; It; ++It)
    {
        It->OnMatineeStarted.RemoveDynamic(this, &APlayerCameraController::DisableActorLock);
        It->OnMatineeEnded.RemoveDynamic(this, &APlayerCameraController::EnableActorLock);
    }
}

void APlayerCameraController::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
    // Takes the engine's place for every tick type: no script event. A long frame moves no more than a short one.
    (void)TickType;
    (void)ThisTickFunction;
    UpdateCamera(FMath::Min(DeltaTime, MaxFrameTime));
}

bool APlayerCameraController::AddTarget(AActor* actorTarget, float SpaceRadius)
{
    Targets.AddUnique(FCameraTarget{actorTarget, SpaceRadius});
    return true;
}

bool APlayerCameraController::RemoveTarget(AActor* actorTarget, float SpaceRadius)
{
    Targets.Remove(FCameraTarget{actorTarget, SpaceRadius});
    return true;
}

void APlayerCameraController::EnableActorLock()
{
    SetActorLock(true);
}

void APlayerCameraController::DisableActorLock()
{
    SetActorLock(false);
}

void APlayerCameraController::SetActorLock(bool bLocked)
{
    if (ActorLock == bLocked)
        return;
    ActorLock = bLocked;
    OnActorLockChanged.Broadcast(this, bLocked);
}

void APlayerCameraController::WarnUnusable(bool& bWarned, const TCHAR* What)
{
    if (bWarned)
        return;
    bWarned = true;
    if (GEngine)
        GEngine->AddOnScreenDebugMessage(-1, 5.f, FColor::Red, FString::Printf(TEXT("%s: %s"), *GetName(), What));
}

bool APlayerCameraController::HasLiveTarget() const
{
    for (const FCameraTarget& Target : Targets)
        if (IsValid(Target.Actor))
            return true;
    return false;
}

FVector APlayerCameraController::GetTargetsCenter() const
{
    FVector Min, Max;
    bool bAny = false;
    for (const FCameraTarget& Target : Targets)
    {
        if (!IsValid(Target.Actor))
            continue;
        const FVector At = Target.Actor->GetActorLocation();
        if (!bAny)
            Min = Max = At;
        Min = FVector(FMath::Min(Min.X, At.X), FMath::Min(Min.Y, At.Y), FMath::Min(Min.Z, At.Z));
        Max = FVector(FMath::Max(Max.X, At.X), FMath::Max(Max.Y, At.Y), FMath::Max(Max.Z, At.Z));
        bAny = true;
    }
    if (!bAny)
        return GetActorLocation();
    // Not the middle in X: the players are kept in the quarter nearest the smallest X, less 25 units.
    return FVector((3.0f * Min.X + Max.X - 100.0f) * 0.25f, (Min.Y + Max.Y) * 0.5f, (Min.Z + Max.Z) * 0.5f);
}

void APlayerCameraController::UpdateCamera(float DeltaTime)
{
    UWorld* World = GetWorld();
    const FVector Goal = GetTargetsCenter();
    const FVector Location = GetActorLocation();
    const float MoveFraction = StepFraction(DeltaTime, PositionInterpTime);
    // A focus point a script made no number starts again on the controller.
    if (CurrentCameraTarget.ContainsNaN())
    {
        WarnUnusable(bWarnedFocus, TEXT("its focus point is not finite; it starts again on the controller"));
        CurrentCameraTarget = Location;
    }
    if (FVector::Dist(Location, Goal) > NullRadius)
    {
        // Targets at the ends of the float range can put the goal past it: the focus then stays.
        const FVector Focus = CurrentCameraTarget + (Goal - CurrentCameraTarget) * MoveFraction;
        if (!Focus.ContainsNaN())
            CurrentCameraTarget = Focus;
        else
            WarnUnusable(bWarnedFocus, TEXT("its targets' centre is not finite; the focus point stays"));
    }
    const FVector Next = Location + (CurrentCameraTarget - Location) * MoveFraction;
    if (!Next.ContainsNaN())
        SetActorLocation(Next);
    const FVector Here = GetActorLocation();
    if (DrawDebug)
    {
        DrawDebugSphere(World, CurrentCameraTarget, 100.0f, 12, FColor::Blue);
        DrawDebugSphere(World, Here, NullRadius, 12, FColor::Blue);
    }

    UCameraComponent* Camera = FindCamera();
    if (!Camera || !HasLiveTarget())
        return;
    const FVector CameraUp = CameraForward ^ CameraRight;
    // Each bound remembers the target that set it, for its radius; the controller itself always lies inside.
    float HMin = 0.0f, HMax = 0.0f, VMin = 0.0f, VMax = 0.0f;
    int32 HMinAt = 0, HMaxAt = 0, VMinAt = 0, VMaxAt = 0;
    for (int32 i = 0; i < Targets.Num(); ++i)
    {
        if (!IsValid(Targets[i].Actor))
            continue;
        const FVector Offset = Targets[i].Actor->GetActorLocation() - Here;
        const float H = Offset | CameraRight;
        const float V = Offset | CameraUp;
        if (H < HMin)
            HMin = H, HMinAt = i;
        if (H > HMax)
            HMax = H, HMaxAt = i;
        if (V < VMin)
            VMin = V, VMinAt = i;
        if (V > VMax)
            VMax = V, VMaxAt = i;
    }
    const float Width = (HMax + Targets[HMaxAt].SpaceRadius) - (HMin - Targets[HMinAt].SpaceRadius);
    const float Height = (VMax + Targets[VMaxAt].SpaceRadius) - (VMin - Targets[VMinAt].SpaceRadius);

    // Without a screen to fit, or with a field of view no lens has, the camera keeps its distance.
    const UGameViewportClient* Viewport = World ? World->GetGameViewport() : nullptr;
    const float Aspect = Viewport ? Viewport->GetAspectRatio() : 0.0f;
    const float FieldOfView = Camera->FieldOfView;
    if (!(Aspect > 0.0f) || !FMath::IsFinite(Aspect) || !(FieldOfView > 0.0f && FieldOfView < 180.0f))
        return;
    // The wider of the extents at the screen's shape; both 0 gives 0.
    const bool bWiderThanScreen = Height > 0.0f ? Width / Height >= Aspect : Width > 0.0f;
    const float ScreenWidth = bWiderThanScreen ? Width : Height * Aspect;
    const float ScreenHeight = bWiderThanScreen ? Width / Aspect : Height;
    const float Extent = FMath::Max(ScreenWidth * 0.5f, ScreenHeight * 0.5f);
    const float Distance = FMath::Min(Extent / FMath::Tan(FMath::DegreesToRadians(FieldOfView * 0.5f)), MaxCamDistance);

    // Room or a bound that is no number, or infinite room with no bound to hold it, frames nothing: the lens keeps
    // its distance. Infinite room under a bound backs the lens off to the bound.
    const FVector Relative = Camera->RelativeLocation;
    const FVector Desired = CameraForward * -Distance;
    const FVector NewRelative = Relative + (Desired - Relative) * StepFraction(DeltaTime, ZoomInterpTime);
    if (FMath::IsNaN(Width) || FMath::IsNaN(Height) || !FMath::IsFinite(Distance) || NewRelative.ContainsNaN())
    {
        WarnUnusable(bWarnedLens, TEXT("the targets' room (SpaceRadius) and MaxCamDistance give no finite distance; "
                                       "the lens keeps its distance"));
        return;
    }
    Camera->SetRelativeLocation(NewRelative);
    if (DrawDebug)
        DrawDebugLine(World, Camera->GetComponentLocation(), Here, FColor::Blue);
}
