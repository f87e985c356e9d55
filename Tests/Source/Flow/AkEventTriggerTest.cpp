// Audio event triggers: the class filter, the order of the sound calls, entries that need an actor, entries that
// act only once, the owner's overlap binding, and references the collector clears.
#include "Flow/AkEventTrigger.h"
#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "GameFramework/Character.h"
#include "Support/LogReaders.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A bare character subclass, so that a filter naming ACharacter can be tried against an actor that
// only derives from it.
class ATriggerTestCharacter : public ACharacter
{
    REFLECTED_CLASS(ATriggerTestCharacter, ACharacter)
};
void ATriggerTestCharacter::Reflect(FClassBuilder&) {}

// A shape actor unrelated to the test actors.
class ATriggerTestStranger : public AActor
{
    REFLECTED_CLASS(ATriggerTestStranger, AActor)
public:
    ATriggerTestStranger()
    {
        // The sphere is made the root so that it moves with the actor; SetActorLocation is how the
        // tests bring it to the trigger's owner.
        Sphere = CreateDefaultSubobject<USphereComponent>(TEXT("Sphere"));
        Sphere->SphereRadius = 50.f;
        RootComponent = Sphere;
    }
    USphereComponent* Sphere = nullptr;
};
void ATriggerTestStranger::Reflect(FClassBuilder&) {}

// A code subclass that counts what reaches its override.
class UCountingEventTrigger : public UAkEventTrigger
{
    REFLECTED_CLASS(UCountingEventTrigger, UAkEventTrigger)
public:
    void OnOwnerCollision(AActor* OtherActor) override
    {
        // Recorded before the base class applies its filter, so Seen also lists visitors that the
        // filter then stops.
        Seen.push_back(OtherActor);
        Super::OnOwnerCollision(OtherActor);
    }
    // Plain pointers that are not reflected: they keep no visitor alive and are not cleared when
    // one is collected.
    std::vector<AActor*> Seen;
};
void UCountingEventTrigger::Reflect(FClassBuilder&) {}

