#include "TimerManager.h"

#include <cmath>
#include <tuple>
#include <typeindex>

// ---- Timer delegates

FTimerDelegate FTimerDelegate::CreateUFunction(UObject* Object, FName FunctionName)
{
    FTimerDelegate Delegate;
    Delegate.BindUFunction(Object, FunctionName);
    return Delegate;
}

void FTimerDelegate::BindUFunction(UObject* Object, FName FunctionName)
{
    if (!Object)
        SkarnReflection::FatalError(
            FString::Printf(TEXT("Binding timer to %s on a null object"), *FunctionName.ToString()));
    const UFunction* Function = Object->FindFunction(FunctionName);
    if (!Function)
        SkarnReflection::FatalError(
            FString::Printf(TEXT("Unable to bind timer to %s: it is not a reflected function of %s"),
                            *FunctionName.ToString(), *Object->GetClass()->GetName()));
    if (Function->GetParmsType() != std::type_index(typeid(std::tuple<>)))
        SkarnReflection::FatalError(FString::Printf(
            TEXT("Unable to bind timer to %s: a timer calls a function with no parameters and no result"),
            *FunctionName.ToString()));
    BoundObject = Object;
    Call = [FunctionName](UObject* Target) { CallFunctionByName(Target, FunctionName); };
}

void FTimerDelegate::Unbind()
{
    BoundObject.Reset();
    Call = nullptr;
}

bool FTimerDelegate::ExecuteIfBound() const
{
    UObject* Target = BoundObject.Get();
    if (!Target || !Call)
        return false;
    Call(Target);
    return true;
}

// ---- The timer manager

int32 FTimerManager::FindIndex(FTimerHandle Handle) const
{
    if (!Handle.IsValid())
        return INDEX_NONE;
    for (int32 i = 0; i < Timers.Num(); ++i)
        if (Timers[i].Handle == Handle.Handle)
            return i;
    return INDEX_NONE;
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& Delegate, float Rate, bool bLoop,
                             float FirstDelay)
{
    ClearTimer(InOutHandle);
    if (Rate <= 0.f || FMath::IsNaN(Rate))
        return;
    Rate = FMath::Max(Rate, MinRate);
    FTimerData Data;
    Data.Handle = ++LastHandle;
    Data.Delegate = Delegate;
    Data.Rate = Rate;
    Data.bLoop = bLoop;
    const float Delay = FirstDelay >= 0.f ? FirstDelay : Rate;
    Data.ExpireTime = InternalTime + Delay;
    Data.SetSerial = ++LastSerial;
    Data.bPendingThisTick = bTicking;
    Timers.Add(std::move(Data));
    InOutHandle.Handle = LastHandle;
}

void FTimerManager::ClearTimer(FTimerHandle& InOutHandle)
{
    const int32 Index = FindIndex(InOutHandle);
    if (Index != INDEX_NONE)
        Timers.RemoveAt(Index);
    InOutHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const UObject* Object)
{
    if (!Object)
        return;
    Timers.RemoveAll([Object](const FTimerData& T) { return T.Delegate.IsBoundToObject(Object); });
}

bool FTimerManager::TimerExists(FTimerHandle Handle) const
{
    return FindIndex(Handle) != INDEX_NONE;
}

bool FTimerManager::IsTimerActive(FTimerHandle Handle) const
{
    const int32 Index = FindIndex(Handle);
    return Index != INDEX_NONE && Timers[Index].Delegate.IsBound();
}

float FTimerManager::GetTimerRate(FTimerHandle Handle) const
{
    const int32 Index = FindIndex(Handle);
    return Index != INDEX_NONE ? Timers[Index].Rate : -1.f;
}

float FTimerManager::GetTimerElapsed(FTimerHandle Handle) const
{
    const int32 Index = FindIndex(Handle);
    return Index != INDEX_NONE ? static_cast<float>(Timers[Index].Rate - (Timers[Index].ExpireTime - InternalTime))
                               : -1.f;
}

float FTimerManager::GetTimerRemaining(FTimerHandle Handle) const
{
    const int32 Index = FindIndex(Handle);
    return Index != INDEX_NONE ? static_cast<float>(Timers[Index].ExpireTime - InternalTime) : -1.f;
}

void FTimerManager::Tick(float DeltaTime)
{
    if (bTicking || !FMath::IsFinite(DeltaTime) || DeltaTime < 0.f)
        return;
    bTicking = true;
    InternalTime += DeltaTime;
    for (FTimerData& T : Timers)
        T.CallsThisTick = 0;
    for (;;)
    {
        // The next call due: the earliest due time, then the timer set first.
        int32 Next = INDEX_NONE;
        for (int32 i = 0; i < Timers.Num(); ++i)
        {
            const FTimerData& T = Timers[i];
            if (T.bPendingThisTick || T.ExpireTime > InternalTime || T.CallsThisTick >= MaxLoopCallsPerTick)
                continue;
            if (Next == INDEX_NONE || T.ExpireTime < Timers[Next].ExpireTime ||
                (T.ExpireTime == Timers[Next].ExpireTime && T.SetSerial < Timers[Next].SetSerial))
                Next = i;
        }
        if (Next == INDEX_NONE)
            break;
        const FTimerDelegate Delegate = Timers[Next].Delegate;
        if (!Delegate.IsBound())
        {
            // Its object has gone: the timer goes with it, uncalled.
            Timers.RemoveAt(Next);
            continue;
        }
        FTimerData& Due = Timers[Next];
        if (Due.bLoop)
        {
            Due.ExpireTime += Due.Rate;
            if (++Due.CallsThisTick >= MaxLoopCallsPerTick && Due.ExpireTime <= InternalTime)
            {
                // Out of calls for this tick: skip the intervals left, keeping the loop's phase where the clock
                // is fine enough to hold it.
                const double Skipped = std::floor((InternalTime - Due.ExpireTime) / Due.Rate) + 1.0;
                Due.ExpireTime += Skipped * Due.Rate;
                if (Due.ExpireTime <= InternalTime)
                    Due.ExpireTime = InternalTime + Due.Rate;
            }
        }
        else
        {
            Timers.RemoveAt(Next);
        }
        Delegate.ExecuteIfBound();
    }
    for (FTimerData& T : Timers)
        T.bPendingThisTick = false;
    bTicking = false;
}
