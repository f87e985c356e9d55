#pragma once
#include "CoreUObject.h"

#include <string>

// The contents of a script package, one type a line: enums, structs, classes, signatures, then native events,
// each group in registration order. Verbose adds each class's and struct's properties and functions.
std::string ListPackageTypes(const UPackage* Package, bool bVerbose);
