#pragma once
#include "Components/ShapeComponent.h"

class USphereComponent : public UShapeComponent
{
    REFLECTED_CLASS(USphereComponent, UShapeComponent)
public:
    USphereComponent() = default;

    // Overlaps are recomputed at once when asked.
    void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true);
    float GetUnscaledSphereRadius() const { return SphereRadius; }
    // The radius grows with the smallest axis of the world scale.
    float GetScaledSphereRadius() const;

    float SphereRadius = 32.f;

    bool GetCollisionShapeAt(const FTransform& Transform, FWorldCollisionShape& OutShape) const override;
    float GetShapeVolume() const override;
};
