#pragma once
#include "CoreMinimal.h"

#include <string>

struct FPlayOptions
{
    FString Map;
    uint32 Seed = 1;
    float Seconds = 60.f;
    // Local players at the machine, on controllers 0 and up; 0 for the map's own number.
    int32 Players = 0;
};

// The number of local players a map is played with when none is asked for.
int32 DefaultPlayersFor(const FString& Map);

// Runs a map at a fixed step of 1/60 s and returns a readable account of play with a one-line summary. A duel ends
// when one side has fallen; a level with waves of enemies ends when every player is down for good or the waves are
// done; either ends when the time is up. False, with Error set, for a map that is not registered or a number of
// players outside 1 to 4.
bool RunPlay(const FPlayOptions& Options, std::string& Account, std::string& Error);
