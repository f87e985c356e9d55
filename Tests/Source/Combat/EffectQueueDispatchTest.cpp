// Handing events to effects: filters, lazy response objects, deferred removal and nested dispatches.
#include "CombatTestTypes.h"
#include "Engine/Engine.h"

namespace
{
using FTexts = std::vector<std::string>;

// Native and abstract: a response class the content could name by mistake.
class UTestAbstractResponse : public UCombatEffectResponseFunctor
{
    REFLECTED_CLASS(UTestAbstractResponse, UCombatEffectResponseFunctor)
};
} // namespace

void UTestAbstractResponse::Reflect(FClassBuilder& Class)
{
    // The flag marks the class as one that can't be instantiated, although it derives from the
    // response base.
    Class.Flags(CLASS_Abstract);
}

TEST_F(EffectQueueFixture, FiltersPassTheirOwnTypeOrEverything)
{
    Queue().AddEffect(MakeTimedEffect(0.0f, 100.0f,
                                      {Listen(ECombatEventType::AllEvents, TEXT("all")),
                                       Listen(ECombatEventType::AttackTaken, TEXT("taken")),
                                       Listen(ECombatEventType::MoveAttempted, TEXT("move"))}));
    // Takes the clock past the start at 0. Clock events pass the same filters as raised ones, so
    // only the entry for all events hears it. The tick of 100 further down reaches 101 and ends
    // the effect.
    Queue().Tick(1.0f, Owner);
    Raise<UCombatEventAttackStarted>();
    Raise<UCombatEventAttackEnded>();
    Raise<UCombatEventAttackBlocked>();
    Raise<UCombatEventAttackTaken>();
    Raise<UAttemptToMoveEvent>();
    Raise<UAttemptToMoveEvent>();
    Queue().Tick(100.0f, Owner);
    EXPECT_EQ(CallsAsText(), (FTexts{"all:EffectStarted", "all:AttackStarted", "all:AttackEnded", "all:AttackBlocked",
                                     "all:AttackTaken", "taken:AttackTaken", "all:MoveAttempted", "move:MoveAttempted",
                                     "all:MoveAttempted", "move:MoveAttempted", "all:EffectEnded"}));
}

TEST_F(EffectQueueFixture, EveryEffectReceivesTheEventWhateverItsState)
{
    // All four effects are added straight to the array, which fixes their order and keeps
    // AddEffect from changing their times. A dispatch looks at neither times nor flags: it walks
    // the array from front to back, where the clock walks from back to front.
    FEffect Running = MakeTimedEffect(0.0f, 10.0f, {Listen(ECombatEventType::AttackTaken, TEXT("running"))});
    Running.Started = true;
    FEffect Ended = MakeTimedEffect(0.0f, 10.0f, {Listen(ECombatEventType::AttackTaken, TEXT("ended"))});
    Ended.Ended = true;
    Queue().Effects.Add(MakeTimedEffect(5.0f, 10.0f, {Listen(ECombatEventType::AttackTaken, TEXT("pending"))}));
    Queue().Effects.Add(Running);
    Queue().Effects.Add(MakePermanentEffect({Listen(ECombatEventType::AttackTaken, TEXT("permanent"))}));
    Queue().Effects.Add(Ended);

    UCombatEvent* Event = Raise<UCombatEventAttackTaken>();
    EXPECT_EQ(EntriesReached(Event), (FTexts{"pending", "running", "permanent", "ended"}));
    for (const FRespondCall& Call : RespondLog())
    {
        EXPECT_EQ(Call.Owner, Owner);
        EXPECT_EQ(Call.Queue, &Queue());
        EXPECT_EQ(Call.EffectTag, Call.EntryTag);
    }
    // The ended one went at the removal pass after the dispatch.
    EXPECT_EQ(TagsOf(Queue()), (FTexts{"pending", "running", "permanent"}));
}

