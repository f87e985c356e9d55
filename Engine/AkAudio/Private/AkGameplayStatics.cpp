/*
 * Offers sound calls to code that holds an actor, a location or just a world rather than an audio
 * component. Calls about an actor find or make an audio component on its root and go through that
 * component, which keeps track of its playing events. Calls at a location and global settings are
 * written straight to the device, with no component involved. Each entry point checks the device
 * first or alongside its other conditions, so nothing is created while the sound engine is off.
 */
#include "AkGameplayStatics.h"

#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"

// The texts are the reflected parameter names, in the order of the C++ parameters, and may be
// spelled differently from them: AkEvent is "in_pAkEvent" here. GetAkComponent is not in the list.
void UAkGameplayStatics::Reflect(FClassBuilder& Class)
{
    Class
        .Function(&UAkGameplayStatics::PostEvent, TEXT("PostEvent"),
                  {TEXT("in_pAkEvent"), TEXT("in_pActor"), TEXT("bStopWhenAttachedToDestroyed")})
        .Function(&UAkGameplayStatics::PostEventByName, TEXT("PostEventByName"),
                  {TEXT("EventName"), TEXT("in_pActor"), TEXT("bStopWhenAttachedToDestroyed")})
        .Function(
            &UAkGameplayStatics::PostEventAtLocation, TEXT("PostEventAtLocation"),
            {TEXT("in_pAkEvent"), TEXT("Location"), TEXT("Orientation"), TEXT("EventName"), TEXT("WorldContextObject")})
        .Function(&UAkGameplayStatics::PostEventAtLocationByName, TEXT("PostEventAtLocationByName"),
                  {TEXT("EventName"), TEXT("Location"), TEXT("Orientation"), TEXT("WorldContextObject")})
        .Function(&UAkGameplayStatics::SpawnAkComponentAtLocation, TEXT("SpawnAkComponentAtLocation"),
                  {TEXT("WorldContextObject"), TEXT("AkEvent"), TEXT("Location"), TEXT("Orientation"), TEXT("AutoPost"),
                   TEXT("EventName"), TEXT("AutoDestroy")})
        .Function(&UAkGameplayStatics::SetRTPCValue, TEXT("SetRTPCValue"),
                  {TEXT("RTPC"), TEXT("Value"), TEXT("InterpolationTimeMs"), TEXT("Actor")})
        .Function(&UAkGameplayStatics::SetState, TEXT("SetState"), {TEXT("stateGroup"), TEXT("state")})
        .Function(&UAkGameplayStatics::SetSwitch, TEXT("SetSwitch"),
                  {TEXT("SwitchGroup"), TEXT("SwitchState"), TEXT("Actor")});
}

// Finds or makes the audio component at one attach point, so repeated calls share it. LocationType
// matters only when a new one is made; a component found keeps its placement.
UAkComponent* UAkGameplayStatics::GetAkComponent(USceneComponent* AttachToComponent, FName AttachPointName,
                                                 EAttachLocation LocationType)
{
    if (!IsValid(AttachToComponent))
        return nullptr;
    // Both the parent and the socket must match: a component attached at socket "Hand" is not
    // reused for a call that names no socket.
    for (USceneComponent* Child : AttachToComponent->GetAttachChildren())
        if (UAkComponent* Existing = Cast<UAkComponent>(Child); IsValid(Existing) &&
                                                                Existing->GetAttachParent() == AttachToComponent &&
                                                                Existing->GetAttachSocketName() == AttachPointName)
            return Existing;
    AActor* Owner = AttachToComponent->GetOwner();
    UWorld* World = AttachToComponent->GetWorld();
    if (!Owner || !World)
        return nullptr;
    UAkComponent* Component = NewObject<UAkComponent>(Owner);
    // Attached before it is registered, so it already has its parent and socket when it enters the
    // world.
    Component->AttachTo(AttachToComponent, AttachPointName, LocationType);
    Component->RegisterComponentWithWorld(World);
    return Component;
}

namespace
{
// The actor's audio component, when the actor can have one.
UAkComponent* ActorAkComponent(AActor* Actor)
{
    // The component hangs on the root, so an actor without a root can make no sound through this
    // path.
    if (!IsValid(Actor) || !Actor->GetRootComponent())
        return nullptr;
    return UAkGameplayStatics::GetAkComponent(Actor->GetRootComponent());
}

// The context's world, or null when that world does not allow audio playback; callers treat both
// cases as nothing to play.
UWorld* PlayingWorld(UObject* WorldContextObject)
{
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World && World->AllowAudioPlayback() ? World : nullptr;
}
} // namespace

// Returns the playing id, or 0 when nothing was posted. The device and world are checked before
// the component is fetched, so a post that is bound to fail adds no component to the actor.
int32 UAkGameplayStatics::PostEvent(UAkAudioEvent* AkEvent, AActor* Actor, bool bStopWhenAttachedToDestroyed)
{
    if (!AkEvent || !FAkAudioDevice::Get() || !Actor || !PlayingWorld(Actor))
        return 0;
    UAkComponent* Component = ActorAkComponent(Actor);
    if (!Component)
        return 0;
    // The flag belongs to the shared component, not to this event, so the latest post decides for
    // everything still playing on it. Posting A with true and then B with false leaves both
    // running when the component is unregistered.
    Component->StopWhenOwnerDestroyed = bStopWhenAttachedToDestroyed;
    return Component->PostAkEvent(AkEvent, FString());
}

