/*
 * Stores float curves as timed keys and evaluates them at a given time. AddKey keeps Keys in
 * ascending time order with one key per time, and GetTimeRange and Eval read the array on that
 * understanding. Eval handles empty and single-key curves first, then times outside the keys,
 * where EndSlope may supply a slope, and last the segment between two neighbouring keys. The
 * earlier key of a segment decides how it is interpolated.
 */
#include "Curves/CurveFloat.h"

void FRichCurveKey::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(InterpMode), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(Time), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(Value), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(ArriveTangent), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(LeaveTangent), CPF_EditAnywhere);
}

void FRichCurve::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(PreInfinityExtrap), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(PostInfinityExtrap), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(Keys), CPF_EditAnywhere);
}

void UCurveFloat::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(FloatCurve), CPF_EditAnywhere)
        .Function(REFLECT_MEMBER(GetFloatValue), {TEXT("InTime")}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

void FRichCurve::AddKey(float Time, float Value, ERichCurveInterpMode Mode)
{
    int32 Index = 0;
    while (Index < Keys.Num() && Keys[Index].Time < Time)
        ++Index;
    // The comparison is exact, so times that differ by a rounding error become two keys.
    // Overwriting leaves the old key's tangents as they were.
    if (Index < Keys.Num() && Keys[Index].Time == Time)
    {
        Keys[Index].Value = Value;
        Keys[Index].InterpMode = Mode;
        return;
    }
    Keys.Insert(FRichCurveKey(Time, Value, Mode), Index);
}

void FRichCurve::GetTimeRange(float& OutMin, float& OutMax) const
{
    OutMin = Keys.Num() ? Keys[0].Time : 0.f;
    OutMax = Keys.Num() ? Keys.Last().Time : 0.f;
}

namespace
{
// Slope a linear extrapolation continues with, at the first (bEnd false) or last key.
float EndSlope(const TArray<FRichCurveKey>& Keys, bool bEnd)
{
    // Needs at least two keys, because the neighbour is read unchecked; Eval returns earlier for
    // shorter curves.
    const FRichCurveKey& Key = bEnd ? Keys.Last() : Keys[0];
    const FRichCurveKey& Neighbour = bEnd ? Keys[Keys.Num() - 2] : Keys[1];
    const FRichCurveKey& SegmentStart = bEnd ? Neighbour : Key;
    if (SegmentStart.InterpMode == ERichCurveInterpMode::RCIM_Cubic)
        return bEnd ? Key.ArriveTangent : Key.LeaveTangent;
    if (SegmentStart.InterpMode == ERichCurveInterpMode::RCIM_Constant)
        return 0.f;
    // Both differences change sign together, so one formula serves both ends: keys (0, 0) and (2,
    // 4) give -4 / -2 = 2 at the start and 4 / 2 = 2 at the end.
    const float Dt = Key.Time - Neighbour.Time;
    return Dt != 0.f ? (Key.Value - Neighbour.Value) / Dt : 0.f;
}
} // namespace

float FRichCurve::Eval(float Time, float DefaultValue) const
{
    const int32 N = Keys.Num();
    if (N == 0)
        return DefaultValue;
    if (N == 1)
        return Keys[0].Value;
    if (Time <= Keys[0].Time)
        return PreInfinityExtrap == ERichCurveExtrapolation::RCCE_Linear
                   ? Keys[0].Value + (Time - Keys[0].Time) * EndSlope(Keys, false)
                   : Keys[0].Value;
    if (Time >= Keys.Last().Time)
        return PostInfinityExtrap == ERichCurveExtrapolation::RCCE_Linear
                   ? Keys.Last().Value + (Time - Keys.Last().Time) * EndSlope(Keys, true)
                   : Keys.Last().Value;
    int32 i = 0;
    // Time lies before the last key here, so the loop stops before i + 1 runs past the array.
    while (Keys[i + 1].Time <= Time)
        ++i;
    const FRichCurveKey& A = Keys[i];
    const FRichCurveKey& B = Keys[i + 1];
    const float Dt = B.Time - A.Time;
    const float Alpha = Dt > 0.f ? (Time - A.Time) / Dt : 0.f;
    switch (A.InterpMode)
    {
    case ERichCurveInterpMode::RCIM_Constant:
        return A.Value;
    case ERichCurveInterpMode::RCIM_Cubic:
    {
        // Hermite with the tangents scaled to the segment.
        const float A2 = Alpha * Alpha, A3 = A2 * Alpha;
        // Halfway through a segment the values weigh 0.5 each and the scaled tangents 0.125 and
        // -0.125.
        return A.Value * (2 * A3 - 3 * A2 + 1) + A.LeaveTangent * Dt * (A3 - 2 * A2 + Alpha) +
               B.ArriveTangent * Dt * (A3 - A2) + B.Value * (-2 * A3 + 3 * A2);
    }
    default:
        return A.Value + (B.Value - A.Value) * Alpha;
    }
}