TEST_F(EffectQueueFixture, EventPointsAtTheRunningEffectAndEntry)
{
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AttackBlocked, TEXT("first")),
                                           Listen(ECombatEventType::AttackBlocked, TEXT("second"))}));
    Raise<UCombatEventAttackBlocked>();
    ASSERT_EQ(RespondLog().size(), 2u);
    // The addresses logged during the dispatch can be compared with this one because the removal
    // pass afterwards had nothing to remove and so moved nothing.
    const FEffect& Effect = Queue().Effects[0];
    EXPECT_EQ(RespondLog()[0].Effect, &Effect);
    EXPECT_EQ(RespondLog()[0].Entry, &Effect.Responses[0]);
    EXPECT_EQ(RespondLog()[1].Effect, &Effect);
    // The event is pointed at each entry in turn, which is how a response can finish its own entry
    // and leave its neighbour alone.
    EXPECT_EQ(RespondLog()[1].Entry, &Effect.Responses[1]);
    EXPECT_EQ(RespondLog()[0].Response, Effect.Responses[0].GeneratedFunctor);
    EXPECT_EQ(RespondLog()[1].Response, Effect.Responses[1].GeneratedFunctor);
}

TEST_F(EffectQueueFixture, ResponseObjectsAreMadeOnTheFirstMatchingEventWithTheOwnerAsOuter)
{
    Queue().AddEffect(MakePermanentEffect(
        {Listen(ECombatEventType::AttackTaken, TEXT("taken")),
         Listen(ECombatEventType::AttackTaken, TEXT("taken too"), UTestNativeResponse::StaticClass()),
         Listen(ECombatEventType::AttackBlocked, TEXT("blocked"))}));
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::MoveAttempted, TEXT("never"))}));
    // The reference is taken after both additions, since a later one could move the effects and
    // leave it dangling. The two events below neither add nor remove any.
    const TArray<FEffectResponse>& Entries = Queue().Effects[0].Responses;
    for (const FEffectResponse& Entry : Entries)
    {
        EXPECT_FALSE(Entry.Initialized);
        EXPECT_EQ(Entry.GeneratedFunctor, nullptr);
    }

    Raise<UCombatEventAttackTaken>();
    UCombatEffectResponseFunctor* Taken = Entries[0].GeneratedFunctor;
    UCombatEffectResponseFunctor* TakenToo = Entries[1].GeneratedFunctor;
    ASSERT_NE(Taken, nullptr);
    ASSERT_NE(TakenToo, nullptr);
    EXPECT_NE(Taken, TakenToo); // one object per entry
    EXPECT_EQ(Taken->GetClass(), Recorder);
    EXPECT_EQ(TakenToo->GetClass(), UTestNativeResponse::StaticClass());
    EXPECT_EQ(Taken->GetOuter(), Owner);
    EXPECT_EQ(TakenToo->GetOuter(), Owner);
    // The object carries no flags, so none marks it as one to keep: its lifetime depends on what
    // refers to it.
    EXPECT_EQ(Taken->GetFlags(), RF_NoFlags);
    EXPECT_TRUE(Entries[0].Initialized);
    // The third entry listens for another type. Being in the same effect as matching entries is
    // not enough for an object to be made.
    EXPECT_FALSE(Entries[2].Initialized);
    EXPECT_EQ(Entries[2].GeneratedFunctor, nullptr);

    // Later events reuse the entry's object.
    Raise<UCombatEventAttackTaken>();
    EXPECT_EQ(Entries[0].GeneratedFunctor, Taken);
    // Two events reached two matching entries each. Index 2 is therefore the first entry's second
    // call, and it must come from the same object as its first.
    EXPECT_EQ(RespondLog().size(), 4u);
    EXPECT_EQ(RespondLog()[2].Response, Taken);

    // An effect whose responses never match never makes an object.
    EXPECT_FALSE(Queue().Effects[1].Responses[0].Initialized);
    EXPECT_EQ(Queue().Effects[1].Responses[0].GeneratedFunctor, nullptr);
}

