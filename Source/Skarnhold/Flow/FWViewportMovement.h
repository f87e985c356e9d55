#pragma once
// How something moves relative to the viewport, for the content's visual scripts; the game's code uses none of it.
#include "CoreUObject.h"

REFLECTED_ENUM(EFWViewportMovement, FWVM_InVP, FWVM_NowInVP, FWVM_NowOutsideVP, FWVM_OutsideVP, FWVM_MAX)
