/*
 * Combines scale, rotation and translation to carry points and directions from a local space to
 * its parent's and back. Positions use all three parts, vectors leave out the translation, and the
 * NoScale form uses the rotation alone. The parts are stored separately, so each setter changes
 * one without touching the others.
 */
#pragma once
#include "Math/Quat.h"

// Rotation, then translation, with a scale applied first.
struct FTransform
{
    static const FTransform Identity;

    FTransform() = default;
    explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
    explicit FTransform(const FRotator& InRotation, const FVector& InTranslation = FVector::ZeroVector,
                        const FVector& InScale = FVector(1.f))
        : Rotation(InRotation.Quaternion()), Translation(InTranslation), Scale3D(InScale)
    {
    }
    // Stores the quaternion as given, without normalizing it; the inverse operations here count on
    // unit length.
    FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale = FVector(1.f))
        : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale)
    {
    }

    FVector GetLocation() const { return Translation; }
    FVector GetTranslation() const { return Translation; }
    FQuat GetRotation() const { return Rotation; }
    FRotator Rotator() const { return Rotation.Rotator(); }
    FVector GetScale3D() const { return Scale3D; }
    void SetLocation(const FVector& V) { Translation = V; }
    void SetTranslation(const FVector& V) { Translation = V; }
    void SetRotation(const FQuat& Q) { Rotation = Q; }
    void SetScale3D(const FVector& S) { Scale3D = S; }

    // The order matters. With scale 2, no rotation and translation (10, 0, 0), the point (1, 0, 0)
    // becomes (2, 0, 0) and then (12, 0, 0); translating before scaling would give 22.
    FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
    // For offsets and directions, which have no place of their own, so moving the transform
    // doesn't change the result.
    FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
    FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
    FVector InverseTransformPosition(const FVector& V) const;
    FVector InverseTransformVector(const FVector& V) const;
    // Q is applied first, then this rotation, which takes a local rotation into the parent's
    // space.
    FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }
    // Undoes TransformRotation: the inverse on the left cancels this rotation and leaves Q in
    // local terms.
    FQuat InverseTransformRotation(const FQuat& Q) const { return Rotation.Inverse() * Q; }

    // A * B: A expressed in B's parent space (apply A, then B).
    FTransform operator*(const FTransform& B) const;
    // This transform expressed relative to Other.
    FTransform GetRelativeTransform(const FTransform& Other) const;
    FTransform Inverse() const;
    bool Equals(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const;
    // Any part not a number or infinite.
    bool ContainsNaN() const { return Translation.ContainsNaN() || Rotation.ContainsNaN() || Scale3D.ContainsNaN(); }

    FVector GetUnitAxis(int32 Axis) const
    {
        // 0 is X, 1 is Y and any other value gives Z. Scale is left out, so a unit rotation yields
        // a unit vector even when the transform is stretched.
        return Rotation.RotateVector(Axis == 0 ? FVector(1, 0, 0) : (Axis == 1 ? FVector(0, 1, 0) : FVector(0, 0, 1)));
    }

private:
    FQuat Rotation = FQuat::Identity;
    FVector Translation = FVector::ZeroVector;
    FVector Scale3D = FVector(1.f);
};
