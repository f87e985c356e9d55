/*
 * Turns sphere, box and capsule sizes into world collision shapes and volumes. Sizes are stored
 * unscaled, and the scale is applied at each query, so a change of scale needs no rewrite of them.
 * Setters store the size and then call ShapeChanged with the caller's overlap choice.
 * GetCollisionShapeAt works from the transform it is handed, while the scaled getters and volumes
 * use the component's current one.
 */
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/ShapeComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionProfile.h"

namespace
{
// Rounded shapes grow with the smallest axis of their scale.
float ShapeScale(const FTransform& Transform)
{
    // The sign is dropped so that a mirrored shape keeps a positive size: a scale of (2, -3, 4)
    // gives 2. One factor for all axes keeps a sphere round.
    const FVector S = Transform.GetScale3D().GetAbs();
    return FMath::Min3(S.X, S.Y, S.Z);
}
} // namespace

void UShapeComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(ShapeColor), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}

UShapeComponent::UShapeComponent()
{
    // A derived class's constructor runs after this one and can still choose another profile.
    BodyInstance.SetCollisionProfileName(UCollisionProfile::OverlapAllDynamic_ProfileName);
}

// ---- Sphere

void USphereComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(SphereRadius), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Function(REFLECT_MEMBER(SetSphereRadius), {TEXT("InSphereRadius"), TEXT("bUpdateOverlaps")})
        .Function(REFLECT_MEMBER(GetScaledSphereRadius), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetUnscaledSphereRadius), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

void USphereComponent::SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps)
{
    SphereRadius = InSphereRadius;
    ShapeChanged(bUpdateOverlaps);
}

float USphereComponent::GetScaledSphereRadius() const
{
    return SphereRadius * ShapeScale(GetComponentTransform());
}

// Builds the sphere for any transform, so it can be asked about a place where the component is
// not. The centre and the scale come from Transform alone; rotation does not matter to a sphere.
bool USphereComponent::GetCollisionShapeAt(const FTransform& Transform, FWorldCollisionShape& OutShape) const
{
    OutShape = FWorldCollisionShape::MakeSphere(Transform.GetLocation(), SphereRadius * ShapeScale(Transform));
    return true;
}

float USphereComponent::GetShapeVolume() const
{
    const float R = GetScaledSphereRadius();
    return 4.f / 3.f * PI * R * R * R;
}

// ---- Box

void UBoxComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(BoxExtent), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Function(REFLECT_MEMBER(SetBoxExtent), {TEXT("InBoxExtent"), TEXT("bUpdateOverlaps")})
        .Function(REFLECT_MEMBER(GetScaledBoxExtent), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetUnscaledBoxExtent), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

void UBoxComponent::SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps)
{
    BoxExtent = InBoxExtent;
    ShapeChanged(bUpdateOverlaps);
}

FVector UBoxComponent::GetScaledBoxExtent() const
{
    // A box can stretch along each axis on its own, so it is scaled per axis and not by the
    // smallest one as the rounded shapes are.
    return BoxExtent * GetComponentTransform().GetScale3D().GetAbs();
}

bool UBoxComponent::GetCollisionShapeAt(const FTransform& Transform, FWorldCollisionShape& OutShape) const
{
    OutShape = FWorldCollisionShape::MakeBox(Transform.GetLocation(), Transform.GetRotation(),
                                             BoxExtent * Transform.GetScale3D().GetAbs());
    return true;
}

float UBoxComponent::GetShapeVolume() const
{
    const FVector E = GetScaledBoxExtent();
    // Extents reach from the centre to a face, so each side is twice as long and the product gains
    // 2 * 2 * 2: extents of (1, 2, 3) give 48.
    return 8.f * E.X * E.Y * E.Z;
}

// ---- Capsule

void UCapsuleComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(CapsuleHalfHeight), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(CapsuleRadius), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Function(REFLECT_MEMBER(SetCapsuleSize), {TEXT("InRadius"), TEXT("InHalfHeight"), TEXT("bUpdateOverlaps")})
        .Function(REFLECT_MEMBER(GetScaledCapsuleRadius), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure)
        .Function(REFLECT_MEMBER(GetScaledCapsuleHalfHeight), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

// Keeps 0 <= CapsuleRadius <= CapsuleHalfHeight, where the half height includes the rounded cap.
// The radius is clamped first because the second line depends on it: a radius of 50 with a half
// height of 30 becomes 50 and 50, which is a sphere.
void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps)
{
    CapsuleRadius = FMath::Max(0.f, InRadius);
    CapsuleHalfHeight = FMath::Max(CapsuleRadius, InHalfHeight);
    ShapeChanged(bUpdateOverlaps);
}

void UCapsuleComponent::SetCapsuleRadius(float Radius, bool bUpdateOverlaps)
{
    // A radius above the half height raises the half height with it, and a smaller radius later
    // does not bring it back. From 34 and 88, a radius of 100 gives 100 and 100; going back to 34
    // leaves the half height at 100.
    SetCapsuleSize(Radius, CapsuleHalfHeight, bUpdateOverlaps);
}

void UCapsuleComponent::SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps)
{
    SetCapsuleSize(CapsuleRadius, HalfHeight, bUpdateOverlaps);
}

float UCapsuleComponent::GetScaledCapsuleRadius() const
{
    return CapsuleRadius * ShapeScale(GetComponentTransform());
}

float UCapsuleComponent::GetScaledCapsuleHalfHeight() const
{
    return CapsuleHalfHeight * ShapeScale(GetComponentTransform());
}

bool UCapsuleComponent::GetCollisionShapeAt(const FTransform& Transform, FWorldCollisionShape& OutShape) const
{
    // Radius and half height share one factor, so the half height cannot fall below the radius
    // through scaling.
    const float Scale = ShapeScale(Transform);
    OutShape = FWorldCollisionShape::MakeCapsule(Transform.GetLocation(), Transform.GetRotation(),
                                                 CapsuleRadius * Scale, CapsuleHalfHeight * Scale);
    return true;
}

float UCapsuleComponent::GetShapeVolume() const
{
    const float R = GetScaledCapsuleRadius();
    // Length of the straight part between the two caps. With a radius of 1 and a half height of 3
    // it is 4, and the volume is 4 * PI for the cylinder plus 4/3 * PI for the caps, about 16.76.
    const float Segment = FMath::Max(0.f, GetScaledCapsuleHalfHeight() - R) * 2.f;
    return PI * R * R * Segment + 4.f / 3.f * PI * R * R * R;
}
