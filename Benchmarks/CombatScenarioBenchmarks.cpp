// Whole fights per frame, one event through queues of effects, making and ending attack boxes, and collections.
#include "ActionSlots.h"
#include "AttackBoxes.h"
#include "BenchmarkMemory.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/CombatEffectResponseFunctor.h"
#include "Combat/CombatEvents.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "HurtBoxes.h"
#include "ReferenceFrame.h"
#include "SkarnholdContent.h"

#include <benchmark/benchmark.h>

namespace
{
class AFightBenchCombatant : public AActor
{
    REFLECTED_CLASS(AFightBenchCombatant, AActor)
public:
    AFightBenchCombatant() { SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); }
};
void AFightBenchCombatant::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

// Keeps the collection benchmark's objects reachable.
class UFightBenchHolder : public UObject
{
    REFLECTED_CLASS(UFightBenchHolder, UObject)
public:
    TArray<UObject*> Held;
};
void UFightBenchHolder::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Held));
}

struct FFightClasses
{
    UClass* Teams[2] = {};
    UClass* HurtBoxes[2] = {};
    UClass* Strikes[2] = {}; // Strikes[i] hurts team 1 - i
    UClass* Response = nullptr;
};

const FFightClasses& Classes()
{
    static const FFightClasses C = []
    {
        SkarnholdContent::Load();
        FFightClasses Out;
        const TCHAR* TeamNames[2] = {TEXT("BP_BenchTeamA"), TEXT("BP_BenchTeamB")};
        const TCHAR* HurtNames[2] = {TEXT("BP_BenchHurtA"), TEXT("BP_BenchHurtB")};
        const TCHAR* StrikeNames[2] = {TEXT("BP_BenchStrikeA"), TEXT("BP_BenchStrikeB")};
        for (int i = 0; i < 2; ++i)
            Out.Teams[i] = FScriptClassBuilder(TeamNames[i], UBaseTeam::StaticClass()).Build();
        for (int i = 0; i < 2; ++i)
        {
            // Health that outlasts any run, so the fights go on.
            Out.HurtBoxes[i] = SkarnholdContent::HurtBoxBuilder(HurtNames[i], Out.Teams[i], 1.0e6f, 50.f).Build();
            Out.Strikes[i] = SkarnholdContent::AttackBoxBuilder(StrikeNames[i], ABaseAttackBox::StaticClass(),
                                                                {.Radius = 50.f,
                                                                 .Targets = {Out.Teams[1 - i]},
                                                                 .Damage = 1.f,
                                                                 .DestroyTimer = 0.2f,
                                                                 .MaximumHitsPerHurtBox = 0})
                                 .Build();
        }
        Out.Response = FScriptClassBuilder(TEXT("BP_BenchCounter"), UCombatEffectResponseFunctor::StaticClass())
                           .Override(TEXT("Respond"), [](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor*)
                                     { benchmark::DoNotOptimize(Event->Type); })
                           .Build();
        return Out;
    }();
    return C;
}

UWorld* MakeWorld()
{
    Classes();
    UEngine::CreateHeadlessEngine();
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, false);
    World->GarbageCollectionInterval = 1e9f;
    World->BeginPlay();
    return World;
}

void EndWorld(UWorld* World)
{
    World->DestroyWorld(false);
    CollectGarbage();
}

ABaseHurtBox* SpawnCombatant(UWorld* World, int32 Side, const FVector& Location, const FRotator& Facing)
{
    AFightBenchCombatant* Combatant = World->SpawnActor<AFightBenchCombatant>(Location, Facing);
    return ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(Combatant, Classes().HurtBoxes[Side],
                                                           EAttachLocation::SnapToTarget);
}

FAttackCreationDataGroup StrikeGroup(int32 Side)
{
    return SkarnholdContent::MakeSlot({.Box = Classes().Strikes[Side], .Offset = FVector(100.f, 0.f, 0.f)});
}

// N combatants fighting in pairs 400 cm apart; each strikes the one facing it every half second, the pairs out
// of step with each other.
struct FFight
{
    static constexpr int32 Period = 30;
    static constexpr int32 FramesPerCollection = 600;

    explicit FFight(int32 Count) : World(MakeWorld())
    {
        for (int32 Pair = 0; Pair < Count / 2; ++Pair)
        {
            const FVector Base(static_cast<float>(Pair % 32) * 400.f, static_cast<float>(Pair / 32) * 400.f, 0.f);
            Fighters.Add(SpawnCombatant(World, 0, Base, FRotator::ZeroRotator));
            Fighters.Add(SpawnCombatant(World, 1, Base + FVector(150.f, 0.f, 0.f), FRotator(0.f, 180.f, 0.f)));
        }
    }
    ~FFight() { EndWorld(World); }

    // Starts the attacks due and ticks one frame; tells whether a collection is due after it.
    bool Frame()
    {
        for (int32 i = 0; i < Fighters.Num(); ++i)
            if ((Frames + i) % Period == 0)
                Fighters[i]->StartAttacks(Groups[i % 2], 0.f);
        World->Tick(1.f / 60.f);
        return ++Frames % FramesPerCollection == 0;
    }
    double HealthLost() const { return static_cast<double>(1.0e6f - Fighters[0]->HurtBoxStats.HealthJuice.Current); }

    UWorld* World;
    TArray<ABaseHurtBox*> Fighters;
    const FAttackCreationDataGroup Groups[2] = {StrikeGroup(0), StrikeGroup(1)};
    int64 Frames = 0;
};

