#pragma once
// A path: an actor whose root is a spline rebuilt from designer-drawn points.
#include "Components/SplineComponent.h"
#include "GameFramework/Actor.h"

struct FSplinePointData
{
    REFLECTED_STRUCT(FSplinePointData)
    FVector Translation = FVector::ZeroVector;
    FVector Tangent = FVector(100.f, 0.f, 0.f);
    // Points made without a type curve as the spline's own points do.
    ESplinePointType TangentType = ESplinePointType::Curve;
    bool Selected = false;
};

class APath : public AActor
{
    REFLECTED_CLASS(APath, AActor)
public:
    APath();

    USplineComponent* Spline = nullptr;
    TArray<FSplinePointData> Data;
    ESplineCoordinateSpace CoordinateSpace = ESplineCoordinateSpace::Local;
    bool ClosedLoop = false;
    bool ManagedByManipulatorTools = false;
    bool AllPointsSelected = false;
    float Rotate = 0.f;
    FVector RotateAxis = FVector::ZeroVector;

    // Replaces the spline's points with Data.
    void RebuildSplineFromData();
    void PostLoad() override;
    void PostInitProperties() override;
};
