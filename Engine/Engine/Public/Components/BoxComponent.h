/*
 * A box collision shape described by half extents, so the default of 32 gives a cube 64 units wide
 * before scaling; the collision shape is built for whichever transform is passed in.
 */
#pragma once
#include "Components/ShapeComponent.h"

class UBoxComponent : public UShapeComponent
{
    REFLECTED_CLASS(UBoxComponent, UShapeComponent)
public:
    UBoxComponent() = default;

    void SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps = true);
    FVector GetUnscaledBoxExtent() const { return BoxExtent; }
    FVector GetScaledBoxExtent() const;

    // Half extents.
    FVector BoxExtent = FVector(32.f);

    bool GetCollisionShapeAt(const FTransform& Transform, FWorldCollisionShape& OutShape) const override;
    float GetShapeVolume() const override;
};
