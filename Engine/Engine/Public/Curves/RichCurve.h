#pragma once
// A float curve over time: keys with linear, constant or cubic interpolation, and constant or linear
// extrapolation before the first and after the last key.
#include "CoreUObject.h"

REFLECTED_ENUM(ERichCurveInterpMode, RCIM_Linear, RCIM_Constant, RCIM_Cubic, RCIM_None)
REFLECTED_ENUM(ERichCurveExtrapolation, RCCE_Cycle, RCCE_CycleWithOffset, RCCE_Oscillate, RCCE_Linear, RCCE_Constant,
               RCCE_None)

struct FRichCurveKey
{
    REFLECTED_STRUCT(FRichCurveKey)
    FRichCurveKey() = default;
    FRichCurveKey(float InTime, float InValue, ERichCurveInterpMode InMode = ERichCurveInterpMode::RCIM_Linear)
        : InterpMode(InMode), Time(InTime), Value(InValue)
    {
    }
    ERichCurveInterpMode InterpMode = ERichCurveInterpMode::RCIM_Linear;
    float Time = 0.f;
    float Value = 0.f;
    // Slopes in value per second.
    float ArriveTangent = 0.f;
    float LeaveTangent = 0.f;
};

struct FRichCurve
{
    REFLECTED_STRUCT(FRichCurve)
    ERichCurveExtrapolation PreInfinityExtrap = ERichCurveExtrapolation::RCCE_Constant;
    ERichCurveExtrapolation PostInfinityExtrap = ERichCurveExtrapolation::RCCE_Constant;
    // Sorted by time.
    TArray<FRichCurveKey> Keys;

    // Adds a key, keeping the keys sorted; a key at an existing time replaces that key's value.
    void AddKey(float Time, float Value, ERichCurveInterpMode Mode = ERichCurveInterpMode::RCIM_Linear);
    // Only constant and linear extrapolation are supported; other modes extrapolate as constant.
    float Eval(float Time, float DefaultValue = 0.f) const;
    void GetTimeRange(float& OutMin, float& OutMax) const;
};
