#pragma once
// Debug drawing. Headless, each drawing is recorded in its world with the frame it was made in.
#include "CoreMinimal.h"

class UWorld;

void DrawDebugLine(const UWorld* InWorld, FVector const& LineStart, FVector const& LineEnd, FColor const& Color,
                   bool bPersistentLines = false, float LifeTime = -1.f, uint8 DepthPriority = 0,
                   float Thickness = 0.f);
void DrawDebugSphere(const UWorld* InWorld, FVector const& Center, float Radius, int32 Segments, FColor const& Color,
                     bool bPersistentLines = false, float LifeTime = -1.f, uint8 DepthPriority = 0,
                     float Thickness = 0.f);
