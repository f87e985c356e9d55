// Overlaps: when they begin and end, the order of the notifications, and handlers that change the world.
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Support/DelegateSpy.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Spawns a named shape actor whose overlap events are all noted.
ATestShapeActor* Watched(UWorld* World, const char* Name, FVector Location)
{
    ATestShapeActor* Actor = SpawnNamed<ATestShapeActor>(World, Name, Location);
    // The two calls note different events: this one the actor's own, written like "A.OnBegin(B)",
    // the next one its components', written like "A.Sphere.OnComponentBegin(B.Sphere)".
    Actor->BindOwnEvents();
    Actor->BindComponentEvents();
    return Actor;
}

// Destroys its victim when the sphere it listens to begins a pair, as a pickup destroys its own actor when it is
// collected on touch.
class UTestOverlapDestroyer : public UObject
{
    REFLECTED_CLASS(UTestOverlapDestroyer, UObject)
public:
    // A plain pointer that Reflect doesn't register, so it doesn't keep the actor alive; null
    // makes the handler do nothing.
    AActor* Victim = nullptr;
    // The parameters have to match the component's begin event even though the handler uses none
    // of them.
    void Handle(AActor*, UPrimitiveComponent*, int32, bool, const FHitResult&)
    {
        if (Victim)
            Victim->Destroy();
    }
};
void UTestOverlapDestroyer::Reflect(FClassBuilder& Class)
{
    // A dynamic delegate calls its handler through reflection, so the function has to be
    // registered, with its parameter names in the order of the declaration.
    Class.Function(REFLECT_MEMBER(Handle), {TEXT("OtherActor"), TEXT("OtherComp"), TEXT("OtherBodyIndex"),
                                            TEXT("bFromSweep"), TEXT("SweepResult")});
}

// Picks the entries about overlaps out of the shared journal and keeps their order. The match on
// "Begin" is broad and would take a BeginPlay entry too, so tests clear the journal after spawning
// and before the step they check.
std::vector<std::string> OverlapJournal()
{
    std::vector<std::string> Out;
    for (const std::string& Entry : Journal())
        if (Entry.find("Overlap") != std::string::npos || Entry.find("Begin") != std::string::npos ||
            Entry.find(".OnEnd") != std::string::npos || Entry.find("NotifyEnd") != std::string::npos ||
            Entry.find("OnComponentEnd") != std::string::npos)
            Out.push_back(Entry);
    return Out;
}
} // namespace

TEST(OverlapTest, SpawningAloneStartsNoOverlapButAnUpdateDoes)
{
    FTestWorld World;
    ATestShapeActor* A = Watched(World.Get(), "A", FVector(0, 0, 0));
    ATestShapeActor* B = Watched(World.Get(), "B", FVector(60, 0, 0));
    // The spheres are 60 apart and do touch, as the update below shows, so the missing pair is due
    // to no update having run.
    EXPECT_FALSE(A->IsOverlappingActor(B));
    Journal().clear();
    B->UpdateOverlaps();
    // B alone was updated, yet the pair must be known on both sides.
    EXPECT_TRUE(A->IsOverlappingActor(B));
    EXPECT_TRUE(B->IsOverlappingActor(A));
    EXPECT_THAT(OverlapJournal(),
                ElementsAre("B.Sphere.OnComponentBegin(A.Sphere)", "A.Sphere.OnComponentBegin(B.Sphere)",
                            "B.NotifyBegin(A)", "B.OnBegin(A)", "A.NotifyBegin(B)", "A.OnBegin(B)"))
        << "components first, then the actor being updated, then the other";
}

