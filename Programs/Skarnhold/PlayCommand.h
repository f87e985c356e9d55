#pragma once
#include "CoreMinimal.h"

#include <string>

struct FPlayOptions
{
    // Empty: the project's start-up map.
    FString Map;
    uint32 Seed = 1;
    float Seconds = 60.f;
    // Local players at the machine, on controllers 0 and up; 0 for as many as the map seats.
    int32 Players = 0;
};

// Runs the game from a map (the start-up map without one) at a fixed step of 1/60 s, following it wherever it
// travels, and returns a readable account of play with a one-line summary. Bots play every player at the machine,
// in the menus as in the levels. Play ends when the game mode of the world the game is in says it is over (its
// ReadyToEndMatch, asked after every frame, with the outcome it gives), when the game asks to exit (the main menu's
// "Quit"), or when the time is up. False, with Error set, for a map that is not registered or a number of players
// outside 1 to 4.
bool RunPlay(const FPlayOptions& Options, std::string& Account, std::string& Error);