TEST_F(EffectQueueFixture, ResponsesWithoutAnInstantiableClassGetNoObjectAndNeverRespond)
{
    // The engine is set up only for its message log, which is where a response error would appear.
    // It is rooted so that a collection can't take it.
    UEngine* Engine = NewObject<UEngine>();
    Engine->AddToRoot();
    GEngine = Engine;
    struct FCase
    {
        const char* Name;
        UClass* Class;
    };
    // Each class fails for a different reason: there is none, it is unrelated to responses, or it
    // is abstract, be it the base itself or a class derived from it.
    const FCase Cases[] = {
        {"no class", nullptr},
        {"not a response class", UCombatEvent::StaticClass()},
        {"the abstract response base", UCombatEffectResponseFunctor::StaticClass()},
        {"an abstract native response", UTestAbstractResponse::StaticClass()},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        RespondLog().clear();
        Queue() = FEffectQueue();
        // The good entry stands behind the bad one, so its calls show that an entry without an
        // object is passed over and does not cut the round short.
        Queue().AddEffect(MakePermanentEffect({MakeResponse(ECombatEventType::AllEvents, C.Class, TEXT("bad")),
                                               Listen(ECombatEventType::AllEvents, TEXT("good"))}));
        Raise<UCombatEventAttackTaken>();
        Raise<UCombatEventAttackTaken>();
        const FEffectResponse& Bad = Queue().Effects[0].Responses[0];
        // The entry counts as initialized although nothing was made. The second event therefore
        // finds a null object and passes on, with no new attempt to make one.
        EXPECT_TRUE(Bad.Initialized);
        EXPECT_EQ(Bad.GeneratedFunctor, nullptr);
        EXPECT_EQ(CallsAsText(), (FTexts{"good:AttackTaken", "good:AttackTaken"}));
        EXPECT_EQ(Engine->GetMessageLog().Num(), 0);
        // An entry that can't respond is still an entry: it is not finished, so it does not cause
        // its effect to be removed.
        EXPECT_EQ(Queue().Effects.Num(), 1);
    }
}

TEST_F(EffectQueueFixture, ResponseClassWithoutARespondReportsEachTime)
{
    UEngine* Engine = NewObject<UEngine>();
    Engine->AddToRoot();
    GEngine = Engine;
    // This class can be instantiated, so the entry does get an object. What it lacks is a Respond
    // of its own, and calling it ends in the base's error message.
    UClass* Empty = FScriptClassBuilder(TEXT("BP_EmptyResponse"), UCombatEffectResponseFunctor::StaticClass()).Build();
    Queue().AddEffect(MakePermanentEffect({MakeResponse(ECombatEventType::AttackTaken, Empty)}));
    Raise<UCombatEventAttackTaken>();
    Raise<UCombatEventAttackBlocked>();
    Raise<UCombatEventAttackTaken>();
    // Three events were raised, but the blocked one does not pass the filter, so the object is
    // called and reports twice.
    ASSERT_EQ(Engine->GetMessageLog().Num(), 2);
    EXPECT_TRUE(Engine->GetMessageLog()[0].Text.StartsWith(TEXT("Error: Invalid response selected"),
                                                           ESearchCase::CaseSensitive));
    EXPECT_EQ(Engine->GetMessageLog()[0].DisplayColor, FColor::Red);
}

TEST_F(EffectQueueFixture, EndingAnEffectLetsTheEventFinishItsRound)
{
    // Ended is only a mark while a dispatch runs. The walk goes on to the effect's remaining
    // entries and to the effects behind it, and the removal pass afterwards acts on the mark.
    UClass* Ender = MakeRecordingResponseClass(TEXT("BP_Ender"), [](UCombatEffectResponseFunctor*, UCombatEvent* Event,
                                                                    AActor*) { Event->CurrentEffect->Ended = true; });
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AttackTaken, TEXT("ender"), Ender),
                                           Listen(ECombatEventType::AttackTaken, TEXT("same"))}));
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AttackTaken, TEXT("later"))}));
    UCombatEvent* Event = Raise<UCombatEventAttackTaken>();
    EXPECT_EQ(EntriesReached(Event), (FTexts{"ender", "same", "later"}));
    EXPECT_EQ(TagsOf(Queue()), (FTexts{"later"}));
}

