/*
 * Runs delayed and repeating calls on objects from a binary heap ordered by due time. Timers live
 * in slots of the Timers array, the heap holds slot numbers, and a handle pairs a slot with a
 * generation so that a stale handle finds nothing. SetTimer fills a slot and queues it, Tick
 * advances the clock and makes the calls that are due, and RemoveTimer gives a slot back. Timers
 * set during a tick, and loops that have used up their calls, wait in HeldThisTick and enter the
 * heap when the tick ends.
 */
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
    // The call made later passes no arguments, so a function with parameters is stopped here, at
    // binding, and not when the timer falls due.
    if (Function->GetParmsType() != std::type_index(typeid(std::tuple<>)))
        SkarnReflection::FatalError(FString::Printf(
            TEXT("Unable to bind timer to %s: a timer calls a function with no parameters and no result"),
            *FunctionName.ToString()));
    BoundObject = Object;
    // The closure captures only the name and is handed its target at call time, so it holds no
    // pointer to the object itself.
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
    // The low 32 bits hold the slot plus one. If they are zero the subtraction wraps to the
    // largest uint64, which the range check rejects.
    const uint64 Slot = (Handle.Handle & 0xffffffffu) - 1;
    if (Slot >= static_cast<uint64>(Timers.Num()))
        return INDEX_NONE;
    // The whole handle is compared, generation included, so the handle of a cleared timer does not
    // match a later timer in the same slot.
    return Timers[static_cast<int32>(Slot)].Handle == Handle.Handle ? static_cast<int32>(Slot) : INDEX_NONE;
}

bool FTimerManager::DueBefore(int32 A, int32 B) const
{
    const FTimerData& TA = Timers[A];
    const FTimerData& TB = Timers[B];
    return TA.ExpireTime < TB.ExpireTime || (TA.ExpireTime == TB.ExpireTime && TA.SetSerial < TB.SetSerial);
}

// Writes a heap entry and the slot's back index together; HeapRemove relies on that index to find
// a slot without a search.
void FTimerManager::HeapPlace(int32 Index, int32 Slot)
{
    Heap[Index] = Slot;
    Timers[Slot].HeapIndex = Index;
}

void FTimerManager::HeapSiftUp(int32 Index)
{
    const int32 Slot = Heap[Index];
    while (Index > 0)
    {
        const int32 Parent = (Index - 1) / 2;
        if (!DueBefore(Slot, Heap[Parent]))
            break;
        HeapPlace(Index, Heap[Parent]);
        Index = Parent;
    }
    // Written even when nothing moved, because this is what gives a freshly pushed slot its
    // HeapIndex.
    HeapPlace(Index, Slot);
}

void FTimerManager::HeapSiftDown(int32 Index)
{
    const int32 Slot = Heap[Index];
    const int32 Num = Heap.Num();
    for (;;)
    {
        int32 Child = 2 * Index + 1;
        if (Child >= Num)
            break;
        if (Child + 1 < Num && DueBefore(Heap[Child + 1], Heap[Child]))
            ++Child;
        if (!DueBefore(Heap[Child], Slot))
            break;
        HeapPlace(Index, Heap[Child]);
        Index = Child;
    }
    HeapPlace(Index, Slot);
}

void FTimerManager::HeapPush(int32 Slot)
{
    Timers[Slot].State = ETimerState::Queued;
    Heap.Add(Slot);
    HeapSiftUp(Heap.Num() - 1);
}

void FTimerManager::HeapRemove(int32 Slot)
{
    const int32 Index = Timers[Slot].HeapIndex;
    Timers[Slot].HeapIndex = INDEX_NONE;
    // The last entry is taken off to fill the gap. If it is the removed slot itself, the rest of
    // the heap is already in order.
    const int32 Last = Heap.Pop();
    if (Last == Slot)
        return;
    HeapPlace(Index, Last);
    // The entry moved in may come from another branch, so it can be due before its new parent or
    // after its new children. At most one of the two sifts moves it.
    HeapSiftUp(Index);
    HeapSiftDown(Timers[Last].HeapIndex);
}

