/*
 * Wraps a rich curve as an object, forwarding both queries to it.
 */
#pragma once
#include "Curves/RichCurve.h"

// A float-curve asset.
class UCurveFloat : public UObject
{
    REFLECTED_CLASS(UCurveFloat, UObject)
public:
    FRichCurve FloatCurve;
    // Eval's DefaultValue stays at 0 here.
    float GetFloatValue(float InTime) const { return FloatCurve.Eval(InTime); }
    void GetTimeRange(float& MinTime, float& MaxTime) const { FloatCurve.GetTimeRange(MinTime, MaxTime); }
};
