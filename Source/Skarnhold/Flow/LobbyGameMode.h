#pragma once
// The lobby's game mode. It hands out the four player numbers as local players join and leave, in the lowest-free
// order, and writes each join into the game instance's lobby record of the joining controller slot (a slot is a
// local controller id; the levels find the records by it). It counts joined and locked-in players, switches the
// shared screen between one view and the four-way split, and lets go of local players that are not wanted.
//
// Numbers and slots. PlayerSlotTaken[n] is true while number n is given; beside it the game mode keeps the slot that
// holds each number, so a slot holds at most one number, and only the slot holding a number can give it back. The
// records outlive the lobby and may show players of an earlier visit: they never decide which number is whose.
// A number is taken only by AddPlayer and freed only by RemovePlayer. Game code never reads AvailableCharacters.
#include "GameFramework/GameMode.h"

// The lobby-wide state; only the content's scripts move it on.
REFLECTED_ENUM(ELobbyGMState, GMSE_IdleState, GMSE_StartConfirmState, GMSE_BackConfirmState, GMSE_MAX)

class USkarnGameInstance;

class ALobbyGameMode : public AGameMode
{
    REFLECTED_CLASS(ALobbyGameMode, AGameMode)
public:
    static constexpr int32 NumPlayerNumbers = 4;

    ALobbyGameMode();

    ELobbyGMState LobbyGMStateEnum = ELobbyGMState::GMSE_IdleState;
    // Kept for the content: four entries of -1 from the start.
    TArray<int32> AvailableCharacters;
    // Entry n is true (1) while number n is given to a joined player; bytes, as the engine's arrays hold no bools.
    TArray<uint8> PlayerSlotTaken;

    // The number given to ControllerSlot: the one it holds already when it has joined (nothing more is taken), else
    // the lowest free one, with the slot's record made active with it. -1 when all four are taken, -2 without the
    // game's game instance, -1 for a slot without a record (nothing taken).
    int32 AddPlayer(int32 ControllerSlot);
    // Frees the number ControllerSlot holds and makes its record inactive, its character kept; returns the number.
    // -2 without the game's game instance, -1 when the slot holds none here (nothing changes).
    int32 RemovePlayer(int32 ControllerSlot);
    // Numbers given, by this game mode's own flags.
    int32 GetNumPlayersJoined();
    // Lobby controllers of this world whose LobbyPCStateEnum is locked in, joined or not.
    int32 GetNumPlayersLockedIn();
    // The game's viewport client shows the four-way split, whatever the number of players, or one full view; the
    // views follow at once. Nothing with a viewport client of another class.
    void EnableSplitScreen();
    void DisableSplitScreen();
    // Lets go of the local players of the world on the game viewport whose records are not active (an id without a
    // record counts as not active), when the game instance is the game's. The first player stays, joined or not.
    void RemoveExcessPlayers();
    // Lets go of every local player of the world on the game viewport but the first.
    void RemoveSplitscreenPlayers();

    // The slot holding each number, -1 while it is free.
    const TArray<int32>& GetSlotOfPlayerNumber() const { return SlotOfPlayerNumber; }

private:
    USkarnGameInstance* GetSkarnGameInstance() const;
    // The number ControllerSlot holds here; INDEX_NONE when none.
    int32 NumberHeldBy(int32 ControllerSlot) const;
    void SetForcedSplitscreen(uint8 SplitscreenType);
    // The world the engine's game viewport shows; none without a viewport or a world for it.
    static UWorld* GetViewportWorld();

    TArray<int32> SlotOfPlayerNumber;
};
