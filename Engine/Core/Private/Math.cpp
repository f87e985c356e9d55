/*
 * Holds the shared constants and the larger bodies of the maths types: interpolation, random
 * numbers, vectors, rotators, quaternions and transforms. The FMath random helpers all draw
 * through FGameRand, so a seed or a script steers them together. Rotators hold degrees and go
 * through quaternions to turn vectors or to be inverted, with FQuat::Rotator as the way back.
 * Rotation formulas expect unit quaternions.
 */
#include "Math/Color.h"
#include "Math/GameRand.h"
#include "Math/Transform.h"

const FVector FVector::ZeroVector(0.f, 0.f, 0.f);
const FVector FVector::OneVector(1.f, 1.f, 1.f);
const FVector FVector::UpVector(0.f, 0.f, 1.f);
const FVector FVector::ForwardVector(1.f, 0.f, 0.f);
const FVector FVector::RightVector(0.f, 1.f, 0.f);
const FVector2D FVector2D::ZeroVector(0.f, 0.f);
const FRotator FRotator::ZeroRotator(0.f, 0.f, 0.f);
const FQuat FQuat::Identity(0.f, 0.f, 0.f, 1.f);
const FTransform FTransform::Identity;

const FColor FColor::White(255, 255, 255), FColor::Black(0, 0, 0), FColor::Red(255, 0, 0), FColor::Green(0, 255, 0),
    FColor::Blue(0, 0, 255), FColor::Yellow(255, 255, 0), FColor::Cyan(0, 255, 255), FColor::Magenta(255, 0, 255),
    FColor::Orange(243, 156, 18), FColor::Purple(169, 7, 228), FColor::Turquoise(26, 188, 156),
    FColor::Silver(189, 195, 199), FColor::Emerald(46, 204, 113), FColor::Transparent(0, 0, 0, 0);
const FLinearColor FLinearColor::White(1, 1, 1), FLinearColor::Black(0, 0, 0), FLinearColor::Red(1, 0, 0),
    FLinearColor::Green(0, 1, 0), FLinearColor::Blue(0, 0, 1), FLinearColor::Yellow(1, 1, 0),
    FLinearColor::Transparent(0, 0, 0, 0);

FString FColor::ToString() const
{
    return FString::Printf(L"(R=%d,G=%d,B=%d,A=%d)", R, G, B, A);
}

// ---- FMath

float FMath::FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
    // A speed of zero or less means no smoothing: the target is returned at once.
    if (InterpSpeed <= 0.f)
        return Target;
    const float Dist = Target - Current;
    if (Square(Dist) < SMALL_NUMBER)
        return Target;
    // The step is a share of the remaining distance: from 0 to 100 at speed 5 over 0.1 s it moves
    // 50. The clamp makes a long frame land on the target instead of passing it.
    return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
}

float FMath::FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
    const float Dist = Target - Current;
    if (Square(Dist) < SMALL_NUMBER)
        return Target;
    // Speed is in units per second, so the step has a fixed size: speed 50 over 0.1 s moves at
    // most 5. Unlike FInterpTo, speed 0 stays put.
    const float Step = InterpSpeed * DeltaTime;
    return Current + Clamp(Dist, -Step, Step);
}

float FMath::GetMappedRangeValueClamped(float InMin, float InMax, float OutMin, float OutMax, float Value)
{
    const float Divisor = InMax - InMin;
    // An empty input range acts as a step at InMax. A reversed one works too: from 10 down to 0,
    // the value 2.5 gives -7.5 / -10 = 0.75.
    const float Pct = Divisor == 0.f ? (Value >= InMax ? 1.f : 0.f) : Clamp((Value - InMin) / Divisor, 0.f, 1.f);
    return Lerp(OutMin, OutMax, Pct);
}

int32 FMath::Rand()
{
    return FGameRand::Rand();
}
void FMath::RandInit(int32 Seed)
{
    FGameRand::Seed(static_cast<uint32>(Seed));
}
float FMath::FRand()
{
    return static_cast<float>(Rand()) / static_cast<float>(FGameRand::RandMax);
}
int32 FMath::RandHelper(int32 A)
{
    // FRand can return exactly 1, which would truncate to A; the Min keeps the result at A - 1 or
    // below. With A at zero or less nothing is drawn.
    return A > 0 ? Min(TruncToInt(FRand() * A), A - 1) : 0;
}
int32 FMath::RandRange(int32 MinV, int32 MaxV)
{
    // Both ends are included: 3 to 5 gives a range of 3, so 0, 1 or 2 is added to 3. If MaxV is
    // just below MinV, the result is MinV.
    const int32 Range = (MaxV - MinV) + 1;
    return MinV + RandHelper(Range);
}
float FMath::FRandRange(float MinV, float MaxV)
{
    return MinV + (MaxV - MinV) * FRand();
}

