/*
 * Gathers number limits, small templates for comparing and clamping, and thin wrappers over the C
 * maths library, all as static functions without state of their own. The inverse sine and cosine
 * and Fmod guard their input; most other wrappers pass it straight on, so a negative square root
 * gives NaN. Angles are in radians except where a name says degrees.
 */
#pragma once
// FMath: the scalar helpers game code uses. Randomness goes through FGameRand (Math/GameRand.h).
#include "HAL/Platform.h"

#include <cmath>

#define PI (3.1415926535897932f)
#define SMALL_NUMBER (1.e-8f)
#define KINDA_SMALL_NUMBER (1.e-4f)
#define BIG_NUMBER (3.4e+38f)
#define MAX_flt (3.402823466e+38F)
#define MAX_int32 (0x7fffffff)
// Written as a subtraction because 2147483648 does not fit in a 32-bit int, so the minimum cannot
// be spelt as a negated literal.
#define MIN_int32 (-0x7fffffff - 1)

struct FMath
{
    template <typename T> static constexpr T Abs(T A) { return A >= T(0) ? A : -A; }
    template <typename T> static constexpr T Min(T A, T B) { return A <= B ? A : B; }
    template <typename T> static constexpr T Max(T A, T B) { return A >= B ? A : B; }
    template <typename T> static constexpr T Max3(T A, T B, T C) { return Max(Max(A, B), C); }
    template <typename T> static constexpr T Min3(T A, T B, T C) { return Min(Min(A, B), C); }
    template <typename T> static constexpr T Clamp(T X, T MinV, T MaxV)
    {
        // With a NaN for X both comparisons are false and the result is MaxV. MinV is tested
        // first, so it wins for an X below both limits even if they are swapped.
        return X < MinV ? MinV : (X < MaxV ? X : MaxV);
    }
    template <typename T> static constexpr T Square(T A) { return A * A; }
    template <typename T> static constexpr T Sign(T A) { return A > T(0) ? T(1) : (A < T(0) ? T(-1) : T(0)); }
    template <typename T, typename U> static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
    {
        // Alpha is not clamped, so values outside 0 to 1 extrapolate. The cast truncates for
        // whole-number types: from 0 to 10 at 0.25 gives 2, not 2.5.
        return static_cast<T>(A + Alpha * (B - A));
    }

    static float Sqrt(float V) { return std::sqrt(V); }
    // Zero gives infinity, so callers check the length first where it may be zero.
    static float InvSqrt(float V) { return 1.0f / std::sqrt(V); }
    static float Sin(float V) { return std::sin(V); }
    static float Cos(float V) { return std::cos(V); }
    static float Tan(float V) { return std::tan(V); }
    // Input is held to [-1, 1], because rounding can push a computed sine slightly past 1, where
    // asin gives NaN.
    static float Asin(float V) { return std::asin(V < -1.f ? -1.f : (V < 1.f ? V : 1.f)); }
    // Clamped like the engine's, so rounding just past 1 gives 0 rather than NaN.
    static float Acos(float V) { return std::acos(V < -1.f ? -1.f : (V < 1.f ? V : 1.f)); }
    static float Atan(float V) { return std::atan(V); }
    static float Atan2(float Y, float X) { return std::atan2(Y, X); }
    static float Exp(float V) { return std::exp(V); }
    static float Loge(float V) { return std::log(V); }
    static float Pow(float A, float B) { return std::pow(A, B); }
    // Result keeps the sign of the dividend, like C's fmod.
    static float Fmod(float X, float Y) { return Y == 0.f ? 0.f : std::fmod(X, Y); }
    // Measured from the floor, so the result is not negative for negative input: -0.25 gives 0.75.
    static float Frac(float V) { return V - std::floor(V); }
    static void SinCos(float* S, float* C, float V)
    {
        *S = std::sin(V);
        *C = std::cos(V);
    }

    // Drops the fraction towards zero, so -1.7 gives -1 where FloorToInt gives -2. The value must
    // fit in int32, as a float outside that range has no defined conversion.
    static int32 TruncToInt(float V) { return static_cast<int32>(V); }
    static float TruncToFloat(float V) { return std::trunc(V); }
    static int32 FloorToInt(float V) { return static_cast<int32>(std::floor(V)); }
    static float FloorToFloat(float V) { return std::floor(V); }
    static int32 CeilToInt(float V) { return static_cast<int32>(std::ceil(V)); }
    // Halves go upwards, not away from zero: 2.5 gives 3 and -2.5 gives -2.
    static int32 RoundToInt(float V) { return FloorToInt(V + 0.5f); }
    static float RoundToFloat(float V) { return std::floor(V + 0.5f); }

    // The default tolerance is smaller than the gap between neighbouring floats near 1, so for
    // values of that size it amounts to exact equality; pass a larger one there.
    static bool IsNearlyEqual(float A, float B, float Tolerance = SMALL_NUMBER) { return Abs(A - B) <= Tolerance; }
    static bool IsNearlyZero(float V, float Tolerance = SMALL_NUMBER) { return Abs(V) <= Tolerance; }
    static bool IsNaN(float V) { return std::isnan(V); }
    static bool IsFinite(float V) { return std::isfinite(V); }

    static constexpr float RadiansToDegrees(float Rad) { return Rad * (180.f / PI); }
    static constexpr float DegreesToRadians(float Deg) { return Deg * (PI / 180.f); }

    static float FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed);
    static float FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed);
    static float GetMappedRangeValueClamped(float InMin, float InMax, float OutMin, float OutMax, float Value);

    // The game's random draws: 0 to 32767, through the seam in Math/GameRand.h.
    static int32 Rand();
    static void RandInit(int32 Seed);
    static void SRandInit(int32 Seed) { RandInit(Seed); }
    static float FRand();                          // Rand() / 32767
    static int32 RandRange(int32 Min, int32 Max);  // inclusive
    static float FRandRange(float Min, float Max); // Min + (Max - Min) * FRand()
    static int32 RandHelper(int32 A);              // 0 .. A-1
};
