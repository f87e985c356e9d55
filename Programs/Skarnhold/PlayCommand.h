#pragma once
#include "CoreMinimal.h"

#include <functional>
#include <string>

struct FPlayOptions
{
    // Empty: the project's start-up map.
    FString Map;
    uint32 Seed = 1;
    float Seconds = 60.f;
    // Local players at the machine, on controllers 0 and up; 0 for as many as the map seats.
    int32 Players = 0;
    // Without a map: the rounds played, each from the main menu through the lobby into the level and back to the main
    // menu. A map of its own plays no rounds: anything but 1 is refused with it.
    int32 Rounds = 1;
    // Called at each return to the main menu that ends a round, with the round's number (1 and up), once the world
    // has loaded and before the next round is drawn; what it does is not told. For watchers of a long run.
    std::function<void(int32)> OnRoundEnd;
    // Where the account goes as it is told, when set: the text so far at each round's end, and the rest with the
    // summary at the end of the run; the account RunPlay returns is then empty. A long run holds no more than a
    // round's story.
    std::function<void(const std::string&)> Output;
};

// Runs the game from a map (the start-up map without one) at a fixed step of 1/60 s, following it wherever it
// travels, and returns a readable account of play with a one-line summary. Bots play every player at the machine,
// in the menus as in the levels. Play ends when the game mode of the world the game is in says it is over (its
// ReadyToEndMatch, asked after every frame, with the outcome it gives), when the game asks to exit (the main menu's
// "Quit"), or when the time is up. False, with Error set, for a map that is not registered or a number of players
// outside 1 to 4.
//
// Without a map the run plays whole rounds instead: each starts at the main menu with its players at the machine
// (the first round Players, each later one a seeded draw of 1 to that many), goes through the lobby into the level,
// which decides its outcome, and ends as the game is back at the main menu; the run ends after the last round (or as
// the game asks to exit, or the time is up). The account tells each round's start and end, and the summary gives
// each round's outcome and counts. False, with Error set, for fewer than 1 round, or more than 1 with a map.
bool RunPlay(const FPlayOptions& Options, std::string& Account, std::string& Error);
