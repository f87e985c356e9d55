#pragma once
// Actors and components for the world tests. Each writes what happens to it into one journal, in order.
#include "Components/SphereComponent.h"
#include "Engine/World.h"

#include <functional>
#include <string>
#include <vector>

// What happened, oldest first: "A.BeginPlay", "A.First.Tick", ...
std::vector<std::string>& Journal();
void Note(const UObject* Who, const char* What);
// The journal entries that start with Prefix.
std::vector<std::string> JournalOf(const std::string& Prefix);

// A component that notes its life.
class UTestComponent : public UActorComponent
{
    REFLECTED_CLASS(UTestComponent, UActorComponent)
public:
    UTestComponent();
    void OnComponentCreated() override;
    void OnComponentDestroyed(bool bDestroyingHierarchy) override;
    void OnRegister() override;
    void InitializeComponent() override;
    void BeginPlay() override;
    void EndPlay(EEndPlayReason EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    std::function<void(UTestComponent*)> OnBeginPlayHook;
    std::function<void(UTestComponent*)> OnTickHook;
    int32 TickCount = 0;
    float LastDelta = 0.f;
    ELevelTick LastTickType = LEVELTICK_TimeOnly;
};

// An actor that notes its life; hooks let tests act inside its notifications.
class ATestActor : public AActor
{
    REFLECTED_CLASS(ATestActor, AActor)
public:
    ATestActor();
    void PostInitializeComponents() override;
    void BeginPlay() override;
    void EndPlay(EEndPlayReason EndPlayReason) override;
    void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction) override;
    void Destroyed() override;
    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void NotifyActorEndOverlap(AActor* OtherActor) override;

    // Reflected handlers for the actor's own events.
    void HandleDestroyed();
    void HandleBeginOverlap(AActor* OtherActor);
    void HandleEndOverlap(AActor* OtherActor);
    // A timer target.
    void TimerFired();
    void OtherTimerFired();
    void BindOwnEvents();

    std::function<void(ATestActor*)> OnBeginPlayHook;
    std::function<void(ATestActor*)> OnTickHook;
    std::function<void(ATestActor*)> OnDestroyedHook;
    std::function<void(ATestActor*, AActor*)> OnBeginOverlapHook;
    std::function<void(ATestActor*)> OnTimerHook;
    // Destroyed replaces the engine's version instead of extending it.
    bool bSkipEngineDestroyed = false;
    bool bSkipEngineNotifyOverlap = false;
    int32 TickCount = 0;
    int32 TimerCount = 0;
    int32 OtherTimerCount = 0;
    ELevelTick LastTickType = LEVELTICK_TimeOnly;
    float LastDelta = 0.f;
    AActor* Friend = nullptr; // reflected: keeps its target alive
};

// A test actor with a sphere as its root and two noting components.
class ATestShapeActor : public ATestActor
{
    REFLECTED_CLASS(ATestShapeActor, ATestActor)
public:
    ATestShapeActor();
    void HandleComponentBeginOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
                                     bool bFromSweep, const FHitResult& SweepResult);
    void HandleComponentEndOverlap(AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
    void BindComponentEvents();

    USphereComponent* Sphere = nullptr;
    UTestComponent* First = nullptr;
    UTestComponent* Second = nullptr;
};

class ATestAbstractActor : public AActor
{
    REFLECTED_CLASS(ATestAbstractActor, AActor)
};

// Spawns a named actor of T (or Class) at a location; the tests read names in the journal.
template <typename T>
T* SpawnNamed(UWorld* World, const char* Name, FVector Location = FVector::ZeroVector, UClass* Class = nullptr,
              AActor* Owner = nullptr)
{
    FActorSpawnParameters Params;
    Params.Name = FName(Name);
    Params.Owner = Owner;
    return World->SpawnActor<T>(Class ? Class : T::StaticClass(), Location, FRotator::ZeroRotator, Params);
}
