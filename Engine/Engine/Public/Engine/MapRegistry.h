#pragma once
// Maps by name. A map is a function that places actors in a fresh world; content registers its maps before
// the program starts, and loading one makes its world and begins play.
#include "Engine/World.h"

#include <functional>

struct FMapDefinition
{
    FName Name;
    FString Description;
    // Places the map's actors in World, before begin play.
    std::function<void(UWorld* World)> Build;
};

class FMapRegistry
{
public:
    static void Register(FMapDefinition Map);
    static const FMapDefinition* Find(FName Name);
    // In registration order.
    static TArray<FName> GetMapNames();
    // A new game world with the map placed and begun play; null when no map has that name.
    static UWorld* LoadMap(FName Name);
};

// Registers a map from a static initialiser.
struct FMapRegistrant
{
    explicit FMapRegistrant(FMapDefinition Map) { FMapRegistry::Register(std::move(Map)); }
};
