// The action manager: slot choice, the combo tree's part, charging, the facing test, move input, hits, the
// follow-up and lock rules, and the mended faults (reset with a waiting press, the transition event, a hurt box
// that has gone).
#include "Source/Combatants/Actions/ActionManagerTestTypes.h"

#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "Animation/AnimSequence.h"
#include "Camera/CameraComponent.h"
#include "Engine/Engine.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Support/DelegateSpy.h"
#include "Support/LogReaders.h"
#include "UObject/ScriptClass.h"

namespace
{
// Slack for values summed over frames or derived from rotations, where exact equality would fail
// on rounding.
constexpr float Tolerance = 1e-3f;

// Counts the actors of Class or a subclass that are still alive. A destroyed actor can stay in the
// world's list until it is cleared out, so the list's length alone would count attack boxes that
// have already ended.
int32 CountActorsOf(UWorld* World, UClass* Class)
{
    int32 N = 0;
    for (AActor* A : World->GetActorList())
        if (IsValid(A) && !A->IsActorBeingDestroyed() && A->IsA(Class))
            ++N;
    return N;
}
} // namespace

// Gives each test a new fighter at yaw 0 with a hurt box, and shortcuts to its manager and that
// box. The shortcuts are plain pointers that nothing refreshes: once a test destroys the box and
// lets it be collected, HurtBox must not be used again, and M->mHurtbox is the link to ask.
class ActionManagerTest : public ActionManagerFixture
{
protected:
    void SetUp() override
    {
        ActionManagerFixture::SetUp();
        Fighter = MakeFighter(FVector(0, 0, 88), 0.f, HurtBoxA);
        // A fatal failure in SetUp keeps the test body from running, so the bodies use Fighter, M
        // and HurtBox without checking them.
        ASSERT_NE(Fighter, nullptr);
        M = Fighter->ActionManager;
        HurtBox = M->mHurtbox;
        ASSERT_NE(HurtBox, nullptr);
    }

    // Root -> Focus -> Sweep -> Spell, each step unnamed.
    void ThreeStepTree()
    {
        AddThreeStepCombo(M->Combos);
        // The dash has a slot but no step in the tree. That gives the tests a request that can be
        // carried out and yet continues no combo.
        M->Slots = {SlotOf(EActionType::AT_AttackFocus), SlotOf(EActionType::AT_AttackSweep),
                    SlotOf(EActionType::AT_AttackSpell), SlotOf(EActionType::AT_Dash)};
    }

    // Presses Type and lets the action begin.
    void Begin(EActionType Type)
    {
        // Needs a manager that is free to start: during an action the press would wait instead,
        // and the check for a starting action would fail. A failed ASSERT returns from this helper
        // alone, so the calling test carries on after it.
        ASSERT_TRUE(Press(M, Type));
        ASSERT_TRUE(M->mActionStarting);
        RunUntilInAction(M);
        ASSERT_TRUE(M->mInAction);
    }

    AActionTestCharacter* Fighter = nullptr;
    UActionManager* M = nullptr;
    ABaseHurtBox* HurtBox = nullptr;
};

// ---- Slot choice

TEST_F(ActionManagerTest, RequestsFindTheirSlotByTypeAndByNameIgnoringCase)
{
    // The two focus slots differ by name alone, so indexes 0 and 1 show that the name decides
    // between them. The sweep slot has a name, yet an unnamed sweep request still finds it at
    // index 2, while the unknown name "Light" finds nothing even though focus slots exist.
    M->Slots = {SlotOf(EActionType::AT_AttackFocus), SlotOf(EActionType::AT_AttackFocus, TEXT("Heavy")),
                SlotOf(EActionType::AT_AttackSweep, TEXT("GrowWeapon")), SlotOf(EActionType::AT_Custom, TEXT("Taunt")),
                SlotOf(EActionType::AT_Dash)};
    struct FCase
    {
        EActionType Type;
        const TCHAR* Name;
        int32 Expected; // slot index, or -1 for none
    };
    const FCase Cases[] = {
        {EActionType::AT_AttackFocus, TEXT(""), 0},
        {EActionType::AT_AttackFocus, TEXT("heavy"), 1},
        {EActionType::AT_AttackFocus, TEXT("HEAVY"), 1},
        {EActionType::AT_AttackFocus, TEXT("Light"), -1},
        {EActionType::AT_AttackSweep, TEXT(""), 2},
        // A custom request finds the named slot whatever its type.
        {EActionType::AT_Custom, TEXT("growweapon"), 2},
        {EActionType::AT_Custom, TEXT("Taunt"), 3},
        // Kept as designed: a custom request without a name takes the first unnamed slot, of any type.
        {EActionType::AT_Custom, TEXT(""), 0},
        {EActionType::AT_Block, TEXT(""), -1},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString(Case.Name).ToUtf8() + " of type " + std::to_string(static_cast<int>(Case.Type)));
        const bool bFound = Press(M, Case.Type, Case.Name);
        // The manager is idle and on the ground here, so a true answer and a started action go
        // together. Elsewhere they can part: a press made while falling too long also answers true
        // but starts nothing.
        EXPECT_EQ(bFound, Case.Expected >= 0);
        EXPECT_EQ(M->mActionStarting, Case.Expected >= 0);
        if (Case.Expected >= 0)
        {
            EXPECT_EQ(M->mCurrentAction.ActionType, M->Slots[Case.Expected].ActionType);
            EXPECT_EQ(M->mCurrentAction.CustomAction, M->Slots[Case.Expected].CustomAction);
        }
        // Without the reset the next request would meet an action under way and be judged as a
        // follow-up, not matched afresh.
        M->ActionManagerReset();
        ASSERT_TRUE(M->GetIfIdle());
    }
}

TEST_F(ActionManagerTest, AListenerOfTheAttemptCanReplaceTheRequestAndTheFlagIsConsumed)
{
    M->Slots = {SlotOf(EActionType::AT_AttackFocus), SlotOf(EActionType::AT_Dash)};
    UActionRequestListener* Listener = NewObject<UActionRequestListener>();
    // A dynamic delegate refers to its object weakly, so the root set is what keeps the listener
    // alive until the end of the test.
    Listener->AddToRoot();
    M->OnAttemptActionStart.AddDynamic(Listener, &UActionRequestListener::OnAttempt);
    Listener->bReplace = true;
    Listener->Replacement = IdOf(EActionType::AT_Dash);
    // The attempt is announced before a slot is chosen, which gives the listener its chance to
    // swap the request. It hears the focus attack that was pressed, while the action that starts
    // is the dash.
    EXPECT_TRUE(Press(M, EActionType::AT_AttackFocus));
    EXPECT_EQ(Listener->Heard, 1);
    EXPECT_EQ(Listener->LastRequest.ActionType, EActionType::AT_AttackFocus);
    EXPECT_EQ(M->mCurrentAction.ActionType, EActionType::AT_Dash);
    // A flag left set would let this replacement take over a later press as well.
    EXPECT_FALSE(M->OverrideActionBeingStarted);

    // A replacement with no slot: false, nothing changes, but the attempt was heard and the flag consumed.
    M->ActionManagerReset();
    Listener->Replacement = IdOf(EActionType::AT_Block);
    EXPECT_FALSE(Press(M, EActionType::AT_AttackFocus));
    EXPECT_EQ(Listener->Heard, 2);
    EXPECT_FALSE(M->OverrideActionBeingStarted);
    EXPECT_TRUE(M->GetIfIdle());
    EXPECT_FALSE(M->mActionStarting);
    Listener->RemoveFromRoot();
}