TEST_F(EffectQueueFixture, FinishedEntriesGoAfterTheDispatchAndTakeEmptyEffectsWithThem)
{
    UClass* Finisher =
        MakeRecordingResponseClass(TEXT("BP_Finisher"), [](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor*)
                                   { Event->CurrentResponse->Finished = true; });
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AttackTaken, TEXT("done"), Finisher),
                                           Listen(ECombatEventType::AttackTaken, TEXT("stays"))}));
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AttackTaken, TEXT("only"), Finisher)}));
    Raise<UCombatEventAttackTaken>();
    // Finished entries leave their effects first. The second effect is then left without any and
    // is dropped in the same round of removal, although nothing marked it as ended.
    ASSERT_EQ(TagsOf(Queue()), (FTexts{"stays"}));
    ASSERT_EQ(Queue().Effects[0].Responses.Num(), 1);
    EXPECT_EQ(Queue().Effects[0].Responses[0]._Attention_, FString(TEXT("stays")));
}

TEST_F(EffectQueueFixture, FinishedEntryStillAnswersUntilTheOutermostDispatchEnds)
{
    // On its first call the entry finishes itself and raises a nested event on the same queue: Finished is not
    // tested during a dispatch, so it answers the nested event as well.
    UClass* Finisher =
        MakeRecordingResponseClass(TEXT("BP_Finisher"),
                                   [](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor* Actor)
                                   {
                                       // The nested event has the same type and reaches this entry
                                       // again. Returning on the flag, which is set before the
                                       // nested event is raised, keeps the recursion to a single
                                       // level.
                                       if (Event->CurrentResponse->Finished)
                                           return;
                                       Event->CurrentResponse->Finished = true;
                                       Event->CurrentQueue->RedirectEvent(NewObject<UCombatEventAttackTaken>(), Actor);
                                   });
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AttackTaken, TEXT("f"), Finisher),
                                           Listen(ECombatEventType::AttackTaken, TEXT("k"))}));
    Raise<UCombatEventAttackTaken>();
    // The outer event calls f, which raises the nested one. That runs its full round over f and k,
    // and only then does the outer event go on to k. The second k therefore belongs to the outer
    // event.
    EXPECT_EQ(CallsAsText(), (FTexts{"f:AttackTaken", "f:AttackTaken", "k:AttackTaken", "k:AttackTaken"}));
    ASSERT_EQ(Queue().Effects.Num(), 1);
    ASSERT_EQ(Queue().Effects[0].Responses.Num(), 1);
    EXPECT_EQ(TagOf(Queue().Effects[0]), "k");
}

TEST_F(EffectQueueFixture, NestedDispatchRunsInsideTheOuterOneAndRemovalWaitsForTheOuter)
{
    int32 CountAfterNested = -1;
    UClass* Blocker =
        MakeRecordingResponseClass(TEXT("BP_Blocker"),
                                   [&](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor* Actor)
                                   {
                                       // The entry hears all events, so the nested AttackBlocked
                                       // comes here too. Only the outer event may go on, or each
                                       // nested one would raise another.
                                       if (Event->Type != ECombatEventType::AttackTaken)
                                           return;
                                       Event->CurrentEffect->Ended = true;
                                       // Kept so that the queue can still be used, and compared
                                       // with the event's own pointer, once the nested dispatch
                                       // has returned.
                                       FEffectQueue* Running = Event->CurrentQueue;
                                       Running->RedirectEvent(NewObject<UCombatEventAttackBlocked>(), Actor);
                                       // The first effect was already ended before the nested
                                       // dispatch, and that dispatch has now finished. Counting 2
                                       // shows that an inner dispatch does not remove anything
                                       // while an outer one is walking.
                                       CountAfterNested = Running->Effects.Num();
                                       // The outer event's dispatch pointers are its own.
                                       EXPECT_EQ(Event->CurrentQueue, Running);
                                       EXPECT_EQ(TagOf(*Event->CurrentEffect), "first");
                                   });
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AllEvents, TEXT("first"), Blocker)}));
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AllEvents, TEXT("second"))}));
    Raise<UCombatEventAttackTaken>();
    // The ended first effect still receives the nested event; the second hears the nested event before the outer.
    EXPECT_EQ(CallsAsText(),
              (FTexts{"first:AttackTaken", "first:AttackBlocked", "second:AttackBlocked", "second:AttackTaken"}));
    EXPECT_EQ(CountAfterNested, 2);
    EXPECT_EQ(TagsOf(Queue()), (FTexts{"second"}));
    // Each dispatch must undo its own increase of the depth, on the queue and on the effects. A
    // depth left above zero would block every later removal pass.
    EXPECT_EQ(Queue().DispatchDepth, 0);
    EXPECT_EQ(Queue().Effects[0].DispatchDepth, 0);
}

