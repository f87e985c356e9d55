/*
 * Registers the audio event's two editable properties for reflection and, through a deferred
 * static registrant, the three sound classes under the "/Script/AkAudio" package.
 */
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AkGameplayStatics.h"

void UAkAudioEvent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(MaxAttenuationRadius), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(Duration), CPF_EditAnywhere);
}

static FDeferredPackageRegistration
    GAkAudioTypes(TEXT("/Script/AkAudio"), [](FPackageRegistrar& Types)
                  { Types.Class<UAkAudioEvent>().Class<UAkComponent>().Class<UAkGameplayStatics>(); });