TEST_F(ActionManagerTest, SetActionSlotDataReplacesTheFirstSlotOfTheTypeKeepingItsAnimation)
{
    UAnimSequence* Kept = MakeAnimation(TEXT("Kept"));
    M->Slots = {SlotOf(EActionType::AT_AttackFocus), SlotOf(EActionType::AT_Custom, TEXT("GrowWeapon")),
                SlotOf(EActionType::AT_Custom, TEXT("Taunt"))};
    // Slot 1 alone is given an animation, so finding Kept there after the call shows that it
    // survived the replacement of the other data.
    M->Slots[1].AttackAnimation = Kept;
    FAttackCreationDataGroup Data = SlotOf(EActionType::AT_AttackSweep, TEXT("Spear"));
    Data.Cooldown = 4.f;
    // Custom slots are matched by type alone: the first custom slot is replaced whatever its name, and takes the
    // new data's type.
    EXPECT_TRUE(M->SetActionSlotData(EActionType::AT_Custom, Data));
    EXPECT_EQ(M->Slots[1].ActionType, EActionType::AT_AttackSweep);
    EXPECT_EQ(M->Slots[1].CustomAction, FString(TEXT("Spear")));
    EXPECT_FLOAT_EQ(M->Slots[1].Cooldown, 4.f);
    EXPECT_EQ(M->Slots[1].AttackAnimation, Kept);
    EXPECT_EQ(M->Slots[2].CustomAction, FString(TEXT("Taunt")));
    // No slot has the block type, so there is nothing to replace and the answer is false.
    EXPECT_FALSE(M->SetActionSlotData(EActionType::AT_Block, Data));
}

// ---- Combo trees

TEST_F(ActionManagerTest, AStepAnimationIsWrittenIntoTheSlotAndTheDefaultEntryCoversUnmatchedRequests)
{
    UAnimSequence* Jab = MakeAnimation(TEXT("Jab"));
    UAnimSequence* Fallback = MakeAnimation(TEXT("Fallback"));
    FComboNode_Depth1 First;
    First.ComboEntry = StepOf(EActionType::AT_AttackFocus, TEXT(""), Jab);
    M->Combos.Tree.ChildEntries.Add(First);
    // The default entry belongs to the root, which is node 0. The focus step added above becomes
    // node 1.
    M->Combos.Tree.DefaultEntry.Animation = Fallback;
    M->Slots = {SlotOf(EActionType::AT_AttackFocus), SlotOf(EActionType::AT_Dash)};

    Press(M, EActionType::AT_AttackFocus);
    // Kept as designed: the slot itself now holds the step's animation.
    EXPECT_EQ(M->Slots[0].AttackAnimation, Jab);
    EXPECT_EQ(M->mCurrentAction.AttackAnimation, Jab);
    EXPECT_EQ(M->Combos.CurrentNode, 1);
    M->ActionManagerReset();
    // With a window of 0, a tick out of action returns the cursor to the root, so the dash below
    // is judged as a first press.
    Step();
    // A dash matches no step: it lands on the root, whose entry's animation replaces the slot's.
    Press(M, EActionType::AT_Dash);
    EXPECT_EQ(M->Combos.CurrentNode, 0);
    EXPECT_EQ(M->Slots[1].AttackAnimation, Fallback);
    // Landing on the root is a restart and not a continuation, even though an animation came from
    // the tree.
    EXPECT_FALSE(M->GetAnimInCombo());
}

TEST_F(ActionManagerTest, APressDuringAnActionThatContinuesTheComboWaitsAndFollowsWithTheTransition)
{
    ThreeStepTree();
    FDelegateSpy Spy;
    // Watched from before the first press, so the single count at the end also shows that neither
    // the opening press nor the waiting one raised the event.
    Spy.Watch(M->OnComboToNewAction, TEXT("combo"));
    Begin(EActionType::AT_AttackFocus);
    EXPECT_FALSE(M->GetAnimInCombo()) << "the first step continues nothing";
    // The sweep is a child of the focus step, so the press is accepted but held back: the focus
    // attack stays current until it ends.
    EXPECT_TRUE(Press(M, EActionType::AT_AttackSweep));
    EXPECT_EQ(M->mNextAction.Status, EComboStatus::Valid);
    EXPECT_TRUE(M->GetAnimNextCombo());
    // A second press while one is decided does nothing.
    EXPECT_TRUE(Press(M, EActionType::AT_Dash));
    EXPECT_EQ(M->mNextAction.Status, EComboStatus::Valid);
    EXPECT_EQ(M->mNextAction.Action.ActionType, EActionType::AT_AttackSweep);

    // Ending the action is what starts the waiting press. The sweep becomes the current action,
    // the cursor moves from node 1 to node 2, and mNextAction is emptied so that another press can
    // be taken.
    M->ActionEnd();
    EXPECT_TRUE(M->mActionStarting);
    EXPECT_EQ(M->mCurrentAction.ActionType, EActionType::AT_AttackSweep);
    EXPECT_TRUE(M->GetAnimInCombo());
    EXPECT_EQ(M->Combos.CurrentNode, 2);
    EXPECT_EQ(M->mNextAction.Status, EComboStatus::None);
    ASSERT_EQ(Spy.Count(TEXT("combo")), 1);
}

