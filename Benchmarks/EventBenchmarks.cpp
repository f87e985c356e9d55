#include "SkarnholdContent.h"

#include "GameFramework/Character.h"

#include <benchmark/benchmark.h>

// Outside the anonymous namespace, so the compiler cannot prove there are no subclasses and devirtualise.
class UBenchEventThing : public UObject
{
    REFLECTED_CLASS(UBenchEventThing, UObject)
public:
    NATIVE_EVENT(int32, Score, (int32, Base), (float, Factor))
};

static const FName NAME_UBenchEventThing_Score(TEXT("Score"));

void UBenchEventThing::Reflect(FClassBuilder& Class)
{
    Class.NativeEvent(REFLECT_EVENT(Score));
}
int32 UBenchEventThing::Score_Implementation(int32 Base, float Factor)
{
    return Base + static_cast<int32>(Factor);
}

namespace
{
UBenchEventThing* MakeThing(bool bScriptOverride)
{
    static const bool bLoaded = (SkarnholdContent::Load(), true);
    (void)bLoaded;
    static UClass* Script = FScriptClassBuilder(TEXT("BP_BenchEventThing"), UBenchEventThing::StaticClass())
                                .Override(TEXT("Score"), [](UBenchEventThing*, int32 Base, float) { return Base + 2; })
                                .Build();
    UBenchEventThing* Thing =
        NewObject<UBenchEventThing>(nullptr, bScriptOverride ? Script : UBenchEventThing::StaticClass());
    Thing->AddToRoot();
    return Thing;
}

// The floor: a virtual call of the body, which is what a raise without a script override should cost.
void BM_EventDirectVirtualCall(benchmark::State& State)
{
    UBenchEventThing* Thing = MakeThing(false);
    int32 Sum = 0;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(Thing);
        Sum += Thing->Score_Implementation(Sum & 7, 1.f);
    }
    benchmark::DoNotOptimize(Sum);
}
BENCHMARK(BM_EventDirectVirtualCall);

void BM_EventRaiseNoOverride(benchmark::State& State)
{
    UBenchEventThing* Thing = MakeThing(false);
    int32 Sum = 0;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(Thing);
        Sum += Thing->Score(Sum & 7, 1.f);
    }
    benchmark::DoNotOptimize(Sum);
}
BENCHMARK(BM_EventRaiseNoOverride);

void BM_EventRaiseScriptOverride(benchmark::State& State)
{
    UBenchEventThing* Thing = MakeThing(true);
    int32 Sum = 0;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(Thing);
        Sum += Thing->Score(Sum & 7, 1.f);
    }
    benchmark::DoNotOptimize(Sum);
}
BENCHMARK(BM_EventRaiseScriptOverride);

// A raise by name through ProcessEvent, as dynamic delegates and by-name calls do it.
void BM_EventCallByName(benchmark::State& State)
{
    UBenchEventThing* Thing = MakeThing(true);
    int32 Sum = 0;
    for (auto _ : State)
    {
        int32 Result = 0;
        CallFunctionByNameWithResult(Thing, NAME_UBenchEventThing_Score, Result, Sum & 7, 1.f);
        Sum += Result;
    }
    benchmark::DoNotOptimize(Sum);
}
BENCHMARK(BM_EventCallByName);

// An engine event declared far up a deep class with many functions: the tick event of a character.
void BM_EventRaiseCharacterTick(benchmark::State& State)
{
    MakeThing(false);
    ACharacter* Character = NewObject<ACharacter>();
    Character->AddToRoot();
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(Character);
        Character->ReceiveTick(0.016f);
    }
}
BENCHMARK(BM_EventRaiseCharacterTick);
} // namespace
