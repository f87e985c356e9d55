// A frame of the map Level1 as it is played: four heroes, each played by a bot, and a crowd of Porcs, Trollmatos
// and Mignonotaurs spread over the yard and the keep, each under its charger controller running its behaviour tree,
// acting through its action manager and anim driver, with hurt boxes, attack boxes and item spheres overlapping.
// Everyone's health outlasts the run and an enemy that falls off a floor is put back where it started before it
// reaches the chasm's kill volume, so every frame has the crowd asked for alive; the wave generators are off and the
// intro is stopped before it plays. The same frame during the gates cinematic, which freezes every pawn again each
// frame (its manager walks every pawn, its components, its controller and the controller's components).
#include "BenchmarkMemory.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Drivers/MenuPilot.h"
#include "Enemies/Enemies.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Matinee/MatineeActor.h"
#include "ReferenceFrame.h"
#include "SkarnholdContent.h"
#include "Unbreakable.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
constexpr float Step = 1.f / 60.f;

// The level with four bots and Count enemies on a grid over the yard and the keep, begun and run for a second.
struct FCrowdedLevel
{
    UWorld* World = nullptr;
    TArray<TWeakObjectPtr<ABasicEnemy>> Enemies;
    TArray<FVector> Homes;

    // Knockbacks and chases carry some of the crowd off the floors' edges: each is put back where it started as it
    // drops below the floors, long before the kill volume would take it, so the crowd keeps its size.
    void LiftFallen()
    {
        for (int32 i = 0; i < Enemies.Num(); ++i)
            if (ABasicEnemy* Enemy = Enemies[i].Get(); Enemy && Enemy->GetActorLocation().Z < -150.f)
            {
                Enemy->SetActorLocation(Homes[i]);
                Enemy->GetCharacterMovement()->StopMovementImmediately();
                Enemy->GetCharacterMovement()->SetMovementMode(EMovementMode::MOVE_Falling);
            }
    }
    void Frame()
    {
        GEngine->Tick(Step);
        LiftFallen();
    }
    ~FCrowdedLevel()
    {
        if (World)
            World->DestroyWorld();
        CollectGarbage();
        UGameInstance* Instance = GEngine->GetGameInstance();
        while (Instance && Instance->GetNumLocalPlayers() > 0)
            Instance->RemoveLocalPlayer(Instance->GetLocalPlayers()[0]);
    }
};

void SpawnCrowd(FCrowdedLevel& Level, int32 Count);

void Populate(FCrowdedLevel& Level, int32 Count)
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
    Level.World = World;
    if (!World)
        return;
    for (TActorIterator<AEnemyWaveGenerator> It(World); It; ++It)
        It->PrimaryActorTick.SetTickFunctionEnable(false);
    // Stopped before any manager saw it play, it freezes nothing.
    for (TActorIterator<AMatineeActor> It(World); It; ++It)
        It->Stop();
    SpawnCrowd(Level, Count);
    for (int32 Frame = 0; Frame < 60; ++Frame)
        Level.Frame();
}

// The heroes made unbreakable and Count enemies of the three kinds, each made unbreakable too, on a grid over the
// yard and the keep.
void SpawnCrowd(FCrowdedLevel& Level, int32 Count)
{
    UWorld* World = Level.World;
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
                if (Enemy)
                {
                    Level.Enemies.Add(Enemy);
                    Level.Homes.Add(Enemy->GetActorLocation());
                }
                ++Made;
            }
}

int32 EnemiesAlive(UWorld* World)
{
    int32 Alive = 0;
    for (TActorIterator<ABasicEnemy> It(World); It; ++It)
        Alive += IsValid(It->HurtBox) && !It->HurtBox->Dead;
    return Alive;
}

