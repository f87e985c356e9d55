// Ending attack boxes: which may end, empty entries, kept boxes and one AttackEnded per box.
#include "CombatantTestTypes.h"

// Ending is observed through two pieces of shared state: the attacker's CurrentAttacks, which
// shows what is still listed, and the fixture's records, which hold AttackEnded events in the
// order they were raised. The attacker is a lone hurt box, since ending needs no combatant.
class AttackEndingTest : public CombatantFixture
{
protected:
    void SetUp() override
    {
        CombatantFixture::SetUp();
        Attacker = SpawnHurtBox(FVector(0, 0, 0), HurtBoxA);
        Attacker->EffectQueue.AddEffect(EffectWith(Recorder, ECombatEventType::AttackEnded));
        // Boxes of this class refuse to end unless the call forces them.
        Pinned = FScriptClassBuilder(TEXT("BP_PinnedBox"), AttackBoxClass)
                     .Default(TEXT("DestroyOnAnimationNotify"), false)
                     .Build();
    }
    // The box is registered with Attacker and goes to the end of CurrentAttacks, so the order of
    // the calls is the order of the list.
    ABaseAttackBox* Box(UClass* Class = nullptr) { return SpawnAttackBox(FVector(900, 0, 0), Attacker, Class); }
    // A box that is gone but still listed.
    ABaseAttackBox* GoneBox()
    {
        // Having no attacker, the box raises no event on this queue when destroyed and is not
        // listed by itself. Tests insert the stale, non-null pointer where they need it.
        ABaseAttackBox* Gone = SpawnAttackBox(FVector(900, 0, 0), nullptr);
        Gone->Destroy();
        return Gone;
    }
    // Returns the boxes in event order since Records was last cleared, so later calls in a test
    // include the earlier endings. The checks inside do not stop the collection.
    std::vector<ABaseAttackBox*> Ended() const
    {
        std::vector<ABaseAttackBox*> Out;
        for (const FRespondRecord& Record : RecordsOf(ECombatEventType::AttackEnded))
        {
            EXPECT_EQ(Record.HurtBox, Attacker);
            EXPECT_EQ(Record.Owner, Attacker);
            Out.push_back(Record.AttackBox);
        }
        return Out;
    }

    ABaseHurtBox* Attacker = nullptr;
    UClass* Pinned = nullptr; // DestroyOnAnimationNotify false
};

TEST_F(AttackEndingTest, EndAttackEndsABoxThatMayEnd)
{
    // A box ends if it is not pinned or if force is given; only pinned without force is refused.
    struct FCase
    {
        bool bPinned;
        bool bForce;
        bool bEnds;
    };
    for (const FCase& Case :
         {FCase{false, false, true}, FCase{false, true, true}, FCase{true, false, false}, FCase{true, true, true}})
    {
        Records.clear();
        ABaseAttackBox* Target = Box(Case.bPinned ? Pinned : nullptr);
        EXPECT_EQ(Attacker->EndAttack(Target, Case.bForce), Case.bEnds) << Case.bPinned << Case.bForce;
        EXPECT_EQ(IsValid(Target), !Case.bEnds);
        EXPECT_EQ(Attacker->CurrentAttacks.Contains(Target), !Case.bEnds);
        EXPECT_EQ(Ended().size(), Case.bEnds ? 1u : 0u) << "one event, though end of play asks again";
        // The refused case leaves its box listed, so the list is emptied before the next pass.
        Attacker->CurrentAttacks.Empty();
    }
    // Force overrides pinning but does not make up for a missing or unlisted box.
    EXPECT_FALSE(Attacker->EndAttack(nullptr, true));
    // A box of another hurt box is not found.
    ABaseAttackBox* Stranger = SpawnAttackBox(FVector(900, 0, 0), nullptr);
    EXPECT_FALSE(Attacker->EndAttack(Stranger, true));
    EXPECT_TRUE(IsValid(Stranger));
}

TEST_F(AttackEndingTest, EmptyEntriesArePrunedAndTheSearchStartsAgain)
{
    ABaseAttackBox* A = Box();
    ABaseAttackBox* B = Box();
    Attacker->CurrentAttacks.Insert(nullptr, 0);
    // The list is now null, A, a destroyed box, B, so the search for B has to get past both kinds
    // of empty entry.
    Attacker->CurrentAttacks.Insert(GoneBox(), 2);
    EXPECT_TRUE(Attacker->EndAttack(B, false));
    EXPECT_EQ(Attacker->CurrentAttacks, (TArray<ABaseAttackBox*>{A}));

    Attacker->CurrentAttacks.Insert(GoneBox(), 0);
    EXPECT_TRUE(Attacker->EndAttackOfType(AttackBoxClass, false));
    EXPECT_TRUE(Attacker->CurrentAttacks.IsEmpty());
    // Pruning a destroyed entry raises no event; only the two boxes that were really ended appear.
    EXPECT_EQ(Ended(), (std::vector<ABaseAttackBox*>{B, A}));

    // Only empty entries: pruned, nothing to end.
    Attacker->CurrentAttacks.Add(nullptr);
    // Pruning alone does not count as ending something, so the result is false although the list
    // changed.
    EXPECT_FALSE(Attacker->EndAttackOfType(AttackBoxClass, true));
    EXPECT_TRUE(Attacker->CurrentAttacks.IsEmpty());
}

