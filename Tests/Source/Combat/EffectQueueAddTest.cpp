// Adding effects: refusals, the move onto the queue's clock, placement, and copies.
#include "CombatTestTypes.h"

#include <limits>

namespace
{
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// MakeTimedEffect sets the times, and the two flags are written afterwards, so any combination can
// be built, even one that AddEffect refuses. The tag sits on the effect's one entry, where TagOf
// and TagsOf find it. That entry also keeps the effect from being removed for having no responses.
FEffect Tagged(const FString& Tag, float StartTime, float EndTime, bool bStarted = false, bool bPermanent = false)
{
    FEffect Effect = MakeTimedEffect(StartTime, EndTime, {MakeResponse(ECombatEventType::AllEvents, nullptr, Tag)});
    Effect.Started = bStarted;
    Effect.Permanent = bPermanent;
    return Effect;
}
} // namespace

TEST(EffectQueueAddTest, RefusedEffectsLeaveTheQueueUnchanged)
{
    struct FCase
    {
        float StartTime, EndTime;
        bool bStarted;
    };
    // An effect is refused when it ends before it starts, starts below zero or has a time that is
    // NaN. {-0.5, -0.1} has a positive length and still fails on its start, and {Inf, Inf} fails
    // although its times are equal. Having started already excuses nothing, as the last two cases
    // show.
    const FCase Cases[] = {
        {3.0f, 1.0f, false}, {-1.0f, 2.0f, false}, {-0.5f, -0.1f, false}, {NaN, 1.0f, false}, {0.0f, NaN, false},
        {NaN, NaN, false},   {Inf, Inf, false},    {-Inf, 0.0f, false},   {3.0f, 1.0f, true}, {-1.0f, 2.0f, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.StartTime << ".." << C.EndTime << " started " << C.bStarted);
        FEffectQueue Queue;
        // With the clock at 4, the kept effect's 1..2 becomes 4..5. Finding exactly those times
        // afterwards shows that the refused effect did not disturb its neighbour.
        Queue.CurrentTime = 4.0f;
        Queue.AddEffect(Tagged(TEXT("kept"), 1.0f, 2.0f));
        Queue.AddEffect(Tagged(TEXT("new"), C.StartTime, C.EndTime, C.bStarted));
        ASSERT_EQ(Queue.Effects.Num(), 1);
        EXPECT_EQ(TagOf(Queue.Effects[0]), "kept");
        EXPECT_FLOAT_EQ(Queue.Effects[0].StartTime, 4.0f);
        EXPECT_FLOAT_EQ(Queue.Effects[0].EndTime, 5.0f);
    }
}

TEST(EffectQueueAddTest, PermanentEffectsAreAppendedWhateverTheirTimes)
{
    FEffectQueue Queue;
    Queue.CurrentTime = 3.0f;
    Queue.AddEffect(Tagged(TEXT("a"), 0.0f, 1.0f));
    // The end lies before the start and both are negative, which would refuse a timed effect.
    // Permanent effects skip both the checks and the shift onto the clock, so the times are stored
    // as given.
    Queue.AddEffect(Tagged(TEXT("p"), -5.0f, -7.0f, /*bStarted*/ false, /*bPermanent*/ true));
    Queue.AddEffect(Tagged(TEXT("q"), NaN, 2.0f, false, true));
    ASSERT_EQ(TagsOf(Queue), (std::vector<std::string>{"a", "p", "q"}));
    EXPECT_FLOAT_EQ(Queue.Effects[1].StartTime, -5.0f);
    EXPECT_FLOAT_EQ(Queue.Effects[1].EndTime, -7.0f);
    EXPECT_FALSE(Queue.Effects[1].Started);
}

