#pragma once
// The shapes content's actors are rooted on.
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
} // namespace SkarnholdContent