TEST(OverlapTest, MovingBeginsAndEndsOverlapsWithCandidatesInSpawnOrder)
{
    FTestWorld World;
    // Spawned as C, A, B so that the expected order can't come from sorting by name.
    ATestShapeActor* C = Watched(World.Get(), "C", FVector(1000, 0, 0));
    ATestShapeActor* A = Watched(World.Get(), "A", FVector(1000, 30, 0));
    ATestShapeActor* B = Watched(World.Get(), "B", FVector(1000, -30, 0));
    ATestShapeActor* Mover = Watched(World.Get(), "Mover", FVector(0, 0, 0));
    Journal().clear();
    // The mover ends 10 from C and about 31.6 from A and B, so one move begins three pairs.
    Mover->SetActorLocation(FVector(1000, 0, 10));
    EXPECT_THAT(JournalOf("Mover.OnBegin"), ElementsAre("Mover.OnBegin(C)", "Mover.OnBegin(A)", "Mover.OnBegin(B)"));
    TArray<AActor*> Overlapping;
    Mover->GetOverlappingActors(Overlapping);
    EXPECT_EQ(Overlapping, (TArray<AActor*>{C, A, B}));
    Mover->GetOverlappingActors(Overlapping, ATestShapeActor::StaticClass());
    // The array still held three actors from the call before, so a count of 3 also shows that the
    // call replaces its contents instead of adding to them.
    EXPECT_EQ(Overlapping.Num(), 3);
    Journal().clear();
    // The mover is now about 100.5 from C, 70.7 from A and 130.4 from B, and just the pair with A
    // holds.
    Mover->SetActorLocation(FVector(1000, 100, 10));
    EXPECT_THAT(JournalOf("Mover.OnEnd"), ElementsAre("Mover.OnEnd(C)", "Mover.OnEnd(B)"))
        << "A still touches at 70 apart";
    // A pair that goes on raises nothing on the other side either.
    EXPECT_THAT(JournalOf("A."), IsEmpty());
    Mover->SetActorLocation(FVector(0, 0, 0));
    EXPECT_FALSE(Mover->IsOverlappingActor(A));
    // A's end comes with this last move and is heard once; the journal wasn't cleared, so an end
    // raised too early would count as well.
    EXPECT_EQ(JournalOf("A.OnEnd").size(), 1u);
}

TEST(OverlapTest, AMoveIntoACrowdBeginsEveryPairInSpawnOrderAndLeavingEndsThemInTheOrderTheyBegan)
{
    // More pairs at once than an update keeps on the stack.
    FTestWorld World;
    std::vector<std::string> Names;
    TArray<ATestShapeActor*> Crowd;
    for (int32 i = 0; i < 40; ++i)
    {
        // Puts a C in front of the number: 7 becomes "C7".
        Names.push_back(std::to_string(i).insert(0, 1, 'C'));
        // A grid of five columns and eight rows, 5 apart: number 39 stands at x 1020 and y 35. The
        // mover's goal at 1010, 20 is at most about 22.4 from a member, so the move meets all
        // forty.
        Crowd.Add(Watched(World.Get(), Names.back().c_str(),
                          FVector(1000.f + static_cast<float>(i % 5) * 5.f, static_cast<float>(i / 5) * 5.f, 0.f)));
    }
    ATestShapeActor* Mover = Watched(World.Get(), "Mover", FVector(0, 0, 0));
    Journal().clear();
    Mover->SetActorLocation(FVector(1010, 20, 0));
    std::vector<std::string> Begun, Ended;
    for (const std::string& Name : Names)
    {
        // The expected texts are built from the names in spawn order; the same order is expected
        // for the ends, as pairs end in the order they began.
        Begun.push_back(std::string("Mover.OnBegin(").append(Name).append(")"));
        Ended.push_back(std::string("Mover.OnEnd(").append(Name).append(")"));
    }
    EXPECT_EQ(JournalOf("Mover.OnBegin"), Begun);
    TArray<AActor*> Overlapping;
    Mover->GetOverlappingActors(Overlapping);
    // The crowd is copied to an array of plain actor pointers, the type that GetOverlappingActors
    // fills, so the two can be compared.
    TArray<AActor*> InSpawnOrder;
    for (ATestShapeActor* Member : Crowd)
        InSpawnOrder.Add(Member);
    EXPECT_EQ(Overlapping, InSpawnOrder);
    Journal().clear();
    Mover->SetActorLocation(FVector(1010, 20, 1));
    EXPECT_THAT(OverlapJournal(), IsEmpty()) << "a move that changes no pair raises nothing";
    Mover->SetActorLocation(FVector(0, 0, 0));
    EXPECT_EQ(JournalOf("Mover.OnEnd"), Ended);
    // The move away was the mover's, so this checks that each pair was taken off the other side
    // too.
    for (ATestShapeActor* Member : Crowd)
        EXPECT_FALSE(Member->IsOverlappingActor(Mover));
}