// One frame of the fight; "per combatant" is the frame's time divided by the number of combatants, which stays
// flat when no part of the frame grows faster than the crowd.
void BM_FightFrame(benchmark::State& State)
{
    const int32 Count = static_cast<int32>(State.range(0));
    const double Anchor = SkarnReference::FrameSeconds(Count);
    FFight Fight(Count);
    // Past the first round of attacks, so every frame has boxes starting and ending.
    for (int32 i = 0; i < 2 * FFight::Period; ++i)
        Fight.Frame();
    for (auto _ : State)
        if (Fight.Frame())
        {
            State.PauseTiming();
            CollectGarbage();
            State.ResumeTiming();
        }
    State.SetItemsProcessed(State.iterations() * Count);
    State.counters["per combatant"] = benchmark::Counter(
        static_cast<double>(Count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    State.counters["health lost"] = Fight.HealthLost();
    SkarnReference::ReportAgainstReference(State, Anchor);
}
BENCHMARK(BM_FightFrame)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Resident memory of the process while 10 combatants fight for 100,000 frames, with a collection every 600
// frames as in BM_FightFrame: read after 10,000 frames and at the end. Memory that stays flat over frames played
// shows as a growth near 0%. Best run in a process of its own, as what earlier benchmarks left in the heap counts.
void BM_FightResidentMemory(benchmark::State& State)
{
    constexpr int64 EarlyFrames = 10000, LateFrames = 100000;
    int64 Early = 0, Late = 0;
    for (auto _ : State)
    {
        FFight Fight(10);
        while (Fight.Frames < LateFrames)
        {
            if (Fight.Frame())
                CollectGarbage();
            if (Fight.Frames == EarlyFrames)
                Early = ResidentBytes();
        }
        Late = ResidentBytes();
    }
    State.counters["RSS at 10k frames (KiB)"] = static_cast<double>(Early / 1024);
    State.counters["RSS at 100k frames (KiB)"] = static_cast<double>(Late / 1024);
    State.counters["growth (%)"] =
        Early > 0 ? 100.0 * static_cast<double>(Late - Early) / static_cast<double>(Early) : 0.0;
}
BENCHMARK(BM_FightResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// One AttackTaken raised on a hurt box whose queue holds N effects that all answer it.
void BM_EventThroughQueue(benchmark::State& State)
{
    UWorld* World = MakeWorld();
    ABaseHurtBox* Box = SpawnCombatant(World, 0, FVector::ZeroVector, FRotator::ZeroRotator);
    for (int32 i = 0; i < State.range(0); ++i)
        Box->EffectQueue.AddEffect(MakePermanentEffect(ECombatEventType::AttackTaken, Classes().Response));
    int64 Raised = 0;
    for (auto _ : State)
    {
        UCombatEventAttackTaken* Event = NewObject<UCombatEventAttackTaken>();
        Event->HurtBox = Box;
        Box->EffectQueue.RedirectEvent(Event, Box);
        if (++Raised % 1000 == 0)
        {
            State.PauseTiming();
            CollectGarbage();
            State.ResumeTiming();
        }
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
    EndWorld(World);
}
BENCHMARK(BM_EventThroughQueue)->Arg(1)->Arg(10)->Arg(100);

// Starting 1,000 attacks on one hurt box, each placed apart from the others, then ending them all.
// (Boxes piled in one spot overlap each other pairwise, which the overlap bookkeeping pays for dearly.)
void BM_CreateAndEndAttackBoxes(benchmark::State& State)
{
    UWorld* World = MakeWorld();
    ABaseHurtBox* Attacker = SpawnCombatant(World, 0, FVector::ZeroVector, FRotator::ZeroRotator);
    const int32 Count = static_cast<int32>(State.range(0));
    TArray<FAttackCreationDataGroup> Groups;
    for (int32 i = 0; i < Count; ++i)
    {
        FAttackCreationDataGroup Group = StrikeGroup(0);
        Group.AttackCreationData[0].LocalCreationOffset =
            FVector(200.f + static_cast<float>(i % 32) * 150.f, static_cast<float>(i / 32) * 150.f, 0.f);
        Groups.Add(Group);
    }
    for (auto _ : State)
    {
        for (int32 i = 0; i < Count; ++i)
            Attacker->StartAttacks(Groups[i], 0.f);
        benchmark::DoNotOptimize(Attacker->EndAllAttacks(true));
        State.PauseTiming();
        World->Tick(1.f / 60.f);
        CollectGarbage();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Count);
    EndWorld(World);
}
BENCHMARK(BM_CreateAndEndAttackBoxes)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A collection over 10,000 objects: all reachable (0), or all garbage (1).
void BM_CollectGarbageOver(benchmark::State& State)
{
    Classes();
    constexpr int32 Count = 10000;
    const bool bGarbage = State.range(0) != 0;
    UFightBenchHolder* Holder = NewObject<UFightBenchHolder>();
    Holder->AddToRoot();
    for (int32 i = 0; i < Count; ++i)
        Holder->Held.Add(NewObject<UObject>());
    for (auto _ : State)
    {
        if (bGarbage)
        {
            State.PauseTiming();
            Holder->Held.Empty();
            for (int32 i = 0; i < Count; ++i)
                NewObject<UObject>();
            State.ResumeTiming();
        }
        benchmark::DoNotOptimize(CollectGarbage());
    }
    State.SetItemsProcessed(State.iterations() * Count);
    Holder->RemoveFromRoot();
    CollectGarbage();
}
BENCHMARK(BM_CollectGarbageOver)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace
