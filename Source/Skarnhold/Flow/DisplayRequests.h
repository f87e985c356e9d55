#pragma once
// The game modes' display operations. They ask the system for a resolution or a window mode and save nothing, unlike
// the game instance's operations of the same names. They decide from what the system shows now, not from the user
// settings: these unsaved requests never reach the settings, so judged by them a player could not switch back.
// The user settings must exist all the same: without them nothing is asked.
#include "Math/IntPoint.h"

namespace SkarnDisplay
{
// Asks for Target in the window mode shown now and remembers it as the size to leave full screen for; nothing when
// the system shows Target already.
void RequestResolution(FIntPoint Target, FIntPoint& WindowedResolution);
// From full screen to WindowedResolution windowed; from any other mode to 1920 x 1080 full screen.
void ToggleFullscreen(FIntPoint WindowedResolution);
} // namespace SkarnDisplay
