#pragma once
// Shapes the benchmark fighters and attack boxes are built from, and what keeps a crowd standing.
#include "Combat/BaseHurtBox.h"
#include "Combatants/BaseDamageableCharacter.h"
#include "Components/SphereComponent.h"

// A sphere of radius 50 as the actor's root: the size every benchmark combatant and box shares.
template <typename T> void AddSphere(T* Self)
{
    USphereComponent* Sphere = Self->template CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
    Sphere->SetSphereRadius(50.f, false);
    Self->SetRootComponent(Sphere);
}

// Health beyond reach, so a crowd stays the size asked for.
inline void MakeUnbreakable(ABaseDamageableCharacter* Character)
{
    if (Character && IsValid(Character->HurtBox))
    {
        Character->HurtBox->HurtBoxStats.HealthJuice.Max = 1.0e9f;
        Character->HurtBox->HurtBoxStats.HealthJuice.Current = 1.0e9f;
    }
}
