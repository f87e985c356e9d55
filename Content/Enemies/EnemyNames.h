#pragma once
// What the level's enemies are called: each goes by a name drawn for its kind from the names file
// ("Config/CharacterNames") as it begins play, carried in its cinematic info, so a chat bubble over it and the
// account of play show it. Until it has drawn one, or when the file gives none, it goes by its kind ("Porc"), with
// its kind's portrait.
#include "Flow/CharacterNameComponent.h"

class FScriptClassBuilder;

namespace SkarnholdContent
{
// Gives an enemy class its cinematic info (shown as Kind, with the portrait "T_<Kind>Portrait"), a character-name
// component, which loads the names file if nothing has yet, and the draw of a name as Character at begin play.
void GiveDrawnName(FScriptClassBuilder& Builder, const TCHAR* Kind, ECharacterName Character);
} // namespace SkarnholdContent
