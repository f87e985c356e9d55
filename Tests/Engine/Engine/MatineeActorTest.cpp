// The cinematic actor: play and reverse with their restarts at either end, pause, stop, looping, the position held
// to the length, keys fired in the direction of a move but never by a jump, the stop on the tick after the end, the
// clock on game time, cinematic mode entered and left on every player controller, and its end of play.
#include "Matinee/MatineeActor.h"
#include "Engine/Texture2D.h"
#include "GameFramework/HUD.h"
#include "GameFramework/PlayerController.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

// A player controller that notes each cinematic mode call as a short text and still carries it
// out, so tests can check both the calls and their effect on the HUD and the input.
class ACinematicModeCounter : public APlayerController
{
    REFLECTED_CLASS(ACinematicModeCounter, APlayerController)
public:
    void ClientSetCinematicMode_Implementation(bool bIn, bool bMovement, bool bTurning, bool bHUD) override
    {
        // Words follow a fixed order and absent switches add nothing: entering with movement and
        // HUD gives "in move hud", leaving with the HUD alone gives "out hud".
        Calls.push_back(std::string(bIn ? "in" : "out") + (bMovement ? " move" : "") + (bTurning ? " look" : "") +
                        (bHUD ? " hud" : ""));
        // Without the base version the HUD would stay visible and input would not be ignored, and
        // the tests read both from the controller.
        Super::ClientSetCinematicMode_Implementation(bIn, bMovement, bTurning, bHUD);
    }
    // Oldest call first; tests compare the whole list, so a repeated call shows up as well as a
    // missing one.
    std::vector<std::string> Calls;
};

void ACinematicModeCounter::Reflect(FClassBuilder&) {}

namespace
{
// The usual frame in these tests. Half a second is exact in binary, so adding up frames brings no
// rounding error to the positions.
constexpr float Half = 0.5f;

// Four seconds with keys at 0, 1, 2 and the very end.
AMatineeActor* SpawnCinematic(FTestWorld& World, float Length = 4.f)
{
    AMatineeActor* Cinematic = World.Spawn<AMatineeActor>();
    // The keys below stay at their times whatever the length is: with a length of 1, A2 and A4 lie
    // beyond the end and can't be reached.
    Cinematic->MatineeLength = Length;
    for (const auto& [Time, Name] : {std::pair{0.f, TEXT("A0")}, std::pair{1.f, TEXT("A1")}, std::pair{2.f, TEXT("A2")},
                                     std::pair{4.f, TEXT("A4")}})
        Cinematic->EventKeys.Add(FMatineeEventKey{Time, FName(Name)});
    return Cinematic;
}

// The fired keys' names, oldest first, as the delegate heard them.
struct FKeyListener
{
    // The delegate keeps this listener's address, so the listener must stay where it is for as
    // long as the cinematic can fire.
    explicit FKeyListener(AMatineeActor* Cinematic)
    {
        Cinematic->OnEventFired.AddLambda(
            [this](AMatineeActor*, FName Name)
            {
                // The space goes in front of later names, so two keys read "A1 A2" with nothing
                // before or after.
                if (!Heard.empty())
                    Heard += ' ';
                Heard += Name.ToString().ToUtf8();
            });
    }
    std::string Heard;
};
} // namespace

