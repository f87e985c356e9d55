#pragma once
// Maps by name. A map is a function that places actors in a fresh world; content registers its maps as it loads,
// and loading one makes its world, spawns its game mode, places its actors, calls PostLoad on
// each of them (their properties are set by then, as loading a level would leave them), gives each local player a
// controller of the game mode's class and begins play.
#include "Engine/World.h"

#include <functional>

struct FMapDefinition
{
    FName Name;
    FString Description;
    // Places the map's actors in World, before begin play.
    std::function<void(UWorld* World)> Build;
    // The game mode's class by name or path, found when the map loads (so it may be a script class made after the
    // map registered). Empty for a map without one: no game mode, and local players get no controller.
    FString GameModeClass = FString();
    // How many players at the machine the map seats when none are asked for.
    int32 DefaultPlayers = 1;
};

class FMapRegistry
{
public:
    // A map of a name already registered replaces it in its place.
    static void Register(FMapDefinition Map);
    static const FMapDefinition* Find(FName Name);
    // Takes the map out; false when no map has that name. Worlds loaded from it play on.
    static bool Unregister(FName Name);
    // In registration order.
    static TArray<FName> GetMapNames();
    // A new game world with the map placed and begun play; null when no map has that name. A game mode class
    // that is not one is left out, with a message on the engine's log. The world's URL is URL when given (a
    // travel's, with its options), else the map's name.
    static UWorld* LoadMap(FName Name, const FURL* URL = nullptr);
};
