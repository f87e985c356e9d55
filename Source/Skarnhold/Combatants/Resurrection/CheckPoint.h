#pragma once
// Where a player comes back after a fall. Each checkpoint of a level carries its own number from 0 up; the first
// player's controller orders them by it at begin play, and the other players read that list.
#include "GameFramework/Actor.h"

class ACheckPoint : public AActor
{
    REFLECTED_CLASS(ACheckPoint, AActor)
public:
    ACheckPoint();

    // The checkpoint's place in the level's ordered list.
    int32 CheckPointNumber = 0;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // Every player respawns at the checkpoint's root, whatever its number; the origin without a root.
    FVector GetCharacterRespawnLocation(int32 PlayerNumber = 0);
};
