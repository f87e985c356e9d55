#pragma once
// Who plays which hero in a level, and in what order the heroes stand at the gate.
//
// Entered from the lobby (the game instance's LoadedFromLobby), each local player whose lobby record is active plays
// the hero of its record's character, the seats in the order of the records' player numbers; a local player without
// an active record plays no one and watches through the shared camera. A record that names a hero someone before it
// plays already, or no playable hero (a script may write any value), plays the first hero nobody plays yet, so no
// player is left out and no hero is played twice. Without the lobby each local player, in the game instance's
// order, plays the next hero in the characters' order (Princess, Knight, Assassin, Golem), and a world with no local
// player still gets the Princess, played by nobody.
#include "Combatants/Characters/CharacterType.h"

class AGameMode;
class UGameInstance;

namespace SkarnholdContent
{
struct FPartySeat
{
    // The local player's controller id; INDEX_NONE for a hero nobody plays.
    int32 ControllerId = INDEX_NONE;
    ECharacterType Hero = ECharacterType::Princess;
};

// The seats, in the order the heroes stand; at most four. None without a game instance.
TArray<FPartySeat> SeatParty(const UGameInstance* Instance);

// A level's game mode as it begins play: each player controller checks whether the level came from the lobby
// (CheckForLoadedFromLobby), then each seat's controller possesses the hero of its seat that nobody controls yet.
void GivePartyTheirHeroes(AGameMode* GameMode);
} // namespace SkarnholdContent
