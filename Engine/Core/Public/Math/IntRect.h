/*
 * Stores a pixel rectangle as two corners and derives its size from them.
 */
#pragma once
// A rectangle of whole pixels: Min inclusive, Max exclusive.
#include "Math/IntPoint.h"

struct FIntRect
{
    FIntPoint Min;
    FIntPoint Max;

    constexpr FIntRect() = default;
    constexpr FIntRect(int32 X0, int32 Y0, int32 X1, int32 Y1) : Min(X0, Y0), Max(X1, Y1) {}

    // Max is exclusive, so X from 2 to 5 covers columns 2, 3 and 4 and gives 3; swapped corners
    // give a negative width.
    constexpr int32 Width() const { return Max.X - Min.X; }
    constexpr int32 Height() const { return Max.Y - Min.Y; }
    constexpr bool operator==(const FIntRect& Other) const { return Min == Other.Min && Max == Other.Max; }
    constexpr bool operator!=(const FIntRect& Other) const { return !(*this == Other); }
};
