/*
 * Gathers what combat responses are told into one shared log and turns it into short texts that
 * tests can compare. Native and script-built response classes both go through RecordRespond, so
 * their calls land in the same list in the order they were made. Tags placed on the response
 * entries tell them apart, and the readers at the end filter or format the log by them.
 */
#include "CombatTestTypes.h"

void ATestCombatant::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(EffectQueue), CPF_EditAnywhere | CPF_BlueprintReadWrite);
}

// One log for the whole test program, created at first use; it keeps growing until a test clears
// it.
std::vector<FRespondCall>& RespondLog()
{
    static std::vector<FRespondCall> Log;
    return Log;
}

void RecordRespond(UCombatEffectResponseFunctor* Self, UCombatEvent* Event, AActor* Owner)
{
    FRespondCall Call;
    Call.Response = Self;
    Call.ResponseClass = Self->GetClass()->GetFName();
    // A call without an event is still logged, with the MAX value as its type and the dispatch
    // pointers left null.
    Call.Type = Event ? Event->Type : ECombatEventType::ECombatEventType_MAX;
    Call.Event = Event;
    Call.Owner = Owner;
    if (Event)
    {
        Call.Queue = Event->CurrentQueue;
        Call.Effect = Event->CurrentEffect;
        Call.Entry = Event->CurrentResponse;
        if (Event->CurrentEffect)
        {
            Call.bEffectStarted = Event->CurrentEffect->Started;
            Call.bEffectEnded = Event->CurrentEffect->Ended;
            Call.EffectTag = TagOf(*Event->CurrentEffect);
        }
        if (Event->CurrentResponse)
            Call.EntryTag = Event->CurrentResponse->_Attention_.ToUtf8();
    }
    RespondLog().push_back(Call);
}

void UTestNativeResponse::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void UTestNativeResponse::Respond_Implementation(UCombatEvent* Event, AActor* Owner)
{
    RecordRespond(this, Event, Owner);
}

UClass* MakeRecordingResponseClass(const FString& Name, FRespondFn Then)
{
    return FScriptClassBuilder(Name, UCombatEffectResponseFunctor::StaticClass())
        .Override(TEXT("Respond"),
                  [Then](UCombatEffectResponseFunctor* Self, UCombatEvent* Event, AActor* Owner)
                  {
                      // Recorded before Then runs, so the entry shows the state Then was given,
                      // not what it changed.
                      RecordRespond(Self, Event, Owner);
                      if (Then)
                          Then(Self, Event, Owner);
                  })
        .Build();
}

FEffectResponse MakeResponse(ECombatEventType Filter, UClass* Class, const FString& Tag)
{
    FEffectResponse Response = MakeEffectResponse(Filter, Class);
    Response._Attention_ = Tag;
    return Response;
}

std::string TagOf(const FEffect& Effect)
{
    return Effect.Responses.Num() > 0 ? Effect.Responses[0]._Attention_.ToUtf8() : std::string();
}

std::vector<std::string> TagsOf(const FEffectQueue& Queue)
{
    std::vector<std::string> Tags;
    for (const FEffect& Effect : Queue.Effects)
        Tags.push_back(TagOf(Effect));
    return Tags;
}

// Events are compared by address, so pass the very object that was raised.
std::vector<std::string> EntriesReached(const UCombatEvent* Event)
{
    std::vector<std::string> Tags;
    for (const FRespondCall& Call : RespondLog())
        if (Call.Event == Event)
            Tags.push_back(Call.EntryTag);
    return Tags;
}

std::vector<std::string> CallsAsText()
{
    std::vector<std::string> Out;
    // An entry tagged "a" told of AttackEnded becomes "a:AttackEnded".
    for (const FRespondCall& Call : RespondLog())
        Out.push_back(Call.EntryTag + ":" +
                      StaticEnum<ECombatEventType>()->GetNameStringByValue(static_cast<int64>(Call.Type)).ToUtf8());
    return Out;
}
