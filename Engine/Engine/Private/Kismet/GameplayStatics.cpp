/*
 * Offers static helpers that find their world through a context object: listing actors by class,
 * spawning a particle emitter and reading the clocks. Each one tolerates a missing context or
 * world and returns an empty list, null or zero.
 */
#include "Kismet/GameplayStatics.h"

#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "Particles/ParticleSystem.h"
#include "Particles/ParticleSystemComponent.h"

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
    // Emptied before the checks, so a failed lookup does not leave the caller with an earlier
    // result.
    OutActors.Reset();
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    UClass* Class = ActorClass.Get();
    if (!World || !Class)
        return;
    // Visits the world's whole actor list on each call, so the cost grows with the number of
    // actors. IsA also accepts subclasses: asking for AActor returns every valid actor.
    for (AActor* Actor : World->GetActorList())
        if (IsValid(Actor) && Actor->IsA(Class))
            OutActors.Add(Actor);
}

UParticleSystemComponent* UGameplayStatics::SpawnEmitterAtLocation(UObject* WorldContextObject,
                                                                   UParticleSystem* EmitterTemplate, FVector Location,
                                                                   FRotator Rotation, bool bAutoDestroy)
{
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    // The world settings actor becomes the component's outer below, so a world without one cannot
    // host an emitter.
    if (!EmitterTemplate || !World || !World->GetWorldSettings())
        return nullptr;
    UParticleSystemComponent* Component = NewObject<UParticleSystemComponent>(World->GetWorldSettings());
    // Template, auto-destroy and placement are set before registration, so they are already in
    // place when registering puts the component to work.
    Component->Template = EmitterTemplate;
    Component->bAutoDestroy = bAutoDestroy;
    Component->SetWorldLocationAndRotation(Location, Rotation);
    Component->RegisterComponentWithWorld(World);
    // Each successful spawn is also logged with the frame number and game time; the early return
    // above leaves no record.
    World->AddEmitterRecord({EmitterTemplate->GetName(), Location, Rotation, bAutoDestroy, World->GetFrameNumber(),
                             World->GetTimeSeconds()});
    return Component;
}

float UGameplayStatics::GetGameTimeInSeconds(UObject* WorldContextObject)
{
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    // Zero is also what a world that has just started reports, so it does not prove that the world
    // is missing.
    return World ? World->GetTimeSeconds() : 0.f;
}

float UGameplayStatics::GetRealTimeSeconds(UObject* WorldContextObject)
{
    UWorld* World = GetWorldFromContextObject(WorldContextObject);
    return World ? World->GetRealTimeSeconds() : 0.f;
}
