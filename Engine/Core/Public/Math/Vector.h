/*
 * Supplies three- and two-component float vectors with inline arithmetic, comparison, length and
 * normalising. Operators return new values, and FVector's compound forms assign the result of the
 * matching binary operator. Distances are lengths of a difference. The guarded normalising methods
 * share one scheme: take the squared length, test it against a tolerance, then scale by the
 * inverse square root.
 */
#pragma once
#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"

// A declaration is enough because FRotator is only a return type here; code that calls those
// methods needs the full definition.
struct FRotator;

struct FVector
{
    float X = 0.f, Y = 0.f, Z = 0.f;

    static const FVector ZeroVector;
    static const FVector OneVector;
    static const FVector UpVector;
    static const FVector ForwardVector;
    static const FVector RightVector;

    constexpr FVector() = default;
    constexpr FVector(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}
    // Explicit, so a lone float never turns into a vector unnoticed; FVector(2.f) is (2, 2, 2).
    explicit constexpr FVector(float V) : X(V), Y(V), Z(V) {}

    FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    // Component by component, not a dot or cross product: (1, 2, 3) * (4, 5, 6) is (4, 10, 18).
    FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
    FVector operator/(const FVector& V) const { return {X / V.X, Y / V.Y, Z / V.Z}; }
    FVector operator*(float S) const { return {X * S, Y * S, Z * S}; }
    FVector operator/(float S) const { return {X / S, Y / S, Z / S}; }
    FVector operator-() const { return {-X, -Y, -Z}; }
    // The sum is complete before anything is assigned, so V may be this same vector; the other
    // compound operators work likewise.
    FVector& operator+=(const FVector& V) { return *this = *this + V; }
    FVector& operator-=(const FVector& V) { return *this = *this - V; }
    FVector& operator*=(const FVector& V) { return *this = *this * V; }
    FVector& operator*=(float S) { return *this = *this * S; }
    FVector& operator/=(float S) { return *this = *this / S; }
    // Dot product.
    float operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
    // Cross product.
    FVector operator^(const FVector& V) const { return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X}; }
    // Exact comparison: a NaN component makes a vector unequal even to itself. Use Equals for
    // computed values.
    bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
    bool operator!=(const FVector& V) const { return !(*this == V); }
    // Index 0 is X and 1 is Y; every other value, negative ones included, selects Z.
    float& operator[](int32 Index) { return Index == 0 ? X : (Index == 1 ? Y : Z); }
    float operator[](int32 Index) const { return Index == 0 ? X : (Index == 1 ? Y : Z); }

    static float DotProduct(const FVector& A, const FVector& B) { return A | B; }
    static FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
    static float Dist(const FVector& A, const FVector& B) { return (A - B).Size(); }
    static float Distance(const FVector& A, const FVector& B) { return Dist(A, B); }
    // Saves the square root, so compare it with a squared radius: 2500 for a range of 50.
    static float DistSquared(const FVector& A, const FVector& B) { return (A - B).SizeSquared(); }
    static float Dist2D(const FVector& A, const FVector& B) { return (A - B).Size2D(); }

    float Size() const { return FMath::Sqrt(SizeSquared()); }
    float SizeSquared() const { return X * X + Y * Y + Z * Z; }
    float Size2D() const { return FMath::Sqrt(X * X + Y * Y); }
    float SizeSquared2D() const { return X * X + Y * Y; }
    bool IsZero() const { return X == 0.f && Y == 0.f && Z == 0.f; }
    // Tests each axis by itself, not the length, and the limit is inclusive. With tolerance 1, (1,
    // 1, 1) passes although its length is about 1.73.
    bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
    }
    // Any component not a number or infinite, as the engine names it.
    bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }
    bool Equals(const FVector& V, float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
    }
    // Normalises in place only when the squared length is above Tolerance; returns whether it did.
    bool Normalize(float Tolerance = SMALL_NUMBER)
    {
        const float Sq = SizeSquared();
        // Tolerance applies to the squared length: 0.01 demands a length above 0.1. A NaN fails
        // the test, so the vector stays as it was.
        if (Sq > Tolerance)
        {
            *this *= FMath::InvSqrt(Sq);
            return true;
        }
        return false;
    }
    FVector GetSafeNormal(float Tolerance = SMALL_NUMBER) const
    {
        const float Sq = SizeSquared();
        // An exactly unit vector is returned untouched, which spares it the rounding of another
        // scaling.
        if (Sq == 1.f)
            return *this;
        // Too short to give a direction, so callers get the zero vector and must allow for a
        // result that is not unit length.
        if (Sq < Tolerance)
            return ZeroVector;
        return *this * FMath::InvSqrt(Sq);
    }
    FVector GetSafeNormal2D(float Tolerance = SMALL_NUMBER) const
    {
        // Z takes no part in the length and is dropped from the result: (3, 4, 10) has Sq 25 and
        // gives (0.6, 0.8, 0).
        const float Sq = X * X + Y * Y;
        if (Sq < Tolerance)
            return ZeroVector;
        const float S = FMath::InvSqrt(Sq);
        return {X * S, Y * S, 0.f};
    }
    // Has no tolerance test, so the caller must know that the length is not zero.
    FVector GetUnsafeNormal() const { return *this * FMath::InvSqrt(SizeSquared()); }
    FVector GetClampedToMaxSize(float MaxSize) const;
    FVector GetAbs() const { return {FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)}; }
    // Compares signed values, not magnitudes: (-5, 1, 2) gives 2.
    float GetMax() const { return FMath::Max3(X, Y, Z); }
    float GetMin() const { return FMath::Min3(X, Y, Z); }
    FVector RotateAngleAxis(float AngleDeg, const FVector& Axis) const;
    FRotator Rotation() const;
    FRotator ToOrientationRotator() const;
    FString ToString() const;
};

inline FVector operator*(float S, const FVector& V)
{
    return V * S;
}

struct FVector2D
{
    float X = 0.f, Y = 0.f;
    static const FVector2D ZeroVector;
    constexpr FVector2D() = default;
    constexpr FVector2D(float InX, float InY) : X(InX), Y(InY) {}
    FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
    FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
    FVector2D operator*(float S) const { return {X * S, Y * S}; }
    FVector2D operator/(float S) const { return {X / S, Y / S}; }
    FVector2D operator*(const FVector2D& V) const { return {X * V.X, Y * V.Y}; }
    FVector2D operator/(const FVector2D& V) const { return {X / V.X, Y / V.Y}; }
    bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
    bool operator!=(const FVector2D& V) const { return !(*this == V); }
    float Size() const { return FMath::Sqrt(X * X + Y * Y); }
    FString ToString() const;
};
