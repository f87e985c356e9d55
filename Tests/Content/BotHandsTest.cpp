// A bot's hands: on a pad every press is an input the primary player controller binds and passes on as the game's
// input table says, the stick is heard as it was put and stays there, a held button goes up when its time comes or
// when the hands let go; on an action manager presses are its requests and the stick a push; hands on nothing, or
// on a pad that has gone, do nothing.
#include "Drivers/BotHands.h"

#include "Combatants/Characters/InputNames.h"
#include "Components/InputComponent.h"
#include "Engine/LocalPlayer.h"
#include "Source/Combatants/Characters/PlayerControllerTestTypes.h"

#include <gmock/gmock.h>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fighter's action manager writes down what it hears as text, such as "Forward 0.5", so a test
// puts something in through the hands and reads what came out at the far end.
class BotHandsTest : public PlayerControllerFixture
{
protected:
    void StartWithFighter()
    {
        StartGame({0});
        Fighter = SpawnPawnFor<AInputTestFighter>(0, AInputTestFighter::StaticClass(), FVector(0, 0, 90));
        ASSERT_NE(Fighter, nullptr);
        Pad = Controller(0)->GetLocalPlayer();
        ASSERT_NE(Pad, nullptr);
        Game->Tick();
        // The tests match whole lists, so anything the first frame left in the record would break
        // them.
        Fighter->ActionManager->Heard.clear();
    }
    // Clearing comes first, so the answer holds only what this one tick delivered. Presses on a
    // manager are heard before any tick and would be wiped here, which is why the manager test
    // reads the record directly.
    std::vector<std::string> StartsHeardAfterATick()
    {
        Fighter->ActionManager->Heard.clear();
        Game->Tick();
        return Fighter->ActionManager->HeardOf("Start");
    }

    AInputTestFighter* Fighter = nullptr;
    ULocalPlayer* Pad = nullptr;
};

TEST_F(BotHandsTest, OnAPadEachKindIsPressedByABoundInputThatStartsThatKind)
{
    StartWithFighter();
    UInputComponent* Input = Controller(0)->InputComponent;
    ASSERT_NE(Input, nullptr);
    FBotHands Hands(Pad);
    int32 Pressed = 0;
    // The loop includes AT_MAX itself, so the end marker has to pass one of the two branches as
    // well.
    for (int32 Kind = 0; Kind <= static_cast<int32>(EActionType::AT_MAX); ++Kind)
    {
        const EActionType Type = static_cast<EActionType>(Kind);
        const FName Name = FBotHands::InputFor(Type);
        SCOPED_TRACE(StaticEnum<EActionType>()->GetNameStringByIndex(Kind).ToUtf8());
        if (Name.IsNone())
        {
            Hands.Press(Type, true);
            EXPECT_THAT(StartsHeardAfterATick(), IsEmpty()) << "no input starts this kind";
            continue;
        }
        ++Pressed;
        bool bBound = false;
        // Name and event must match in the same binding; one that fires only on release does not
        // count.
        for (int32 i = 0; i < Input->GetNumActionBindings(); ++i)
            bBound = bBound || (Input->GetActionBinding(i).ActionName == Name &&
                                Input->GetActionBinding(i).KeyEvent == IE_Pressed);
        EXPECT_TRUE(bBound) << "an injected name the controller does not bind is never heard";
        const SkarnInput::FInputName* Entry = SkarnInput::Find(Name);
        ASSERT_NE(Entry, nullptr);
        Hands.Press(Type, true);
        EXPECT_THAT(StartsHeardAfterATick(),
                    ElementsAre("Start " + DescribeRequest(Type, true, FString(Entry->CustomAction))));
    }
    // Without this count the test would still pass if InputFor gave no name for any kind, since
    // each would take the quiet branch.
    EXPECT_EQ(Pressed, 6) << "both attacks, the spell, the dodge, the shield and the grown weapon";
}

