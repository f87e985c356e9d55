/*
 * A capsule collision shape stored as an unscaled radius and half height, with separate getters
 * for the scaled sizes.
 */
#pragma once
#include "Components/ShapeComponent.h"

// Upright along the component's Z axis; the half height includes the rounded ends.
class UCapsuleComponent : public UShapeComponent
{
    REFLECTED_CLASS(UCapsuleComponent, UShapeComponent)
public:
    UCapsuleComponent() = default;

    void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true);
    void SetCapsuleRadius(float Radius, bool bUpdateOverlaps = true);
    void SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps = true);
    float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
    float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
    float GetScaledCapsuleRadius() const;
    float GetScaledCapsuleHalfHeight() const;

    // Measured from centre to tip: the defaults give a total height of 88, and a core segment
    // reaching 44 - 22 = 22 either side of the centre.
    float CapsuleHalfHeight = 44.f;
    float CapsuleRadius = 22.f;

    bool GetCollisionShapeAt(const FTransform& Transform, FWorldCollisionShape& OutShape) const override;
    float GetShapeVolume() const override;
};
