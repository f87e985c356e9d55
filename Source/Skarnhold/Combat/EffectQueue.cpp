#include "Combat/EffectQueue.h"

#include "Combat/CombatEffectResponseFunctor.h"
#include "GameFramework/Actor.h"

void FEffectResponse::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(ToWhatToRespond), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Property(REFLECT_FIELD(_Attention_), CPF_Transient | CPF_VisibleAnywhere)
        .Property(REFLECT_FIELD(HowToRespond), CPF_EditAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_FIELD(GeneratedFunctor));
}

void FEffect::Reflect(FStructBuilder& Struct)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    Struct.Property(REFLECT_FIELD(Permanent), Flags)
        .Property(REFLECT_FIELD(Started), CPF_VisibleAnywhere)
        .Property(REFLECT_FIELD(StartTime), Flags)
        .Property(REFLECT_FIELD(EndTime), Flags)
        .Property(REFLECT_FIELD(Responses), Flags);
}

void FEffectQueue::Reflect(FStructBuilder& Struct)
{
    Struct.Property(REFLECT_FIELD(CurrentTime), CPF_VisibleAnywhere | CPF_BlueprintReadOnlyAccess)
        .Property(REFLECT_FIELD(Effects), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}

// ---- Making effects

FEffectResponse MakeEffectResponse(ECombatEventType Filter, UClass* HowToRespond)
{
    FEffectResponse Response;
    Response.ToWhatToRespond = Filter;
    Response.HowToRespond = HowToRespond;
    return Response;
}

FEffect MakePermanentEffect(TArray<FEffectResponse> Responses)
{
    FEffect Effect;
    Effect.Permanent = true;
    Effect.Responses = std::move(Responses);
    return Effect;
}

FEffect MakeTimedEffect(float StartTime, float EndTime, TArray<FEffectResponse> Responses)
{
    FEffect Effect;
    Effect.StartTime = StartTime;
    Effect.EndTime = EndTime;
    Effect.Responses = std::move(Responses);
    return Effect;
}

FEffect MakePermanentEffect(ECombatEventType Filter, UClass* HowToRespond)
{
    return MakePermanentEffect({MakeEffectResponse(Filter, HowToRespond)});
}

FEffect MakeTimedEffect(float StartTime, float EndTime, ECombatEventType Filter, UClass* HowToRespond)
{
    return MakeTimedEffect(StartTime, EndTime, {MakeEffectResponse(Filter, HowToRespond)});
}

// ---- Responses

void FEffectResponse::Initialize(AActor* Owner)
{
    Initialized = true;
    UClass* Class = HowToRespond.Get();
    if (Class && !Class->HasAnyClassFlags(CLASS_Abstract))
        GeneratedFunctor = NewObject<UCombatEffectResponseFunctor>(Owner, Class);
}

// ---- Effects

namespace
{
// The key AddEffect places by: the end of a running effect, the start of a pending one.
float PlacementKey(const FEffect& Effect)
{
    return Effect.Started ? Effect.EndTime : Effect.StartTime;
}

// Lowers a dispatch counter; true when the outermost dispatch has ended. A counter that a wholesale copy reset
// under a running dispatch is brought back to 0 rather than left negative.
bool LeaveDispatch(int32& DispatchDepth)
{
    if (--DispatchDepth > 0)
        return false;
    DispatchDepth = 0;
    return true;
}
} // namespace

void FEffect::RedirectEvent(UCombatEvent* Event, AActor* Owner)
{
    if (!Event)
        return;
    ++DispatchDepth;
    const ECombatEventType Type = Event->Type;
    const int32 Count = Responses.Num();
    // Responses are removed only after the outermost dispatch, so the entries present now stay put; the bound on
    // the current size only guards against a script emptying the list under us.
    for (int32 i = 0; i < Count && i < Responses.Num(); ++i)
    {
        FEffectResponse& Response = Responses[i];
        if (Response.ToWhatToRespond != Type && Response.ToWhatToRespond != ECombatEventType::AllEvents)
            continue;
        Event->CurrentEffect = this;
        if (!Response.Initialized)
            Response.Initialize(Owner);
        Event->CurrentResponse = &Response;
        if (Response.GeneratedFunctor)
            Response.GeneratedFunctor->Respond(Event, Owner);
    }
    if (LeaveDispatch(DispatchDepth) && !Ended)
        RemoveFinishedResponses();
}

int32 FEffect::RemoveFinishedResponses()
{
    if (DispatchDepth > 0)
        return 0;
    return Responses.RemoveAll([](const FEffectResponse& Response) { return Response.Finished; });
}

// ---- The queue

void FEffectQueue::AddEffect(FEffect Effect)
{
    // A dispatch count belongs to the entry it was counted on, not to copies of it.
    Effect.DispatchDepth = 0;
    if (Effect.Permanent)
    {
        Effects.Add(std::move(Effect));
        return;
    }
    // Written so that not-a-number times fail the tests. An infinite start would turn the end into NaN when the
    // effect is moved onto the clock, so it is refused as well.
    if (!(Effect.StartTime >= 0.0f) || !(Effect.EndTime >= Effect.StartTime) || !FMath::IsFinite(Effect.StartTime))
        return;
    if (!Effect.Started)
    {
        // The start time is no delay: every new effect starts at once and keeps its length.
        if (Effect.StartTime > 0.0f)
        {
            Effect.EndTime -= Effect.StartTime;
            Effect.StartTime = 0.0f;
        }
        Effect.StartTime += CurrentTime;
        Effect.EndTime += CurrentTime;
    }
    const float Key = PlacementKey(Effect);
    if (Effects.IsEmpty())
    {
        Effects.Add(std::move(Effect));
        return;
    }
    // From the back: stop after the first effect whose key is larger, or at the front. Permanent effects are
    // skipped, so with one at the front a key that is not less than any other goes to the back.
    for (int32 Index = Effects.Num() - 1; Index >= 0; --Index)
    {
        const FEffect& Other = Effects[Index];
        if (Other.Permanent)
            continue;
        if (Key < PlacementKey(Other))
        {
            Effects.Insert(std::move(Effect), Index + 1);
            return;
        }
        if (Index == 0)
        {
            Effects.Insert(std::move(Effect), 0);
            return;
        }
    }
    Effects.Add(std::move(Effect));
}

void FEffectQueue::AddEffects(const FEffectQueue& Other)
{
    // Pinned first, so adding a queue to itself copies each effect it had once.
    for (const auto& Effect : Other.Effects.Pin())
        AddEffect(*Effect);
}

void FEffectQueue::RedirectEvent(UCombatEvent* Event, AActor* Owner)
{
    if (!Event)
        return;
    ++DispatchDepth;
    Event->CurrentQueue = this;
    for (const auto& Effect : Effects.Pin())
        Effect->RedirectEvent(Event, Owner);
    if (LeaveDispatch(DispatchDepth))
        RemoveFinishedEffects();
}

bool FEffectQueue::AnswersEvent(ECombatEventType Type) const
{
    for (const FEffect& Effect : Effects)
        for (const FEffectResponse& Response : Effect.Responses)
            if (Response.ToWhatToRespond == Type || Response.ToWhatToRespond == ECombatEventType::AllEvents)
                return true;
    return false;
}

void FEffectQueue::RedirectUnansweredEvent()
{
    // The walk of RedirectEvent with every response passed over: each effect's dispatch count rises and falls, and
    // the removals that follow the outermost dispatches run as they would.
    ++DispatchDepth;
    for (const auto& Effect : Effects.Pin())
    {
        ++Effect->DispatchDepth;
        if (LeaveDispatch(Effect->DispatchDepth) && !Effect->Ended)
            Effect->RemoveFinishedResponses();
    }
    if (LeaveDispatch(DispatchDepth))
        RemoveFinishedEffects();
}

void FEffectQueue::Tick(float DeltaTime, AActor* Owner)
{
    // A broken frame time would stop the clock for good; the frame is walked without advancing it.
    if (FMath::IsFinite(DeltaTime))
        CurrentTime += DeltaTime;
    // Held raised for the walk, so dispatches that responses raise on this queue leave removal to the end of the tick.
    ++DispatchDepth;
    const TStableArray<FEffect>::FPin Walk = Effects.Pin();
    for (int32 Index = static_cast<int32>(Walk.size()) - 1; Index >= 0; --Index)
    {
        FEffect& Effect = *Walk[Index];
        if (Effect.Permanent)
            continue;
        // Strict comparisons: an effect starts on the first tick after its start and ends on the first tick after its
        // end, never in the tick in which it started.
        if (!Effect.Started && CurrentTime > Effect.StartTime)
        {
            UCombatEvent* Event = NewObject<UCombatEventEffectStarted>();
            Event->CurrentQueue = this;
            Effect.RedirectEvent(Event, Owner);
            Effect.Started = true;
        }
        else if (Effect.Started && CurrentTime > Effect.EndTime)
        {
            UCombatEvent* Event = NewObject<UCombatEventEffectEnded>();
            Event->CurrentQueue = this;
            Effect.RedirectEvent(Event, Owner);
            Effect.Ended = true;
        }
        else if (!Effect.Started && CurrentTime > Effect.EndTime)
        {
            // Only defaults placed with an end before their start get here.
            Effect.Ended = true;
        }
    }
    if (LeaveDispatch(DispatchDepth))
        RemoveFinishedEffects();
}

int32 FEffectQueue::RemoveFinishedEffects()
{
    if (DispatchDepth > 0)
        return 0;
    return Effects.RemoveAll([](const FEffect& Effect)
                             { return Effect.DispatchDepth == 0 && (Effect.Ended || Effect.Responses.IsEmpty()); });
}
