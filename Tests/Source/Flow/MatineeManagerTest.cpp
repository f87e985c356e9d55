// The cinematic manager: what it publishes, its plays and directions with their restarts, the start and end it
// announces however the cinematic runs, its begin play, the skip that gathers the players and ends the cinematic,
// the freeze of the world's pawns and what the end gives back, the camera's lock, and the response that toggles a
// hurt box's cinematic. Frames run through the engine's loop with garbage collected every frame.
#include "CinematicTestTypes.h"

#include "Camera/CameraComponent.h"
#include "Combat/BaseHurtBox.h"
#include "Combat/CombatEvents.h"
#include "Combatants/Resurrection/Resurrection.h"
#include "EngineUtils.h"
#include "Flow/CinematicInfo.h"
#include "Flow/PlayerCameraController.h"
#include "Flow/TriggerMatinee.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Support/DelegateSpy.h"
#include "Support/ExpectedProperties.h"
#include "Support/LogReaders.h"

#include <algorithm>

namespace
{
// Looks the name up by index, which works because the enum's values count up from zero. The result
// has no enum prefix, as in "Matinee_Forward".
std::string Direction(EMatineePlayDirection D)
{
    return StaticEnum<EMatineePlayDirection>()->GetNameStringByIndex(static_cast<int32>(D)).ToUtf8();
}

// "forward 1.50", "reverse 0.00 stopped".
std::string Playback(const AMatineeActor* Cinematic)
{
    // The position is printed with three decimals, so a restart at 0.001 or 0.999 can be told from
    // 0.000 and 1.000. A paused cinematic is not marked as stopped, because it still counts as
    // playing.
    std::string Out = Cinematic->bReversePlayback ? "reverse " : "forward ";
    Out += FString::Printf(TEXT("%.3f"), Cinematic->InterpPosition).ToUtf8();
    if (!Cinematic->bIsPlaying)
        Out += " stopped";
    return Out;
}

// Keeps the screen messages about pawns in the order they were shown and drops the others, so
// unrelated messages cannot upset a comparison.
std::vector<std::string> PawnMessages()
{
    std::vector<std::string> Out;
    for (const std::string& Line : TestLogs::ScreenMessages())
        if (Line.find("pawns") != std::string::npos)
            Out.push_back(Line);
    return Out;
}
} // namespace

// One player and one frame already run are the common start. Tests make their managers through
// Manager when they want the events heard, and call AddManager directly when the spy's own
// bindings would get in the way.
class MatineeManagerTest : public CinematicFixture
{
protected:
    void SetUp() override
    {
        CinematicFixture::SetUp();
        // Messages left by an earlier test would otherwise be counted by PawnMessages.
        TestLogs::ClearAll();
        StartGame({0});
        Frames();
    }
    // A manager on a plain actor of its own, whose start and end the spy hears.
    UMatineeManager* Manager(AMatineeActor* Cinematic, const std::function<void(UMatineeManager*)>& Configure = {})
    {
        // Configure does its work inside AddManager, before begin play reads the settings. The spy
        // is bound after that, so it adds its bindings to those the manager made itself.
        UMatineeManager* Made = AddManager(SpawnMarker(FVector(0, 0, 0)), Cinematic, Configure);
        Spy.Watch(Made->OnMatineeStarted, TEXT("started"));
        Spy.Watch(Made->OnMatineeEnded, TEXT("ended"));
        return Made;
    }
    // Shared by the managers a test makes through Manager, and its lines do not say which one
    // spoke. A test with several cases clears it between them.
    FDelegateSpy Spy;
};

TEST_F(MatineeManagerTest, PublishesItsSettingsEventsAndFunctions)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    ExpectOwnProperties(UMatineeManager::StaticClass(),
                        {{"MatineeSequence", "AMatineeActor*", EditRW},
                         {"bRestartOnActivate", "bool", EditRW},
                         {"bActivateOnBegin", "bool", EditRW},
                         {"bLooping", "bool", EditRW},
                         {"bIsSkippable", "bool", EditRW},
                         {"DeactivateControllers", "bool", EditRW},
                         {"ContinuousDeactivation", "bool", EditRW},
                         {"PlaysBeforeDeactivate", "int32", EditRW},
                         {"PlayerSkipMoveDestination", "AActor*", EditRW},
                         {"TeleportDestinationOffset", "float", EditRW},
                         {"OnMatineeStarted", "FMatineeManagerMatineeActivitySignature", CPF_BlueprintAssignable},
                         {"OnMatineeEnded", "FMatineeManagerMatineeActivitySignature", CPF_BlueprintAssignable}});
    ExpectOwnProperties(UCinematicInfo::StaticClass(),
                        {{"Portrait", "UTexture2D*", EditRW}, {"Name", "FText", EditRW}});
    // The rows stand in the order in which the class lists its functions, since they are compared
    // by index. A return value counts as a parameter named ReturnValue.
    const struct
    {
        const char* Name;
        EFunctionFlags Flags;
        std::vector<const char*> Params;
    } Functions[] = {
        {"Play", FUNC_BlueprintCallable, {"Direction"}},
        {"Pause", FUNC_BlueprintCallable, {}},
        {"Stop", FUNC_BlueprintCallable, {}},
        {"Skip", FUNC_BlueprintCallable, {}},
        {"TeleportPlayers", FUNC_BlueprintCallable, {}},
        {"SetMatineeToEnd", FUNC_None, {}},
        {"IsPlaying", FUNC_BlueprintCallable, {"ReturnValue"}},
        {"PlayDirectionCurrent", FUNC_BlueprintCallable | FUNC_BlueprintPure, {"ReturnValue"}},
        {"CheckForMatineeStartOrEnd", FUNC_BlueprintCallable, {}},
        {"NotifyMatineeStarted", FUNC_None, {}},
        {"NotifyMatineeEnded", FUNC_None, {}},
        {"SetAllControllersActive", FUNC_BlueprintCallable | FUNC_Static, {"WorldReferenceObject", "setToActive"}},
    };
    const TArray<UFunction*>& Own = UMatineeManager::StaticClass()->GetOwnFunctions();
    // A fatal check, because the loop uses the same index for both lists and would read past the
    // table if the class had more functions.
    ASSERT_EQ(Own.Num(), static_cast<int32>(std::size(Functions)));
    for (int32 i = 0; i < Own.Num(); ++i)
    {
        SCOPED_TRACE(Functions[i].Name);
        EXPECT_EQ(Own[i]->GetName().ToUtf8(), Functions[i].Name);
        // Flags outside this mask are ignored. FUNC_Event is in it although no row has it, so a
        // function turned into an event would fail.
        constexpr EFunctionFlags Checked = FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Static | FUNC_Event;
        EXPECT_EQ(Own[i]->FunctionFlags() & Checked, Functions[i].Flags);
        std::vector<std::string> Params;
        for (const FProperty* Param : Own[i]->GetParameters())
            Params.push_back(Param->GetName().ToUtf8());
        EXPECT_EQ(Params, std::vector<std::string>(Functions[i].Params.begin(), Functions[i].Params.end()));
    }
    EXPECT_TRUE(UTriggerMatinee::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    // Forward, reverse, toggle and the bound Matinee_MAX, which counts as an entry of its own.
    EXPECT_EQ(StaticEnum<EMatineePlayDirection>()->NumEnums(), 4);

    const UMatineeManager* Defaults = UMatineeManager::StaticClass()->GetDefaultObject<UMatineeManager>();
    EXPECT_EQ(Defaults->PlaysBeforeDeactivate, 1);
    EXPECT_EQ(Defaults->TeleportDestinationOffset, 70.0f);
    EXPECT_EQ(Defaults->PlayDirection, EMatineePlayDirection::Matinee_Toggle);
    EXPECT_FALSE(Defaults->WasPlaying);
    EXPECT_TRUE(Defaults->PrimaryComponentTick.bCanEverTick);
    EXPECT_TRUE(Defaults->bWantsBeginPlay);
    EXPECT_FALSE(UCinematicInfo::StaticClass()->GetDefaultObject<UCinematicInfo>()->PrimaryComponentTick.bCanEverTick);
}

