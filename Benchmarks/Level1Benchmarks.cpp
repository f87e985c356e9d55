// A frame of the map Level1 as it is played: four heroes, each played by a bot, and a crowd of Porcs, Trollmatos
// and Mignonotaurs spread over the yard and the keep, each under its charger controller running its behaviour tree,
// acting through its action manager and anim driver, with hurt boxes, attack boxes and item spheres overlapping.
// Everyone's health outlasts the run, so the crowd stays the size asked for; the wave generators are switched off.
#include "Combat/BaseHurtBox.h"
#include "Combatants/BasicEnemy.h"
#include "Combatants/BasicPlayer.h"
#include "Combatants/EnemyWaveGenerator.h"
#include "Enemies/Enemies.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "SkarnholdContent.h"
#include "Unbreakable.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
constexpr float Step = 1.f / 60.f;

// The level with four bots and Count enemies on a grid over the yard and the keep, begun and run for a second.
UWorld* CrowdedLevel(int32 Count)
{
    SkarnholdContent::Load();
    UEngine::CreateHeadlessEngine()->CreateGameViewport();
    UGameInstance* Instance = GEngine->GetGameInstance();
    while (Instance && Instance->GetNumLocalPlayers() < 4)
    {
        FString Error;
        if (!Instance->CreateLocalPlayer(Instance->GetNumLocalPlayers(), Error, false))
            break;
    }
    FGameRand::Seed(1);
    UWorld* World = FMapRegistry::LoadMap(FName(TEXT("Level1")));
    if (!World)
        return nullptr;
    for (TActorIterator<AEnemyWaveGenerator> It(World); It; ++It)
        It->PrimaryActorTick.SetTickFunctionEnable(false);
    for (TActorIterator<ABasicPlayer> It(World); It; ++It)
        MakeUnbreakable(*It);
    // The two large floors, kept 150 from their edges.
    const struct
    {
        float MinX, MaxX, MinY, MaxY;
    } Floors[] = {{0.f, 2250.f, -550.f, 550.f}, {3050.f, 5050.f, -650.f, 650.f}};
    float Area = 0.f;
    for (const auto& Floor : Floors)
        Area += (Floor.MaxX - Floor.MinX) * (Floor.MaxY - Floor.MinY);
    const float Spacing = std::sqrt(Area / static_cast<float>(Count));
    const EEnemyTypes Kinds[] = {EEnemyTypes::ET_Porc, EEnemyTypes::ET_Trollmato, EEnemyTypes::ET_Mignonotaur};
    int32 Made = 0;
    for (const auto& Floor : Floors)
        for (float X = Floor.MinX; X <= Floor.MaxX && Made < Count; X += Spacing)
            for (float Y = Floor.MinY; Y <= Floor.MaxY && Made < Count; Y += Spacing)
            {
                FActorSpawnParameters Params;
                Params.SpawnCollisionHandlingOverride =
                    ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
                ABasicEnemy* Enemy =
                    World->SpawnActor<ABasicEnemy>(SkarnholdContent::EnemyClass(Kinds[Made % 3]), FVector(X, Y, 100.f),
                                                   FRotator(0.f, 180.f, 0.f), Params);
                MakeUnbreakable(Enemy);
                ++Made;
            }
    for (int32 Frame = 0; Frame < 60; ++Frame)
        GEngine->Tick(Step);
    return World;
}

int32 EnemiesAlive(UWorld* World)
{
    int32 Alive = 0;
    for (TActorIterator<ABasicEnemy> It(World); It; ++It)
        Alive += IsValid(It->HurtBox) && !It->HurtBox->Dead;
    return Alive;
}

void BM_Level1Frame(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    UWorld* World = CrowdedLevel(Count);
    if (!World)
    {
        State.SkipWithError("Level1 did not load");
        return;
    }
    for (auto _ : State)
        GEngine->Tick(Step);
    const int32 Alive = EnemiesAlive(World);
    State.counters["enemies_alive"] = static_cast<double>(Alive);
    // Time per enemy: the frame's time shared among the crowd asked for.
    State.counters["per_enemy"] = benchmark::Counter(
        static_cast<double>(Count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    World->DestroyWorld();
    CollectGarbage();
    UGameInstance* Instance = GEngine->GetGameInstance();
    while (Instance && Instance->GetNumLocalPlayers() > 0)
        Instance->RemoveLocalPlayer(Instance->GetLocalPlayers()[0]);
}
BENCHMARK(BM_Level1Frame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace
