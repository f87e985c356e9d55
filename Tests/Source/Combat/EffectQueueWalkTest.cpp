// Effects added (or the array rewritten) while a dispatch or the clock walks the same queue. A walk visits exactly
// the effects present when it began, each once; effects added during it take part in every later dispatch, nested
// ones included. Run under the sanitizers, these also show that no walk reads a moved or freed effect.
#include "CombatTestTypes.h"

namespace
{
using FTexts = std::vector<std::string>;

constexpr int32 AddedPerCall = 40; // enough to make any array storage grow several times

FEffect Listener(const TCHAR* Tag, ECombatEventType Filter, UClass* Class)
{
    return MakePermanentEffect({MakeResponse(Filter, Class, Tag)});
}
} // namespace

TEST_F(EffectQueueFixture, EffectsAddedDuringADispatchWaitForTheNextOne)
{
    // The first original adds many effects to its own queue the first time it hears a hit. New effects with the
    // clock's key go to the front, ahead of every original, which is exactly what an index walk would trip on.
    bool bAdded = false;
    UClass* Adder = MakeRecordingResponseClass(
        TEXT("BP_Adder"),
        [&](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor*)
        {
            if (bAdded)
                return;
            bAdded = true;
            FEffect* Mine = Event->CurrentEffect;
            FEffectResponse* MyEntry = Event->CurrentResponse;
            for (int32 i = 0; i < AddedPerCall; ++i)
                Event->CurrentQueue->AddEffect(
                    MakeTimedEffect(0.0f, 10.0f, {MakeResponse(ECombatEventType::AttackTaken, Recorder, TEXT("new"))}));
            // The running effect and entry did not move.
            EXPECT_EQ(Event->CurrentEffect, Mine);
            EXPECT_EQ(Event->CurrentResponse, MyEntry);
            EXPECT_EQ(MyEntry->_Attention_, FString(TEXT("adder")));
            Mine->Ended = true;
        });
    Queue().AddEffect(MakeTimedEffect(0.0f, 10.0f, {Listen(ECombatEventType::AttackTaken, TEXT("adder"), Adder)}));
    Queue().AddEffect(MakeTimedEffect(0.0f, 10.0f, {Listen(ECombatEventType::AttackTaken, TEXT("b"))}));
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AttackTaken, TEXT("c"))}));
    ASSERT_EQ(TagsOf(Queue()), (FTexts{"b", "adder", "c"}));

    UCombatEvent* First = Raise<UCombatEventAttackTaken>();
    EXPECT_EQ(EntriesReached(First), (FTexts{"b", "adder", "c"}));
    // The adder ended its own effect, which went after the dispatch.
    EXPECT_EQ(Queue().Effects.Num(), AddedPerCall + 2);

    UCombatEvent* Second = Raise<UCombatEventAttackTaken>();
    EXPECT_EQ(static_cast<int32>(EntriesReached(Second).size()), AddedPerCall + 2);
    EXPECT_EQ(Queue().DispatchDepth, 0);
}

TEST_F(EffectQueueFixture, NestedHitOnTheSameQueueReachesTheEffectsItCopiedIn)
{
    // As a response that hits its own hurt box with an attack box carrying template effects: copy them in, then
    // dispatch the hit nested in the running one.
    FEffectQueue Template;
    for (const TCHAR* Tag : {TEXT("t1"), TEXT("t2"), TEXT("t3")})
        Template.Effects.Add(MakeTimedEffect(0.0f, 5.0f, {MakeResponse(ECombatEventType::AttackTaken, Recorder, Tag)}));
    UCombatEvent* Nested = nullptr;
    UClass* Hitter = MakeRecordingResponseClass(TEXT("BP_Hitter"),
                                                [&](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor* Actor)
                                                {
                                                    if (Nested)
                                                        return;
                                                    Nested = NewObject<UCombatEventAttackTaken>();
                                                    Event->CurrentQueue->AddEffects(Template);
                                                    Event->CurrentQueue->RedirectEvent(Nested, Actor);
                                                });
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AttackTaken, TEXT("a"))}));
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AttackTaken, TEXT("hitter"), Hitter)}));
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AttackTaken, TEXT("z"))}));

    UCombatEvent* Outer = Raise<UCombatEventAttackTaken>();
    ASSERT_NE(Nested, nullptr);
    EXPECT_EQ(EntriesReached(Outer), (FTexts{"a", "hitter", "z"}));
    // With a permanent effect at the front, the copies go to the back.
    EXPECT_EQ(EntriesReached(Nested), (FTexts{"a", "hitter", "z", "t1", "t2", "t3"}));
    EXPECT_EQ(Queue().Effects.Num(), 6);
}

TEST_F(EffectQueueFixture, BlockAddingToAnAttackerWhoseQueueIsDispatching)
{
    // The attacker's response hits the defender; the defender's response adds an effect to the attacker's queue,
    // which is mid-dispatch, and sends the attacker a nested event, as a block does.
    ATestCombatant* Defender = NewObject<ATestCombatant>();
    Defender->AddToRoot();
    ATestCombatant* Attacker = Owner;
    UCombatEvent* BackToAttacker = nullptr;
    UClass* Strike = MakeRecordingResponseClass(TEXT("BP_Strike"),
                                                [&](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor*)
                                                {
                                                    if (Event->Type != ECombatEventType::AttackStarted)
                                                        return;
                                                    Defender->EffectQueue.RedirectEvent(
                                                        NewObject<UCombatEventAttackBlocked>(), Defender);
                                                });
    UClass* Block = MakeRecordingResponseClass(
        TEXT("BP_Block"),
        [&](UCombatEffectResponseFunctor*, UCombatEvent*, AActor*)
        {
            for (int32 i = 0; i < AddedPerCall; ++i)
                Attacker->EffectQueue.AddEffect(Listener(TEXT("added"), ECombatEventType::AllEvents, Recorder));
            BackToAttacker = NewObject<UCombatEventAttackTaken>();
            Attacker->EffectQueue.RedirectEvent(BackToAttacker, Attacker);
        });
    Attacker->EffectQueue.AddEffect(Listener(TEXT("strike"), ECombatEventType::AllEvents, Strike));
    Attacker->EffectQueue.AddEffect(Listener(TEXT("watch"), ECombatEventType::AllEvents, Recorder));
    Defender->EffectQueue.AddEffect(Listener(TEXT("block"), ECombatEventType::AttackBlocked, Block));

    UCombatEvent* Started = Raise<UCombatEventAttackStarted>();
    EXPECT_EQ(EntriesReached(Started), (FTexts{"strike", "watch"}));
    ASSERT_NE(BackToAttacker, nullptr);
    FTexts Expected = {"strike", "watch"};
    Expected.insert(Expected.end(), AddedPerCall, "added");
    EXPECT_EQ(EntriesReached(BackToAttacker), Expected);
    EXPECT_EQ(Attacker->EffectQueue.Effects.Num(), AddedPerCall + 2);
    EXPECT_EQ(Attacker->EffectQueue.DispatchDepth, 0);
    EXPECT_EQ(Defender->EffectQueue.DispatchDepth, 0);
}

TEST_F(EffectQueueFixture, EffectsAddedDuringTheClockWaitForTheNextTick)
{
    // Copies of running effects whose end the clock has already passed: visited in this tick they would end at once.
    int32 Adds = 0;
    UClass* Adder = MakeRecordingResponseClass(
        TEXT("BP_Adder"),
        [&](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor*)
        {
            if (Event->Type != ECombatEventType::EffectStarted || Adds++ > 0)
                return;
            for (int32 i = 0; i < AddedPerCall; ++i)
            {
                FEffect Running =
                    MakeTimedEffect(0.0f, 0.1f, {MakeResponse(ECombatEventType::AllEvents, Recorder, TEXT("new"))});
                Running.Started = true;
                Event->CurrentQueue->AddEffect(Running);
            }
        });
    Queue().AddEffect(MakeTimedEffect(0.0f, 5.0f, {Listen(ECombatEventType::EffectStarted, TEXT("a"))}));
    Queue().AddEffect(MakeTimedEffect(0.0f, 5.0f, {Listen(ECombatEventType::AllEvents, TEXT("adder"), Adder)}));
    Queue().AddEffect(MakeTimedEffect(0.0f, 5.0f, {Listen(ECombatEventType::EffectStarted, TEXT("c"))}));
    ASSERT_EQ(TagsOf(Queue()), (FTexts{"c", "adder", "a"}));

    Queue().Tick(0.5f, Owner);
    EXPECT_EQ(CallsAsText(), (FTexts{"a:EffectStarted", "adder:EffectStarted", "c:EffectStarted"}));
    ASSERT_EQ(Queue().Effects.Num(), AddedPerCall + 3);
    for (const FEffect& Effect : Queue().Effects)
    {
        EXPECT_TRUE(Effect.Started);
        EXPECT_FALSE(Effect.Ended);
    }

    RespondLog().clear();
    Queue().Tick(0.5f, Owner);
    EXPECT_EQ(CallsAsText(), FTexts(AddedPerCall, "new:EffectEnded"));
    EXPECT_EQ(TagsOf(Queue()), (FTexts{"c", "adder", "a"}));
}

