#pragma once
// The four playable characters; the lobby stores a player's choice as one of them.
#include "CoreUObject.h"

REFLECTED_ENUM(ECharacterType, Princess, Knight, Assassin, Golem, Unassigned, ECharacterType_MAX)