// ---- FGameRand: the 15-bit linear congruential rand of the original platform's C library.

namespace
{
struct FGameRandState
{
    uint32 Holdrand = 1;
    TArray<int32> Scripted;
    int32 ScriptCursor = 0;
    int64 Draws = 0;
};
FGameRandState& RandState()
{
    // Allocated on first use and never freed, so draws made while statics are being destroyed
    // still find it.
    static FGameRandState* State = new FGameRandState();
    return *State;
}
} // namespace

int32 FGameRand::Rand()
{
    FGameRandState& S = RandState();
    ++S.Draws;
    // Scripted values are served first and leave Holdrand alone, so the generated sequence later
    // resumes where it stopped. They still count as draws.
    if (S.ScriptCursor < S.Scripted.Num())
        return S.Scripted[S.ScriptCursor++];
    // Unsigned arithmetic wraps, as the generator needs. From state 1 the next state is 2745024,
    // and its upper bits give 41.
    S.Holdrand = S.Holdrand * 214013u + 2531011u;
    return static_cast<int32>((S.Holdrand >> 16) & 0x7fff);
}

void FGameRand::Seed(uint32 InSeed)
{
    // Restarts the sequence and the draw count, but queued scripted values stay and are still
    // served first.
    FGameRandState& S = RandState();
    S.Holdrand = InSeed;
    S.Draws = 0;
}

void FGameRand::Script(const TArray<int32>& Values)
{
    FGameRandState& S = RandState();
    TArray<int32> Remaining;
    // Keeps only values not yet served, so a second script queues behind the first and the cursor
    // can restart at 0.
    for (int32 i = S.ScriptCursor; i < S.Scripted.Num(); ++i)
        Remaining.Add(S.Scripted[i]);
    for (int32 V : Values)
        Remaining.Add(FMath::Clamp(V, 0, RandMax));
    S.Scripted = Remaining;
    S.ScriptCursor = 0;
}

void FGameRand::ClearScript()
{
    RandState().Scripted.Reset();
    RandState().ScriptCursor = 0;
}

int32 FGameRand::ScriptRemaining()
{
    return RandState().Scripted.Num() - RandState().ScriptCursor;
}
int64 FGameRand::DrawCount()
{
    return RandState().Draws;
}

// ---- FVector

FVector FVector::GetClampedToMaxSize(float MaxSize) const
{
    if (MaxSize < KINDA_SMALL_NUMBER)
        return ZeroVector;
    const float Sq = SizeSquared();
    // Compares squares, so the root is taken only when shortening: (3, 4, 0) limited to 1 is
    // scaled by 1/5 to (0.6, 0.8, 0).
    if (Sq > MaxSize * MaxSize)
        return *this * (MaxSize / FMath::Sqrt(Sq));
    return *this;
}

FVector FVector::RotateAngleAxis(float AngleDeg, const FVector& Axis) const
{
    // The quaternion constructor needs a unit axis, so callers may pass one of another length.
    return FQuat(Axis.GetSafeNormal(), FMath::DegreesToRadians(AngleDeg)).RotateVector(*this);
}

FRotator FVector::Rotation() const
{
    FRotator R;
    // Atan2 copes with X = 0: straight up (0, 0, 1) gives yaw 0 and pitch 90. A direction says
    // nothing about roll, which is left 0.
    R.Yaw = FMath::RadiansToDegrees(FMath::Atan2(Y, X));
    R.Pitch = FMath::RadiansToDegrees(FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y)));
    R.Roll = 0.f;
    return R;
}

FRotator FVector::ToOrientationRotator() const
{
    return Rotation();
}

FString FVector::ToString() const
{
    return FString::Printf(L"X=%3.3f Y=%3.3f Z=%3.3f", X, Y, Z);
}
FString FVector2D::ToString() const
{
    return FString::Printf(L"X=%3.3f Y=%3.3f", X, Y);
}

// ---- FRotator

FRotator::FRotator(const FQuat& Q)
{
    *this = Q.Rotator();
}

float FRotator::ClampAxis(float Angle)
{
    // Fmod keeps the sign of its input: -450 leaves -90, which the next step turns into 270.
    Angle = FMath::Fmod(Angle, 360.f);
    if (Angle < 0.f)
        Angle += 360.f;
    return Angle;
}

float FRotator::NormalizeAxis(float Angle)
{
    Angle = ClampAxis(Angle);
    // The half turn stays positive: both 180 and -180 come out as 180, while 270 becomes -90.
    if (Angle > 180.f)
        Angle -= 360.f;
    return Angle;
}

