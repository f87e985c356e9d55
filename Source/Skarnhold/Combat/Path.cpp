/*
 * Keeps a path actor's root spline in step with its stored point list, rebuilding it after loading
 * and refreshing it once properties are initialised.
 */
#include "Combat/Path.h"

void FSplinePointData::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(Translation), EditRW)
        .Property(REFLECT_FIELD(Tangent), EditRW)
        .Property(REFLECT_FIELD(TangentType), EditRW)
        .Property(REFLECT_FIELD(Selected), EditRW);
}

void APath::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Class.Property(REFLECT_MEMBER(Spline), CPF_BlueprintReadWrite)
        .Property(REFLECT_MEMBER(Data), EditRW)
        .Property(REFLECT_MEMBER(CoordinateSpace), EditRW)
        .Property(REFLECT_MEMBER(ClosedLoop), EditRW)
        .Property(REFLECT_MEMBER(ManagedByManipulatorTools), EditRW)
        .Property(REFLECT_MEMBER(AllPointsSelected), EditRW)
        .Property(REFLECT_MEMBER(Rotate), EditRW)
        .Property(REFLECT_MEMBER(RotateAxis), EditRW);
}

APath::APath()
{
    Spline = CreateDefaultSubobject<USplineComponent>(TEXT("Spline"));
    RootComponent = Spline;
    Rotate = 0.f;
}

// Existing points are cleared first, so calling this again does not double them; empty Data leaves
// a spline without points.
void APath::RebuildSplineFromData()
{
    if (!Spline)
        return;
    Spline->ClearSplinePoints();
    for (int32 i = 0; i < Data.Num(); ++i)
    {
        const FSplinePointData& Point = Data[i];
        Spline->AddSplinePoint(Point.Translation, CoordinateSpace);
        // The point must already exist at index i, and its type is set last because setting a
        // tangent turns the point into a custom-tangent curve.
        Spline->SetTangentAtSplinePoint(i, Point.Tangent, CoordinateSpace);
        Spline->SetSplinePointType(i, Point.TangentType);
    }
    Spline->SetClosedLoop(ClosedLoop);
    Spline->bSplineHasBeenEdited = true;
}

void APath::PostLoad()
{
    Super::PostLoad();
    RebuildSplineFromData();
}

// UpdateSpline recomputes the length table that distance lookups read; the points themselves stay
// as they are.
void APath::PostInitProperties()
{
    Super::PostInitProperties();
    // The spline's points were copied from the class defaults after the spline itself was initialised.
    if (Spline)
        Spline->UpdateSpline();
}
