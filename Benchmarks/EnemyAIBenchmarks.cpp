// A frame of enemies running their behaviour trees against four players: each enemy's charger controller runs a
// tree that searches for a player on the service period, turns towards it and strikes it through the action
// manager; the players stand still with health that outlasts the run.
#include "ActionSlots.h"
#include "AttackBoxes.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Components/SkeletalMeshComponent.h"
#include "Drivers/AnimDriver.h"
#include "Enemies/ChargeTree.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "HurtBoxes.h"
#include "ReferenceFrame.h"
#include "SkarnholdContent.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
using namespace SkarnholdContent;

// Sets up a siege and times its frames: AIClasses() builds one blackboard, one behaviour tree and
// the pawn classes that use them, FSiege spawns the crowd from these, and the benchmark calls
// Frame() until it has enough samples. All enemies share the same tree and board assets. The
// classes and the engine must exist before the world is filled, and the world's own garbage
// collection is put off so that the benchmark can collect with its timer paused, going by the
// siege's frame count.
struct FAIClasses
{
    UClass* Player = nullptr;
    UClass* Enemy = nullptr;
    UClass* Strike = nullptr;
};

const FAIClasses& AIClasses()
{
    static const FAIClasses C = []
    {
        SkarnholdContent::Load();
        FAIClasses Out;
        UClass* Players = FScriptClassBuilder(TEXT("BP_AIBenchPlayers"), UBaseTeam::StaticClass()).Build();
        UClass* Enemies = FScriptClassBuilder(TEXT("BP_AIBenchEnemies"), UBaseTeam::StaticClass()).Build();
        UClass* PlayerBox = HurtBoxBuilder(TEXT("BP_AIBenchPlayerBox"), Players, 1.0e9f, 50.f).Build();
        UClass* EnemyBox = HurtBoxBuilder(TEXT("BP_AIBenchEnemyBox"), Enemies, 1.0e9f, 50.f).Build();
        Out.Strike =
            AttackBoxBuilder(
                TEXT("BP_AIBenchStrike"), ABaseAttackBox::StaticClass(),
                {.Radius = 50.f, .Targets = {Players}, .Damage = 1.f, .DestroyTimer = 0.2f, .MaximumHitsPerHurtBox = 0})
                .Build();

        // The level's tree without its hunt: find a player, turn to it within 250, then strike on half the tries.
        UBlackboardData* Board = MakeEnemyBlackboard(TEXT("BB_AIBench"), true);
        UBehaviorTree* Tree = MakeChargeTree(
            {.Name = TEXT("BT_AIBench"), .Blackboard = Board, .Moves = {{EActionType::AT_AttackFocus, 0.5f, 0.2f}}});
        UClass* Charger = MakeChargerController(TEXT("BP_AIBenchCharger"), Tree, Board);
        FScriptClassBuilder Enemy(TEXT("BP_AIBenchEnemy"), ABasicEnemy::StaticClass());
        Enemy.Default(TEXT("HurtBoxType"), EnemyBox).Default(TEXT("HurtBoxLocation"), EAttachLocation::SnapToTarget);
        Out.Enemy = UnderAI(Enemy, Charger, Tree, Board).Default(TEXT("AggroDistance"), 1000.f).Build();
        Out.Player = FScriptClassBuilder(TEXT("BP_AIBenchPlayer"), ABasicPlayer::StaticClass())
                         .Default(TEXT("HurtBoxType"), PlayerBox)
                         .Default(TEXT("HurtBoxLocation"), EAttachLocation::SnapToTarget)
                         .Build();
        return Out;
    }();
    return C;
}

// Four players far apart, each with a quarter of the enemies around it on a spiral from 120 units out, one enemy
// per 5,000 square units whatever the count, so the crowd is as dense at every size: the inner ones strike, the
// outer ones keep searching.
struct FSiege
{
    explicit FSiege(int32 Enemies)
    {
        AIClasses();
        UEngine::CreateHeadlessEngine();
        World = UWorld::CreateWorld(EWorldType::Game, false);
        World->GarbageCollectionInterval = 1e9f;
        World->GetWorldSettings()->bHasGroundPlane = true;
        World->GetWorldSettings()->GroundPlaneZ = 0.f;
        World->BeginPlay();
        const FVector Corners[4] = {FVector(0, 0, 88), FVector(5000, 0, 88), FVector(0, 5000, 88),
                                    FVector(5000, 5000, 88)};
        for (const FVector& Corner : Corners)
            World->SpawnActor<ABasicPlayer>(AIClasses().Player, Corner, FRotator::ZeroRotator);
        const int32 PerPlayer = Enemies / 4;
        for (int32 i = 0; i < Enemies; ++i)
        {
            const int32 Ring = i % PerPlayer;
            const float Angle = static_cast<float>(Ring) * 2.39996f;
            const float Radius = 120.f + 40.f * std::sqrt(static_cast<float>(Ring));
            const FVector At = Corners[(i / PerPlayer) % 4] + FVector(std::cos(Angle), std::sin(Angle), 0.f) * Radius;
            ABasicEnemy* Enemy = World->SpawnActor<ABasicEnemy>(AIClasses().Enemy, At, FRotator(0.f, 37.f * i, 0.f));
            Enemy->ActionManager->Slots = {MakeSlot({.Type = EActionType::AT_AttackFocus,
                                                     .Box = AIClasses().Strike,
                                                     .Offset = FVector(100.f, 0.f, 0.f),
                                                     .bAttached = true})};
            Enemy->GetMesh()->SetAnimInstanceClass(UAnimDriverInstance::StaticClass());
        }
    }
    ~FSiege()
    {
        World->DestroyWorld(false);
        CollectGarbage();
    }
    void Frame()
    {
        World->Tick(1.f / 60.f);
        ++Frames;
    }

    UWorld* World = nullptr;
    int64 Frames = 0;
};

// "per enemy" is the frame's time divided by the number of enemies.
void BM_EnemyAIFrame(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    const double Anchor = SkarnReference::FrameSeconds(Count);
    FSiege Siege(Count);
    // Past the first searches and strikes, so every frame has services, turns and presses in it.
    for (int32 i = 0; i < 120; ++i)
        Siege.Frame();
    for (auto _ : State)
    {
        Siege.Frame();
        if (Siege.Frames % 600 == 0)
        {
            State.PauseTiming();
            CollectGarbage();
            State.ResumeTiming();
        }
    }
    State.SetItemsProcessed(State.iterations() * Count);
    State.counters["per enemy"] = benchmark::Counter(
        static_cast<double>(Count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    SkarnReference::ReportAgainstReference(State, Anchor);
}
BENCHMARK(BM_EnemyAIFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace
