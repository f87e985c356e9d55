#pragma once
// The local players at the machine and their lobby records, as the menus' tests read and press them.
#include "CoreMinimal.h"

#include <utility>
#include <vector>

class UGameInstance;
class ULocalPlayer;
class USkarnGameInstance;

namespace TestPads
{
// A lobby record as (active, number).
using FRecord = std::pair<bool, int32>;
// The records in order.
std::vector<FRecord> Records(const USkarnGameInstance* Instance);
// Records by number, one a slot: -1 for an inactive one.
std::vector<FRecord> Numbers(std::initializer_list<int32> Each);
// The local players' controller ids, in the game instance's order.
std::vector<int32> Ids(const UGameInstance* Instance);
// A button down and up on the pad, heard in its next input pass; false when the pad refused it.
bool Press(ULocalPlayer* Pad, const TCHAR* Action);
} // namespace TestPads