bool FRotator::IsNearlyZero(float Tolerance) const
{
    return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance &&
           FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
}

bool FRotator::Equals(const FRotator& R, float Tolerance) const
{
    // Normalising the difference makes 359 and -1 equal. Axes are compared one by one, so two
    // different spellings of one orientation can still differ.
    return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance &&
           FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance && FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
}

FVector FRotator::Vector() const
{
    const float P = FMath::DegreesToRadians(Pitch), Yw = FMath::DegreesToRadians(Yaw);
    const float CP = FMath::Cos(P), SP = FMath::Sin(P), CY = FMath::Cos(Yw), SY = FMath::Sin(Yw);
    // Roll is left out because it turns about this very direction.
    return {CP * CY, CP * SY, SP};
}

FQuat FRotator::Quaternion() const
{
    // Half an angle and degrees to radians in one factor. Yaw 90 alone gives Z = W = 0.7071.
    const float HalfDegToRad = PI / 360.f;
    const float SP = FMath::Sin(Pitch * HalfDegToRad), CP = FMath::Cos(Pitch * HalfDegToRad);
    const float SY = FMath::Sin(Yaw * HalfDegToRad), CY = FMath::Cos(Yaw * HalfDegToRad);
    const float SR = FMath::Sin(Roll * HalfDegToRad), CR = FMath::Cos(Roll * HalfDegToRad);
    return FQuat(CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY,
                 CR * CP * CY + SR * SP * SY);
}

FVector FRotator::RotateVector(const FVector& V) const
{
    return Quaternion().RotateVector(V);
}
FVector FRotator::UnrotateVector(const FVector& V) const
{
    return Quaternion().UnrotateVector(V);
}
FRotator FRotator::GetInverse() const
{
    // Negating the three angles would not undo a rotation about several axes, since their order
    // has to be reversed too.
    return Quaternion().Inverse().Rotator();
}
FString FRotator::ToString() const
{
    return FString::Printf(L"P=%f Y=%f R=%f", Pitch, Yaw, Roll);
}

// ---- FQuat

FQuat::FQuat(const FVector& Axis, float AngleRad)
{
    const float S = FMath::Sin(0.5f * AngleRad);
    X = S * Axis.X;
    Y = S * Axis.Y;
    Z = S * Axis.Z;
    W = FMath::Cos(0.5f * AngleRad);
}

FQuat FQuat::operator*(const FQuat& Q) const
{
    // The product applies Q first and then this one; swapping the operands gives a different
    // rotation.
    return FQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
                 W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
}

bool FQuat::Equals(const FQuat& Q, float Tolerance) const
{
    // q and -q are the same rotation.
    const bool Same = FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance &&
                      FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance;
    const bool Opposite = FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance &&
                          FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance;
    return Same || Opposite;
}

FVector FQuat::RotateVector(const FVector& V) const
{
    const FVector Q(X, Y, Z);
    // Two cross products replace the full product q V q^-1, valid for unit length only. A quarter
    // turn about Z takes (1, 0, 0) through T = (0, 1.414, 0) to (0, 1, 0).
    const FVector T = (Q ^ V) * 2.f;
    return V + (T * W) + (Q ^ T);
}

FVector FQuat::UnrotateVector(const FVector& V) const
{
    return Inverse().RotateVector(V);
}

void FQuat::Normalize()
{
    const float Sq = X * X + Y * Y + Z * Z + W * W;
    // Too short to carry a direction, it becomes the identity instead of dividing by nearly zero.
    if (Sq >= SMALL_NUMBER)
    {
        const float S = FMath::InvSqrt(Sq);
        X *= S;
        Y *= S;
        Z *= S;
        W *= S;
    }
    else
        *this = Identity;
}

FRotator FQuat::Rotator() const
{
    // Half the sine of the pitch, so ±0.5 means straight up or down. There yaw and roll turn about
    // the same axis, and the two threshold branches derive roll from the yaw already chosen.
    const float SingularityTest = Z * X - W * Y;
    const float YawY = 2.f * (W * Z + X * Y);
    const float YawX = 1.f - 2.f * (Y * Y + Z * Z);
    const float Threshold = 0.4999995f;
    const float R2D = 180.f / PI;
    FRotator R;
    if (SingularityTest < -Threshold)
    {
        R.Pitch = -90.f;
        R.Yaw = FMath::Atan2(YawY, YawX) * R2D;
        R.Roll = FRotator::NormalizeAxis(-R.Yaw - 2.f * FMath::Atan2(X, W) * R2D);
    }
    else if (SingularityTest > Threshold)
    {
        R.Pitch = 90.f;
        R.Yaw = FMath::Atan2(YawY, YawX) * R2D;
        R.Roll = FRotator::NormalizeAxis(R.Yaw - 2.f * FMath::Atan2(X, W) * R2D);
    }
    else
    {
        R.Pitch = FMath::Asin(2.f * SingularityTest) * R2D;
        R.Yaw = FMath::Atan2(YawY, YawX) * R2D;
        R.Roll = FMath::Atan2(-2.f * (W * X + Y * Z), 1.f - 2.f * (X * X + Y * Y)) * R2D;
    }
    return R;
}

