// The timer manager against a plain list of timers that scans every timer for each call, on random schedules:
// the same calls in the same order, and the same answers about every handle after every step.
#include "Support/TestWorld.h"

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// A timer target that says which of its calls ran.
class UTimerProbe : public UObject
{
    REFLECTED_CLASS(UTimerProbe, UObject)
public:
    int32 Id = 0;
    // Points at the one hook of the schedule that made the probe, and must be set before a timer
    // can call the probe.
    std::function<void(int32 Id, int32 Method)>* Hook = nullptr;
    void Fire0() { (*Hook)(Id, 0); }
    void Fire1() { (*Hook)(Id, 1); }
    void Fire2() { (*Hook)(Id, 2); }
};
void UTimerProbe::Reflect(FClassBuilder& Class)
{
    // SetOne binds Fire2 by its name, and Fire0 and Fire1 by member pointer, so both ways of
    // binding are played.
    Class.Function(REFLECT_MEMBER(Fire0)).Function(REFLECT_MEMBER(Fire1)).Function(REFLECT_MEMBER(Fire2));
}

// The rules read straight: every timer in one list, each call found by scanning them all.
class FTimerOracle
{
public:
    // Zero means no timer. A nonzero handle says that a timer was set through it, not that the
    // timer still exists: after a one-shot has run, IsValid is still true while TimerExists is
    // false.
    struct FHandle
    {
        uint64 Handle = 0;
        bool IsValid() const { return Handle != 0; }
    };

    void SetTimer(FHandle& InOutHandle, const FTimerDelegate& Delegate, float Rate, bool bLoop, float FirstDelay)
    {
        // The old timer goes before the rate is looked at, so setting a handle with a rate of
        // zero, below zero or NaN amounts to clearing it.
        ClearTimer(InOutHandle);
        // NaN needs its own test because every ordered comparison with it is false.
        if (Rate <= 0.f || std::isnan(Rate))
            return;
        // Raised only after the refusal above, so a tiny positive rate becomes MinRate while zero
        // stays refused.
        Rate = std::max(Rate, FTimerManager::MinRate);
        FTimer T;
        T.Handle = ++LastHandle;
        T.Delegate = Delegate;
        T.Rate = Rate;
        T.bLoop = bLoop;
        // A delay of zero makes the timer due at once. A negative or NaN delay fails the
        // comparison and the first call comes after one full rate.
        T.ExpireTime = Time + (FirstDelay >= 0.f ? FirstDelay : Rate);
        // A timer set from inside a call sits out the rest of that tick.
        T.bSetThisTick = bTicking;
        Timers.push_back(T);
        InOutHandle.Handle = T.Handle;
    }
    void ClearTimer(FHandle& InOutHandle)
    {
        if (FTimer* T = Find(InOutHandle))
            Timers.erase(Timers.begin() + (T - Timers.data()));
        // The handle is zeroed even when its timer is already gone. Copies of the handle keep
        // their number, but Find no longer matches it.
        InOutHandle.Handle = 0;
    }
    void ClearAllTimersForObject(const UObject* Object)
    {
        if (!Object)
            return;
        // Handles to the erased timers are not reset here; they stay nonzero and simply find
        // nothing.
        std::erase_if(Timers, [Object](const FTimer& T) { return T.Delegate.IsBoundToObject(Object); });
    }
    bool TimerExists(FHandle H) { return Find(H) != nullptr; }
    // A timer can exist without being active, as when it was set with an unbound delegate and has
    // not come due yet.
    bool IsTimerActive(FHandle H) { return Find(H) && Find(H)->Delegate.IsBound(); }
    float GetTimerRate(FHandle H) { return Find(H) ? Find(H)->Rate : -1.f; }
    float GetTimerElapsed(FHandle H)
    {
        // Measured back from the due time, so a first delay that differs from the rate shows in
        // it: rate 0.5 with a first delay of 0.125 reads 0.375 as soon as it is set.
        return Find(H) ? static_cast<float>(Find(H)->Rate - (Find(H)->ExpireTime - Time)) : -1.f;
    }
    float GetTimerRemaining(FHandle H) { return Find(H) ? static_cast<float>(Find(H)->ExpireTime - Time) : -1.f; }
    int32 NumTimers() const { return static_cast<int32>(Timers.size()); }
    float GetTime() const { return static_cast<float>(Time); }