// What watchers read (a bot, the account): the queries follow the manager through a combo and change nothing.
TEST_F(ActionManagerTest, TheWatchersQueriesFollowACombo)
{
    // Through a const reference these calls compile only while the queries stay const.
    const UActionManager& Watched = *M;
    EXPECT_EQ(Watched.GetComboOpener(), nullptr) << "no tree yet";
    EXPECT_EQ(Watched.FindSlotOfType(EActionType::AT_AttackFocus), nullptr);
    ThreeStepTree();
    M->Slots.Add(SlotOf(EActionType::AT_AttackFocus, TEXT("Second")));
    ASSERT_NE(Watched.GetComboOpener(), nullptr);
    EXPECT_EQ(Watched.GetComboOpener()->ID.ActionType, EActionType::AT_AttackFocus);
    EXPECT_EQ(Watched.FindSlotOfType(EActionType::AT_AttackFocus), &M->Slots[0]) << "the first of its kind";
    EXPECT_EQ(Watched.FindSlotOfType(EActionType::AT_Block), nullptr);
    // Unbuilt, the tree answers as it would built, and stays unbuilt.
    M->Combos.IsBuilt = false;
    M->Combos.Nodes.Empty();
    EXPECT_EQ(Watched.NumNextComboSteps(), 1);
    EXPECT_FALSE(M->Combos.IsBuilt);

    // NextSteps is the number of children of the step the cursor stands on. In the three-step tree
    // that is 1 at the root (focus), 1 at focus (sweep), 1 at sweep (spell) and 0 at spell, the
    // leaf.
    struct FState
    {
        const char* When;
        bool bActing;
        bool bInAction;
        EActionType Current;
        bool bWaiting;
        int32 NextSteps;
    };
    auto Expect = [&](const FState& State)
    {
        SCOPED_TRACE(State.When);
        EXPECT_EQ(Watched.IsActing(), State.bActing);
        EXPECT_EQ(Watched.IsInAction(), State.bInAction);
        // The type is compared only while the manager is acting, so the value given for the idle
        // state is a filler.
        if (State.bActing)
        {
            EXPECT_EQ(Watched.GetCurrentActionType(), State.Current);
        }
        EXPECT_EQ(Watched.HasWaitingAction(), State.bWaiting);
        // Must be read before the mutable count that follows, because that count may build the
        // tree. In the idle state this is still the answer of an unbuilt tree.
        EXPECT_EQ(Watched.NumNextComboSteps(), State.NextSteps);
        // The mutable count agrees once it has built.
        EXPECT_EQ(M->Combos.NumNextEntries(), State.NextSteps);
    };
    Expect({"idle", false, false, EActionType::AT_AttackFocus, false, 1});
    ASSERT_TRUE(Press(M, EActionType::AT_AttackFocus));
    Expect({"turning to begin the first step", true, false, EActionType::AT_AttackFocus, false, 1});
    RunUntilInAction(M);
    Expect({"in the first step", true, true, EActionType::AT_AttackFocus, false, 1});
    Press(M, EActionType::AT_AttackSweep);
    // A waiting press does not move the cursor. It still stands on focus, so the count stays 1 and
    // the current type is still the focus attack.
    Expect({"the second step waits", true, true, EActionType::AT_AttackFocus, true, 1});
    M->ActionEnd();
    RunUntilInAction(M);
    Expect({"in the second step", true, true, EActionType::AT_AttackSweep, false, 1});
    M->ActionEnd();
    // Pressed in the same frame in which the sweep ended. The window is 0, so a tick in between
    // would send the cursor back to the root and the spell would no longer continue the combo.
    Press(M, EActionType::AT_AttackSpell);
    RunUntilInAction(M);
    Expect({"in the last step", true, true, EActionType::AT_AttackSpell, false, 0});
}

TEST_F(ActionManagerTest, AnUnnamedRequestTakesTheNameTheTreeHoldsForTheNextStep)
{
    FComboNode_Depth1 First;
    First.ComboEntry = StepOf(EActionType::AT_AttackFocus);
    FComboNode_Depth2 Heavy;
    // The step spells the name "heavy" and the slot spells it "Heavy". They match because case is
    // ignored, and the waiting action ends up with the slot's spelling.
    Heavy.ComboEntry = StepOf(EActionType::AT_AttackFocus, TEXT("heavy"));
    First.ChildEntries.Add(Heavy);
    M->Combos.Tree.ChildEntries.Add(First);
    M->Slots = {SlotOf(EActionType::AT_AttackFocus), SlotOf(EActionType::AT_AttackFocus, TEXT("Heavy"))};
    Begin(EActionType::AT_AttackFocus);
    EXPECT_EQ(M->mCurrentAction.CustomAction, FString());
    // Nothing in this request says "heavy". The name comes from the one child of the current step
    // that has the requested type. Matched against the slots alone, an unnamed focus request would
    // find the unnamed slot 0 again.
    Press(M, EActionType::AT_AttackFocus);
    ASSERT_EQ(M->mNextAction.Status, EComboStatus::Valid);
    EXPECT_EQ(M->mNextAction.Action.CustomAction, FString(TEXT("Heavy")));
}

TEST_F(ActionManagerTest, ARefusedPressLocksUntilFinishComboWhichStartsAWaitingPress)
{
    ThreeStepTree();
    M->Combos.TimeBetweenCombos = 1.f; // the cursor stays on the step while locked
    Begin(EActionType::AT_AttackFocus);
    Press(M, EActionType::AT_Dash); // continues nothing
    // Invalid is a decision too, and it holds. The sweep pressed next would have continued from
    // focus, but it comes too late to change the status.
    EXPECT_EQ(M->mNextAction.Status, EComboStatus::Invalid);
    EXPECT_FALSE(M->mComboFinished);
    Press(M, EActionType::AT_AttackSweep); // decided already
    EXPECT_EQ(M->mNextAction.Status, EComboStatus::Invalid);
    // The lock outlives the action: after this the manager is neither starting nor in an action,
    // yet it is not idle. ActionEnd clears the refused press, which is why a new one can be taken
    // while locked.
    M->ActionEnd();
    EXPECT_FALSE(M->GetIfIdle()) << "locked";
    EXPECT_FALSE(M->mInAction);
    EXPECT_FALSE(M->mActionStarting);
    // A press while locked that continues the combo waits for FinishCombo.
    Press(M, EActionType::AT_AttackSweep);
    EXPECT_EQ(M->mNextAction.Status, EComboStatus::Valid);
    EXPECT_FALSE(M->mActionStarting);
    M->FinishCombo();
    EXPECT_TRUE(M->mActionStarting);
    EXPECT_EQ(M->mCurrentAction.ActionType, EActionType::AT_AttackSweep);
    EXPECT_EQ(M->mNextAction.Status, EComboStatus::None);
}

TEST_F(ActionManagerTest, TheWindowCountsDownOnlyOutOfActionThenTheCursorReturnsToTheRoot)
{
    ThreeStepTree();
    M->Combos.TimeBetweenCombos = 0.5f;
    Begin(EActionType::AT_AttackFocus);
    EXPECT_EQ(M->Combos.CurrentNode, 1);
    // 60 ticks make one second, twice the length of the window, and none of it is counted while
    // the action runs.
    Step(60);
    EXPECT_FLOAT_EQ(M->Combos.TimeLeft, 0.5f) << "the window waits while the action runs";
    EXPECT_EQ(M->Combos.CurrentNode, 1);
    M->ActionEnd();
    Step(15); // 0.25 s
    EXPECT_EQ(M->Combos.CurrentNode, 1);
    // 15 ticks at 60 per second take 0.25 s from the 0.5 s window.
    EXPECT_NEAR(M->Combos.TimeLeft, 0.25f, Tolerance);
    Step(16); // past 0.5 s, then one more tick with nothing left
    EXPECT_EQ(M->Combos.CurrentNode, 0);
    // The next press restarts from the root's children.
    Press(M, EActionType::AT_AttackFocus);
    EXPECT_EQ(M->Combos.CurrentNode, 1);
    // The cursor came to node 1 from the root, so this focus attack opens a combo and does not
    // continue one.
    EXPECT_FALSE(M->GetAnimInCombo());
}

