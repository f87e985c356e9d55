#include "Collision/CollisionShapes.h"

#include <algorithm>
#include <cmath>

namespace
{
// A shape's core: a point, a segment or an oriented box, and the radius it is grown by.
struct FCore
{
    enum class EType : uint8
    {
        Point,
        Segment,
        Box,
    };
    EType Type = EType::Point;
    FVector A; // point, or segment start
    FVector B; // segment end
    FVector Center;
    FVector Axes[3];
    FVector Extent;
    float Radius = 0.f;

    bool IsBox() const { return Type == EType::Box; }
    FCore Translated(const FVector& Offset) const
    {
        FCore Out = *this;
        Out.A += Offset;
        Out.B += Offset;
        Out.Center += Offset;
        return Out;
    }
};

bool IsFinitePoint(const FVector& P)
{
    return FMath::IsFinite(P.X) && FMath::IsFinite(P.Y) && FMath::IsFinite(P.Z);
}

FCore MakeCore(const FWorldCollisionShape& Shape)
{
    FCore Core;
    Core.Radius = Shape.Radius;
    switch (Shape.Kind)
    {
    case FWorldCollisionShape::EKind::Sphere:
        Core.Type = FCore::EType::Point;
        Core.A = Core.B = Shape.Center;
        break;
    case FWorldCollisionShape::EKind::Capsule:
    {
        const FVector& Up = Shape.Axes[2];
        Core.Type = Shape.SegmentHalfLength > 0.f ? FCore::EType::Segment : FCore::EType::Point;
        Core.A = Shape.Center - Up * Shape.SegmentHalfLength;
        Core.B = Shape.Center + Up * Shape.SegmentHalfLength;
        break;
    }
    case FWorldCollisionShape::EKind::Box:
        Core.Type = FCore::EType::Box;
        Core.Radius = 0.f;
        Core.Center = Shape.Center;
        Core.Axes[0] = Shape.Axes[0];
        Core.Axes[1] = Shape.Axes[1];
        Core.Axes[2] = Shape.Axes[2];
        Core.Extent = Shape.Extent;
        break;
    }
    return Core;
}

// Closest points of two segments (a point is a segment of length 0).
float SegmentSegmentDistance(const FVector& P1, const FVector& Q1, const FVector& P2, const FVector& Q2, FVector& OutC1,
                             FVector& OutC2)
{
    const FVector D1 = Q1 - P1;
    const FVector D2 = Q2 - P2;
    const FVector R = P1 - P2;
    const float A = D1 | D1;
    const float E = D2 | D2;
    const float F = D2 | R;
    float S = 0.f;
    float T = 0.f;
    const float Eps = 1e-12f;
    if (A <= Eps && E <= Eps)
    {
        S = T = 0.f;
    }
    else if (A <= Eps)
    {
        T = FMath::Clamp(F / E, 0.f, 1.f);
    }
    else
    {
        const float C = D1 | R;
        if (E <= Eps)
        {
            S = FMath::Clamp(-C / A, 0.f, 1.f);
        }
        else
        {
            const float B = D1 | D2;
            const float Denom = A * E - B * B;
            S = Denom > Eps ? FMath::Clamp((B * F - C * E) / Denom, 0.f, 1.f) : 0.f;
            T = (B * S + F) / E;
            if (T < 0.f)
            {
                T = 0.f;
                S = FMath::Clamp(-C / A, 0.f, 1.f);
            }
            else if (T > 1.f)
            {
                T = 1.f;
                S = FMath::Clamp((B - C) / A, 0.f, 1.f);
            }
        }
    }
    OutC1 = P1 + D1 * S;
    OutC2 = P2 + D2 * T;
    return (OutC1 - OutC2).Size();
}

FVector ToBoxLocal(const FCore& Box, const FVector& P)
{
    const FVector D = P - Box.Center;
    return {D | Box.Axes[0], D | Box.Axes[1], D | Box.Axes[2]};
}

FVector FromBoxLocal(const FCore& Box, const FVector& L)
{
    return Box.Center + Box.Axes[0] * L.X + Box.Axes[1] * L.Y + Box.Axes[2] * L.Z;
}

// The distance alone, for searches that only compare distances: the same arithmetic as with the closest point, so
// the two agree to the bit.
inline float PointBoxGap(const FVector& P, const FCore& Box)
{
    const FVector L = ToBoxLocal(Box, P);
    const FVector C(FMath::Clamp(L.X, -Box.Extent.X, Box.Extent.X), FMath::Clamp(L.Y, -Box.Extent.Y, Box.Extent.Y),
                    FMath::Clamp(L.Z, -Box.Extent.Z, Box.Extent.Z));
    return (L - C).Size();
}

float PointBoxDistance(const FVector& P, const FCore& Box, FVector& OutClosest)
{
    const FVector L = ToBoxLocal(Box, P);
    const FVector C(FMath::Clamp(L.X, -Box.Extent.X, Box.Extent.X), FMath::Clamp(L.Y, -Box.Extent.Y, Box.Extent.Y),
                    FMath::Clamp(L.Z, -Box.Extent.Z, Box.Extent.Z));
    OutClosest = FromBoxLocal(Box, C);
    return (L - C).Size();
}

// The outward normal of the box face nearest to P (P may be inside).
FVector BoxSurfaceNormal(const FCore& Box, const FVector& P)
{
    const FVector L = ToBoxLocal(Box, P);
    FVector Out;
    bool bOutside = false;
    for (int32 i = 0; i < 3; ++i)
    {
        if (L[i] > Box.Extent[i])
        {
            Out[i] = L[i] - Box.Extent[i];
            bOutside = true;
        }
        else if (L[i] < -Box.Extent[i])
        {
            Out[i] = L[i] + Box.Extent[i];
            bOutside = true;
        }
    }
    FVector Local;
    if (bOutside && Out.SizeSquared() > 0.f)
        Local = Out.GetSafeNormal(0.f);
    if (Local.IsZero())
    {
        // Inside (or on the surface): the face with the least penetration.
        int32 Best = 0;
        float BestGap = BIG_NUMBER;
        for (int32 i = 0; i < 3; ++i)
        {
            const float Gap = Box.Extent[i] - FMath::Abs(L[i]);
            if (Gap < BestGap)
            {
                BestGap = Gap;
                Best = i;
            }
        }
        Local[Best] = L[Best] >= 0.f ? 1.f : -1.f;
    }
    return (Box.Axes[0] * Local.X + Box.Axes[1] * Local.Y + Box.Axes[2] * Local.Z).GetSafeNormal();
}

// Where along a segment it comes nearest to a box, by search: the distance is convex along the segment, so a
// ternary search finds it. Kept to hold the closed form below to.
float SegmentBoxNearestTimeBySearch(const FVector& A, const FVector& B, const FCore& Box)
{
    const FVector AB = B - A;
    float Lo = 0.f;
    float Hi = 1.f;
    for (int32 i = 0; i < 64; ++i)
    {
        const float M1 = Lo + (Hi - Lo) / 3.f;
        const float M2 = Hi - (Hi - Lo) / 3.f;
        if (PointBoxGap(A + AB * M1, Box) < PointBoxGap(A + AB * M2, Box))
            Hi = M2;
        else
            Lo = M1;
    }
    return (Lo + Hi) * 0.5f;
}

// The squared distance from a point moving along a line to a still core, as a function of the time t along the
// line: convex and made of quadratic pieces (a box's excess on each axis is linear until the point crosses one of
// its faces' planes, a segment's nearest point is an end or the foot of the perpendicular). Worked in doubles, so
// a root a thousandth of a unit from a surface hundreds of units long keeps its digits.
struct FQuadraticPieces
{
    static constexpr int32 MaxBreaks = 8;
    // Piece i runs from Break[i] to Break[i + 1] with the value A t^2 + B t + C.
    double Break[MaxBreaks + 1];
    double A[MaxBreaks], B[MaxBreaks], C[MaxBreaks];
    int32 Num = 0;

