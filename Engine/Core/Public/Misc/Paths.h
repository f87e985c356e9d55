#pragma once
// Where the game's own files live. The game directory is the project's root: its Config/ holds the files the
// game reads itself.
#include "Containers/UnrealString.h"

class FPaths
{
public:
    // The game directory, ending in '/'. Until it is set, the nearest directory holding a "Config" directory,
    // searched from the running program's own directory upwards; empty when there is none, so that paths under
    // it are taken from the working directory.
    static FString GameDir();
    // Tests and the executable's option set it; a '/' is added when missing. An empty directory stays empty.
    static void SetGameDir(const FString& Dir);
    // Forgets a directory that was set, so GameDir() searches again.
    static void ResetGameDir();
    // The search GameDir() makes from the program's directory, made from Start: the nearest directory at or above
    // it holding a "Config" directory, ending in '/', or empty when there is none (or Start is empty).
    static FString FindGameDirFrom(const FString& Start);

    static bool DirectoryExists(const FString& Dir);
};
