#pragma once
// Whole-file reads for the few files the game reads itself.
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

class FFileHelper
{
public:
    // Reads the file's bytes into Result. False, with Result empty, when the file is missing, is not a regular
    // file, cannot be read to its end, or is too large for an array.
    static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename);
};
