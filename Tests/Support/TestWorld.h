#pragma once
// A world for tests: the engine started headless, a game world, and a frame stepper. A world the fixture makes is
// destroyed with it, so the engine's frame stops running it: a second fixture in the same test starts with a world
// of its own in which nothing of the first's acts.
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "UObject/WeakObjectPtr.h"

class FTestWorld
{
public:
    struct FOptions
    {
        // Make GEngine when there is none; tests of the no-engine case leave it out.
        bool bCreateEngine = true;
        bool bBeginPlay = true;
    };
    static constexpr float DefaultDelta = 1.f / 60.f;

    FTestWorld() : FTestWorld(FOptions()) {}
    explicit FTestWorld(const FOptions& Options);
    // Steps a world made elsewhere, such as a loaded map; it stays its maker's to destroy.
    explicit FTestWorld(UWorld* Existing) : World(Existing) {}
    ~FTestWorld();
    FTestWorld(const FTestWorld&) = delete;
    FTestWorld& operator=(const FTestWorld&) = delete;

    UWorld* Get() const { return World; }
    UWorld* operator->() const { return World; }

    // Runs Frames frames of DeltaSeconds each: the engine's frame (every world it runs, then garbage collection
    // between frames when due), or only this world's tick when there is no engine.
    void Tick(float DeltaSeconds = DefaultDelta, int32 Frames = 1, ELevelTick TickType = LEVELTICK_All);
    // Runs frames of DefaultDelta until at least Seconds of real time have passed.
    void TickFor(float Seconds);

    template <typename T = AActor>
    T* Spawn(UClass* Class = T::StaticClass(), FVector Location = FVector::ZeroVector,
             FRotator Rotation = FRotator::ZeroRotator, const FActorSpawnParameters& Params = FActorSpawnParameters())
    {
        return World->SpawnActor<T>(Class, Location, Rotation, Params);
    }
    template <typename T> T* Spawn(FVector Location, FRotator Rotation = FRotator::ZeroRotator)
    {
        return World->SpawnActor<T>(T::StaticClass(), Location, Rotation);
    }

    // Collects garbage now, between frames. Returns how many objects were freed.
    int32 CollectGarbage();

private:
    void StepFrame(float DeltaSeconds, ELevelTick TickType);
    UWorld* World = nullptr;
    // The world this fixture made, held weakly: a test may have destroyed and collected it already.
    TWeakObjectPtr<UWorld> MadeWorld;
};
