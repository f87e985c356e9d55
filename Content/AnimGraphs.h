#pragma once
// Animation graphs: script classes of the anim driver, each with a character's own timings.
#include "Drivers/AnimDriver.h"

namespace SkarnholdContent
{
// An anim driver class whose driver starts with Timing's wind-up, length, recovery and courses.
UClass* MakeAnimGraph(const FString& Name, const FAnimDriver& Timing);
} // namespace SkarnholdContent
