#pragma once
// The game's content, built in C++: script classes standing in for the editor's blueprints, and maps. Its own
// native classes (the maps' rules, the menus' rules and controllers, the anim driver, the bots, the enemies' chase)
// live in the package
// "/Script/SkarnholdContent", registered from one list as every module's are; the game's package is the game
// module's alone.
#include "Engine/MapRegistry.h"
#include "Skarnhold.h"

namespace SkarnholdContent
{
inline constexpr const TCHAR* PackagePath = TEXT("/Script/SkarnholdContent");
// The content's native types, in registration order: classes, bases first.
void RegisterTypes(FPackageRegistrar& Types);

// Loads the game module, fills the project's settings (the start-up map is "MainMenu"), makes the maps' game modes
// and registers the maps. Safe to call more than once: each call puts the settings back (every player at the machine
// a bot's again, UMenuPilot::SetPlayers) and registers the maps again in their places.
void Load();
// The arena's game mode: each local player gets a primary player controller, the first of them the Knight. Made
// as the content loads, since a map's game mode is looked up before the map is placed.
UClass* ArenaGameMode();
// The hero trial's game mode: primary player controllers, each given the next hero nobody controls and a bot.
UClass* HeroTrialGameMode();
// The level's game mode: primary player controllers, each given its seat's hero (PartySeats.h) and a bot, and the
// shared camera as the first player's view.
UClass* Level1GameMode();
// The title menu's and the lobby's game modes (Menus/MainMenu.h, Menus/Lobby.h).
UClass* MainMenuGameMode();
UClass* LobbyGameMode();

// The maps, as Load registers them (in this order: "Arena", "HeroTrial", "Level1", "MainMenu", "Lobby").
FMapDefinition ArenaMap();
FMapDefinition HeroTrialMap();
FMapDefinition Level1Map();
FMapDefinition MainMenuMap();
FMapDefinition LobbyMap();
} // namespace SkarnholdContent