FQuat FQuat::Slerp(const FQuat& A, const FQuat& B, float Alpha)
{
    float Cos = A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W;
    FQuat End = B;
    // q and -q are the same rotation; flipping B makes the blend take the shorter way round.
    if (Cos < 0.f)
    {
        Cos = -Cos;
        End = FQuat(-B.X, -B.Y, -B.Z, -B.W);
    }
    float S0, S1;
    // For nearly equal rotations Sin(Omega) approaches 0 and the division would blow up; plain
    // linear weights are close enough, and the result is normalised either way.
    if (Cos < 0.9999f)
    {
        const float Omega = FMath::Acos(Cos);
        const float InvSin = 1.f / FMath::Sin(Omega);
        S0 = FMath::Sin((1.f - Alpha) * Omega) * InvSin;
        S1 = FMath::Sin(Alpha * Omega) * InvSin;
    }
    else
    {
        S0 = 1.f - Alpha;
        S1 = Alpha;
    }
    return FQuat(S0 * A.X + S1 * End.X, S0 * A.Y + S1 * End.Y, S0 * A.Z + S1 * End.Z, S0 * A.W + S1 * End.W)
        .GetNormalized();
}

FQuat FQuat::FindBetweenNormals(const FVector& A, const FVector& B)
{
    const float NormAB = 1.f;
    float W = NormAB + (A | B);
    FQuat Result;
    // A and B must be unit vectors. The cross product and 1 + cosine are the half-angle terms
    // times a common factor, which Normalize removes.
    if (W >= 1e-6f * NormAB)
        Result = FQuat(A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X, W);
    else
    {
        // Opposite vectors have no cross product to give an axis, so a perpendicular one is
        // picked: for A = (1, 0, 0) a half turn about Z.
        W = 0.f;
        Result = FMath::Abs(A.X) > FMath::Abs(A.Y) ? FQuat(-A.Z, 0.f, A.X, W) : FQuat(0.f, -A.Z, A.Y, W);
    }
    Result.Normalize();
    return Result;
}

// ---- FTransform

FVector FTransform::InverseTransformPosition(const FVector& V) const
{
    return InverseTransformVector(V - Translation);
}

FVector FTransform::InverseTransformVector(const FVector& V) const
{
    // Undoes the rotation before the scale, the reverse of the order in which they are applied.
    const FVector R = Rotation.UnrotateVector(V);
    // An axis scaled to zero cannot be recovered; it yields 0 instead of infinity.
    auto SafeDiv = [](float A, float S) { return S == 0.f ? 0.f : A / S; };
    return {SafeDiv(R.X, Scale3D.X), SafeDiv(R.Y, Scale3D.Y), SafeDiv(R.Z, Scale3D.Z)};
}

FTransform FTransform::operator*(const FTransform& B) const
{
    FTransform Out;
    // Here the left transform is applied first and then B, so the quaternion operands appear
    // swapped. B also scales and turns this translation before adding its own.
    Out.Rotation = B.Rotation * Rotation;
    Out.Scale3D = Scale3D * B.Scale3D;
    Out.Translation = B.Rotation.RotateVector(B.Scale3D * Translation) + B.Translation;
    return Out;
}

FTransform FTransform::GetRelativeTransform(const FTransform& Other) const
{
    // The result satisfies result * Other = this, as long as no scale in Other is zero.
    FTransform Out;
    auto SafeDiv = [](float A, float S) { return S == 0.f ? 0.f : A / S; };
    Out.Scale3D = {SafeDiv(Scale3D.X, Other.Scale3D.X), SafeDiv(Scale3D.Y, Other.Scale3D.Y),
                   SafeDiv(Scale3D.Z, Other.Scale3D.Z)};
    const FQuat InvRot = Other.Rotation.Inverse();
    Out.Rotation = InvRot * Rotation;
    Out.Translation = Other.InverseTransformPosition(Translation);
    return Out;
}

FTransform FTransform::Inverse() const
{
    return FTransform::Identity.GetRelativeTransform(*this);
}

bool FTransform::Equals(const FTransform& Other, float Tolerance) const
{
    return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) &&
           Scale3D.Equals(Other.Scale3D, Tolerance);
}