TEST_F(ActionManagerTest, WithTheDefaultWindowAComboContinuesOnlyThroughPressesWhileBusy)
{
    ThreeStepTree();
    EXPECT_FLOAT_EQ(M->Combos.TimeBetweenCombos, 0.f) << "the manager's window, copied at initialisation";
    Begin(EActionType::AT_AttackFocus);
    M->ActionEnd();
    M->FinishCombo();
    // With a window of 0 there is no time left to count, so one tick out of action is enough to
    // put the cursor back on the root.
    Step();
    EXPECT_EQ(M->Combos.CurrentNode, 0);
    // The sweep has a slot but is no child of the root. Had the cursor still been on focus, the
    // same press would have moved it to node 2.
    Press(M, EActionType::AT_AttackSweep);
    EXPECT_EQ(M->Combos.CurrentNode, 0) << "a sweep is no first step";
    EXPECT_FALSE(M->GetAnimInCombo());
}

TEST_F(ActionManagerTest, AComponentMadeFromATemplateCopiesTheTreeAndRebuildsIt)
{
    FComboNode_Depth1 First;
    First.ComboEntry = StepOf(EActionType::AT_AttackFocus);
    // The class's default object serves as the template. Its manager gets a window, one step and
    // one slot, and the spawned fighter must receive all three through its own component.
    UClass* Styled = FScriptClassBuilder(TEXT("BP_StyledFighter"), AActionTestCharacter::StaticClass())
                         .Default(TEXT("ActionManager.MaxTimeBetweenCombos"), 0.75f)
                         .Defaults(
                             [First](AActionTestCharacter* Defaults)
                             {
                                 Defaults->ActionManager->Combos.Tree.ChildEntries.Add(First);
                                 // The template's tree is built, so finding IsBuilt false on the
                                 // spawned copy shows that the built state is not taken over along
                                 // with the steps.
                                 Defaults->ActionManager->Combos.Build();
                                 Defaults->ActionManager->Slots.Add(SlotOf(EActionType::AT_AttackFocus));
                             })
                         .Build();
    auto* Copy = World->SpawnActor<AActionTestCharacter>(Styled, FVector(500, 0, 88), FRotator::ZeroRotator);
    ASSERT_NE(Copy, nullptr);
    UActionManager* C = Copy->ActionManager;
    // The two must be separate components. With a shared one, a press on the copy would move the
    // template's cursor.
    EXPECT_NE(C, Cast<AActionTestCharacter>(Styled->GetDefaultObject())->ActionManager);
    EXPECT_FALSE(C->Combos.IsBuilt);
    EXPECT_FLOAT_EQ(C->Combos.TimeBetweenCombos, 0.75f);
    EXPECT_EQ(C->mCharacter, Copy) << "the owner, not the template's";
    // The first request builds the copied tree, and the cursor can then land on its focus step,
    // node 1.
    Press(C, EActionType::AT_AttackFocus);
    EXPECT_TRUE(C->Combos.IsBuilt);
    EXPECT_EQ(C->Combos.CurrentNode, 1);
}

// ---- Charging

TEST_F(ActionManagerTest, ChargingGrowsUntilReleaseAndTheTimeReachesTheAttacks)
{
    FAttackCreationDataGroup Charged = SlotOf(EActionType::AT_AttackFocus, TEXT(""), AttackBoxClass);
    Charged.MaxChargeTime = 2.f;
    Charged.AttackCreationData[0].ChargedParameters.DamageMultiplier = 3.f;
    M->Slots = {Charged};
    Begin(EActionType::AT_AttackFocus);
    EXPECT_TRUE(M->GetIfCharging());
    // Frames spent beginning the action may already have added some charge, so the growth is
    // measured from this value and not from 0.
    const float Before = M->mChargeTime;
    Step(60, 1.f / 60.f);
    EXPECT_NEAR(M->mChargeTime - Before, 1.f, Tolerance);
    // GetChargeTime gives a share of MaxChargeTime and not seconds: 1 s held out of 2 s reads as
    // 0.5.
    EXPECT_NEAR(M->GetChargeTime(), M->mChargeTime / 2.f, Tolerance);
    Release(M, EActionType::AT_AttackFocus);
    EXPECT_FALSE(M->GetIfCharging());
    EXPECT_FLOAT_EQ(M->GetChargeTime(), 0.f) << "reads 0 once released";
    // The seconds themselves have to survive the release, because the attack boxes are made later
    // and take their strength from them. GetChargeTime already reads 0 by then.
    const float Reached = M->mChargeTime;
    Step(30);
    EXPECT_FLOAT_EQ(M->mChargeTime, Reached) << "stops growing, keeps its value";

    M->CreateHitboxes();
    ASSERT_EQ(HurtBox->CurrentAttacks.Num(), 1);
    // The multiplier runs from 1 with no charge to its set value of 3 at full charge: 1 + (3 - 1)
    // * share. A charge of 1 s out of 2 s gives 1 + 2 * 0.5 = 2.
    EXPECT_NEAR(HurtBox->CurrentAttacks[0]->ChargedParameters.DamageMultiplier, 2.f * (Reached / 2.f) + 1.f, Tolerance);
    // The charge of a long hold is capped at full.
    M->ActionEnd();
    // The charge is cleared with the action, so the next attack does not inherit it.
    EXPECT_FLOAT_EQ(M->mChargeTime, 0.f);
    EXPECT_EQ(HurtBox->CurrentAttacks.Num(), 0) << "ActionEnd ends the action's boxes";
}

TEST_F(ActionManagerTest, ReleasingAChargedFollowUpBeforeItBeginsLeavesItsChargeAtZero)
{
    ThreeStepTree();
    M->Slots[1].MaxChargeTime = 1.f;
    Begin(EActionType::AT_AttackFocus);
    Press(M, EActionType::AT_AttackSweep);
    Release(M, EActionType::AT_AttackSweep);
    // The sweep has no charge to stop yet, so the release is remembered with the waiting press.
    // Otherwise the sweep would begin charging after its button had already been let go, with no
    // release to come.
    EXPECT_TRUE(M->mNextAction.Released);
    M->ActionEnd();
    EXPECT_TRUE(M->mActionStarting);
    EXPECT_FALSE(M->GetIfCharging());
    // The slot allows a second of charge, so these ticks would show up in mChargeTime if charging
    // had begun.
    Step(10);
    EXPECT_FLOAT_EQ(M->mChargeTime, 0.f);
}

