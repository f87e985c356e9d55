#pragma once
// Shapes the benchmark fighters and attack boxes are built from.
#include "Components/SphereComponent.h"

// A sphere of radius 50 as the actor's root: the size every benchmark combatant and box shares.
template <typename T> void AddSphere(T* Self)
{
    USphereComponent* Sphere = Self->template CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
    Sphere->SetSphereRadius(50.f, false);
    Self->SetRootComponent(Sphere);
}
