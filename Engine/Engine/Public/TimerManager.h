#pragma once
// The world's timers: one-shot and looping calls on game time, bound weakly to an object.
#include "CoreUObject.h"

#include <functional>
#include <type_traits>

struct FTimerHandle
{
    bool IsValid() const { return Handle != 0; }
    void Invalidate() { Handle = 0; }
    friend bool operator==(const FTimerHandle& A, const FTimerHandle& B) { return A.Handle == B.Handle; }
    friend bool operator!=(const FTimerHandle& A, const FTimerHandle& B) { return A.Handle != B.Handle; }

private:
    friend class FTimerManager;
    uint64 Handle = 0;
};

// A call on an object that is held weakly: when the object has gone, the call is skipped.
class FTimerDelegate
{
public:
    FTimerDelegate() = default;

    template <typename UserClass>
    static FTimerDelegate CreateUObject(UserClass* Object, void (std::type_identity_t<UserClass>::*Method)())
    {
        FTimerDelegate Delegate;
        Delegate.BindUObject(Object, Method);
        return Delegate;
    }
    // By reflected function name, for handlers the reflection system knows. The function is checked here, as a
    // dynamic delegate's handler is: a null object, a name that is no reflected function of the object, or a
    // function that takes parameters or returns a result stops with a message.
    static FTimerDelegate CreateUFunction(UObject* Object, FName FunctionName);

    template <typename UserClass> void BindUObject(UserClass* Object, void (std::type_identity_t<UserClass>::*Method)())
    {
        BoundObject = Object;
        Call = [Method](UObject* Target) { (static_cast<UserClass*>(Target)->*Method)(); };
    }
    void BindUFunction(UObject* Object, FName FunctionName);
    void Unbind();

    bool IsBound() const { return static_cast<bool>(Call) && BoundObject.IsValid(); }
    UObject* GetUObject() const { return BoundObject.Get(); }
    bool IsBoundToObject(const UObject* Object) const { return BoundObject.Get(true) == Object; }
    // Runs the call when the object is still there.
    bool ExecuteIfBound() const;

private:
    friend class FTimerManager;
    FWeakObjectPtr BoundObject;
    std::function<void(UObject*)> Call;
};

// Timers live in reused slots; a handle names a slot and the slot's generation, so a handle outlives its timer
// harmlessly. What is due next comes off a heap ordered by due time, then by the order the timers were set, and
// each object's timers are chained together, so finding, setting, clearing and calling cost the same however many
// timers there are.
class FTimerManager
{
public:
    // The shortest rate a timer runs at (a tenth of a millisecond): below it a looping timer's due time would
    // barely move, or not at all.
    static constexpr float MinRate = 1e-4f;
    // A looping timer's calls in one tick at most: a long frame catches a loop up, a hitch of hours does not
    // call it for ever.
    static constexpr int32 MaxLoopCallsPerTick = 1000;

    // A rate of 0 or less (or NaN) clears the timer; a rate below MinRate is raised to it. The first call comes
    // after FirstDelay when it is 0 or more, else after Rate. A handle that names a timer is cleared first, so
    // setting a timer again restarts it.
    template <typename UserClass>
    void SetTimer(FTimerHandle& InOutHandle, UserClass* Object, void (std::type_identity_t<UserClass>::*Method)(),
                  float Rate, bool bLoop = false, float FirstDelay = -1.f)
    {
        SetTimer(InOutHandle, FTimerDelegate::CreateUObject(Object, Method), Rate, bLoop, FirstDelay);
    }
    void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& Delegate, float Rate, bool bLoop = false,
                  float FirstDelay = -1.f);

    void ClearTimer(FTimerHandle& InOutHandle);
    // Clears every timer bound to the object, pending kill or not.
    void ClearAllTimersForObject(const UObject* Object);

    // A timer that exists and whose object is still there.
    bool IsTimerActive(FTimerHandle Handle) const;
    bool TimerExists(FTimerHandle Handle) const;
    float GetTimerRate(FTimerHandle Handle) const;
    // The rate less the time remaining; -1 when there is no such timer.
    float GetTimerElapsed(FTimerHandle Handle) const;
    // Seconds until the next call; -1 when there is no such timer.
    float GetTimerRemaining(FTimerHandle Handle) const;
    // Timers set and not yet cleared or finished, those whose object has gone included until they fall due.
    int32 NumTimers() const { return LiveTimers; }

    // Advances the timers' clock and makes every call that falls due, in the order of their due times
    // (ties in the order the timers were set). A looping timer is called once for every interval that has
    // elapsed, at most MaxLoopCallsPerTick times; the intervals past that are dropped and it is next due at the
    // first of its times after the clock. Timers set while this runs are first due in a later tick. A negative
    // or non-finite delta is refused: the clock stands and nothing is called.
    void Tick(float DeltaTime);
    float GetTime() const { return InternalTime; }

private:
    // Where a slot's timer is: waiting on the heap, set during this tick (joins the heap when it ends), or out of
    // calls for this tick (back on the heap when it ends).
    enum class ETimerState : uint8
    {
        Free,
        Queued,
        SetThisTick,
        OutOfCalls,
    };
    struct FTimerData
    {
        uint64 Handle = 0;
        FTimerDelegate Delegate;
        float Rate = 0.f;
        bool bLoop = false;
        ETimerState State = ETimerState::Free;
        double ExpireTime = 0.0;
        uint64 SetSerial = 0;
        // Calls made in the tick numbered CallsTick.
        uint64 CallsTick = 0;
        int32 CallsThisTick = 0;
        uint32 Generation = 0;
        int32 HeapIndex = INDEX_NONE;
        // The chain of timers bound to the same object address (the object is the one the timer was set on).
        const UObject* ChainObject = nullptr;
        int32 PrevOfObject = INDEX_NONE;
        int32 NextOfObject = INDEX_NONE;
    };
    int32 FindIndex(FTimerHandle Handle) const;
    void RemoveTimer(int32 Slot);
    bool DueBefore(int32 A, int32 B) const;
    void HeapPush(int32 Slot);
    void HeapRemove(int32 Slot);
    void HeapSiftUp(int32 Index);
    void HeapSiftDown(int32 Index);
    void HeapPlace(int32 Index, int32 Slot);

    TArray<FTimerData> Timers;
    TArray<int32> FreeSlots;
    TArray<int32> Heap;
    // Handles of timers kept off the heap during this tick.
    TArray<uint64> HeldThisTick;
    TMap<const UObject*, int32> FirstOfObject;
    int32 LiveTimers = 0;
    double InternalTime = 0.0;
    uint64 LastSerial = 0;
    uint64 TickNumber = 0;
    bool bTicking = false;
};
