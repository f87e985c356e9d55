/*
 * Checks the arithmetic of stats and restriction times on plain values, without a world or an
 * actor. Tick first decides from Can_Regen whether the three stats may regenerate and clamp, then
 * lowers the times in CharacterCapabilities. Combine merges another set into a live one by keeping
 * the larger time of each restriction. Both leave the times of a set alone while its CanBeDisabled
 * is false.
 */
#include "Combat/CombatStats.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The six times come in the same order here and in ExpectTimes. They are all floats, so swapped
// arguments compile without complaint.
FStatusEffect Restrictions(float Move, float Interact, float UseItems, float Attack, float Block, float Regen,
                           bool bCanBeDisabled = true)
{
    FStatusEffect Effect;
    Effect.Can_Move.TimeTillRestrictionEnds = Move;
    Effect.Can_Interact.TimeTillRestrictionEnds = Interact;
    Effect.Can_UseItems.TimeTillRestrictionEnds = UseItems;
    Effect.Can_Attack.TimeTillRestrictionEnds = Attack;
    Effect.Can_Block.TimeTillRestrictionEnds = Block;
    Effect.Can_Regen.TimeTillRestrictionEnds = Regen;
    Effect.CanBeDisabled = bCanBeDisabled;
    return Effect;
}

// A failure is reported at a line in this helper and not at the call, which is why a loop over
// cases adds a SCOPED_TRACE.
void ExpectTimes(const FStatusEffect& Effect, float Move, float Interact, float UseItems, float Attack, float Block,
                 float Regen)
{
    EXPECT_FLOAT_EQ(Effect.Can_Move.TimeTillRestrictionEnds, Move);
    EXPECT_FLOAT_EQ(Effect.Can_Interact.TimeTillRestrictionEnds, Interact);
    EXPECT_FLOAT_EQ(Effect.Can_UseItems.TimeTillRestrictionEnds, UseItems);
    EXPECT_FLOAT_EQ(Effect.Can_Attack.TimeTillRestrictionEnds, Attack);
    EXPECT_FLOAT_EQ(Effect.Can_Block.TimeTillRestrictionEnds, Block);
    EXPECT_FLOAT_EQ(Effect.Can_Regen.TimeTillRestrictionEnds, Regen);
}

// Max comes before Min, so Stat(10, 0, 3, 2) ranges from 0 to 10, stands at 3 and gains 2 per
// second.
FBaseStat Stat(float Max, float Min, float Current, float RegenRate)
{
    FBaseStat S;
    S.Max = Max;
    S.Min = Min;
    S.Current = Current;
    S.RegenRate = RegenRate;
    return S;
}
} // namespace

// A new restriction starts at -1, which is not in force, so a default set forbids nothing. The
// stats start empty at 0 in a range of 0 to 1.
TEST(CombatStatsTest, Defaults)
{
    const FHurtBoxStats Stats;
    for (const FBaseStat* Juice : {&Stats.HealthJuice, &Stats.BlockJuice, &Stats.MagicJuice})
    {
        EXPECT_FLOAT_EQ(Juice->Max, 1.0f);
        EXPECT_FLOAT_EQ(Juice->Min, 0.0f);
        EXPECT_FLOAT_EQ(Juice->Current, 0.0f);
        EXPECT_FLOAT_EQ(Juice->RegenRate, 0.0f);
    }
    for (const FStatusEffect* Set : {&Stats.CharacterCapabilities, &Stats.BlockBrokenEffect})
    {
        ExpectTimes(*Set, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f);
        EXPECT_TRUE(Set->CanBeDisabled);
    }
    EXPECT_FLOAT_EQ(Stats.MaxPerfectBlockTime, 0.0f);
}

