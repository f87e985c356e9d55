/*
 * Registers nothing of its own; the pickup behaviour comes from UCollectible.
 */
#include "Combatants/Items/Seed.h"

void USeed::Reflect(FClassBuilder& Class)
{
    (void)Class;
}