namespace
{
// Makes an event without an outer, so nothing holds it until it is put in a trigger's entry. That
// must happen before the next collection runs.
UAkAudioEvent* MakeEvent(const TCHAR* Name, float Duration = 0.f)
{
    UAkAudioEvent* Event = NewObject<UAkAudioEvent>(nullptr, nullptr, FName(Name));
    Event->Duration = Duration;
    return Event;
}

// Builds one entry for PostEvents. Event and Actor may each be null, and the tests use both cases:
// without an actor the entry is skipped and kept, without an event it still counts as having
// acted.
FEventTriggerData Post(UAkAudioEvent* Event, AActor* Actor, bool bOnlyOnce = false)
{
    FEventTriggerData Entry;
    Entry.SoundEvent = Event;
    Entry.Actor = Actor;
    Entry.OnlyOnce = bOnlyOnce;
    return Entry;
}

// Builds one entry for SwitchParameters. A switch is set on an actor, so an entry whose Actor is
// null is skipped.
FSwitchParameter Switch(const TCHAR* Group, const TCHAR* State, AActor* Actor, bool bOnlyOnce = false)
{
    FSwitchParameter Entry;
    Entry.SwitchGroup = FName(Group);
    Entry.SwitchState = FName(State);
    Entry.Actor = Actor;
    Entry.OnlyOnce = bOnlyOnce;
    return Entry;
}

// Builds one entry for StateParameters. It takes no actor, which makes it the simplest probe for
// whether the trigger acted at all.
FStateParameter State(const TCHAR* Group, const TCHAR* Value, bool bOnlyOnce = false)
{
    FStateParameter Entry;
    Entry.StateGroup = FName(Group);
    Entry.State = FName(Value);
    Entry.OnlyOnce = bOnlyOnce;
    return Entry;
}

// Builds one entry for RTPCParameters. Here a null Actor does not skip the entry but makes the
// call global, logged as "(global)" in place of "on" and a name.
FRTPCParameter Rtpc(const TCHAR* Name, float Value, int32 Ms, AActor* Actor, bool bOnlyOnce = false)
{
    FRTPCParameter Entry;
    Entry.RTPC = FName(Name);
    Entry.Value = Value;
    Entry.InterpolationTimeMs = Ms;
    Entry.Actor = Actor;
    Entry.OnlyOnce = bOnlyOnce;
    return Entry;
}

// The sound log, each audio component named by its owner alone ("on A" for "on A.AkComponent_3").
std::vector<std::string> Calls()
{
    std::vector<std::string> Out;
    const std::string Component = ".AkComponent_";
    // Each line is copied because it is cut below.
    for (std::string Line : TestLogs::SoundCalls())
    {
        // Cuts the component's name with its number, so expectations do not depend on how many
        // components were made before: "PostEvent Play_B on Owner.AkComponent_12" becomes
        // "PostEvent Play_B on Owner". The search goes on from the same position, since the text
        // after the cut has moved up to it.
        for (size_t At = Line.find(Component); At != std::string::npos; At = Line.find(Component, At))
        {
            size_t End = At + Component.size();
            // The cast is needed because isdigit is undefined for negative values, which a plain
            // char can hold.
            while (End < Line.size() && std::isdigit(static_cast<unsigned char>(Line[End])))
                ++End;
            Line.erase(At, End - At);
        }
        Out.push_back(Line);
    }
    return Out;
}

// An owner at the origin with one registered trigger whose filter lets ATestActor and its
// subclasses pass. Visitors come and go along the X axis, while the tests park their other actors
// far out along Y, where they do not overlap the owner.
class AkEventTriggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestLogs::ClearAll();
        Owner = SpawnNamed<ATestShapeActor>(World.Get(), "Owner");
        Trigger = AddTrigger<UAkEventTrigger>(Owner);
        Trigger->ValidTriggerActors.Add(ATestActor::StaticClass());
    }
    template <typename T> T* AddTrigger(AActor* To)
    {
        T* Component = NewObject<T>(To);
        // A component made with NewObject at run time takes no part in the world until it is
        // registered.
        Component->RegisterComponent();
        return Component;
    }
    // A visitor that walks in from afar and starts to overlap the owner.
    template <typename T = ATestShapeActor> T* Arrive(const char* Name)
    {
        // Spawned out of reach, so that the overlap begins with the move below and not with the
        // spawn.
        T* Visitor = SpawnNamed<T>(World.Get(), Name, FVector(500.f, 0.f, 0.f));
        Visitor->SetActorLocation(FVector(60.f, 0.f, 0.f));
        return Visitor;
    }
    void Leave(AActor* Visitor) { Visitor->SetActorLocation(FVector(500.f, 0.f, 0.f)); }

    FTestWorld World;
    ATestShapeActor* Owner = nullptr;
    UAkEventTrigger* Trigger = nullptr;
};
} // namespace

