#pragma once
// Drives the sound engine when an actor of one of the given classes starts to overlap the owner: posts events,
// then sets switches, then states, then game parameters. Each list is walked from its last entry to its first,
// so the sound engine hears each list backwards, and an entry marked OnlyOnce leaves its list once it has acted.
// Entries that need an actor and have none are passed over and kept. An actor that has been destroyed counts as
// none, so the outcome does not depend on when the collector runs.
#include "Components/ActorComponent.h"
#include "Templates/SubclassOf.h"

class AActor;
class UAkAudioEvent;
class UAkEventTrigger;

// For native listeners (not reflected): an actor that passed the filter, as the trigger starts to act on it (false)
// and once it has acted (true). What reaches the sound engine in between is the trigger's.
DECLARE_MULTICAST_DELEGATE_ThreeParams(FAkEventTriggerActingSignature, UAkEventTrigger*, AActor*, bool);

struct FEventTriggerData
{
    REFLECTED_STRUCT(FEventTriggerData)

    UAkAudioEvent* SoundEvent = nullptr;
    // The actor the event is posted on.
    AActor* Actor = nullptr;
    bool OnlyOnce = false;
};

struct FSwitchParameter
{
    REFLECTED_STRUCT(FSwitchParameter)

    FName SwitchGroup;
    FName SwitchState;
    // The game object whose switch is set.
    AActor* Actor = nullptr;
    bool OnlyOnce = false;
};

struct FStateParameter
{
    REFLECTED_STRUCT(FStateParameter)

    // States are global: no actor.
    FName StateGroup;
    FName State;
    bool OnlyOnce = false;
};

struct FRTPCParameter
{
    REFLECTED_STRUCT(FRTPCParameter)

    FName RTPC;
    float Value = 0.0f;
    int32 InterpolationTimeMs = 0;
    // None sets the game parameter globally.
    AActor* Actor = nullptr;
    bool OnlyOnce = false;
};

class UAkEventTrigger : public UActorComponent
{
    REFLECTED_CLASS(UAkEventTrigger, UActorComponent)
public:
    TArray<FEventTriggerData> PostEvents;
    TArray<FSwitchParameter> SwitchParameters;
    TArray<FStateParameter> StateParameters;
    TArray<FRTPCParameter> RTPCParameters;
    // An overlapping actor sets the trigger off when it is one of these classes or derives from one.
    TArray<TSubclassOf<AActor>> ValidTriggerActors;

    FAkEventTriggerActingSignature OnActing;

    // Binds OnOwnerCollision to the owner's begin-overlap event; destruction removes the binding.
    void BeginPlay() override;
    void OnComponentDestroyed(bool bDestroyingHierarchy) override;

    // Scripts may call it with no actor, which skips the class filter.
    virtual void OnOwnerCollision(AActor* OtherActor);

private:
    bool IsValidTriggerActor(const AActor* OtherActor) const;
};
