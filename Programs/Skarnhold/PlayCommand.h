#pragma once
#include "CoreMinimal.h"

#include <string>

struct FPlayOptions
{
    FString Map;
    uint32 Seed = 1;
    float Seconds = 60.f;
    // Local players at the machine, on controllers 0 and up; 0 for as many as the map seats.
    int32 Players = 0;
};

// Runs a map at a fixed step of 1/60 s and returns a readable account of play with a one-line summary. Play ends
// when the map's game mode says it is over (its ReadyToEndMatch, asked after every frame, with the outcome it
// gives) or when the time is up. False, with Error set, for a map that is not registered or a number of players
// outside 1 to 4.
bool RunPlay(const FPlayOptions& Options, std::string& Account, std::string& Error);
