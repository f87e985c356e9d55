// The queue's clock: starting and ending effects on strict comparisons, each effect with its own event.
#include "CombatTestTypes.h"

#include <limits>

namespace
{
using FTexts = std::vector<std::string>;
}

// On a clock of 10, 2..5 becomes 10..13. Ticks of 1 take the clock to 11, 12, 13 and 14. The start
// comes at 11, the first value past 10. At 13 nothing happens, because 13 is not greater than 13,
// and the end comes at 14.
TEST_F(EffectQueueFixture, ClockStartsAndEndsOnTheFirstTickAfterEachInstant)
{
    Queue().CurrentTime = 10.0f;
    Queue().AddEffect(MakeTimedEffect(2.0f, 5.0f, {Listen(ECombatEventType::AllEvents, TEXT("e"))}));
    ASSERT_FLOAT_EQ(Queue().Effects[0].StartTime, 10.0f);
    ASSERT_FLOAT_EQ(Queue().Effects[0].EndTime, 13.0f);

    const FTexts Expected[] = {{"e:EffectStarted"}, {}, {}, {"e:EffectEnded"}};
    for (int32 Tick = 0; Tick < 4; ++Tick)
    {
        RespondLog().clear();
        Queue().Tick(1.0f, Owner);
        EXPECT_EQ(CallsAsText(), Expected[Tick]) << "clock at " << Queue().CurrentTime;
    }
    // It ended at 14 (the first tick after 13) and was removed at the end of that tick.
    EXPECT_FLOAT_EQ(Queue().CurrentTime, 14.0f);
    EXPECT_EQ(Queue().Effects.Num(), 0);
}

TEST_F(EffectQueueFixture, ZeroLengthEffectGetsItsTwoEventsOnTwoSuccessiveTicks)
{
    for (float Start : {0.0f, 3.0f})
    {
        SCOPED_TRACE(Start);
        RespondLog().clear();
        // A fresh queue also puts the clock back to zero, so the second round does not inherit the
        // 0.2 that the first one added.
        Queue() = FEffectQueue();
        // A start of 3 is moved to the clock like any other, so both rounds run with the times
        // 0..0.
        Queue().AddEffect(MakeTimedEffect(Start, Start, {Listen(ECombatEventType::AllEvents, TEXT("z"))}));
        Queue().Tick(0.0f, Owner); // the clock has not passed the start yet
        EXPECT_TRUE(RespondLog().empty());
        // At 0.1 the clock is past both the start and the end, yet only the start is handled. An
        // effect gets at most one of the two events in a tick, so its end waits for the next one.
        Queue().Tick(0.1f, Owner);
        EXPECT_EQ(CallsAsText(), (FTexts{"z:EffectStarted"}));
        EXPECT_EQ(Queue().Effects.Num(), 1);
        Queue().Tick(0.1f, Owner);
        EXPECT_EQ(CallsAsText(), (FTexts{"z:EffectStarted", "z:EffectEnded"}));
        EXPECT_EQ(Queue().Effects.Num(), 0);
    }
}

TEST_F(EffectQueueFixture, ResponsesSeeTheFlagsBeforeTheClockSetsThem)
{
    Queue().AddEffect(MakeTimedEffect(0.0f, 0.5f, {Listen(ECombatEventType::AllEvents, TEXT("e"))}));
    // The pointer leads into the queue's array and holds only while nothing is added or removed.
    // It is last read before the second tick, which removes the effect.
    const FEffect* Effect = &Queue().Effects[0];
    Queue().Tick(0.25f, Owner);
    ASSERT_EQ(RespondLog().size(), 1u);
    EXPECT_FALSE(RespondLog()[0].bEffectStarted);
    EXPECT_FALSE(RespondLog()[0].bEffectEnded);
    EXPECT_TRUE(Effect->Started);
    EXPECT_FALSE(Effect->Ended);
    // This takes the clock to 0.75, past the end of 0.5. During the end event the effect already
    // reads as started but not yet as ended.
    Queue().Tick(0.5f, Owner);
    ASSERT_EQ(RespondLog().size(), 2u);
    EXPECT_TRUE(RespondLog()[1].bEffectStarted);
    EXPECT_FALSE(RespondLog()[1].bEffectEnded);
}

TEST_F(EffectQueueFixture, ClockEventsGoToTheirOwnEffectAlone)
{
    Queue().AddEffect(MakeTimedEffect(0.0f, 100.0f, {Listen(ECombatEventType::AllEvents, TEXT("running"))}));
    Queue().Tick(1.0f, Owner);
    // The running effect's own start event is dropped from the log, so whatever it logs later
    // would be an event meant for another effect.
    RespondLog().clear();
    // Added at clock 1, this runs 1..1.5. The tick to 2 starts it, although its end has passed
    // too, and the tick to 3 ends it.
    Queue().AddEffect(MakeTimedEffect(0.0f, 0.5f, {Listen(ECombatEventType::AllEvents, TEXT("new"))}));
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AllEvents, TEXT("permanent"))}));
    Queue().Tick(1.0f, Owner);
    Queue().Tick(1.0f, Owner);
    EXPECT_EQ(CallsAsText(), (FTexts{"new:EffectStarted", "new:EffectEnded"}));
    for (const FRespondCall& Call : RespondLog())
    {
        EXPECT_EQ(Call.Owner, Owner);
        EXPECT_EQ(Call.Queue, &Queue());
        EXPECT_EQ(Call.EffectTag, "new");
        EXPECT_EQ(Call.Event->GetOuter(), GetTransientPackage());
    }
    EXPECT_TRUE(RespondLog()[0].Event->IsA<UCombatEventEffectStarted>());
    EXPECT_TRUE(RespondLog()[1].Event->IsA<UCombatEventEffectEnded>());
}

