/*
 * Keeps a list of editable points and derives two curves from it: SplineInfo, which maps an input
 * key to a position, and SplineReparamTable, which maps a distance travelled to an input key. The
 * editing methods change the points and call UpdateSpline, which rebuilds both curves and copies
 * the resulting tangents back into the points. Queries by distance go through the table to a key
 * and then evaluate SplineInfo. Points, tangents and distances are in component space, and results
 * are converted to world space only on request, so the component's scale does not change a
 * distance.
 */
#include "Components/SplineComponent.h"

namespace
{
EInterpCurveMode ModeOf(ESplinePointType Type)
{
    switch (Type)
    {
    case ESplinePointType::Linear:
        return CIM_Linear;
    case ESplinePointType::Constant:
        return CIM_Constant;
    case ESplinePointType::CurveClamped:
        return CIM_CurveAutoClamped;
    case ESplinePointType::CurveCustomTangent:
        return CIM_CurveUser;
    // The remaining types get automatic tangents, which AutoSetTangents works out from the
    // neighbouring points.
    default:
        return CIM_CurveAuto;
    }
}
} // namespace

void FSplineCurvePoint::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(Position), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(ArriveTangent), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(LeaveTangent), CPF_EditAnywhere)
        .Property(REFLECT_FIELD(Type), CPF_EditAnywhere);
}

void USplineComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(SplinePoints), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(bClosedLoop), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(bStationaryEndpoints), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(bSplineHasBeenEdited), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(ReparamStepsPerSegment), CPF_EditAnywhere)
        .Function(REFLECT_MEMBER(ClearSplinePoints))
        .Function(REFLECT_MEMBER(AddSplinePoint), {TEXT("Position"), TEXT("CoordinateSpace")})
        .Function(REFLECT_MEMBER(SetTangentAtSplinePoint),
                  {TEXT("PointIndex"), TEXT("InTangent"), TEXT("CoordinateSpace")})
        .Function(REFLECT_MEMBER(SetSplinePointType), {TEXT("PointIndex"), TEXT("Type")})
        .Function(REFLECT_MEMBER(SetClosedLoop), {TEXT("bInClosedLoop")})
        .Function(REFLECT_MEMBER(GetSplineLength), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetLocationAtDistanceAlongSpline), {TEXT("Distance"), TEXT("CoordinateSpace")},
                  FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

USplineComponent::USplineComponent()
{
    // A plain shape: it neither collides nor ticks.
    SetCollisionEnabled(ECollisionEnabled::NoCollision);
}

void USplineComponent::PostInitProperties()
{
    Super::PostInitProperties();
    // Builds the curves from the points the object starts with. RebuildCurve is enough here, as
    // the tangents are not to be written back into the points.
    RebuildCurve();
}

void USplineComponent::ClearSplinePoints()
{
    SplinePoints.Empty();
    UpdateSpline();
}

void USplineComponent::AddSplinePoint(const FVector& Position, ESplineCoordinateSpace CoordinateSpace)
{
    FSplineCurvePoint Point;
    // Points are stored in component space so that the spline follows the component when it moves.
    // Each call rebuilds the whole curve, so the cost of adding many points one by one grows with
    // their number.
    Point.Position = CoordinateSpace == ESplineCoordinateSpace::World
                         ? GetComponentTransform().InverseTransformPosition(Position)
                         : Position;
    SplinePoints.Add(Point);
    UpdateSpline();
}

void USplineComponent::SetTangentAtSplinePoint(int32 PointIndex, const FVector& InTangent,
                                               ESplineCoordinateSpace CoordinateSpace)
{
    if (!SplinePoints.IsValidIndex(PointIndex))
        return;
    // A tangent is a direction with a length and not a place, so it is converted as a vector,
    // without the component's location.
    const FVector Local = CoordinateSpace == ESplineCoordinateSpace::World
                              ? GetComponentTransform().InverseTransformVector(InTangent)
                              : InTangent;
    FSplineCurvePoint& Point = SplinePoints[PointIndex];
    Point.ArriveTangent = Local;
    Point.LeaveTangent = Local;
    // The type has to change along with the values: under an automatic type, the rebuild in
    // UpdateSpline would replace the tangents just set.
    Point.Type = ESplinePointType::CurveCustomTangent;
    UpdateSpline();
}

void USplineComponent::SetSplinePointType(int32 PointIndex, ESplinePointType Type)
{
    if (!SplinePoints.IsValidIndex(PointIndex))
        return;
    SplinePoints[PointIndex].Type = Type;
    UpdateSpline();
}

void USplineComponent::SetClosedLoop(bool bInClosedLoop)
{
    bClosedLoop = bInClosedLoop;
    UpdateSpline();
}

// To be called after each change of the points or the loop flag. The copy below relies on
// SplineInfo holding one point per spline point in the same order, which RebuildCurve ensures by
// adding them with keys 0, 1, 2 and so on.
void USplineComponent::UpdateSpline()
{
    RebuildCurve();
    // Auto tangents are part of the stored shape.
    for (int32 i = 0; i < SplinePoints.Num(); ++i)
    {
        SplinePoints[i].ArriveTangent = SplineInfo.Points[i].ArriveTangent;
        SplinePoints[i].LeaveTangent = SplineInfo.Points[i].LeaveTangent;
    }
}

// Builds both curves from the points and leaves the points unchanged. The order matters: tangents
// must be final before any length is measured, since SegmentLength integrates the derivative they
// shape.
void USplineComponent::RebuildCurve()
{
    SplineInfo.Reset();
    for (int32 i = 0; i < SplinePoints.Num(); ++i)
    {
        const int32 Index = SplineInfo.AddPoint(static_cast<float>(i), SplinePoints[i].Position);
        FInterpCurvePoint<FVector>& P = SplineInfo.Points[Index];
        P.ArriveTangent = SplinePoints[i].ArriveTangent;
        P.LeaveTangent = SplinePoints[i].LeaveTangent;
        P.InterpMode = ModeOf(SplinePoints[i].Type);
    }
    // The loop key lies one past the last point: with 4 points at keys 0 to 3, key 4 is point 0
    // again and the closing segment runs from 3 to 4. A single point has nothing to close.
    if (bClosedLoop && SplinePoints.Num() > 1)
        SplineInfo.SetLoopKey(static_cast<float>(SplinePoints.Num()));
    SplineInfo.AutoSetTangents(0.f, bStationaryEndpoints);

    // Distance -> input key, sampled ReparamStepsPerSegment times per segment.
    SplineReparamTable.Reset();
    // Four points give 3 segments when open and 4 when closed. An empty open spline gives -1, and
    // the loop below does not run.
    const int32 NumSegments = bClosedLoop ? SplinePoints.Num() : SplinePoints.Num() - 1;
    const int32 Steps = FMath::Max(1, ReparamStepsPerSegment);
    float Distance = 0.f;
    // The first row is there even without segments, so an empty or single-point spline has length
    // 0 and key 0.
    SplineReparamTable.AddPoint(0.f, 0.f);
    for (int32 Segment = 0; Segment < NumSegments && SplinePoints.Num() > 1; ++Segment)
        for (int32 Step = 1; Step <= Steps; ++Step)
        {
            // For two linear points 100 apart and 10 steps, step 5 runs from 0.4 to 0.5 and adds
            // the row distance 50, key 0.5. The last step ends at exactly 1, so each segment
            // closes on a whole key.
            const float From = static_cast<float>(Step - 1) / Steps, To = static_cast<float>(Step) / Steps;
            Distance += SegmentLength(Segment, From, To);
            FInterpCurvePoint<float> Point;
            Point.InVal = Distance;
            Point.OutVal = Segment + To;
            Point.InterpMode = CIM_Linear;
            // Distance never decreases, so rows can be appended without a sorted insert. This also
            // fixes their positions: point n is at row n * Steps, which
            // GetDistanceAlongSplineAtSplinePoint counts on.
            SplineReparamTable.Points.Add(Point);
        }
}

