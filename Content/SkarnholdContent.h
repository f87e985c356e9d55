#pragma once
// The game's content, built in C++: script classes standing in for the editor's blueprints, and maps.
#include "Skarnhold.h"

namespace SkarnholdContent
{
// Loads the game module and registers the content. Safe to call more than once.
void Load();
} // namespace SkarnholdContent
