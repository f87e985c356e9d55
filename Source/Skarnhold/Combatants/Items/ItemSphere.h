#pragma once
// The overlap sphere that collectibles, collectors and item passers each carry: made in their constructors, kept at
// their Radius, and destroyed with them.
#include "Components/SphereComponent.h"

namespace ItemSphere
{
// From the constructor of Parent: a default subobject named Name with the collision profile Profile, overlap events
// on, visible, placed relative to Parent at its origin.
USphereComponent* Create(USceneComponent* Parent, const TCHAR* Name, const TCHAR* Profile);
// The created notification's part: the sphere joins the world if it has not yet, then takes Radius.
void OnCreated(USphereComponent* Sphere, float Radius);
// Takes Radius with an overlap update.
void Resize(USphereComponent* Sphere, float Radius);
// Destroys the sphere and clears the reference to it.
void Destroy(USphereComponent*& Sphere);
} // namespace ItemSphere
