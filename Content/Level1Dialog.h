#pragma once
// Level1's dialog: the chat bubble the level's zones show, and the zones where the party passes.
#include "CoreUObject.h"

class UWorld;

namespace SkarnholdContent
{
// The level's chat bubble: a portrait, the speaker's name and the line, over the speaker's head.
UClass* ChatBubbleClass();
// The dialog zones at the gate, in the yard, on the bridge and at the keep door.
void PlaceLevel1Dialog(UWorld* World);
} // namespace SkarnholdContent