// ---- Facing and move input

TEST_F(ActionManagerTest, AnActionBeginsOnceTheOwnerFacesWithinSixtyDegrees)
{
    M->Slots = {SlotOf(EActionType::AT_AttackFocus)};
    APlayerController* PC = World->SpawnActor<APlayerController>();
    // Possessing the fighter gives it a controller to face with. Without one the facing test does
    // not apply, and each case below would begin at once.
    PC->Possess(Fighter);
    struct FCase
    {
        float ControlYaw;
        float OwnerYaw;
        bool bBegins;
    };
    // The gap is measured the short way round. 170 against -170 is 340 degrees apart on paper but
    // only 20 in fact, and 0 against 350 is 10, so both begin. 59 passes and 61 does not, which
    // pins the limit between them, and the side of the turn makes no difference: -100 fails like
    // any gap above 60.
    const FCase Cases[] = {{30.f, 0.f, true},     {59.f, 0.f, true},     {61.f, 0.f, false}, {-100.f, 0.f, false},
                           {170.f, -170.f, true}, {-170.f, 170.f, true}, {0.f, 350.f, true}, {180.f, 0.f, false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(std::to_string(Case.ControlYaw) + " vs " + std::to_string(Case.OwnerYaw));
        Fighter->SetActorRotation(FRotator(0.f, Case.OwnerYaw, 0.f));
        PC->SetControlRotation(FRotator(0.f, Case.ControlYaw, 0.f));
        Press(M, EActionType::AT_AttackFocus);
        // One tick is enough for the facing test to be made, so a case that is still starting
        // afterwards was held back by its angle.
        Step();
        EXPECT_EQ(M->mInAction, Case.bBegins);
        EXPECT_EQ(M->mActionStarting, !Case.bBegins);
        if (Case.bBegins)
        {
            EXPECT_NEAR(FRotator::NormalizeAxis(Fighter->GetActorRotation().Yaw - Case.ControlYaw), 0.f, Tolerance)
                << "the owner snaps to the control rotation";
        }
        // The cases that were held back still have an action starting, which would otherwise run
        // into the next case.
        M->ActionManagerReset();
    }
}

TEST_F(ActionManagerTest, MoveInputTurnsTheControllerAndTheMovementTurnsThePawnUntilTheActionBegins)
{
    M->Slots = {SlotOf(EActionType::AT_AttackFocus)};
    APlayerController* PC = World->SpawnActor<APlayerController>();
    PC->Possess(Fighter);
    UCharacterMovementComponent* Move = Fighter->GetCharacterMovement();
    Move->bUseControllerDesiredRotation = true;
    // The controller turns to 90 degrees at once, but the pawn follows at 360 degrees per second,
    // or 6 per frame at 60 frames per second. The gap of 90 shrinks to the allowed 60 after about
    // 5 frames, and that gives the bounds checked below.
    Move->RotationRate = FRotator(0.f, 360.f, 0.f);
    // Without a camera the input is in the world's axes: side is +Y, a yaw of 90.
    EXPECT_TRUE(M->ActionMoveSide(1.f));
    EXPECT_TRUE(Press(M, EActionType::AT_AttackFocus));
    Step();
    EXPECT_NEAR(PC->GetControlRotation().Yaw, 90.f, Tolerance);
    EXPECT_TRUE(M->GetIfInput());
    EXPECT_FALSE(M->GetIfInput()) << "one-shot";
    EXPECT_TRUE(M->mActionStarting) << "90 degrees away: it waits";
    // Starts at 1 because one tick has been taken already. The limit of 60 in the loop ends the
    // wait if the action never begins.
    int32 Frames = 1;
    while (!M->mInAction && Frames < 60)
    {
        Step();
        ++Frames;
    }
    EXPECT_TRUE(M->mInAction);
    EXPECT_GT(Frames, 2) << "the pawn had to turn first";
    EXPECT_LT(Frames, 15) << "30 degrees at 360 per second";
    // Turning alone had brought the pawn only about a third of the way. Beginning the action snaps
    // it the rest of the way to the control rotation.
    EXPECT_NEAR(Fighter->GetActorRotation().Yaw, 90.f, Tolerance);
}

TEST_F(ActionManagerTest, WithoutAnInstigatorControllerAStartingActionBeginsAtOnce)
{
    M->Slots = {SlotOf(EActionType::AT_AttackFocus)};
    // Far enough from 0 that a facing test made against a zero rotation would hold the action
    // back, since 170 is more than 60.
    Fighter->SetActorRotation(FRotator(0.f, 170.f, 0.f));
    Press(M, EActionType::AT_AttackFocus);
    Step();
    EXPECT_TRUE(M->mInAction);
    EXPECT_NEAR(Fighter->GetActorRotation().Yaw, 170.f, Tolerance) << "nothing to face, so no turn";
    // The gathered input waits for a controller.
    M->ActionManagerReset();
    M->ActionMoveForward(1.f);
    Step();
    EXPECT_NEAR(M->mInputDirection.X, 1.f, Tolerance);
}

TEST_F(ActionManagerTest, MoveInputFollowsTheFirstPlayersCameraFlattenedElseTheWorldAxes)
{
    M->Slots = {SlotOf(EActionType::AT_AttackFocus)};
    // No player controller: forward is X, side is Y.
    EXPECT_TRUE(M->ActionMoveForward(0.5f));
    EXPECT_EQ(Fighter->GetPendingMovementInputVector(), FVector(0.5f, 0.f, 0.f));
    // Movement input adds up until it is consumed, so it is emptied between calls to let each
    // check see one call's share.
    Fighter->ConsumeMovementInputVector();

    // A first player controller whose view target has no camera: still the world's axes.
    APlayerController* First = World->SpawnActor<APlayerController>();
    AActor* Rig = World->SpawnActor<AActor>();
    // This controller never possesses the fighter. It matters only as the first player's, whose
    // view target supplies the camera.
    First->SetViewTarget(Rig);
    EXPECT_TRUE(M->ActionMoveSide(1.f));
    EXPECT_EQ(Fighter->GetPendingMovementInputVector(), FVector(0.f, 1.f, 0.f));
    Fighter->ConsumeMovementInputVector();

    // With a camera looking down at 45 degrees, turned to +Y: forward flattens to +Y, right is -X. The fighter
    // is not the first player's, yet moves by that view.
    UCameraComponent* Camera = NewObject<UCameraComponent>(Rig);
    // An actor without a root component has no rotation to set, so the camera is made the root
    // before the rig is turned.
    Rig->SetRootComponent(Camera);
    Camera->RegisterComponent();
    Rig->SetActorRotation(FRotator(-45.f, 90.f, 0.f));
    EXPECT_TRUE(M->ActionMoveForward(1.f));
    const FVector Forward = Fighter->ConsumeMovementInputVector();
    EXPECT_NEAR(Forward.X, 0.f, Tolerance);
    // Pitched down by 45 degrees, the view direction is about (0, 0.71, -0.71). Dropping Z alone
    // would leave 0.71, so the result of 1 shows that the flattened direction is brought back to
    // full length and that looking down does not slow the fighter.
    EXPECT_NEAR(Forward.Y, 1.f, Tolerance);
    EXPECT_NEAR(Forward.Z, 0.f, Tolerance);
    EXPECT_TRUE(M->ActionMoveSide(2.f));
    const FVector Side = Fighter->ConsumeMovementInputVector();
    // The camera's right is -X at a yaw of 90, and the input of 2 scales it to -2 without being
    // limited to 1.
    EXPECT_NEAR(Side.X, -2.f, Tolerance);
    EXPECT_NEAR(Side.Y, 0.f, Tolerance);

    // Busy with an action that is no dash: refused, but the input is still gathered.
    M->mInputDirection = FVector::ZeroVector;
    Press(M, EActionType::AT_AttackFocus);
    EXPECT_FALSE(M->ActionMoveForward(1.f));
    EXPECT_EQ(Fighter->GetPendingMovementInputVector(), FVector::ZeroVector);
    // Cleared just before the press, so this Y can only come from the refused call. The input is
    // kept in the camera's axes, where forward is +Y.
    EXPECT_NEAR(M->mInputDirection.Y, 1.f, Tolerance);
}

TEST_F(ActionManagerTest, MovingIsRefusedWhileRestrictedAndForOwnersThatAreNoPawns)
{
    // The restriction is held in the hurt box's stats, and the manager reads it from there, so
    // setting it on the box is enough to stop the owner.
    HurtBox->HurtBoxStats.CharacterCapabilities.Can_Move.TimeTillRestrictionEnds = 1.f;
    EXPECT_FALSE(M->CanMove());
    EXPECT_FALSE(M->ActionMoveForward(1.f));
    EXPECT_EQ(Fighter->GetPendingMovementInputVector(), FVector::ZeroVector);

    AHitBoxTestCombatant* Post = World->SpawnActor<AHitBoxTestCombatant>();
    // The outer object makes Post the component's owner. A component created in code has to be
    // registered by hand.
    UActionManager* Fixed = NewObject<UActionManager>(Post);
    Fixed->RegisterComponent();
    EXPECT_TRUE(Fixed->CanMove());
    // Nothing restricts this owner, so CanMove is true, but only a pawn can take movement input
    // and the call still answers false.
    EXPECT_FALSE(Fixed->ActionMoveForward(1.f));
}

TEST_F(ActionManagerTest, APressAfterHalfASecondOfFallingIsIgnoredNotQueued)
{
    M->Slots = {SlotOf(EActionType::AT_AttackFocus)};
    // High enough to stay in the air for the whole test: 35 ticks are about 0.58 s, in which a
    // fall under default gravity covers less than 200 units.
    AActionTestCharacter* Faller = MakeFighter(FVector(0, 500, 5000), 0.f, HurtBoxA);
    UActionManager* F = Faller->ActionManager;
    // The faller gets the same slot, so the press below cannot fail for want of one.
    F->Slots = M->Slots;
    Step(20);
    EXPECT_TRUE(F->CanAttack()) << "a third of a second in the air";
    Step(15);
    EXPECT_GE(F->mAirTime, 0.5f);
    EXPECT_FALSE(F->CanAttack());
    // The answer is true although nothing starts and nothing waits, so a caller cannot take it as
    // proof that an action began.
    EXPECT_TRUE(Press(F, EActionType::AT_AttackFocus));
    EXPECT_FALSE(F->mActionStarting);
    EXPECT_EQ(F->mNextAction.Status, EComboStatus::None);
    EXPECT_TRUE(F->GetIfIdle());
}

// ---- Hits

TEST_F(ActionManagerTest, HitsReachTheManagerThroughTheHurtBox)
{
    UAkAudioEvent* Clang = NewObject<UAkAudioEvent>(nullptr, nullptr, FName(TEXT("Play_Clang")));
    M->BlockSound = Clang;
    FAttackCreationDataGroup Stiff = SlotOf(EActionType::AT_AttackFocus);
    // An action from this slot must survive even a box that interrupts others.
    Stiff.Interruptable = false;
    M->Slots = {SlotOf(EActionType::AT_AttackSweep), Stiff};
    // Both boxes stand thousands of units from the fighter, and the hits are delivered by direct
    // calls, so the test decides when each one lands.
    ABaseAttackBox* Plain = SpawnAttackBox(FVector(0, 3000, 0), nullptr);
    ABaseAttackBox* Breaker = SpawnAttackBox(FVector(0, 4000, 0), nullptr);
    Breaker->InterruptsOthers = true;

    // Blocked: the block sound on the owner, nothing else.
    FAkAudioDevice::ClearCallLog();
    // Blocks the box that would break an action if it were taken, so the missing stun is due to
    // the block and not to a weak attack.
    HurtBox->BlockAttack(Breaker);
    EXPECT_EQ(TestLogs::SoundCalls().size(), 1u);
    EXPECT_NE(TestLogs::SoundCalls()[0].find("Play_Clang"), std::string::npos);
    EXPECT_FALSE(M->GetIfStunned()) << "blocked hits never stun";

    // Taken while idle: a one-shot stun.
    HurtBox->TakeAttack(Plain);
    EXPECT_TRUE(M->GetIfStunned());
    EXPECT_FALSE(M->GetIfStunned());

    struct FCase
    {
        EActionType Action;
        ABaseAttackBox* Box;
        bool bEnds;
    };
    // Ending an action takes both a box that interrupts others and a slot that can be interrupted.
    // The first case lacks the one, the third lacks the other, and the second has both.
    const FCase Cases[] = {{EActionType::AT_AttackSweep, Plain, false},
                           {EActionType::AT_AttackSweep, Breaker, true},
                           {EActionType::AT_AttackFocus, Breaker, false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(Case.Action)) + (Case.Box == Breaker ? " breaker" : " plain"));
        M->ActionManagerReset();
        Begin(Case.Action);
        HurtBox->TakeAttack(Case.Box);
        EXPECT_EQ(M->mInAction, !Case.bEnds);
        // A hit taken during an action stuns only if it ends that action, unlike the plain hit
        // taken while idle above. Reading the stun also uses it up, so the next case starts
        // without one.
        EXPECT_EQ(M->GetIfStunned(), Case.bEnds);
    }
}

