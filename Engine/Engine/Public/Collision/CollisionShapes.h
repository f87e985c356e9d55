#pragma once
// Collision shapes in world space and the exact tests between them. Each shape is a core (a point, a segment
// or a box) grown by a radius: a sphere is a point, a capsule a segment, a box a box with radius 0.
#include "CoreMinimal.h"

// An axis-aligned box.
struct FCollisionBounds
{
    FVector Min;
    FVector Max;
    bool Intersects(const FCollisionBounds& Other) const
    {
        return Min.X <= Other.Max.X && Max.X >= Other.Min.X && Min.Y <= Other.Max.Y && Max.Y >= Other.Min.Y &&
               Min.Z <= Other.Max.Z && Max.Z >= Other.Min.Z;
    }
    FCollisionBounds ExpandBy(float Amount) const { return {Min - FVector(Amount), Max + FVector(Amount)}; }
    static FCollisionBounds Union(const FCollisionBounds& A, const FCollisionBounds& B);
};

struct FWorldCollisionShape
{
    enum class EKind : uint8
    {
        Sphere,
        Capsule,
        Box,
    };
    EKind Kind = EKind::Sphere;
    FVector Center;
    FQuat Rotation;
    // Sphere and capsule radius.
    float Radius = 0.f;
    // Capsule: half the length of its core segment (half height less the radius).
    float SegmentHalfLength = 0.f;
    // Box: half extents along its own axes.
    FVector Extent;
    // The rotation's forward, right and up axes (a capsule keeps only its up axis), worked out once when the shape
    // is made rather than at every test against it.
    FVector Axes[3];

    static FWorldCollisionShape MakeSphere(const FVector& Center, float Radius);
    static FWorldCollisionShape MakeCapsule(const FVector& Center, const FQuat& Rotation, float Radius,
                                            float HalfHeight);
    static FWorldCollisionShape MakeBox(const FVector& Center, const FQuat& Rotation, const FVector& Extent);

    FCollisionBounds GetBounds() const;
    // Whether every test against the two shapes answers the same: what the tests read is the same, bit for bit (a
    // capsule turned about its own axis is the same capsule).
    bool HasSameGeometry(const FWorldCollisionShape& Other) const;
};

// The result of sweeping one shape along a straight line against another.
struct FShapeSweepHit
{
    // Fraction of the move at first contact; 0 when the shapes overlap at the start.
    float Time = 1.f;
    bool bStartPenetrating = false;
    // Points away from the other shape, towards the moving one.
    FVector Normal;
    // The contact point on the other shape's surface.
    FVector ImpactPoint;
};

// Distances of segments and boxes, and the first touch of a moving point (a sphere's centre or a line) with a
// point, segment or box, or of a moving segment with a point, come in closed form. A capsule or box moving against
// a segment or box searches along the move for its first touch.
namespace FCollisionGeometry
{
bool ShapesOverlap(const FWorldCollisionShape& A, const FWorldCollisionShape& B);
// Moves Moving by Delta; false when it never touches Target on the way. The time is the last one at which the
// shapes are still more than a thousandth of a unit apart.
bool SweepShape(const FWorldCollisionShape& Moving, const FVector& Delta, const FWorldCollisionShape& Target,
                FShapeSweepHit& OutHit);

// The same answers found by searching along segments and moves alone: the slow, plainly right forms the closed
// ones are held to in the tests.
namespace BySearch
{
bool ShapesOverlap(const FWorldCollisionShape& A, const FWorldCollisionShape& B);
bool SweepShape(const FWorldCollisionShape& Moving, const FVector& Delta, const FWorldCollisionShape& Target,
                FShapeSweepHit& OutHit);
} // namespace BySearch
} // namespace FCollisionGeometry
