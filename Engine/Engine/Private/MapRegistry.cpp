/*
 * Keeps a process-wide list of map definitions by name and turns one into a running world on
 * request.
 */
#include "Engine/MapRegistry.h"

#include "Engine/Engine.h"

namespace
{
TArray<FMapDefinition>& Maps()
{
    // Created on first use and never deleted, so it can serve static initialisers and still exists
    // during static destruction.
    static auto* Instance = new TArray<FMapDefinition>();
    return *Instance;
}
} // namespace

void FMapRegistry::Register(FMapDefinition Map)
{
    for (FMapDefinition& Existing : Maps())
        if (Existing.Name == Map.Name)
        {
            // The newest definition wins and keeps the old one's position in the list.
            Existing = std::move(Map);
            return;
        }
    Maps().Add(std::move(Map));
}

const FMapDefinition* FMapRegistry::Find(FName Name)
{
    return Maps().FindByPredicate([&](const FMapDefinition& M) { return M.Name == Name; });
}

TArray<FName> FMapRegistry::GetMapNames()
{
    TArray<FName> Names;
    for (const FMapDefinition& M : Maps())
        Names.Add(M.Name);
    return Names;
}

UWorld* FMapRegistry::LoadMap(FName Name)
{
    const FMapDefinition* Map = Find(Name);
    if (!Map)
        return nullptr;
    if (!GEngine)
        UEngine::CreateHeadlessEngine();
    UWorld* World = UWorld::CreateWorld(EWorldType::Game);
    if (Map->Build)
        Map->Build(World);
    // Begins only after Build, so pawns the map creates count as placed and not as spawned during
    // play.
    World->BeginPlay();
    return World;
}