TEST(EffectQueueAddTest, NewEffectsMoveOntoTheClockAndStartAtOnce)
{
    struct FCase
    {
        float CurrentTime, StartTime, EndTime;
        bool bStarted;
        float ExpectedStart, ExpectedEnd;
    };
    // A new effect gets the clock as its start and the clock plus its length as its end: at 10,
    // 2..5 has length 3 and becomes 10..13. An infinite end stays infinite. An effect already
    // started is stored with its times untouched, even when its end of 1 is behind a clock of 4.
    const FCase Cases[] = {
        {10.0f, 2.0f, 5.0f, false, 10.0f, 13.0f}, // the start is no delay: it keeps its length
        {10.0f, 0.0f, 3.0f, false, 10.0f, 13.0f}, {0.0f, 1.0f, 3.0f, false, 0.0f, 2.0f},
        {10.0f, 0.0f, 0.0f, false, 10.0f, 10.0f}, // zero length is accepted
        {0.0f, 0.5f, 0.5f, false, 0.0f, 0.0f},    {2.0f, 0.0f, Inf, false, 2.0f, Inf},
        {4.0f, 5.0f, 7.0f, true, 5.0f, 7.0f}, // a copy of a running effect keeps its times
        {4.0f, 0.0f, 1.0f, true, 0.0f, 1.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "at " << C.CurrentTime << ": " << C.StartTime << ".." << C.EndTime);
        FEffectQueue Queue;
        Queue.CurrentTime = C.CurrentTime;
        Queue.AddEffect(Tagged(TEXT("e"), C.StartTime, C.EndTime, C.bStarted));
        ASSERT_EQ(Queue.Effects.Num(), 1);
        EXPECT_FLOAT_EQ(Queue.Effects[0].StartTime, C.ExpectedStart);
        EXPECT_FLOAT_EQ(Queue.Effects[0].EndTime, C.ExpectedEnd);
        // Adding never sets Started. A new effect stays pending until a tick takes the clock past
        // its start.
        EXPECT_EQ(Queue.Effects[0].Started, C.bStarted);
        EXPECT_FLOAT_EQ(Queue.CurrentTime, C.CurrentTime);
    }
}

TEST(EffectQueueAddTest, PlacementByKeyFromTheBack)
{
    // Existing effects are placed as defaults are, straight into the array. "A10" is pending with start 10 (key 10),
    // "B5" is running with end 5 (key 5), "P" is permanent. The new effect is running with its end as its key.
    struct FExisting
    {
        const TCHAR* Tag;
        bool bPermanent, bStarted;
        float StartTime, EndTime;
    };
    const FExisting A10{TEXT("A"), false, false, 10.0f, 20.0f};
    const FExisting B5{TEXT("B"), false, true, 1.0f, 5.0f};
    const FExisting P{TEXT("P"), true, false, 0.0f, 0.0f};
    struct FCase
    {
        std::vector<FExisting> Existing;
        float NewKey;
        std::vector<std::string> Expected;
    };
    // The walk goes from the back and puts the new effect right behind the first one whose key is
    // greater. Key 7 into {A10, B5}: 7 is not less than 5, but is less than 10, so N lands behind
    // A. Key 5 passes B in the same way, because the comparison is strict. When no key is greater,
    // N goes to the front, unless a permanent effect stands there.
    const FCase Cases[] = {
        {{A10, B5}, 7.0f, {"A", "N", "B"}},         // between
        {{A10, B5}, 5.0f, {"A", "N", "B"}},         // before an equal key
        {{A10, B5}, 20.0f, {"N", "A", "B"}},        // not less than any: to the front
        {{A10, B5}, 3.0f, {"A", "B", "N"}},         // less than all: to the back
        {{P, B5}, 20.0f, {"P", "B", "N"}},          // a permanent effect at the front sends it to the back instead
        {{P, B5}, 3.0f, {"P", "B", "N"}},           //
        {{}, 3.0f, {"N"}},                          // empty
        {{P}, 3.0f, {"P", "N"}},                    // only permanent effects: appended
        {{A10, P, B5}, 7.0f, {"A", "N", "P", "B"}}, // permanent effects are skipped, not keyed
        {{A10, B5, P}, 3.0f, {"A", "B", "N", "P"}},
        {{A10, B5, P}, 20.0f, {"N", "A", "B", "P"}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "new key " << C.NewKey << " into " << C.Existing.size() << " effects");
        FEffectQueue Queue;
        for (const FExisting& E : C.Existing)
            Queue.Effects.Add(Tagged(E.Tag, E.StartTime, E.EndTime, E.bStarted, E.bPermanent));
        // Because it is marked as started, the effect is not moved onto the clock, so NewKey
        // remains its end and serves directly as its key.
        Queue.AddEffect(Tagged(TEXT("N"), 0.0f, C.NewKey, /*bStarted*/ true));
        EXPECT_EQ(TagsOf(Queue), C.Expected);
    }
}

