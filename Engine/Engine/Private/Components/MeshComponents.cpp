/*
 * Gives mesh components their materials, bounds, sockets and animation, and sets up particle
 * components. UMeshComponent builds collision boxes, volumes and material lookups on two
 * overridable questions, GetMeshMaterials and GetMeshBounds, which the static and skeletal
 * versions answer from their asset. The skeletal component also owns an animation instance,
 * created on registration and updated on each tick. Without an asset the components report no
 * bounds, and only override materials remain.
 */
#include "Animation/AnimInstance.h"
#include "Components/MeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInterface.h"
#include "Particles/ParticleSystem.h"
#include "Particles/ParticleSystemComponent.h"

#include "Engine/CollisionProfile.h"

// ---- Mesh components

void UMeshComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(OverrideMaterials), CPF_EditAnywhere);
}

int32 UMeshComponent::GetNumMaterials() const
{
    const TArray<UMaterialInterface*>* MeshMaterials = GetMeshMaterials();
    // Overrides may go past the mesh's own list: 2 mesh materials and 4 override slots give 4.
    return FMath::Max(MeshMaterials ? MeshMaterials->Num() : 0, OverrideMaterials.Num());
}

UMaterialInterface* UMeshComponent::GetMaterial(int32 ElementIndex) const
{
    // A null override counts as not set and falls through to the mesh's material, so SetMaterial
    // with null brings the original back.
    if (OverrideMaterials.IsValidIndex(ElementIndex) && OverrideMaterials[ElementIndex])
        return OverrideMaterials[ElementIndex];
    const TArray<UMaterialInterface*>* MeshMaterials = GetMeshMaterials();
    if (MeshMaterials && MeshMaterials->IsValidIndex(ElementIndex))
        return (*MeshMaterials)[ElementIndex];
    return nullptr;
}

void UMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
    if (ElementIndex < 0)
        return;
    // Setting element 3 on an empty list grows it to 4 entries; the override list need not match
    // the mesh's length.
    if (ElementIndex >= OverrideMaterials.Num())
        OverrideMaterials.SetNum(ElementIndex + 1);
    OverrideMaterials[ElementIndex] = Material;
}

// The base class has no mesh, so it reports no bounds and leaves the outputs untouched. Callers
// must check the result before reading them.
bool UMeshComponent::GetMeshBounds(FVector& OutOrigin, FVector& OutExtent) const
{
    (void)OutOrigin;
    (void)OutExtent;
    return false;
}

bool UMeshComponent::GetCollisionShapeAt(const FTransform& Transform, FWorldCollisionShape& OutShape) const
{
    FVector Origin, Extent;
    if (!GetMeshBounds(Origin, Extent))
        return false;
    // The box is placed with the transform passed in, not the component's current one, so other
    // placements can be tested. The absolute scale keeps the extents positive when a mesh is
    // mirrored with negative scale.
    OutShape = FWorldCollisionShape::MakeBox(Transform.TransformPosition(Origin), Transform.GetRotation(),
                                             Extent * Transform.GetScale3D().GetAbs());
    return true;
}

float UMeshComponent::GetShapeVolume() const
{
    FVector Origin, Extent;
    if (!GetMeshBounds(Origin, Extent))
        return 0.f;
    const FVector E = Extent * GetComponentScale().GetAbs();
    // Extents are half sizes, hence 2 * 2 * 2 = 8: extents 1, 2, 3 at scale 1 give 8 * 6 = 48.
    // Unlike GetCollisionShapeAt, this uses the component's own scale.
    return 8.f * E.X * E.Y * E.Z;
}

// ---- Static meshes

void UStaticMesh::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Materials), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(BoundsOrigin), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(BoxExtent), CPF_EditAnywhere);
}

void UStaticMeshComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(StaticMesh), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Function(REFLECT_MEMBER(SetStaticMesh), {TEXT("NewMesh")});
}

