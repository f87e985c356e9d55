/*
 * Exposes the audio event's radius and duration as editable properties.
 */
#include "AkAudioEvent.h"

void UAkAudioEvent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(MaxAttenuationRadius), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(Duration), CPF_EditAnywhere);
}
