#pragma once
// The base of the simple collision shapes.
#include "Components/PrimitiveComponent.h"

class UShapeComponent : public UPrimitiveComponent
{
    REFLECTED_CLASS(UShapeComponent, UPrimitiveComponent)
public:
    UShapeComponent();
    FColor ShapeColor = FColor(223, 149, 157, 255);
};
