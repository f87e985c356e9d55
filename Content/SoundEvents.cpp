/*
 * Looks the name up among existing objects before making an event.
 */
#include "SoundEvents.h"

#include "AkAudioEvent.h"

UAkAudioEvent* SkarnholdContent::SoundEvent(const TCHAR* Name)
{
    const FName SoundName(Name);
    UAkAudioEvent* Event =
        Cast<UAkAudioEvent>(StaticFindObjectFast(UAkAudioEvent::StaticClass(), GetTransientPackage(), SoundName));
    if (!Event)
    {
        Event = NewObject<UAkAudioEvent>(nullptr, nullptr, SoundName);
        // Rooted, since garbage collection could otherwise free an event nobody references.
        Event->AddToRoot();
    }
    return Event;
}
