#pragma once
#include "CoreMinimal.h"

#include <string>

struct FPlayOptions
{
    FString Map;
    uint32 Seed = 1;
    float Seconds = 60.f;
};

// Runs a map at a fixed step of 1/60 s until one side has fallen or the time is up, and returns a readable
// account of play with a one-line summary. False, with Error set, for a map that is not registered.
bool RunPlay(const FPlayOptions& Options, std::string& Account, std::string& Error);
