// The anim driver: its calls come at the times it is given, a follow-up is played before the recovery, and an
// action ended by something else is recovered from.
#include "Support/Game/AnimDriver.h"
#include "Source/Combatants/Actions/ActionManagerTestTypes.h"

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

// A character's course times its actions: the first course of the running action's type whose name is empty or
// is the action's slot name, else the driver's own wind-up and length.
TEST_F(AnimDriverTest, AnActionPlaysTheFirstCourseThatFitsItElseTheDefaults)
{
    M->Slots = {SlotOf(EActionType::AT_AttackFocus, TEXT("Lunge"), AttackBoxClass)};
    auto CourseOf = [](EActionType Type, const TCHAR* Name, float WindUp, float Length)
    {
        FAnimCourse Course;
        Course.Type = Type;
        Course.Name = Name;
        Course.WindUp = WindUp;
        Course.ActionLength = Length;
        return Course;
    };
    const FAnimCourse Slow = CourseOf(EActionType::AT_AttackFocus, TEXT(""), 0.2f, 0.5f);
    const FAnimCourse Lunge = CourseOf(EActionType::AT_AttackFocus, TEXT("LUNGE"), 0.05f, 0.15f);
    const FAnimCourse Other = CourseOf(EActionType::AT_AttackFocus, TEXT("Parry"), 0.3f, 0.6f);
    const FAnimCourse Dash = CourseOf(EActionType::AT_Dash, TEXT(""), 0.05f, 0.1f);
    struct FCase
    {
        const char* What;
        TArray<FAnimCourse> Courses;
        float WindUp;
        float Length;
    };
    const FCase Cases[] = {
        {"no course", {}, 0.1f, 0.3f},
        {"only another kind's", {Dash}, 0.1f, 0.3f},
        {"another name's", {Other}, 0.1f, 0.3f},
        {"one for the kind", {Slow}, 0.2f, 0.5f},
        {"its name, ignoring case, first", {Dash, Lunge, Slow}, 0.05f, 0.15f},
        {"the kind's, listed before its name", {Slow, Lunge}, 0.2f, 0.5f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        Driver = FAnimDriver();
        Driver.Courses = Case.Courses;
        ASSERT_TRUE(M->GetIfIdle());
        Press(M, EActionType::AT_AttackFocus);
        Frame(0.05f); // the action begins; the driver sees it
        ASSERT_TRUE(M->mInAction);
        float Elapsed = 0.f;
        float CreatedAt = -1.f;
        float EndedAt = -1.f;
        while (Elapsed < 1.f && EndedAt < 0.f)
        {
            Frame(0.05f);
            Elapsed += 0.05f;
            if (CreatedAt < 0.f && Driver.HitboxesCreated > 0)
                CreatedAt = Elapsed;
            if (Driver.ActionsEnded > 0)
                EndedAt = Elapsed;
        }
        EXPECT_NEAR(CreatedAt, Case.WindUp, 0.026f);
        EXPECT_NEAR(EndedAt, Case.Length, 0.026f);
        while (!Driver.IsWaiting())
            Frame(0.05f);
    }
}
