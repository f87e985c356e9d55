#pragma once
// A widget's place on screen as its tick sees it: its position in the viewport and its size there (its desired
// size), in the viewport's layout units (pixels divided by the DPI scale).
#include "CoreUObject.h"

struct FGeometry
{
    REFLECTED_STRUCT(FGeometry)

    FVector2D Position = FVector2D::ZeroVector;
    FVector2D Size = FVector2D::ZeroVector;

    FVector2D GetLocalSize() const { return Size; }
    FVector2D GetAbsolutePosition() const { return Position; }
};
