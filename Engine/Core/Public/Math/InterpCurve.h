#pragma once
// Piecewise curves over an input key, the shape behind splines: points with arrive and leave tangents and an
// interpolation mode each. Auto modes compute their tangents from the neighbouring points.
#include "Containers/Array.h"
#include "Math/Vector.h"

enum EInterpCurveMode : uint8
{
    CIM_Linear,
    CIM_CurveAuto,
    CIM_Constant,
    CIM_CurveUser,
    CIM_CurveBreak,
    CIM_CurveAutoClamped,
};

template <typename T> struct FInterpCurvePoint
{
    float InVal = 0.f;
    T OutVal{};
    T ArriveTangent{};
    T LeaveTangent{};
    EInterpCurveMode InterpMode = CIM_Linear;

    bool IsCurveKey() const
    {
        return InterpMode == CIM_CurveAuto || InterpMode == CIM_CurveUser || InterpMode == CIM_CurveBreak ||
               InterpMode == CIM_CurveAutoClamped;
    }
};

// T is float or FVector.
template <typename T> struct FInterpCurve
{
    TArray<FInterpCurvePoint<T>> Points;
    bool bIsLooped = false;
    // Input distance from the last point back to the first when looped.
    float LoopKeyOffset = 0.f;

    int32 AddPoint(float InVal, const T& OutVal);
    void Reset()
    {
        Points.Empty();
        bIsLooped = false;
        LoopKeyOffset = 0.f;
    }
    void SetLoopKey(float InLoopKey);
    void ClearLoopKey();
    // Recomputes the tangents of the auto and auto-clamped points.
    void AutoSetTangents(float Tension = 0.f, bool bStationaryEndpoints = true);
    // Value at InVal; clamped to the end values outside an open curve's range.
    T Eval(float InVal, const T& Default = T{}) const;
    // Rate of change at InVal.
    T EvalDerivative(float InVal, const T& Default = T{}) const;
    float GetMinInput() const { return Points.Num() ? Points[0].InVal : 0.f; }
    float GetMaxInput() const;

private:
    // The segment [Index, Index+1] (wrapping when looped) that holds InVal, and the point after it.
    void FindSegment(float InVal, int32& OutIndex, float& OutAlpha, float& OutSpan) const;
    const FInterpCurvePoint<T>& NextPoint(int32 Index) const;
    float NextInVal(int32 Index) const;
};

using FInterpCurveFloat = FInterpCurve<float>;
using FInterpCurveVector = FInterpCurve<FVector>;