    void AddTerm(int32 Piece, double Slope, double Offset)
    {
        // (Offset + Slope t)^2
        A[Piece] += Slope * Slope;
        B[Piece] += 2.0 * Slope * Offset;
        C[Piece] += Offset * Offset;
    }
    double Value(int32 Piece, double T) const { return (A[Piece] * T + B[Piece]) * T + C[Piece]; }

    // The time of the lowest value on [0, 1]; of a flat bottom, its last time, as the search settles on.
    double LowestTime() const
    {
        double BestT = 1.0;
        double Best = HUGE_VAL;
        for (int32 i = 0; i < Num; ++i)
        {
            const double Lo = Break[i], Hi = Break[i + 1];
            const double T = A[i] > 0.0 ? FMath::Clamp(-B[i] / (2.0 * A[i]), Lo, Hi) : (B[i] < 0.0 ? Hi : Lo);
            const double V = Value(i, T);
            if (V <= Best)
            {
                Best = V;
                BestT = A[i] > 0.0 || B[i] != 0.0 ? T : Hi;
            }
        }
        return BestT;
    }

    // The first time on [0, 1] at which the value is at most Limit; false when it stays above.
    bool FirstTimeWithin(double Limit, double& OutT) const
    {
        for (int32 i = 0; i < Num; ++i)
        {
            const double Lo = Break[i], Hi = Break[i + 1];
            if (Value(i, Lo) <= Limit)
            {
                OutT = Lo;
                return true;
            }
            const double Qa = A[i], Qb = B[i], Qc = C[i] - Limit;
            if (Qa > 0.0)
            {
                const double Disc = Qb * Qb - 4.0 * Qa * Qc;
                if (Disc < 0.0)
                    continue;
                // The smaller root, without the cancellation of the textbook form.
                const double Q = -0.5 * (Qb + (Qb >= 0.0 ? std::sqrt(Disc) : -std::sqrt(Disc)));
                double Root = Q / Qa;
                if (Q != 0.0)
                    Root = FMath::Min(Root, Qc / Q);
                if (Root >= Lo && Root <= Hi)
                {
                    OutT = Root;
                    return true;
                }
            }
            else if (Qb < 0.0)
            {
                const double Root = -Qc / Qb;
                if (Root >= Lo && Root <= Hi)
                {
                    OutT = Root;
                    return true;
                }
            }
        }
        return false;
    }

