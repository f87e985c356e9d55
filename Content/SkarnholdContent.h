#pragma once
// The game's content, built in C++: script classes standing in for the editor's blueprints, and maps.
#include "Skarnhold.h"

namespace SkarnholdContent
{
// Loads the game module and registers the content. Safe to call more than once.
void Load();
// The arena's game mode: each local player gets a primary player controller, the first of them the Knight. Made
// as the content loads, since a map's game mode is looked up before the map is placed.
UClass* ArenaGameMode();
// The hero trial's game mode: primary player controllers, each given the next hero nobody controls and a bot.
UClass* HeroTrialGameMode();
// The level's game mode: primary player controllers, each given the next hero and a bot, and the shared camera as
// the first player's view.
UClass* Level1GameMode();
} // namespace SkarnholdContent