TEST_F(ActionManagerTest, TheHeldStunLastsWhileTheIdleOwnerCannotMove)
{
    HurtBox->HurtBoxStats.CharacterCapabilities.Can_Move.TimeTillRestrictionEnds = 0.5f;
    Step();
    EXPECT_TRUE(M->GetIfStunned());
    EXPECT_TRUE(M->GetIfStunned()) << "held, not one-shot";
    // 41 ticks in all are about 0.68 s, which is past the 0.5 s restriction.
    Step(40);
    EXPECT_FALSE(M->GetIfStunned());
}

TEST_F(ActionManagerTest, AnInterruptingHitStartsAWaitingFollowUp)
{
    ThreeStepTree();
    Begin(EActionType::AT_AttackFocus);
    Press(M, EActionType::AT_AttackSweep);
    ABaseAttackBox* Breaker = SpawnAttackBox(FVector(0, 4000, 0), nullptr);
    Breaker->InterruptsOthers = true;
    HurtBox->TakeAttack(Breaker);
    // Kept as designed: the hit ends the action, and ending it starts what waited.
    EXPECT_TRUE(M->mActionStarting);
    EXPECT_EQ(M->mCurrentAction.ActionType, EActionType::AT_AttackSweep);
    // Starting the follow-up does not swallow the stun: both are reported after the same hit.
    EXPECT_TRUE(M->GetIfStunned());
}