    void SetBreaks(double* Times, int32 Count)
    {
        // At most six: an insertion sort.
        for (int32 i = 1; i < Count; ++i)
            for (int32 j = i; j > 0 && Times[j] < Times[j - 1]; --j)
                std::swap(Times[j], Times[j - 1]);
        Break[0] = 0.0;
        Num = 0;
        for (int32 i = 0; i < Count; ++i)
            if (Times[i] > Break[Num] && Times[i] < 1.0)
                Break[++Num] = Times[i];
        Break[++Num] = 1.0;
        for (int32 i = 0; i < Num; ++i)
            A[i] = B[i] = C[i] = 0.0;
    }
};

// A point at Start + t Move (in the box's own frame) against a box of half extents Extent.
FQuadraticPieces PointBoxPieces(const double Start[3], const double Move[3], const double Extent[3])
{
    double Times[6];
    int32 Count = 0;
    for (int32 k = 0; k < 3; ++k)
        if (Move[k] != 0.0)
        {
            Times[Count++] = (Extent[k] - Start[k]) / Move[k];
            Times[Count++] = (-Extent[k] - Start[k]) / Move[k];
        }
    FQuadraticPieces Out;
    Out.SetBreaks(Times, Count);
    for (int32 i = 0; i < Out.Num; ++i)
    {
        const double Mid = 0.5 * (Out.Break[i] + Out.Break[i + 1]);
        for (int32 k = 0; k < 3; ++k)
        {
            const double X = Start[k] + Mid * Move[k];
            if (X > Extent[k])
                Out.AddTerm(i, Move[k], Start[k] - Extent[k]);
            else if (X < -Extent[k])
                Out.AddTerm(i, Move[k], Start[k] + Extent[k]);
        }
    }
    return Out;
}

// A point at Start + t Move against the segment from P to Q (a point when they are one).
FQuadraticPieces PointSegmentPieces(const FVector& Start, const FVector& Move, const FVector& P, const FVector& Q)
{
    const double S0[3] = {double(Start.X) - P.X, double(Start.Y) - P.Y, double(Start.Z) - P.Z};
    const double V[3] = {Move.X, Move.Y, Move.Z};
    const double D[3] = {double(Q.X) - P.X, double(Q.Y) - P.Y, double(Q.Z) - P.Z};
    const double DD = D[0] * D[0] + D[1] * D[1] + D[2] * D[2];
    FQuadraticPieces Out;
    if (DD <= 0.0)
    {
        Out.SetBreaks(nullptr, 0);
        for (int32 k = 0; k < 3; ++k)
            Out.AddTerm(0, V[k], S0[k]);
        return Out;
    }
    // Along the segment the nearest point's fraction is s0 + t sv, held to [0, 1].
    const double Sf = (S0[0] * D[0] + S0[1] * D[1] + S0[2] * D[2]) / DD;
    const double Sv = (V[0] * D[0] + V[1] * D[1] + V[2] * D[2]) / DD;
    double Times[2];
    int32 Count = 0;
    if (Sv != 0.0)
    {
        Times[Count++] = -Sf / Sv;
        Times[Count++] = (1.0 - Sf) / Sv;
    }
    Out.SetBreaks(Times, Count);
    for (int32 i = 0; i < Out.Num; ++i)
    {
        const double Mid = 0.5 * (Out.Break[i] + Out.Break[i + 1]);
        const double S = Sf + Mid * Sv;
        for (int32 k = 0; k < 3; ++k)
        {
            if (S <= 0.0)
                Out.AddTerm(i, V[k], S0[k]);
            else if (S >= 1.0)
                Out.AddTerm(i, V[k], S0[k] - D[k]);
            else
                Out.AddTerm(i, V[k] - Sv * D[k], S0[k] - Sf * D[k]);
        }
    }
    return Out;
}

FQuadraticPieces PointBoxPieces(const FVector& Start, const FVector& Move, const FCore& Box)
{
    const FVector L = ToBoxLocal(Box, Start);
    const double S[3] = {L.X, L.Y, L.Z};
    const double V[3] = {Move | Box.Axes[0], Move | Box.Axes[1], Move | Box.Axes[2]};
    const double E[3] = {Box.Extent.X, Box.Extent.Y, Box.Extent.Z};
    return PointBoxPieces(S, V, E);
}

// Where along a segment it comes nearest to a box, in closed form.
float SegmentBoxNearestTime(const FVector& A, const FVector& B, const FCore& Box)
{
    return static_cast<float>(PointBoxPieces(A, B - A, Box).LowestTime());
}

// How the nearest time of a segment and a box is found: in closed form, or by the search kept as its oracle.
enum class ENearest : uint8
{
    ClosedForm,
    Search,
};

template <ENearest How> float NearestTime(const FVector& A, const FVector& B, const FCore& Box)
{
    return How == ENearest::ClosedForm ? SegmentBoxNearestTime(A, B, Box) : SegmentBoxNearestTimeBySearch(A, B, Box);
}

// Distance from a segment to a box, with the closest points.
template <ENearest How>
float SegmentBoxDistance(const FVector& A, const FVector& B, const FCore& Box, FVector& OutOnSegment, FVector& OutOnBox)
{
    if ((B - A).SizeSquared() <= 0.f)
    {
        OutOnSegment = A;
        return PointBoxDistance(A, Box, OutOnBox);
    }
    OutOnSegment = A + (B - A) * NearestTime<How>(A, B, Box);
    return PointBoxDistance(OutOnSegment, Box, OutOnBox);
}

// The same distance without the closest points.
template <ENearest How> float SegmentBoxGap(const FVector& A, const FVector& B, const FCore& Box)
{
    if ((B - A).SizeSquared() <= 0.f)
        return PointBoxGap(A, Box);
    return PointBoxGap(A + (B - A) * NearestTime<How>(A, B, Box), Box);
}

// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const FCore& A, const FCore& B)
{
    const FVector T = B.Center - A.Center;
    float R[3][3];
    float AbsR[3][3];
    const float Eps = 1e-6f;
    for (int32 i = 0; i < 3; ++i)
        for (int32 j = 0; j < 3; ++j)
        {
            R[i][j] = A.Axes[i] | B.Axes[j];
            AbsR[i][j] = FMath::Abs(R[i][j]) + Eps;
        }
    const float TA[3] = {T | A.Axes[0], T | A.Axes[1], T | A.Axes[2]};
    for (int32 i = 0; i < 3; ++i)
    {
        const float RA = A.Extent[i];
        const float RB = B.Extent[0] * AbsR[i][0] + B.Extent[1] * AbsR[i][1] + B.Extent[2] * AbsR[i][2];
        if (FMath::Abs(TA[i]) > RA + RB)
            return false;
    }
    for (int32 j = 0; j < 3; ++j)
    {
        const float RA = A.Extent[0] * AbsR[0][j] + A.Extent[1] * AbsR[1][j] + A.Extent[2] * AbsR[2][j];
        const float RB = B.Extent[j];
        if (FMath::Abs(TA[0] * R[0][j] + TA[1] * R[1][j] + TA[2] * R[2][j]) > RA + RB)
            return false;
    }
    for (int32 i = 0; i < 3; ++i)
        for (int32 j = 0; j < 3; ++j)
        {
            const int32 I1 = (i + 1) % 3, I2 = (i + 2) % 3;
            const int32 J1 = (j + 1) % 3, J2 = (j + 2) % 3;
            const float RA = A.Extent[I1] * AbsR[I2][j] + A.Extent[I2] * AbsR[I1][j];
            const float RB = B.Extent[J1] * AbsR[i][J2] + B.Extent[J2] * AbsR[i][J1];
            if (FMath::Abs(TA[I2] * R[I1][j] - TA[I1] * R[I2][j]) > RA + RB)
                return false;
        }
    return true;
}

// Distance between the cores of two shapes that are not both boxes, with the closest points.
template <ENearest How> float CoreDistance(const FCore& M, const FCore& T, FVector& OutOnM, FVector& OutOnT)
{
    if (!M.IsBox() && !T.IsBox())
        return SegmentSegmentDistance(M.A, M.B, T.A, T.B, OutOnM, OutOnT);
    if (!M.IsBox())
        return SegmentBoxDistance<How>(M.A, M.B, T, OutOnM, OutOnT);
    return SegmentBoxDistance<How>(T.A, T.B, M, OutOnT, OutOnM);
}

// The same distance without the closest points, for the searches that only weigh it.
template <ENearest How> float CoreGap(const FCore& M, const FCore& T)
{
    if (!M.IsBox() && !T.IsBox())
    {
        FVector OnM, OnT;
        return SegmentSegmentDistance(M.A, M.B, T.A, T.B, OnM, OnT);
    }
    if (!M.IsBox())
        return SegmentBoxGap<How>(M.A, M.B, T);
    return SegmentBoxGap<How>(T.A, T.B, M);
}

// Moving box against a still box: the interval of the move in which every separating axis overlaps.
bool SweepBoxBox(const FCore& M, const FVector& Delta, const FCore& T, FShapeSweepHit& OutHit)
{
    TArray<FVector> Axes;
    for (int32 i = 0; i < 3; ++i)
    {
        Axes.Add(M.Axes[i]);
        Axes.Add(T.Axes[i]);
    }
    for (int32 i = 0; i < 3; ++i)
        for (int32 j = 0; j < 3; ++j)
        {
            const FVector C = M.Axes[i] ^ T.Axes[j];
            if (C.SizeSquared() > 1e-6f)
                Axes.Add(C.GetSafeNormal());
        }
    auto Radius = [](const FCore& Box, const FVector& Axis)
    {
        return Box.Extent.X * FMath::Abs(Box.Axes[0] | Axis) + Box.Extent.Y * FMath::Abs(Box.Axes[1] | Axis) +
               Box.Extent.Z * FMath::Abs(Box.Axes[2] | Axis);
    };
    float Enter = -BIG_NUMBER;
    float Exit = BIG_NUMBER;
    FVector EnterAxis;
    for (const FVector& Axis : Axes)
    {
        // Separation of the centres along the axis at time t: S0 + t * V; overlap while |S| <= RSum.
        const float S0 = (M.Center - T.Center) | Axis;
        const float V = Delta | Axis;
        const float RSum = Radius(M, Axis) + Radius(T, Axis);
        if (FMath::Abs(V) < 1e-9f)
        {
            if (FMath::Abs(S0) > RSum)
                return false;
            continue;
        }
        float T0 = (-RSum - S0) / V;
        float T1 = (RSum - S0) / V;
        if (T0 > T1)
            std::swap(T0, T1);
        if (T0 > Enter)
        {
            Enter = T0;
            // The normal points from the still box to the moving one, against the motion.
            EnterAxis = V > 0.f ? -Axis : Axis;
        }
        Exit = FMath::Min(Exit, T1);
        if (Enter > Exit)
            return false;
    }
    if (Enter > 1.f || Exit < 0.f)
        return false;
    OutHit.bStartPenetrating = Enter <= 0.f;
    OutHit.Time = FMath::Max(Enter, 0.f);
    if (OutHit.bStartPenetrating || EnterAxis.IsZero())
    {
        const FVector Away = M.Center - T.Center;
        EnterAxis = Away.IsNearlyZero() ? -Delta.GetSafeNormal() : BoxSurfaceNormal(T, M.Center);
        if (EnterAxis.IsZero())
            EnterAxis = FVector::UpVector;
    }
    OutHit.Normal = EnterAxis;
    FVector Closest;
    PointBoxDistance(M.Center + Delta * OutHit.Time, T, Closest);
    OutHit.ImpactPoint = Closest;
    return true;
}

FCollisionBounds CoreBounds(const FCore& Core)
{
    if (Core.IsBox())
    {
        FVector Half;
        for (int32 k = 0; k < 3; ++k)
            Half[k] = Core.Extent.X * FMath::Abs(Core.Axes[0][k]) + Core.Extent.Y * FMath::Abs(Core.Axes[1][k]) +
                      Core.Extent.Z * FMath::Abs(Core.Axes[2][k]);
        return {Core.Center - Half, Core.Center + Half};
    }
    const FVector Min(FMath::Min(Core.A.X, Core.B.X), FMath::Min(Core.A.Y, Core.B.Y), FMath::Min(Core.A.Z, Core.B.Z));
    const FVector Max(FMath::Max(Core.A.X, Core.B.X), FMath::Max(Core.A.Y, Core.B.Y), FMath::Max(Core.A.Z, Core.B.Z));
    return {Min - FVector(Core.Radius), Max + FVector(Core.Radius)};
}
} // namespace

