// The sound middleware's integration: every call in the ordered log, audio components and their lifetimes.
#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "GameFramework/WorldSettings.h"
#include "Support/LogReaders.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The event's name is what the log entries below show, so each test picks its own. Only a local
// pointer refers to the new object, so the root set is what keeps garbage collection from taking
// it between ticks. Tests that wait for an event to end, or need it still playing, pass a duration
// in seconds.
UAkAudioEvent* MakeEvent(const TCHAR* Name, float Duration = 0.f)
{
    UAkAudioEvent* Event = NewObject<UAkAudioEvent>(nullptr, nullptr, FName(Name));
    Event->Duration = Duration;
    Event->AddToRoot();
    return Event;
}
} // namespace

TEST(AkAudioTest, PostingOnAnActorUsesItsAudioComponentAttachedToTheRoot)
{
    FTestWorld World;
    ATestShapeActor* A = SpawnNamed<ATestShapeActor>(World.Get(), "A", FVector(10, 0, 0));
    UAkAudioEvent* Hit = MakeEvent(TEXT("Play_Hit"));
    // Both posts log AkComponent_0, so the second one, made by name alone, finds the component the
    // first one used instead of adding another.
    const int32 First = UAkGameplayStatics::PostEvent(Hit, A);
    const int32 Second = UAkGameplayStatics::PostEventByName(TEXT("Play_Step"), A);
    // A post that succeeds returns a positive id and later posts get higher ones, which leaves 0
    // free to mean that nothing was posted.
    EXPECT_GT(First, 0);
    EXPECT_GT(Second, First);
    EXPECT_THAT(TestLogs::SoundCalls(),
                ElementsAre("PostEvent Play_Hit on A.AkComponent_0", "PostEvent Play_Step on A.AkComponent_0"));
    UAkComponent* Audio = A->FindComponentByClass<UAkComponent>();
    ASSERT_NE(Audio, nullptr);
    // The component has no offset of its own, so its world location is that of the root sphere,
    // where the actor was spawned.
    EXPECT_EQ(Audio->GetAttachParent(), A->Sphere);
    EXPECT_EQ(Audio->GetComponentLocation(), FVector(10, 0, 0));
    // Nothing to post, nothing to post on, or no root: nothing reaches the sound engine.
    ATestActor* Rootless = World->SpawnActor<ATestActor>();
    EXPECT_EQ(UAkGameplayStatics::PostEvent(nullptr, A), 0);
    EXPECT_EQ(UAkGameplayStatics::PostEvent(Hit, nullptr), 0);
    EXPECT_EQ(UAkGameplayStatics::PostEvent(Hit, Rootless), 0);
    // Still the two entries from the successful posts: the three refused ones returned 0 and also
    // left no trace in the log.
    EXPECT_EQ(TestLogs::SoundCalls().size(), 2u);
}

TEST(AkAudioTest, EventsAtALocationNeedAWorldThatPlaysAudio)
{
    FTestWorld World;
    ATestActor* Context = World->SpawnActor<ATestActor>();
    UAkAudioEvent* Block = MakeEvent(TEXT("Play_Block"));
    EXPECT_GT(
        UAkGameplayStatics::PostEventAtLocation(Block, FVector(1, 2, 3), FRotator::ZeroRotator, FString(), Context), 0);
    // A post by name needs no event object. The log writes the location with three decimals, so
    // the vectors in the expected strings must keep that form.
    UAkGameplayStatics::PostEventAtLocationByName(TEXT("Pause_All_Sound"), FVector::ZeroVector, FRotator::ZeroRotator,
                                                  Context);
    // A null context leads to no world, so "Lost" must be missing from the log.
    UAkGameplayStatics::PostEventAtLocationByName(TEXT("Lost"), FVector::ZeroVector, FRotator::ZeroRotator, nullptr);
    World->bAllowAudioPlayback = false;
    // Uses the same Context that worked above, so only the world's audio flag can account for
    // "Muted" being absent.
    UAkGameplayStatics::PostEventAtLocationByName(TEXT("Muted"), FVector::ZeroVector, FRotator::ZeroRotator, Context);
    EXPECT_THAT(TestLogs::SoundCalls(), ElementsAre("PostEventAtLocation Play_Block at X=1.000 Y=2.000 Z=3.000",
                                                    "PostEventAtLocation Pause_All_Sound at X=0.000 Y=0.000 Z=0.000"));
}

