// The player controller: what it exposes, its bindings in order, each axis and action reaching the possessed pawn's
// action manager for the right player (controller ids not contiguous, four players at once), actions left for the
// components below it, a fallen player sending nothing, move input relative to the first player's camera, the
// checkpoint list of player 0, the lobby fallback, cinematic mode relayed to content, and the shared camera.
#include "Source/Combatants/Characters/PlayerControllerTestTypes.h"

#include "Camera/CameraComponent.h"
#include "Combat/BaseHurtBox.h"
#include "Components/InputComponent.h"
#include "Engine/GameInstance.h"
#include "Flow/SkarnGameInstance.h"
#include "GameFramework/HUD.h"
#include "Support/ExpectedProperties.h"

#include <gmock/gmock.h>

#include <cmath>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PrimaryPlayerControllerTest : public PlayerControllerFixture
{
};

// Fixes the reflected surface that content can use. Functions are compared by position, so adding,
// removing or reordering one fails here until the table follows.
TEST_F(PrimaryPlayerControllerTest, ExposesItsPropertiesFunctionsAndHUDEvent)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    ExpectOwnProperties(APrimaryPlayerController::StaticClass(), {{"KeyboardPlayerPawn", "APawn*", EditRW},
                                                                  {"CheckPointIndex", "int32", EditRW},
                                                                  {"CheckPointArray", "TArray<ACheckPoint*>", EditRW}});
    struct FExpectedFunction
    {
        const char* Name;
        bool bCallable;
        bool bEvent;
    };
    const FExpectedFunction Functions[] = {
        {"CheckForLoadedFromLobby", true, false},
        {"ClientSetCinematicMode_Implementation", false, false},
        {"GetCurrentCheckPoint", true, false},
        {"GetLocalControllerIndex", true, false},
        {"RequestHUDHide", false, true},
        {"SetPlayersCamera", true, false},
        {"SkipMatinee", true, false},
    };
    const TArray<UFunction*>& Own = APrimaryPlayerController::StaticClass()->GetOwnFunctions();
    // Asserted, not just expected, because the loop below indexes the table with the class's own
    // count.
    ASSERT_EQ(Own.Num(), static_cast<int32>(std::size(Functions)));
    for (int32 i = 0; i < Own.Num(); ++i)
    {
        SCOPED_TRACE(Functions[i].Name);
        EXPECT_EQ(Own[i]->GetName().ToUtf8(), Functions[i].Name);
        EXPECT_EQ(Own[i]->HasAnyFunctionFlags(FUNC_BlueprintCallable), Functions[i].bCallable);
        EXPECT_EQ(Own[i]->HasAnyFunctionFlags(FUNC_Event), Functions[i].bEvent);
    }

    ExpectOwnProperties(ACheckPoint::StaticClass(), {{"CheckPointNumber", "int32", EditRW}});
}

// Bindings are checked by index, so their order counts as well as their presence.
TEST_F(PrimaryPlayerControllerTest, BindsTheProjectsAxesAndActionsInOrderLeavingActionsUnconsumed)
{
    StartGame({0});
    UInputComponent* Input = Controller(0)->InputComponent;
    ASSERT_NE(Input, nullptr);
    const char* Axes[] = {"MoveForward", "MoveRight"};
    ASSERT_EQ(Input->GetNumAxisBindings(), 2);
    for (int32 i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(Axes[i]);
        EXPECT_EQ(Input->GetAxisBinding(i).AxisName.ToString().ToUtf8(), Axes[i]);
        EXPECT_TRUE(Input->GetAxisBinding(i).bConsumeInput) << "axes keep the engine's default";
    }
    // Five actions bind both press and release, and the last three only the press, which makes 13
    // bindings.
    const std::pair<const char*, EInputEvent> Actions[] = {
        {"AttackFocus", IE_Pressed},  {"AttackFocus", IE_Released}, {"AttackSweep", IE_Pressed},
        {"AttackSweep", IE_Released}, {"CastSpell", IE_Pressed},    {"CastSpell", IE_Released},
        {"Dodge", IE_Pressed},        {"Dodge", IE_Released},       {"Shield", IE_Pressed},
        {"Shield", IE_Released},      {"GrowWeapon", IE_Pressed},   {"Pause", IE_Pressed},
        {"Bypass", IE_Pressed},
    };
    ASSERT_EQ(Input->GetNumActionBindings(), static_cast<int32>(std::size(Actions)));
    for (int32 i = 0; i < Input->GetNumActionBindings(); ++i)
    {
        SCOPED_TRACE(i);
        const FInputActionBinding& Binding = Input->GetActionBinding(i);
        EXPECT_EQ(Binding.ActionName.ToString().ToUtf8(), Actions[i].first);
        EXPECT_EQ(Binding.KeyEvent, Actions[i].second);
        // A consuming binding would stop the event here, and components lower in the stack would
        // not hear it.
        EXPECT_FALSE(Binding.bConsumeInput);
        EXPECT_TRUE(Binding.ActionDelegate.IsBound());
    }
    EXPECT_TRUE(Controller(0)->IsInputEnabled());
}

