/*
 * Evaluates keyed curves of floats or vectors whose segments are constant, linear or cubic,
 * optionally with a closing segment from the last point back to the first. AddPoint keeps the
 * points sorted by input, and FindSegment's forward scan relies on that order. AutoSetTangents
 * stores slopes per unit of input and has to run again after points or the loop key change;
 * evaluation multiplies them by the segment's length. Eval and EvalDerivative both locate a
 * segment first, then let the mode of its first point choose the formula.
 */
#include "Math/InterpCurve.h"

namespace
{
// Cubic Hermite blend: A = 0 gives P0 and A = 1 gives P1. The tangents must already be scaled by
// the segment's length.
template <typename T> T CubicInterp(const T& P0, const T& T0, const T& P1, const T& T1, float A)
{
    const float A2 = A * A, A3 = A2 * A;
    return P0 * (2 * A3 - 3 * A2 + 1) + T0 * (A3 - 2 * A2 + A) + T1 * (A3 - A2) + P1 * (-2 * A3 + 3 * A2);
}

// Slope with respect to A, not to the curve's input; the caller divides by the segment's length.
template <typename T> T CubicInterpDerivative(const T& P0, const T& T0, const T& P1, const T& T1, float A)
{
    const float A2 = A * A;
    return P0 * (6 * A2 - 6 * A) + T0 * (3 * A2 - 4 * A + 1) + T1 * (3 * A2 - 2 * A) + P1 * (-6 * A2 + 6 * A);
}

// Auto tangent at a point between Prev and Next, per unit of input.
template <typename T> T AutoTangent(const T& Prev, const T& Next, float PrevTime, float NextTime, float Tension)
{
    // The floor avoids a division by zero when both neighbours share an input. Going from 0 to 10
    // over 4 units with tension 0 gives a slope of 2.5.
    const float Span = FMath::Max(KINDA_SMALL_NUMBER, NextTime - PrevTime);
    return (Next - Prev) * ((1.f - Tension) / Span);
}

float ClampComponent(float Prev, float This, float Next, float Tangent)
{
    // A local extreme keeps the curve from overshooting by levelling off there.
    if ((This >= Prev && This >= Next) || (This <= Prev && This <= Next))
        return 0.f;
    return Tangent;
}

float Clamped(float Prev, float This, float Next, float Tangent)
{
    return ClampComponent(Prev, This, Next, Tangent);
}
FVector Clamped(const FVector& Prev, const FVector& This, const FVector& Next, const FVector& Tangent)
{
    // Each axis is judged alone, so X can level off at its peak while Y keeps moving.
    return {ClampComponent(Prev.X, This.X, Next.X, Tangent.X), ClampComponent(Prev.Y, This.Y, Next.Y, Tangent.Y),
            ClampComponent(Prev.Z, This.Z, Next.Z, Tangent.Z)};
}
} // namespace

template <typename T> int32 FInterpCurve<T>::AddPoint(float InVal, const T& OutVal)
{
    int32 Index = 0;
    // The strict comparison puts a new point in front of existing ones with the same input.
    while (Index < Points.Num() && Points[Index].InVal < InVal)
        ++Index;
    FInterpCurvePoint<T> Point;
    Point.InVal = InVal;
    Point.OutVal = OutVal;
    Points.Insert(Point, Index);
    return Index;
}

template <typename T> void FInterpCurve<T>::SetLoopKey(float InLoopKey)
{
    if (Points.Num() == 0)
        return;
    const float Last = Points.Last().InVal;
    // The key is an absolute input: with the last point at 4, a key of 5 adds a closing segment of
    // length 1. A key at or before the last point removes the loop.
    if (InLoopKey > Last)
    {
        bIsLooped = true;
        LoopKeyOffset = InLoopKey - Last;
    }
    else
        ClearLoopKey();
}

template <typename T> void FInterpCurve<T>::ClearLoopKey()
{
    bIsLooped = false;
    LoopKeyOffset = 0.f;
}

template <typename T> float FInterpCurve<T>::GetMaxInput() const
{
    if (!Points.Num())
        return 0.f;
    return Points.Last().InVal + (bIsLooped ? LoopKeyOffset : 0.f);
}

template <typename T> const FInterpCurvePoint<T>& FInterpCurve<T>::NextPoint(int32 Index) const
{
    return Index + 1 < Points.Num() ? Points[Index + 1] : Points[0];
}

template <typename T> float FInterpCurve<T>::NextInVal(int32 Index) const
{
    return Index + 1 < Points.Num() ? Points[Index + 1].InVal : Points.Last().InVal + LoopKeyOffset;
}

