#pragma once
// The shapes content's actors are rooted on.
#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"

namespace SkarnholdContent
{
// A sphere of Radius, named "Sphere", as the root of a hit box, a pickup or any actor that is only its body.
template <typename T> void AddSphere(T* Self, float Radius)
{
    USphereComponent* Sphere = Self->template CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
    Sphere->SetSphereRadius(Radius, false);
    Self->SetRootComponent(Sphere);
}

// A box of Extent (half sizes) named Name, with a collision profile, as the root of a floor, a wall or a volume.
inline UBoxComponent* AddBox(AActor* Self, const TCHAR* Name, FVector Extent, FName Profile)
{
    UBoxComponent* Box = Self->CreateDefaultSubobject<UBoxComponent>(Name);
    Box->SetBoxExtent(Extent, false);
    Box->SetCollisionProfileName(Profile);
    Self->SetRootComponent(Box);
    return Box;
}
} // namespace SkarnholdContent
