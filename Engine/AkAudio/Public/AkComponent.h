#pragma once
// An audio source placed in the world: it posts events, sets game parameters and switches on its own game
// object, and may destroy itself once what it posted has finished.
#include "Components/SceneComponent.h"

class UAkAudioEvent;

class UAkComponent : public USceneComponent
{
    REFLECTED_CLASS(UAkComponent, USceneComponent)
public:
    UAkComponent();

    // Posts AkAudioEvent (or EventName when there is none). Returns the playing id, 0 when nothing was posted.
    int32 PostAssociatedAkEvent();
    int32 PostAkEvent(UAkAudioEvent* AkEvent, const FString& InEventName);
    int32 PostAkEventByName(const FString& InEventName);
    // Stops what this component is playing.
    void Stop();
    // A game parameter on this component's game object; the sound engine moves to the value over the time given.
    void SetRTPCValue(FString RTPC, float Value, int32 InterpolationTimeMs);
    void SetSwitch(FString SwitchGroup, FString SwitchState);
    void SetAutoDestroy(bool bInAutoDestroy) { bAutoDestroy = bInAutoDestroy; }
    bool HasActiveEvents() const { return ActiveEvents.Num() > 0; }
    // How the sound log names this component: "Owner.Component".
    FString GetGameObjectName() const;

    UAkAudioEvent* AkAudioEvent = nullptr;
    FString EventName;
    // Stop the playing events when the component leaves the world with its owner.
    bool StopWhenOwnerDestroyed = false;

    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    void OnUnregister() override;

private:
    struct FActiveEvent
    {
        uint32 PlayingID = 0;
        double EndTime = 0.0;
    };
    TArray<FActiveEvent> ActiveEvents;
    bool bAutoDestroy = false;
    bool bPostAttempted = false;
};