    void Tick(float DeltaTime)
    {
        // A tick from inside a call is dropped whole: time does not move and no timer runs. A
        // delta of zero is accepted and runs what is already due.
        if (bTicking || !std::isfinite(DeltaTime) || DeltaTime < 0.f)
            return;
        bTicking = true;
        // Time moves the full delta before the first call, so every call of this tick reads the
        // same time, however long ago it was due.
        Time += DeltaTime;
        for (FTimer& T : Timers)
            T.Calls = 0;
        // One call is made per pass and the list is scanned anew, because a call may add, clear or
        // replace timers.
        for (;;)
        {
            FTimer* Next = nullptr;
            for (FTimer& T : Timers)
                if (!T.bSetThisTick && T.ExpireTime <= Time && T.Calls < FTimerManager::MaxLoopCallsPerTick &&
                    (!Next || T.ExpireTime < Next->ExpireTime))
                    Next = &T;
            if (!Next)
                break;
            // Copied because the timer may be erased below, and because the call itself may change
            // the list and leave Next dangling.
            const FTimerDelegate Delegate = Next->Delegate;
            // A timer whose delegate is unbound when it comes due is removed without a call.
            if (!Delegate.IsBound())
            {
                Timers.erase(Timers.begin() + (Next - Timers.data()));
                continue;
            }
            if (Next->bLoop)
            {
                // The next due time is set before the call, so code run by the call sees the timer
                // as already rearmed.
                Next->ExpireTime += Next->Rate;
                if (++Next->Calls >= FTimerManager::MaxLoopCallsPerTick && Next->ExpireTime <= Time)
                {
                    // Past the cap, the missed calls are skipped by whole periods, which keeps the
                    // rhythm. With time 10, due time 9.25 and rate 0.5, floor(1.5) + 1 gives 2
                    // periods and a new due time of 10.25.
                    Next->ExpireTime += (std::floor((Time - Next->ExpireTime) / Next->Rate) + 1.0) * Next->Rate;
                    // Should rounding leave the due time not past the present, the timer starts
                    // over from now.
                    if (Next->ExpireTime <= Time)
                        Next->ExpireTime = Time + Next->Rate;
                }
            }
            else
                Timers.erase(Timers.begin() + (Next - Timers.data()));
            Delegate.ExecuteIfBound();
        }
        // Timers set during this tick may run from the next one on. Without the flag, a call that
        // set a new timer with no delay could keep this loop going for ever.
        for (FTimer& T : Timers)
            T.bSetThisTick = false;
        bTicking = false;
    }

private:
    // Kept in the order they were set, so the first of equal due times found is the one set first.
    struct FTimer
    {
        uint64 Handle = 0;
        FTimerDelegate Delegate;
        float Rate = 0.f;
        bool bLoop = false;
        double ExpireTime = 0.0;
        bool bSetThisTick = false;
        int32 Calls = 0;
    };
    // The pointer is good only until the list next grows or shrinks, so callers use it at once.
    FTimer* Find(FHandle H)
    {
        for (FTimer& T : Timers)
            if (H.Handle != 0 && T.Handle == H.Handle)
                return &T;
        return nullptr;
    }
    std::vector<FTimer> Timers;
    double Time = 0.0;
    // Raised before each use, so the first handle is 1 and a number is not given out twice.
    uint64 LastHandle = 0;
    bool bTicking = false;
};

