// A frame of enemies running their behaviour trees against four players: each enemy's charger controller runs a
// tree that searches for a player on the service period, turns towards it and strikes it through the action
// manager; the players stand still with health that outlasts the run.
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "BenchmarkShapes.h"
#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/ActionManager.h"
#include "Combatants/BTDecorator_DistanceTo.h"
#include "Combatants/BTService_FindEnemy.h"
#include "Combatants/BTTask_ActionManager_PerformAction.h"
#include "Combatants/BTTask_RotateTowardsTarget.h"
#include "Combatants/BasicEnemy.h"
#include "Combatants/BasicPlayer.h"
#include "Combatants/ChargerController.h"
#include "Components/SkeletalMeshComponent.h"
#include "Drivers/AnimDriver.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "ReferenceFrame.h"
#include "SkarnholdContent.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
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
        auto HurtBox = [](const TCHAR* Name, UClass* Team)
        {
            return FScriptClassBuilder(Name, ABaseHurtBox::StaticClass())
                .Construction([](ABaseHurtBox* Self) { AddSphere(Self); })
                .Default(TEXT("HurtBoxTeam"), Team)
                .Default(TEXT("HurtBoxStats.HealthJuice.Max"), 1.0e9f)
                .Default(TEXT("HurtBoxStats.HealthJuice.Current"), 1.0e9f)
                .Build();
        };
        UClass* PlayerBox = HurtBox(TEXT("BP_AIBenchPlayerBox"), Players);
        UClass* EnemyBox = HurtBox(TEXT("BP_AIBenchEnemyBox"), Enemies);
        Out.Strike = FScriptClassBuilder(TEXT("BP_AIBenchStrike"), ABaseAttackBox::StaticClass())
                         .Construction([](ABaseAttackBox* Self) { AddSphere(Self); })
                         .Defaults([Players](ABaseAttackBox* D) { D->AttackBoxTargetTeams.Add(Players); })
                         .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::Timer)
                         .Default(TEXT("DestroyTimer"), 0.2f)
                         .Default(TEXT("DamageToHealthJuice"), 1.f)
                         .Build();

        UBlackboardData* Board = NewObject<UBlackboardData>(nullptr, nullptr, FName(TEXT("BB_AIBench")));
        Board->AddObjectKey(TEXT("SelfActor"), AActor::StaticClass());
        Board->AddFloatKey(TEXT("AggroDistance"));
        Board->AddBoolKey(TEXT("BTActive"));
        Board->AddObjectKey(TEXT("Target"), AActor::StaticClass());
        UBehaviorTree* Tree = NewObject<UBehaviorTree>(nullptr, nullptr, FName(TEXT("BT_AIBench")));
        Tree->BlackboardAsset = Board;
        FBehaviorTreeBuilder B(*Tree);
        UBTComposite_Selector* Root = B.Root<UBTComposite_Selector>();
        UBTService_FindEnemy* Find = B.Service<UBTService_FindEnemy>(*Root);
        Find->AggroDistanceKey.SelectedKeyName = TEXT("AggroDistance");
        Find->TargetKey.SelectedKeyName = TEXT("Target");
        Find->IgnoreActors = ABasicEnemy::StaticClass();
        UBTComposite_Sequence* Attack = B.Child<UBTComposite_Sequence>(*Root);
        UBTDecorator_DistanceTo* Near = B.Decorator<UBTDecorator_DistanceTo>(*Attack);
        Near->TargetKey.SelectedKeyName = TEXT("Target");
        Near->DistanceLessThan = 250.f;
        UBTTask_RotateTowardsTarget* Turn = B.Child<UBTTask_RotateTowardsTarget>(*Attack);
        Turn->Target.SelectedKeyName = TEXT("Target");
        Turn->RotationRate = 360.f;
        UBTTask_ActionManager_PerformAction* Strike = B.Child<UBTTask_ActionManager_PerformAction>(*Attack);
        Strike->PerformChance = 0.5f;
        Strike->ChargeAmount = 0.2f;

        UClass* Charger = FScriptClassBuilder(TEXT("BP_AIBenchCharger"), AChargerController::StaticClass())
                              .Default(TEXT("AIData"), Board)
                              .Default(TEXT("BTAsset"), Tree)
                              .Build();
        Out.Enemy = FScriptClassBuilder(TEXT("BP_AIBenchEnemy"), ABasicEnemy::StaticClass())
                        .Default(TEXT("HurtBoxType"), EnemyBox)
                        .Default(TEXT("HurtBoxLocation"), EAttachLocation::SnapToTarget)
                        .Default(TEXT("AutoPossessAI"), EAutoPossessAI::PlacedInWorldOrSpawned)
                        .Default(TEXT("AIControllerClass"), Charger)
                        .Default(TEXT("BDAsset"), Board)
                        .Default(TEXT("BTAsset"), Tree)
                        .Default(TEXT("AggroDistance"), 1000.f)
                        .Build();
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
            FAttackCreationDataGroup Slot;
            Slot.ActionType = EActionType::AT_AttackFocus;
            FAttackCreationData Entry;
            Entry.LookupClass = AIClasses().Strike;
            Entry.ShouldAttemptAttach = true;
            Entry.LocalCreationOffset = FVector(100.f, 0.f, 0.f);
            Slot.AttackCreationData.Add(Entry);
            Enemy->ActionManager->Slots = {Slot};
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