float USplineComponent::SegmentLength(int32 Index, float FromAlpha, float ToAlpha) const
{
    // Five-point Gauss-Legendre over the speed; exact for linear segments.
    static const float Nodes[5][2] = {{0.f, 0.5688889f},
                                      {-0.5384693f, 0.4786287f},
                                      {0.5384693f, 0.4786287f},
                                      {-0.9061798f, 0.2369269f},
                                      {0.9061798f, 0.2369269f}};
    // Maps the nodes from -1..1 onto the wanted part of the segment. From 0.2 to 0.4, Half is 0.1
    // and Mid is 0.3; at a constant speed of 100 the weights, which add up to 2, give 100 * 2 *
    // 0.1 = 20.
    const float Half = 0.5f * (ToAlpha - FromAlpha);
    const float Mid = 0.5f * (ToAlpha + FromAlpha);
    float Length = 0.f;
    for (const auto& Node : Nodes)
        Length += SplineInfo.EvalDerivative(Index + Mid + Half * Node[0]).Size() * Node[1];
    return Length * Half;
}

float USplineComponent::GetSplineLength() const
{
    return SplineReparamTable.Points.Num() ? SplineReparamTable.Points.Last().InVal : 0.f;
}

float USplineComponent::GetInputKeyAtDistanceAlongSpline(float Distance) const
{
    // Distances outside the spline are held at its ends and do not wrap, even on a closed loop.
    // There, anything past the full length gives the loop key, which is the first point again.
    return SplineReparamTable.Eval(FMath::Clamp(Distance, 0.f, GetSplineLength()), 0.f);
}

float USplineComponent::GetDistanceAlongSplineAtSplinePoint(int32 PointIndex) const
{
    const int32 Steps = FMath::Max(1, ReparamStepsPerSegment);
    // With 10 steps, point 2 is at row 20. The step count must be clamped as in RebuildCurve and
    // must not have changed since the last rebuild. On a closed loop, the index one past the last
    // point gives the full length.
    const int32 Row = PointIndex * Steps;
    return SplineReparamTable.Points.IsValidIndex(Row) ? SplineReparamTable.Points[Row].InVal : GetSplineLength();
}

FVector USplineComponent::GetLocationAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace CoordinateSpace) const
{
    const FVector Local = SplineInfo.Eval(GetInputKeyAtDistanceAlongSpline(Distance), FVector::ZeroVector);
    return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().TransformPosition(Local) : Local;
}

FVector USplineComponent::GetTangentAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace CoordinateSpace) const
{
    // This is the change of position per input key, so its length varies along the spline and is
    // not 1. Use GetDirectionAtDistanceAlongSpline for a unit vector.
    const FVector Local = SplineInfo.EvalDerivative(GetInputKeyAtDistanceAlongSpline(Distance), FVector::ZeroVector);
    return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().TransformVector(Local) : Local;
}

FVector USplineComponent::GetDirectionAtDistanceAlongSpline(float Distance,
                                                            ESplineCoordinateSpace CoordinateSpace) const
{
    // Normalised after the conversion to world space, because the component's scale would change
    // the length again. Where the tangent is close to zero the result is the zero vector.
    return GetTangentAtDistanceAlongSpline(Distance, CoordinateSpace).GetSafeNormal();
}

FRotator USplineComponent::GetRotationAtDistanceAlongSpline(float Distance,
                                                            ESplineCoordinateSpace CoordinateSpace) const
{
    // A direction fixes pitch and yaw only, so the roll is 0.
    return GetDirectionAtDistanceAlongSpline(Distance, CoordinateSpace).Rotation();
}

FVector USplineComponent::GetScaleAtDistanceAlongSpline(float Distance) const
{
    (void)Distance;
    return FVector(1.f);
}

FVector USplineComponent::GetLocationAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace CoordinateSpace) const
{
    // An invalid index gives the zero vector in either space; for World that is the world origin
    // and not the component's location.
    if (!SplinePoints.IsValidIndex(PointIndex))
        return FVector::ZeroVector;
    const FVector Local = SplinePoints[PointIndex].Position;
    return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().TransformPosition(Local) : Local;
}

FVector USplineComponent::GetTangentAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace CoordinateSpace) const
{
    if (!SplinePoints.IsValidIndex(PointIndex))
        return FVector::ZeroVector;
    // Where a point's two tangents differ, this is the one leading into the next segment. It is
    // read from SplineInfo, so it reflects the last rebuild.
    const FVector Local = SplineInfo.Points[PointIndex].LeaveTangent;
    return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().TransformVector(Local) : Local;
}
