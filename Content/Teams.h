#pragma once
// The two sides of every fight: the heroes', whose hurt boxes the player characters take, and the monsters'. Both
// are built once, the first time either is asked for, so each map and test sees the same ones.
class UClass;

namespace SkarnholdContent
{
UClass* HeroesTeam();
UClass* MonstersTeam();
} // namespace SkarnholdContent