TEST(EffectQueueAddTest, PendingEffectsAreKeyedByTheirStartOnTheClock)
{
    FEffectQueue Queue;
    Queue.Effects.Add(Tagged(TEXT("A"), 10.0f, 20.0f));
    Queue.Effects.Add(Tagged(TEXT("B"), 1.0f, 5.0f, /*bStarted*/ true));
    // A and B went straight into the array, so this clock does not shift them. A is still pending
    // and counts by its start of 10, not by its end of 20.
    Queue.CurrentTime = 7.0f;
    Queue.AddEffect(Tagged(TEXT("N"), 0.0f, 100.0f)); // key 7 once on the clock
    Queue.AddEffect(Tagged(TEXT("M"), 4.0f, 6.0f));   // start 4 is no delay: also key 7, and before the earlier N
    EXPECT_EQ(TagsOf(Queue), (std::vector<std::string>{"A", "M", "N", "B"}));
}

TEST(EffectQueueAddTest, AddEffectsCopiesEachFirstToLastOntoThisClock)
{
    FEffectQueue Template;
    // The template's own clock differs from the target's to show that it plays no part: only the
    // times in its effects and the receiving queue's clock matter.
    Template.CurrentTime = 100.0f;
    Template.Effects.Add(Tagged(TEXT("x"), 1.0f, 3.0f));
    Template.Effects.Add(Tagged(TEXT("p"), 0.0f, 0.0f, false, true));
    Template.Effects.Add(Tagged(TEXT("y"), 0.0f, 1.0f));
    Template.Effects.Add(Tagged(TEXT("bad"), 2.0f, 1.0f));

    FEffectQueue Queue;
    Queue.CurrentTime = 5.0f;
    // On a clock of 5, x goes from 1..3 to 5..7 and y from 0..1 to 5..6. The last one ends before
    // it starts and is refused, without stopping the others from being added.
    Queue.AddEffects(Template);
    // x at key 5; p appended; y at key 5 goes before x (walk from the back skips p).
    EXPECT_EQ(TagsOf(Queue), (std::vector<std::string>{"y", "x", "p"}));
    EXPECT_FLOAT_EQ(Queue.Effects[0].StartTime, 5.0f);
    EXPECT_FLOAT_EQ(Queue.Effects[0].EndTime, 6.0f);
    EXPECT_FLOAT_EQ(Queue.Effects[1].StartTime, 5.0f);
    EXPECT_FLOAT_EQ(Queue.Effects[1].EndTime, 7.0f);
    EXPECT_FLOAT_EQ(Queue.CurrentTime, 5.0f);

    // The template is a template: unchanged, and not sharing effects with the queue.
    EXPECT_EQ(TagsOf(Template), (std::vector<std::string>{"x", "p", "y", "bad"}));
    EXPECT_FLOAT_EQ(Template.Effects[0].StartTime, 1.0f);
    // Index 1 is the queue's copy of x. Writing to its entry shows that the response arrays are
    // separate too, not just the effects.
    Queue.Effects[1].Responses[0]._Attention_ = TEXT("changed");
    EXPECT_EQ(TagOf(Template.Effects[0]), "x");
}

TEST(EffectQueueAddTest, AddingAQueueToItselfCopiesEachEffectOnce)
{
    FEffectQueue Queue;
    Queue.AddEffect(Tagged(TEXT("a"), 0.0f, 1.0f));
    Queue.AddEffect(Tagged(TEXT("p"), 0.0f, 0.0f, false, true));
    // The copy of a goes in front of the original, which moves to index 1. A plain loop over the
    // live array would meet a again there, and growth could move the elements being read. Each of
    // the two original effects must be copied exactly once.
    Queue.AddEffects(Queue);
    EXPECT_EQ(TagsOf(Queue), (std::vector<std::string>{"a", "a", "p", "p"}));
}

TEST(EffectQueueAddTest, AnAddedCopyIsNotUnderItsSourcesDispatch)
{
    FEffect Source = Tagged(TEXT("a"), 0.0f, 1.0f);
    // The depth says how many dispatches are walking this particular effect, and nobody is walking
    // the copy. If the 2 were carried over, the removal pass below would hold the copy back and
    // return 0.
    Source.DispatchDepth = 2;
    Source.Ended = true;
    FEffectQueue Queue;
    Queue.AddEffect(Source);
    ASSERT_EQ(Queue.Effects.Num(), 1);
    EXPECT_EQ(Queue.Effects[0].DispatchDepth, 0);
    EXPECT_TRUE(Queue.Effects[0].Ended); // the other flags travel with the copy
    EXPECT_EQ(Queue.RemoveFinishedEffects(), 1);
}

