#pragma once
// The way back from a level to the main menu: the map "MainMenu", by the game's seamless travel. A level's end and
// its pause menu's "Quit" both go this way.
#include "HAL/Platform.h"

class AActor;

namespace SkarnholdContent
{
inline constexpr const TCHAR* MainMenuMapName = TEXT("MainMenu");

// Asks From's world to travel to the main menu; true once that travel is on its way (the engine does it at the end
// of the frame). A main menu the engine does not know is refused with a message on the engine's log, and the level
// stays as it is: false, as without an actor or a world.
bool ReturnToMainMenu(AActor* From);
} // namespace SkarnholdContent
