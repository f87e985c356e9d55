#pragma once
// World services content calls without an actor of its own.
#include "Kismet/BlueprintFunctionLibrary.h"

class AActor;
class UParticleSystem;
class UParticleSystemComponent;
class UWorld;

class UGameplayStatics : public UBlueprintFunctionLibrary
{
    REFLECTED_CLASS(UGameplayStatics, UBlueprintFunctionLibrary)
public:
    // Live actors of the class, subclasses included, in spawn order; none for a missing class or world.
    static void GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
                                    TArray<AActor*>& OutActors);
    // Starts an effect at a location; the world records it. None without a template or a world.
    static UParticleSystemComponent* SpawnEmitterAtLocation(UObject* WorldContextObject,
                                                            UParticleSystem* EmitterTemplate, FVector Location,
                                                            FRotator Rotation = FRotator::ZeroRotator,
                                                            bool bAutoDestroy = true);
    static float GetGameTimeInSeconds(UObject* WorldContextObject);
    static float GetRealTimeSeconds(UObject* WorldContextObject);
    static UWorld* GetWorldFromContextObject(const UObject* WorldContextObject);
};
