// The anim driver: its calls come at the times it is given, a follow-up is played before the recovery, and an
// action ended by something else is recovered from.
#include "Support/AnimDriver.h"
#include "Source/Combatants/ActionManagerTestTypes.h"

class AnimDriverTest : public ActionManagerFixture
{
protected:
    void SetUp() override
    {
        ActionManagerFixture::SetUp();
        Fighter = MakeFighter(FVector(0, 0, 88), 0.f, HurtBoxA);
        M = Fighter->ActionManager;
        M->Slots = {SlotOf(EActionType::AT_AttackFocus, TEXT(""), AttackBoxClass), SlotOf(EActionType::AT_Dash)};
        Driver.WindUp = 0.1f;
        Driver.ActionLength = 0.3f;
        Driver.Recovery = 0.2f;
    }
    // One frame: the world, then the graph, as a mesh ticking after the manager would.
    void Frame(float Delta = 0.05f)
    {
        Step(1, Delta);
        Driver.Update(*M, Delta);
    }

    AActionTestCharacter* Fighter = nullptr;
    UActionManager* M = nullptr;
    FAnimDriver Driver;
};

TEST_F(AnimDriverTest, HitboxesAfterTheWindUpEndAtTheLengthFinishAfterTheRecovery)
{
    Press(M, EActionType::AT_AttackFocus);
    Press(M, EActionType::AT_Dash); // continues nothing: the manager locks after the action
    Frame();                        // the action begins; the driver sees it
    ASSERT_TRUE(M->mInAction);
    Frame(); // 0.05
    EXPECT_EQ(Driver.HitboxesCreated, 0);
    Frame(); // 0.10
    EXPECT_EQ(Driver.HitboxesCreated, 1);
    EXPECT_EQ(M->mHurtbox->CurrentAttacks.Num(), 1);
    Frame(0.1f);
    Frame(0.1f); // 0.30
    EXPECT_EQ(Driver.ActionsEnded, 1);
    EXPECT_FALSE(M->mInAction);
    EXPECT_EQ(M->mHurtbox->CurrentAttacks.Num(), 0);
    EXPECT_FALSE(M->GetIfIdle()) << "locked";
    Frame(0.1f);
    EXPECT_EQ(Driver.CombosFinished, 0);
    Frame(0.1f); // 0.2 of recovery
    EXPECT_EQ(Driver.CombosFinished, 1);
    EXPECT_TRUE(M->GetIfIdle());
    EXPECT_TRUE(Driver.IsWaiting());
}

TEST_F(AnimDriverTest, AnActionEndedByAHitIsRecoveredFrom)
{
    Press(M, EActionType::AT_AttackFocus);
    Frame();
    Frame();
    M->ActionEnd(); // as an interrupting hit would
    Frame();
    EXPECT_EQ(Driver.ActionsEnded, 0);
    Frame(0.2f);
    EXPECT_EQ(Driver.CombosFinished, 1);
    EXPECT_EQ(Driver.HitboxesCreated, 0);
}
