#pragma once
// The four player characters, Princess, Knight, Assassin and Golem: player characters with six kinds of action
// each (focus attack, sweep, spell, dodge, shield and growing a weapon from seeds), a three-step combo on one of
// them, hurt boxes that outlive their deaths so the players can be raised again by their resurrection, a collector
// and an item passer, and the anim driver playing each character's own course of wind-ups and lengths. The Knight
// fights with the arena Knight's attacks.
#include "Combatants/Characters/CharacterType.h"
#include "CoreUObject.h"

namespace SkarnholdContent
{
// The player character of a type; none for Unassigned or a value outside the four.
UClass* HeroClass(ECharacterType Type);
// The hurt-box class of a player character of a type; none as above.
UClass* HeroHurtBoxClass(ECharacterType Type);
// What the grow-weapon action grows in front of any of them.
UClass* GrownWeaponClass();
} // namespace SkarnholdContent