// ---- Mended faults

TEST_F(ActionManagerTest, AResetDropsTheWaitingPressAndEndsIdle)
{
    ThreeStepTree();
    Begin(EActionType::AT_AttackFocus);
    Press(M, EActionType::AT_AttackSweep);
    ASSERT_EQ(M->mNextAction.Status, EComboStatus::Valid);
    // A player who dies with a buffered press: the death reset must not start that press.
    M->ActionManagerReset();
    EXPECT_FALSE(M->mActionStarting);
    EXPECT_FALSE(M->mInAction);
    EXPECT_TRUE(M->GetIfIdle());
    EXPECT_EQ(M->mNextAction.Status, EComboStatus::None);
    // A release flag left behind would attach to the next waiting press and deny it its charge.
    EXPECT_FALSE(M->mNextAction.Released);
    EXPECT_FALSE(M->GetAnimInCombo());

    // From the locked state too.
    Begin(EActionType::AT_AttackFocus);
    Press(M, EActionType::AT_Dash);
    // The dash was refused, so the end of the action leaves the manager locked. A reset has to
    // lift that lock itself, since no FinishCombo follows here.
    M->ActionEnd();
    ASSERT_FALSE(M->GetIfIdle());
    M->ActionManagerReset();
    EXPECT_TRUE(M->GetIfIdle());
}

TEST_F(ActionManagerTest, TheTransitionIsReportedOnlyWhenTheFollowUpStarted)
{
    ThreeStepTree();
    FDelegateSpy Spy;
    Spy.Watch(M->OnComboToNewAction, TEXT("combo"));
    Begin(EActionType::AT_AttackFocus);
    Press(M, EActionType::AT_AttackSweep);
    // Restricted as the action ends: the follow-up cannot start and is dropped.
    HurtBox->HurtBoxStats.CharacterCapabilities.Can_Attack.TimeTillRestrictionEnds = 1.f;
    // The sweep was accepted while attacking was allowed, but the right to attack is checked again
    // when the follow-up is due to start. It is dropped and not kept for later, and no transition
    // is reported.
    M->ActionEnd();
    EXPECT_FALSE(M->mActionStarting);
    EXPECT_EQ(M->mNextAction.Status, EComboStatus::None);
    EXPECT_EQ(Spy.Count(TEXT("combo")), 0);

    HurtBox->HurtBoxStats.CharacterCapabilities.Can_Attack.TimeTillRestrictionEnds = -1.f;
    M->ActionManagerReset();
    // Lets the window of 0 run out, so the cursor is back on the root and the second run begins
    // with the first step again.
    Step();
    Begin(EActionType::AT_AttackFocus);
    Press(M, EActionType::AT_AttackSweep);
    M->ActionEnd();
    EXPECT_TRUE(M->mActionStarting);
    // The spy has counted since before the first run, so the total of 1 belongs to the second run
    // alone.
    EXPECT_EQ(Spy.Count(TEXT("combo")), 1);
}

TEST_F(ActionManagerTest, AHurtBoxThatHasGoneCountsAsNone)
{
    M->Slots = {SlotOf(EActionType::AT_AttackFocus, TEXT(""), AttackBoxClass)};
    HurtBox->HurtBoxStats.CharacterCapabilities.Can_Move.TimeTillRestrictionEnds = 5.f;
    // Both restrictions would last 5 s, so they are still in force when the box is destroyed. If
    // the manager went on reading the dead box, CanAttack and CanMove would stay false.
    HurtBox->HurtBoxStats.CharacterCapabilities.Can_Attack.TimeTillRestrictionEnds = 5.f;
    Step();
    EXPECT_FALSE(M->CanAttack());
    EXPECT_TRUE(M->GetIfStunned());

    // Destroyed, not yet collected: no restriction applies and no attack is made through it.
    HurtBox->Destroy();
    EXPECT_TRUE(M->CanAttack());
    EXPECT_TRUE(M->CanMove());
    Begin(EActionType::AT_AttackFocus);
    M->CreateHitboxes();
    // The slot names an attack box class and the action is running, so the missing hurt box is
    // what keeps the count at 0.
    EXPECT_EQ(CountActorsOf(World, ABaseAttackBox::StaticClass()), 0);
    M->ActionEnd();

    // Collected: the link reads null; every tick and call still stands.
    GEngine->bCollectGarbageEveryFrame = true;
    Step(3);
    EXPECT_EQ(M->mHurtbox, nullptr);
    // This flag tells that a hurt box was once stored, not that it still exists. Code that uses
    // the box has to check the link itself.
    EXPECT_TRUE(M->mHasHurtbox);
    EXPECT_FALSE(M->GetIfStunned());
    Begin(EActionType::AT_AttackFocus);
    M->CreateHitboxes();
    M->DestroyHitboxes();
    // Called directly because there is no hurt box left to pass a hit on.
    M->TookAttack(false, true);
    Step(3);
    // The owner goes next, with collection still running every frame, so the ticks after it also
    // cover the manager's own removal.
    Fighter->Destroy();
    Step(3);
    // The engine object is shared by the tests in the process, so the setting must be put back or
    // later ones would collect every frame too.
    GEngine->bCollectGarbageEveryFrame = false;
}

// ---- Without a hurt box, and the component's end

TEST_F(ActionManagerTest, WithoutAHurtBoxHitboxesAreNotMadeAndNothingIsRestricted)
{
    AActionTestCharacter* Bare = MakeFighter(FVector(0, 800, 88), 0.f, nullptr);
    UActionManager* B = Bare->ActionManager;
    // The slot does name an attack box class, so an empty world after CreateHitboxes comes from
    // the missing hurt box. The fixture's own fighter makes no attack in this test and cannot add
    // to the count.
    B->Slots = {SlotOf(EActionType::AT_AttackFocus, TEXT(""), AttackBoxClass)};
    EXPECT_FALSE(B->mHasHurtbox);
    Press(B, EActionType::AT_AttackFocus);
    RunUntilInAction(B);
    B->CreateHitboxes();
    EXPECT_EQ(CountActorsOf(World, ABaseAttackBox::StaticClass()), 0);
    B->StoreHurtbox(nullptr); // refused: still no link
    EXPECT_FALSE(B->mHasHurtbox);
}