UStaticMeshComponent::UStaticMeshComponent() = default;

// Returns false when the mesh is already set, so true means a real change. ShapeChanged must come
// after the assignment, as the bounds are read from StaticMesh.
bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
    if (NewMesh == StaticMesh)
        return false;
    StaticMesh = NewMesh;
    ShapeChanged(true);
    return true;
}

const TArray<UMaterialInterface*>* UStaticMeshComponent::GetMeshMaterials() const
{
    // Points at the asset's own array, not a copy, so it must not be kept after the mesh is
    // changed.
    return StaticMesh ? &StaticMesh->Materials : nullptr;
}

bool UStaticMeshComponent::GetMeshBounds(FVector& OutOrigin, FVector& OutExtent) const
{
    if (!StaticMesh)
        return false;
    OutOrigin = StaticMesh->BoundsOrigin;
    OutExtent = StaticMesh->BoxExtent;
    return true;
}

// ---- Skeletal meshes

void USkeletalMeshSocket::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(SocketName), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(BoneName), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(RelativeLocation), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(RelativeRotation), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(RelativeScale), CPF_EditAnywhere);
}

void USkeletalMesh::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Sockets), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(Materials), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(BoundsOrigin), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(BoxExtent), CPF_EditAnywhere);
}

// Returns the first socket with the name. Null entries are skipped, and the empty name finds
// nothing.
USkeletalMeshSocket* USkeletalMesh::FindSocket(FName InSocketName) const
{
    if (InSocketName.IsNone())
        return nullptr;
    for (USkeletalMeshSocket* Socket : Sockets)
        if (Socket && Socket->SocketName == InSocketName)
            return Socket;
    return nullptr;
}

USkeletalMeshSocket* USkeletalMesh::AddSocket(FName InSocketName, FVector RelativeLocation, FRotator RelativeRotation)
{
    // An existing socket is moved instead of duplicated; its BoneName and RelativeScale are left
    // as they were.
    USkeletalMeshSocket* Socket = FindSocket(InSocketName);
    if (!Socket)
    {
        Socket = NewObject<USkeletalMeshSocket>(this);
        Socket->SocketName = InSocketName;
        Sockets.Add(Socket);
    }
    Socket->RelativeLocation = RelativeLocation;
    Socket->RelativeRotation = RelativeRotation;
    return Socket;
}

void USkeletalMeshComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(SkeletalMesh), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(AnimClass), CPF_EditAnywhere)
        .Property(REFLECT_MEMBER(AnimScriptInstance), CPF_Transient)
        .Function(REFLECT_MEMBER(SetSkeletalMesh), {TEXT("NewMesh")})
        .Function(REFLECT_MEMBER(SetAnimInstanceClass), {TEXT("NewClass")})
        .Function(REFLECT_MEMBER(GetAnimInstance), {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

USkeletalMeshComponent::USkeletalMeshComponent()
{
    // Needed for TickComponent to run, which is what advances the animation.
    PrimaryComponentTick.bCanEverTick = true;
}

// Brings AnimScriptInstance in line with AnimClass and may be called repeatedly: a matching
// instance of this component is kept with its state, and a null class drops the instance.
void USkeletalMeshComponent::InitAnim()
{
    UClass* Class = AnimClass.Get();
    // An instance taken over from a template belongs to the template's mesh: this mesh makes its own.
    if (AnimScriptInstance && AnimScriptInstance->GetOuter() == this && AnimScriptInstance->GetClass() == Class)
        return;
    AnimScriptInstance = Class ? NewObject<UAnimInstance>(this, Class) : nullptr;
    // Runs after the assignment, so code called by InitializeAnimation already finds the new
    // instance on the component.
    if (AnimScriptInstance)
        AnimScriptInstance->InitializeAnimation();
}

void USkeletalMeshComponent::SetAnimInstanceClass(UClass* NewClass)
{
    // A class that does not derive from UAnimInstance is treated as null, which removes the
    // current animation. Before registration only the class is stored, and OnRegister makes the
    // instance.
    AnimClass = NewClass && NewClass->IsChildOf(UAnimInstance::StaticClass()) ? NewClass : nullptr;
    if (IsRegistered())
        InitAnim();
}

void USkeletalMeshComponent::OnRegister()
{
    Super::OnRegister();
    InitAnim();
}

void USkeletalMeshComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                           FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Tested after the base tick, since the script event raised there may have changed or cleared
    // the instance.
    if (AnimScriptInstance)
        AnimScriptInstance->UpdateAnimation(DeltaTime);
}

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh)
{
    if (NewMesh == SkeletalMesh)
        return;
    SkeletalMesh = NewMesh;
    // The bound and the sockets change: the mesh and everything attached to it are placed again.
    PropagateTransformChange(true);
}