TEST_F(MatineeManagerTest, PlayUsesItsPlaysAndTakesItsDirection)
{
    using E = EMatineePlayDirection;
    // After has one text for each entry of Calls, taken right after that call, such as
    // "Matinee_Forward forward 1.000".
    struct FCase
    {
        const char* Name;
        int32 Plays;
        bool bRestart;
        std::vector<E> Calls;
        // After each call: the manager's direction and the cinematic.
        std::vector<std::string> After;
        int32 PlaysLeft;
    };
    // A toggle plays the opposite of the last direction, and a fresh manager, whose direction is
    // still Matinee_Toggle, plays forward. Three toggles therefore give forward, reverse, forward.
    // With no plays left even the direction stays as it was.
    const FCase Cases[] = {
        {"with the defaults a second play does nothing",
         1,
         false,
         {E::Matinee_Forward, E::Matinee_Reverse},
         {"Matinee_Forward forward 1.000", "Matinee_Forward forward 1.000"},
         0},
        {"three toggles play forward, reverse, forward",
         3,
         false,
         {E::Matinee_Toggle, E::Matinee_Toggle, E::Matinee_Toggle},
         {"Matinee_Forward forward 1.000", "Matinee_Reverse reverse 1.000", "Matinee_Forward forward 1.000"},
         0},
        {"no plays left does nothing", 0, false, {E::Matinee_Forward}, {"Matinee_Toggle forward 1.000 stopped"}, 0},
        {"a restart forward jumps just past the start",
         1,
         true,
         {E::Matinee_Forward},
         {"Matinee_Forward forward 0.001"},
         0},
        {"a restart in reverse jumps to 0.999 s and plays back from there",
         1,
         true,
         {E::Matinee_Reverse},
         {"Matinee_Reverse reverse 0.999"},
         0},
        {"a toggled restart in both directions",
         2,
         true,
         {E::Matinee_Toggle, E::Matinee_Toggle},
         {"Matinee_Forward forward 0.001", "Matinee_Reverse reverse 0.999"},
         0},
        {"the bound plays in reverse", 1, false, {E::Matinee_MAX}, {"Matinee_MAX reverse 1.000"}, 0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        AMatineeActor* Cinematic = SpawnCinematic();
        // Starting from 1 s separates the two ways of playing: a play without restart goes on at
        // 1.000, one with restart shows 0.001 or 0.999.
        Cinematic->SetPosition(1.f, true);
        UMatineeManager* Made = Manager(Cinematic,
                                        [&Case](UMatineeManager* M)
                                        {
                                            M->PlaysBeforeDeactivate = Case.Plays;
                                            M->bRestartOnActivate = Case.bRestart;
                                        });
        std::vector<std::string> After;
        // No frame runs between the calls, so the positions are the ones Play itself set and the
        // cinematic has not moved on.
        for (E Call : Case.Calls)
        {
            Made->Play(Call);
            After.push_back(Direction(Made->PlayDirectionCurrent()) + " " + Playback(Cinematic));
        }
        EXPECT_EQ(After, Case.After);
        EXPECT_EQ(Made->PlaysBeforeDeactivate, Case.PlaysLeft);
        // The managers of earlier cases live on and are heard by the spy. A cinematic still
        // playing would announce a start in the frames at the end, where silence is expected.
        Cinematic->Stop();
    }

    // Without a cinematic nothing happens, and no play is used.
    UMatineeManager* Bare = Manager(nullptr);
    Bare->Play(E::Matinee_Forward);
    Bare->Pause();
    Bare->Stop();
    Bare->Skip();
    Bare->SetMatineeToEnd();
    EXPECT_EQ(Bare->PlaysBeforeDeactivate, 1);
    EXPECT_EQ(Bare->PlayDirection, E::Matinee_Toggle);
    EXPECT_FALSE(Bare->IsPlaying());
    // The manager's own tick has to cope with the missing cinematic too, not just the direct calls
    // above.
    Frames(2);
    EXPECT_TRUE(Spy.Calls().IsEmpty());
}

TEST_F(MatineeManagerTest, PauseAndStopReachTheCinematic)
{
    AMatineeActor* Cinematic = SpawnCinematic();
    UMatineeManager* Made = Manager(Cinematic);
    Made->Play(EMatineePlayDirection::Matinee_Forward);
    Made->Pause();
    // Pausing sets a flag beside the playing one and leaves that alone, which is why IsPlaying
    // stays true until Stop.
    EXPECT_TRUE(Cinematic->bPaused);
    EXPECT_TRUE(Made->IsPlaying()) << "a paused cinematic still plays";
    Made->Stop();
    EXPECT_FALSE(Cinematic->bIsPlaying);
    EXPECT_FALSE(Made->IsPlaying());
}

TEST_F(MatineeManagerTest, StartsAndEndsAreAnnouncedHoweverTheCinematicRuns)
{
    // Start and End take both the manager and the cinematic, because some cases go through the
    // manager and others act on the cinematic behind its back.
    struct FCase
    {
        const char* Name;
        std::function<void(UMatineeManager*, AMatineeActor*)> Start;
        std::function<void(UMatineeManager*, AMatineeActor*)> End;
        // The end shows at the very next check, not only after the cinematic's own tick.
        bool bEndsAtOnce = false;
    };
    // Moving the position to 10 or to 0 leaves the cinematic playing until its own tick notices
    // the end, so those two cases end late. A stop, a destroyed cinematic and a cleared reference
    // are visible to the very next check.
    const FCase Cases[] = {
        {"the manager's play and stop",
         [](UMatineeManager* M, AMatineeActor*) { M->Play(EMatineePlayDirection::Matinee_Forward); },
         [](UMatineeManager* M, AMatineeActor*) { M->Stop(); }, true},
        {"the cinematic's own play, to its end", [](UMatineeManager*, AMatineeActor* C) { C->Play(); },
         [](UMatineeManager*, AMatineeActor* C) { C->SetPosition(10.f); }},
        {"a reverse play to its start", [](UMatineeManager*, AMatineeActor* C) { C->Reverse(); },
         [](UMatineeManager*, AMatineeActor* C) { C->SetPosition(0.f); }},
        {"a destroyed cinematic ends at once, before the collector runs",
         [](UMatineeManager*, AMatineeActor* C) { C->Play(); },
         [](UMatineeManager*, AMatineeActor* C) { C->Destroy(); }, true},
        {"a reference cleared by a script", [](UMatineeManager*, AMatineeActor* C) { C->Play(); },
         [](UMatineeManager* M, AMatineeActor*) { M->MatineeSequence = nullptr; }, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The previous case left its two lines in the shared spy, and its manager still exists but
        // has nothing more to announce.
        Spy.Clear();
        AMatineeActor* Cinematic = SpawnCinematic();
        UMatineeManager* Made = Manager(Cinematic);
        // The manager sees its cinematic idle once before the start, so that the start is a change
        // from not playing to playing.
        Frames();
        Case.Start(Made, Cinematic);
        // Starting broadcasts nothing by itself. The manager compares the playing state with
        // WasPlaying in its check and announces the difference.
        EXPECT_TRUE(Spy.Calls().IsEmpty()) << "announced by the next check";
        Frames();
        EXPECT_EQ(Spy.Lines(), std::vector<std::string>{"started()"});
        EXPECT_TRUE(Made->WasPlaying);
        Frames(10);
        Case.End(Made, Cinematic);
        // A check called by hand, with no frame in between: two calls if the end is already
        // visible, one if the cinematic must tick first.
        Made->CheckForMatineeStartOrEnd();
        EXPECT_EQ(Spy.Calls().Num(), Case.bEndsAtOnce ? 2 : 1);
        Frames(2);
        EXPECT_EQ(Spy.Lines(), (std::vector<std::string>{"started()", "ended()"}));
        EXPECT_FALSE(Made->WasPlaying);
        // WasPlaying now agrees with the cinematic, so further checks find no change and repeat
        // nothing.
        Frames(5);
        EXPECT_EQ(Spy.Calls().Num(), 2) << "each once";
    }
}

TEST_F(MatineeManagerTest, ALoopingCinematicNeverEndsNotEvenBySkipping)
{
    AMatineeActor* Cinematic = SpawnCinematic(1.f);
    UMatineeManager* Made = Manager(Cinematic,
                                    [](UMatineeManager* M)
                                    {
                                        M->bLooping = true;
                                        M->bIsSkippable = true;
                                    });
    EXPECT_TRUE(Cinematic->bLooping) << "given at begin play";
    Made->Play(EMatineePlayDirection::Matinee_Forward);
    // Long enough for the one-second cinematic to wrap several times, without an end being
    // announced at a wrap.
    Frames(200);
    Made->Skip();
    // The skip moves the cinematic after half a second, so the wait has to go well past that. The
    // move to the end counts as another wrap for a looping cinematic.
    Frames(60);
    EXPECT_TRUE(Cinematic->bIsPlaying);
    EXPECT_LT(Cinematic->InterpPosition, 1.f) << "the tick after the skip's move wrapped";
    EXPECT_EQ(Spy.Lines(), std::vector<std::string>{"started()"});
}

TEST_F(MatineeManagerTest, BeginPlayBindsItsNotificationsAndMayPlayTheCinematicDirectly)
{
    // AddManager is used here and below because Manager would bind the spy as well and change the
    // number of bindings.
    UMatineeManager* Bare = AddManager(SpawnMarker(FVector::ZeroVector), nullptr);
    EXPECT_EQ(Bare->OnMatineeStarted.NumBindings(), 0) << "nothing is bound without a cinematic";
    EXPECT_EQ(Bare->OnMatineeEnded.NumBindings(), 0);

    AMatineeActor* Cinematic = SpawnCinematic();
    UMatineeManager* Made =
        AddManager(SpawnMarker(FVector::ZeroVector), Cinematic, [](UMatineeManager* M) { M->bActivateOnBegin = true; });
    // A fatal check, because the next lines read the first entry of the invocation list.
    ASSERT_EQ(Made->OnMatineeStarted.NumBindings(), 1);
    EXPECT_EQ(Made->OnMatineeStarted.GetInvocationList()[0].GetFunctionName(), FName(TEXT("NotifyMatineeStarted")));
    EXPECT_EQ(Made->OnMatineeEnded.GetInvocationList()[0].GetFunctionName(), FName(TEXT("NotifyMatineeEnded")));
    EXPECT_TRUE(Cinematic->bIsPlaying);
    EXPECT_FALSE(Cinematic->bReversePlayback);
    // Begin play starts the cinematic itself and does not go through Play, so the count of plays
    // and the direction keep their defaults.
    EXPECT_EQ(Made->PlaysBeforeDeactivate, 1) << "the cinematic's own play uses none";
    EXPECT_EQ(Made->PlayDirection, EMatineePlayDirection::Matinee_Toggle);
}

// Four heroes, a marker and a running eight-second cinematic whose start has already frozen the
// pawns. The tests change one thing in this picture and then skip.
class MatineeSkipTest : public MatineeManagerTest
{
protected:
    void SetUp() override
    {
        // The grandparent's SetUp is called, not the parent's, which would start a game with a
        // single player before the one with four.
        CinematicFixture::SetUp();
        TestLogs::ClearAll();
        StartGame({0, 1, 2, 3});
        const ECharacterType Types[] = {ECharacterType::Princess, ECharacterType::Knight, ECharacterType::Assassin,
                                        ECharacterType::Golem};
        // The index is both the player and the place in Types, so player 0 is the Princess and
        // player 3 the Golem. They stand 500 apart and well away from the marker, so being moved
        // is plain to see.
        for (int32 i = 0; i < 4; ++i)
            Heroes.Add(SpawnHero(Types[i], FVector(500.f * i, 1000.f, 90.f), i));
        Marker = SpawnMarker(FVector(2000.f, -300.f, 90.f));
        Cinematic = SpawnCinematic(8.f);
        Skippable = Manager(Cinematic,
                            [this](UMatineeManager* M)
                            {
                                M->bIsSkippable = true;
                                M->DeactivateControllers = true;
                                M->PlayerSkipMoveDestination = Marker;
                            });
        Frames();
        // The play is asked for after the manager has run one frame idle. The two frames after it
        // let the manager's check notice the start and switch the pawns off.
        Skippable->Play(EMatineePlayDirection::Matinee_Forward);
        Frames(2);
    }
    TArray<ABasicPlayer*> Heroes;
    AActor* Marker = nullptr;
    AMatineeActor* Cinematic = nullptr;
    UMatineeManager* Skippable = nullptr;
};

TEST_F(MatineeSkipTest, ASkipGathersThePlayersStopsThemAndEndsTheCinematicHalfASecondLater)
{
    for (ABasicPlayer* Hero : Heroes)
    {
        EXPECT_EQ(TickState(Hero), "off") << "frozen by the start";
        // With their ticks off the heroes do not slow down by themselves, so the speed stays at
        // 300 until the skip's own timer clears it.
        Hero->GetCharacterMovement()->Velocity = FVector(300.f, 0.f, 0.f);
    }
    Skippable->Skip();
    // The sides follow the hero's type, at the default offset of 70. Around the marker at (2000,
    // -300, 90) the Princess stands at X 1930, the Knight at Y -370, the Assassin at Y -230 and
    // the Golem at X 2070.
    const FVector Sides[] = {FVector(-70, 0, 0), FVector(0, -70, 0), FVector(0, 70, 0), FVector(70, 0, 0)};
    for (int32 i = 0; i < 4; ++i)
        EXPECT_TRUE(Heroes[i]->GetActorLocation().Equals(Marker->GetActorLocation() + Sides[i], 0.01f))
            << Heroes[i]->GetActorLocation().ToString().ToUtf8();
    // The frame counts fit a step of about 1/60 s: one frame is about 0.017 s and falls short of
    // the 0.03 s timer, two make about 0.033 s and pass it.
    Frames();
    EXPECT_EQ(Heroes[0]->GetCharacterMovement()->Velocity.X, 300.f) << "stopped only 0.03 s after";
    Frames();
    for (ABasicPlayer* Hero : Heroes)
        EXPECT_EQ(Hero->GetCharacterMovement()->Velocity, FVector::ZeroVector);
    // That makes 28 frames since the skip, just short of half a second, so the cinematic must
    // still be near its beginning. Three more carry it past the timer.
    Frames(26);
    EXPECT_TRUE(Cinematic->bIsPlaying);
    EXPECT_LT(Cinematic->InterpPosition, 1.f);
    Frames(3);
    // The position is the full length of the cinematic, eight seconds, although it had played for
    // less than one.
    EXPECT_EQ(Cinematic->InterpPosition, 8.f);
    EXPECT_FALSE(Cinematic->bIsPlaying);
    // The manager announces the end in its own check, which may come after the cinematic's tick
    // within a frame; the extra frame makes sure it has run.
    Frames();
    EXPECT_EQ(Spy.Lines(), (std::vector<std::string>{"started()", "ended()"}));
    for (ABasicPlayer* Hero : Heroes)
        EXPECT_EQ(TickState(Hero), "on") << "released by the end";
    // The keys on the way to the end fired.
    std::vector<std::string> Keys;
    for (const FCinematicEventRecord& Record : World()->GetCinematicEventLog())
        Keys.push_back(Record.EventName.ToString().ToUtf8());
    EXPECT_EQ(Keys, (std::vector<std::string>{"A1", "A2", "A4"}));
}

TEST_F(MatineeSkipTest, APlayerOfNoPlayableTypeStandsOnTheMarkerAndEverySkipPlacesThemAgain)
{
    // The side is chosen by character type. This one matches none of the four, so no offset is
    // added and the hero lands on the marker itself.
    Heroes[2]->CharacterType = ECharacterType::Unassigned;
    Skippable->Skip();
    EXPECT_TRUE(Heroes[2]->GetActorLocation().Equals(Marker->GetActorLocation(), 0.01f));
    // Ten frames are enough for the stops at 0.03 s to run and too few for the jump at half a
    // second, so that the first skip's jump is still waiting when the second skip comes.
    Frames(10);
    Heroes[2]->SetActorLocation(FVector(0, 0, 90));
    // Counted just before the second skip, so the first skip's waiting jump is already included
    // and what is added belongs to the second.
    const int32 Timers = World()->GetTimerManager().NumTimers();
    Skippable->Skip();
    EXPECT_TRUE(Heroes[2]->GetActorLocation().Equals(Marker->GetActorLocation(), 0.01f)) << "placed again";
    EXPECT_EQ(World()->GetTimerManager().NumTimers(), Timers + 1 + 4) << "a jump of its own, and the four stops";
    // Both jumps come due in this time. The first one ends the cinematic, and the second must not
    // make the end be announced again.
    Frames(40);
    EXPECT_FALSE(Cinematic->bIsPlaying);
    EXPECT_EQ(Spy.Count(TEXT("ended")), 1);
}

TEST_F(MatineeSkipTest, ASkipWithoutAMarkerMovesNobodyButStillEnds)
{
    Skippable->PlayerSkipMoveDestination = nullptr;
    const FVector Before = Heroes[0]->GetActorLocation();
    Skippable->Skip();
    // Half a second and a little more, so the jump has happened even though nobody was placed.
    Frames(32);
    EXPECT_EQ(Heroes[0]->GetActorLocation(), Before);
    EXPECT_FALSE(Cinematic->bIsPlaying);
}

TEST_F(MatineeSkipTest, ASkipOfACinematicThatDoesNotPlayOrIsNotSkippableDoesNothing)
{
    struct FCase
    {
        const char* Name;
        std::function<void()> Arrange;
    };
    // The destroyed cinematic has to come last, since the lines at the end of the loop can undo
    // the other three cases but not this one.
    const FCase Cases[] = {
        {"not skippable", [this] { Skippable->bIsSkippable = false; }},
        {"stopped", [this] { Cinematic->Stop(); }},
        {"no cinematic", [this] { Skippable->MatineeSequence = nullptr; }},
        {"a destroyed cinematic", [this] { Cinematic->Destroy(); }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Case.Arrange();
        const FVector Before = Heroes[1]->GetActorLocation();
        const int32 Timers = World()->GetTimerManager().NumTimers();
        // No frame runs inside the loop, so the collector has not taken the destroyed cinematic
        // and its position can still be read after the skip.
        const float Position = Cinematic->InterpPosition;
        Skippable->Skip();
        EXPECT_EQ(Heroes[1]->GetActorLocation(), Before);
        // A skip that works adds a jump and the stops, so an unchanged number of timers shows that
        // nothing was put off until later.
        EXPECT_EQ(World()->GetTimerManager().NumTimers(), Timers);
        EXPECT_EQ(Cinematic->InterpPosition, Position);
        // Back as it was for the next case.
        Skippable->bIsSkippable = true;
        Skippable->MatineeSequence = Cinematic;
        // The stopped case needs the cinematic playing again, or the cases after it would pass
        // merely because nothing was playing.
        if (IsValid(Cinematic))
            Cinematic->Play();
    }
}

TEST_F(MatineeManagerTest, SkippingAReversePlayEndsItAtItsStart)
{
    // Moved to the far end, as written, a reverse play would start over there and play backwards again.
    AMatineeActor* Cinematic = SpawnCinematic();
    UMatineeManager* Made = Manager(Cinematic, [](UMatineeManager* M) { M->bIsSkippable = true; });
    // Three seconds in, a reverse play would need about three seconds to reach its start by
    // itself. The 31 frames below are little more than half a second, so the early end is the
    // skip's doing.
    Cinematic->SetPosition(3.f, true);
    Made->Play(EMatineePlayDirection::Matinee_Reverse);
    Frames(2);
    Made->Skip();
    Frames(31);
    EXPECT_EQ(Playback(Cinematic), "reverse 0.000 stopped");
    std::vector<std::string> Keys;
    for (const FCinematicEventRecord& Record : World()->GetCinematicEventLog())
        Keys.push_back(Record.EventName.ToString().ToUtf8() + (Record.bReverse ? " back" : ""));
    // The keys between the position and the start fire in descending order and are marked as
    // reversed, so the cinematic passed over them on its way back.
    EXPECT_EQ(Keys, (std::vector<std::string>{"A2 back", "A1 back", "A0 back"})) << "not a jump";
    Frames();
    EXPECT_EQ(Spy.Lines(), (std::vector<std::string>{"started()", "ended()"}));
}

TEST_F(MatineeManagerTest, AFreezeGoesOnPastAHiddenPawn)
{
    // An enemy a mission section hid comes first in the actor order; as written it would end the walk there.
    ACinematicTestPawn* Hidden = SpawnPawn();
    Hidden->SetActorHiddenInGame(true);
    ACinematicTestPawn* Later = SpawnPawn();
    // Later is the pawn with a controller and Last the one without, so both kinds come after the
    // hidden pawn in the walk.
    Controller(0)->Possess(Later);
    AddPart(Controller(0));
    ACinematicTestPawn* Last = SpawnPawn();
    AMatineeActor* Cinematic = SpawnCinematic();
    Manager(Cinematic, [](UMatineeManager* M) { M->DeactivateControllers = true; });
    Frames();
    // Messages from the setup frames would otherwise stand before the two expected ones.
    TestLogs::ClearAll();
    Cinematic->Play();
    Frames();
    EXPECT_EQ(TickState(Hidden), "on");
    EXPECT_EQ(TickState(Later), "off");
    EXPECT_EQ(TickState(Last), "off");
    EXPECT_EQ(TickState(Controller(0)), "off") << "the player's controller, through its pawn";
    Cinematic->Stop();
    Frames();
    EXPECT_EQ(TickState(Later), "on");
    // Both directions use the same wording, so the lines differ in their number alone: three pawns
    // were visited at the start, and the two that had been switched off were switched on at the
    // end.
    EXPECT_EQ(TickState(Controller(0)), "on");
    // Every pawn visited on the way in, the hidden one too; those switched on on the way out.
    EXPECT_EQ(PawnMessages(), (std::vector<std::string>{"Disabling 3 pawns", "Disabling 2 pawns"}));

    // The scripts' walk goes past it too, and remembers nothing.
    TestLogs::ClearAll();
    // Switched off by the test and not by a manager. The static function has no list of what was
    // on before, unlike the end of a cinematic, so it switches this pawn on.
    Later->SetActorTickEnabled(false);
    // Last serves just as the object from which the world is found; the walk covers that world's
    // pawns and not this one alone.
    UMatineeManager::SetAllControllersActive(Last, true);
    EXPECT_EQ(TickState(Later), "on") << "it switches on what was off before, too";
    UMatineeManager::SetAllControllersActive(Last, false);
    EXPECT_EQ(TickState(Hidden), "on");
    EXPECT_EQ(TickState(Later), "off");
    EXPECT_EQ(TickState(Last), "off");
    // Without an object there is no world to walk. The missing third message below shows that the
    // call did nothing.
    UMatineeManager::SetAllControllersActive(nullptr, true);
    EXPECT_EQ(PawnMessages(), (std::vector<std::string>{"Disabling 3 pawns", "Disabling 3 pawns"}));
}

TEST_F(MatineeManagerTest, TheEndSwitchesOnOnlyWhatTheStartSwitchedOff)
{
    // Three starting states: a pawn whose own tick is off, one whose part is off, and one fully
    // on. A release that switched on everything would change the first two.
    ACinematicTestPawn* Asleep = SpawnPawn();
    Asleep->SetActorTickEnabled(false);
    ACinematicTestPawn* PartOff = SpawnPawn();
    PartOff->Part->SetComponentTickEnabled(false);
    ACinematicTestPawn* Awake = SpawnPawn();
    AMatineeActor* Cinematic = SpawnCinematic();
    // A manager on a pawn keeps ticking, so it sees its cinematic end.
    UMatineeManager* OnAPawn =
        AddManager(Awake, Cinematic, [](UMatineeManager* M) { M->DeactivateControllers = true; });
    Frames();
    Cinematic->Play();
    Frames();
    // The pawn and its part are off but the manager's own component on it still ticks, which
    // TickState reports as mixed.
    EXPECT_EQ(TickState(Awake), "mixed");
    EXPECT_TRUE(OnAPawn->IsComponentTickEnabled());
    EXPECT_FALSE(Awake->Part->IsComponentTickEnabled());
    EXPECT_TRUE(OnAPawn->HoldsFrozen(Awake));
    // Asleep was already off when the freeze came, so its own tick was not recorded. Its part was
    // on, is switched off with the rest and comes back at the end.
    EXPECT_FALSE(OnAPawn->HoldsFrozen(Asleep));
    // Long enough for the cinematic to play to its end by itself, so the release follows a natural
    // end and not a Stop.
    Frames(300);
    EXPECT_FALSE(Cinematic->bIsPlaying);
    EXPECT_EQ(TickState(Awake), "on");
    // The list is emptied by the release, so a later end cannot switch on something that was put
    // to sleep in the meantime.
    EXPECT_EQ(OnAPawn->NumFrozenTicks(), 0) << "forgotten";
    EXPECT_FALSE(Asleep->IsActorTickEnabled()) << "off before, off after";
    EXPECT_TRUE(Asleep->Part->IsComponentTickEnabled());
    EXPECT_TRUE(PartOff->IsActorTickEnabled());
    EXPECT_FALSE(PartOff->Part->IsComponentTickEnabled());
}

TEST_F(MatineeManagerTest, AContinuousFreezeCatchesPawnsSpawnedDuringTheCinematic)
{
    AMatineeActor* Cinematic = SpawnCinematic();
    UMatineeManager* Made = Manager(Cinematic,
                                    [](UMatineeManager* M)
                                    {
                                        M->DeactivateControllers = true;
                                        M->ContinuousDeactivation = true;
                                    });
    Frames();
    Made->Play(EMatineePlayDirection::Matinee_Forward);
    Frames();
    ACinematicTestPawn* Arrival = SpawnPawn();
    Frames();
    EXPECT_EQ(TickState(Arrival), "off");
    // One that something else switches on is caught again, and remembered once.
    Arrival->SetActorTickEnabled(true);
    const int32 Held = Made->NumFrozenTicks();
    Frames();
    EXPECT_FALSE(Arrival->IsActorTickEnabled());
    // An unchanged count shows that the same tick was switched off again without a second entry.
    EXPECT_EQ(Made->NumFrozenTicks(), Held);
    Made->Stop();
    Frames();
    EXPECT_EQ(TickState(Arrival), "on");

    // Without the continuous switch a late arrival is left alone.
    Made->ContinuousDeactivation = false;
    // The first play used up the default of one, so without a refill the next Play would do
    // nothing and the late pawn would stay on for the wrong reason.
    Made->PlaysBeforeDeactivate = 1;
    Made->Play(EMatineePlayDirection::Matinee_Forward);
    Frames();
    ACinematicTestPawn* Late = SpawnPawn();
    // Late was spawned after the frame in which the start was announced. With the continuous
    // switch off, that frame's walk was the only one.
    Frames(2);
    EXPECT_EQ(TickState(Late), "on");
}

TEST_F(MatineeManagerTest, ADeadPlayerStaysFrozenAndOneWhoDiesDuringTheCinematicComesBackAsUsual)
{
    ABasicPlayer* Fallen = SpawnHero(ECharacterType::Knight, FVector(0, 300, 90), -1, Revivable);
    ABasicPlayer* Standing = SpawnHero(ECharacterType::Golem, FVector(0, -300, 90), -1, Revivable);
    AMatineeActor* Cinematic = SpawnCinematic(2.f);
    Manager(Cinematic, [](UMatineeManager* M) { M->DeactivateControllers = true; });
    Frames();
    // Dead before the start: this player's tick is already off when the freeze walks the pawns, so
    // it is not remembered and the end leaves it alone.
    Fallen->HurtBox->KillHurtBox();
    Fallen->FindComponentByClass<UResurrection>()->PlayerDeathSetup(false);
    Frames();
    EXPECT_FALSE(Fallen->IsActorTickEnabled());
    Cinematic->Play();
    Frames();
    // Dies during the cinematic: its resurrection freezes its hurt box.
    Standing->HurtBox->KillHurtBox();
    Standing->FindComponentByClass<UResurrection>()->PlayerDeathSetup(false);
    // A little more than the two seconds of the cinematic, so its end and release have run while
    // the players are still dead.
    Frames(130);
    ASSERT_FALSE(Cinematic->bIsPlaying);
    EXPECT_FALSE(Fallen->IsActorTickEnabled()) << "dead before the cinematic: its resurrection brings it back";
    EXPECT_TRUE(Standing->IsActorTickEnabled()) << "the cinematic had switched it off, so its end switches it on";
    EXPECT_FALSE(Standing->HurtBox->IsActorTickEnabled()) << "its resurrection's freeze";
    EXPECT_TRUE(Standing->HurtBox->Dead);
    // Both come back as usual: the cinematic held their countdowns for its two seconds.
    Frames(260);
    EXPECT_FALSE(Fallen->HurtBox->Dead);
    EXPECT_FALSE(Standing->HurtBox->Dead);
    EXPECT_TRUE(Fallen->IsActorTickEnabled());
    EXPECT_TRUE(Standing->HurtBox->IsActorTickEnabled());
}

TEST_F(MatineeManagerTest, KillingWhatCarriesAPlayingManagerReleasesThePawnsSilently)
{
    ACinematicTestPawn* Pawn = SpawnPawn();
    Controller(0)->Possess(Pawn);
    AddPart(Controller(0));
    // The manager sits on a hurt box, whose death destroys it together with its components while
    // the cinematic is still playing.
    ABaseHurtBox* Carrier = SpawnTarget(FVector(0, 0, 2000));
    AMatineeActor* Cinematic = SpawnCinematic();
    UMatineeManager* Made = AddManager(Carrier, Cinematic, [](UMatineeManager* M) { M->DeactivateControllers = true; });
    Spy.Watch(Made->OnMatineeEnded, TEXT("ended"));
    Frames();
    Cinematic->Play();
    Frames();
    ASSERT_EQ(TickState(Pawn), "off");
    Carrier->KillHurtBox();
    EXPECT_TRUE(Carrier->IsActorBeingDestroyed());
    // Checked with no frame after the kill, so the pawns were released during the destruction
    // itself. No tick of the manager is left that could do it later.
    EXPECT_EQ(TickState(Pawn), "on");
    EXPECT_EQ(TickState(Controller(0)), "on");
    // Frames are given in case an end is still to be announced. The start went unheard, because
    // the spy watches the end alone here.
    Frames(3);
    EXPECT_TRUE(Spy.Calls().IsEmpty()) << "no end is announced";
}

TEST_F(MatineeManagerTest, TheSharedCameraIsLockedAndUnlockedByEveryManagerThatExistedAtItsBeginPlay)
{
    // The script class adds a camera component that the plain class lacks. The lensless one
    // spawned below comes from the plain class and is not bound to any manager's events.
    UClass* CameraClass =
        FScriptClassBuilder(TEXT("BP_LockedCamera"), APlayerCameraController::StaticClass())
            .Construction(
                [](APlayerCameraController* Self)
                {
                    Self->SetRootComponent(Self->CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
                    Self->CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"))->AttachTo(Self->GetRootComponent());
                })
            .Build();
    AMatineeActor* Cinematic = SpawnCinematic();
    // The order of creation is the point: the camera looks for managers at its begin play, finds
    // this one, and cannot find the one made after it.
    UMatineeManager* Early = Manager(Cinematic);
    auto* Camera =
        World()->SpawnActor<APlayerCameraController>(CameraClass, FVector::ZeroVector, FRotator::ZeroRotator);
    auto* Lensless = World()->SpawnActor<APlayerCameraController>(FVector::ZeroVector, FRotator::ZeroRotator);
    AMatineeActor* LateCinematic = SpawnCinematic();
    UMatineeManager* Late = Manager(LateCinematic);
    // The start calls DisableActorLock and the end EnableActorLock, so the lock is off exactly
    // while the cinematic plays.
    EXPECT_TRUE(Early->OnMatineeStarted.Contains(Camera, FName(TEXT("DisableActorLock"))));
    EXPECT_TRUE(Early->OnMatineeEnded.Contains(Camera, FName(TEXT("EnableActorLock"))));
    EXPECT_FALSE(Early->OnMatineeStarted.Contains(Lensless, FName(TEXT("DisableActorLock"))));
    EXPECT_FALSE(Late->OnMatineeStarted.Contains(Camera, FName(TEXT("DisableActorLock"))));

    Frames();
    Cinematic->Play();
    Frames();
    EXPECT_FALSE(Camera->ActorLock);
    Cinematic->Stop();
    Frames();
    EXPECT_TRUE(Camera->ActorLock);
    LateCinematic->Play();
    Frames();
    EXPECT_TRUE(Camera->ActorLock) << "made after the camera's begin play, so not bound";

    Camera->Destroy();
    EXPECT_FALSE(Early->OnMatineeStarted.Contains(Camera, FName(TEXT("DisableActorLock"))));
    EXPECT_FALSE(Early->OnMatineeEnded.Contains(Camera, FName(TEXT("EnableActorLock"))));
    // The camera takes out its own bindings when it is destroyed and must leave the manager's in
    // place.
    EXPECT_TRUE(Early->OnMatineeStarted.Contains(Early, FName(TEXT("NotifyMatineeStarted"))));
    LateCinematic->Stop();
    Frames(2);
}

TEST_F(MatineeManagerTest, EveryHitOnAHurtBoxCarryingAManagerTogglesItsCinematic)
{
    ABaseHurtBox* Door = SpawnTarget(FVector(0, 0, 3000));
    // The effect stays on the hurt box, so one response answers every attack taken and the number
    // of plays is what finally stops it.
    Door->EffectQueue.AddEffect(MakePermanentEffect(ECombatEventType::AttackTaken, TriggerMatineeClass));
    AMatineeActor* Cinematic = SpawnCinematic(1.f);
    // Three plays against four hits: forward, reverse, forward, then nothing. The fourth hit
    // leaves the direction at forward and the cinematic stopped.
    UMatineeManager* Made = AddManager(Door, Cinematic, [](UMatineeManager* M) { M->PlaysBeforeDeactivate = 3; });
    ABaseHurtBox* Attacker = SpawnAttacker();
    Frames();
    std::vector<std::string> Seen;
    for (int32 i = 0; i < 4; ++i)
    {
        Hit(Door, Attacker);
        Frames();
        Seen.push_back(Direction(Made->PlayDirection) + (Cinematic->bIsPlaying ? " playing" : " stopped"));
        // At about 1/60 s a frame, 90 frames are a second and a half, so the one-second cinematic
        // has finished before the next hit toggles it.
        Frames(90);
    }
    EXPECT_EQ(Seen, (std::vector<std::string>{"Matinee_Forward playing", "Matinee_Reverse playing",
                                              "Matinee_Forward playing", "Matinee_Forward stopped"}))
        << "three plays, then none left";
    EXPECT_EQ(Made->PlaysBeforeDeactivate, 0);

    // An event without a hurt box, or on one without a manager, is passed over.
    UTriggerMatinee* Response = NewObject<UTriggerMatinee>(Door, TriggerMatineeClass);
    // Three ways of having nothing to toggle: no event, an event without a hurt box, and a hurt
    // box without a manager. The calls have to return without touching a null pointer.
    Response->Respond(nullptr, Door);
    UCombatEvent* Event = NewObject<UCombatEventAttackTaken>();
    Response->Respond(Event, Door);
    Event->HurtBox = Attacker;
    Response->Respond(Event, Door);
}

TEST_F(MatineeManagerTest, BypassSkipsTheManagersOfEveryWorld)
{
    // A second world beside the fixture's own, with its own actors and timers, and begun before
    // the manager is registered in it.
    UWorld* Elsewhere = UWorld::CreateWorld(EWorldType::Game, true);
    Elsewhere->BeginPlay();
    AMatineeActor* Far = Elsewhere->SpawnActor<AMatineeActor>();
    Far->MatineeLength = 4.f;
    UMatineeManager* FarManager = NewObject<UMatineeManager>(Elsewhere->SpawnActor<AActor>());
    // The settings come before RegisterComponent, since in a world already in play registering
    // leads to begin play, which reads them.
    FarManager->MatineeSequence = Far;
    FarManager->bIsSkippable = true;
    FarManager->RegisterComponent();
    AMatineeActor* Near = SpawnCinematic();
    Manager(Near, [](UMatineeManager* M) { M->bIsSkippable = true; });
    Far->Play();
    Near->Play();
    Frames();
    // The controller belongs to the fixture's world, yet the call must reach the manager in the
    // other one too.
    Controller(0)->SkipMatinee();
    // The jump waits half a second on a timer, so both worlds have to tick for this long before
    // either cinematic stops.
    Frames(32);
    EXPECT_FALSE(Near->bIsPlaying);
    EXPECT_FALSE(Far->bIsPlaying);
    EXPECT_EQ(Far->InterpPosition, 4.f);
    // The fixture did not make this world, so the test removes it itself.
    Elsewhere->DestroyWorld();
}

// Native listeners (the account of play) hear a Play that plays, each walk that switched pawns off (a continuous
// freeze's later arrivals too) and the end's release, and a skip with the players it placed; nothing for a Play or
// a skip that does nothing, nor for a walk that found nothing new.
TEST_F(MatineeManagerTest, NativeListenersHearItsPlaysFreezesReleasesAndSkips)
{
    AMatineeActor* Cinematic = SpawnCinematic(8.f);
    AActor* Marker = SpawnMarker(FVector(0.f, 0.f, 90.f));
    const ABasicPlayer* Hero = SpawnHero(ECharacterType::Knight, FVector(500.f, 0.f, 90.f), 0);
    ASSERT_NE(Hero, nullptr);
    UMatineeManager* Made = Manager(Cinematic,
                                    [Marker](UMatineeManager* M)
                                    {
                                        M->bIsSkippable = true;
                                        M->DeactivateControllers = true;
                                        M->ContinuousDeactivation = true;
                                        M->PlayerSkipMoveDestination = Marker;
                                    });
    // The listeners write into one list, so the comparison at the end checks the order of the
    // events as well as their number.
    std::vector<std::string> Heard;
    Made->OnPlayAsked.AddLambda([&](UMatineeManager*) { Heard.push_back("play"); });
    Made->OnPawnsFrozen.AddLambda([&](UMatineeManager*, int32 Pawns)
                                  { Heard.push_back("frozen " + std::to_string(Pawns)); });
    Made->OnPawnsReleased.AddLambda([&](UMatineeManager*, int32 Pawns)
                                    { Heard.push_back("released " + std::to_string(Pawns)); });
    Made->OnSkipped.AddLambda(
        [&](UMatineeManager*, const TArray<ABasicPlayer*>& Placed)
        { Heard.push_back("skipped " + (Placed.Num() ? Placed[0]->GetName().ToUtf8() : std::string("nobody"))); });
    Frames();
    // The game may have pawns besides the hero, so the expected number is counted and not written
    // down.
    int32 Pawns = 0;
    for (TActorIterator<APawn> It(World()); It; ++It)
        ++Pawns;
    // Nothing plays yet, so this skip must go unheard. The second Play below is unheard as well,
    // since the first used the default single play.
    Made->Skip();
    Made->Play(EMatineePlayDirection::Matinee_Forward);
    Made->Play(EMatineePlayDirection::Matinee_Forward);
    Frames(2);
    // The continuous walk runs in every frame but speaks up only when it switches something off,
    // so this arrival adds a single "frozen 1".
    SpawnPawn(FVector(0.f, 800.f, 100.f));
    Frames(2);
    Made->Skip();
    // The time covers the half-second jump, the end and the release, which counts the pawns of the
    // start and the arrival together: with two at the start it says "released 3".
    Frames(40);
    EXPECT_EQ(Heard, (std::vector<std::string>{"play", "frozen " + std::to_string(Pawns), "frozen 1",
                                               "skipped " + Hero->GetName().ToUtf8(),
                                               "released " + std::to_string(Pawns + 1)}));
}
