#pragma once
// The effect system. Every hurt box carries one FEffectQueue. The queue holds effects: each is a time span on the
// queue's own clock, or a permanent entry, with a list of responses. A combat event handed to the queue reaches
// every effect, and each response whose filter matches raises Respond on its response object, made on first use.
//
// Walks and changes under them. Responses may add effects to the queue that is handing them an event (to their own
// hurt box, through a nested hit that copies template effects, through a block that adds to the attacker), and
// nested dispatches run at once inside the running one. So:
// - Effects live in stable storage (a TStableArray keeps each effect in its own cell): adding never moves an effect,
//   and a running response's CurrentEffect and CurrentResponse stay valid. Reflection sees it as an array of FEffect.
// - Every walk visits the effects present when it began, each exactly once, in the order they had then. An effect
//   added during a walk does not receive that walk's event; it receives every event dispatched after it was added,
//   including nested ones. So an effect added just before a dispatch takes part in it.
// - Removal of finished effects and responses happens only once the outermost walk on that queue or effect is over.
#include "Combat/CombatEvents.h"
#include "Combat/StableArray.h"

class AActor;
class UCombatEffectResponseFunctor;

// One response of an effect: the kind of event it answers and the class of the object that answers it.
struct FEffectResponse
{
    REFLECTED_STRUCT(FEffectResponse)

    // Not reflected: the object has been asked for (whether or not one could be made).
    bool Initialized = false;
    // Not reflected: remove this entry from its effect at the next removal pass.
    bool Finished = false;
    // AllEvents answers every kind.
    ECombatEventType ToWhatToRespond = ECombatEventType::EffectStarted;
    FString _Attention_;
    TSubclassOf<UCombatEffectResponseFunctor> HowToRespond;
    // Reflected only so the collector keeps the object alive as long as the entry.
    UCombatEffectResponseFunctor* GeneratedFunctor = nullptr;

    // Makes the response object from HowToRespond with Owner as its outer. A missing class, a class that is not a
    // response class and an abstract class (which could not be instantiated) get no object: the entry is marked
    // Initialized and never responds.
    void Initialize(AActor* Owner);
};

struct FEffect
{
    REFLECTED_STRUCT(FEffect)

    // No time span: the clock never starts or ends it.
    bool Permanent = false;
    bool Started = false;
    // Not reflected: remove this effect at the next removal pass. Responses set it to end their effect.
    bool Ended = false;
    // Not reflected: how many dispatches are running on this effect.
    int32 DispatchDepth = 0;
    // Once in a queue, instants on that queue's clock.
    float StartTime = 0.0f;
    float EndTime = 0.0f;
    TArray<FEffectResponse> Responses;

    // Hands Event to the responses present now whose filter matches. Finished is not tested here: an entry that
    // finished earlier in the same outer dispatch still answers until it is removed.
    void RedirectEvent(UCombatEvent* Event, AActor* Owner);
    // Removes the finished entries, keeping order; returns how many. Does nothing while a dispatch runs on the effect.
    int32 RemoveFinishedResponses();
};

struct FEffectQueue
{
    REFLECTED_STRUCT(FEffectQueue)

    // The queue's clock: the sum of the frame times of all ticks so far.
    float CurrentTime = 0.0f;
    // Permanent effects stand where they were appended; the others are placed by AddEffect so that, in the common
    // case, their keys fall from front to back. Dispatch visits front to back, the clock back to front. Each effect
    // keeps its own cell: see the note at the top of this file.
    TStableArray<FEffect> Effects;
    // Not reflected: how many dispatches (and clock walks) are running on this queue.
    int32 DispatchDepth = 0;

    // Inserts Effect, moved onto this queue's clock; an effect with a negative or not-a-number start time, or an end
    // before its start, is dropped silently.
    void AddEffect(FEffect Effect);
    // AddEffect of a copy of each effect of Other, first to last. Other's clock is not used.
    void AddEffects(const FEffectQueue& Other);
    // Hands Event to every effect of the queue, whether or not it has started or ended.
    void RedirectEvent(UCombatEvent* Event, AActor* Owner);
    // Whether any response of the queue answers events of Type (by its own kind or as AllEvents).
    bool AnswersEvent(ECombatEventType Type) const;
    // What handing an event that no response answers leaves: the walk over the effects with its removals, and no
    // response reached. A caller that knows nobody answers makes no event object for it.
    void RedirectUnansweredEvent();
    // Advances the clock and starts and ends effects, each with its own event.
    void Tick(float DeltaTime, AActor* Owner);
    // Removes effects that have ended or have no responses left, keeping order; returns how many. Does nothing while
    // a walk runs on the queue, and keeps an effect while a dispatch runs on it; a later pass removes them.
    int32 RemoveFinishedEffects();
};

// The one maker of effects, for content and tests alike. A response answers Filter's events (AllEvents: every kind)
// with an object of HowToRespond, made on first use; an effect holds its responses either permanently (no time span)
// or from StartTime to EndTime on the clock of the queue it is added to.
FEffectResponse MakeEffectResponse(ECombatEventType Filter, UClass* HowToRespond);
FEffect MakePermanentEffect(TArray<FEffectResponse> Responses = {});
FEffect MakeTimedEffect(float StartTime, float EndTime, TArray<FEffectResponse> Responses = {});
// The same with one response.
FEffect MakePermanentEffect(ECombatEventType Filter, UClass* HowToRespond);
FEffect MakeTimedEffect(float StartTime, float EndTime, ECombatEventType Filter, UClass* HowToRespond);