TEST_F(BotHandsTest, OnAPadTheStickStaysWhereItWasPutAndAHeldButtonGoesUpOnTime)
{
    StartWithFighter();
    FBotHands Hands(Pad);
    Hands.SetStick(0.5f, -1.f);
    for (int32 Frame = 0; Frame < 2; ++Frame)
    {
        SCOPED_TRACE(Frame);
        // Each pass must hear exactly one value per axis. The second pass follows a repeated
        // SetStick, so it also shows that the repeat neither adds an entry nor drops the standing
        // value.
        Fighter->ActionManager->Heard.clear();
        Game->Tick();
        EXPECT_THAT(Fighter->ActionManager->HeardOf("Forward"), ElementsAre("Forward 0.5"));
        EXPECT_THAT(Fighter->ActionManager->HeardOf("Side"), ElementsAre("Side -1.0"));
        Hands.SetStick(0.5f, -1.f); // the same again changes nothing
    }
    // New hands do not know where the stick stands: the first stick they are given is sent.
    FBotHands Other(Pad);
    // The pad still stands at 0.5 from the first hands. Had the new ones assumed a stick at rest
    // and skipped this call, "Forward 0.5" would be heard below.
    Other.SetStick(0.f, 0.f);
    Fighter->ActionManager->Heard.clear();
    Game->Tick();
    EXPECT_THAT(Fighter->ActionManager->HeardOf("Forward"), ElementsAre("Forward 0.0"));

    // The 2 is a point on the clock the caller passes to ReleaseDue, not a count of ticks: 1.9
    // leaves the button down, and 2.0 itself releases it.
    Hands.Hold(EActionType::AT_AttackFocus, 2.f);
    EXPECT_TRUE(Hands.IsHolding());
    EXPECT_THAT(StartsHeardAfterATick(), ElementsAre("Start AT_AttackFocus pressed ''"));
    Hands.ReleaseDue(1.9f);
    EXPECT_THAT(StartsHeardAfterATick(), IsEmpty()) << "not yet";
    Hands.ReleaseDue(2.f);
    EXPECT_FALSE(Hands.IsHolding());
    EXPECT_THAT(StartsHeardAfterATick(), ElementsAre("Start AT_AttackFocus released ''"));
    Hands.ReleaseDue(3.f);
    EXPECT_THAT(StartsHeardAfterATick(), IsEmpty()) << "released once";

    // ReleaseDue is not called again, so the release heard below can only come from LetGo. The
    // tick before LetGo delivers the press and the stick first, and the clearing after it leaves
    // just the release and the centred stick.
    Hands.Hold(EActionType::AT_AttackSpell, 10.f);
    Hands.SetStick(1.f, 0.f);
    Game->Tick();
    Hands.LetGo();
    EXPECT_FALSE(Hands.IsHolding());
    Fighter->ActionManager->Heard.clear();
    Game->Tick();
    EXPECT_THAT(Fighter->ActionManager->HeardOf("Start"), ElementsAre("Start AT_AttackSpell released ''"));
    EXPECT_THAT(Fighter->ActionManager->HeardOf("Forward"), ElementsAre("Forward 0.0"));
}

TEST_F(BotHandsTest, OnAManagerPressesAreRequestsAndTheStickAPushWhileNotAtRest)
{
    StartWithFighter();
    FBotHands Hands(static_cast<UActionManager*>(Fighter->ActionManager));
    // Nothing ticks in this test, so each entry was made by the call itself.
    Hands.Tap(EActionType::AT_AttackSweep);
    EXPECT_THAT(Fighter->ActionManager->HeardOf("Start"),
                ElementsAre("Start AT_AttackSweep pressed ''", "Start AT_AttackSweep released ''"))
        << "heard at once, not in an input pass";
    Fighter->ActionManager->Heard.clear();
    Hands.SetStick(0.f, 0.f);
    EXPECT_THAT(Fighter->ActionManager->Heard, IsEmpty()) << "a stick at rest pushes nothing";
    // One axis off rest is enough to send both, hence the "Side 0.0" entries.
    Hands.SetStick(1.f, 0.f);
    Hands.SetStick(1.f, 0.f);
    EXPECT_THAT(Fighter->ActionManager->Heard, ElementsAre("Forward 1.0", "Side 0.0", "Forward 1.0", "Side 0.0"))
        << "a push each time: a manager gathers its input afresh every frame";
}

TEST_F(BotHandsTest, HandsOnNothingOrOnAPadThatHasGoneDoNothing)
{
    StartWithFighter();
    FBotHands Nothing;
    Nothing.Tap(EActionType::AT_AttackSweep);
    Nothing.SetStick(1.f, 1.f);
    Nothing.Hold(EActionType::AT_AttackFocus, 1.f);
    Nothing.LetGo();
    // A press waiting for an input pass would show up only after a tick.
    Game->Tick();
    EXPECT_THAT(Fighter->ActionManager->HeardOf("Start"), IsEmpty());

    ULocalPlayer* Gone = NewObject<ULocalPlayer>();
    // The hands are made while the player is still valid and it goes afterwards, so a check made
    // only at construction would not be enough.
    FBotHands OnGone(Gone);
    Gone->MarkPendingKill();
    OnGone.Tap(EActionType::AT_AttackSweep);
    OnGone.SetStick(1.f, 0.f);
    EXPECT_THAT(StartsHeardAfterATick(), IsEmpty());
}