TEST_F(EffectQueueFixture, RewritingTheArrayDuringADispatchIsSafe)
{
    // A script may write the whole array while it is being walked. The walk still finishes over the effects it
    // began with, and none of them is freed under it.
    UClass* Wiper = MakeRecordingResponseClass(TEXT("BP_Wiper"),
                                               [](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor*)
                                               {
                                                   Event->CurrentQueue->Effects.Empty();
                                                   Event->CurrentEffect->Ended = true; // still valid to write
                                               });
    Queue().AddEffect(Listener(TEXT("before"), ECombatEventType::AttackTaken, Recorder));
    Queue().AddEffect(Listener(TEXT("wiper"), ECombatEventType::AttackTaken, Wiper));
    Queue().AddEffect(Listener(TEXT("after"), ECombatEventType::AttackTaken, Recorder));
    UCombatEvent* Event = Raise<UCombatEventAttackTaken>();
    EXPECT_EQ(EntriesReached(Event), (FTexts{"before", "wiper", "after"}));
    EXPECT_EQ(Queue().Effects.Num(), 0);

    // The same through the clock, replacing the queue's array with a copy of another.
    FEffectQueue Other;
    Other.AddEffect(Listener(TEXT("other"), ECombatEventType::AllEvents, Recorder));
    UClass* Replacer = MakeRecordingResponseClass(TEXT("BP_Replacer"),
                                                  [&Other](UCombatEffectResponseFunctor*, UCombatEvent* E, AActor*)
                                                  { E->CurrentQueue->Effects = Other.Effects; });
    RespondLog().clear();
    Queue().AddEffect(MakeTimedEffect(0.0f, 1.0f, {Listen(ECombatEventType::EffectStarted, TEXT("x"))}));
    Queue().AddEffect(
        MakeTimedEffect(0.0f, 1.0f, {Listen(ECombatEventType::EffectStarted, TEXT("replacer"), Replacer)}));
    Queue().Tick(0.5f, Owner);
    EXPECT_EQ(CallsAsText(), (FTexts{"x:EffectStarted", "replacer:EffectStarted"}));
    EXPECT_EQ(TagsOf(Queue()), (FTexts{"other"}));
}

TEST_F(EffectQueueFixture, CopyOfARunningEffectIsNotCountedAsUnderDispatch)
{
    ATestCombatant* Other = NewObject<ATestCombatant>();
    Other->AddToRoot();
    UClass* Copier = MakeRecordingResponseClass(TEXT("BP_Copier"),
                                                [&](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor*)
                                                {
                                                    if (Event->CurrentQueue == &Queue())
                                                        Other->EffectQueue.AddEffect(*Event->CurrentEffect);
                                                    else
                                                        Event->CurrentResponse->Finished = true;
                                                });
    Queue().AddEffect(Listener(TEXT("copied"), ECombatEventType::AttackTaken, Copier));
    Raise<UCombatEventAttackTaken>();
    ASSERT_EQ(Other->EffectQueue.Effects.Num(), 1);
    EXPECT_EQ(Other->EffectQueue.Effects[0].DispatchDepth, 0);
    // Its entry can finish and go, and the effect with it.
    Other->EffectQueue.RedirectEvent(NewObject<UCombatEventAttackTaken>(), Other);
    EXPECT_EQ(Other->EffectQueue.Effects.Num(), 0);
}
