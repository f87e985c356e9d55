#pragma once
// The controller of each local player in the lobby: the player's lobby state and selected character, which it copies
// into the game instance's record for its local controller id. It binds no input: the lobby's content does.
#include "Combatants/Characters/CharacterType.h"
#include "GameFramework/PlayerController.h"

// One lobby player's progress; only the content's scripts move it on.
REFLECTED_ENUM(ELobbyPCState, SE_IdleState, SE_CharacterSelectState, SE_CharacterLockedState, SE_MAX)

class ALobbyPlayerController : public APlayerController
{
    REFLECTED_CLASS(ALobbyPlayerController, APlayerController)
public:
    ALobbyPlayerController() = default;

    // The locked-in count reads this one.
    ELobbyPCState LobbyPCStateEnum = ELobbyPCState::SE_IdleState;
    // For the content; game code never reads it.
    ELobbyPCState LobbyPCStateEnum_KB = ELobbyPCState::SE_IdleState;
    ECharacterType SelectedCharacter = ECharacterType::Princess;

    // This controller's local controller id when its world has a game instance of any class; -1 otherwise.
    int32 GetLocalControllerIndex();
    // Copies SelectedCharacter into the record of this controller's id, joined or not (so a choice can be stored
    // before joining); nothing without the game's game instance or a record for the id.
    void UpdateGameInstanceSelectedCharacter();
};