TEST_F(EffectQueueFixture, CopiesCopyEveryFieldAndShareResponseObjects)
{
    Queue().CurrentTime = 2.0f;
    Queue().AddEffect(MakeTimedEffect(0.0f, 5.0f, {Listen(ECombatEventType::AttackTaken, TEXT("r"))}));
    // The response object is made lazily, so an event has to be raised before there is a pointer
    // for the copies to share.
    Raise<UCombatEventAttackTaken>();
    // The flags are set after the event, because the removal pass that follows a dispatch would
    // otherwise have dropped this effect.
    Queue().Effects[0].Ended = true;
    Queue().Effects[0].Responses[0].Finished = true;
    UCombatEffectResponseFunctor* Object = Queue().Effects[0].Responses[0].GeneratedFunctor;
    ASSERT_NE(Object, nullptr);

    // The queue is copied both by its C++ constructor and through its reflected struct, and the
    // two ways must agree on every field checked below.
    FEffectQueue ByValue = Queue();
    FEffectQueue ByRegistry;
    FEffectQueue::StaticStruct()->CopyScriptStruct(&ByRegistry, &Queue());
    for (FEffectQueue* Copy : {&ByValue, &ByRegistry})
    {
        EXPECT_FLOAT_EQ(Copy->CurrentTime, 2.0f);
        ASSERT_EQ(Copy->Effects.Num(), 1);
        const FEffect& Effect = Copy->Effects[0];
        EXPECT_NE(&Effect, &Queue().Effects[0]);
        EXPECT_TRUE(Effect.Ended);
        EXPECT_FLOAT_EQ(Effect.StartTime, 2.0f);
        EXPECT_FLOAT_EQ(Effect.EndTime, 7.0f);
        ASSERT_EQ(Effect.Responses.Num(), 1);
        EXPECT_TRUE(Effect.Responses[0].Initialized);
        EXPECT_TRUE(Effect.Responses[0].Finished);
        // The entry is copied but the object it points to is not: source and copies answer through
        // the same response object.
        EXPECT_EQ(Effect.Responses[0].GeneratedFunctor, Object);

        // Changing a time and growing the array in the copy must not show in the source, which is
        // checked after the loop.
        Copy->Effects[0].StartTime = 99.0f;
        Copy->Effects.AddDefaulted();
    }
    ASSERT_EQ(Queue().Effects.Num(), 1);
    EXPECT_FLOAT_EQ(Queue().Effects[0].StartTime, 2.0f);
}

TEST(EffectQueueAddTest, ScriptDefaultsGiveEachInstanceItsOwnEffects)
{
    // The effect is added once, to the defaults of the script class. Each instance must then
    // receive its own copy, so that changing one combatant's effects reaches neither another
    // combatant nor the defaults.
    UClass* Script = FScriptClassBuilder(TEXT("BP_Combatant"), ATestCombatant::StaticClass())
                         .Defaults([](ATestCombatant* Defaults)
                                   { Defaults->EffectQueue.AddEffect(Tagged(TEXT("default"), 0.0f, 4.0f)); })
                         .Build();
    ATestCombatant* First = NewObject<ATestCombatant>(nullptr, Script);
    ATestCombatant* Second = NewObject<ATestCombatant>(nullptr, Script);
    ASSERT_EQ(First->EffectQueue.Effects.Num(), 1);
    ASSERT_EQ(Second->EffectQueue.Effects.Num(), 1);
    EXPECT_NE(&First->EffectQueue.Effects[0], &Second->EffectQueue.Effects[0]);
    First->EffectQueue.Effects[0].EndTime = 1.0f;
    First->EffectQueue.AddEffect(Tagged(TEXT("extra"), 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(Second->EffectQueue.Effects[0].EndTime, 4.0f);
    EXPECT_EQ(Second->EffectQueue.Effects.Num(), 1);
    EXPECT_EQ(Script->GetDefaultObject<ATestCombatant>()->EffectQueue.Effects.Num(), 1);
}
