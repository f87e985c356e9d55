/*
 * Holds the sphere handling shared by UCollectible, UCollector and UItemPasser, which call it from
 * their constructors and their start-up and destruction overrides. The caller keeps the pointer;
 * these functions hold no state.
 */
#include "Combatants/Items/ItemSphere.h"

#include "Engine/CollisionProfile.h"

USphereComponent* ItemSphere::Create(USceneComponent* Parent, const TCHAR* Name, const TCHAR* Profile)
{
    USphereComponent* Sphere = Parent->CreateDefaultSubobject<USphereComponent>(FName(Name));
    if (!Sphere)
        return nullptr;
    // Without the content's profile (a program that never loaded the content) the sphere touches nothing, rather
    // than blocking as a plain sphere would.
    if (!Sphere->BodyInstance.SetCollisionProfileName(FName(Profile)))
        Sphere->SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName);
    Sphere->bGenerateOverlapEvents = true;
    Sphere->SetVisibility(true);
    // Relative location and scale make the sphere follow its parent: Radius 80 under a uniform
    // scale of 2 reaches 160 units.
    Sphere->bAbsoluteLocation = false;
    Sphere->bAbsoluteScale = false;
    Sphere->AttachTo(Parent);
    Sphere->SetRelativeLocationAndRotation(FVector::ZeroVector, FRotator::ZeroRotator);
    return Sphere;
}

void ItemSphere::OnCreated(USphereComponent* Sphere, float Radius)
{
    if (!IsValid(Sphere))
        return;
    // Registered before the resize, so that the overlap update has a world to look in.
    if (!Sphere->IsRegistered())
        Sphere->RegisterComponent();
    Sphere->SetSphereRadius(Radius, true);
}

void ItemSphere::Resize(USphereComponent* Sphere, float Radius)
{
    if (IsValid(Sphere))
        Sphere->SetSphereRadius(Radius, true);
}

void ItemSphere::Destroy(USphereComponent*& Sphere)
{
    if (IsValid(Sphere))
        Sphere->DestroyComponent();
    // Null from here on, so later calls through this pointer do nothing.
    Sphere = nullptr;
}