// The crowd's figures after a run of its frames: those alive, the time per enemy and against the reference.
void ReportCrowd(benchmark::State& State, const FCrowdedLevel& Level, int32 Count, double Anchor)
{
    State.counters["enemies_alive"] = static_cast<double>(EnemiesAlive(Level.World));
    State.counters["per_enemy"] = benchmark::Counter(
        static_cast<double>(Count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    SkarnReference::ReportAgainstReference(State, Anchor);
}

// Time per enemy is the frame's time shared among the crowd asked for, which is the crowd alive in every frame
// ("enemies_alive" is read after the last one).
void BM_Level1Frame(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    const double Anchor = SkarnReference::FrameSeconds(Count);
    FCrowdedLevel Level;
    Populate(Level, Count);
    if (!Level.World)
    {
        State.SkipWithError("Level1 did not load");
        return;
    }
    for (auto _ : State)
        Level.Frame();
    ReportCrowd(State, Level, Count, Anchor);
}
// A fixed story length, 150 frames after the second of set-up: the crowd gathers round the heroes as the level
// runs, so a run whose length followed the frame's speed would weigh a faster engine with a denser crowd.
BENCHMARK(BM_Level1Frame)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Iterations(150)->Unit(benchmark::kMicrosecond);

// The crowded frame while the gates cinematic plays (looping, so it lasts the run) and holds every pawn still,
// those spawned meanwhile too: the frame is the freeze's walk over the world more than play. Time per pawn is the
// frame's time shared among every pawn the walk visits.
void BM_Level1CinematicFrame(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    FCrowdedLevel Level;
    Populate(Level, Count);
    AMatineeActor* Gates = nullptr;
    if (Level.World)
        for (TActorIterator<AMatineeActor> It(Level.World); It; ++It)
            if (It->GetName() == TEXT("Gates"))
                Gates = *It;
    if (!Gates)
    {
        State.SkipWithError("Level1 or its gates cinematic did not load");
        return;
    }
    Gates->SetLoopingState(true);
    Gates->Play();
    for (int32 Frame = 0; Frame < 30; ++Frame)
        Level.Frame();
    GEngine->ClearMessages();
    for (auto _ : State)
        Level.Frame();
    int32 Pawns = 0;
    for (TActorIterator<APawn> It(Level.World); It; ++It)
        ++Pawns;
    State.counters["pawns"] = static_cast<double>(Pawns);
    State.counters["per_pawn"] = benchmark::Counter(
        static_cast<double>(Pawns), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Level1CinematicFrame)->Arg(1000)->Iterations(150)->Unit(benchmark::kMicrosecond);

// Resident memory of a crowd of 1,000 on Level1 after set-up and over its first 2,000 frames, played as the
// engine plays them (its collections come when they are due). Best run in a process of its own.
void BM_Level1ResidentMemory(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    int64 AfterSetUp = 0, Peak = 0, AtEnd = 0;
    for (auto _ : State)
    {
        FCrowdedLevel Level;
        Populate(Level, Count);
        AfterSetUp = ResidentBytes();
        Peak = AfterSetUp;
        for (int32 Frame = 0; Frame < 2000; ++Frame)
        {
            Level.Frame();
            if (Frame % 100 == 99)
                Peak = FMath::Max(Peak, ResidentBytes());
        }
        AtEnd = ResidentBytes();
    }
    State.counters["RSS after set-up (MiB)"] = static_cast<double>(AfterSetUp) / 1048576.0;
    State.counters["RSS at 2,000 frames (MiB)"] = static_cast<double>(AtEnd) / 1048576.0;
    State.counters["peak over set-up"] =
        AfterSetUp > 0 ? static_cast<double>(Peak) / static_cast<double>(AfterSetUp) : 0.0;
}
BENCHMARK(BM_Level1ResidentMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The frame of Level1 as a round enters it: the game started at the main menu, four bots through the lobby, the
// level seating the heroes they locked in. Its mission, cinematics, dialog zones and sound triggers stay in play;
// only its waves are off, so the crowd is the one asked for, spawned once the intro is over (or skipped) and the
// party stands in the yard.
void BM_Level1FrameFromTheLobby(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    const double Anchor = SkarnReference::FrameSeconds(Count);
    FCrowdedLevel Level;
    SkarnholdContent::Load();
    UEngine::CreateHeadlessEngine();
    UGameInstance* Instance = GEngine->GetGameInstance();
    FString Error;
    if (Instance && Instance->GetNumLocalPlayers() == 0)
        Instance->CreateLocalPlayer(0, Error, false);
    UMenuPilot::SetPlayers(4);
    FGameRand::Seed(1);
    UWorld* World = UEngine::StartHeadlessGame();
    for (int32 Frame = 0; World && World->URL.GetMapName() != FName(TEXT("Level1")) && Frame < 60 * 60; ++Frame)
    {
        GEngine->Tick(Step);
        World = GEngine->GetGameWorld();
    }
    if (!World || World->URL.GetMapName() != FName(TEXT("Level1")))
    {
        State.SkipWithError("the lobby did not lead into Level1");
        return;
    }
    Level.World = World;
    for (TActorIterator<AEnemyWaveGenerator> It(World); It; ++It)
        It->PrimaryActorTick.SetTickFunctionEnable(false);
    // The intro has its say (played out or skipped by a bot) before the crowd comes.
    auto Playing = [World]
    {
        for (TActorIterator<AMatineeActor> It(World); It; ++It)
            if (It->bIsPlaying)
                return true;
        return false;
    };
    for (int32 Frame = 0; Frame < 60 * 60 && (Frame < 2 || Playing()); ++Frame)
        Level.Frame();
    SpawnCrowd(Level, Count);
    for (int32 Frame = 0; Frame < 60; ++Frame)
        Level.Frame();
    GEngine->ClearMessages();
    for (auto _ : State)
        Level.Frame();
    ReportCrowd(State, Level, Count, Anchor);
    UMenuPilot::SetPlayers(0);
}
BENCHMARK(BM_Level1FrameFromTheLobby)->Arg(10)->Arg(100)->Arg(1000)->Iterations(150)->Unit(benchmark::kMicrosecond);
} // namespace
