/*
 * Posts, stops and adjusts sounds on behalf of one component, passing each request to the audio
 * device as a record. The post variants meet in PostAkEvent, which also notes when each event will
 * end. The tick drops events whose end has come and, once none is left, destroys a component set
 * to auto-destroy.
 */
#include "AkComponent.h"

#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "Engine/World.h"

void UAkComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(AkAudioEvent), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(EventName), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(StopWhenOwnerDestroyed), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Function(REFLECT_MEMBER(PostAssociatedAkEvent))
        .Function(REFLECT_MEMBER(PostAkEvent), {TEXT("AkEvent"), TEXT("in_EventName")})
        .Function(REFLECT_MEMBER(PostAkEventByName), {TEXT("in_EventName")})
        .Function(REFLECT_MEMBER(Stop))
        .Function(REFLECT_MEMBER(SetRTPCValue), {TEXT("RTPC"), TEXT("Value"), TEXT("InterpolationTimeMs")})
        .Function(REFLECT_MEMBER(SetSwitch), {TEXT("SwitchGroup"), TEXT("SwitchState")})
        .Function(REFLECT_MEMBER(SetAutoDestroy), {TEXT("in_AutoDestroy")});
}

UAkComponent::UAkComponent()
{
    // The tick retires finished events and lets an auto-destroying component go.
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bTickEvenWhenPaused = true;
}

// The name records carry for this component: owner "Door" and component "Ak" give "Door.Ak".
// Without an owner it is the component's name alone.
FString UAkComponent::GetGameObjectName() const
{
    const AActor* Owner = GetOwner();
    return Owner ? Owner->GetName() + TEXT(".") + GetName() : GetName();
}

int32 UAkComponent::PostAssociatedAkEvent()
{
    return PostAkEvent(AkAudioEvent, EventName);
}

int32 UAkComponent::PostAkEventByName(const FString& InEventName)
{
    return PostAkEvent(nullptr, InEventName);
}

// The asset's name wins over InEventName, which counts only when AkEvent is null. Returns the
// playing id, or 0 when nothing was posted.
int32 UAkComponent::PostAkEvent(UAkAudioEvent* AkEvent, const FString& InEventName)
{
    // Set before the checks, because the tick waits for this flag before it auto-destroys; set
    // later, a refused post would leave the component alive.
    bPostAttempted = true;
    FAkAudioDevice* Device = FAkAudioDevice::Get();
    UWorld* World = GetWorld();
    const FString Name = AkEvent ? AkEvent->GetName() : InEventName;
    if (!Device || !World || !World->AllowAudioPlayback() || Name.IsEmpty() || IsPendingKill())
        return 0;
    FAkSoundCall Call;
    Call.Type = EAkCallType::PostEvent;
    Call.EventName = Name;
    Call.GameObject = GetGameObjectName();
    Call.Location = GetComponentLocation();
    Call.Time = World->GetTimeSeconds();
    const uint32 PlayingID = Device->Record(Call, true);
    // An asset with Duration 2.5 posted at time 10 ends at 12.5. An event posted by name has no
    // known duration, so it ends at 10 and the next tick retires it.
    ActiveEvents.Add({PlayingID, World->GetTimeSeconds() + static_cast<double>(AkEvent ? AkEvent->Duration : 0.f)});
    return static_cast<int32>(PlayingID);
}

// One record covers all active events and carries no event name. With no active events nothing is
// logged, and the list is emptied even when the engine is off.
void UAkComponent::Stop()
{
    FAkAudioDevice* Device = FAkAudioDevice::Get();
    if (Device && ActiveEvents.Num() > 0)
    {
        FAkSoundCall Call;
        Call.Type = EAkCallType::StopEvents;
        Call.GameObject = GetGameObjectName();
        if (UWorld* World = GetWorld())
            Call.Time = World->GetTimeSeconds();
        Device->Record(Call, false);
    }
    ActiveEvents.Empty();
}

// Needs only the device: unlike a post, it is recorded even without a world or where audio
// playback is not allowed. Without a world the record's time keeps its default.
void UAkComponent::SetRTPCValue(FString RTPC, float Value, int32 InterpolationTimeMs)
{
    FAkAudioDevice* Device = FAkAudioDevice::Get();
    if (!Device)
        return;
    FAkSoundCall Call;
    Call.Type = EAkCallType::SetRTPCValue;
    Call.Group = RTPC;
    Call.Number = Value;
    Call.InterpolationTimeMs = InterpolationTimeMs;
    Call.GameObject = GetGameObjectName();
    if (UWorld* World = GetWorld())
        Call.Time = World->GetTimeSeconds();
    Device->Record(Call, false);
}

void UAkComponent::SetSwitch(FString SwitchGroup, FString SwitchState)
{
    FAkAudioDevice* Device = FAkAudioDevice::Get();
    if (!Device)
        return;
    FAkSoundCall Call;
    Call.Type = EAkCallType::SetSwitch;
    Call.Group = SwitchGroup;
    Call.Value = SwitchState;
    Call.GameObject = GetGameObjectName();
    if (UWorld* World = GetWorld())
        Call.Time = World->GetTimeSeconds();
    Device->Record(Call, false);
}

void UAkComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (UWorld* World = GetWorld())
    {
        const double Now = World->GetTimeSeconds();
        // Events leave the list only here and in Stop, so one that has run out still counts as
        // active until the next tick.
        ActiveEvents.RemoveAll([Now](const FActiveEvent& E) { return E.EndTime <= Now; });
    }
    // A post that failed finishes too, so such a component does not linger for ever.
    if (bAutoDestroy && bPostAttempted && ActiveEvents.Num() == 0)
        DestroyComponent();
}

// Acts on any unregistering, not just the owner's destruction. With StopWhenOwnerDestroyed unset,
// no stop is recorded.
void UAkComponent::OnUnregister()
{
    Super::OnUnregister();
    if (StopWhenOwnerDestroyed)
        Stop();
}
