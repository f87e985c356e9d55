#pragma once
#include "CoreUObject.h"

// How an attached component places itself relative to its parent.
REFLECTED_ENUM(EAttachLocation, KeepRelativeOffset, KeepWorldPosition, SnapToTarget)
