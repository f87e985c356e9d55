#include "TimerManager.h"

// ---- Timer delegates

FTimerDelegate FTimerDelegate::CreateUFunction(UObject* Object, FName FunctionName)
{
    FTimerDelegate Delegate;
    Delegate.BindUFunction(Object, FunctionName);
    return Delegate;
}

void FTimerDelegate::BindUFunction(UObject* Object, FName FunctionName)
{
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
    if (bTicking)
        return;
    bTicking = true;
    InternalTime += DeltaTime;
    for (;;)
    {
        // The next call due: the earliest due time, then the timer set first.
        int32 Next = INDEX_NONE;
        for (int32 i = 0; i < Timers.Num(); ++i)
        {
            const FTimerData& T = Timers[i];
            if (T.bPendingThisTick || T.ExpireTime > InternalTime)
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
        if (Timers[Next].bLoop)
        {
            Timers[Next].ExpireTime += Timers[Next].Rate;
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