TEST(OverlapTest, ActorsHearOfTheirFirstPairBeginningAndTheirLastPairEnding)
{
    FTestWorld World;
    ATestShapeActor* A = Watched(World.Get(), "A", FVector(0, 0, 0));
    ATestShapeActor* B = Watched(World.Get(), "B", FVector(500, 0, 0));
    USphereComponent* Extra = NewObject<USphereComponent>(B, nullptr, FName(TEXT("Extra")));
    Extra->SphereRadius = 50.f;
    Extra->AttachTo(B->Sphere);
    Extra->SetRelativeLocation(FVector(0, 40, 0));
    // Registered last, so the sphere enters the world with its radius, parent and place already
    // set.
    Extra->RegisterComponent();
    Journal().clear();
    // B's own sphere is now 60 from A and the extra one, 40 to the side, about 72.1, so two
    // component pairs begin in one move while each actor hears of one.
    B->SetActorLocation(FVector(60, 0, 0));
    EXPECT_EQ(JournalOf("A.OnBegin").size(), 1u);
    EXPECT_EQ(JournalOf("B.OnBegin").size(), 1u);
    TArray<UPrimitiveComponent*> Components;
    A->GetOverlappingComponents(Components);
    EXPECT_EQ(Components, (TArray<UPrimitiveComponent*>{B->Sphere, Extra}));
    Journal().clear();
    // Ends the extra sphere's pair alone; B's own sphere keeps the two actors overlapping.
    Extra->SetRelativeLocation(FVector(0, 400, 0));
    EXPECT_THAT(JournalOf("A.OnEnd"), IsEmpty()) << "the spheres still touch";
    B->SetActorLocation(FVector(500, 0, 0));
    // The last pair between the two has ended, and now A hears of it, once.
    EXPECT_EQ(JournalOf("A.OnEnd").size(), 1u);
}

TEST(OverlapTest, NotificationAndDelegateAreSeparate)
{
    FTestWorld World;
    ATestShapeActor* A = Watched(World.Get(), "A", FVector(0, 0, 0));
    // Makes A's override leave out the engine's version of the notification, so a delegate
    // broadcast made from there would be missed.
    A->bSkipEngineNotifyOverlap = true;
    ATestShapeActor* B = Watched(World.Get(), "B", FVector(500, 0, 0));
    int32 ScriptEvents = 0;
    UClass* Script = FScriptClassBuilder(TEXT("BP_OverlapScript"), ATestShapeActor::StaticClass())
                         .Override(TEXT("ReceiveActorBeginOverlap"), [&](ATestShapeActor*, AActor*) { ++ScriptEvents; })
                         .Build();
    ATestShapeActor* S = World->SpawnActor<ATestShapeActor>(Script, FVector(500, 50, 0), FRotator::ZeroRotator);
    // S was spawned 50 from B, and spawning starts no overlap, so the update is what begins the
    // pair and raises the script event.
    S->UpdateOverlaps();
    EXPECT_EQ(ScriptEvents, 1) << "the engine's notification raises the script event";
    Journal().clear();
    // B leaves S and comes within 40 of A. The journal is read for A alone, so what S hears
    // doesn't matter.
    B->SetActorLocation(FVector(40, 0, 0));
    EXPECT_THAT(JournalOf("A."), ElementsAre("A.Sphere.OnComponentBegin(B.Sphere)", "A.NotifyBegin(B)", "A.OnBegin(B)"))
        << "an override that skips the engine's version still gets the delegate broadcast";
}

