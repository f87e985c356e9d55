#pragma once
// The sound middleware's static operations for game code and scripts.
#include "Kismet/BlueprintFunctionLibrary.h"

#include "Engine/EngineTypes.h"

class AActor;
class UAkAudioEvent;
class UAkComponent;
class USceneComponent;

class UAkGameplayStatics : public UBlueprintFunctionLibrary
{
    REFLECTED_CLASS(UAkGameplayStatics, UBlueprintFunctionLibrary)
public:
    // Posts on the actor's audio component (made and attached to its root when it has none). Returns the
    // playing id, 0 when nothing was posted (no event, actor, root, world playing audio or sound engine).
    static int32 PostEvent(UAkAudioEvent* AkEvent, AActor* Actor, bool bStopWhenAttachedToDestroyed = false);
    static int32 PostEventByName(const FString& EventName, AActor* Actor, bool bStopWhenAttachedToDestroyed = false);
    // A one-off event at a place in the world of WorldContextObject.
    static int32 PostEventAtLocation(UAkAudioEvent* AkEvent, FVector Location, FRotator Orientation,
                                     const FString& EventName, UObject* WorldContextObject);
    static int32 PostEventAtLocationByName(const FString& EventName, FVector Location, FRotator Orientation,
                                           UObject* WorldContextObject);
    // An audio component of the world at a location; none without a world or with the sound engine off.
    static UAkComponent* SpawnAkComponentAtLocation(UObject* WorldContextObject, UAkAudioEvent* AkEvent,
                                                    FVector Location, FRotator Orientation, bool AutoPost,
                                                    const FString& EventName, bool AutoDestroy = true);
    // On the actor's audio component; without an actor the parameter is set globally.
    static void SetRTPCValue(FName RTPC, float Value, int32 InterpolationTimeMs, AActor* Actor);
    static void SetState(FName StateGroup, FName State);
    static void SetSwitch(FName SwitchGroup, FName SwitchState, AActor* Actor);

    // The audio component attached to a component at a socket, made when there is none.
    static UAkComponent* GetAkComponent(USceneComponent* AttachToComponent, FName AttachPointName = NAME_None,
                                        EAttachLocation LocationType = EAttachLocation::KeepRelativeOffset);
};