// One random schedule, played on a timer manager of either kind; returns everything it saw.
template <typename FManager, typename FHandle> std::string PlaySchedule(uint32 Seed)
{
    constexpr int32 NumHandles = 16, NumProbes = 5, Steps = 300;
    std::mt19937 Random(Seed);
    // Takes the raw generator output modulo N, since the standard fixes the numbers of mt19937 but
    // not those of its distributions. N must be above zero.
    auto Below = [&Random](int32 N) { return static_cast<int32>(Random() % static_cast<uint32>(N)); };
    std::ostringstream Seen;
    // Seventeen digits are enough to keep different floats from printing alike, so small drifts
    // show in the text.
    Seen.precision(17);
    FManager Timers;
    FHandle Handles[NumHandles];
    TArray<UTimerProbe*> Probes;
    int32 NextProbeId = 0;
    std::function<void(int32, int32)> Hook;
    auto NewProbe = [&]
    {
        UTimerProbe* Probe = NewObject<UTimerProbe>();
        // Ids are not reused within a schedule, so the log tells a replacement from the probe it
        // replaced.
        Probe->Id = NextProbeId++;
        // The hook is still empty at this point. Probes hold its address, so the function assigned
        // further down reaches them too.
        Probe->Hook = &Hook;
        Probe->AddToRoot();
        return Probe;
    };
    for (int32 i = 0; i < NumProbes; ++i)
        Probes.Add(NewProbe());

    // Exact binary rates make equal due times, so ties between timers come up often.
    const float Rates[] = {
        0.f,  -1.f,   1e-12f, 1e-4f, 1.f / 64.f, 1.f / 32.f, 0.0166f, 0.05f,
        0.1f, 0.125f, 0.25f,  0.3f,  0.5f,       1.f,        2.5f,    std::numeric_limits<float>::quiet_NaN()};
    // The value -1 is listed twice, so a third of the timers take their rate as first delay.
    const float Delays[] = {-1.f, -1.f, 0.f, 1.f / 64.f, 0.125f, 0.2f};
    // Zero is a valid step, while -1 and NaN must be refused. A step of 2 spans 16 periods of a
    // 0.125 rate, so one tick has many calls to put in order.
    const float Deltas[] = {0.f,    1.f / 60.f, 1.f / 60.f, 1.f / 64.f, 0.1f,
                            0.125f, 0.35f,      2.f,        -1.f,       std::numeric_limits<float>::quiet_NaN()};
    auto SetOne = [&](int32 Handle)
    {
        UTimerProbe* Probe = Probes[Below(Probes.Num())];
        FTimerDelegate Delegate;
        switch (Below(4))
        {
        case 0:
            Delegate.BindUObject(Probe, &UTimerProbe::Fire0);
            break;
        case 1:
            Delegate.BindUObject(Probe, &UTimerProbe::Fire1);
            break;
        case 2:
            Delegate = FTimerDelegate::CreateUFunction(Probe, FName(TEXT("Fire2")));
            break;
        default:
            break; // unbound
        }
        const float Rate = Rates[Below(static_cast<int32>(std::size(Rates)))];
        Timers.SetTimer(Handles[Handle], Delegate, Rate, Below(2) == 0,
                        Delays[Below(static_cast<int32>(std::size(Delays)))]);
    };
    // The probe's timers are not cleared, so the manager has to cope with timers whose object has
    // ended. The slot is refilled at once, which keeps every entry of Probes usable.
    auto KillOne = [&]
    {
        const int32 Index = Below(Probes.Num());
        Probes[Index]->RemoveFromRoot();
        Probes[Index]->MarkPendingKill();
        Probes[Index] = NewProbe();
    };
    // Calls act on the timers too: setting and clearing (their own handle among them), clearing an object's,
    // ending an object, and a tick inside a tick, which is refused.
    Hook = [&](int32 Id, int32 Method)
    {
        // Logged before the call acts. The draws below come from the same generator as the steps,
        // so one call out of order changes the rest of the schedule and shows up in the text.
        Seen << "call " << Id << "." << Method << " at " << Timers.GetTime() << "\n";
        switch (Below(12))
        {
        case 0:
        case 1:
            SetOne(Below(NumHandles));
            break;
        case 2:
            Timers.ClearTimer(Handles[Below(NumHandles)]);
            break;
        case 3:
            Timers.ClearAllTimersForObject(Probes[Below(Probes.Num())]);
            break;
        case 4:
            KillOne();
            break;
        case 5:
            Timers.Tick(1.f);
            break;
        default:
            break;
        }
    };

    for (int32 Step = 0; Step < Steps; ++Step)
    {
        // Of ten draws three set a timer, one clears a handle, one clears an object's timers, one
        // ends a probe and four tick.
        switch (Below(10))
        {
        case 0:
        case 1:
        case 2:
            SetOne(Below(NumHandles));
            break;
        case 3:
            Timers.ClearTimer(Handles[Below(NumHandles)]);
            break;
        case 4:
            Timers.ClearAllTimersForObject(Probes[Below(Probes.Num())]);
            break;
        case 5:
            KillOne();
            // Freed probes let new objects take their memory and their slots in the object array.
            if (Below(2) == 0)
                CollectGarbage();
            break;
        default:
            Timers.Tick(Deltas[Below(static_cast<int32>(std::size(Deltas)))]);
            break;
        }
        Seen << "step " << Step << " time " << Timers.GetTime() << " timers " << Timers.NumTimers() << "\n";
        // Every handle is asked after every step, including those cleared, run out or not yet set,
        // so answers about stale handles are compared too.
        for (int32 i = 0; i < NumHandles; ++i)
            Seen << " " << Handles[i].IsValid() << Timers.TimerExists(Handles[i]) << Timers.IsTimerActive(Handles[i])
                 << " " << Timers.GetTimerRate(Handles[i]) << " " << Timers.GetTimerRemaining(Handles[i]) << " "
                 << Timers.GetTimerElapsed(Handles[i]) << "\n";
    }
    for (UTimerProbe* Probe : Probes)
        Probe->RemoveFromRoot();
    return Seen.str();
}
} // namespace

TEST(TimerOracleTest, RandomSchedulesCallAndAnswerAsThePlainListDoes)
{
    FTestWorld World;
    for (uint32 Seed = 1; Seed <= 40; ++Seed)
    {
        SCOPED_TRACE(Seed);
        const std::string Expected = PlaySchedule<FTimerOracle, FTimerOracle::FHandle>(Seed);
        const std::string Actual = PlaySchedule<FTimerManager, FTimerHandle>(Seed);
        // Guards against a schedule in which no timer ran, where equal texts would prove little.
        ASSERT_NE(Expected.find("call "), std::string::npos) << "the schedule calls timers";
        if (Expected != Actual)
        {
            // The first line that differs, with what led to it.
            size_t At = 0;
            while (At < Expected.size() && At < Actual.size() && Expected[At] == Actual[At])
                ++At;
            // Goes back to the start of the step that holds the difference. The texts agree up to
            // At, so the same offset fits both.
            const size_t From = Expected.rfind("step ", At) == std::string::npos ? 0 : Expected.rfind("step ", At);
            FAIL() << "first difference at byte " << At << "\nexpected:\n"
                   << Expected.substr(From, At - From + 200) << "\nactual:\n"
                   << Actual.substr(From, At - From + 200);
        }
    }
}
