/*
 * Turns an overlap of the owner into sound engine calls. Begin play binds the handler to the
 * owner's begin-overlap event; the handler filters the actor by class, then works through four
 * lists of entries between two broadcasts of OnActing. The lists are the only record of what is
 * left to do: an entry marked OnlyOnce is removed as it acts, so later overlaps find shorter
 * lists.
 */
#include "Flow/AkEventTrigger.h"

#include "AkAudioEvent.h"
#include "AkGameplayStatics.h"
#include "GameFramework/Actor.h"

namespace
{
// A destroyed actor counts as none, as it will once the collector has cleared the reference.
AActor* LiveActor(AActor* Actor)
{
    return IsValid(Actor) ? Actor : nullptr;
}
} // namespace

void FEventTriggerData::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(SoundEvent), Flags)
        .Property(REFLECT_FIELD(Actor), Flags)
        .Property(REFLECT_FIELD(OnlyOnce), Flags);
}

void FSwitchParameter::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(SwitchGroup), Flags)
        .Property(REFLECT_FIELD(SwitchState), Flags)
        .Property(REFLECT_FIELD(Actor), Flags)
        .Property(REFLECT_FIELD(OnlyOnce), Flags);
}

void FStateParameter::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(StateGroup), Flags)
        .Property(REFLECT_FIELD(State), Flags)
        .Property(REFLECT_FIELD(OnlyOnce), Flags);
}

void FRTPCParameter::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(RTPC), Flags)
        .Property(REFLECT_FIELD(Value), Flags)
        .Property(REFLECT_FIELD(InterpolationTimeMs), Flags)
        .Property(REFLECT_FIELD(Actor), Flags)
        .Property(REFLECT_FIELD(OnlyOnce), Flags);
}

void UAkEventTrigger::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(PostEvents), Flags)
        .Property(REFLECT_MEMBER(SwitchParameters), Flags)
        .Property(REFLECT_MEMBER(StateParameters), Flags)
        .Property(REFLECT_MEMBER(RTPCParameters), Flags)
        .Property(REFLECT_MEMBER(ValidTriggerActors), Flags)
        .Function(REFLECT_MEMBER(OnOwnerCollision), {TEXT("OtherActor")});
}

void UAkEventTrigger::BeginPlay()
{
    Super::BeginPlay();
    if (AActor* Owner = GetOwner())
        Owner->OnActorBeginOverlap.AddDynamic(this, &UAkEventTrigger::OnOwnerCollision);
}

void UAkEventTrigger::OnComponentDestroyed(bool bDestroyingHierarchy)
{
    Super::OnComponentDestroyed(bDestroyingHierarchy);
    // Takes off the same object and function pair that BeginPlay added.
    if (AActor* Owner = GetOwner())
        Owner->OnActorBeginOverlap.RemoveDynamic(this, &UAkEventTrigger::OnOwnerCollision);
}

// OtherActor must not be null, since it is dereferenced here. Entries with no class are skipped,
// so an empty list, or one of unset classes, accepts no actor.
bool UAkEventTrigger::IsValidTriggerActor(const AActor* OtherActor) const
{
    for (const TSubclassOf<AActor>& Class : ValidTriggerActors)
        if (Class.Get() && OtherActor->IsA(Class.Get()))
            return true;
    return false;
}

void UAkEventTrigger::OnOwnerCollision(AActor* OtherActor)
{
    // The null test comes first because the filter cannot take a null actor.
    if (OtherActor && !IsValidTriggerActor(OtherActor))
        return;
    // Nothing returns between the two broadcasts, so listeners get the closing one even when the
    // lists are empty; a rejected actor causes neither.
    OnActing.Broadcast(this, OtherActor, false);

    // Backwards, so that removing the current entry leaves the ones still to come where they are.
    for (int32 i = PostEvents.Num() - 1; i >= 0; --i)
    {
        AActor* Actor = LiveActor(PostEvents[i].Actor);
        if (!Actor)
            continue;
        // Read before the call, so removal goes by the value the entry had when it acted.
        const bool bOnlyOnce = PostEvents[i].OnlyOnce;
        UAkGameplayStatics::PostEvent(PostEvents[i].SoundEvent, Actor, true);
        if (bOnlyOnce)
            PostEvents.RemoveAt(i);
    }
    // With entries A, B, C and only B marked OnlyOnce, C acts at 2, B acts at 1 and is removed, C
    // slides down to 1, and A still acts at 0.
    for (int32 i = SwitchParameters.Num() - 1; i >= 0; --i)
    {
        const FSwitchParameter& Entry = SwitchParameters[i];
        AActor* Actor = LiveActor(Entry.Actor);
        if (!Actor)
            continue;
        const bool bOnlyOnce = Entry.OnlyOnce;
        UAkGameplayStatics::SetSwitch(Entry.SwitchGroup, Entry.SwitchState, Actor);
        if (bOnlyOnce)
            SwitchParameters.RemoveAt(i);
    }
    // No actor is looked up here, so an entry marked OnlyOnce is used up by the first pass.
    for (int32 i = StateParameters.Num() - 1; i >= 0; --i)
    {
        const FStateParameter& Entry = StateParameters[i];
        const bool bOnlyOnce = Entry.OnlyOnce;
        UAkGameplayStatics::SetState(Entry.StateGroup, Entry.State);
        if (bOnlyOnce)
            StateParameters.RemoveAt(i);
    }
    for (int32 i = RTPCParameters.Num() - 1; i >= 0; --i)
    {
        const FRTPCParameter& Entry = RTPCParameters[i];
        const bool bOnlyOnce = Entry.OnlyOnce;
        // Unlike events and switches, an entry whose actor is gone is not skipped: it passes null,
        // and is still removed if marked OnlyOnce.
        UAkGameplayStatics::SetRTPCValue(Entry.RTPC, Entry.Value, Entry.InterpolationTimeMs, LiveActor(Entry.Actor));
        if (bOnlyOnce)
            RTPCParameters.RemoveAt(i);
    }
    OnActing.Broadcast(this, OtherActor, true);
}
