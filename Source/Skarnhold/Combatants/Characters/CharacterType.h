#pragma once
// The four playable characters. The lobby stores each player's pick in it; Unassigned is a character no one chose.
#include "CoreUObject.h"

REFLECTED_ENUM(ECharacterType, Princess, Knight, Assassin, Golem, Unassigned, ECharacterType_MAX)