TEST(CombatStatsTest, RestrictionIsInForceOnlyAboveZero)
{
    struct FCase
    {
        float Time;
        bool bInForce;
    };
    // Comparisons with NaN are false, so a plain "greater than zero" test treats it as not in
    // force, whereas a negated "not at or below zero" would report it as in force.
    const FCase Cases[] = {{3.0f, true},   {0.0001f, true}, {0.0f, false},
                           {-0.0f, false}, {-1.0f, false},  {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const FCase& C : Cases)
    {
        FRestriction R;
        R.TimeTillRestrictionEnds = C.Time;
        EXPECT_EQ(R.IsInForce(), C.bInForce) << C.Time;
    }
    EXPECT_FALSE(FRestriction().IsInForce());
}

TEST(CombatStatsTest, CombineKeepsTheLargerTimePerRestriction)
{
    struct FCase
    {
        float Live, Other;
        bool bCanBeDisabled;
        float Expected;
    };
    // In the row with -11, a long expired time rises to the default -1. Both are below zero, so
    // the restriction stays out of force.
    const FCase Cases[] = {
        {0.5f, 2.0f, true, 2.0f},                                // a longer restriction extends the running one
        {0.5f, 0.3f, true, 0.5f},                                // a shorter one never shortens it
        {-1.0f, -1.0f, true, -1.0f},                             // a default template changes nothing
        {-11.0f, -1.0f, true, -1.0f}, {0.5f, 2.0f, false, 0.5f}, // a frozen set accepts no merges
        {-1.0f, 4.0f, false, -1.0f},
    };
    for (const FCase& C : Cases)
    {
        FStatusEffect Live = Restrictions(C.Live, C.Live, C.Live, C.Live, C.Live, C.Live, C.bCanBeDisabled);
        // All six restrictions get the same pair, so one left out of the merge shows up whenever
        // the expected time differs from the live one. Mixed-up fields would not show; the next
        // test uses different times for that.
        Live.Combine(Restrictions(C.Other, C.Other, C.Other, C.Other, C.Other, C.Other));
        SCOPED_TRACE(testing::Message() << C.Live << " <- " << C.Other << " CanBeDisabled " << C.bCanBeDisabled);
        ExpectTimes(Live, C.Expected, C.Expected, C.Expected, C.Expected, C.Expected, C.Expected);
        EXPECT_EQ(Live.CanBeDisabled, C.bCanBeDisabled);
    }
}

// Each result is the larger of its own pair: 1 and 2 give 2, 5 and 4 give 5, -1 and 0.25 give
// 0.25. The false flag of the incoming set neither blocks the merge nor is copied into the live
// set.
TEST(CombatStatsTest, CombineMergesEachRestrictionOnItsOwnAndIgnoresOthersFlag)
{
    FStatusEffect Live = Restrictions(1.0f, 5.0f, -1.0f, 0.5f, 3.0f, 0.0f);
    Live.Combine(Restrictions(2.0f, 4.0f, 0.25f, 2.0f, -1.0f, 6.0f, /*bCanBeDisabled*/ false));
    ExpectTimes(Live, 2.0f, 5.0f, 0.25f, 2.0f, 3.0f, 6.0f);
    EXPECT_TRUE(Live.CanBeDisabled);
}

// An allowed frame adds RegenRate times DeltaTime and then clamps, even when the rate is 0. For
// example, 9.5 + 2 * 0.5 = 10.5 is cut to 10. If Min lies above Max, the minimum wins.
TEST(CombatStatsTest, RegenerationAddsAndClampsEveryAllowedFrame)
{
    struct FCase
    {
        const char* Name;
        FBaseStat Start;
        float DeltaTime;
        float Expected;
    };
    const FCase Cases[] = {
        {"health set above the maximum comes down", Stat(100, 0, 120, 0), 0.1f, 100.0f},
        {"block pushed below the minimum comes up", Stat(1, 0, -5, 0), 0.1f, 0.0f},
        {"minimum above maximum ends at the minimum", Stat(10, 20, 15, 0), 0.1f, 20.0f},
        {"minimum above maximum, from below", Stat(10, 20, 0, 0), 0.1f, 20.0f},
        {"regenerates by rate times time", Stat(10, 0, 3, 2), 0.5f, 4.0f},
        {"regeneration stops at the maximum", Stat(10, 0, 9.5f, 2), 0.5f, 10.0f},
        {"a negative rate drains", Stat(10, 0, 3, -2), 0.5f, 2.0f},
        {"a negative rate stops at the minimum", Stat(10, 0, 0.5f, -2), 0.5f, 0.0f},
        {"in range and no rate stays", Stat(10, 0, 7, 0), 0.5f, 7.0f},
    };
    for (const FCase& C : Cases)
    {
        FHurtBoxStats Stats;
        // The same start goes into all three stats, so one that Tick passes over is noticed.
        Stats.HealthJuice = C.Start;
        Stats.BlockJuice = C.Start;
        Stats.MagicJuice = C.Start;
        Stats.Tick(C.DeltaTime);
        EXPECT_FLOAT_EQ(Stats.HealthJuice.Current, C.Expected) << C.Name;
        EXPECT_FLOAT_EQ(Stats.BlockJuice.Current, C.Expected) << C.Name;
        EXPECT_FLOAT_EQ(Stats.MagicJuice.Current, C.Expected) << C.Name;
        EXPECT_FLOAT_EQ(Stats.HealthJuice.Max, C.Start.Max) << C.Name;
        EXPECT_FLOAT_EQ(Stats.HealthJuice.Min, C.Start.Min) << C.Name;
    }
}

// If the countdown ran before the check, the third frame would already see -0.05 and health would
// reach 51 one frame early.
TEST(CombatStatsTest, RegenRestrictionIsJudgedBeforeTheFramesCountdown)
{
    // 0.25 s of Can_Regen with 0.1 s frames: the restriction reads 0.25, 0.15, 0.05 at the start of the first three
    // frames (no regeneration) and -0.05 at the start of the fourth.
    FHurtBoxStats Stats;
    Stats.HealthJuice = Stat(100, 0, 50, 10);
    Stats.CharacterCapabilities.Can_Regen.TimeTillRestrictionEnds = 0.25f;
    const float Expected[] = {50.0f, 50.0f, 50.0f, 51.0f, 52.0f};
    for (int32 Frame = 0; Frame < 5; ++Frame)
    {
        Stats.Tick(0.1f);
        // Each allowed frame adds 10 * 0.1 = 1. The tolerance absorbs the rounding of 0.1, which
        // has no exact binary form.
        EXPECT_NEAR(Stats.HealthJuice.Current, Expected[Frame], 1e-4f) << "frame " << Frame + 1;
    }
}

// The boundary case: 0 is not in force, so block gains 1 * 1 and goes from 2 to 3. The same Tick
// then takes the time from 0 to -1.
TEST(CombatStatsTest, RegenRestrictionAtExactlyZeroAllowsRegeneration)
{
    FHurtBoxStats Stats;
    Stats.BlockJuice = Stat(10, 0, 2, 1);
    Stats.CharacterCapabilities.Can_Regen.TimeTillRestrictionEnds = 0.0f;
    Stats.Tick(1.0f);
    EXPECT_FLOAT_EQ(Stats.BlockJuice.Current, 3.0f);
    EXPECT_FLOAT_EQ(Stats.CharacterCapabilities.Can_Regen.TimeTillRestrictionEnds, -1.0f);
}

// Ten frames of one second lower each live time by 10, also below zero: 2 ends at -8 and 0.5 at
// -9.5. BlockBrokenEffect keeps its 3 because Tick counts down only CharacterCapabilities.
TEST(CombatStatsTest, CountdownRunsWithoutLowerBoundAndLeavesTheTemplateAlone)
{
    FHurtBoxStats Stats;
    Stats.CharacterCapabilities = Restrictions(2.0f, -1.0f, 0.5f, 10.0f, 0.0f, -1.0f);
    Stats.BlockBrokenEffect = Restrictions(3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f);
    for (int32 Frame = 0; Frame < 10; ++Frame)
        Stats.Tick(1.0f);
    ExpectTimes(Stats.CharacterCapabilities, -8.0f, -11.0f, -9.5f, 0.0f, -10.0f, -11.0f);
    ExpectTimes(Stats.BlockBrokenEffect, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f);
}

// The frames add up to 10 seconds, well past the longest time of 4, and each is followed by a
// merge of larger times. Neither may move a frozen set.
TEST(CombatStatsTest, FrozenSetKeepsItsTimesThroughFramesAndMerges)
{
    FHurtBoxStats Stats;
    Stats.CharacterCapabilities = Restrictions(2.0f, 1.0f, 0.5f, 3.0f, 0.25f, 4.0f, /*bCanBeDisabled*/ false);
    Stats.HealthJuice = Stat(10, 0, 5, 1);
    for (int32 Frame = 0; Frame < 20; ++Frame)
    {
        Stats.Tick(0.5f);
        Stats.CharacterCapabilities.Combine(Restrictions(9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f));
    }
    ExpectTimes(Stats.CharacterCapabilities, 2.0f, 1.0f, 0.5f, 3.0f, 0.25f, 4.0f);
    // Can_Regen stays in force, so nothing regenerates either.
    EXPECT_FLOAT_EQ(Stats.HealthJuice.Current, 5.0f);
}

// A NaN frame time would turn the stats and times into NaN, and later frames could not bring them
// back. An infinite one would push them to a limit or to infinity.
TEST(CombatStatsTest, BrokenFrameTimeIsSkipped)
{
    for (float Bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
    {
        FHurtBoxStats Stats;
        Stats.HealthJuice = Stat(100, 0, 50, 10);
        Stats.CharacterCapabilities.Can_Move.TimeTillRestrictionEnds = 2.0f;
        Stats.Tick(Bad);
        EXPECT_FLOAT_EQ(Stats.HealthJuice.Current, 50.0f) << Bad;
        EXPECT_FLOAT_EQ(Stats.CharacterCapabilities.Can_Move.TimeTillRestrictionEnds, 2.0f) << Bad;
        // The next normal frame shows that nothing was left behind: 50 + 10 * 0.5 = 55 and 2 - 0.5
        // = 1.5.
        Stats.Tick(0.5f);
        EXPECT_FLOAT_EQ(Stats.HealthJuice.Current, 55.0f) << Bad;
        EXPECT_FLOAT_EQ(Stats.CharacterCapabilities.Can_Move.TimeTillRestrictionEnds, 1.5f) << Bad;
    }
}
