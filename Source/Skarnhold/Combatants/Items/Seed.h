#pragma once
// A seed to pick up. It behaves as any collectible; the player knows a seed by its actor's tag "Seed", not by this
// class.
#include "Combatants/Items/Collectible.h"

class USeed : public UCollectible
{
    REFLECTED_CLASS(USeed, UCollectible)
public:
    USeed() = default;
};
