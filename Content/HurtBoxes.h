#pragma once
// Hurt boxes: the plain kind, a sphere of a team with health to lose, and the fighters' kind built on it, which
// regenerates, blocks, cries when hurt and is knocked back by hits.
#include "UObject/ScriptClass.h"

namespace SkarnholdContent
{
// A hurt box of Team (none: of no team) with a sphere of Radius as its root and Health, full. Callers add to the
// builder and build.
FScriptClassBuilder HurtBoxBuilder(const FString& Name, UClass* Team, float Health, float Radius = 60.f);

struct FHurtBoxDesign
{
    const TCHAR* Name = nullptr;
    UClass* Team = nullptr;
    float Health = 100.f;
    float Block = 20.f;
    const TCHAR* HurtSound = nullptr;
    // A player's hurt box outlives its death, and its owner with it, so the player can be raised again.
    bool bSurvivesDeath = false;
    // Whether hits knock its owner back.
    bool bKnockedBack = true;
};
// A fighter's hurt box: a 60 sphere, regenerating health and block, a block that breaks for two seconds and, unless
// told otherwise, a knockback (500 from the attacker, a little off line by a random angle) as its reaction to hits.
UClass* MakeHurtBox(const FHurtBoxDesign& Design);
} // namespace SkarnholdContent
