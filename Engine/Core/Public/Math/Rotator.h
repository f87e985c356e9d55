/*
 * Describes a rotation as three angles in degrees, the readable counterpart of FQuat. Arithmetic
 * and comparison work on each angle separately and never wrap, so callers bring results into range
 * with Normalize, for signed angles, or Clamp, for positive ones.
 */
#pragma once
#include "Math/Vector.h"

// Only declared here, because Quat.h includes this header and needs FRotator complete first.
struct FQuat;

// Pitch (about Y, up positive), Yaw (about Z), Roll (about X), in degrees.
struct FRotator
{
    float Pitch = 0.f, Yaw = 0.f, Roll = 0.f;
    static const FRotator ZeroRotator;

    constexpr FRotator() = default;
    constexpr FRotator(float InPitch, float InYaw, float InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
    explicit FRotator(const FQuat& Q);

    // Adds angle by angle, which is not the same as composing two rotations. Yaw 170 plus yaw 20
    // gives 190, and stays so until Normalize turns it into -170.
    FRotator operator+(const FRotator& R) const { return {Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll}; }
    FRotator operator-(const FRotator& R) const { return {Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll}; }
    FRotator operator*(float S) const { return {Pitch * S, Yaw * S, Roll * S}; }
    // Negates each angle. With more than one angle set this is generally not the opposite
    // rotation; GetInverse is the call for that.
    FRotator operator-() const { return {-Pitch, -Yaw, -Roll}; }
    FRotator& operator+=(const FRotator& R) { return *this = *this + R; }
    FRotator& operator-=(const FRotator& R) { return *this = *this - R; }
    // An exact test of the stored numbers: yaw 0 and yaw 360 face the same way but are unequal.
    bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
    bool operator!=(const FRotator& R) const { return !(*this == R); }

    bool IsZero() const { return Pitch == 0.f && Yaw == 0.f && Roll == 0.f; }
    // Any angle not a number or infinite.
    bool ContainsNaN() const { return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll); }
    bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const;
    bool Equals(const FRotator& R, float Tolerance = KINDA_SMALL_NUMBER) const;

    // Unit direction the rotation faces (X axis rotated).
    FVector Vector() const;
    FQuat Quaternion() const;
    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const;
    // Ordered by axis, X to Z, and so not in the order of the fields or the constructor.
    FVector Euler() const { return {Roll, Pitch, Yaw}; }
    FRotator GetInverse() const;

    // Angle into (-180, 180].
    static float NormalizeAxis(float Angle);
    // Angle into [0, 360).
    static float ClampAxis(float Angle);
    void Normalize()
    {
        Pitch = NormalizeAxis(Pitch);
        Yaw = NormalizeAxis(Yaw);
        Roll = NormalizeAxis(Roll);
    }
    FRotator GetNormalized() const
    {
        FRotator R = *this;
        R.Normalize();
        return R;
    }
    // Wraps rather than limits: -90 becomes 270, not 0.
    FRotator Clamp() const { return {ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)}; }
    FString ToString() const;
};
