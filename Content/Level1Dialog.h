#pragma once
// Level1's dialog: the chat bubble the level's zones show, and the zones where the party passes.
#include "CoreUObject.h"
#include "Flow/DialogZone.h"

class UWorld;

namespace SkarnholdContent
{
// A zone's line: what is said, for how long, and how many times (0: without end).
FDialogInstanceText Say(const TCHAR* Message, float Time = 5.f, uint8 Repeat = 0);
// A zone's option: the lines for a speaker of that class (none: anyone), and how many times it is met.
FDialogInstanceData Option(UClass* Speaker, TArray<FDialogInstanceText> Lines, uint8 Repeat = 0);

// The level's chat bubble: a portrait, the speaker's name and the line, over the speaker's head.
UClass* ChatBubbleClass();
// The dialog zones at the gate, in the yard, on the bridge and at the keep door.
void PlaceLevel1Dialog(UWorld* World);
} // namespace SkarnholdContent