// The same path as PostEvent, but without an asset there is no duration, so the component counts
// the event as over at its next tick.
int32 UAkGameplayStatics::PostEventByName(const FString& EventName, AActor* Actor, bool bStopWhenAttachedToDestroyed)
{
    if (EventName.IsEmpty() || !FAkAudioDevice::Get() || !Actor || !PlayingWorld(Actor))
        return 0;
    UAkComponent* Component = ActorAkComponent(Actor);
    if (!Component)
        return 0;
    Component->StopWhenOwnerDestroyed = bStopWhenAttachedToDestroyed;
    return Component->PostAkEvent(nullptr, EventName);
}

// Fire and forget: the record has no game object and no component tracks the event, so no
// component's Stop covers it. EventName is used only when AkEvent is null, and the result is 0
// when nothing was posted.
int32 UAkGameplayStatics::PostEventAtLocation(UAkAudioEvent* AkEvent, FVector Location, FRotator Orientation,
                                              const FString& EventName, UObject* WorldContextObject)
{
    (void)Orientation;
    FAkAudioDevice* Device = FAkAudioDevice::Get();
    UWorld* World = PlayingWorld(WorldContextObject);
    const FString Name = AkEvent ? AkEvent->GetName() : EventName;
    if (!Device || !World || Name.IsEmpty())
        return 0;
    FAkSoundCall Call;
    Call.Type = EAkCallType::PostEventAtLocation;
    Call.EventName = Name;
    Call.Location = Location;
    Call.Time = World->GetTimeSeconds();
    return static_cast<int32>(Device->Record(Call, true));
}

int32 UAkGameplayStatics::PostEventAtLocationByName(const FString& EventName, FVector Location, FRotator Orientation,
                                                    UObject* WorldContextObject)
{
    return PostEventAtLocation(nullptr, Location, Orientation, EventName, WorldContextObject);
}

// Unlike the posts, this does not ask whether the world allows playback. In a world that forbids
// it the component is still made and logged, its automatic post gives 0, and with AutoDestroy it
// goes at its next tick. With AutoDestroy but no AutoPost it waits until someone tries to post on
// it.
UAkComponent* UAkGameplayStatics::SpawnAkComponentAtLocation(UObject* WorldContextObject, UAkAudioEvent* AkEvent,
                                                             FVector Location, FRotator Orientation, bool AutoPost,
                                                             const FString& EventName, bool AutoDestroy)
{
    FAkAudioDevice* Device = FAkAudioDevice::Get();
    UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    if (!Device || !World || !World->GetWorldSettings())
        return nullptr;
    // The world settings actor serves as the owner, since there is no actor to attach to; its name
    // therefore begins the game object name in the records.
    UAkComponent* Component = NewObject<UAkComponent>(World->GetWorldSettings());
    Component->AkAudioEvent = AkEvent;
    Component->EventName = EventName;
    Component->SetAutoDestroy(AutoDestroy);
    // Placed before the automatic post, which reads the component's location for its own record.
    Component->SetWorldLocationAndRotation(Location, Orientation);
    Component->RegisterComponentWithWorld(World);
    FAkSoundCall Call;
    Call.Type = EAkCallType::SpawnComponent;
    Call.EventName = AkEvent ? AkEvent->GetName() : EventName;
    Call.GameObject = Component->GetGameObjectName();
    Call.Location = Location;
    Call.Time = World->GetTimeSeconds();
    Device->Record(Call, false);
    // Posted after the spawn is recorded, so the log shows SpawnComponent before its PostEvent.
    if (AutoPost)
        Component->PostAssociatedAkEvent();
    return Component;
}

// A null Actor sets the value globally; otherwise it is set on the actor's audio component, which
// is made if missing.
void UAkGameplayStatics::SetRTPCValue(FName RTPC, float Value, int32 InterpolationTimeMs, AActor* Actor)
{
    FAkAudioDevice* Device = FAkAudioDevice::Get();
    if (!Device)
        return;
    if (Actor)
    {
        if (UAkComponent* Component = ActorAkComponent(Actor))
            Component->SetRTPCValue(RTPC.ToString(), Value, InterpolationTimeMs);
        // An actor that can have no audio component ends here with nothing recorded, so a value
        // meant for one object never becomes global.
        return;
    }
    FAkSoundCall Call;
    Call.Type = EAkCallType::SetRTPCValue;
    Call.Group = RTPC.ToString();
    Call.Number = Value;
    Call.InterpolationTimeMs = InterpolationTimeMs;
    Device->Record(Call, false);
}

// States are global, so the record names no game object. There is no world to ask either, so its
// time keeps its default.
void UAkGameplayStatics::SetState(FName StateGroup, FName State)
{
    FAkAudioDevice* Device = FAkAudioDevice::Get();
    if (!Device)
        return;
    FAkSoundCall Call;
    Call.Type = EAkCallType::SetState;
    Call.Group = StateGroup.ToString();
    Call.Value = State.ToString();
    Device->Record(Call, false);
}

// Switches exist only per object here: a null actor, or one without a root, changes nothing. The
// device is checked first because fetching the component may create it.
void UAkGameplayStatics::SetSwitch(FName SwitchGroup, FName SwitchState, AActor* Actor)
{
    if (!FAkAudioDevice::Get())
        return;
    if (UAkComponent* Component = ActorAkComponent(Actor))
        Component->SetSwitch(SwitchGroup.ToString(), SwitchState.ToString());
}
