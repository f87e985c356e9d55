#pragma once
// Placing the content's actors in a map.
#include "Engine/World.h"

namespace SkarnholdContent
{
// An actor of Class named Name at Where, placed whatever it overlaps there (a zone, a marker, a cinematic).
inline AActor* PlaceNamed(UWorld* World, UClass* Class, const TCHAR* Name, FVector Where)
{
    FActorSpawnParameters Params;
    Params.Name = FName(Name);
    Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    return World->SpawnActor<AActor>(Class, Where, FRotator::ZeroRotator, Params);
}
} // namespace SkarnholdContent
