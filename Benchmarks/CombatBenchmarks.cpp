// The effect queue on the hot path: one move-attempt event per character per tick, and the clock.
#include "Combat/CombatEffectResponseFunctor.h"
#include "Combat/CombatEvents.h"
#include "Combat/EffectQueue.h"
#include "SkarnholdContent.h"

#include <benchmark/benchmark.h>

namespace
{
UClass* CountingResponse()
{
    static UClass* Class = []
    {
        SkarnholdContent::Load();
        return FScriptClassBuilder(TEXT("BP_BenchResponse"), UCombatEffectResponseFunctor::StaticClass())
            .Override(TEXT("Respond"), [](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor*)
                      { benchmark::DoNotOptimize(Event->Type); })
            .Build();
    }();
    return Class;
}

FEffectQueue MakeQueue(int32 EffectCount, ECombatEventType Filter)
{
    FEffectQueue Queue;
    for (int32 i = 0; i < EffectCount; ++i)
    {
        Queue.AddEffect(MakePermanentEffect(Filter, CountingResponse()));
    }
    return Queue;
}

// Raising a move attempt on a queue whose effects all answer it; the events are collected every 1000 raises.
void BM_DispatchMoveAttempt(benchmark::State& State)
{
    FEffectQueue Queue = MakeQueue(static_cast<int32>(State.range(0)), ECombatEventType::MoveAttempted);
    int32 Raised = 0;
    for (auto _ : State)
    {
        Queue.RedirectEvent(NewObject<UAttemptToMoveEvent>(), nullptr);
        if (++Raised % 1000 == 0)
        {
            State.PauseTiming();
            // Response objects are held only by this local queue, so keep them rooted across the collection.
            for (FEffect& Effect : Queue.Effects)
                for (FEffectResponse& Response : Effect.Responses)
                    if (Response.GeneratedFunctor)
                        Response.GeneratedFunctor->AddToRoot();
            CollectGarbage();
            State.ResumeTiming();
        }
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_DispatchMoveAttempt)->Arg(1)->Arg(8)->Arg(64);

// One tick of a queue of running effects that none of the ticks starts or ends.
void BM_ClockTick(benchmark::State& State)
{
    FEffectQueue Queue;
    for (int32 i = 0; i < State.range(0); ++i)
    {
        FEffect Effect = MakeTimedEffect(0.f, 1.0e9f, ECombatEventType::AttackTaken, CountingResponse());
        Effect.Started = true;
        Queue.AddEffect(Effect);
    }
    for (auto _ : State)
        Queue.Tick(0.016f, nullptr);
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ClockTick)->Arg(8)->Arg(64);

// Adding effects to a queue that already holds many, each placed by the walk from the back.
void BM_AddEffect(benchmark::State& State)
{
    for (auto _ : State)
    {
        FEffectQueue Queue;
        for (int32 i = 0; i < State.range(0); ++i)
        {
            Queue.CurrentTime = static_cast<float>(i % 5);
            Queue.AddEffect(MakeTimedEffect(0.0f, static_cast<float>(i % 7)));
        }
        benchmark::DoNotOptimize(Queue.Effects.Num());
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_AddEffect)->Arg(16)->Arg(256);
} // namespace