// Sends each input from each of four players in turn and checks all four managers, so an event
// that goes astray shows up as well as one that is lost.
TEST_F(PrimaryPlayerControllerTest, EachInputReachesOnlyItsOwnPlayersActionManager)
{
    // Ids neither contiguous nor sorted; the keyboard is controller 0's, each gamepad its own player's.
    StartGame({3, 0, 5, 1});
    std::vector<AInputTestFighter*> Fighters;
    for (int32 i = 0; i < 4; ++i)
    {
        Fighters.push_back(SpawnPawnFor<AInputTestFighter>(i, AInputTestFighter::StaticClass(),
                                                           FVector(400.f * static_cast<float>(i), 0, 90)));
        ASSERT_NE(Fighters.back(), nullptr);
        ASSERT_EQ(Controller(i)->GetPawn(), Fighters.back());
    }
    Game->Tick();

    struct FCase
    {
        const TCHAR* Input; // an action name, or a key with bKey
        bool bKey;
        EInputEvent Event;
        const char* Heard; // what the player's manager hears; empty for nothing
    };
    // The input names differ from the action types they request: CastSpell asks for
    // AT_AttackSpell, Dodge for AT_Dash and Shield for AT_Block. GrowWeapon goes out as AT_Custom
    // with its name as the payload, while Pause and Bypass are bound yet ask the action manager
    // for nothing.
    const FCase Cases[] = {
        {TEXT("AttackFocus"), false, IE_Pressed, "Start AT_AttackFocus pressed ''"},
        {TEXT("AttackFocus"), false, IE_Released, "Start AT_AttackFocus released ''"},
        {TEXT("AttackSweep"), false, IE_Pressed, "Start AT_AttackSweep pressed ''"},
        {TEXT("AttackSweep"), false, IE_Released, "Start AT_AttackSweep released ''"},
        {TEXT("CastSpell"), false, IE_Pressed, "Start AT_AttackSpell pressed ''"},
        {TEXT("CastSpell"), false, IE_Released, "Start AT_AttackSpell released ''"},
        {TEXT("Dodge"), false, IE_Pressed, "Start AT_Dash pressed ''"},
        {TEXT("Dodge"), false, IE_Released, "Start AT_Dash released ''"},
        {TEXT("Shield"), false, IE_Pressed, "Start AT_Block pressed ''"},
        {TEXT("Shield"), false, IE_Released, "Start AT_Block released ''"},
        {TEXT("GrowWeapon"), false, IE_Pressed, "Start AT_Custom pressed 'GrowWeapon'"},
        {TEXT("GrowWeapon"), false, IE_Released, ""}, // bound on press only
        {TEXT("Pause"), false, IE_Pressed, ""},
        {TEXT("Bypass"), false, IE_Pressed, ""},
        {TEXT("Gamepad_FaceButton_Left"), true, IE_Pressed, "Start AT_AttackFocus pressed ''"},
        {TEXT("Gamepad_FaceButton_Left"), true, IE_Released, "Start AT_AttackFocus released ''"},
        {TEXT("Gamepad_FaceButton_Right"), true, IE_Pressed, "Start AT_Custom pressed 'GrowWeapon'"},
        {TEXT("Gamepad_LeftShoulder"), true, IE_Pressed, "Start AT_Block pressed ''"},
        {TEXT("Gamepad_LeftShoulder"), true, IE_Released, "Start AT_Block released ''"},
    };
    // 19 cases from 4 senders make 76 rounds. The logs are cleared at the start of each, so an
    // entry can only come from the round being checked.
    for (const FCase& Case : Cases)
        for (int32 Sender = 0; Sender < 4; ++Sender)
        {
            SCOPED_TRACE(testing::Message() << TCHAR_TO_UTF8(Case.Input) << (Case.Event == IE_Pressed ? " down" : " up")
                                            << " from player " << Sender);
            for (AInputTestFighter* Fighter : Fighters)
                Fighter->ActionManager->Heard.clear();
            const bool bSent = Case.bKey ? Game->InputKey(Sender, Case.Input, Case.Event)
                                         : Game->InjectAction(Sender, Case.Input, Case.Event);
            // Also holds for the cases that expect silence: the input was accepted, so an empty
            // log means that no request was made, not that nothing was sent.
            ASSERT_TRUE(bSent);
            Game->Tick();
            for (int32 i = 0; i < 4; ++i)
            {
                SCOPED_TRACE(testing::Message() << "player " << i);
                // The axes write to the same log every frame; the prefix leaves only the action
                // requests.
                const std::vector<std::string> Started = Fighters[i]->ActionManager->HeardOf("Start");
                // An empty Heard points straight at its terminating zero, so for those cases the
                // sender too must have heard nothing.
                if (i == Sender && *Case.Heard)
                    EXPECT_THAT(Started, ElementsAre(Case.Heard));
                else
                    EXPECT_THAT(Started, IsEmpty());
            }
        }

    // Sticks by name and by key, each to its own player.
    for (AInputTestFighter* Fighter : Fighters)
        Fighter->ActionManager->Heard.clear();
    // The first argument is the player's index. Player 1 has id 0 and player 0 has id 3, so the
    // keyboard belongs to player 1, and the D key offered to player 0 is refused.
    EXPECT_TRUE(Game->InjectAxis(1, TEXT("MoveForward"), 0.5f));
    EXPECT_TRUE(Game->InputAxisKey(2, TEXT("Gamepad_LeftX"), -0.25f));
    EXPECT_FALSE(Game->InputAxisKey(0, TEXT("D"), 1.f)) << "the keyboard is not controller 3's";
    Game->Tick();
    // The whole log is compared here: one frame writes one Forward and one Side, in the order in
    // which the axes are bound. Player 0's zeros also show that the refused key left no trace.
    EXPECT_THAT(Fighters[0]->ActionManager->Heard, ElementsAre("Forward 0.0", "Side 0.0"));
    EXPECT_THAT(Fighters[1]->ActionManager->Heard, ElementsAre("Forward 0.5", "Side 0.0"));
    EXPECT_THAT(Fighters[2]->ActionManager->Heard, ElementsAre("Forward 0.0", "Side -0.25"));
    EXPECT_THAT(Fighters[3]->ActionManager->Heard, ElementsAre("Forward 0.0", "Side 0.0"));
}

TEST_F(PrimaryPlayerControllerTest, AxesAreForwardedEveryFrameAndAZeroChangesNothing)
{
    StartGame({0, 1});
    AInputTestFighter* Fighter =
        SpawnPawnFor<AInputTestFighter>(0, AInputTestFighter::StaticClass(), FVector(0, 0, 90));
    ABasicPlayer* Player = SpawnPlayerFor(1, FVector(500, 0, 90));
    ASSERT_TRUE(Fighter && Player);
    Game->Tick(FTestWorld::DefaultDelta, 5);
    // Five frames, five entries for each axis, although no stick was touched: the controller
    // passes zeros on too.
    EXPECT_EQ(Fighter->ActionManager->HeardOf("Forward").size(), 5u);
    EXPECT_EQ(Fighter->ActionManager->HeardOf("Side").size(), 5u);
    EXPECT_THAT(Fighter->ActionManager->HeardOf("Forward"), testing::Each("Forward 0.0"));

    // A held zero gathers nothing: no turn, no step, no fresh input for the graph.
    Player->ActionManager->GetIfInput();
    const FVector Before = Player->GetActorLocation();
    const FRotator Facing = Controller(1)->GetControlRotation();
    Game->InjectAxis(1, TEXT("MoveForward"), 0.f);
    Game->InjectAxis(1, TEXT("MoveRight"), 0.f);
    Game->Tick(FTestWorld::DefaultDelta, 10);
    // Ten frames of zeros are forwarded as well, but must not count as input.
    EXPECT_FALSE(Player->ActionManager->GetIfInput());
    EXPECT_TRUE(Player->GetActorLocation().Equals(Before, 0.01f));
    EXPECT_TRUE(Controller(1)->GetControlRotation().Equals(Facing, 0.01f));

    // The counterpart: a single frame at 1 does count, so the false above was not due to a manager
    // that gets no input at all.
    Game->InjectAxis(1, TEXT("MoveRight"), 1.f);
    Game->Tick();
    EXPECT_TRUE(Player->ActionManager->GetIfInput());
}

// Goes through three states of one player: standing, with the shield pressed; fallen, with every
// kind of input sent; and standing again with the stick still held.
TEST_F(PrimaryPlayerControllerTest, AFallenPlayerSendsNothingUntilItStandsAgain)
{
    StartGame({0});
    ABasicPlayer* Player = SpawnPlayerFor(0, FVector(0, 0, 90));
    ASSERT_TRUE(Player && Player->HurtBox);
    UActionRequestRecorder* Recorder = NewObject<UActionRequestRecorder>();
    // Nothing but a local pointer refers to the recorder, and the collector does not see that.
    // Rooting keeps it alive through the ticks, until RemoveFromRoot at the end.
    Recorder->AddToRoot();
    Recorder->Watch(Player->ActionManager);
    // The shield is held as the player falls: not even its release gets through.
    Game->InjectAction(0, TEXT("Shield"), IE_Pressed);
    Game->Tick();
    // Shows that the recorder does hear requests, which gives the empty log expected later its
    // meaning.
    ASSERT_THAT(Recorder->Heard, ElementsAre(Player->GetName().ToUtf8() + ": AT_Block pressed ''"));
    Recorder->Heard.clear();
    Player->HurtBox->Dead = true;

    Player->ActionManager->GetIfInput();
    // Taken before any movement input is sent and used twice: the fallen player must still be
    // here, and the risen one must have left.
    const FVector Before = Player->GetActorLocation();
    Game->InjectAction(0, TEXT("Shield"), IE_Released);
    // Shield is missing from this list because its release has just been sent.
    for (const TCHAR* Action :
         {TEXT("AttackFocus"), TEXT("AttackSweep"), TEXT("CastSpell"), TEXT("Dodge"), TEXT("GrowWeapon")})
        Game->InjectAction(0, Action, IE_Pressed);
    // Neither axis is set back to zero in this test, so both are still held when the player rises.
    Game->InjectAxis(0, TEXT("MoveForward"), 1.f);
    Game->InjectAxis(0, TEXT("MoveRight"), -1.f);
    Game->Tick(FTestWorld::DefaultDelta, 10);
    EXPECT_THAT(Recorder->Heard, IsEmpty());
    EXPECT_FALSE(Player->ActionManager->GetIfInput());
    EXPECT_NEAR(FVector::Dist(Player->GetActorLocation(), Before), 0.f, 0.01f);

    // Standing again, the held stick moves it once the shield is down.
    Player->HurtBox->Dead = false;
    // No new input is injected: the movement comes from the axes set while the player was down.
    // Forty frames leave time for the block to end before the walk.
    Game->Tick(FTestWorld::DefaultDelta, 40);
    EXPECT_GT(FVector::Dist(Player->GetActorLocation(), Before), 10.f);
    Recorder->RemoveFromRoot();
}

// The controller asks for AT_Custom with the name GrowWeapon, while SetUp gave that slot the type
// AT_Block. The slot must be found by its name, the request's type notwithstanding.
TEST_F(PrimaryPlayerControllerTest, GrowWeaponStartsTheSlotNamedSoWhateverItsType)
{
    StartGame({0});
    ABasicPlayer* Player = SpawnPlayerFor(0, FVector(0, 0, 90));
    ASSERT_NE(Player, nullptr);
    Game->InjectAction(0, TEXT("GrowWeapon"), IE_Pressed);
    Game->Tick();
    bool bValid = false;
    const FAttackCreationDataGroup Current = Player->ActionManager->GetCurrentAction(bValid);
    ASSERT_TRUE(bValid);
    // The name rules out the other, unnamed AT_Block slot, and the type shows that the slot's own
    // data came back rather than the request's.
    EXPECT_EQ(Current.CustomAction, FString(TEXT("GrowWeapon")));
    EXPECT_EQ(Current.ActionType, EActionType::AT_Block);
}

// One event is followed to two listeners: the pawn's own bindings, which write Echoes, and the
// action manager that the controller calls.
TEST_F(PrimaryPlayerControllerTest, ActionsReachThePawnsOwnBindingsAndBypassIsHeardWithTheControllersTickOff)
{
    StartGame({0});
    AInputEchoFighter* Fighter =
        SpawnPawnFor<AInputEchoFighter>(0, AInputEchoFighter::StaticClass(), FVector(0, 0, 90));
    ASSERT_NE(Fighter, nullptr);
    // A cinematic switches the controller's tick off; its input is dispatched all the same.
    Controller(0)->SetActorTickEnabled(false);
    for (const TCHAR* Action : {TEXT("AttackFocus"), TEXT("Shield"), TEXT("Bypass")})
        Game->InjectAction(0, Action, IE_Pressed);
    Game->Tick();
    // The pawn's component sits below the controller's: it hears what the controller's bindings left for it.
    EXPECT_THAT(Fighter->Echoes, ElementsAre("AttackFocus", "Shield", "Bypass"));
    // Three presses reached the pawn but only two the manager: Bypass is bound on the controller
    // without becoming an action request.
    EXPECT_THAT(Fighter->ActionManager->HeardOf("Start"),
                ElementsAre("Start AT_AttackFocus pressed ''", "Start AT_Block pressed ''"));
}

// Four players push the same stick while two cameras look different ways; all four must walk by
// the first player's camera.
TEST_F(PrimaryPlayerControllerTest, EveryPlayerMovesRelativeToTheFirstPlayersCamera)
{
    // The first local player is controller 2's; each player's own view is of no account.
    StartGame({2, 0, 3, 1});
    std::vector<ABasicPlayer*> Players;
    for (int32 i = 0; i < 4; ++i)
    {
        Players.push_back(SpawnPlayerFor(i, FVector(0.f, 600.f * static_cast<float>(i), 90.f)));
        ASSERT_NE(Players.back(), nullptr);
    }
    // Yaw 90 makes this camera's forward (0, 1, 0) and its right (-1, 0, 0). The other, at yaw
    // 180, looks along (-1, 0, 0). If player 2 went by its own view, pushing forward would take it
    // along -X, at a right angle to the expected direction, and the dot product would be about 0.
    AActor* Shared = SpawnCamera(90.f);
    AActor* Own = SpawnCamera(180.f);
    Controller(0)->SetViewTarget(Shared);
    Controller(2)->SetViewTarget(Own);
    // First means first in the world's list of controllers, not lowest id: this one has id 2.
    ASSERT_EQ(World()->GetFirstPlayerController(), Controller(0));
    const UCameraComponent* Camera = Shared->FindComponentByClass<UCameraComponent>();

    struct FCase
    {
        const TCHAR* Axis;
        float Value;
        FVector Expected;
    };
    // The expected directions are read from the camera itself, so they follow if its yaw is
    // changed. The negative case covers walking backwards.
    const FCase Cases[] = {
        {TEXT("MoveForward"), 1.f, Camera->GetForwardVector()},
        {TEXT("MoveRight"), 1.f, Camera->GetRightVector()},
        {TEXT("MoveForward"), -1.f, -Camera->GetForwardVector()},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << TCHAR_TO_UTF8(Case.Axis) << " " << Case.Value);
        std::vector<FVector> Before;
        for (ABasicPlayer* Player : Players)
            Before.push_back(Player->GetActorLocation());
        for (int32 i = 0; i < 4; ++i)
            Game->InjectAxis(i, Case.Axis, Case.Value);
        Game->Tick(FTestWorld::DefaultDelta, 20);
        for (int32 i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(testing::Message() << "player " << i);
            FVector Moved = Players[i]->GetActorLocation() - Before[i];
            // Only the walk over the ground is judged; a change in height while the character
            // settles does not count.
            Moved.Z = 0.f;
            // Checked before the direction, because GetSafeNormal turns a tiny step into a zero
            // vector, and the next line would then fail for the wrong reason.
            ASSERT_GT(Moved.Size(), 10.f);
            // A dot product above 0.99 allows about 8 degrees of deviation.
            EXPECT_GT(FVector::DotProduct(Moved.GetSafeNormal(), Case.Expected), 0.99f);
        }
        // The sticks are let go and 30 frames pass, so that no speed from this case bends the path
        // measured in the next.
        for (int32 i = 0; i < 4; ++i)
            Game->InjectAxis(i, Case.Axis, 0.f);
        Game->Tick(FTestWorld::DefaultDelta, 30);
    }
}

// Covers the life of the list: how it is ordered, how an index is looked up from any controller,
// and what later spawns and destruction do to it.
TEST_F(PrimaryPlayerControllerTest, PlayerZerosControllerOrdersTheCheckPointsAndTheOthersReadIt)
{
    std::vector<ACheckPoint*> Placed;
    // Five checkpoints: 2, 0, 1, a later 1 that wins, and 7, past the list, left out.
    StartGame({0, 3, 1},
              [&](UWorld* Map)
              {
                  // Placed keeps the spawn order, so Placed[0] has number 2, Placed[1] number 0,
                  // Placed[2] and Placed[3] both number 1, and Placed[4] number 7.
                  const int32 Numbers[] = {2, 0, 1, 1, 7};
                  for (int32 i = 0; i < 5; ++i)
                      Placed.push_back(SpawnCheckPoint(Numbers[i], FVector(100.f * static_cast<float>(i), 0, 0), Map));
              });
    APrimaryPlayerController* First = Controller(0);
    ASSERT_EQ(First->GetLocalControllerIndex(), 0);
    // The list is as long as the number of checkpoints found, five, and each sits at its own
    // number. Slot 1 holds Placed[3], which replaced Placed[2]; slots 3 and 4 stay null as no
    // checkpoint has those numbers, and 7 is beyond the last slot, 4.
    EXPECT_THAT(ToVector(First->CheckPointArray), ElementsAre(Placed[1], Placed[3], Placed[0], nullptr, nullptr));
    EXPECT_THAT(ToVector(Controller(1)->CheckPointArray), IsEmpty());
    EXPECT_THAT(ToVector(Controller(2)->CheckPointArray), IsEmpty());

    struct FCase
    {
        int32 Index;
        ACheckPoint* Expected;
    };
    // The last three find nothing for different reasons: 3 is an empty slot, 5 is one past the
    // end, and -1 lies before the start.
    const FCase Cases[] = {{0, Placed[1]}, {2, Placed[0]}, {1, Placed[3]}, {3, nullptr}, {5, nullptr}, {-1, nullptr}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Index);
        // Set on the first controller only, yet all three must answer by it.
        First->CheckPointIndex = Case.Index;
        for (int32 i = 0; i < 3; ++i)
            EXPECT_EQ(Controller(i)->GetCurrentCheckPoint(), Case.Expected) << "player " << i;
        // Another controller's own index is not read.
        Controller(1)->CheckPointIndex = 0;
        EXPECT_EQ(Controller(1)->GetCurrentCheckPoint(), Case.Expected);
    }

    // Built once: a checkpoint placed later is not in the list; one destroyed is none at once.
    SpawnCheckPoint(3, FVector(0, 500, 0));
    // Slot 2 holds Placed[0]. The lookup right after Destroy, with no frame in between, must
    // already give null, so it cannot rest on the collector having cleared the slot.
    First->CheckPointIndex = 2;
    Placed[0]->Destroy();
    EXPECT_EQ(Controller(2)->GetCurrentCheckPoint(), nullptr);
    Game->Tick();
    // The length stays at five and slot 3 stays null, although a checkpoint numbered 3 now stands
    // in the world.
    EXPECT_EQ(First->CheckPointArray.Num(), 5);
    EXPECT_EQ(First->CheckPointArray[3], nullptr);
    EXPECT_EQ(First->CheckPointArray[2], nullptr) << "the collector cleared the destroyed entry";
}

// The ids are {1, 0}, so the world's first controller is not the one with id 0. The list is built
// by the controller with id 0, but other controllers look to the first one.
TEST_F(PrimaryPlayerControllerTest, WhenTheFirstControllerIsNotPlayerZerosTheOthersFindNoCheckPoint)
{
    std::vector<ACheckPoint*> Placed;
    StartGame({1, 0}, [&](UWorld* Map) { Placed.push_back(SpawnCheckPoint(0, FVector::ZeroVector, Map)); });
    ASSERT_EQ(Controller(1)->GetLocalControllerIndex(), 0);
    EXPECT_THAT(ToVector(Controller(1)->CheckPointArray), ElementsAre(Placed[0]));
    EXPECT_THAT(ToVector(Controller(0)->CheckPointArray), IsEmpty());
    // The controller with id 0 reads its own list, so it is served even though it is not first.
    EXPECT_EQ(Controller(1)->GetCurrentCheckPoint(), Placed[0]);
    EXPECT_EQ(Controller(0)->GetCurrentCheckPoint(), nullptr) << "it reads the first controller's empty list";
}

