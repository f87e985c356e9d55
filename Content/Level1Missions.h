#pragma once
// Level1's mission and cinematics: the level goes section by section, the yard, the keep, the end, each with its
// cinematic, and the heroes carry the portrait and name the dialogs show.
#include "CoreUObject.h"

class UWorld;

namespace SkarnholdContent
{
namespace Level1Mission
{
// The three cinematics' lengths in seconds.
constexpr float IntroLength = 8.f;
constexpr float GatesLength = 3.f;
constexpr float OutroLength = 6.f;
// The yard's first wave comes this long after its own delay, so nothing spawns while the intro holds the party; the
// keep's first wave comes this long after the yard is cleared, its countdown starting then.
constexpr float YardWaitForIntro = IntroLength;
constexpr float KeepWaveDelay = 8.f;
} // namespace Level1Mission

// Places the mission over what the map has placed (call it last): the barrier across the bridge and the skip marker
// at the gate, the three cinematics with their managers, the sequence of three sections, and a mission controller
// on each wave generator, which advances the sequence as its last pass ends.
void PlaceLevel1Mission(UWorld* World);
// Gives a hero class a cinematic info, the portrait "T_<Name>Portrait" and the name.
void GiveCinematicInfo(class FScriptClassBuilder& Builder, const TCHAR* Name);
} // namespace SkarnholdContent
