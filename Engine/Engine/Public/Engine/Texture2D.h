#pragma once
// A 2D texture asset: headless, a named handle with the size its image has, for what shows pictures (portraits).
#include "CoreUObject.h"

class UTexture2D : public UObject
{
    REFLECTED_CLASS(UTexture2D, UObject)
public:
    // In pixels; a negative size reads as 0.
    int32 SizeX = 0;
    int32 SizeY = 0;

    int32 GetSizeX() const { return SizeX > 0 ? SizeX : 0; }
    int32 GetSizeY() const { return SizeY > 0 ? SizeY : 0; }
};