// Also covers a controller that was spawned directly and has no local player behind it.
TEST_F(PrimaryPlayerControllerTest, LocalControllerIndexIsThePlayersIdOrMinusOne)
{
    StartGame({3, 0});
    EXPECT_EQ(Controller(0)->GetLocalControllerIndex(), 3);
    EXPECT_EQ(Controller(1)->GetLocalControllerIndex(), 0);
    // Spawned as a plain actor, so no player is attached and there is no id to return.
    APrimaryPlayerController* Unplayed = World()->SpawnActor<APrimaryPlayerController>(
        APrimaryPlayerController::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    ASSERT_NE(Unplayed, nullptr);
    EXPECT_EQ(Unplayed->GetLocalControllerIndex(), -1);
    EXPECT_THAT(ToVector(Unplayed->CheckPointArray), IsEmpty());
    EXPECT_EQ(Unplayed->GetCurrentCheckPoint(), nullptr) << "the first controller has no list either";
}

// Runs the lobby check by hand for both values of the flag, then with no records at all.
TEST_F(PrimaryPlayerControllerTest, ALevelStartedWithoutTheLobbyMakesRecordZeroActive)
{
    StartGame({0});
    USkarnGameInstance* Instance = Game->GetGameInstance();
    ASSERT_NE(Instance, nullptr);
    struct FCase
    {
        bool bLoadedFromLobby;
        bool bActive;
        int32 PlayerNumber;
    };
    // Without the lobby, record 0 becomes active with player number 0. Coming from the lobby it
    // stays as the cleanup left it: inactive, with number -1.
    const FCase Cases[] = {{false, true, 0}, {true, false, -1}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.bLoadedFromLobby);
        // Resets the records for each case; otherwise the mark made by the first would still be
        // there in the second.
        Instance->CleanupLobbyInfoArray();
        Instance->LoadedFromLobby = Case.bLoadedFromLobby;
        Controller(0)->CheckForLoadedFromLobby();
        EXPECT_EQ(Instance->PlayerLobbyInfoArray[0].Active, Case.bActive);
        EXPECT_EQ(Instance->PlayerLobbyInfoArray[0].PlayerNumber, Case.PlayerNumber);
        for (int32 i = 1; i < Instance->PlayerLobbyInfoArray.Num(); ++i)
            EXPECT_FALSE(Instance->PlayerLobbyInfoArray[i].Active);
    }
    // No records at all: nothing to mark.
    Instance->PlayerLobbyInfoArray.Empty();
    Instance->LoadedFromLobby = false;
    Controller(0)->CheckForLoadedFromLobby();
    EXPECT_TRUE(Instance->PlayerLobbyInfoArray.IsEmpty());
    // Puts the records back after they were emptied, so the game is not torn down without them.
    Instance->CleanupLobbyInfoArray();
}

namespace
{
// The log is reached through a function, so the scripted override can write to it without
// capturing anything. It lasts for the whole run, which is why the test clears it before each
// check.
std::vector<std::string>& HUDRequests()
{
    static std::vector<std::string> Log;
    return Log;
}
} // namespace

