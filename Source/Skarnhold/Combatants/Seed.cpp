/*
 * Registers the seed class with reflection, adding no properties or functions.
 */
#include "Combatants/Seed.h"

void USeed::Reflect(FClassBuilder& Class)
{
    (void)Class;
}