FCollisionBounds FCollisionBounds::Union(const FCollisionBounds& A, const FCollisionBounds& B)
{
    return {FVector(FMath::Min(A.Min.X, B.Min.X), FMath::Min(A.Min.Y, B.Min.Y), FMath::Min(A.Min.Z, B.Min.Z)),
            FVector(FMath::Max(A.Max.X, B.Max.X), FMath::Max(A.Max.Y, B.Max.Y), FMath::Max(A.Max.Z, B.Max.Z))};
}

FWorldCollisionShape FWorldCollisionShape::MakeSphere(const FVector& Center, float Radius)
{
    FWorldCollisionShape Shape;
    Shape.Kind = EKind::Sphere;
    Shape.Center = Center;
    Shape.Radius = FMath::Max(0.f, Radius);
    return Shape;
}

FWorldCollisionShape FWorldCollisionShape::MakeCapsule(const FVector& Center, const FQuat& Rotation, float Radius,
                                                       float HalfHeight)
{
    FWorldCollisionShape Shape;
    Shape.Kind = EKind::Capsule;
    Shape.Center = Center;
    Shape.Rotation = Rotation;
    Shape.Radius = FMath::Max(0.f, Radius);
    Shape.SegmentHalfLength = FMath::Max(0.f, HalfHeight - Shape.Radius);
    Shape.Axes[2] = Rotation.GetUpVector();
    return Shape;
}