TEST_F(PrimaryPlayerControllerTest, CinematicModeTellsContentWhetherTheHUDShows)
{
    // A script class overrides the event as content would, and records each value it is sent.
    UClass* Scripted = FScriptClassBuilder(TEXT("BP_HUDController"), APrimaryPlayerController::StaticClass())
                           .Override(TEXT("RequestHUDHide"), [](APrimaryPlayerController*, bool Show)
                                     { HUDRequests().push_back(Show ? "show" : "hide"); })
                           .Build();
    // The game is set up directly because StartGame always uses the plain controller class. The
    // local Controller below hides the fixture's method of that name.
    FTestGame::FOptions Options;
    Options.PlayerControllerClass = Scripted;
    Game = std::make_unique<FTestGame>(Options);
    APrimaryPlayerController* Controller = Game->GetController<APrimaryPlayerController>(0);
    ASSERT_TRUE(Controller && Controller->GetHUD());
    // Drops whatever was requested while the game was starting.
    HUDRequests().clear();

    struct FCase
    {
        bool bIn;
        bool bAffectsHUD;
        const char* Request;
    };
    // The HUD is hidden only when the mode is being entered and also affects the HUD. The other
    // three combinations send "show", including entering with the HUD left alone, so each call
    // relays exactly one request.
    const FCase Cases[] = {{true, true, "hide"}, {false, true, "show"}, {true, false, "show"}, {false, false, "show"}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "in " << Case.bIn << " affects HUD " << Case.bAffectsHUD);
        HUDRequests().clear();
        Controller->ClientSetCinematicMode(Case.bIn, true, true, Case.bAffectsHUD);
        EXPECT_THAT(HUDRequests(), ElementsAre(Case.Request));
        EXPECT_EQ(Controller->bCinematicMode, Case.bIn) << "the engine's handler ran first";
    }
    // Without a HUD there is nothing to relay.
    Controller->GetHUD()->Destroy();
    Game->Tick();
    HUDRequests().clear();
    // The call that gave "hide" above now gives no request, but the engine's own part still sets
    // the mode.
    Controller->ClientSetCinematicMode(true, false, false, true);
    EXPECT_THAT(HUDRequests(), IsEmpty());
    EXPECT_TRUE(Controller->bCinematicMode);
}

// The call is made on the second controller throughout, while the view that changes is the first
// one's.
TEST_F(PrimaryPlayerControllerTest, SetPlayersCameraSwitchesTheFirstPlayersViewAtOnceFromAnyController)
{
    StartGame({1, 0});
    AActor* Camera = SpawnCamera(45.f);
    Controller(1)->SetPlayersCamera(Camera);
    EXPECT_EQ(Controller(0)->GetViewTarget(), Camera);
    EXPECT_NE(Controller(1)->GetViewTarget(), Camera);
    const FViewTargetTransitionParams& Blend = Controller(0)->GetViewTargetBlendParams();
    // A blend time of 0 makes the switch a cut. The other three values are the engine's defaults
    // for a transition.
    EXPECT_EQ(Blend.BlendTime, 0.f);
    EXPECT_EQ(Blend.BlendFunction, EViewTargetBlendFunction::VTBlend_Cubic);
    EXPECT_EQ(Blend.BlendExp, 2.f);
    EXPECT_FALSE(Blend.bLockOutgoing);

    // No target, or one that has gone, changes nothing.
    AActor* Gone = SpawnCamera(0.f);
    // The pointer is still not null after Destroy, so a plain null check would let this actor
    // through.
    Gone->Destroy();
    Controller(1)->SetPlayersCamera(nullptr);
    Controller(1)->SetPlayersCamera(Gone);
    EXPECT_EQ(Controller(0)->GetViewTarget(), Camera);
    // Nothing is playing, so skipping finds nothing to skip.
    Controller(0)->SkipMatinee();
    EXPECT_EQ(Controller(0)->GetViewTarget(), Camera);
}

// Here the first controller is not an APrimaryPlayerController, so a lookup that goes to it has no
// list to read.
TEST_F(PrimaryPlayerControllerTest, AFirstControllerOfAnotherClassHasNoCheckPointToGive)
{
    // The players get the engine's own controllers; a primary one without a player asks the first of them.
    FTestGame::FOptions Options;
    // PlayerControllerClass is left unset, which gives the player the default controller.
    Options.ControllerIds = {0};
    ACheckPoint* Placed = nullptr;
    Options.Build = [&](UWorld* Map) { Placed = SpawnCheckPoint(0, FVector::ZeroVector, Map); };
    Game = std::make_unique<FTestGame>(Options);
    // Confirms the premise; if the default were ever a primary controller, the null at the end
    // would prove nothing.
    ASSERT_EQ(Cast<APrimaryPlayerController>(World()->GetFirstPlayerController()), nullptr);
    APrimaryPlayerController* Unplayed = World()->SpawnActor<APrimaryPlayerController>(
        APrimaryPlayerController::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    ASSERT_NE(Unplayed, nullptr);
    // Its own list is not the one read.
    ASSERT_NE(Placed, nullptr);
    // Filled by hand, since a controller without a player builds no list. With a live checkpoint
    // in slot 0 here, a null answer shows that the lookup went to the first controller instead.
    Unplayed->CheckPointArray.Add(Placed);
    EXPECT_EQ(Unplayed->GetCurrentCheckPoint(), nullptr);
}
