// What cinematics cost. A frame of a flat map with four heroes and a crowd of enemies under their charger controllers,
// with and without a cinematic that freezes them continuously (its manager walks every pawn, its components, its
// controller and the controller's components, every frame); and one "Bypass" (SkipMatinee), which looks at every
// object in memory for cinematic managers, among 10,000 or 100,000 objects. Run each case in a process of its own:
// the walk over memory also passes the slots of objects earlier cases made and freed.
#include "Combat/BaseHurtBox.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Enemies/Enemies.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Flow/MatineeManager.h"
#include "GameFramework/WorldSettings.h"
#include "Heroes.h"
#include "Matinee/MatineeActor.h"
#include "SkarnholdContent.h"
#include "Unbreakable.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
constexpr float Step = 1.f / 60.f;

UWorld* FlatWorld()
{
    SkarnholdContent::Load();
    UEngine::CreateHeadlessEngine();
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, true);
    World->GetWorldSettings()->bHasGroundPlane = true;
    World->GetWorldSettings()->GroundPlaneZ = 0.f;
    World->BeginPlay();
    return World;
}

// Four heroes in the middle and Count enemies of the three kinds on a grid around them, 150 apart.
void FillCrowd(UWorld* World, int32 Count)
{
    const ECharacterType Heroes[] = {ECharacterType::Princess, ECharacterType::Knight, ECharacterType::Assassin,
                                     ECharacterType::Golem};
    for (int32 i = 0; i < 4; ++i)
        MakeUnbreakable(World->SpawnActor<ABasicPlayer>(
            SkarnholdContent::HeroClass(Heroes[i]), FVector(-200.f + 130.f * i, 0.f, 100.f), FRotator::ZeroRotator));
    const EEnemyTypes Kinds[] = {EEnemyTypes::ET_Porc, EEnemyTypes::ET_Trollmato, EEnemyTypes::ET_Mignonotaur};
    const int32 Side = static_cast<int32>(std::ceil(std::sqrt(static_cast<float>(Count))));
    for (int32 i = 0; i < Count; ++i)
    {
        FActorSpawnParameters Params;
        Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
        const FVector At(150.f * (i % Side - Side / 2), 400.f + 150.f * (i / Side), 100.f);
        MakeUnbreakable(World->SpawnActor<ABasicEnemy>(SkarnholdContent::EnemyClass(Kinds[i % 3]), At,
                                                       FRotator(0.f, 180.f, 0.f), Params));
    }
}

int32 CountPawns(UWorld* World)
{
    int32 Pawns = 0;
    for (TActorIterator<APawn> It(World); It; ++It)
        ++Pawns;
    return Pawns;
}

// A cinematic longer than any run, whose manager freezes every pawn again each frame.
void StartFreezingCinematic(UWorld* World)
{
    AMatineeActor* Cinematic = World->SpawnActor<AMatineeActor>();
    Cinematic->MatineeLength = 1.0e6f;
    AActor* Director = World->SpawnActor<AActor>();
    UMatineeManager* Manager = NewObject<UMatineeManager>(Director);
    Manager->MatineeSequence = Cinematic;
    Manager->DeactivateControllers = true;
    Manager->ContinuousDeactivation = true;
    Manager->RegisterComponent();
    Cinematic->Play();
}

void BM_CrowdFrame(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    const bool bFrozen = State.range(1) != 0;
    UWorld* World = FlatWorld();
    FillCrowd(World, Count);
    for (int32 Frame = 0; Frame < 30; ++Frame)
        GEngine->Tick(Step);
    if (bFrozen)
        StartFreezingCinematic(World);
    for (int32 Frame = 0; Frame < 30; ++Frame)
        GEngine->Tick(Step);
    GEngine->ClearMessages();
    for (auto _ : State)
        GEngine->Tick(Step);
    const int32 Pawns = CountPawns(World);
    State.counters["pawns"] = static_cast<double>(Pawns);
    // Time per pawn: the frame's time shared among every pawn the walk visits.
    State.counters["per_pawn"] = benchmark::Counter(
        static_cast<double>(Pawns), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    World->DestroyWorld();
    CollectGarbage();
}
BENCHMARK(BM_CrowdFrame)
    ->ArgNames({"enemies", "frozen"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

void BM_SkipMatinee(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    UWorld* World = FlatWorld();
    APrimaryPlayerController* Controller = World->SpawnActor<APrimaryPlayerController>();
    // Four managers, as a level has, whose cinematics do not play: the walk is what is timed.
    for (int32 i = 0; i < 4; ++i)
    {
        AMatineeActor* Cinematic = World->SpawnActor<AMatineeActor>();
        UMatineeManager* Manager = NewObject<UMatineeManager>(World->SpawnActor<AActor>());
        Manager->MatineeSequence = Cinematic;
        Manager->bIsSkippable = true;
        Manager->RegisterComponent();
    }
    TArray<UObject*> Crowd;
    for (int32 i = 0; i < Count; ++i)
    {
        UObject* Object = NewObject<UObject>();
        Object->AddToRoot();
        Crowd.Add(Object);
    }
    for (auto _ : State)
        Controller->SkipMatinee();
    // Every live object is looked at (the slots of freed ones too, so run a case in a process of its own).
    const int32 Live = FUObjectArray::Get().NumLiveObjects();
    State.counters["objects"] = static_cast<double>(Live);
    State.counters["slots"] = static_cast<double>(FUObjectArray::Get().Num());
    State.counters["per_object"] = benchmark::Counter(
        static_cast<double>(Live), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    for (UObject* Object : Crowd)
        Object->RemoveFromRoot();
    World->DestroyWorld();
    CollectGarbage();
}
BENCHMARK(BM_SkipMatinee)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
} // namespace