template <typename T> void FInterpCurve<T>::AutoSetTangents(float Tension, bool bStationaryEndpoints)
{
    const int32 N = Points.Num();
    for (int32 i = 0; i < N; ++i)
    {
        FInterpCurvePoint<T>& P = Points[i];
        if (P.InterpMode != CIM_CurveAuto && P.InterpMode != CIM_CurveAutoClamped)
            continue;
        const bool bFirst = i == 0, bLast = i == N - 1;
        T Tangent{};
        if (N < 2 || (!bIsLooped && bStationaryEndpoints && (bFirst || bLast)))
            Tangent = T{};
        else
        {
            // Open ends look at themselves in place of the missing neighbour.
            const T& Prev = bFirst ? (bIsLooped ? Points[N - 1].OutVal : P.OutVal) : Points[i - 1].OutVal;
            // On a loop the last point stands in as the neighbour before the first, placed
            // LoopKeyOffset earlier so that time still increases.
            const float PrevTime = bFirst ? (bIsLooped ? P.InVal - LoopKeyOffset : P.InVal) : Points[i - 1].InVal;
            const T& Next = bLast ? (bIsLooped ? Points[0].OutVal : P.OutVal) : Points[i + 1].OutVal;
            const float NextTime = bLast ? (bIsLooped ? P.InVal + LoopKeyOffset : P.InVal) : Points[i + 1].InVal;
            Tangent = AutoTangent(Prev, Next, PrevTime, NextTime, Tension);
            if (P.InterpMode == CIM_CurveAutoClamped)
                Tangent = Clamped(Prev, P.OutVal, Next, Tangent);
        }
        P.ArriveTangent = Tangent;
        P.LeaveTangent = Tangent;
    }
}

template <typename T>
void FInterpCurve<T>::FindSegment(float InVal, int32& OutIndex, float& OutAlpha, float& OutSpan) const
{
    const int32 N = Points.Num();
    int32 Index = 0;
    while (Index + 1 < N && Points[Index + 1].InVal <= InVal)
        ++Index;
    // At or past the end of an open curve the last real segment is used, giving alpha 1 at the
    // final point. The Max covers a curve with one point; an empty one must not get here.
    if (Index == N - 1 && !bIsLooped)
        Index = FMath::Max(0, N - 2);
    const float Start = Points[Index].InVal;
    OutSpan = NextInVal(Index) - Start;
    OutAlpha = OutSpan > 0.f ? (InVal - Start) / OutSpan : 0.f;
    OutIndex = Index;
}

template <typename T> T FInterpCurve<T>::Eval(float InVal, const T& Default) const
{
    const int32 N = Points.Num();
    if (N == 0)
        return Default;
    if (N == 1 || InVal <= Points[0].InVal)
        return Points[0].OutVal;
    // Input is not wrapped: at the loop key and beyond, a looped curve stays on its first point's
    // value.
    if (InVal >= GetMaxInput())
        return bIsLooped ? Points[0].OutVal : Points.Last().OutVal;
    int32 Index;
    float Alpha, Span;
    FindSegment(InVal, Index, Alpha, Span);
    const FInterpCurvePoint<T>& P0 = Points[Index];
    const FInterpCurvePoint<T>& P1 = NextPoint(Index);
    switch (P0.InterpMode)
    {
    case CIM_Constant:
        return P0.OutVal;
    case CIM_Linear:
        return P0.OutVal + (P1.OutVal - P0.OutVal) * Alpha;
    default:
        return CubicInterp(P0.OutVal, P0.LeaveTangent * Span, P1.OutVal, P1.ArriveTangent * Span, Alpha);
    }
}

template <typename T> T FInterpCurve<T>::EvalDerivative(float InVal, const T& Default) const
{
    const int32 N = Points.Num();
    if (N < 2)
        return Default;
    // Outside the curve this gives the slope at the nearer end, where Eval holds a constant value.
    const float Clamped = FMath::Clamp(InVal, Points[0].InVal, GetMaxInput());
    int32 Index;
    float Alpha, Span;
    FindSegment(Clamped, Index, Alpha, Span);
    if (Span <= 0.f)
        return Default;
    const FInterpCurvePoint<T>& P0 = Points[Index];
    const FInterpCurvePoint<T>& P1 = NextPoint(Index);
    switch (P0.InterpMode)
    {
    case CIM_Constant:
        return T{};
    case CIM_Linear:
        return (P1.OutVal - P0.OutVal) * (1.f / Span);
    default:
        return CubicInterpDerivative(P0.OutVal, P0.LeaveTangent * Span, P1.OutVal, P1.ArriveTangent * Span, Alpha) *
               (1.f / Span);
    }
}

// The template bodies live in this source file, so each type used elsewhere has to be instantiated
// here.
template struct FInterpCurve<float>;
template struct FInterpCurve<FVector>;
