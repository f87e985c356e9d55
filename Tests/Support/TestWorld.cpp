/*
 * Drives a world through engine frames for a test. Setup starts the object system, optionally the
 * engine, then a world. Stepping goes through one helper that picks engine or world tick.
 */
#include "TestWorld.h"

FTestWorld::FTestWorld(const FOptions& Options)
{
    InitUObject();
    if (Options.bCreateEngine)
        UEngine::CreateHeadlessEngine();
    World = UWorld::CreateWorld(EWorldType::Game, true);
    MadeWorld = World;
    if (Options.bBeginPlay)
        World->BeginPlay();
}

FTestWorld::~FTestWorld()
{
    // Null when the fixture only adopted a world, or when the made one is already collected.
    if (UWorld* Made = MadeWorld.Get())
        Made->DestroyWorld();
}

void FTestWorld::Tick(float DeltaSeconds, int32 Frames, ELevelTick TickType)
{
    for (int32 i = 0; i < Frames; ++i)
        StepFrame(DeltaSeconds, TickType);
}

void FTestWorld::TickFor(float Seconds)
{
    const float End = World->GetRealTimeSeconds() + Seconds;
    // Zero or negative Seconds runs no frame.
    while (World->GetRealTimeSeconds() < End)
        StepFrame(DefaultDelta, LEVELTICK_All);
}

void FTestWorld::StepFrame(float DeltaSeconds, ELevelTick TickType)
{
    // The engine's frame, as the game runs; without an engine there is only the world's own tick.
    if (GEngine)
        GEngine->Tick(DeltaSeconds, TickType);
    else
        World->Tick(DeltaSeconds, TickType);
}

int32 FTestWorld::CollectGarbage()
{
    return ::CollectGarbage();
}
