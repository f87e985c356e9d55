/*
 * Stores a rotation as four floats and converts it to and from FRotator. Products compose
 * rotations right to left, and the three axis getters rotate the matching unit vector through
 * RotateVector.
 */
#pragma once
#include "Math/Rotator.h"

struct FQuat
{
    // The defaults are the identity rotation, W being 1.
    float X = 0.f, Y = 0.f, Z = 0.f, W = 1.f;
    static const FQuat Identity;

    constexpr FQuat() = default;
    constexpr FQuat(float InX, float InY, float InZ, float InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    explicit FQuat(const FRotator& R) { *this = R.Quaternion(); }
    // Rotation of AngleRad radians about a unit Axis.
    FQuat(const FVector& Axis, float AngleRad);

    // A * B applies B first, then A.
    FQuat operator*(const FQuat& Q) const;
    // Q goes on the right, so it takes effect before the rotation already held here.
    FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
    // Compares components exactly: a quaternion and its negation are the same rotation yet differ
    // here.
    bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
    bool Equals(const FQuat& Q, float Tolerance = KINDA_SMALL_NUMBER) const;
    // Any component not a number or infinite.
    bool ContainsNaN() const
    {
        return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
    }

    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const;
    // Negating X, Y and Z gives the inverse only at unit length, so normalize first if the length
    // may have drifted.
    FQuat Inverse() const { return {-X, -Y, -Z, W}; }
    void Normalize();
    FQuat GetNormalized() const
    {
        FQuat Q = *this;
        Q.Normalize();
        return Q;
    }
    FRotator Rotator() const;
    FVector GetForwardVector() const { return RotateVector(FVector(1, 0, 0)); }
    FVector GetRightVector() const { return RotateVector(FVector(0, 1, 0)); }
    FVector GetUpVector() const { return RotateVector(FVector(0, 0, 1)); }
    static FQuat Slerp(const FQuat& A, const FQuat& B, float Alpha);
    static FQuat FindBetweenNormals(const FVector& A, const FVector& B);
};
