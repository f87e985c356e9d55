#include "AkAudioEvent.h"

void UAkAudioEvent::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

static FDeferredPackageRegistration GAkAudioTypes(TEXT("/Script/AkAudio"),
                                                  [](FPackageRegistrar& Types) { Types.Class<UAkAudioEvent>(); });