TEST_F(AttackEndingTest, EndAttackOfTypeEndsTheFirstBoxThatMayEnd)
{
    ABaseAttackBox* Kept = Box(Pinned);
    ABaseAttackBox* First = Box();
    ABaseAttackBox* Second = Box();
    EXPECT_TRUE(Attacker->EndAttackOfType(AttackBoxClass, false)) << "the pinned box is passed over";
    EXPECT_EQ(Attacker->CurrentAttacks, (TArray<ABaseAttackBox*>{Kept, Second}));
    // The base class matches any attack box, and force removes the protection, so Kept goes before
    // Second because it is listed first.
    EXPECT_TRUE(Attacker->EndAttackOfType(ABaseAttackBox::StaticClass(), true)) << "with force, the first of all";
    EXPECT_EQ(Attacker->CurrentAttacks, (TArray<ABaseAttackBox*>{Second}));
    EXPECT_EQ(Ended(), (std::vector<ABaseAttackBox*>{First, Kept}));
    // Second is still listed, but it is not of this class.
    EXPECT_FALSE(Attacker->EndAttackOfType(VariableAttackBoxClass, true));
}

TEST_F(AttackEndingTest, EndAllAttacksOfTypeEndsEveryMatchThatMayEnd)
{
    ABaseAttackBox* A = Box();
    ABaseAttackBox* Kept = Box(Pinned);
    ABaseAttackBox* Variable = Box(VariableAttackBoxClass);
    ABaseAttackBox* C = Box();
    Attacker->CurrentAttacks.Insert(nullptr, 1);
    // Its own walk skips empty entries and leaves them.
    EXPECT_FALSE(Attacker->EndAllAttacksOfType(Pinned, false));
    // Kept matches but may not end, so nothing is destroyed and the null entry stays where it was.
    EXPECT_EQ(Attacker->CurrentAttacks, (TArray<ABaseAttackBox*>{A, nullptr, Kept, Variable, C}));
    EXPECT_TRUE(Attacker->EndAllAttacksOfType(AttackBoxClass, false));
    // The ended boxes' end of play asks EndAttack again, and that prunes the empty entry.
    EXPECT_EQ(Attacker->CurrentAttacks, (TArray<ABaseAttackBox*>{Kept, Variable}));
    EXPECT_EQ(Ended(), (std::vector<ABaseAttackBox*>{A, C}));
    // Kept still matches, being built on AttackBoxClass, but the result tells whether anything
    // ended, not whether anything matched.
    EXPECT_FALSE(Attacker->EndAllAttacksOfType(AttackBoxClass, false));
    EXPECT_FALSE(Attacker->EndAllAttacksOfType(nullptr, true));
    EXPECT_FALSE(Attacker->EndAllAttacksOfType(HurtBoxA, true));
    EXPECT_TRUE(Attacker->EndAllAttacksOfType(ABaseAttackBox::StaticClass(), true));
    EXPECT_TRUE(Attacker->CurrentAttacks.IsEmpty());
    EXPECT_EQ(Ended(), (std::vector<ABaseAttackBox*>{A, C, Kept, Variable}));
}

TEST_F(AttackEndingTest, EndAllAttacksKeepsThePinnedBoxesInOrder)
{
    ABaseAttackBox* A = Box();
    ABaseAttackBox* B = Box(Pinned);
    ABaseAttackBox* C = Box();
    ABaseAttackBox* D = Box(Pinned);
    // The list is now A, B, null, C, D, which puts an empty entry between boxes that end and boxes
    // that stay.
    Attacker->CurrentAttacks.Insert(nullptr, 2);
    EXPECT_TRUE(Attacker->EndAllAttacks(false));
    EXPECT_EQ(Attacker->CurrentAttacks, (TArray<ABaseAttackBox*>{B, D})) << "empty entries dropped";
    EXPECT_EQ(Ended(), (std::vector<ABaseAttackBox*>{A, C}));
    EXPECT_TRUE(Attacker->EndAllAttacks(true));
    EXPECT_TRUE(Attacker->CurrentAttacks.IsEmpty());
    // Records was not cleared, so the forced call only appends B and D after A and C.
    EXPECT_EQ(Ended(), (std::vector<ABaseAttackBox*>{A, C, B, D}));
    EXPECT_FALSE(Attacker->EndAllAttacks(true));
    // A list of nothing but empty entries is not empty: true, and cleared.
    Attacker->CurrentAttacks.Add(nullptr);
    EXPECT_TRUE(Attacker->EndAllAttacks(false));
    EXPECT_TRUE(Attacker->CurrentAttacks.IsEmpty());
}

TEST_F(AttackEndingTest, EndAttackWithEventRaisesTheEventOnceAndDestroysUnlessEnding)
{
    // A null box is ignored without raising an event.
    Attacker->EndAttackWithEvent(nullptr);
    EXPECT_TRUE(Records.empty());
    // Not in CurrentAttacks: the event is raised and the box destroyed all the same.
    ABaseAttackBox* Loose = SpawnAttackBox(FVector(900, 0, 0), nullptr);
    Attacker->EndAttackWithEvent(Loose);
    EXPECT_FALSE(IsValid(Loose));
    // A box destroyed some other way leaves through its end of play: one event.
    ABaseAttackBox* Destroyed = Box();
    // Destroy bypasses the attacker's own methods, so both the removal from the list and the event
    // must come from the box's end of play.
    Destroyed->Destroy();
    EXPECT_TRUE(Attacker->CurrentAttacks.IsEmpty());
    EXPECT_EQ(Ended(), (std::vector<ABaseAttackBox*>{Loose, Destroyed}));
}
