/*
 * Turns debug line and sphere requests into records queued on the world through AddDebugDraw. A
 * null world makes either call do nothing, and depth priority and thickness are ignored.
 */
#include "DrawDebugHelpers.h"

#include "Engine/World.h"

void DrawDebugLine(const UWorld* InWorld, FVector const& LineStart, FVector const& LineEnd, FColor const& Color,
                   bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
    (void)DepthPriority;
    (void)Thickness;
    if (!InWorld)
        return;
    FDebugDrawRecord Record;
    Record.Kind = FDebugDrawRecord::EKind::Line;
    Record.Start = LineStart;
    Record.End = LineEnd;
    Record.Color = Color;
    Record.bPersistent = bPersistentLines;
    Record.LifeTime = LifeTime;
    // Callers may hold only a const world, but queuing a record modifies it, so the constness is
    // cast away here.
    const_cast<UWorld*>(InWorld)->AddDebugDraw(Record);
}

void DrawDebugSphere(const UWorld* InWorld, FVector const& Center, float Radius, int32 Segments, FColor const& Color,
                     bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
    (void)DepthPriority;
    (void)Thickness;
    if (!InWorld)
        return;
    FDebugDrawRecord Record;
    Record.Kind = FDebugDrawRecord::EKind::Sphere;
    // A sphere has one position, so both ends of the record are set to the centre.
    Record.Start = Record.End = Center;
    Record.Radius = Radius;
    Record.Segments = Segments;
    Record.Color = Color;
    Record.bPersistent = bPersistentLines;
    Record.LifeTime = LifeTime;
    const_cast<UWorld*>(InWorld)->AddDebugDraw(Record);
}
