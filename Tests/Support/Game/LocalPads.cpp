/*
 * Turns lobby records and local players into plain pairs and numbers that tests can compare
 * directly, and presses buttons through a player's injected input. A null instance reads as an
 * empty list.
 */
#include "Support/Game/LocalPads.h"

#include "Engine/LocalPlayer.h"
#include "Flow/SkarnGameInstance.h"

namespace TestPads
{
std::vector<FRecord> Records(const USkarnGameInstance* Instance)
{
    std::vector<FRecord> Out;
    if (Instance)
        for (const FPlayerLobbyInfo& Info : Instance->PlayerLobbyInfoArray)
            Out.emplace_back(Info.Active, Info.PlayerNumber);
    return Out;
}

// Builds the expected side for Records: {0, -1} gives (true, 0) and (false, -1).
std::vector<FRecord> Numbers(std::initializer_list<int32> Each)
{
    std::vector<FRecord> Out;
    for (int32 Number : Each)
        Out.emplace_back(Number >= 0, Number);
    return Out;
}

std::vector<int32> Ids(const UGameInstance* Instance)
{
    std::vector<int32> Out;
    if (Instance)
        for (const ULocalPlayer* Player : Instance->GetLocalPlayers())
            Out.push_back(Player->GetControllerId());
    return Out;
}

bool Press(ULocalPlayer* Pad, const TCHAR* Action)
{
    // A refused press sends no release.
    if (!Pad || !Pad->InjectAction(FName(Action), IE_Pressed))
        return false;
    Pad->InjectAction(FName(Action), IE_Released);
    return true;
}
} // namespace TestPads
