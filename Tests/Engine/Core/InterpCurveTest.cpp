/*
 * Evaluates one small curve in its linear, constant, automatic and looped forms against values
 * that can be worked out by hand. A helper builds the same three points for each mode, so the
 * results differ only by interpolation.
 */
#include "Math/InterpCurve.h"

#include <gtest/gtest.h>

namespace
{
FInterpCurveVector ThreePoints(EInterpCurveMode Mode)
{
    FInterpCurveVector Curve;
    Curve.AddPoint(0.f, FVector(0, 0, 0));
    Curve.AddPoint(1.f, FVector(100, 0, 0));
    Curve.AddPoint(2.f, FVector(100, 100, 0));
    for (auto& P : Curve.Points)
        P.InterpMode = Mode;
    // Runs last so that it works on the final points and modes.
    Curve.AutoSetTangents(0.f, false);
    return Curve;
}
} // namespace

TEST(InterpCurveTest, LinearConstantAndCurvedSegments)
{
    const FInterpCurveVector Linear = ThreePoints(CIM_Linear);
    EXPECT_TRUE(Linear.Eval(0.5f).Equals(FVector(50, 0, 0)));
    // A quarter of the way from (100, 0, 0) to (100, 100, 0).
    EXPECT_TRUE(Linear.Eval(1.25f).Equals(FVector(100, 25, 0)));
    EXPECT_TRUE(Linear.Eval(-1.f).Equals(FVector(0, 0, 0)));    // clamped before the start
    EXPECT_TRUE(Linear.Eval(9.f).Equals(FVector(100, 100, 0))); // and after the end
    EXPECT_TRUE(Linear.EvalDerivative(0.5f).Equals(FVector(100, 0, 0)));

    const FInterpCurveVector Constant = ThreePoints(CIM_Constant);
    EXPECT_TRUE(Constant.Eval(0.99f).Equals(FVector(0, 0, 0)));
    // A constant segment holds its left point's value until the next key.
    EXPECT_TRUE(Constant.Eval(1.5f).Equals(FVector(100, 0, 0)));

    // Auto tangents: the middle point's is half the span between its neighbours; open ends look one way.
    const FInterpCurveVector Auto = ThreePoints(CIM_CurveAuto);
    EXPECT_TRUE(Auto.Points[1].LeaveTangent.Equals(FVector(50, 50, 0)));
    EXPECT_TRUE(Auto.Points[0].LeaveTangent.Equals(FVector(100, 0, 0)));
    EXPECT_TRUE(Auto.Eval(1.f).Equals(FVector(100, 0, 0)));
    EXPECT_TRUE(Auto.EvalDerivative(1.f).Equals(FVector(50, 50, 0)));
}

TEST(InterpCurveTest, ClosedLoopRunsBackToTheFirstPoint)
{
    FInterpCurveVector Curve = ThreePoints(CIM_Linear);
    // The loop key adds a closing segment from key 2 to key 3. Input 2.5 is halfway from (100,
    // 100, 0) back to the origin, hence (50, 50, 0).
    Curve.SetLoopKey(3.f);
    EXPECT_FLOAT_EQ(Curve.GetMaxInput(), 3.f);
    EXPECT_TRUE(Curve.Eval(2.5f).Equals(FVector(50, 50, 0)));
    EXPECT_TRUE(Curve.Eval(3.f).Equals(FVector(0, 0, 0)));
    FInterpCurveVector Empty;
    // With no points to evaluate, the caller's default comes back.
    EXPECT_TRUE(Empty.Eval(1.f, FVector(7, 7, 7)).Equals(FVector(7, 7, 7)));
}
