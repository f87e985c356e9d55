/*
 * Steers the owning actor towards a target by one straight step per tick. BeginPlay finds the
 * nearest actor of a configured class when seeking is on from the start and no target is set.
 * Afterwards the activation calls change the IsSeeking flag and the target, and TickComponent
 * calls SeekStep only while both are present.
 */
#include "Combat/SeekActor.h"

#include "EngineUtils.h"

void USeekActor::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    constexpr EFunctionFlags Callable = FUNC_Final | FUNC_BlueprintCallable;
    Class.Property(REFLECT_MEMBER(SeekSpeed), EditRW)
        .Property(REFLECT_MEMBER(SeekOnStart), EditRW)
        .Property(REFLECT_MEMBER(ActorTypeToSeekOnStart), CPF_EditDefaultsOnly)
        .Property(REFLECT_MEMBER(ActorToSeek), CPF_None)
        .Function(REFLECT_MEMBER(ActivateSeeking), {}, Callable)
        .Function(REFLECT_MEMBER(DeactivateSeeking), {}, Callable)
        .Function(REFLECT_MEMBER(SetSeekActive), {TEXT("active")}, Callable)
        .Function(REFLECT_MEMBER(SetTargetAndActivate), {TEXT("seekTarget")}, Callable)
        .Function(REFLECT_MEMBER(SetTargetAndSpeedAndActivate), {TEXT("seekTarget"), TEXT("speed")}, Callable);
}

USeekActor::USeekActor()
{
    PrimaryComponentTick.bCanEverTick = true;
    bWantsBeginPlay = true;
}

void USeekActor::BeginPlay()
{
    Super::BeginPlay();
    IsSeeking = SeekOnStart;
    // A target assigned before play begins is kept; the search only fills an empty one.
    if (!SeekOnStart || ActorToSeek)
        return;
    UClass* Class = ActorTypeToSeekOnStart.Get();
    if (!Class)
    {
        IsSeeking = false;
        return;
    }
    AActor* Owner = GetOwner();
    const FVector From = Owner ? Owner->GetActorLocation() : FVector::ZeroVector;
    // Also the search radius: an actor this far away or farther is not picked, and ActorToSeek
    // then stays null.
    float BestDistance = 999999.9f;
    AActor* Best = nullptr;
    for (TActorIterator<AActor> It(GetWorld(), Class); It; ++It)
    {
        const float Distance = FVector::Dist(It->GetActorLocation(), From);
        if (Distance < BestDistance)
        {
            BestDistance = Distance;
            Best = *It;
        }
    }
    if (Best)
        ActorToSeek = Best;
}

void USeekActor::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (IsSeeking && ActorToSeek)
        SeekStep(DeltaTime);
}

void USeekActor::SeekStep(float DeltaTime)
{
    AActor* Owner = GetOwner();
    if (!Owner || !ActorToSeek)
        return;
    const FVector From = Owner->GetActorLocation();
    FVector D = ActorToSeek->GetActorLocation() - From;
    // A unit vector makes the step depend on speed and time alone: SeekSpeed 300 over 0.02 seconds
    // moves 6 units. Within 0.0001 units of the target the offset is used unscaled, which avoids
    // dividing by zero.
    if (D.SizeSquared() > 1e-8f)
        D = D / FMath::Sqrt(D.SizeSquared());
    Owner->SetActorLocation(From + D * SeekSpeed * DeltaTime);
}

void USeekActor::ActivateSeeking()
{
    if (ActorToSeek)
        IsSeeking = true;
}

void USeekActor::DeactivateSeeking()
{
    IsSeeking = false;
}

// Unlike ActivateSeeking, this can switch seeking on without a target; movement then begins once
// one is set.
void USeekActor::SetSeekActive(bool active)
{
    IsSeeking = active;
}

void USeekActor::SetTargetAndActivate(AActor* seekTarget)
{
    ActorToSeek = seekTarget;
    // Null leaves IsSeeking unchanged, but the tick stands still for want of a target.
    if (ActorToSeek)
        IsSeeking = true;
}

void USeekActor::SetTargetAndSpeedAndActivate(AActor* seekTarget, float speed)
{
    SeekSpeed = speed;
    SetTargetAndActivate(seekTarget);
}
