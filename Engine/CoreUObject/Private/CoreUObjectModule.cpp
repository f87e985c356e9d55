#include "UObject/Registration.h"

// The object system's own types.
static FDeferredPackageRegistration GCoreUObjectTypes(TEXT("/Script/CoreUObject"),
                                                      [](FPackageRegistrar& Types)
                                                      {
                                                          Types.Class<UObject>();
                                                          Types.Class<UPackage>();
                                                      });
