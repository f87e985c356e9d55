/*
 * Registers no properties of its own and lets the actor tick.
 */
#include "Combatants/Waves/EnemySpawner.h"

void AEnemySpawner::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

AEnemySpawner::AEnemySpawner()
{
    PrimaryActorTick.bCanEverTick = true;
}
