// The sound middleware's "/Script/AkAudio" package: its one registration list.
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AkGameplayStatics.h"

namespace
{
void RegisterAkAudioTypes(FPackageRegistrar& Types)
{
    Types.Class<UAkAudioEvent>().Class<UAkComponent>().Class<UAkGameplayStatics>();
}
} // namespace

// The module's one registrant.
static FDeferredPackageRegistration GAkAudioTypes(TEXT("/Script/AkAudio"), &RegisterAkAudioTypes);
