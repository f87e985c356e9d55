#pragma once
// The game module "Skarnhold": every reflected type of the game lives in the package "/Script/Skarnhold".
#include "CoreUObject.h"

namespace Skarnhold
{
inline constexpr const TCHAR* PackagePath = TEXT("/Script/Skarnhold");
// The game's types, in registration order: delegate signatures, enums, structs, then classes, bases first.
void RegisterTypes(FPackageRegistrar& Types);
} // namespace Skarnhold