TEST(OverlapTest, HandlersMayDestroyActorsWhileOverlapsAreProcessed)
{
    FTestWorld World;
    ATestShapeActor* A = Watched(World.Get(), "A", FVector(1000, 0, 0));
    ATestShapeActor* B = Watched(World.Get(), "B", FVector(1000, 40, 0));
    ATestShapeActor* C = Watched(World.Get(), "C", FVector(1000, -40, 0));
    ATestShapeActor* Mover = Watched(World.Get(), "Mover", FVector(0, 0, 0));
    // The first to be touched destroys itself and the next candidate; the third is still met.
    A->OnBeginOverlapHook = [&](ATestActor* Self, AActor*)
    {
        // B goes first, while it is still a candidate the mover's update has yet to reach; an
        // update that trusted its list would begin a pair with a destroyed actor.
        B->Destroy();
        Self->Destroy();
    };
    Journal().clear();
    // The mover lands on A and 40 from both B and C, so all three are candidates of this one
    // update.
    Mover->SetActorLocation(FVector(1000, 0, 0));
    EXPECT_TRUE(A->IsPendingKill());
    EXPECT_TRUE(B->IsPendingKill());
    EXPECT_THAT(JournalOf("Mover.OnBegin"), ElementsAre("Mover.OnBegin(A)", "Mover.OnBegin(C)"))
        << "the mover heard of A before A's own handler ran; B was gone when its turn came";
    EXPECT_THAT(JournalOf("Mover.OnEnd"), IsEmpty()) << "destroyed components end their overlaps silently";
    EXPECT_FALSE(Mover->IsOverlappingActor(A));
    // The update has to go on past the destroyed candidates and still reach C.
    EXPECT_TRUE(Mover->IsOverlappingActor(C));

    // A handler that destroys the other actor leaves the rest of the update alone.
    ATestShapeActor* D = Watched(World.Get(), "D", FVector(3000, 0, 0));
    ATestShapeActor* E = Watched(World.Get(), "E", FVector(3000, 10, 0));
    C->OnBeginOverlapHook = [&](ATestActor*, AActor* Other)
    {
        // Just D is destroyed. C stays alive, so its update still has E to deal with.
        if (Other == D)
            Other->Destroy();
    };
    Journal().clear();
    // C stops 5 from both D and E. D is met first and destroyed in C's handler, between C's
    // notification and D's own.
    C->SetActorLocation(FVector(3000, 5, 0));
    EXPECT_THAT(JournalOf("C.OnBegin"), ElementsAre("C.OnBegin(D)", "C.OnBegin(E)"));
    EXPECT_TRUE(D->IsPendingKill());
    EXPECT_TRUE(C->IsOverlappingActor(E));
    EXPECT_THAT(JournalOf("D.OnBegin"), IsEmpty()) << "D was destroyed before its own notification";
}

TEST(OverlapTest, TheSecondComponentHearsABeginningPairThatItsFirstHandlerEndedByDestroyingItsOwnActor)
{
    FTestWorld World;
    ATestShapeActor* Stayer = Watched(World.Get(), "Stayer", FVector(0, 0, 0));
    ATestShapeActor* Pickup = Watched(World.Get(), "Pickup", FVector(500, 0, 0));
    UTestOverlapDestroyer* Destroyer = NewObject<UTestOverlapDestroyer>();
    Destroyer->Victim = Pickup;
    // Added after the journal's own binding from Watched, so the destroying handler joins the
    // noting one instead of replacing it.
    Pickup->Sphere->OnComponentBeginOverlap.AddDynamic(Destroyer, &UTestOverlapDestroyer::Handle);
    Journal().clear();
    // The pickup moves, so its sphere hears first and its handler destroys its actor.
    Pickup->SetActorLocation(FVector(60, 0, 0));
    EXPECT_TRUE(Pickup->IsPendingKill());
    // Component events come before actor events, so the pickup is already gone when the actors'
    // turn comes.
    EXPECT_THAT(OverlapJournal(), ElementsAre("Pickup.Sphere.OnComponentBegin(Stayer.Sphere)",
                                              "Stayer.Sphere.OnComponentBegin(Pickup.Sphere)"))
        << "the living side still hears of the pair; neither actor hears, one being gone";
    EXPECT_FALSE(Stayer->IsOverlappingActor(Pickup)) << "the destroyed side ended its pairs silently";
}

