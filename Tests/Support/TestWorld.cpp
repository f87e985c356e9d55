#include "TestWorld.h"

FTestWorld::FTestWorld(const FOptions& Options)
{
    InitUObject();
    if (Options.bCreateEngine)
        UEngine::CreateHeadlessEngine();
    World = UWorld::CreateWorld(EWorldType::Game, true);
    if (Options.bBeginPlay)
        World->BeginPlay();
}

void FTestWorld::Tick(float DeltaSeconds, int32 Frames, ELevelTick TickType)
{
    for (int32 i = 0; i < Frames; ++i)
        World->Tick(DeltaSeconds, TickType);
}

void FTestWorld::TickFor(float Seconds)
{
    const float End = World->GetRealTimeSeconds() + Seconds;
    while (World->GetRealTimeSeconds() < End)
        World->Tick(DefaultDelta);
}

int32 FTestWorld::CollectGarbage()
{
    return ::CollectGarbage();
}
