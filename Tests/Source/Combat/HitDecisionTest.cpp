// Which overlaps become hits, blocks or nothing.
#include "HitBoxTestTypes.h"

// Checks DecideHit for all 64 pairs. Rows are hurt box types and columns attack types, both
// indexed by enum value, so reordering EHitBoxType means reordering this table. Only the DEF rows
// and the first three columns hold anything but I: row 7, column 2 is T because an unblockable
// attack goes through a block, while row 6, column 1 is I.
TEST(HitDecisionTest, TypeTableForEveryPair)
{
    using E = EHitBoxType;
    const char* Expected[8] = {
        // attack types: Offensive, Reflectable, Unblockable, Invincible, Intangible, Damageable, Reflective, Block
        "IIIIIIII", // hurt box ATK_Offensive
        "IIIIIIII", // ATK_Reflectable
        "IIIIIIII", // ATK_Unblockable
        "IIIIIIII", // DGE_Invincible
        "IIIIIIII", // DGE_Intangible
        "TTTIIIII", // DEF_Damageable
        "TITIIIII", // DEF_Reflective
        "BBTIIIII", // DEF_Block
    };
    for (int32 Hurt = 0; Hurt < 8; ++Hurt)
        for (int32 Attack = 0; Attack < 8; ++Attack)
        {
            const EHitDecision D = DecideHit(static_cast<E>(Hurt), static_cast<E>(Attack));
            // A decision that is neither Take nor Block reads as 'I', so a new enum value would
            // pass here as ignored.
            const char Got = D == EHitDecision::Take ? 'T' : (D == EHitDecision::Block ? 'B' : 'I');
            EXPECT_EQ(Got, Expected[Hurt][Attack]) << "hurt " << Hurt << " attack " << Attack;
        }
}

TEST_F(HitBoxFixture, OverlapBeforeInitializeIsQueuedAndReplayed)
{
    // The victim has to exist first, so that the attack box finds it while beginning play.
    ABaseHurtBox* Victim = SpawnHurtBox(FVector(0, 0, 0));
    ABaseAttackBox* Box = SpawnAttackBox(FVector(0, 0, 0), nullptr, nullptr, false);
    ASSERT_TRUE(Victim && Box);
    // Begin play recomputed the box's overlaps; the hurt box queued itself.
    ASSERT_EQ(Box->PreInitializeOverlaps.Num(), 1);
    Box->PreInitializeOverlaps.Add(Victim); // a second overlap before Initialize is replayed too
    // The null entry has to be passed over on replay: two real entries at 10 damage take health
    // from 100 to 80.
    Box->PreInitializeOverlaps.Add(nullptr);
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 100.f);
    Box->Initialize(FAttackScalars(), nullptr, false, EActionType::AT_AttackFocus, FString());
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 80.f);
    EXPECT_EQ(Box->PreInitializeOverlaps.Num(), 0);
}

TEST_F(HitBoxFixture, OwnAttackNeedsCanDamageAttacker)
{
    ABaseHurtBox* Self = SpawnHurtBox(FVector(0, 0, 0));
    ABaseAttackBox* Box = SpawnAttackBox(FVector(500, 0, 0), Self);
    // Hits are counted only when a limit is set, so without this line the Contains check below
    // would prove nothing.
    Box->MaximumHitsPerHurtBox = 5;
    Self->OnBeginOverlap(Box);
    EXPECT_FLOAT_EQ(Self->HurtBoxStats.HealthJuice.Current, 100.f);
    EXPECT_FALSE(Box->HitsPerHurtBox.Contains(Self)); // not even counted
    Box->CanDamageAttacker = true;
    Self->OnBeginOverlap(Box);
    EXPECT_FLOAT_EQ(Self->HurtBoxStats.HealthJuice.Current, 90.f);
    // Actors that are not attack boxes are ignored.
    Self->OnBeginOverlap(Self);
    Self->OnBeginOverlap(nullptr);
    EXPECT_FLOAT_EQ(Self->HurtBoxStats.HealthJuice.Current, 90.f);
}

TEST_F(HitBoxFixture, TargetTeamsMatchByClassInheritance)
{
    ABaseAttackBox* Box = SpawnAttackBox(FVector(500, 0, 0), nullptr);
    EXPECT_TRUE(Box->IsOnTargetTeam(TeamB));
    EXPECT_TRUE(Box->IsOnTargetTeam(TeamBChild));
    EXPECT_FALSE(Box->IsOnTargetTeam(TeamA));
    EXPECT_FALSE(Box->IsOnTargetTeam(nullptr));
    EXPECT_FALSE(Box->IsOnTargetTeam(HurtBoxA)); // not a team class
    // The null and the hurt box class stand before TeamA, so the search has to step over unusable
    // entries to find the match.
    Box->AttackBoxTargetTeams = {nullptr, HurtBoxA, TeamA};
    EXPECT_TRUE(Box->IsOnTargetTeam(TeamA));
    EXPECT_FALSE(Box->IsOnTargetTeam(TeamB));
    // An empty list targets nobody, rather than everybody.
    Box->AttackBoxTargetTeams.Empty();
    EXPECT_FALSE(Box->IsOnTargetTeam(TeamA));
}

TEST_F(HitBoxFixture, HitLimitCountsBlockedAndIgnoredOverlaps)
{
    ABaseHurtBox* Victim = SpawnHurtBox(FVector(0, 0, 0));
    ABaseAttackBox* Box = SpawnAttackBox(FVector(500, 0, 0), nullptr);
    // The count goes 1 (ignored), 2 (taken, 100 to 90), 3 (refused). The refused overlap is still
    // counted, which is why the map holds 3 and not 2.
    Box->MaximumHitsPerHurtBox = 2;
    Victim->HitBoxType = EHitBoxType::DGE_Invincible; // ignored, but counted
    Victim->OnBeginOverlap(Box);
    Victim->HitBoxType = EHitBoxType::DEF_Damageable;
    Victim->OnBeginOverlap(Box); // second: judged, taken
    Victim->OnBeginOverlap(Box); // third: over the limit
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 90.f);
    EXPECT_EQ(Box->HitsPerHurtBox.FindRef(Victim), 3);
    // Without a limit every overlap is judged and nothing is counted.
    Box->MaximumHitsPerHurtBox = 0;
    // Clearing the old count makes the final Num() of 0 show that nothing was added; the two hits
    // take health from 90 to 70.
    Box->HitsPerHurtBox.Empty();
    Victim->OnBeginOverlap(Box);
    Victim->OnBeginOverlap(Box);
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 70.f);
    EXPECT_EQ(Box->HitsPerHurtBox.Num(), 0);
}

TEST_F(HitBoxFixture, BlockAndTakeFollowTheTypes)
{
    ABaseHurtBox* Victim = SpawnHurtBox(FVector(0, 0, 0));
    ABaseAttackBox* Box = SpawnAttackBox(FVector(500, 0, 0), nullptr);
    // A blocked hit is paid from BlockJuice alone, so health stays at 100 until the attack turns
    // unblockable.
    Victim->SetHitBoxType(EHitBoxType::DEF_Block);
    Victim->OnBeginOverlap(Box);
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.BlockJuice.Current, 90.f);
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 100.f);
    Box->HitBoxType = EHitBoxType::ATK_Unblockable;
    Victim->OnBeginOverlap(Box);
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 90.f);
}
