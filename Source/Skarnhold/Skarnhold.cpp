#include "Skarnhold.h"

IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Skarnhold, "Skarnhold");

// Queued before the program starts; the object system builds the package when it starts.
static FDeferredPackageRegistration GSkarnholdTypes(Skarnhold::PackagePath, &Skarnhold::RegisterTypes);

void Skarnhold::RegisterTypes(FPackageRegistrar& Types)
{
    // Delegate signatures, in the package's fixed order.

    // Enums.

    // Structs.

    // Classes, base classes first.
    (void)Types;
}