FWorldCollisionShape FWorldCollisionShape::MakeBox(const FVector& Center, const FQuat& Rotation, const FVector& Extent)
{
    FWorldCollisionShape Shape;
    Shape.Kind = EKind::Box;
    Shape.Center = Center;
    Shape.Rotation = Rotation;
    Shape.Extent = Extent.GetAbs();
    Shape.Axes[0] = Rotation.GetForwardVector();
    Shape.Axes[1] = Rotation.GetRightVector();
    Shape.Axes[2] = Rotation.GetUpVector();
    return Shape;
}

bool FWorldCollisionShape::HasSameGeometry(const FWorldCollisionShape& Other) const
{
    if (Kind != Other.Kind || Center != Other.Center)
        return false;
    switch (Kind)
    {
    case EKind::Sphere:
        return Radius == Other.Radius;
    case EKind::Capsule:
        return Radius == Other.Radius && SegmentHalfLength == Other.SegmentHalfLength && Axes[2] == Other.Axes[2];
    case EKind::Box:
        return Extent == Other.Extent && Axes[0] == Other.Axes[0] && Axes[1] == Other.Axes[1] &&
               Axes[2] == Other.Axes[2];
    }
    return false;
}

FCollisionBounds FWorldCollisionShape::GetBounds() const
{
    return CoreBounds(MakeCore(*this));
}

