#include "Engine/MapRegistry.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "GameFramework/GameMode.h"

namespace
{
TArray<FMapDefinition>& Maps()
{
    static auto* Instance = new TArray<FMapDefinition>();
    return *Instance;
}
} // namespace

void FMapRegistry::Register(FMapDefinition Map)
{
    for (FMapDefinition& Existing : Maps())
        if (Existing.Name == Map.Name)
        {
            Existing = std::move(Map);
            return;
        }
    Maps().Add(std::move(Map));
}

const FMapDefinition* FMapRegistry::Find(FName Name)
{
    return Maps().FindByPredicate([&](const FMapDefinition& M) { return M.Name == Name; });
}

bool FMapRegistry::Unregister(FName Name)
{
    return Maps().RemoveAll([&](const FMapDefinition& M) { return M.Name == Name; }) > 0;
}

TArray<FName> FMapRegistry::GetMapNames()
{
    TArray<FName> Names;
    for (const FMapDefinition& M : Maps())
        Names.Add(M.Name);
    return Names;
}

UWorld* FMapRegistry::LoadMap(FName Name, const FURL* URL)
{
    const FMapDefinition* Map = Find(Name);
    if (!Map)
        return nullptr;
    if (!GEngine)
        UEngine::CreateHeadlessEngine();
    UWorld* World = UWorld::CreateWorld(EWorldType::Game);
    World->URL = URL ? *URL : FURL(*Map->Name.ToString());
    // The game mode comes first, so what the map places can find it.
    if (!Map->GameModeClass.IsEmpty())
    {
        UClass* Class = FindClass(Map->GameModeClass);
        if (Class && Class->IsChildOf(AGameMode::StaticClass()))
        {
            FActorSpawnParameters SpawnInfo;
            SpawnInfo.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
            World->AuthorityGameMode =
                World->SpawnActor<AGameMode>(Class, FVector::ZeroVector, FRotator::ZeroRotator, SpawnInfo);
        }
        if (!World->AuthorityGameMode && GEngine)
            GEngine->AddOnScreenDebugMessage(
                -1, 10.f, FColor::Red,
                FString::Printf(TEXT("Map '%s': game mode class '%s' could not be spawned; playing without one"),
                                *Map->Name.ToString(), *Map->GameModeClass));
    }
    const int32 FirstPlaced = World->GetActorList().Num();
    if (Map->Build)
        Map->Build(World);
    // The placed actors are loaded now, their properties set: each hears PostLoad, in spawn order, before anyone
    // begins play. Actors spawned meanwhile were placed by them and are loaded too.
    {
        FGCScopeGuard Guard;
        for (int32 i = FirstPlaced; i < World->GetActorList().Num(); ++i)
            if (AActor* Actor = World->GetActorList()[i]; IsValid(Actor) && !Actor->IsActorBeingDestroyed())
                Actor->PostLoad();
    }
    // Then each local player, in the game instance's order, before anything begins play.
    if (UGameInstance* Instance = World->GetGameInstance())
        for (ULocalPlayer* Player : TArray<ULocalPlayer*>(Instance->GetLocalPlayers()))
            if (AGameMode* GameMode = World->GetAuthGameMode())
                GameMode->SpawnPlayerController(Player);
    World->BeginPlay();
    FWorldDelegates::PostLoadMapWithWorld.Broadcast(World);
    return World;
}
