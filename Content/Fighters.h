#pragma once
// Fighters: characters that act through their action managers' slots, with a hurt box made at begin play and the
// anim driver as their animation graph.
#include "Combat/AttackCreationData.h"
#include "UObject/ScriptClass.h"

namespace SkarnholdContent
{
// A fighter's script class of Parent (a damageable character) with its hurt box snapped to it, Slots, a walking
// speed of 300 and the anim driver as its graph. Callers add to the builder and build.
FScriptClassBuilder FighterBuilder(const TCHAR* Name, UClass* Parent, UClass* HurtBoxClass,
                                   const TArray<FAttackCreationDataGroup>& Slots);
} // namespace SkarnholdContent