TEST_F(ActionManagerTest, DestroyingTheManagerEndsTheActionsAttacks)
{
    M->Slots = {SlotOf(EActionType::AT_AttackFocus, TEXT(""), AttackBoxClass)};
    Begin(EActionType::AT_AttackFocus);
    M->CreateHitboxes();
    ASSERT_EQ(HurtBox->CurrentAttacks.Num(), 1);
    // The manager keeps a copy of the hurt box's type from when the box was stored.
    EXPECT_EQ(M->mHurtboxType, HurtBox->HitBoxType);
    // The attacks are listed on the hurt box, which outlives the component. The manager has to end
    // them as it goes, because no ActionEnd will come to do it.
    M->DestroyComponent();
    EXPECT_EQ(HurtBox->CurrentAttacks.Num(), 0);
}

TEST_F(ActionManagerTest, AStepThatContinuesNothingRestartsAtTheRootsMatchingChild)
{
    ThreeStepTree();
    FComboNode_Depth1 DashFirst;
    DashFirst.ComboEntry = StepOf(EActionType::AT_Dash);
    M->Combos.Tree.ChildEntries.Add(DashFirst);
    // The tree has just gained a child. Clearing the flag makes the next request build the nodes
    // again, with the dash among them.
    M->Combos.IsBuilt = false;
    M->Combos.TimeBetweenCombos = 5.f;
    // From focus, a sweep is a child step and leads to node 2. A dash is not, so the root's
    // children are searched and node 4 is found. After the spell, a leaf, focus restarts at node
    // 1. After a dash, the spell is a child of neither the dash nor the root, so the cursor falls
    // back to node 0. Only the first case counts as being in a combo.
    struct FCase
    {
        std::vector<EActionType> Before; // steps run first, each ended and finished
        EActionType Next;
        int32 ExpectedNode;
        bool bInCombo;
    };
    // Nodes: 0 root, 1 focus, 2 sweep, 3 spell (a leaf), 4 dash.
    const FCase Cases[] = {
        {{EActionType::AT_AttackFocus}, EActionType::AT_AttackSweep, 2, true},
        {{EActionType::AT_AttackFocus}, EActionType::AT_Dash, 4, false},
        {{EActionType::AT_AttackFocus, EActionType::AT_AttackSweep, EActionType::AT_AttackSpell},
         EActionType::AT_AttackFocus,
         1,
         false},
        {{EActionType::AT_Dash}, EActionType::AT_AttackSpell, 0, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(std::to_string(Case.Before.size()) + " steps then " + std::to_string(static_cast<int>(Case.Next)));
        M->ActionManagerReset();
        // Set by hand so that a case does not depend on where the one before it left the cursor.
        M->Combos.CurrentNode = 0;
        for (EActionType Type : Case.Before)
        {
            Press(M, Type);
            // Each step is over before the next press, so that press is matched as a start and
            // does not wait as a follow-up.
            M->ActionEnd();
            M->FinishCombo();
        }
        Press(M, Case.Next);
        // Holds even for the spell that matches no step: the tree decides the cursor and the
        // animation, while having a slot is enough to start.
        EXPECT_TRUE(M->mActionStarting);
        EXPECT_EQ(M->Combos.CurrentNode, Case.ExpectedNode);
        EXPECT_EQ(M->GetAnimInCombo(), Case.bInCombo);
    }
}

// ---- Scripts

TEST_F(ActionManagerTest, ScriptsCallTheRequestAndEndEventsByName)
{
    // Overridable, and callable from scripts too.
    for (const TCHAR* Name : {TEXT("ActionStart"), TEXT("ActionEnd"), TEXT("ActionManagerReset"),
                              TEXT("ActionMoveForward"), TEXT("ActionMoveSide")})
    {
        SCOPED_TRACE(FString(Name).ToUtf8());
        const UFunction* Event = UActionManager::StaticClass()->FindFunctionByName(FName(Name));
        ASSERT_NE(Event, nullptr);
        constexpr EFunctionFlags Expected = FUNC_Event | FUNC_BlueprintEvent | FUNC_BlueprintCallable;
        // Compared with the whole mask, because a plain non-zero test would pass with just one of
        // the three flags set.
        EXPECT_EQ(Event->FunctionFlags() & Expected, Expected);
    }
    M->Slots = {SlotOf(EActionType::AT_AttackFocus)};
    // A level script presses the focus attack on the fighter's manager as it begins play, by the event's name.
    bool bStarted = false;
    // The override runs while the actor is being spawned below, so the reference to bStarted is
    // still valid when it is written.
    UClass* Caller =
        FScriptClassBuilder(TEXT("BP_ActionCaller"), AActor::StaticClass())
            .Override(TEXT("ReceiveBeginPlay"),
                      [this, &bStarted](AActor*)
                      {
                          // The outer check tells that the event was found by name and called.
                          // What ActionStart itself answered arrives in bStarted and is checked
                          // after the spawn.
                          EXPECT_TRUE(CallFunctionByNameWithResult(M, FName(TEXT("ActionStart")), bStarted,
                                                                   EActionType::AT_AttackFocus, true, FString()));
                      })
            .Build();
    ASSERT_NE(World->SpawnActor<AActor>(Caller, FVector(500, 0, 0), FRotator::ZeroRotator), nullptr);
    EXPECT_TRUE(bStarted);
    EXPECT_TRUE(M->mActionStarting);
    RunUntilInAction(M);
    ASSERT_TRUE(M->mInAction);

    // Ending it by name ends it as the content's animation would.
    EXPECT_TRUE(CallFunctionByName(M, FName(TEXT("ActionEnd"))));
    EXPECT_FALSE(M->mInAction);
    // No press was refused, so ending the action leaves no lock, and the move calls below are
    // accepted.
    EXPECT_TRUE(M->GetIfIdle());
    bool bMoved = false;
    EXPECT_TRUE(CallFunctionByNameWithResult(M, FName(TEXT("ActionMoveForward")), bMoved, 1.f));
    EXPECT_TRUE(bMoved);
    EXPECT_TRUE(CallFunctionByNameWithResult(M, FName(TEXT("ActionMoveSide")), bMoved, -1.f));
    EXPECT_TRUE(bMoved);
    EXPECT_TRUE(CallFunctionByName(M, FName(TEXT("ActionManagerReset"))));
    EXPECT_TRUE(M->CanAttack());
}
