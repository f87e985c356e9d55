#pragma once
// The anim driver lives with the content (Content/Drivers), so maps, tests and benchmarks share one.
#include "Drivers/AnimDriver.h"