// Unlinks a slot from the heap and from its object's chain, then frees it. Generation is left as
// it is, because the next timer in this slot counts on from it.
void FTimerManager::RemoveTimer(int32 Slot)
{
    FTimerData& T = Timers[Slot];
    if (T.State == ETimerState::Queued)
        HeapRemove(Slot);
    if (T.ChainObject)
    {
        // A slot with no previous entry heads the chain, so the map must be pointed at the next
        // slot, or lose its key if there is none.
        if (T.PrevOfObject != INDEX_NONE)
            Timers[T.PrevOfObject].NextOfObject = T.NextOfObject;
        else if (T.NextOfObject != INDEX_NONE)
            FirstOfObject.Add(T.ChainObject, T.NextOfObject);
        else
            FirstOfObject.Remove(T.ChainObject);
        if (T.NextOfObject != INDEX_NONE)
            Timers[T.NextOfObject].PrevOfObject = T.PrevOfObject;
    }
    T.Handle = 0;
    T.Delegate.Unbind();
    T.State = ETimerState::Free;
    T.ChainObject = nullptr;
    T.PrevOfObject = T.NextOfObject = INDEX_NONE;
    FreeSlots.Add(Slot);
    --LiveTimers;
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& Delegate, float Rate, bool bLoop,
                             float FirstDelay)
{
    // The old timer goes first, so a rate that is zero, negative or NaN simply cancels it and
    // leaves the handle invalid.
    ClearTimer(InOutHandle);
    if (Rate <= 0.f || FMath::IsNaN(Rate))
        return;
    Rate = FMath::Max(Rate, MinRate);
    int32 Slot;
    if (FreeSlots.Num() > 0)
        Slot = FreeSlots.Pop();
    else
    {
        Slot = Timers.Num();
        Timers.AddDefaulted();
    }
    FTimerData& Data = Timers[Slot];
    // The generation tells this timer's handle from those of the slot's earlier timers.
    ++Data.Generation;
    // Slot 0 in generation 1 gives 4294967297, and 8589934593 when it is next reused. Adding one
    // to the slot keeps the low half from being zero.
    Data.Handle = (static_cast<uint64>(Data.Generation) << 32) | (static_cast<uint64>(Slot) + 1);
    Data.Delegate = Delegate;
    Data.Rate = Rate;
    Data.bLoop = bLoop;
    // Zero is a real first delay, and only a negative one falls back to Rate. A loop with rate 2
    // and first delay 0.5 is due at 0.5, then 2.5.
    const float Delay = FirstDelay >= 0.f ? FirstDelay : Rate;
    Data.ExpireTime = InternalTime + Delay;
    Data.SetSerial = ++LastSerial;
    Data.CallsTick = 0;
    Data.CallsThisTick = 0;
    // The address is stored in the slot so that RemoveTimer can still unlink the timer once the
    // object has gone.
    Data.ChainObject = Delegate.BoundObject.Get(true);
    Data.PrevOfObject = Data.NextOfObject = INDEX_NONE;
    if (Data.ChainObject)
    {
        if (int32* First = FirstOfObject.Find(Data.ChainObject))
        {
            Data.NextOfObject = *First;
            Timers[*First].PrevOfObject = Slot;
            *First = Slot;
        }
        else
            FirstOfObject.Add(Data.ChainObject, Slot);
    }
    ++LiveTimers;
    InOutHandle.Handle = Data.Handle;
    // Holding new timers back keeps Tick finite: a callback that sets another timer with no delay
    // would otherwise feed the loop without end.
    if (bTicking)
    {
        Data.State = ETimerState::SetThisTick;
        HeldThisTick.Add(Data.Handle);
    }
    else
        HeapPush(Slot);
}

void FTimerManager::ClearTimer(FTimerHandle& InOutHandle)
{
    const int32 Index = FindIndex(InOutHandle);
    if (Index != INDEX_NONE)
        RemoveTimer(Index);
    InOutHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const UObject* Object)
{
    if (!Object)
        return;
    const int32* First = FirstOfObject.Find(Object);
    if (!First)
        return;
    // The chain holds every timer set on this address; one set on an object that has since gone, whose memory
    // now holds this one, is not this object's.
    for (int32 Slot = *First; Slot != INDEX_NONE;)
    {
        // Read before RemoveTimer clears the slot's links.
        const int32 Next = Timers[Slot].NextOfObject;
        if (Timers[Slot].Delegate.IsBoundToObject(Object))
            RemoveTimer(Slot);
        Slot = Next;
    }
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
    // With a rate of 2 and 0.5 left before the call, this gives 1.5.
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
    ++TickNumber;
    // The next call due is always on top: the earliest due time, then the timer set first.
    while (Heap.Num() > 0 && Timers[Heap[0]].ExpireTime <= InternalTime)
    {
        const int32 Next = Heap[0];
        // A copy, because RemoveTimer unbinds the stored delegate and a callback that sets timers
        // can make the array move its elements.
        const FTimerDelegate Delegate = Timers[Next].Delegate;
        if (!Delegate.IsBound())
        {
            // Its object has gone: the timer goes with it, uncalled.
            RemoveTimer(Next);
            continue;
        }
        FTimerData& Due = Timers[Next];
        if (Due.bLoop)
        {
            if (Due.CallsTick != TickNumber)
            {
                Due.CallsTick = TickNumber;
                Due.CallsThisTick = 0;
            }
            // Counted from the last due time and not from now, so the loop does not drift: at rate
            // 0.5, a first tick of 1.25 calls for 0.5 and 1.0 and leaves 1.5 due.
            Due.ExpireTime += Due.Rate;
            if (++Due.CallsThisTick >= MaxLoopCallsPerTick)
            {
                if (Due.ExpireTime <= InternalTime)
                {
                    // Out of calls for this tick: skip the intervals left, keeping the loop's phase where the
                    // clock is fine enough to hold it.
                    const double Skipped = std::floor((InternalTime - Due.ExpireTime) / Due.Rate) + 1.0;
                    // With the clock at 10.25, a due time of 9.0 and a rate of 0.5, three
                    // intervals are skipped and the loop is next due at 10.5.
                    Due.ExpireTime += Skipped * Due.Rate;
                    if (Due.ExpireTime <= InternalTime)
                        Due.ExpireTime = InternalTime + Due.Rate;
                }
                // Where the clock is too coarse for the rate, the loop is due still: it waits for the next tick.
                HeapRemove(Next);
                Due.State = ETimerState::OutOfCalls;
                HeldThisTick.Add(Due.Handle);
            }
            else
                HeapSiftDown(0);
        }
        else
        {
            // A single-shot timer is freed before its call, so its handle is already stale inside
            // the callback.
            RemoveTimer(Next);
        }
        Delegate.ExecuteIfBound();
    }
    // What was kept off the heap joins it for the next tick.
    for (int32 i = 0; i < HeldThisTick.Num(); ++i)
    {
        FTimerHandle Held;
        Held.Handle = HeldThisTick[i];
        // Looked up again by handle, because a callback may have cleared the timer after it was
        // held.
        const int32 Slot = FindIndex(Held);
        if (Slot != INDEX_NONE && Timers[Slot].State != ETimerState::Queued)
            HeapPush(Slot);
    }
    HeldThisTick.Reset();
    bTicking = false;
}
