/*
 * Turns a caller's context object or world pointer into work on that world: listing actors,
 * spawning particle components, reading clocks and recording debug shapes. The gameplay statics
 * resolve their world through one shared helper and return an empty, null or zero result when
 * there is none. Debug draw calls paint nothing here; they fill a record and hand it to the world.
 * The world settings supply a bounded time dilation, and the settings actor also serves as outer
 * for spawned emitters.
 */
#include "DrawDebugHelpers.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Particles/ParticleSystem.h"
#include "Particles/ParticleSystemComponent.h"

// ---- World settings

void AWorldSettings::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(TimeDilation), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(MinGlobalTimeDilation), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(MaxGlobalTimeDilation), CPF_EditAnywhere);
}

AWorldSettings::AWorldSettings()
{
    PrimaryActorTick.bCanEverTick = false;
}

float AWorldSettings::GetEffectiveTimeDilation() const
{
    // NaN fails every ordered comparison, so clamping can't be relied on to bring it into range;
    // normal speed is used instead.
    if (FMath::IsNaN(TimeDilation))
        return 1.f;
    // The stored value stays as set and only the result is bounded: with limits 0.5 and 2, a
    // dilation of 3 reads as 2.
    return FMath::Clamp(TimeDilation, MinGlobalTimeDilation, MaxGlobalTimeDilation);
}

// ---- Gameplay statics

void UBlueprintFunctionLibrary::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void UGameplayStatics::Reflect(FClassBuilder& Class)
{
    Class
        .Function(&UGameplayStatics::SpawnEmitterAtLocation, TEXT("SpawnEmitterAtLocation"),
                  {TEXT("WorldContextObject"), TEXT("EmitterTemplate"), TEXT("Location"), TEXT("Rotation"),
                   TEXT("bAutoDestroy")})
        .Function(&UGameplayStatics::GetGameTimeInSeconds, TEXT("GetGameTimeInSeconds"), {TEXT("WorldContextObject")},
                  FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(&UGameplayStatics::GetRealTimeSeconds, TEXT("GetRealTimeSeconds"), {TEXT("WorldContextObject")},
                  FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UWorld* UGameplayStatics::GetWorldFromContextObject(const UObject* WorldContextObject)
{
    return WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
                                           TArray<AActor*>& OutActors)
{
    // Emptied before the checks, so a missing world or class leaves the caller an empty list, not
    // stale entries.
    OutActors.Reset();
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    UClass* Class = ActorClass.Get();
    if (!World || !Class)
        return;
    // Subclasses match too, and IsValid drops null entries and actors already marked for
    // destruction.
    for (AActor* Actor : World->GetActorList())
        if (IsValid(Actor) && Actor->IsA(Class))
            OutActors.Add(Actor);
}

UParticleSystemComponent* UGameplayStatics::SpawnEmitterAtLocation(UObject* WorldContextObject,
                                                                   UParticleSystem* EmitterTemplate, FVector Location,
                                                                   FRotator Rotation, bool bAutoDestroy)
{
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    // The settings actor is required because it becomes the component's outer, and so its owner.
    if (!EmitterTemplate || !World || !World->GetWorldSettings())
        return nullptr;
    // A new component each call; the template is shared between them, not copied.
    UParticleSystemComponent* Component = NewObject<UParticleSystemComponent>(World->GetWorldSettings());
    Component->Template = EmitterTemplate;
    Component->bAutoDestroy = bAutoDestroy;
    Component->SetWorldLocationAndRotation(Location, Rotation);
    // Registration comes after the template, flag and transform are set, since it can begin the
    // component's play at once.
    Component->RegisterComponentWithWorld(World);
    // The record keeps the spawn's arguments, frame and time as values, so it doesn't depend on
    // the component, which may be destroyed earlier.
    World->AddEmitterRecord({EmitterTemplate->GetName(), Location, Rotation, bAutoDestroy, World->GetFrameNumber(),
                             World->GetTimeSeconds()});
    return Component;
}

float UGameplayStatics::GetGameTimeInSeconds(UObject* WorldContextObject)
{
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    return World ? World->GetTimeSeconds() : 0.f;
}

float UGameplayStatics::GetRealTimeSeconds(UObject* WorldContextObject)
{
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    return World ? World->GetRealTimeSeconds() : 0.f;
}

// ---- Debug drawing

void DrawDebugLine(const UWorld* InWorld, FVector const& LineStart, FVector const& LineEnd, FColor const& Color,
                   bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
    (void)DepthPriority;
    (void)Thickness;
    // Without a world there is nowhere to keep the record, so the call does nothing.
    if (!InWorld)
        return;
    FDebugDrawRecord Record;
    Record.Kind = FDebugDrawRecord::EKind::Line;
    Record.Start = LineStart;
    Record.End = LineEnd;
    Record.Color = Color;
    Record.bPersistent = bPersistentLines;
    Record.LifeTime = LifeTime;
    // Callers may hold a const world, yet adding a record changes it; the cast is valid as long as
    // the world object itself wasn't created const.
    const_cast<UWorld*>(InWorld)->AddDebugDraw(Record);
}

void DrawDebugSphere(const UWorld* InWorld, FVector const& Center, float Radius, int32 Segments, FColor const& Color,
                     bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
    (void)DepthPriority;
    (void)Thickness;
    if (!InWorld)
        return;
    FDebugDrawRecord Record;
    Record.Kind = FDebugDrawRecord::EKind::Sphere;
    // A sphere has no second point, so both ends hold the centre and the size comes from Radius
    // alone.
    Record.Start = Record.End = Center;
    Record.Radius = Radius;
    Record.Segments = Segments;
    Record.Color = Color;
    Record.bPersistent = bPersistentLines;
    Record.LifeTime = LifeTime;
    const_cast<UWorld*>(InWorld)->AddDebugDraw(Record);
}
