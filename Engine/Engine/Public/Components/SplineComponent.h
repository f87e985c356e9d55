#pragma once
// A spline through points in the component's space, with arc length by a reparameterisation table: distances
// along the spline map to input keys, so positions can be asked for by distance.
#include "Components/PrimitiveComponent.h"
#include "Math/InterpCurve.h"

REFLECTED_ENUM(ESplinePointType, Linear, Curve, Constant, CurveClamped, CurveCustomTangent)
REFLECTED_ENUM(ESplineCoordinateSpace, Local, World)

// One point as stored: reflected, so spawned splines copy their shape from the class defaults.
struct FSplineCurvePoint
{
    REFLECTED_STRUCT(FSplineCurvePoint)
    FVector Position;
    FVector ArriveTangent;
    FVector LeaveTangent;
    ESplinePointType Type = ESplinePointType::Curve;
};

class USplineComponent : public UPrimitiveComponent
{
    REFLECTED_CLASS(USplineComponent, UPrimitiveComponent)
public:
    USplineComponent();

    TArray<FSplineCurvePoint> SplinePoints;
    bool bClosedLoop = false;
    // Open ends get zero auto tangents instead of facing their neighbour.
    bool bStationaryEndpoints = false;
    bool bSplineHasBeenEdited = false;
    int32 ReparamStepsPerSegment = 10;

    void ClearSplinePoints();
    void AddSplinePoint(const FVector& Position, ESplineCoordinateSpace CoordinateSpace);
    // A tangent set by hand makes the point's tangents custom.
    void SetTangentAtSplinePoint(int32 PointIndex, const FVector& InTangent, ESplineCoordinateSpace CoordinateSpace);
    void SetSplinePointType(int32 PointIndex, ESplinePointType Type);
    void SetClosedLoop(bool bInClosedLoop);
    bool IsClosedLoop() const { return bClosedLoop; }
    // Rebuilds tangents and the distance table after a change of points.
    void UpdateSpline();

    int32 GetNumberOfSplinePoints() const { return SplinePoints.Num(); }
    float GetSplineLength() const;
    float GetInputKeyAtDistanceAlongSpline(float Distance) const;
    float GetDistanceAlongSplineAtSplinePoint(int32 PointIndex) const;
    // Distances are clamped to [0, length].
    FVector GetLocationAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace CoordinateSpace) const;
    FVector GetDirectionAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace CoordinateSpace) const;
    FVector GetTangentAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace CoordinateSpace) const;
    FRotator GetRotationAtDistanceAlongSpline(float Distance, ESplineCoordinateSpace CoordinateSpace) const;
    FVector GetScaleAtDistanceAlongSpline(float Distance) const;
    FVector GetLocationAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace CoordinateSpace) const;
    FVector GetTangentAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace CoordinateSpace) const;

    const FInterpCurveVector& GetSplineCurve() const { return SplineInfo; }
    void PostInitProperties() override;

private:
    void RebuildCurve();
    float SegmentLength(int32 Index, float FromAlpha, float ToAlpha) const;

    // Derived from SplinePoints by UpdateSpline.
    FInterpCurveVector SplineInfo;
    FInterpCurveFloat SplineReparamTable;
};