// Calls the handler directly instead of moving actors about, so the actors can stay parked apart
// and the outcome depends on the filter alone. An entry matches when it is the visitor's own class
// or a base of it: ATestActor passes a ATestShapeActor, but not the other way round.
TEST_F(AkEventTriggerTest, OnlyActorsOfTheGivenClassesSetItOff)
{
    ATestActor* Plain = SpawnNamed<ATestActor>(World.Get(), "Plain", FVector(0.f, 900.f, 0.f));
    ATestShapeActor* Shape = SpawnNamed<ATestShapeActor>(World.Get(), "Shape", FVector(0.f, 1800.f, 0.f));
    ATriggerTestCharacter* Hero = SpawnNamed<ATriggerTestCharacter>(World.Get(), "Hero", FVector(0.f, 2700.f, 0.f));
    ATriggerTestStranger* Stranger =
        SpawnNamed<ATriggerTestStranger>(World.Get(), "Stranger", FVector(0.f, 3600.f, 0.f));
    // The case table below stores these pointers, and a null visitor would skip the filter and
    // make the results meaningless.
    ASSERT_TRUE(Plain && Shape && Hero && Stranger);
    struct FCase
    {
        const char* What;
        std::vector<UClass*> Valid;
        AActor* Visitor;
        bool bActs;
    };
    const std::vector<FCase> Cases = {
        {"an empty list lets no actor pass", {}, Shape, false},
        {"the class itself", {ATestShapeActor::StaticClass()}, Shape, true},
        {"a subclass", {ATestActor::StaticClass()}, Shape, true},
        {"a base class of the one given", {ATestShapeActor::StaticClass()}, Plain, false},
        {"a character class passes its subclass", {ACharacter::StaticClass()}, Hero, true},
        {"a character class stops an unrelated actor", {ACharacter::StaticClass()}, Stranger, false},
        {"an empty entry never matches", {nullptr}, Shape, false},
        {"a class that is no actor class never matches", {UTestComponent::StaticClass()}, Shape, false},
        {"any entry that matches is enough",
         {nullptr, ACharacter::StaticClass(), ATestActor::StaticClass()},
         Plain,
         true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        TestLogs::ClearAll();
        Trigger->ValidTriggerActors.Empty();
        for (UClass* Class : Case.Valid)
            Trigger->ValidTriggerActors.Add(TSubclassOf<AActor>(Class));
        // The probe: a state needs no actor, so the trigger makes exactly one call if the visitor
        // passes and none if it is stopped.
        Trigger->StateParameters = {State(TEXT("Music"), TEXT("Combat"))};
        Trigger->OnOwnerCollision(Case.Visitor);
        EXPECT_EQ(Calls().size(), Case.bActs ? 1u : 0u);
    }
}

// The filter list is empty, which stops every actor in the cases above, yet a call with no actor
// at all still acts. The function is called by name, the way scripts reach it.
TEST_F(AkEventTriggerTest, AScriptCallWithoutAnActorSkipsTheFilter)
{
    Trigger->ValidTriggerActors.Empty();
    Trigger->StateParameters = {State(TEXT("Music"), TEXT("Combat"))};
    // A typed variable, so that the argument is passed as an AActor* and not as the type of a bare
    // nullptr.
    AActor* None = nullptr;
    ASSERT_TRUE(CallFunctionByName(Trigger, FName(TEXT("OnOwnerCollision")), None));
    EXPECT_THAT(Calls(), ElementsAre("SetState Music=Combat"));
}

// Fixes the order of the calls across the four lists and within each. The two entries of a list
// differ in value, so a swapped order shows in the log.
TEST_F(AkEventTriggerTest, EventsThenSwitchesThenStatesThenParametersEachListBackwards)
{
    ATestShapeActor* Speaker = SpawnNamed<ATestShapeActor>(World.Get(), "Speaker", FVector(0.f, 900.f, 0.f));
    UAkAudioEvent* First = MakeEvent(TEXT("Play_First"));
    UAkAudioEvent* Second = MakeEvent(TEXT("Play_Second"));
    Trigger->PostEvents = {Post(First, Owner), Post(Second, Speaker)};
    Trigger->SwitchParameters = {Switch(TEXT("Floor"), TEXT("Stone"), Owner),
                                 Switch(TEXT("Floor"), TEXT("Wood"), Speaker)};
    // Going backwards means that the first entry has the last word: Combat is set first, then
    // Calm, so Music ends up at Calm.
    Trigger->StateParameters = {State(TEXT("Music"), TEXT("Calm")), State(TEXT("Music"), TEXT("Combat"))};
    // The first parameter has no actor and so is expected as a global call, the second is set on
    // Speaker.
    Trigger->RTPCParameters = {Rtpc(TEXT("Tension"), 0.25f, 100, nullptr), Rtpc(TEXT("Tension"), 0.5f, 200, Speaker)};
    ATestShapeActor* Visitor = Arrive("Visitor");
    EXPECT_THAT(Calls(), ElementsAre("PostEvent Play_Second on Speaker", "PostEvent Play_First on Owner",
                                     "SetSwitch Floor=Wood on Speaker", "SetSwitch Floor=Stone on Owner",
                                     "SetState Music=Combat", "SetState Music=Calm",
                                     "SetRTPCValue Tension=0.5 over 200ms on Speaker",
                                     "SetRTPCValue Tension=0.25 over 100ms (global)"));
    // Nothing was marked to act once: the next overlap does it all again.
    Leave(Visitor);
    TestLogs::ClearAll();
    Arrive("Again");
    EXPECT_EQ(Calls().size(), 8u);
}

// The once-only entry stands first in each list and therefore acts last. PostEvents {A once, B}
// posts B, then A, and is left as {B}, with B moved from index 1 to index 0.
TEST_F(AkEventTriggerTest, OnlyOnceEntriesLeaveTheirListOnceTheyHaveActed)
{
    UAkAudioEvent* A = MakeEvent(TEXT("Play_A"));
    UAkAudioEvent* B = MakeEvent(TEXT("Play_B"));
    Trigger->PostEvents = {Post(A, Owner, true), Post(B, Owner)};
    Trigger->SwitchParameters = {Switch(TEXT("Door"), TEXT("Open"), Owner, true),
                                 Switch(TEXT("Door"), TEXT("Ajar"), Owner)};
    Trigger->StateParameters = {State(TEXT("Act"), TEXT("One"), true), State(TEXT("Act"), TEXT("Two"))};
    Trigger->RTPCParameters = {Rtpc(TEXT("Wind"), 1.f, 0, Owner, true), Rtpc(TEXT("Wind"), 2.f, 0, Owner)};
    ATestShapeActor* Visitor = Arrive("Visitor");
    EXPECT_THAT(Calls(),
                ElementsAre("PostEvent Play_B on Owner", "PostEvent Play_A on Owner", "SetSwitch Door=Ajar on Owner",
                            "SetSwitch Door=Open on Owner", "SetState Act=Two", "SetState Act=One",
                            "SetRTPCValue Wind=2.0 over 0ms on Owner", "SetRTPCValue Wind=1.0 over 0ms on Owner"));
    // The counts are ASSERTs because the line after each reads index 0.
    ASSERT_EQ(Trigger->PostEvents.Num(), 1);
    EXPECT_EQ(Trigger->PostEvents[0].SoundEvent, B);
    ASSERT_EQ(Trigger->SwitchParameters.Num(), 1);
    EXPECT_EQ(Trigger->SwitchParameters[0].SwitchState, FName(TEXT("Ajar")));
    ASSERT_EQ(Trigger->StateParameters.Num(), 1);
    EXPECT_EQ(Trigger->StateParameters[0].State, FName(TEXT("Two")));
    ASSERT_EQ(Trigger->RTPCParameters.Num(), 1);
    EXPECT_EQ(Trigger->RTPCParameters[0].Value, 2.f);

    Leave(Visitor);
    TestLogs::ClearAll();
    Arrive("Again");
    // One call per list remains of the two made on the first visit.
    EXPECT_THAT(Calls(), ElementsAre("PostEvent Play_B on Owner", "SetSwitch Door=Ajar on Owner", "SetState Act=Two",
                                     "SetRTPCValue Wind=2.0 over 0ms on Owner"));
}

// A listener hears the trigger start and finish acting on each visitor that passed the filter, with the visitor;
// the calls in between are all the trigger made, and a visitor the filter stops is not told at all.
TEST_F(AkEventTriggerTest, ListenersHearTheTriggerActBracketingItsCalls)
{
    Trigger->StateParameters = {State(TEXT("Music"), TEXT("Calm")), State(TEXT("Music"), TEXT("Combat"))};
    Trigger->SwitchParameters = {Switch(TEXT("Floor"), TEXT("Stone"), Owner)};
    // Both listeners write to this one list, so it shows how the trigger's notices and the sound
    // calls interleave.
    std::vector<std::string> Heard;
    // The listener is called twice per visitor, with bDone false before the trigger acts and true
    // afterwards. The number it notes is the length of the sound log at that moment: 0 at the
    // start, and 3 at the end for the two states and one switch.
    Trigger->OnActing.AddLambda(
        [&](UAkEventTrigger* Acting, AActor* Visitor, bool bDone)
        {
            EXPECT_EQ(Acting, Trigger);
            Heard.push_back(std::string(bDone ? "done " : "acts ") + (Visitor ? Visitor->GetName().ToUtf8() : "none") +
                            " after " + std::to_string(Calls().size()));
        });
    const FDelegateHandle Sound =
        FAkAudioDevice::OnCallRecorded().AddLambda([&](const FAkSoundCall&) { Heard.push_back("call"); });
    // The stranger derives straight from AActor, so the ATestActor filter from SetUp stops it.
    Arrive<ATriggerTestStranger>("Stranger");
    EXPECT_THAT(Heard, IsEmpty()) << "the filter stops it";
    Arrive("Visitor");
    EXPECT_THAT(Heard, ElementsAre("acts Visitor after 0", "call", "call", "call", "done Visitor after 3"));
    // The recorder's delegate is static and outlives this test, while the lambda refers to the
    // local Heard, so it must be unbound before returning. The checks above are EXPECTs, so this
    // line is reached even when one fails.
    FAkAudioDevice::OnCallRecorded().Remove(Sound);
}

// The event and the switch are marked to act once but have no actor. Being skipped does not use
// them up: they must still be in their lists after each visit.
TEST_F(AkEventTriggerTest, EntriesThatNeedAnActorAreSkippedAndKeptWithoutOne)
{
    UAkAudioEvent* Event = MakeEvent(TEXT("Play_Nowhere"));
    Trigger->PostEvents = {Post(Event, nullptr, true)};
    Trigger->SwitchParameters = {Switch(TEXT("Floor"), TEXT("Stone"), nullptr, true)};
    // States need no actor, and a game parameter without one is global.
    Trigger->StateParameters = {State(TEXT("Music"), TEXT("Combat"))};
    Trigger->RTPCParameters = {Rtpc(TEXT("Tension"), 0.75f, 50, nullptr)};
    // The second round shows that the skipped entries stay skipped and kept, while the state and
    // the parameter, not marked once, act again.
    for (int32 Round = 0; Round < 2; ++Round)
    {
        SCOPED_TRACE(Round);
        TestLogs::ClearAll();
        ATestShapeActor* Visitor = Arrive(Round == 0 ? "First" : "Second");
        EXPECT_THAT(Calls(), ElementsAre("SetState Music=Combat", "SetRTPCValue Tension=0.75 over 50ms (global)"));
        EXPECT_EQ(Trigger->PostEvents.Num(), 1);
        EXPECT_EQ(Trigger->SwitchParameters.Num(), 1);
        Leave(Visitor);
    }
    // An entry with its actor but no event has acted as far as the trigger goes: posting nothing is the sound
    // engine's affair, and the entry goes.
    Trigger->PostEvents = {Post(nullptr, Owner, true)};
    TestLogs::ClearAll();
    // Passing no visitor skips the filter, so only the entry itself decides what happens.
    Trigger->OnOwnerCollision(nullptr);
    EXPECT_EQ(Trigger->PostEvents.Num(), 0);
}

TEST_F(AkEventTriggerTest, EventsArePostedToStopWithTheActorTheyArePostedOn)
{
    ATestShapeActor* Speaker = SpawnNamed<ATestShapeActor>(World.Get(), "Speaker", FVector(0.f, 900.f, 0.f));
    // The event lasts 100 seconds, so it is still playing when Speaker is destroyed and there is
    // something to stop.
    Trigger->PostEvents = {Post(MakeEvent(TEXT("Play_Loop"), 100.f), Speaker)};
    Arrive("Visitor");
    UAkComponent* Audio = Speaker->FindComponentByClass<UAkComponent>();
    ASSERT_NE(Audio, nullptr);
    EXPECT_TRUE(Audio->StopWhenOwnerDestroyed);
    Speaker->Destroy();
    // The lines are compared as whole strings, so the two spaces after StopEvents are part of the
    // expectation.
    EXPECT_THAT(Calls(), ElementsAre("PostEvent Play_Loop on Speaker", "StopEvents  on Speaker"));
}

// A reference to a destroyed actor must behave like a null one: the event and switch entries are
// skipped and kept although marked once, and the parameter falls back to a global call.
TEST_F(AkEventTriggerTest, ADestroyedActorCountsAsNoneBeforeAndAfterTheCollection)
{
    ATestShapeActor* Gone = SpawnNamed<ATestShapeActor>(World.Get(), "Gone", FVector(0.f, 900.f, 0.f));
    UAkAudioEvent* Event = MakeEvent(TEXT("Play_Gone"));
    Trigger->PostEvents = {Post(Event, Gone, true)};
    Trigger->SwitchParameters = {Switch(TEXT("Floor"), TEXT("Stone"), Gone, true)};
    Trigger->RTPCParameters = {Rtpc(TEXT("Tension"), 1.f, 0, Gone)};
    Gone->Destroy();
    // The first round runs with Gone destroyed but not yet collected. The collection at the end of
    // that round clears the references, so the second round sees them as null, and both must give
    // the same calls.
    for (const char* When : {"destroyed", "collected"})
    {
        SCOPED_TRACE(When);
        TestLogs::ClearAll();
        Trigger->OnOwnerCollision(nullptr);
        EXPECT_THAT(Calls(), ElementsAre("SetRTPCValue Tension=1.0 over 0ms (global)"));
        EXPECT_EQ(Trigger->PostEvents.Num(), 1);
        EXPECT_EQ(Trigger->SwitchParameters.Num(), 1);
        World.CollectGarbage();
        EXPECT_EQ(Trigger->PostEvents[0].Actor, nullptr);
        // The event asset, held by the entry alone, stays.
        EXPECT_EQ(Trigger->PostEvents[0].SoundEvent, Event);
    }
}

TEST_F(AkEventTriggerTest, TheOwnersOverlapReachesAnOverrideAndStopsWithTheComponent)
{
    // Host stands 2000 units from the fixture's owner, so the visitor only reaches the two
    // triggers added here.
    ATestShapeActor* Host = SpawnNamed<ATestShapeActor>(World.Get(), "Host", FVector(0.f, 2000.f, 0.f));
    UCountingEventTrigger* Counting = AddTrigger<UCountingEventTrigger>(Host);
    UAkEventTrigger* Other = AddTrigger<UAkEventTrigger>(Host);
    Counting->ValidTriggerActors.Add(ATestActor::StaticClass());
    Counting->StateParameters = {State(TEXT("Room"), TEXT("Hall"))};
    Other->ValidTriggerActors.Add(ATestActor::StaticClass());
    Other->StateParameters = {State(TEXT("Room"), TEXT("Other"))};
    ATestShapeActor* Visitor = SpawnNamed<ATestShapeActor>(World.Get(), "Visitor", FVector(0.f, 2500.f, 0.f));
    Visitor->SetActorLocation(FVector(0.f, 2060.f, 0.f));
    ASSERT_EQ(Counting->Seen.size(), 1u);
    EXPECT_EQ(Counting->Seen[0], Visitor);
    // Both triggers hear the same overlap, and Counting, which was added first, acts first.
    EXPECT_THAT(Calls(), ElementsAre("SetState Room=Hall", "SetState Room=Other"));

    // Destroying one trigger removes its binding alone.
    Counting->DestroyComponent();
    EXPECT_EQ(Host->OnActorBeginOverlap.NumBindings(), 1);
    // The visitor has to leave before it can begin a new overlap. The log is cleared after that,
    // so it holds only what the second arrival causes.
    Visitor->SetActorLocation(FVector(0.f, 2500.f, 0.f));
    TestLogs::ClearAll();
    Visitor->SetActorLocation(FVector(0.f, 2060.f, 0.f));
    // Still 1 from the first arrival. Counting can be read after its destruction because no
    // collection runs in this test.
    EXPECT_EQ(Counting->Seen.size(), 1u);
    EXPECT_THAT(Calls(), ElementsAre("SetState Room=Other"));

    // With the owner gone, both are gone and nothing listens.
    Host->Destroy();
    EXPECT_EQ(Host->OnActorBeginOverlap.NumBindings(), 0);
}

// Runs the trigger in a world of its own with real frames, to show that its entries keep what they
// refer to alive through collections and let go of a destroyed actor.
TEST(AkEventTriggerScenarioTest, VisitorsSetOffTheTriggerInTheFrameLoopWithACollectionEveryFrame)
{
    FTestWorld World;
    // An interval of zero makes a collection due on every tick.
    World->GarbageCollectionInterval = 0.f;
    TestLogs::ClearAll();
    ATestShapeActor* Owner = SpawnNamed<ATestShapeActor>(World.Get(), "Gate");
    UAkEventTrigger* Trigger = NewObject<UAkEventTrigger>(Owner);
    Trigger->RegisterComponent();
    Trigger->ValidTriggerActors.Add(ATestShapeActor::StaticClass());
    // The entries hold the only references to the event and to the speaker actor.
    TWeakObjectPtr<UAkAudioEvent> Event = MakeEvent(TEXT("Play_Gate"));
    ATestShapeActor* Speaker = SpawnNamed<ATestShapeActor>(World.Get(), "Speaker", FVector(0.f, 900.f, 0.f));
    Trigger->PostEvents = {Post(Event.Get(), Speaker)};
    Trigger->StateParameters = {State(TEXT("Gate"), TEXT("Passed"), true)};
    // Three frames with collections pass before any visitor comes, so the event must last on the
    // entry's reference alone.
    World.Tick(FTestWorld::DefaultDelta, 3);
    ASSERT_TRUE(Event.IsValid());

    // A visitor walks through the gate, 20 cm a frame.
    ATestShapeActor* Visitor = SpawnNamed<ATestShapeActor>(World.Get(), "Walker", FVector(-300.f, 0.f, 0.f));
    TWeakObjectPtr<ATestShapeActor> WeakVisitor = Visitor;
    int32 Frames = 0;
    // From -300 at 20 a frame the walker is at the origin after 15 frames and at 500 after 40. It
    // enters and leaves the gate once, so each entry acts once.
    for (; Frames < 40 && WeakVisitor.IsValid(); ++Frames)
    {
        WeakVisitor->SetActorLocation(WeakVisitor->GetActorLocation() + FVector(20.f, 0.f, 0.f));
        World.Tick();
    }
    EXPECT_THAT(Calls(), ElementsAre("PostEvent Play_Gate on Speaker", "SetState Gate=Passed"));
    EXPECT_EQ(Trigger->StateParameters.Num(), 0);

    // The speaker goes; the collector clears the entry's reference and later visitors post nothing.
    Speaker->Destroy();
    World.Tick();
    EXPECT_EQ(Trigger->PostEvents[0].Actor, nullptr);
    TestLogs::ClearAll();
    // The walker jumps in from 500, out to -300 and in again, so two overlaps begin. Neither makes
    // a call: the event entry has lost its actor and the state entry was used up on the first
    // pass.
    WeakVisitor->SetActorLocation(FVector(0.f, 0.f, 0.f));
    WeakVisitor->SetActorLocation(FVector(-300.f, 0.f, 0.f));
    WeakVisitor->SetActorLocation(FVector(0.f, 0.f, 0.f));
    World.Tick();
    EXPECT_THAT(Calls(), IsEmpty());
    // The entry was not marked once and is merely skipped, so it stays and goes on holding the
    // event.
    EXPECT_EQ(Trigger->PostEvents.Num(), 1);
    EXPECT_TRUE(Event.IsValid());
}