TEST(MatineeActorTest, PlaysReversesPausesStopsLoopsAndFiresTheKeysPassed)
{
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const float Inf = std::numeric_limits<float>::infinity();
    struct FCase
    {
        const char* Name;
        // Acts on the cinematic; Tick(Seconds) runs frames of half a second.
        std::function<void(AMatineeActor*, const std::function<void(float)>& Tick)> Act;
        float Position;
        // The state expected after Act. Playing and paused are separate flags: a paused cinematic
        // has both set, and one that stopped after a reverse keeps its reverse flag.
        bool bPlaying, bReverse, bPaused;
        const char* Fired;
    };
    // A move fires the keys after its start up to and including its end, so a play from 0 doesn't
    // fire A0. Looping for 5.5 seconds is 11 frames: the first 8 reach 4 and fire A1 A2 A4, the
    // other 3 go on from 0 to 1.5 and fire A1 again, the wrap itself firing nothing. Reversing
    // from 0 first jumps to 4 without a key, so one second leaves it at 3. Playing to 1.5 and back
    // to 0.5 passes A1 twice.
    const FCase Cases[] = {
        {"play moves forward on game time", [](AMatineeActor* M, auto& Tick) { M->Play(), Tick(1.5f); }, 1.5f, true,
         false, false, "A1"},
        {"a play from the very end starts again at 0 without keys",
         [](AMatineeActor* M, auto& Tick) { M->SetPosition(4.f, true), M->Play(), Tick(0.5f); }, 0.5f, true, false,
         false, ""},
        {"a second play while playing forward does nothing",
         [](AMatineeActor* M, auto& Tick) { M->Play(), Tick(1.f), M->Play(), Tick(0.5f); }, 1.5f, true, false, false,
         "A1"},
        {"a reverse from 0 starts again at the length", [](AMatineeActor* M, auto& Tick) { M->Reverse(), Tick(1.f); },
         3.f, true, true, false, ""},
        {"reverse passes its keys backwards and stops at 0",
         [](AMatineeActor* M, auto& Tick) { M->SetPosition(3.f, true), M->Reverse(), Tick(4.f); }, 0.f, false, true,
         false, "A2 A1 A0"},
        {"pause keeps the playing flag and stops the clock",
         [](AMatineeActor* M, auto& Tick) { M->Play(), Tick(1.f), M->Pause(), Tick(1.f); }, 1.f, true, false, true,
         "A1"},
        {"play resumes a paused play",
         [](AMatineeActor* M, auto& Tick) { M->Play(), Tick(0.5f), M->Pause(), Tick(1.f), M->Play(), Tick(1.5f); }, 2.f,
         true, false, false, "A1 A2"},
        {"reverse turns a paused forward play back where it is",
         [](AMatineeActor* M, auto& Tick) { M->Play(), Tick(1.5f), M->Pause(), M->Reverse(), Tick(1.f); }, 0.5f, true,
         true, false, "A1 A1"},
        {"play turns a reverse play forward where it is",
         [](AMatineeActor* M, auto& Tick)
         { M->SetPosition(2.f, true), M->Reverse(), Tick(0.5f), M->Play(), Tick(1.f); },
         2.5f, true, false, false, "A2"},
        {"pausing what does not play does nothing", [](AMatineeActor* M, auto&) { M->Pause(); }, 0.f, false, false,
         false, ""},
        {"stop stops where it is", [](AMatineeActor* M, auto& Tick) { M->Play(), Tick(1.f), M->Stop(), Tick(1.f); },
         1.f, false, false, false, "A1"},
        {"without looping play stops at the end", [](AMatineeActor* M, auto& Tick) { M->Play(), Tick(5.f); }, 4.f,
         false, false, false, "A1 A2 A4"},
        {"looping wraps forward and goes on with the rest of the frame",
         [](AMatineeActor* M, auto& Tick) { M->SetLoopingState(true), M->Play(), Tick(5.5f); }, 1.5f, true, false,
         false, "A1 A2 A4 A1"},
        {"looping wraps backwards to the length",
         [](AMatineeActor* M, auto& Tick)
         { M->SetLoopingState(true), M->SetPosition(1.5f, true), M->Reverse(), Tick(2.5f); },
         3.f, true, true, false, "A1 A0"},
        {"positions are held to the length", [](AMatineeActor* M, auto&) { M->SetPosition(10.f, true); }, 4.f, false,
         false, false, ""},
        {"positions are held to 0", [](AMatineeActor* M, auto&) { M->SetPosition(2.f, true), M->SetPosition(-3.f); },
         0.f, false, false, false, "A1 A0"},
        {"a position that is no number is refused",
         [NaN, Inf](AMatineeActor* M, auto&)
         { M->SetPosition(2.f, true), M->SetPosition(NaN), M->SetPosition(Inf), M->SetPosition(-Inf, true); },
         2.f, false, false, false, ""},
        {"a move fires the keys it passes and the one it ends on", [](AMatineeActor* M, auto&) { M->SetPosition(2.f); },
         2.f, false, false, false, "A1 A2"},
        {"a move backwards fires them in reverse, not the one it starts on",
         [](AMatineeActor* M, auto&) { M->SetPosition(4.f, true), M->SetPosition(0.f); }, 0.f, false, false, false,
         "A2 A1 A0"},
        {"a jump fires none", [](AMatineeActor* M, auto&) { M->SetPosition(3.f, true), M->SetPosition(0.5f, true); },
         0.5f, false, false, false, ""},
        {"a move never starts play", [](AMatineeActor* M, auto& Tick) { M->SetPosition(1.5f), Tick(1.f); }, 1.5f, false,
         false, false, "A1"},
        {"one left at its end stops on its next tick",
         [](AMatineeActor* M, auto& Tick) { M->Play(), Tick(0.5f), M->SetPosition(1.0e13f), Tick(0.5f); }, 4.f, false,
         false, false, "A1 A2 A4"},
        {"a looping one left at its end wraps on its next tick",
         [](AMatineeActor* M, auto& Tick) { M->SetLoopingState(true), M->Play(), M->SetPosition(1.0e13f), Tick(1.5f); },
         1.5f, true, false, false, "A1 A2 A4 A1"},
        {"one left at its start playing backwards stops on its next tick",
         [](AMatineeActor* M, auto& Tick) { M->Reverse(), Tick(0.5f), M->SetPosition(0.f), Tick(0.5f); }, 0.f, false,
         true, false, "A2 A1 A0"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FTestWorld World;
        AMatineeActor* Cinematic = SpawnCinematic(World);
        // One frame passes while the cinematic is still stopped, so each case starts from position
        // 0 with the world already running.
        World.Tick(Half);
        FKeyListener Keys(Cinematic);
        // Adding a half before the cast rounds to the nearest number of frames: 1.5 seconds gives
        // 3.5, cut to 3. A bare cast could lose a frame if the quotient came out just below a
        // whole number.
        const std::function<void(float)> Tick = [&World](float Seconds)
        { World.Tick(Half, static_cast<int32>(Seconds / Half + 0.5f)); };
        Case.Act(Cinematic, Tick);
        EXPECT_FLOAT_EQ(Cinematic->InterpPosition, Case.Position);
        EXPECT_EQ(Cinematic->bIsPlaying, Case.bPlaying);
        EXPECT_EQ(Cinematic->bReversePlayback, Case.bReverse);
        EXPECT_EQ(Cinematic->bPaused, Case.bPaused);
        // The whole text is compared, so the order of the keys and a key fired once too often
        // count as well.
        EXPECT_EQ(Keys.Heard, Case.Fired);
        World->DestroyWorld();
    }
}

TEST(MatineeActorTest, TheClockIsTheWorldsGameTime)
{
    FTestWorld World;
    AMatineeActor* Cinematic = SpawnCinematic(World);
    World.Tick(Half);
    Cinematic->Play();
    World->SetPaused(true);
    // Four paused frames would be two seconds of play if the cinematic used the time of the frames
    // themselves.
    World.Tick(Half, 4);
    EXPECT_EQ(Cinematic->InterpPosition, 0.f) << "nothing moves while the world is paused";
    World->SetPaused(false);
    World.Tick(Half, 2);
    // Two frames of half a second give 1; the paused frames aren't made up for afterwards.
    EXPECT_FLOAT_EQ(Cinematic->InterpPosition, 1.f);
}

TEST(MatineeActorTest, ALengthThatIsNoPositiveNumberCountsAsNone)
{
    // Zero, negative, not a number and infinite: each has to be treated as a length of 0, since a
    // position can't sensibly be held to or wrapped at the last two.
    for (float Length : {0.f, -2.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(Length);
        FTestWorld World;
        AMatineeActor* Cinematic = SpawnCinematic(World, Length);
        World.Tick(Half);
        EXPECT_EQ(Cinematic->GetLength(), 0.f);
        // With a length of 0 the range shrinks to the single position 0, so a move to 3 ends
        // there.
        Cinematic->SetPosition(3.f);
        EXPECT_EQ(Cinematic->InterpPosition, 0.f);
        Cinematic->Play();
        World.Tick(Half);
        EXPECT_FALSE(Cinematic->bIsPlaying) << "it is at its end at once";
        // Looping, it stays at 0 and keeps playing rather than spinning.
        Cinematic->SetLoopingState(true);
        // The tick above stopped it, so it has to be started again to try looping.
        Cinematic->Play();
        // A lap of length 0 uses up none of the frame's time, so a loop that wraps until the time
        // is spent would not return from this call.
        World.Tick(Half, 3);
        EXPECT_TRUE(Cinematic->bIsPlaying);
        EXPECT_EQ(Cinematic->InterpPosition, 0.f);
        World->DestroyWorld();
    }
}

TEST(MatineeActorTest, KeysOfOneTimeFireInListOrderForwardAndReversedBackwards)
{
    FTestWorld World;
    AMatineeActor* Cinematic = World.Spawn<AMatineeActor>();
    Cinematic->MatineeLength = 2.f;
    // The list is deliberately out of time order: the key at 0.5 stands between the two at 1.
    // Firing goes by time, and the place in the list decides between equal times. The last key's
    // time compares false with any position, so no move passes it.
    Cinematic->EventKeys = {FMatineeEventKey{1.f, FName(TEXT("First"))}, FMatineeEventKey{0.5f, FName(TEXT("Early"))},
                            FMatineeEventKey{1.f, FName(TEXT("Second"))},
                            FMatineeEventKey{std::numeric_limits<float>::quiet_NaN(), FName(TEXT("Never"))}};
    FKeyListener Keys(Cinematic);
    // Without the jump argument this is a move, which fires keys just as playing does.
    Cinematic->SetPosition(2.f);
    EXPECT_EQ(Keys.Heard, "Early First Second");
    Keys.Heard.clear();
    Cinematic->SetPosition(0.f);
    // The exact reverse of the forward order, so the two keys at 1 change places too.
    EXPECT_EQ(Keys.Heard, "Second First Early");
    World->DestroyWorld();
}

TEST(MatineeActorTest, ALapLimitKeepsALongFrameFromFiringForEver)
{
    FTestWorld World;
    AMatineeActor* Cinematic = World.Spawn<AMatineeActor>();
    // Each lap of a quarter second passes the key at 0.125 once, so the count of firings is the
    // count of laps. Both numbers are exact in binary.
    Cinematic->MatineeLength = 0.25f;
    Cinematic->EventKeys.Add(FMatineeEventKey{0.125f, FName(TEXT("Lap"))});
    World.Tick(Half);
    int32 Laps = 0;
    Cinematic->OnEventFired.AddLambda([&Laps](AMatineeActor*, FName) { ++Laps; });
    Cinematic->SetLoopingState(true);
    Cinematic->Play();
    // A single frame of 1000 seconds would be 4000 laps of 0.25 seconds; the frame has to give up
    // after MaxLapsPerTick of them.
    World.Tick(1000.f);
    EXPECT_EQ(Laps, AMatineeActor::MaxLapsPerTick);
    // Reaching the limit ends the frame's work but not the play, and what is left of the time must
    // not push the position out of the range.
    EXPECT_TRUE(Cinematic->bIsPlaying);
    EXPECT_GE(Cinematic->InterpPosition, 0.f);
    EXPECT_LE(Cinematic->InterpPosition, 0.25f);
    World->DestroyWorld();
}

TEST(MatineeActorTest, FiredKeysAreRecordedInTheWorldsLogAndHandlersMayStopOrChangeTheCinematic)
{
    FTestWorld World;
    AMatineeActor* Cinematic = SpawnCinematic(World);
    World.Tick(Half);
    Cinematic->OnEventFired.AddLambda(
        [](AMatineeActor* Self, FName Name)
        {
            // The keys of the move are already chosen: changing them or stopping the cinematic cuts nothing short.
            if (Name == FName(TEXT("A1")))
            {
                Self->EventKeys.Empty();
                Self->Stop();
            }
        });
    Cinematic->Play();
    // One frame of 2.5 seconds makes a single move over both A1 and A2, so A2 is already chosen
    // when the handler for A1 empties the list.
    World.Tick(2.5f);
    EXPECT_FALSE(Cinematic->bIsPlaying);
    // The stop from inside the handler doesn't take the move back: the position is where the frame
    // led, not at A1's time of 1.
    EXPECT_FLOAT_EQ(Cinematic->InterpPosition, 2.5f);
    // A reference, so the check after the next move sees the log as it is then.
    const TRecordLog<FCinematicEventRecord>& Log = World->GetCinematicEventLog();
    ASSERT_EQ(Log.Num(), 2);
    EXPECT_EQ(Log[0].CinematicName, Cinematic->GetName());
    EXPECT_EQ(Log[0].EventName, FName(TEXT("A1")));
    // The key's own time is recorded, not the 2.5 at which the move ended.
    EXPECT_EQ(Log[0].KeyTime, 1.f);
    EXPECT_FALSE(Log[0].bReverse);
    EXPECT_EQ(Log[1].EventName, FName(TEXT("A2")));
    // The frame and world time in a record are those of the tick that fired the key.
    EXPECT_EQ(Log[1].Frame, World->GetFrameNumber());
    EXPECT_FLOAT_EQ(Log[1].Time, World->GetTimeSeconds());
    // Going back from 2.5 to 0 would pass A2, A1 and A0 if the keys were still there.
    Cinematic->SetPosition(0.f);
    EXPECT_EQ(Log.Num(), 2) << "the handler emptied the keys";
}

TEST(MatineeActorTest, StartingAndStoppingPutEveryPlayerControllerInCinematicModeAndOut)
{
    struct FCase
    {
        const char* Name;
        bool bMove, bLook, bHud;
        const char* In;
        const char* Out;
    };
    // With no switch set, the controllers expect no call at all rather than one with everything
    // off, hence the empty texts.
    const FCase Cases[] = {
        {"none of the switches", false, false, false, "", ""},
        {"the HUD", false, false, true, "in hud", "out hud"},
        {"move input", true, false, false, "in move", "out move"},
        {"all three", true, true, true, "in move look hud", "out move look hud"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FTestWorld World;
        auto* First = World.Spawn<ACinematicModeCounter>(ACinematicModeCounter::StaticClass());
        auto* Second = World.Spawn<ACinematicModeCounter>(ACinematicModeCounter::StaticClass());
        // Just the first controller is given a HUD here, and the HUD checks below are made on that
        // one.
        First->ClientSetHUD(nullptr);
        AMatineeActor* Cinematic = SpawnCinematic(World);
        Cinematic->bDisableMovementInput = Case.bMove;
        Cinematic->bDisableLookAtInput = Case.bLook;
        Cinematic->bHideHud = Case.bHud;
        World.Tick(Half);
        // The switches are read as play starts, so they are set before this call.
        Cinematic->Play();
        // Pausing, resuming and turning round are no new start.
        Cinematic->Pause();
        Cinematic->Play();
        Cinematic->Reverse();
        // An empty text means an empty list of calls, not a list holding one empty entry.
        const std::vector<std::string> In = *Case.In ? std::vector<std::string>{Case.In} : std::vector<std::string>{};
        EXPECT_EQ(First->Calls, In);
        EXPECT_EQ(Second->Calls, In);
        EXPECT_EQ(First->GetHUD()->bShowHUD, !Case.bHud);
        EXPECT_EQ(First->IsMoveInputIgnored(), Case.bMove);
        // The switches changed during play: leaving gives back what entering took.
        Cinematic->bDisableMovementInput = !Case.bMove;
        // In the HUD case the switch is now off, yet leaving must still send "out hud" or the HUD
        // would stay hidden. In the first case two switches are now on, yet nothing was taken and
        // leaving must send nothing.
        Cinematic->bHideHud = !Case.bHud;
        Cinematic->Stop();
        // The second stop finds nothing playing; another "out" in the list would fail the
        // comparison below.
        Cinematic->Stop();
        std::vector<std::string> Both = In;
        if (*Case.Out)
            Both.push_back(Case.Out);
        EXPECT_EQ(First->Calls, Both);
        EXPECT_EQ(Second->Calls, Both);
        EXPECT_TRUE(First->GetHUD()->bShowHUD);
        // Entering and leaving have to balance, or the player would be left without movement after
        // the cinematic.
        EXPECT_FALSE(First->IsMoveInputIgnored());
        EXPECT_FALSE(First->IsLookInputIgnored());
        World->DestroyWorld();
    }
}

TEST(MatineeActorTest, ReachingTheEndOrEndingPlayLeavesCinematicMode)
{
    FTestWorld World;
    auto* Controller = World.Spawn<ACinematicModeCounter>(ACinematicModeCounter::StaticClass());
    // A length of 1 is used up by the two half-second frames below, while the other cinematic has
    // 4 seconds and is destroyed long before its end.
    AMatineeActor* ToTheEnd = SpawnCinematic(World, 1.f);
    AMatineeActor* Destroyed = SpawnCinematic(World);
    for (AMatineeActor* Cinematic : {ToTheEnd, Destroyed})
        Cinematic->bDisableMovementInput = true;
    World.Tick(Half);
    ToTheEnd->Play();
    World.Tick(Half, 2);
    EXPECT_FALSE(ToTheEnd->bIsPlaying);
    // The outer parentheses keep the macro from taking the comma in the braces as the start of
    // another argument.
    EXPECT_EQ(Controller->Calls, (std::vector<std::string>{"in move", "out move"}));

    Destroyed->Play();
    Destroyed->Destroy();
    // Checked before another tick: destroying the actor has to end its play at once, since it may
    // get no later tick in which to do so.
    EXPECT_FALSE(Destroyed->bIsPlaying);
    // Two calls from the first cinematic and two from this one, in and out.
    EXPECT_EQ(Controller->Calls.size(), 4u);
    EXPECT_FALSE(Controller->IsMoveInputIgnored());
    // A frame and a collection after the destruction show that neither the world nor the
    // controller still needs the destroyed cinematic.
    World.Tick(Half);
    World.CollectGarbage();

    // A world going with a cinematic playing takes it down safely.
    AMatineeActor* Playing = SpawnCinematic(World);
    Playing->bHideHud = true;
    World.Tick(Half);
    Playing->Play();
    World->DestroyWorld();
    // Read before the collection below, after which the pointer may no longer lead to an object.
    EXPECT_FALSE(Playing->bIsPlaying);
    World.CollectGarbage();
}

TEST(MatineeActorTest, PublishesItsStateAndOperationsAndTexturesAreNamedHandlesWithASize)
{
    const UClass* Class = AMatineeActor::StaticClass();
    EXPECT_EQ(Class->GetName().ToUtf8(), "MatineeActor");
    // Properties and functions are looked up by text, so renaming a member in the class fails here
    // even where the C++ code still compiles.
    for (const char* Name : {"MatineeLength", "EventKeys", "InterpPosition", "bIsPlaying", "bReversePlayback",
                             "bPaused", "bLooping", "bDisableMovementInput", "bDisableLookAtInput", "bHideHud"})
        EXPECT_NE(Class->FindPropertyByName(FName(Name)), nullptr) << Name;
    for (const char* Name : {"Play", "Reverse", "Pause", "Stop", "SetLoopingState", "SetPosition"})
        EXPECT_NE(Class->FindFunctionByName(FName(Name)), nullptr) << Name;

    // This test makes no world, so the object system is set up by hand before the first NewObject.
    InitUObject();
    UTexture2D* Portrait = NewObject<UTexture2D>(nullptr, nullptr, FName(TEXT("T_Portrait")));
    Portrait->SizeX = 256;
    Portrait->SizeY = -1;
    EXPECT_EQ(UTexture2D::StaticClass()->GetName().ToUtf8(), "Texture2D");
    EXPECT_EQ(Portrait->GetName().ToUtf8(), "T_Portrait");
    EXPECT_EQ(Portrait->GetSizeX(), 256);
    // A negative size is read as 0, though the field itself holds -1.
    EXPECT_EQ(Portrait->GetSizeY(), 0);
}

// Native listeners hear a start from stopped, before cinematic mode is entered, and a stop, after it is left; a
// pause, a resume, a turn and a second Play are no change. A listener that stops it at its start leaves the mode
// unentered.
TEST(MatineeActorTest, ItsPlayStateIsToldAsPlayStartsAndStops)
{
    FTestWorld World;
    auto* Controller = World.Spawn<ACinematicModeCounter>(ACinematicModeCounter::StaticClass());
    AMatineeActor* Cinematic = SpawnCinematic(World, 1.f);
    Cinematic->bHideHud = true;
    std::string Heard;
    // The number after the slash is how many calls the controller had had when the listener was
    // told: 0 at a start means the mode wasn't entered yet, 2 at a stop means both "in" and "out"
    // had been sent.
    Cinematic->OnPlayStateChanged.AddLambda(
        [&](AMatineeActor*, bool bPlaying)
        { Heard += std::string(bPlaying ? "start" : "stop") + "/" + std::to_string(Controller->Calls.size()) + " "; });
    World.Tick(Half);
    Cinematic->Play();
    Cinematic->Play();
    Cinematic->Pause();
    Cinematic->Play();
    Cinematic->Reverse();
    // Five further calls follow the first Play and change pause or direction, but none takes the
    // cinematic from stopped to playing or back.
    Cinematic->Play();
    EXPECT_EQ(Heard, "start/0 ") << "told before the controller was put in cinematic mode";
    // Two frames cover the length of 1; the third shows that a stopped cinematic doesn't tell its
    // stop again.
    World.Tick(Half, 3);
    EXPECT_FALSE(Cinematic->bIsPlaying);
    EXPECT_EQ(Heard, "start/0 stop/2 ") << "its end, told once the mode was left";

    Heard.clear();
    // The listener prints the size of this list, so it is emptied along with the text to count
    // from 0 again.
    Controller->Calls.clear();
    // The first listener stays bound and hears the start before this one stops the cinematic from
    // inside the same broadcast. The stop is then told while the start is still being handled.
    Cinematic->OnPlayStateChanged.AddLambda(
        [](AMatineeActor* Self, bool bPlaying)
        {
            if (bPlaying)
                Self->Stop();
        });
    Cinematic->Play();
    EXPECT_FALSE(Cinematic->bIsPlaying);
    EXPECT_EQ(Heard, "start/0 stop/0 ");
    // After its listeners return, Play has to look whether it is still playing; entering the mode
    // regardless would leave the controller in it, as the stop has already passed.
    EXPECT_TRUE(Controller->Calls.empty()) << "never entered, never left";
}