bool USkeletalMeshComponent::DoesSocketExist(FName InSocketName) const
{
    return SkeletalMesh && SkeletalMesh->FindSocket(InSocketName);
}

bool USkeletalMeshComponent::HasAnySockets() const
{
    return SkeletalMesh && SkeletalMesh->Sockets.Num() > 0;
}

// A socket found on the mesh is answered here; any other name, or a missing mesh, is left to the
// base class.
FTransform USkeletalMeshComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
    const USkeletalMeshSocket* Socket = SkeletalMesh ? SkeletalMesh->FindSocket(InSocketName) : nullptr;
    if (!Socket)
        return Super::GetSocketTransform(InSocketName, TransformSpace);
    // The socket's transform is relative to the component, so multiplying by the component's
    // transform takes it to world space. BoneName plays no part here.
    const FTransform Local = Socket->GetSocketLocalTransform();
    switch (TransformSpace)
    {
    case RTS_Component:
        return Local;
    case RTS_Actor:
        // Goes to world space first and then relative to the actor. Without an owner the world
        // transform is returned instead.
        if (AActor* Owner = GetOwner())
            return (Local * GetComponentTransform()).GetRelativeTransform(Owner->GetActorTransform());
        return Local * GetComponentTransform();
    case RTS_World:
    default:
        return Local * GetComponentTransform();
    }
}

// Names follow the order of the mesh's socket list and are not checked for repeats; without a mesh
// the result is empty.
TArray<FName> USkeletalMeshComponent::GetAllSocketNames() const
{
    TArray<FName> Names;
    if (SkeletalMesh)
        for (const USkeletalMeshSocket* Socket : SkeletalMesh->Sockets)
            if (Socket)
                Names.Add(Socket->SocketName);
    return Names;
}

const TArray<UMaterialInterface*>* USkeletalMeshComponent::GetMeshMaterials() const
{
    return SkeletalMesh ? &SkeletalMesh->Materials : nullptr;
}

bool USkeletalMeshComponent::GetMeshBounds(FVector& OutOrigin, FVector& OutExtent) const
{
    // A false result carries through: GetCollisionShapeAt then reports no shape and GetShapeVolume
    // returns 0.
    if (!SkeletalMesh)
        return false;
    OutOrigin = SkeletalMesh->BoundsOrigin;
    OutExtent = SkeletalMesh->BoxExtent;
    return true;
}

// ---- Particle effects

void UParticleSystem::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void UParticleSystemComponent::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Template), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_MEMBER(bAutoDestroy), CPF_EditAnywhere);
}

// Effects start active and tick, but take no part in collision or overlaps. Ticking is also what
// lets bAutoDestroy take effect.
UParticleSystemComponent::UParticleSystemComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    bAutoActivate = true;
    bGenerateOverlapEvents = false;
    BodyInstance.SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);
}

void UParticleSystemComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                             FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // The component is destroyed on the first tick that finds the flag set. This stays last, after
    // the base tick has raised its script event, because destruction unregisters the component.
    if (bAutoDestroy)
        DestroyComponent();
}