namespace
{
template <ENearest How> bool ShapesOverlapImpl(const FWorldCollisionShape& A, const FWorldCollisionShape& B)
{
    // Two spheres, the common pair, without building their cores: the distance of two points is exactly the one the
    // segment search finds for them, as long as the centres are finite.
    if (A.Kind == FWorldCollisionShape::EKind::Sphere && B.Kind == FWorldCollisionShape::EKind::Sphere &&
        IsFinitePoint(A.Center) && IsFinitePoint(B.Center))
        return (A.Center - B.Center).Size() <= A.Radius + B.Radius;
    const FCore CA = MakeCore(A);
    const FCore CB = MakeCore(B);
    if (CA.IsBox() && CB.IsBox())
        return BoxesOverlap(CA, CB);
    return CoreGap<How>(CA, CB) <= CA.Radius + CB.Radius;
}

// The squared distance of the two cores along the move, in closed form, for the pairs where one side is a point:
// a point (a sphere's centre, a line's start) moving against a point, a segment or a box, or a segment moving
// against a point (the point moving back along the move instead). False for the pairs left to the search.
bool MovePieces(const FCore& M, const FVector& Delta, const FCore& T, FQuadraticPieces& Out)
{
    if (M.Type == FCore::EType::Point)
    {
        if (T.IsBox())
            Out = PointBoxPieces(M.A, Delta, T);
        else
            Out = PointSegmentPieces(M.A, Delta, T.A, T.B);
        return true;
    }
    if (M.Type == FCore::EType::Segment && T.Type == FCore::EType::Point)
    {
        Out = PointSegmentPieces(T.A, -Delta, M.A, M.B);
        return true;
    }
    return false;
}

template <ENearest How>
bool SweepShapeImpl(const FWorldCollisionShape& Moving, const FVector& Delta, const FWorldCollisionShape& Target,
                    FShapeSweepHit& OutHit)
{
    const FCore M = MakeCore(Moving);
    const FCore T = MakeCore(Target);
    if (M.IsBox() && T.IsBox())
        return SweepBoxBox(M, Delta, T, OutHit);

    const float RSum = M.Radius + T.Radius;
    // Within this distance the shapes count as touching: the search must not miss a contact to rounding.
    constexpr float ContactSlop = 1e-3f;
    auto Gap = [&](float Time)
    {
        const FVector Offset = Delta * Time;
        if (M.IsBox())
            return CoreGap<How>(M.Translated(Offset), T) - RSum;
        // A point or segment moves by its ends alone: no need to copy the whole core for every step.
        const FVector A = M.A + Offset;
        const FVector B = M.B + Offset;
        if (!T.IsBox())
        {
            FVector OnM, OnT;
            return SegmentSegmentDistance(A, B, T.A, T.B, OnM, OnT) - RSum;
        }
        return SegmentBoxGap<How>(A, B, T) - RSum;
    };

    float HitTime = 0.f;
    FQuadraticPieces Pieces;
    if (Gap(0.f) > ContactSlop)
    {
        if (Delta.IsZero())
            return false;
        if (How == ENearest::ClosedForm && MovePieces(M, Delta, T, Pieces))
        {
            // The first time the cores come within the radii and the slop, then back to the last time they are
            // still apart by more than the slop, as the search's answer is.
            const double Reach = static_cast<double>(RSum) + ContactSlop;
            double Touch = 0.0;
            if (!Pieces.FirstTimeWithin(Reach * Reach, Touch))
                return false;
            HitTime = FMath::Clamp(static_cast<float>(Touch), 0.f, 1.f);
            float Back = FMath::Max(HitTime * 1.2e-7f, 1e-12f);
            for (int32 i = 0; i < 64 && HitTime > 0.f && !(Gap(HitTime) > ContactSlop); ++i)
            {
                HitTime = FMath::Max(0.f, HitTime - Back);
                Back *= 2.f;
            }
        }
        else
        {
            // The gap is convex along the move: find its lowest point, then the first time it reaches 0. A step
            // that leaves its interval as it was would leave it so for every later step, so the searches stop there.
            float Lo = 0.f, Hi = 1.f;
            for (int32 i = 0; i < 64; ++i)
            {
                const float M1 = Lo + (Hi - Lo) / 3.f;
                const float M2 = Hi - (Hi - Lo) / 3.f;
                const float WasLo = Lo, WasHi = Hi;
                if (Gap(M1) < Gap(M2))
                    Hi = M2;
                else
                    Lo = M1;
                if (Lo == WasLo && Hi == WasHi)
                    break;
            }
            const float Lowest = (Lo + Hi) * 0.5f;
            if (Gap(Lowest) > ContactSlop && Gap(1.f) > ContactSlop)
                return false;
            float Before = 0.f;
            float After = Gap(Lowest) <= ContactSlop ? Lowest : 1.f;
            for (int32 i = 0; i < 50; ++i)
            {
                const float Mid = (Before + After) * 0.5f;
                if (Mid == Before || Mid == After)
                    break;
                if (Gap(Mid) > ContactSlop)
                    Before = Mid;
                else
                    After = Mid;
            }
            HitTime = Before;
        }
        OutHit.bStartPenetrating = false;
    }
    else
    {
        OutHit.bStartPenetrating = true;
    }
    OutHit.Time = HitTime;

    // The contact, measured just before the shapes touch.
    const FCore MAt = M.Translated(Delta * HitTime);
    FVector PM, PT;
    const float Dist = CoreDistance<How>(MAt, T, PM, PT);
    FVector Normal;
    if (T.IsBox())
        Normal = Dist > 1e-3f ? (PM - PT).GetSafeNormal() : BoxSurfaceNormal(T, PM);
    else if (M.IsBox())
        Normal = Dist > 1e-3f ? (PM - PT).GetSafeNormal() : -BoxSurfaceNormal(MAt, PT);
    else
        Normal = (PM - PT).GetSafeNormal();
    if (Normal.IsZero())
        Normal = Delta.IsZero() ? FVector::UpVector : -Delta.GetSafeNormal();
    OutHit.Normal = Normal;
    OutHit.ImpactPoint = PT + Normal * T.Radius;
    return true;
}
} // namespace

bool FCollisionGeometry::ShapesOverlap(const FWorldCollisionShape& A, const FWorldCollisionShape& B)
{
    return ShapesOverlapImpl<ENearest::ClosedForm>(A, B);
}

bool FCollisionGeometry::SweepShape(const FWorldCollisionShape& Moving, const FVector& Delta,
                                    const FWorldCollisionShape& Target, FShapeSweepHit& OutHit)
{
    return SweepShapeImpl<ENearest::ClosedForm>(Moving, Delta, Target, OutHit);
}

bool FCollisionGeometry::BySearch::ShapesOverlap(const FWorldCollisionShape& A, const FWorldCollisionShape& B)
{
    return ShapesOverlapImpl<ENearest::Search>(A, B);
}

bool FCollisionGeometry::BySearch::SweepShape(const FWorldCollisionShape& Moving, const FVector& Delta,
                                              const FWorldCollisionShape& Target, FShapeSweepHit& OutHit)
{
    return SweepShapeImpl<ENearest::Search>(Moving, Delta, Target, OutHit);
}