TEST(AkAudioTest, ASpawnedComponentSetsItsParameterPostsAndGoesWhenItsEventHasFinished)
{
    FTestWorld World;
    ATestActor* Context = World->SpawnActor<ATestActor>();
    UAkAudioEvent* Hurt = MakeEvent(TEXT("Play_Hurt"), 0.5f);
    // The false holds back the post that spawning could make by itself, and the final true asks
    // for the component to be destroyed once its event is over.
    UAkComponent* Audio = UAkGameplayStatics::SpawnAkComponentAtLocation(Context, Hurt, FVector(5, 0, 0),
                                                                         FRotator::ZeroRotator, false, FString(), true);
    ASSERT_NE(Audio, nullptr);
    // Context only leads to the world; the component belongs to the world settings actor and sits
    // at the given location.
    EXPECT_EQ(Audio->GetOwner(), World->GetWorldSettings());
    EXPECT_EQ(Audio->GetComponentLocation(), FVector(5, 0, 0));
    // One second is twice the event's 0.5, yet the component must survive: the duration counts
    // from the post, not from the spawn.
    World.Tick(1.f);
    EXPECT_FALSE(Audio->IsPendingKill()) << "nothing posted yet, so nothing has finished";
    // Set before the post, so the parameter is in place on this component when the event starts;
    // the expected log fixes that order.
    Audio->SetRTPCValue(TEXT("Hitpoints"), -0.1f, 0);
    Audio->PostAssociatedAkEvent();
    // The name is read from the component because this test gives its owner no name of its own to
    // spell out in the expected strings.
    const std::string Name = Audio->GetGameObjectName().ToUtf8();
    EXPECT_THAT(TestLogs::SoundCalls(),
                ElementsAre("SpawnComponent Play_Hurt at X=5.000 Y=0.000 Z=0.000 on " + Name,
                            "SetRTPCValue Hitpoints=-0.1 over 0ms on " + Name, "PostEvent Play_Hurt on " + Name));
    World.Tick(0.25f);
    EXPECT_FALSE(Audio->IsPendingKill());
    // Two ticks of 0.25 add up to 0.5 exactly in binary floating point, so this checks that
    // reaching the duration is enough to finish, without having to pass it.
    World.Tick(0.25f);
    EXPECT_TRUE(Audio->IsPendingKill());
}

TEST(AkAudioTest, NoComponentWithoutAWorldOrWithTheSoundEngineOff)
{
    FTestWorld World;
    ATestActor* Context = World->SpawnActor<ATestActor>();
    EXPECT_EQ(UAkGameplayStatics::SpawnAkComponentAtLocation(nullptr, nullptr, FVector::ZeroVector,
                                                             FRotator::ZeroRotator, false, FString()),
              nullptr);
    // An actor made with NewObject was never spawned, so it is a valid pointer that still leads to
    // no world.
    EXPECT_EQ(UAkGameplayStatics::SpawnAkComponentAtLocation(NewObject<ATestActor>(), nullptr, FVector::ZeroVector,
                                                             FRotator::ZeroRotator, false, FString()),
              nullptr);
    // The switch is static and outlives this test, so it has to be turned on again at the end or
    // later tests would find an empty log. The checks in between are EXPECTs, which do not return
    // early and so cannot skip that step.
    FAkAudioDevice::SetSoundEngineEnabled(false);
    EXPECT_EQ(UAkGameplayStatics::SpawnAkComponentAtLocation(Context, nullptr, FVector::ZeroVector,
                                                             FRotator::ZeroRotator, false, FString()),
              nullptr);
    // SetState gives no result to check, so the empty log is the proof that it was dropped.
    UAkGameplayStatics::SetState(FName(TEXT("Music")), FName(TEXT("Calm")));
    EXPECT_THAT(TestLogs::SoundCalls(), IsEmpty());
    FAkAudioDevice::SetSoundEngineEnabled(true);
}

TEST(AkAudioTest, ParametersStatesAndSwitches)
{
    FTestWorld World;
    ATestShapeActor* A = SpawnNamed<ATestShapeActor>(World.Get(), "A");
    // Without an actor a parameter is set globally, which the log marks in place of a component
    // name.
    UAkGameplayStatics::SetRTPCValue(FName(TEXT("Volume")), 0.5f, 200, nullptr);
    UAkGameplayStatics::SetRTPCValue(FName(TEXT("Hitpoints")), 1.f, 0, A);
    UAkGameplayStatics::SetState(FName(TEXT("Music")), FName(TEXT("Combat")));
    UAkGameplayStatics::SetSwitch(FName(TEXT("Surface")), FName(TEXT("Stone")), A);
    // A switch has no such global form: with no actor the call is dropped, so five calls leave
    // four entries.
    UAkGameplayStatics::SetSwitch(FName(TEXT("Surface")), FName(TEXT("Stone")), nullptr);
    EXPECT_THAT(TestLogs::SoundCalls(),
                ElementsAre("SetRTPCValue Volume=0.5 over 200ms (global)",
                            "SetRTPCValue Hitpoints=1.0 over 0ms on A.AkComponent_0", "SetState Music=Combat",
                            "SetSwitch Surface=Stone on A.AkComponent_0"));
}