TEST_F(EffectQueueFixture, ResponseObjectsLiveAsLongAsTheirEntry)
{
    // The entry stays through an AttackTaken and finishes on an AttackBlocked, so the test decides
    // by the event it raises when the entry goes.
    UClass* Finisher = MakeRecordingResponseClass(
        TEXT("BP_Finisher"), [](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor*)
        { Event->CurrentResponse->Finished = Event->Type == ECombatEventType::AttackBlocked; });
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AllEvents, TEXT("r"), Finisher)}));
    Raise<UCombatEventAttackTaken>();
    // A weak pointer is used so that only the queue's entry can keep the object alive through the
    // first collection.
    TWeakObjectPtr<UCombatEffectResponseFunctor> Object = Queue().Effects[0].Responses[0].GeneratedFunctor;
    ASSERT_TRUE(Object.IsValid());
    CollectGarbage();
    EXPECT_TRUE(Object.IsValid());
    EXPECT_EQ(Queue().Effects[0].Responses[0].GeneratedFunctor, Object.Get());

    Raise<UCombatEventAttackBlocked>();
    // The finished entry was the effect's only one, so the effect went with it. With the entry
    // gone nothing refers to the object any longer, and the next collection takes it.
    EXPECT_EQ(Queue().Effects.Num(), 0);
    CollectGarbage();
    EXPECT_FALSE(Object.IsValid());
}

TEST_F(EffectQueueFixture, NullEventChangesNothing)
{
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AllEvents, TEXT("r"))}));
    // This effect has no responses and would be dropped by any removal pass. It is the witness
    // that a null event doesn't even start one: both effects are still there afterwards.
    Queue().AddEffect(MakeTimedEffect(0.0f, 1.0f));
    Queue().RedirectEvent(nullptr, Owner);
    // The effect is called directly as well, because it has to cope with a null event on its own
    // and not rely on the queue to stop it.
    Queue().Effects[0].RedirectEvent(nullptr, Owner);
    EXPECT_TRUE(RespondLog().empty());
    EXPECT_EQ(Queue().Effects.Num(), 2);
    EXPECT_FALSE(Queue().Effects[0].Responses[0].Initialized);
    EXPECT_EQ(Queue().DispatchDepth, 0);
}

TEST_F(EffectQueueFixture, ResponseObjectsOfAQueueWithoutOwnerLiveInTheTransientPackage)
{
    FEffectQueue Loose;
    Loose.AddEffect(MakePermanentEffect({Listen(ECombatEventType::AttackTaken, TEXT("r"))}));
    // Without an owner there is nothing to serve as the object's outer, so the transient package
    // takes that place. The response is still called and is handed the null owner.
    Loose.RedirectEvent(NewObject<UCombatEventAttackTaken>(), nullptr);
    ASSERT_NE(Loose.Effects[0].Responses[0].GeneratedFunctor, nullptr);
    EXPECT_EQ(Loose.Effects[0].Responses[0].GeneratedFunctor->GetOuter(), GetTransientPackage());
    ASSERT_EQ(RespondLog().size(), 1u);
    EXPECT_EQ(RespondLog()[0].Owner, nullptr);
}

