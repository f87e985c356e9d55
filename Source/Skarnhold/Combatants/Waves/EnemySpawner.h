#pragma once
// A plain spawner the content places and scripts; it only ticks.
#include "GameFramework/Actor.h"

class AEnemySpawner : public AActor
{
    REFLECTED_CLASS(AEnemySpawner, AActor)
public:
    AEnemySpawner();
};
