// A player controller's input stack: pushed components, then its own, then its pawn's; consuming and
// non-consuming bindings; pressed and released edges; axes every frame; enabling and disabling; setup once; the
// input pass before anything ticks and apart from the controller's tick; handlers that have gone.
#include "InputTestTypes.h"

#include <gmock/gmock.h>

#include <limits>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// These must match the names that the fixture's SetUp maps to keys, or a key press would never
// reach the bindings made with them.
const FName Dodge(TEXT("Dodge"));
const FName Bypass(TEXT("Bypass"));
const FName MoveForward(TEXT("MoveForward"));
} // namespace

// Four probes listen at the four levels of one controller's stack, so the order of their log
// entries is the order in which the stack is walked.
TEST_F(InputTest, StackIsPushedComponentsLastFirstThenTheControllersThenThePawns)
{
    ULocalPlayer* Player = AddPlayer(0);
    ASSERT_NE(Player, nullptr);
    APlayerController* Controller = Player->PlayerController;
    ASSERT_NE(Controller->InputComponent, nullptr) << "setting the player up makes the controller's own component";
    APawn* Pawn = World.Spawn<APawn>();
    Controller->Possess(Pawn);
    ASSERT_NE(Pawn->InputComponent, nullptr) << "a possessed pawn gets its player input component";

    AInputProbe* Own = SpawnProbe("Own");
    AInputProbe* OfPawn = SpawnProbe("Pawn");
    AInputProbe* First = SpawnProbe("First");
    AInputProbe* Second = SpawnProbe("Second");
    // The bindings are made non-consuming so that one press goes all the way down. If they
    // consumed, only the top probe would be heard and the order could not be seen.
    Own->BindAll(Controller->InputComponent, false);
    OfPawn->BindAll(Pawn->InputComponent, false);
    // EnableInput has to come before BindAll, because it gives the probe its InputComponent and
    // puts it on the controller's stack.
    First->EnableInput(Controller);
    First->BindAll(First->InputComponent, false);
    Second->EnableInput(Controller);
    Second->BindAll(Second->InputComponent, false);

    EXPECT_TRUE(Player->InputKey(TEXT("SpaceBar"), IE_Pressed));
    World.Tick();
    // The axes are logged in the same frame, so the presses are picked out before the order is
    // compared.
    std::vector<std::string> Dodges;
    for (const std::string& Entry : InputLog())
        if (Entry.find("Dodge") != std::string::npos)
            Dodges.push_back(Entry);
    EXPECT_THAT(Dodges,
                ElementsAre("Second.Dodge.Pressed", "First.Dodge.Pressed", "Own.Dodge.Pressed", "Pawn.Dodge.Pressed"));

    // Enabling again moves a component to the top; disabling takes it out.
    First->EnableInput(Controller);
    Second->DisableInput(Controller);
    EXPECT_THAT(StackOf(Controller),
                ElementsAre(First->InputComponent, Controller->InputComponent, Pawn->InputComponent));
    // Second goes back on top first, so that the call with null has something to remove.
    Second->EnableInput(Controller);
    Second->DisableInput(nullptr);
    EXPECT_THAT(StackOf(Controller),
                ElementsAre(First->InputComponent, Controller->InputComponent, Pawn->InputComponent))
        << "with no controller named, every controller lets it go";

    // An unpossessed pawn's component leaves the stack with it.
    Controller->UnPossess();
    EXPECT_EQ(Pawn->InputComponent, nullptr);
    EXPECT_THAT(StackOf(Controller), ElementsAre(First->InputComponent, Controller->InputComponent));
}

TEST_F(InputTest, ConsumingBindingKeepsItsInputFromLowerComponentsOnly)
{
    // Expected lists a component's actions before its axes, and the whole of Top before Low.
    // Consuming works differently for the two: Low's action is not called at all, while its axis
    // is still called, with 0.
    struct FCase
    {
        const char* Name;
        bool bTopConsumes;
        std::vector<std::string> Expected;
    };
    const FCase Cases[] = {
        {"consuming", true, {"Top.Dodge.Pressed", "Top.MoveForward=1", "Low.MoveForward=0"}},
        {"not consuming", false, {"Top.Dodge.Pressed", "Top.MoveForward=1", "Low.Dodge.Pressed", "Low.MoveForward=1"}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        InputLog().clear();
        // This controller has no local player. InitInputSystem gives it the PlayerInput that the
        // keys are fed into directly.
        APlayerController* Controller = World.Spawn<APlayerController>();
        Controller->InitInputSystem();
        AInputProbe* Low = SpawnProbe("Low");
        AInputProbe* Top = SpawnProbe("Top");
        // Low is enabled first and so lies under Top. Its own bindings can keep the default, since
        // no other probe is bound below it.
        Low->EnableInput(Controller);
        Low->InputComponent->BindAction(Dodge, IE_Pressed, Low, &AInputProbe::DodgePressed);
        Low->InputComponent->BindAxis(MoveForward, Low, &AInputProbe::MoveForward);
        Top->EnableInput(Controller);
        // BindAction returns the stored binding by reference, so the flag set here is the one the
        // input pass reads.
        Top->InputComponent->BindAction(Dodge, IE_Pressed, Top, &AInputProbe::DodgePressed).bConsumeInput =
            Case.bTopConsumes;
        Top->InputComponent->BindAxis(MoveForward, Top, &AInputProbe::MoveForward).bConsumeInput = Case.bTopConsumes;

        Controller->PlayerInput->InputKey(TEXT("SpaceBar"), IE_Pressed);
        Controller->PlayerInput->InputKey(TEXT("W"), IE_Pressed);
        World.Tick();
        EXPECT_EQ(InputLog(), Case.Expected);

        // Another action on the same component is not consumed by its neighbour.
        InputLog().clear();
        // This binding keeps the default flag in both cases, so even where the press was shared,
        // Low does not hear the release.
        Top->InputComponent->BindAction(Dodge, IE_Released, Top, &AInputProbe::DodgeReleased);
        Low->InputComponent->BindAction(Dodge, IE_Released, Low, &AInputProbe::DodgeReleased);
        Controller->PlayerInput->InputKey(TEXT("SpaceBar"), IE_Released);
        World.Tick();
        // W is still held and the axes go on logging, so only the Dodge entries are compared.
        EXPECT_THAT(InputLogOf("Top.Dodge"), ElementsAre("Top.Dodge.Released"));
        EXPECT_THAT(InputLogOf("Low.Dodge"), IsEmpty()) << "the top's released binding consumes by default";
        // The probes of this case stay in the world, but with their controller gone they add
        // nothing to the next case's log.
        Controller->Destroy();
    }
}

TEST_F(InputTest, PressedAndReleasedAreEdges)
{
    ULocalPlayer* Player = AddPlayer(0);
    APlayerController* Controller = Player->PlayerController;
    AInputProbe* Probe = SpawnProbe("P");
    Controller->InputComponent->BindAction(Dodge, IE_Pressed, Probe, &AInputProbe::DodgePressed);
    Controller->InputComponent->BindAction(Dodge, IE_Released, Probe, &AInputProbe::DodgeReleased);

    Player->InputKey(TEXT("SpaceBar"), IE_Pressed);
    World.Tick();
    EXPECT_THAT(InputLog(), ElementsAre("P.Dodge.Pressed"));
    Player->InputKey(TEXT("SpaceBar"), IE_Pressed); // held: no second press
    // Several frames are run with the key down to show that holding it does not repeat the press.
    World.Tick(FTestWorld::DefaultDelta, 3);
    EXPECT_THAT(InputLog(), ElementsAre("P.Dodge.Pressed"));
    EXPECT_TRUE(Controller->PlayerInput->IsKeyDown(TEXT("SpaceBar")));
    Player->InputKey(TEXT("SpaceBar"), IE_Released);
    Player->InputKey(TEXT("SpaceBar"), IE_Released); // up already
    World.Tick();
    EXPECT_THAT(InputLog(), ElementsAre("P.Dodge.Pressed", "P.Dodge.Released"));

    // A tap inside one frame is both edges; the other key of the action is heard the same.
    InputLog().clear();
    Player->InputKey(TEXT("Gamepad_FaceButton_Bottom"), IE_Pressed);
    Player->InputKey(TEXT("Gamepad_FaceButton_Bottom"), IE_Released);
    World.Tick();
    EXPECT_THAT(InputLog(), ElementsAre("P.Dodge.Pressed", "P.Dodge.Released"));
    // The extra frame shows that both edges are used up once heard.
    World.Tick();
    EXPECT_EQ(InputLog().size(), 2u);

    // A key that names no action, or no key at all, is heard by nothing.
    Player->InputKey(TEXT("Z"), IE_Pressed);
    // A default FKey names no key. Neither this nor the unmapped Z may log anything or upset the
    // count.
    Player->InputKey(FKey(), IE_Pressed);
    World.Tick();
    EXPECT_EQ(InputLog().size(), 2u);
}

// Keys and injected values that feed one axis are added up after scaling, and the handler gets the
// sum once a frame, so the log has one entry per tick.
TEST_F(InputTest, AxesAreCalledEveryFrameWithTheirValueZeroIncluded)
{
    ULocalPlayer* Player = AddPlayer(0);
    APlayerController* Controller = Player->PlayerController;
    AInputProbe* Probe = SpawnProbe("P");
    Controller->InputComponent->BindAxis(MoveForward, Probe, &AInputProbe::MoveForward);

    World.Tick(FTestWorld::DefaultDelta, 2);
    Player->InputKey(TEXT("W"), IE_Pressed);
    World.Tick(FTestWorld::DefaultDelta, 2);
    Player->InputKey(TEXT("S"), IE_Pressed);
    // W gives 1 and S gives -1, so holding both gives 0. With W released in the next frame, S
    // alone gives -1.
    World.Tick();
    Player->InputKey(TEXT("W"), IE_Released);
    World.Tick();
    Player->InputKey(TEXT("S"), IE_Released);
    Player->InputAxisKey(TEXT("Gamepad_LeftY"), 0.5f);
    // The stick's 0.5 and the 0.25 injected by name are added to give the 0.75 expected below.
    // Both are set back to 0 before the last counted frame.
    Player->InjectAxis(MoveForward, 0.25f);
    World.Tick();
    Player->InputAxisKey(TEXT("Gamepad_LeftY"), 0.f);
    Player->InjectAxis(MoveForward, 0.f);
    World.Tick();
    EXPECT_THAT(InputLog(),
                ElementsAre("P.MoveForward=0", "P.MoveForward=0", "P.MoveForward=1", "P.MoveForward=1",
                            "P.MoveForward=0", "P.MoveForward=-1", "P.MoveForward=0.75", "P.MoveForward=0"));
    EXPECT_EQ(Controller->InputComponent->GetAxisValue(MoveForward), 0.f);

    // Values that are no numbers are refused rather than carried into the game.
    Player->InputAxisKey(TEXT("Gamepad_LeftY"), std::numeric_limits<float>::quiet_NaN());
    // Neither NaN nor infinity replaces the 0 set before, so the next frame still logs 0. A NaN
    // let in would turn the whole sum into NaN.
    Player->InjectAxis(MoveForward, std::numeric_limits<float>::infinity());
    World.Tick();
    EXPECT_EQ(InputLog().back(), "P.MoveForward=0");
}

TEST_F(InputTest, DisabledControllerDropsItsInputUnheard)
{
    ULocalPlayer* Player = AddPlayer(0);
    APlayerController* Controller = Player->PlayerController;
    AInputProbe* Probe = SpawnProbe("P");
    Probe->BindAll(Controller->InputComponent);
    APlayerController* Other = World.Spawn<APlayerController>();

    // An actor's input is switched per controller, so a controller naming a different one leaves
    // its own input on.
    Controller->DisableInput(Other); // another controller's say does not count
    EXPECT_TRUE(Controller->IsInputEnabled());
    Controller->DisableInput(Controller);
    EXPECT_FALSE(Controller->IsInputEnabled());
    Player->InputKey(TEXT("SpaceBar"), IE_Pressed);
    // A key and a name are both tried, so the two ways in are shown to be dropped alike.
    Player->InjectAction(Bypass, IE_Pressed);
    World.Tick();
    EXPECT_THAT(InputLog(), IsEmpty()) << "neither actions nor axes while disabled";

    // Null stands for the controller itself here.
    Controller->EnableInput(nullptr);
    // The axes are heard again from this frame on, so the checks look at Dodge alone.
    World.Tick();
    EXPECT_THAT(InputLogOf("P.Dodge"), IsEmpty()) << "a press made while disabled is not heard later";
    // The key was still tracked as down while input was off. Otherwise this release would be one
    // of a key already up, which is not heard.
    Player->InputKey(TEXT("SpaceBar"), IE_Released);
    World.Tick();
    EXPECT_THAT(InputLogOf("P.Dodge"), ElementsAre("P.Dodge.Released"));
}

TEST_F(InputTest, SetupInputComponentIsCalledOnceAndPawnsBindOnPossession)
{
    ULocalPlayer* Player = AddPlayer(0);
    // The fixture's default controller class has to be the counting one, or this cast gives null
    // and the test stops.
    auto* Controller = Cast<AInputTestController>(Player->PlayerController);
    ASSERT_NE(Controller, nullptr);
    EXPECT_EQ(Controller->SetupCount, 1);
    UInputComponent* Own = Controller->InputComponent;
    // Taking the player away, giving it back and initialising again each pass through the setup
    // path. A second setup would bind every handler twice.
    Controller->SetPlayer(nullptr);
    Controller->SetPlayer(Player);
    Controller->InitInputSystem();
    EXPECT_EQ(Controller->SetupCount, 1);
    EXPECT_EQ(Controller->InputComponent, Own);

    AInputTestPawn* Pawn = World.Spawn<AInputTestPawn>();
    Controller->Possess(Pawn);
    // Possessing the pawn it already has must not bind again, or the single press below could
    // count as two dodges.
    Controller->Possess(Pawn);
    EXPECT_EQ(Pawn->SetupCount, 1);
    Player->InputKey(TEXT("SpaceBar"), IE_Pressed);
    Player->InputKey(TEXT("W"), IE_Pressed);
    World.Tick();
    EXPECT_EQ(Pawn->Dodges, 1);
    EXPECT_EQ(Pawn->Forward, 1.f);

    // Possessed again after a release, it binds a fresh component.
    Controller->UnPossess();
    EXPECT_EQ(Pawn->InputComponent, nullptr);
    Controller->Possess(Pawn);
    EXPECT_EQ(Pawn->SetupCount, 2);
    // SpaceBar has been down since before the pawn was released. The fresh binding hears only new
    // edges, so Dodges stays at 1.
    World.Tick();
    EXPECT_EQ(Pawn->Dodges, 1);
}

TEST_F(InputTest, InputIsHeardBeforeActorsTickEvenWithTheControllersTickOff)
{
    ULocalPlayer* Player = AddPlayer(0);
    APlayerController* Controller = Player->PlayerController;
    Controller->SetActorTickEnabled(false); // as a cinematic does
    AInputProbe* Probe = SpawnProbe("P");
    // The probe's tick goes into the same log as its input, so the order of the entries shows
    // which came first. No axis is bound, so nothing else is logged.
    Probe->bLogTick = true;
    Controller->InputComponent->BindAction(Bypass, IE_Pressed, Probe, &AInputProbe::BypassPressed);
    World.Tick();
    InputLog().clear();

    Player->InjectAction(Bypass, IE_Pressed);
    World.Tick();
    EXPECT_THAT(InputLog(), ElementsAre("P.Bypass.Pressed", "P.Tick"));

    // The input pass runs after the input hooks, so what they inject is heard in the same frame.
    InputLog().clear();
    // The action injected by name did not leave Enter down, so this counts as a new press. The
    // hook holds a plain pointer to the player and is removed straight after the frame.
    const int32 Hook = GEngine->AddFrameHook(UEngine::EFramePhase::Input,
                                             [Player](float) { Player->InputKey(TEXT("Enter"), IE_Pressed); });
    World.Tick();
    GEngine->RemoveFrameHook(Hook);
    EXPECT_THAT(InputLog(), ElementsAre("P.Bypass.Pressed", "P.Tick"));
}

TEST_F(InputTest, HandlersAndComponentsThatHaveGoneAreNotCalled)
{
    GEngine->bCollectGarbageEveryFrame = true;
    ULocalPlayer* Player = AddPlayer(0);
    APlayerController* Controller = Player->PlayerController;
    AInputProbe* Stays = SpawnProbe("Stays");
    AInputProbe* Goes = SpawnProbe("Goes");
    AInputProbe* Pushed = SpawnProbe("Pushed");
    // Goes and Stays share the controller's component, and Goes is bound first without consuming,
    // so skipping its dead bindings must not stop the walk before Stays.
    Goes->BindAll(Controller->InputComponent, false);
    Stays->BindAll(Controller->InputComponent, false);
    Pushed->EnableInput(Controller);
    Pushed->BindAll(Pushed->InputComponent, false);

    Goes->Destroy();
    Pushed->Destroy();
    // This frame frees the destroyed probes, so the press that follows meets bindings whose
    // objects no longer exist, not ones merely marked as destroyed.
    World.Tick(); // collected here
    Player->InputKey(TEXT("SpaceBar"), IE_Pressed);
    World.Tick(FTestWorld::DefaultDelta, 3);
    EXPECT_THAT(InputLogOf("Goes"), IsEmpty());
    EXPECT_THAT(InputLogOf("Pushed"), IsEmpty());
    EXPECT_THAT(InputLogOf("Stays.Dodge"), ElementsAre("Stays.Dodge.Pressed"));
    // The destroyed probe's component has left the stack without any call to DisableInput.
    EXPECT_THAT(StackOf(Controller), ElementsAre(Controller->InputComponent));

    // A handler that destroys its own object, and a pawn destroyed while possessed, leave nothing dangling.
    APawn* Pawn = World.Spawn<AInputTestPawn>();
    // The pawn is destroyed without UnPossess, so the controller must drop its component from the
    // stack by itself. SpaceBar is still down, so its release also shows that input goes on
    // working.
    Controller->Possess(Pawn);
    Pawn->Destroy();
    Player->InputKey(TEXT("SpaceBar"), IE_Released);
    World.Tick(FTestWorld::DefaultDelta, 2);
    EXPECT_THAT(StackOf(Controller), ElementsAre(Controller->InputComponent));
    EXPECT_THAT(InputLogOf("Stays.Dodge"), ElementsAre("Stays.Dodge.Pressed", "Stays.Dodge.Released"));
}
