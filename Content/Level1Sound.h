#pragma once
// Level1's sound: the level's music, which a hero crossing onto the bridge switches to the bridge's, the keep's state
// set as a hero passes its door, and the gate's horn, sounded once, the first time a hero walks out into the yard.
// The triggers answer the heroes only.
#include "CoreUObject.h"

class UWorld;

namespace SkarnholdContent
{
namespace Level1Sound
{
// The sound bank's names.
inline constexpr const TCHAR* MusicEvent = TEXT("Play_Level1_Music");
inline constexpr const TCHAR* MusicSwitchGroup = TEXT("Level1_Music");
inline constexpr const TCHAR* BridgeMusic = TEXT("Bridge");
inline constexpr const TCHAR* AreaStateGroup = TEXT("Level1_Area");
inline constexpr const TCHAR* KeepArea = TEXT("Keep");
inline constexpr const TCHAR* GateHornEvent = TEXT("Play_Gate_Horn");
} // namespace Level1Sound

// Places the music ("Music") and the three triggers: "GateHorn" past the gate, "BridgeMusic" at the yard's end of the
// bridge, "KeepDoorSound" at the keep's door.
void PlaceLevel1Sound(UWorld* World);
} // namespace SkarnholdContent
