#include "Curves/CurveFloat.h"

#include <gtest/gtest.h>

TEST(CurveFloatTest, InterpolationAndExtrapolationModes)
{
    UCurveFloat* Curve = NewObject<UCurveFloat>();
    FRichCurve& C = Curve->FloatCurve;
    C.AddKey(0.f, 0.f);
    C.AddKey(1.f, 10.f, ERichCurveInterpMode::RCIM_Constant);
    C.AddKey(2.f, 20.f, ERichCurveInterpMode::RCIM_Cubic);
    C.AddKey(3.f, 20.f);
    struct FCase
    {
        float Time, Expected;
    };
    const FCase Cases[] = {
        {-1.f, 0.f}, {0.5f, 5.f}, {1.f, 10.f}, {1.9f, 10.f}, {2.f, 20.f}, {2.5f, 20.f}, {3.f, 20.f}, {4.f, 20.f},
    };
    for (const FCase& Case : Cases)
        EXPECT_FLOAT_EQ(Curve->GetFloatValue(Case.Time), Case.Expected) << Case.Time;

    C.PreInfinityExtrap = ERichCurveExtrapolation::RCCE_Linear;
    C.PostInfinityExtrap = ERichCurveExtrapolation::RCCE_Linear;
    EXPECT_FLOAT_EQ(Curve->GetFloatValue(-1.f), -10.f);
    EXPECT_FLOAT_EQ(Curve->GetFloatValue(4.f), 20.f); // flat last cubic key: slope 0

    // Cubic with tangents: a Hermite segment that starts and ends level passes the midpoint halfway.
    FRichCurve S;
    S.AddKey(0.f, 0.f, ERichCurveInterpMode::RCIM_Cubic);
    S.AddKey(2.f, 1.f, ERichCurveInterpMode::RCIM_Cubic);
    EXPECT_FLOAT_EQ(S.Eval(1.f), 0.5f);
    EXPECT_LT(S.Eval(0.2f), 0.1f);
    // Replacing a key at the same time keeps one key.
    S.AddKey(2.f, 3.f);
    EXPECT_EQ(S.Keys.Num(), 2);
    EXPECT_FLOAT_EQ(S.Eval(5.f), 3.f);
    EXPECT_FLOAT_EQ(FRichCurve().Eval(1.f, 4.f), 4.f);
}
