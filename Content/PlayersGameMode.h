#pragma once
// The maps' game modes of primary player controllers, and their rule: each local player plays the next player
// character nobody controls.
#include "HAL/Platform.h"

class AGameMode;
class UClass;

namespace SkarnholdContent
{
// The players' controllers, in the order the local players joined, each take the next player character nobody
// controls; game modes do it as they begin play, before the characters begin theirs.
void GivePlayersTheirCharacters(AGameMode* GameMode);

// A map's game mode of primary player controllers: as it begins play it gives the players their characters (by
// Give, the rule above unless the map has its own), then runs Then (when given) for what the map adds.
UClass* MakePlayersGameMode(const TCHAR* Name, UClass* Parent, void (*Then)(AGameMode*) = nullptr,
                            void (*Give)(AGameMode*) = &GivePlayersTheirCharacters);
} // namespace SkarnholdContent
