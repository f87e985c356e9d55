// The object system's "/Script/CoreUObject" package: its one registration list.
#include "UObject/Registration.h"

namespace
{
void RegisterCoreUObjectTypes(FPackageRegistrar& Types)
{
    Types.Class<UObject>().Class<UPackage>();
}
} // namespace

// The module's one registrant.
static FDeferredPackageRegistration GCoreUObjectTypes(TEXT("/Script/CoreUObject"), &RegisterCoreUObjectTypes);