TEST(OverlapTest, CollisionSwitchedOffEndsAndPreventsOverlaps)
{
    FTestWorld World;
    ATestShapeActor* A = Watched(World.Get(), "A", FVector(0, 0, 0));
    ATestShapeActor* B = Watched(World.Get(), "B", FVector(60, 0, 0));
    // Needed to begin the pair, as spawning alone doesn't; otherwise there would be nothing to end
    // below.
    B->UpdateOverlaps();
    Journal().clear();
    A->SetActorEnableCollision(false);
    // The prefix "B.On" picks B's actor events and leaves out its notifications and the entries of
    // its sphere.
    EXPECT_THAT(JournalOf("B.On"), ElementsAre("B.OnEnd(A)"));
    // B moves to 50 from A, close enough for a pair, so it is the switched-off collision that
    // prevents one.
    B->SetActorLocation(FVector(50, 0, 0));
    EXPECT_FALSE(A->IsOverlappingActor(B));
    A->SetActorEnableCollision(true);
    EXPECT_TRUE(A->IsOverlappingActor(B)) << "switching collision on looks again";
    // The same rule one level down: here the component's own setting changes while the actor's
    // collision stays on.
    A->Sphere->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    EXPECT_FALSE(A->IsOverlappingActor(B));
    // Queries alone are enough for overlaps; physics collision isn't needed.
    A->Sphere->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    EXPECT_TRUE(A->IsOverlappingActor(B));
    A->Sphere->SetCollisionProfileName(FName(TEXT("NoCollision")));
    EXPECT_FALSE(A->IsOverlappingActor(B));
}