TEST_F(EffectQueueFixture, ClockWalksFromBackToFront)
{
    // Equal keys: each later addition stands before the earlier ones, so the array is c, b, a.
    for (const TCHAR* Tag : {TEXT("a"), TEXT("b"), TEXT("c")})
        Queue().AddEffect(MakeTimedEffect(0.0f, 1.0f, {Listen(ECombatEventType::EffectStarted, Tag)}));
    ASSERT_EQ(TagsOf(Queue()), (FTexts{"c", "b", "a"}));
    Queue().Tick(0.5f, Owner);
    EXPECT_EQ(CallsAsText(), (FTexts{"a:EffectStarted", "b:EffectStarted", "c:EffectStarted"}));
}

TEST_F(EffectQueueFixture, PermanentEffectsAreNeverStartedOrEnded)
{
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AllEvents, TEXT("p"))}));
    // The effect has an entry that listens to everything, so an empty log means no event was sent,
    // not that a filter held one back.
    for (int32 i = 0; i < 50; ++i)
        Queue().Tick(1.0f, Owner);
    EXPECT_TRUE(RespondLog().empty());
    ASSERT_EQ(Queue().Effects.Num(), 1);
    EXPECT_FALSE(Queue().Effects[0].Started);
    EXPECT_FALSE(Queue().Effects[0].Ended);
}

TEST_F(EffectQueueFixture, DefaultEndingBeforeItsStartEndsSilently)
{
    // Defaults are not checked by AddEffect, so the content can place such an effect.
    Queue().Effects.Add(MakeTimedEffect(5.0f, 2.0f, {Listen(ECombatEventType::AllEvents, TEXT("d"))}));
    // The clock goes 1, 2, 3. At 3 it is past the end of 2 but not past the start of 5, so the
    // effect ends without having started. It then gets neither event, and only the removal shows
    // that it ended.
    Queue().Tick(1.0f, Owner);
    Queue().Tick(1.0f, Owner);
    EXPECT_EQ(Queue().Effects.Num(), 1); // 2 is not past 2
    Queue().Tick(1.0f, Owner);
    EXPECT_EQ(Queue().Effects.Num(), 0);
    EXPECT_TRUE(RespondLog().empty());
}

TEST_F(EffectQueueFixture, EffectsWithoutResponsesGoAtTheNextRemovalPass)
{
    Queue().AddEffect(MakeTimedEffect(0.0f, 10.0f));
    Queue().AddEffect(MakePermanentEffect());
    EXPECT_EQ(Queue().Effects.Num(), 2);
    // A tick of zero length moves no clock but still ends with a removal pass. That pass drops
    // effects without responses, permanent ones included, whatever their times.
    Queue().Tick(0.0f, Owner);
    EXPECT_EQ(Queue().Effects.Num(), 0);
}

TEST_F(EffectQueueFixture, BrokenFrameTimeLeavesTheClockWhereItWas)
{
    Queue().AddEffect(MakeTimedEffect(0.0f, 1.0f, {Listen(ECombatEventType::AllEvents, TEXT("e"))}));
    for (float Bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        // A NaN added to the clock would stay there and make each later comparison false; an
        // infinity would put the clock past every finite end. The bad step is ignored, so the
        // normal tick afterwards starts the effect at 0.5.
        Queue().Tick(Bad, Owner);
        EXPECT_FLOAT_EQ(Queue().CurrentTime, 0.0f);
    }
    EXPECT_TRUE(RespondLog().empty());
    Queue().Tick(0.5f, Owner);
    EXPECT_EQ(CallsAsText(), (FTexts{"e:EffectStarted"}));
}

TEST_F(EffectQueueFixture, RemovalWaitsForTheEndOfTheTick)
{
    // A starting effect's response raises an event on the same queue that ends another effect; the ended effect is
    // still in the queue when that nested dispatch returns, and gone after the tick.
    int32 CountAfterNested = -1;
    UClass* Starter = MakeRecordingResponseClass(TEXT("BP_Starter"),
                                                 [&](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor* Actor)
                                                 {
                                                     UCombatEvent* Hit = NewObject<UCombatEventAttackTaken>();
                                                     // The nested dispatch marks the ender's effect as
                                                     // ended while the clock is still walking the same
                                                     // array. Removing it at this point would shift the
                                                     // elements under that walk.
                                                     Event->CurrentQueue->RedirectEvent(Hit, Actor);
                                                     CountAfterNested = Event->CurrentQueue->Effects.Num();
                                                 });
    UClass* Ender = MakeRecordingResponseClass(TEXT("BP_Ender"), [](UCombatEffectResponseFunctor*, UCombatEvent* Event,
                                                                    AActor*) { Event->CurrentEffect->Ended = true; });
    // The ender is permanent and stands at the front, so the timed starter added next goes behind
    // it.
    Queue().AddEffect(MakePermanentEffect({Listen(ECombatEventType::AttackTaken, TEXT("ender"), Ender)}));
    Queue().AddEffect(
        MakeTimedEffect(0.0f, 10.0f, {Listen(ECombatEventType::EffectStarted, TEXT("starter"), Starter)}));
    Queue().Tick(1.0f, Owner);
    EXPECT_EQ(CallsAsText(), (FTexts{"starter:EffectStarted", "ender:AttackTaken"}));
    EXPECT_EQ(CountAfterNested, 2);
    EXPECT_EQ(TagsOf(Queue()), (FTexts{"starter"}));
}