TEST(EffectRemovalTest, RemovalPassesKeepOrderAndCount)
{
    FEffectQueue Queue;
    // Entries are built with no response class, since the removal passes look only at flags and
    // counts and never call a response.
    auto Entry = [](const TCHAR* Tag, bool bFinished)
    {
        FEffectResponse R = MakeResponse(ECombatEventType::AllEvents, nullptr, Tag);
        R.Finished = bFinished;
        return R;
    };
    FEffect Ended = MakeTimedEffect(0.0f, 1.0f, {Entry(TEXT("ended"), false)});
    Ended.Ended = true;
    FEffect Mixed =
        MakeTimedEffect(0.0f, 1.0f, {Entry(TEXT("m1"), true), Entry(TEXT("m2"), false), Entry(TEXT("m3"), true)});
    Queue.Effects.Add(MakeTimedEffect(0.0f, 1.0f, {Entry(TEXT("a"), false)}));
    Queue.Effects.Add(Ended);
    Queue.Effects.Add(MakePermanentEffect());
    Queue.Effects.Add(Mixed);
    Queue.Effects.Add(MakeTimedEffect(0.0f, 1.0f, {Entry(TEXT("b"), false)}));

    // Finished entries do not count as gone until their effect removes them.
    EXPECT_EQ(Queue.RemoveFinishedEffects(), 2);
    EXPECT_EQ(TagsOf(Queue), (FTexts{"a", "m1", "b"}));
    // Removes m1 and m3. The effect's tag is read from its first entry, so it changes from m1 to
    // m2 while the effect keeps its place in the queue.
    EXPECT_EQ(Queue.Effects[1].RemoveFinishedResponses(), 2);
    EXPECT_EQ(TagsOf(Queue), (FTexts{"a", "m2", "b"}));
    EXPECT_EQ(Queue.Effects[1].RemoveFinishedResponses(), 0);
    EXPECT_EQ(Queue.RemoveFinishedEffects(), 0);
}

TEST(EffectRemovalTest, NoRemovalUnderAWalk)
{
    FEffectQueue Queue;
    FEffect Walked = MakeTimedEffect(0.0f, 1.0f);
    // Depths are set by hand here to stand for a dispatch in progress, so the passes can be tried
    // without raising an event.
    Walked.DispatchDepth = 1;
    FEffectResponse Done = MakeResponse(ECombatEventType::AllEvents, nullptr, TEXT("done"));
    Done.Finished = true;
    Walked.Responses.Add(Done);
    Walked.Ended = true;
    Queue.Effects.Add(Walked);
    Queue.Effects.Add(MakeTimedEffect(0.0f, 1.0f));

    // A depth on the queue stops the whole pass. Even the second effect stays, which has no
    // entries and is not being walked itself.
    Queue.DispatchDepth = 1;
    EXPECT_EQ(Queue.RemoveFinishedEffects(), 0);
    Queue.DispatchDepth = 0;
    // With the queue free, only the empty second effect goes. The first is ended, but its own
    // depth of 1 still protects it.
    EXPECT_EQ(Queue.RemoveFinishedEffects(), 1); // the walked effect waits for its own dispatch to end
    ASSERT_EQ(Queue.Effects.Num(), 1);
    EXPECT_EQ(Queue.Effects[0].RemoveFinishedResponses(), 0);
    Queue.Effects[0].DispatchDepth = 0;
    // Once the depth is back to zero, the effect's own pass drops the finished entry. The queue's
    // pass can then remove the effect, which makes the last 1.
    EXPECT_EQ(Queue.Effects[0].RemoveFinishedResponses(), 1);
    EXPECT_EQ(Queue.RemoveFinishedEffects(), 1);
}

TEST_F(EffectQueueFixture, AnEndedEffectKeepsItsFinishedEntriesUntilItGoes)
{
    UClass* Both = MakeRecordingResponseClass(TEXT("BP_Both"),
                                              [](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor*)
                                              {
                                                  Event->CurrentResponse->Finished = true;
                                                  Event->CurrentEffect->Ended = true;
                                              });
    FEffect Effect = MakePermanentEffect({Listen(ECombatEventType::AttackTaken, TEXT("x"), Both)});
    // The effect is in no queue, so only its own handling after the dispatch takes place and no
    // queue pass can hide the result.
    Effect.RedirectEvent(NewObject<UCombatEventAttackTaken>(), Owner);
    // The entry is finished, but its effect has ended as well and will go as a whole, so the
    // dispatch leaves the entries as they are.
    EXPECT_EQ(Effect.Responses.Num(), 1);
    EXPECT_EQ(Effect.DispatchDepth, 0);
}