// A shape standing still since its last update looks again at a neighbour that changed without an update of its own.
TEST(OverlapTest, AnUpdateStandingStillSeesANeighbourChangedWithoutAnUpdate)
{
    struct FCase
    {
        const char* Name;
        // Plain function pointers suffice because the lambdas in the table capture nothing.
        void (*SwitchOff)(ATestShapeActor*);
        void (*SwitchOn)(ATestShapeActor*);
    };
    const FCase Cases[] = {
        {"overlap events written into the property",
         [](ATestShapeActor* B) { B->Sphere->bGenerateOverlapEvents = false; },
         [](ATestShapeActor* B) { B->Sphere->bGenerateOverlapEvents = true; }},
        {"unregistered, then registered again", [](ATestShapeActor* B) { B->Sphere->UnregisterComponent(); },
         [](ATestShapeActor* B) { B->Sphere->RegisterComponent(); }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FTestWorld World;
        ATestShapeActor* A = Watched(World.Get(), "A", FVector(0, 0, 0));
        ATestShapeActor* B = Watched(World.Get(), "B", FVector(60, 0, 0));
        Case.SwitchOff(B);
        // The first update settles A with B switched off, the second finds A unmoved. If A then
        // took standing still as proof that nothing changed, it would miss B after the switch
        // below.
        A->UpdateOverlaps();
        A->UpdateOverlaps();
        ASSERT_FALSE(A->IsOverlappingActor(B));
        // Neither way of switching on is followed by an update of B, so A's next update has to
        // find the pair by itself.
        Case.SwitchOn(B);
        A->UpdateOverlaps();
        EXPECT_TRUE(A->IsOverlappingActor(B));
        EXPECT_TRUE(B->IsOverlappingActor(A));
    }
    // A shape spawned beside one that has looked already.
    FTestWorld World;
    // A looks while it is alone; B then appears beside it without an update, and A's second look
    // must not rely on the first.
    ATestShapeActor* A = Watched(World.Get(), "A", FVector(0, 0, 0));
    A->UpdateOverlaps();
    ATestShapeActor* B = Watched(World.Get(), "B", FVector(60, 0, 0));
    A->UpdateOverlaps();
    EXPECT_TRUE(A->IsOverlappingActor(B));
}

TEST(OverlapTest, ResizingAttachingAndParentsMovingUpdateOverlaps)
{
    FTestWorld World;
    ATestShapeActor* A = Watched(World.Get(), "A", FVector(0, 0, 0));
    ATestShapeActor* B = Watched(World.Get(), "B", FVector(150, 0, 0));
    B->Sphere->SetSphereRadius(80.f, false);
    EXPECT_FALSE(A->IsOverlappingActor(B)) << "no update asked for";
    // Without the second argument the call updates overlaps itself, so growing is enough to begin
    // the pair and shrinking below ends it, with no move.
    B->Sphere->SetSphereRadius(110.f);
    EXPECT_TRUE(A->IsOverlappingActor(B));
    B->Sphere->SetSphereRadius(10.f);
    EXPECT_FALSE(A->IsOverlappingActor(B));

    ATestShapeActor* Carrier = Watched(World.Get(), "Carrier", FVector(0, 1000, 0));
    ATestShapeActor* Rider = Watched(World.Get(), "Rider", FVector(0, 2000, 0));
    // Snapping takes the rider 1000 units to the carrier's place, and that counts as a move with
    // an update of its own.
    Rider->AttachRootComponentToActor(Carrier, NAME_None, EAttachLocation::SnapToTarget);
    EXPECT_TRUE(Rider->IsOverlappingActor(Carrier)) << "snapping moved it onto the carrier";
    Carrier->SetActorLocation(FVector(0, 0, 0));
    EXPECT_TRUE(Rider->IsOverlappingActor(A)) << "the parent's move carried the child into A";
}

// One pair of collision profiles with the result expected when the second shape moves onto the
// first. A keeps its setting for overlap events; B's is given by the case.
struct FResponseCase
{
    const char* Name;
    const char* ProfileA;
    const char* ProfileB;
    bool bGenerateB;
    bool bExpectOverlap;
};

// GoogleTest finds this by the argument's type and prints the case's name in messages; without it
// a failure would show the raw bytes of the struct.
void PrintTo(const FResponseCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class OverlapResponseTest : public ::testing::TestWithParam<FResponseCase>
{
};

TEST_P(OverlapResponseTest, TheWeakerResponseDecides)
{
    const FResponseCase& Case = GetParam();
    FTestWorld World;
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>();
    // Spawned 500 away, so the shapes don't meet before the profiles and the event flag are set.
    ATestShapeActor* B = World->SpawnActor<ATestShapeActor>(FVector(500, 0, 0), FRotator::ZeroRotator);
    A->Sphere->SetCollisionProfileName(FName(Case.ProfileA));
    B->Sphere->SetCollisionProfileName(FName(Case.ProfileB));
    B->Sphere->bGenerateOverlapEvents = Case.bGenerateB;
    // The move updates the overlaps with the case's settings in place; at 10 apart the spheres
    // surely touch, so the responses decide.
    B->SetActorLocation(FVector(10, 0, 0));
    EXPECT_EQ(A->IsOverlappingActor(B), Case.bExpectOverlap);
}

// The order from weak to strong is ignore, overlap, block. Overlap with block gives an overlap,
// block with block gives a block and so no overlap, and ignoring on one side gives nothing.
// Switching the events off on one side is enough to prevent the pair. Case names become test
// names, so they may hold just letters, digits and underscores and must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Responses, OverlapResponseTest,
    ::testing::Values(FResponseCase{"OverlapAndOverlap", "OverlapAllDynamic", "OverlapAllDynamic", true, true},
                      FResponseCase{"OverlapAndBlock", "OverlapAllDynamic", "BlockAllDynamic", true, true},
                      FResponseCase{"BlockAndBlock", "BlockAllDynamic", "BlockAllDynamic", true, false},
                      FResponseCase{"IgnoreOnOneSide", "OverlapAllDynamic", "NoCollision", true, false},
                      FResponseCase{"NoOverlapEvents", "OverlapAllDynamic", "OverlapAllDynamic", false, false},
                      FResponseCase{"PawnOnlyMeetsWorldDynamic", "OverlapOnlyPawn", "OverlapAllDynamic", true, false},
                      FResponseCase{"PawnOnlyMeetsPawn", "OverlapOnlyPawn", "Pawn", true, true}),
    [](const ::testing::TestParamInfo<FResponseCase>& Info) { return std::string(Info.param.Name); });

TEST(OverlapTest, ComponentsOfOneActorNeverOverlapEachOther)
{
    FTestWorld World;
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>();
    // The box is owned by A and sits on its sphere, so the shapes do intersect and just the shared
    // owner keeps them apart.
    UBoxComponent* Box = NewObject<UBoxComponent>(A);
    Box->AttachTo(A->Sphere);
    Box->RegisterComponent();
    // An update is asked for explicitly, so the missing pair can't be put down to nobody having
    // looked.
    Box->UpdateOverlaps();
    EXPECT_FALSE(Box->IsOverlappingComponent(A->Sphere));
}

TEST(OverlapTest, TheDelegateSpySeesComponentEventsWithTheirArguments)
{
    FTestWorld World;
    ATestShapeActor* A = SpawnNamed<ATestShapeActor>(World.Get(), "A");
    ATestShapeActor* B = SpawnNamed<ATestShapeActor>(World.Get(), "B", FVector(500, 0, 0));
    FDelegateSpy Spy;
    Spy.Watch(A->Sphere->OnComponentBeginOverlap, TEXT("A.Sphere.Begin"));
    Spy.Watch(A->OnActorBeginOverlap, TEXT("A.Begin"));
    Spy.Watch(A->OnActorEndOverlap, TEXT("A.End"));
    B->SetActorLocation(FVector(50, 0, 0));
    B->SetActorLocation(FVector(500, 0, 0));
    // The component's end event isn't watched, so beginning and ending give three calls, not four.
    ASSERT_EQ(Spy.Calls().Num(), 3);
    EXPECT_EQ(Spy.Calls()[0].Label, FString(TEXT("A.Sphere.Begin")));
    // Objects holds the object arguments: first the other actor, then its component.
    EXPECT_EQ(Spy.Calls()[0].Objects[0], B);
    EXPECT_EQ(Spy.Calls()[0].Objects[1], B->Sphere);
    // Args counts from the event's first parameter, so index 2 is the body index and index 3 tells
    // whether the pair came from a sweep. B was set down at its place without one, hence False.
    EXPECT_EQ(Spy.Calls()[0].Args[2], FString(TEXT("0")));
    EXPECT_EQ(Spy.Calls()[0].Args[3], FString(TEXT("False")));
    EXPECT_EQ(Spy.Calls()[1].ToString(), "A.Begin(B)");
    EXPECT_EQ(Spy.Calls()[2].ToString(), "A.End(B)");
}

// Two shapes in world space and whether they overlap; no actors or world are involved.
struct FShapeCase
{
    const char* Name;
    FWorldCollisionShape A;
    FWorldCollisionShape B;
    bool bOverlap;
};

void PrintTo(const FShapeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ShapeOverlapTest : public ::testing::TestWithParam<FShapeCase>
{
};

TEST_P(ShapeOverlapTest, ExactTestsBetweenShapes)
{
    const FShapeCase& Case = GetParam();
    EXPECT_EQ(FCollisionGeometry::ShapesOverlap(Case.A, Case.B), Case.bOverlap);
    // The answer must not depend on the order of the shapes, though the test may take a different
    // path for each order.
    EXPECT_EQ(FCollisionGeometry::ShapesOverlap(Case.B, Case.A), Case.bOverlap);
}

namespace
{
using S = FWorldCollisionShape;
// Yaw of 45 degrees: a box with half sides of 10 then turns an edge towards x and reaches about
// 14.14 along it instead of 10.
const FQuat Turned45 = FRotator(0, 45, 0).Quaternion();
// Pitch of 90 degrees lays a capsule, which stands along z by itself, down along x.
const FQuat Lying = FRotator(90, 0, 0).Quaternion();
} // namespace

// Touching counts: radii of 10 and 10 meet at 20 and not at 20.1. The sphere at 14, 14 is about
// 5.66 from the box's edge, beyond its radius of 5, though 4 from a face is within it. The turned
// box reaches about 14.14, leaving 2.36 to the sphere of radius 2. A capsule's 50 includes its
// round ends: at height 55 it reaches down to 5, below the box's top at 10, and at 61 to 11. Boxes
// reaching 14.14 and 10 meet at 24 but not at 25.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeOverlapTest,
    ::testing::Values(FShapeCase{"SpheresTouching", S::MakeSphere({0, 0, 0}, 10), S::MakeSphere({20, 0, 0}, 10), true},
                      FShapeCase{"SpheresApart", S::MakeSphere({0, 0, 0}, 10), S::MakeSphere({20.1f, 0, 0}, 10), false},
                      FShapeCase{"SphereNearBoxCorner", S::MakeSphere({14, 14, 0}, 5),
                                 S::MakeBox({0, 0, 0}, FQuat(), {10, 10, 10}), false},
                      FShapeCase{"SphereNearBoxFace", S::MakeSphere({14, 0, 0}, 5),
                                 S::MakeBox({0, 0, 0}, FQuat(), {10, 10, 10}), true},
                      FShapeCase{"SphereAgainstTurnedBox", S::MakeSphere({16.5f, 0, 0}, 2),
                                 S::MakeBox({0, 0, 0}, Turned45, {10, 10, 10}), false},
                      FShapeCase{"SphereInsideCapsuleEnd", S::MakeSphere({0, 0, 45}, 5),
                                 S::MakeCapsule({0, 0, 0}, FQuat(), 10, 50), true},
                      FShapeCase{"SphereBesideCapsule", S::MakeSphere({16, 0, 0}, 5),
                                 S::MakeCapsule({0, 0, 0}, FQuat(), 10, 50), false},
                      FShapeCase{"CapsulesCrossing", S::MakeCapsule({0, 0, 0}, FQuat(), 5, 50),
                                 S::MakeCapsule({0, 0, 0}, Lying, 5, 50), true},
                      FShapeCase{"CapsuleOverBox", S::MakeCapsule({0, 0, 55}, FQuat(), 10, 50),
                                 S::MakeBox({0, 0, 0}, FQuat(), {20, 20, 10}), true},
                      FShapeCase{"CapsuleAboveBox", S::MakeCapsule({0, 0, 61}, FQuat(), 10, 50),
                                 S::MakeBox({0, 0, 0}, FQuat(), {20, 20, 10}), false},
                      FShapeCase{"BoxesEdgeToEdgeTurned", S::MakeBox({0, 0, 0}, Turned45, {10, 10, 10}),
                                 S::MakeBox({24, 0, 0}, FQuat(), {10, 10, 10}), true},
                      FShapeCase{"BoxesApartTurned", S::MakeBox({0, 0, 0}, Turned45, {10, 10, 10}),
                                 S::MakeBox({25, 0, 0}, FQuat(), {10, 10, 10}), false}),
    [](const ::testing::TestParamInfo<FShapeCase>& Info) { return std::string(Info.param.Name); });