TEST(AkAudioTest, EventsStopWithTheirOwnerOnlyWhenAskedTo)
{
    FTestWorld World;
    // At 100 seconds the events are far from over when their owners go, so a stop in the log can
    // only come from the destruction.
    UAkAudioEvent* Loop = MakeEvent(TEXT("Play_Loop"), 100.f);
    ATestShapeActor* Stops = SpawnNamed<ATestShapeActor>(World.Get(), "Stops");
    ATestShapeActor* Lingers = SpawnNamed<ATestShapeActor>(World.Get(), "Lingers");
    UAkGameplayStatics::PostEvent(Loop, Stops, true);
    UAkGameplayStatics::PostEvent(Loop, Lingers, false);
    // No tick runs between these calls and the reading of the log, so the stop has to be recorded
    // during Destroy itself.
    Stops->Destroy();
    Lingers->Destroy();
    // Component numbers run on across actors, hence AkComponent_1 on the second one. The stop
    // entry has two spaces because it carries no event name where the posts have one.
    EXPECT_THAT(TestLogs::SoundCalls(),
                ElementsAre("PostEvent Play_Loop on Stops.AkComponent_0",
                            "PostEvent Play_Loop on Lingers.AkComponent_1", "StopEvents  on Stops.AkComponent_0"));
}

TEST(AkAudioTest, AFailedPostStillLetsAnAutoDestroyingComponentGo)
{
    FTestWorld World;
    ATestActor* Context = World->SpawnActor<ATestActor>();
    // Asks for an immediate post but gives neither an event nor a name, so the post fails. The
    // component is returned all the same, and no event will ever end to trigger its destruction;
    // the next tick must remove it.
    UAkComponent* Audio = UAkGameplayStatics::SpawnAkComponentAtLocation(Context, nullptr, FVector::ZeroVector,
                                                                         FRotator::ZeroRotator, true, FString(), true);
    ASSERT_NE(Audio, nullptr);
    World.Tick();
    EXPECT_TRUE(Audio->IsPendingKill());
}

// A listener hears every call as the sound engine records it, in the log's order, the log holding it already; one
// that has gone hears nothing more, and with the sound engine off nothing is recorded or told.
TEST(AkAudioTest, ListenersHearEachCallAsItIsRecorded)
{
    FTestWorld World;
    // The listener starts with nothing heard, so the log has to start empty too for the two to be
    // compared whole.
    TestLogs::ClearAll();
    ATestShapeActor* A = SpawnNamed<ATestShapeActor>(World.Get(), "A");
    std::vector<std::string> Heard;
    int32 LoggedWhenHeard = 0;
    // The delegate is static while the lambda captures locals by reference, so the handle must be
    // removed before this test returns; a later call would otherwise write to variables that are
    // gone.
    const FDelegateHandle Handle = FAkAudioDevice::OnCallRecorded().AddLambda(
        [&](const FAkSoundCall& Call)
        {
            Heard.push_back(Call.ToString().ToUtf8());
            // Read from inside the callback: after the first post it must be 1, as it is
            // afterwards. Had the listener been told before the call was stored, it would be 0.
            LoggedWhenHeard = FAkAudioDevice::GetCallLog().Num();
        });
    UAkGameplayStatics::PostEvent(MakeEvent(TEXT("Play_Heard")), A);
    EXPECT_EQ(LoggedWhenHeard, FAkAudioDevice::GetCallLog().Num());
    UAkGameplayStatics::SetState(FName(TEXT("Music")), FName(TEXT("Combat")));
    EXPECT_EQ(Heard, TestLogs::SoundCalls());
    EXPECT_EQ(Heard.size(), 2u);

    FAkAudioDevice::SetSoundEngineEnabled(false);
    UAkGameplayStatics::SetState(FName(TEXT("Music")), FName(TEXT("Calm")));
    FAkAudioDevice::SetSoundEngineEnabled(true);
    EXPECT_EQ(Heard.size(), 2u) << "nothing reached the sound engine";

    FAkAudioDevice::OnCallRecorded().Remove(Handle);
    // This same call was ignored above because the engine was off. Now it is on, so the unchanged
    // count comes from the removal.
    UAkGameplayStatics::SetState(FName(TEXT("Music")), FName(TEXT("Calm")));
    EXPECT_EQ(Heard.size(), 2u);
}
