// The path follower: time to distance through a curve, placement, the ending modes with their events, the
// launch refusals, physics saved and restored, the look-at rotations and the controls.
#include "Engine/Engine.h"
#include "PathTestTypes.h"
#include "Support/DelegateSpy.h"

#include <gtest/gtest.h>

namespace
{
// A follower on a straight 200 cm path with a linear one-second curve, so a time t lands at 200 *
// t cm unless a test changes a setting. Tests alter the follower before Launch, which reads the
// path, placement and look-at settings.
struct FFixture
{
    // Members are initialised in the order they are declared. The mover is spawned in this world
    // and the follower is given the mover, the path class and the curve, so moving the world or
    // the follower up would use members not yet built.
    FTestWorld World;
    UClass* PathClass = MakePathClass(TEXT("BP_Line200"), {FVector(0.f), FVector(200.f, 0.f, 0.f)});
    UCurveFloat* Curve = MakeCurve({{0.f, 0.f}, {1.f, 1.f}});
    APathTestMover* Mover = World.Spawn<APathTestMover>(FVector::ZeroVector);
    UPathFollower* Follower = AddFollower(Mover, PathClass, Curve);
    FDelegateSpy Spy;

    // One spy watches all four delegates, so the calls share a single list and a test can see the
    // order between delegates, not just how often one fired.
    FFixture()
    {
        Spy.Watch(Follower->OnEndReachedPreAdjust, TEXT("EndPre"));
        Spy.Watch(Follower->OnEndReachedPostAdjust, TEXT("EndPost"));
        Spy.Watch(Follower->OnBeginReachedPreAdjust, TEXT("BeginPre"));
        Spy.Watch(Follower->OnBeginReachedPostAdjust, TEXT("BeginPost"));
    }
    // Flattens the spy's calls to their labels, in call order, so a whole sequence compares
    // against one list. A test with no end passed gets an empty vector.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> Labels;
        for (const FDelegateSpy::FCall& Call : Spy.Calls())
            Labels.push_back(TCHAR_TO_UTF8(*Call.Label));
        return Labels;
    }
};

// Returns the whole log of the global engine, which outlives a single fixture, so a test has to
// clear the messages before the step it wants to look at.
std::vector<FString> MessageTexts()
{
    std::vector<FString> Texts;
    for (const FScreenDebugMessage& Message : GEngine->GetMessageLog())
        Texts.push_back(Message.Text);
    return Texts;
}
} // namespace

TEST(PathFollowerTest, SpawnedPathKeepsTheShapeOfItsClass)
{
    // The follower spawns the path at launch. The length of 200 shows that the points of the class
    // reached the instance rather than a default spline, and the mover owns the path.
    FFixture F;
    ASSERT_TRUE(F.Follower->Launch(false));
    ASSERT_NE(F.Follower->GeneratedPath, nullptr);
    EXPECT_EQ(F.Follower->GeneratedPath->GetClass(), F.PathClass);
    EXPECT_EQ(F.Follower->GeneratedPath->GetRootComponent(), F.Follower->GeneratedPath->Spline);
    EXPECT_NEAR(F.Follower->GeneratedPath->Spline->GetSplineLength(), 200.f, 1e-3f);
    EXPECT_TRUE(F.Follower->GeneratedPath->Spline->bSplineHasBeenEdited);
    EXPECT_EQ(F.Follower->GeneratedPath->GetOwner(), F.Mover);
    EXPECT_EQ(F.Follower->ActorToMove, F.Mover);
    // The secondary path is spawned for look-at rotation modes, so this default launch leaves it
    // null.
    EXPECT_EQ(F.Follower->GeneratedPath_Secondary, nullptr);
}

// The distance is curve(time / travel time) * path length. At 0.5 s of 2 s the curve is read at
// 0.25, halfway to the key (0.5, 0.25), which gives 0.125 and so 25 cm. At 1.5 s it is read at
// 0.75, giving 0.625 and 125 cm.
TEST(PathFollowerTest, MapsTimeToDistanceThroughTheCurve)
{
    FFixture F;
    F.Follower->Curve = MakeCurve({{0.f, 0.f}, {0.5f, 0.25f}, {1.f, 1.f}});
    F.Follower->TotalTravelTime = 2.f;
    F.Follower->BindTranslation = true;
    // The mover is raised before the launch because the path is placed from the actor at that
    // moment. The path points have Z 0, so a height that stays at 50 comes from the placement.
    F.Mover->SetActorLocation(FVector(0.f, 0.f, 50.f));
    ASSERT_TRUE(F.Follower->Launch(false));
    EXPECT_FLOAT_EQ(F.Follower->TimeSinceLaunch, 0.f);
    struct FStep
    {
        float Time, Distance;
    };
    // The first placement uses one frame of time.
    const FStep Steps[] = {{0.5f, 25.f}, {1.0f, 50.f}, {1.5f, 125.f}, {2.0f, 200.f}};
    for (const FStep& Step : Steps)
    {
        F.World.Tick(0.5f);
        EXPECT_FLOAT_EQ(F.Follower->TimeSinceLaunch, Step.Time);
        EXPECT_NEAR(F.Follower->DistanceAlongPath, Step.Distance, 1e-3f) << Step.Time;
        EXPECT_NEAR(F.Mover->GetActorLocation().X, Step.Distance, 1e-3f);
        EXPECT_NEAR(F.Mover->GetActorLocation().Z, 50.f, 1e-3f);
    }
    EXPECT_TRUE(F.Events().empty()); // exactly at the end is not past it

    // The fraction scales the distance and not the time: half a second gives 0.5 on the curve,
    // times 0.5 of 200 cm, so 50 cm.
    FFixture G;
    G.Follower->TotalFractionOfDistance = 0.5f;
    G.Follower->Launch(false);
    G.World.Tick(0.5f);
    EXPECT_NEAR(G.Follower->DistanceAlongPath, 50.f, 1e-3f);
}

// The actor stands at X 100 turned by 90 degrees. A relative location turns the offset (10, 0, 0)
// into (0, 10, 0), and a relative rotation adds 45 to 90 for 135. World modes use both values as
// given.
TEST(PathFollowerTest, PlacesThePathFromTheActorByTheModes)
{
    struct FCase
    {
        EPathFollowerOriginMode Origin;
        EPathFollowerPlacementMode LocationMode, RotationMode;
        FVector Location;
        float Yaw;
    };
    using O = EPathFollowerOriginMode;
    using P = EPathFollowerPlacementMode;
    // The origin mode decides just whether the actor's position is added. With the world origin a
    // relative offset is still turned by the actor's yaw, which is why the third case ends at (0,
    // 10, 0).
    const FCase Cases[] = {
        {O::OffsetStartsAtActorToMoveOrigin, P::Relative, P::Relative, FVector(100.f, 10.f, 0.f), 135.f},
        {O::OffsetStartsAtActorToMoveOrigin, P::World, P::World, FVector(110.f, 0.f, 0.f), 45.f},
        {O::OffsetStartsAtWorldOrigin, P::Relative, P::Relative, FVector(0.f, 10.f, 0.f), 135.f},
        {O::OffsetStartsAtWorldOrigin, P::World, P::World, FVector(10.f, 0.f, 0.f), 45.f},
    };
    for (const FCase& Case : Cases)
    {
        FFixture F;
        F.Mover->SetActorLocationAndRotation(FVector(100.f, 0.f, 0.f), FRotator(0.f, 90.f, 0.f));
        F.Follower->OriginMode = Case.Origin;
        F.Follower->LocationMode = Case.LocationMode;
        F.Follower->RotationMode = Case.RotationMode;
        F.Follower->Offset = FVector(10.f, 0.f, 0.f);
        F.Follower->Rotation = FRotator(0.f, 45.f, 0.f);
        // All placement settings have to be in place before this call, since the path is
        // positioned during the launch.
        ASSERT_TRUE(F.Follower->Launch(false));
        const APath* Path = F.Follower->GeneratedPath;
        EXPECT_NEAR(Path->GetActorLocation().X, Case.Location.X, 1e-3f);
        EXPECT_NEAR(Path->GetActorLocation().Y, Case.Location.Y, 1e-3f);
        EXPECT_NEAR(Path->GetActorRotation().Yaw, Case.Yaw, 1e-3f);
    }
}

// Runs each mode once past the end and once past the start. Forward runs reach 1.2 of a 1 s
// travel, backward runs reach -0.6, and the table lists the state left behind after the events.
TEST(PathFollowerTest, EachEndingModeForwardAndBackward)
{
    using M = EPathFollowerEndingMode;
    using D = EPathFollowerDirection;
    struct FCase
    {
        M Mode;
        D Start;
        // After the end (or start) was passed:
        bool bLaunched;
        D Direction;
        // Continuing on the same path wraps the time: 1.2 - 1 = 0.2 forward, -0.6 + 1 = 0.4
        // backward. Reversing on the same path keeps 1.2 or -0.6 unwrapped. A new path or a stop
        // sets it to 0.
        float Time;
        // Destroying the owner takes its component along, so the owner cases set both of the last
        // two flags.
        bool bNewPath, bComponentGone, bOwnerGone;
    };
    const FCase Cases[] = {
        {M::ContinueOnSame, D::Forward, true, D::Forward, 0.2f, false, false, false},
        {M::ContinueOnSame, D::Backward, true, D::Backward, 0.4f, false, false, false},
        {M::ContinueOnNew, D::Forward, true, D::Forward, 0.f, true, false, false},
        {M::ContinueOnNew, D::Backward, true, D::Backward, 0.f, true, false, false},
        {M::StopWithoutDestroying, D::Forward, false, D::Forward, 0.f, false, false, false},
        {M::StopWithoutDestroying, D::Backward, false, D::Backward, 0.f, false, false, false},
        {M::StopAndDestroyComponent, D::Forward, false, D::Forward, 0.f, false, true, false},
        {M::StopAndDestroyComponent, D::Backward, false, D::Backward, 0.f, false, true, false},
        {M::StopAndDestroyOwner, D::Forward, false, D::Forward, 0.f, false, true, true},
        {M::StopAndDestroyOwner, D::Backward, false, D::Backward, 0.f, false, true, true},
        {M::ContinueOnSameAndReverse, D::Forward, true, D::Backward, 1.2f, false, false, false},
        {M::ContinueOnSameAndReverse, D::Backward, true, D::Forward, -0.6f, false, false, false},
        {M::ContinueOnNewAndReverse, D::Forward, true, D::Backward, 0.f, true, false, false},
        {M::ContinueOnNewAndReverse, D::Backward, true, D::Forward, 0.f, true, false, false},
        {M::StopWithoutDestroyingAndReverse, D::Forward, false, D::Backward, 0.f, false, false, false},
        {M::StopWithoutDestroyingAndReverse, D::Backward, false, D::Forward, 0.f, false, false, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(Case.Mode) << " start "
                                        << static_cast<int>(Case.Start));
        // A new fixture for each case, since some modes destroy the follower or its owner and the
        // spy's list has to start empty.
        FFixture F;
        F.Follower->EndingMode = Case.Mode;
        F.Follower->Direction = Case.Start;
        ASSERT_TRUE(F.Follower->Launch(false));
        APath* FirstPath = F.Follower->GeneratedPath;
        F.World.Tick(0.6f);
        // Forward needs a second tick because 0.6 still lies inside the travel. Backward starts at
        // 0, so its first tick has already passed the start.
        if (Case.Start == D::Forward)
        {
            EXPECT_TRUE(F.Events().empty());
            F.World.Tick(0.6f); // 1.2 > 1.0
        }
        const std::vector<std::string> Expected = Case.Start == D::Forward
                                                      ? std::vector<std::string>{"EndPre", "EndPost"}
                                                      : std::vector<std::string>{"BeginPre", "BeginPost"};
        EXPECT_EQ(F.Events(), Expected);
        EXPECT_EQ(F.Spy.Calls()[0].Objects[0], F.Follower);
        EXPECT_EQ(F.Follower->IsLaunched, Case.bLaunched);
        EXPECT_EQ(F.Follower->Direction, Case.Direction);
        EXPECT_NEAR(F.Follower->TimeSinceLaunch, Case.Time, 1e-5f);
        // The first path may have been destroyed by now, so from here on it is just tested with
        // IsValid and compared as a pointer. It survives when the follower goes on along the same
        // path.
        EXPECT_EQ(IsValid(FirstPath), Case.bLaunched && !Case.bNewPath);
        EXPECT_EQ(F.Follower->GeneratedPath != FirstPath, Case.bNewPath);
        // A relaunch has to remove the old path as well as spawn the new one, so a count of 2
        // would mean a leaked path. A stop leaves none.
        EXPECT_EQ(CountLivePaths(F.World.Get()), Case.bLaunched ? 1 : 0);
        EXPECT_EQ(F.Follower->IsBeingDestroyed(), Case.bComponentGone);
        EXPECT_EQ(F.Mover->IsActorBeingDestroyed(), Case.bOwnerGone);
    }
}

TEST(PathFollowerTest, ContinueOnSameWrapsBothDirectionsIntoTheTravelTime)
{
    FFixture F;
    F.Follower->BindTranslation = true;
    F.Follower->Direction = EPathFollowerDirection::Backward;
    F.Follower->Launch(false);
    // From 0 backwards in quarters: the start is passed at the first and the fifth tick only.
    const float Times[] = {0.75f, 0.5f, 0.25f, 0.f, 0.75f, 0.5f};
    int32 Tick = 0;
    // Quarters are exact in floating point, so the fourth tick lands on exactly 0, which is not
    // past the start. The fifth reaches -0.25, fires the events and wraps to 0.75. A step such as
    // 0.1 could round to just below 0 and fire a tick early.
    for (float Time : Times)
    {
        F.World.Tick(0.25f);
        ++Tick;
        EXPECT_NEAR(F.Follower->TimeSinceLaunch, Time, 1e-5f) << Tick;
        EXPECT_GE(F.Follower->TimeSinceLaunch, 0.f);
    }
    EXPECT_EQ(F.Spy.Count(TEXT("BeginPre")), 2);
    EXPECT_EQ(F.Spy.Count(TEXT("BeginPost")), 2);
    // Placed before the wrap: the curve's value below 0 (constant 0) for the passing tick.
    EXPECT_NEAR(F.Mover->GetActorLocation().X, 100.f, 1e-3f);

    // The forward wrap keeps the overshoot: 0.6 + 0.65 = 1.25 becomes 0.25 instead of restarting
    // at 0, so no travel time is lost at the end.
    FFixture G;
    G.Follower->Launch(false);
    G.World.Tick(0.6f);
    G.World.Tick(0.65f); // 1.25
    EXPECT_NEAR(G.Follower->TimeSinceLaunch, 0.25f, 1e-5f);
    EXPECT_EQ(G.Spy.Count(TEXT("EndPre")), 1);
}

// With no travel time there is nothing to divide by, so the fraction is taken as complete: the
// first forward tick puts the mover at 200 cm and fires the end events. The time then becomes 0,
// as wrapping by 0 or -1 would not bring it into a range.
TEST(PathFollowerTest, ZeroOrNegativeTravelTimeIsAlreadyOver)
{
    for (float TravelTime : {0.f, -1.f})
    {
        FFixture F;
        F.Follower->TotalTravelTime = TravelTime;
        F.Follower->BindTranslation = true;
        F.Follower->Launch(false);
        F.World.Tick(0.1f);
        EXPECT_EQ(F.Events(), (std::vector<std::string>{"EndPre", "EndPost"}));
        EXPECT_FLOAT_EQ(F.Follower->TimeSinceLaunch, 0.f);
        EXPECT_NEAR(F.Follower->DistanceAlongPath, 200.f, 1e-3f);
        EXPECT_NEAR(F.Mover->GetActorLocation().X, 200.f, 1e-3f);

        // Backward, the first tick counts as passing the start. The distance is tested for NaN
        // because dividing by a travel time of 0 could produce one.
        FFixture B;
        B.Follower->TotalTravelTime = TravelTime;
        B.Follower->Direction = EPathFollowerDirection::Backward;
        B.Follower->EndingMode = EPathFollowerEndingMode::StopWithoutDestroying;
        B.Follower->Launch(false);
        B.World.Tick(0.1f);
        EXPECT_EQ(B.Events(), (std::vector<std::string>{"BeginPre", "BeginPost"}));
        EXPECT_FALSE(B.Follower->IsLaunched);
        EXPECT_FALSE(FMath::IsNaN(B.Follower->DistanceAlongPath));
    }
}

TEST(PathFollowerTest, ContinueOnNewAndReverseRelaunchesFromWhereTheActorIs)
{
    FFixture F;
    F.Follower->BindTranslation = true;
    F.Follower->EndingMode = EPathFollowerEndingMode::ContinueOnNewAndReverse;
    F.Follower->Launch(false);
    // Two ticks of 0.6 s, so the time is 1.2 and the end is passed. The mover is placed at 200
    // before the relaunch, and the new path therefore begins at 200 rather than at the old origin.
    F.World.Tick(0.6f, 2);
    EXPECT_NEAR(F.Mover->GetActorLocation().X, 200.f, 1e-3f);
    EXPECT_EQ(F.Follower->Direction, EPathFollowerDirection::Backward);
    EXPECT_NEAR(F.Follower->GeneratedPath->GetActorLocation().X, 200.f, 1e-3f);
    // The new travel starts at 0 moving backward: the next tick passes its start and turns forward again.
    F.World.Tick(0.6f);
    EXPECT_EQ(F.Events(), (std::vector<std::string>{"EndPre", "EndPost", "BeginPre", "BeginPost"}));
    EXPECT_EQ(F.Follower->Direction, EPathFollowerDirection::Forward);
    EXPECT_TRUE(F.Follower->IsLaunched);
    EXPECT_EQ(CountLivePaths(F.World.Get()), 1);

    // The overshoot stays in the time on a reverse of the same path.
    FFixture G;
    G.Follower->EndingMode = EPathFollowerEndingMode::ContinueOnSameAndReverse;
    G.Follower->BindTranslation = true;
    G.Follower->Launch(false);
    G.World.Tick(0.6f);
    G.World.Tick(0.65f);
    EXPECT_NEAR(G.Follower->TimeSinceLaunch, 1.25f, 1e-5f);
    // Moving backward from 1.25, half a second gives 0.75 and 0.75 * 200 = 150 cm. The first 0.25
    // s only uses up the overshoot, and a time above the travel time does not fire the end again
    // while moving backward.
    G.World.Tick(0.5f);
    EXPECT_NEAR(G.Follower->TimeSinceLaunch, 0.75f, 1e-5f);
    EXPECT_NEAR(G.Mover->GetActorLocation().X, 150.f, 1e-3f);
}

// Each case breaks a single requirement and leaves the others filled in, so the message names that
// one. A follower without an owning actor is refused with no message at all.
TEST(PathFollowerTest, LaunchRefusalsPostTheirMessage)
{
    struct FCase
    {
        const char* What;
        const TCHAR* Message; // null: refused silently
    };
    const FCase Cases[] = {
        {"no path", TEXT("Could not launch: Invalid property[\"PathToFollow\"]")},
        {"no curve", TEXT("Could not launch: Invalid property[\"Curve\"]")},
        {"look-at without secondary", TEXT("Could not launch: Invalid property[\"PathToFollow_Secondary\"]")},
        {"no world", TEXT("Could not launch: Invalid property[\"World\"]")},
        {"no actor", nullptr},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        FFixture F;
        // The log belongs to the global engine, so messages of the previous case would otherwise
        // add to the count below.
        GEngine->ClearMessages();
        UPathFollower* Follower = F.Follower;
        const std::string What = Case.What;
        if (What == "no path")
            Follower->PathToFollow = nullptr;
        else if (What == "no curve")
            Follower->Curve = nullptr;
        else if (What == "look-at without secondary")
            Follower->BindRotation = EPathFollowerRotationBindMode::LookAtPointEnforceUp;
        else if (What == "no world")
        {
            // Created without a world as outer instead of being spawned, so the actor exists but
            // has no world to spawn a path in. The path and curve are set so that they cannot be
            // the reason for the refusal.
            AActor* Outside = NewObject<APathTestMover>();
            Follower = NewObject<UPathFollower>(Outside);
            Follower->PathToFollow = F.PathClass;
            Follower->Curve = F.Curve;
        }
        else
        {
            // No outer actor is given, so the follower has nothing to move.
            Follower = NewObject<UPathFollower>();
            Follower->PathToFollow = F.PathClass;
            Follower->Curve = F.Curve;
        }
        EXPECT_FALSE(Follower->Launch(false));
        EXPECT_FALSE(Follower->IsLaunched);
        // A refusal must not leave a half-finished launch behind, such as a primary path spawned
        // before the missing secondary is noticed.
        EXPECT_EQ(CountLivePaths(F.World.Get()), 0);
        if (!Case.Message)
        {
            EXPECT_EQ(GEngine->GetMessageLog().Num(), 0);
            continue;
        }
        // Stops the test here when the log is empty, since the next line reads element 0.
        ASSERT_EQ(GEngine->GetMessageLog().Num(), 1);
        const FScreenDebugMessage& Message = GEngine->GetMessageLog()[0];
        EXPECT_EQ(Message.Text, FString(Case.Message));
        // A key of -1 adds a new on-screen message rather than replacing an earlier one with the
        // same key, so repeated refusals stay visible as separate entries.
        EXPECT_EQ(Message.Key, -1);
        EXPECT_FLOAT_EQ(Message.TimeToDisplay, 5.0f);
        EXPECT_EQ(Message.DisplayColor, FColor::Red);
    }
}

// An unforced launch of a launched follower returns false and changes nothing: same path, same
// time, no message. A forced one first tears down the running launch and then checks the settings.
TEST(PathFollowerTest, RelaunchOnlyWhenForcedAndStartLaunchedTriesOnce)
{
    FFixture F;
    ASSERT_TRUE(F.Follower->Launch(false));
    APath* First = F.Follower->GeneratedPath;
    F.World.Tick(0.25f);
    GEngine->ClearMessages();
    EXPECT_FALSE(F.Follower->Launch(false));
    EXPECT_EQ(F.Follower->GeneratedPath, First);
    EXPECT_FLOAT_EQ(F.Follower->TimeSinceLaunch, 0.25f);
    EXPECT_EQ(GEngine->GetMessageLog().Num(), 0);

    // A forced launch that fails has already unlaunched.
    F.Follower->Curve = nullptr;
    EXPECT_FALSE(F.Follower->Launch(true));
    EXPECT_FALSE(F.Follower->IsLaunched);
    EXPECT_FALSE(IsValid(First));
    EXPECT_FLOAT_EQ(F.Follower->TimeSinceLaunch, 0.f);
    EXPECT_EQ(MessageTexts(), std::vector<FString>{TEXT("Could not launch: Invalid property[\"Curve\"]")});

    // The flag is cleared by the try itself, whether or not the launch succeeds. With the curve
    // still missing, a flag that stayed set would post a message on each tick.
    F.Follower->StartLaunched = true;
    F.World.Tick(0.1f);
    F.World.Tick(0.1f);
    EXPECT_FALSE(F.Follower->StartLaunched);
    EXPECT_EQ(GEngine->GetMessageLog().Num(), 2); // one more try, not one per tick

    FFixture G;
    G.Follower->StartLaunched = true;
    // The launch happens at the start of the tick and the same tick already advances the time, so
    // it reads 0.25 and not 0.
    G.World.Tick(0.25f);
    EXPECT_TRUE(G.Follower->IsLaunched);
    EXPECT_FLOAT_EQ(G.Follower->TimeSinceLaunch, 0.25f);
}

// Launching saves the root's physics state and collision responses and turns simulation off, so
// that physics does not fight the placement. Stopping puts both back.
TEST(PathFollowerTest, SavesAndRestoresPhysicsAndCollisionResponses)
{
    FFixture F;
    USphereComponent* Root = F.Mover->Sphere;
    Root->SetSimulatePhysics(true);
    // A response unlike the one set during the flight, so the pawn channel shows whether the saved
    // values really came back.
    Root->SetCollisionResponseToChannel(ECollisionChannel::ECC_Pawn, ECollisionResponse::ECR_Ignore);
    const FCollisionResponseContainer Before = Root->GetCollisionResponseToChannels();
    ASSERT_TRUE(Root->IsSimulatingPhysics());

    // Stopping a follower that never launched leaves the body alone.
    F.Follower->Stop();
    EXPECT_TRUE(Root->IsSimulatingPhysics());

    ASSERT_TRUE(F.Follower->Launch(false));
    EXPECT_FALSE(Root->IsSimulatingPhysics());
    // Changes the responses while launched. Without this, a Stop that restored nothing would still
    // leave the values equal to the earlier ones.
    Root->SetCollisionResponseToAllChannels(ECollisionResponse::ECR_Block);
    F.Follower->Stop();
    EXPECT_TRUE(Root->IsSimulatingPhysics());
    EXPECT_EQ(Root->GetCollisionResponseToChannel(ECollisionChannel::ECC_Pawn), ECollisionResponse::ECR_Ignore);
    EXPECT_TRUE(Root->GetCollisionResponseToChannels() == Before);

    // The destroyed notification unlaunches and gives the body back too.
    ASSERT_TRUE(F.Follower->Launch(false));
    APath* Path = F.Follower->GeneratedPath;
    // Destroying the component must do the same cleanup as Stop, otherwise the body would stay
    // without physics and the path would remain in the world with no follower.
    F.Follower->DestroyComponent();
    EXPECT_FALSE(F.Follower->IsLaunched);
    EXPECT_FALSE(IsValid(Path));
    EXPECT_TRUE(Root->IsSimulatingPhysics());
}

// Pitch and yaw come from the direction, and roll turns the up axis towards the given up. For
// direction +X a roll of 90 brings up onto +Y, and -90 brings it onto -Y.
TEST(PathFollowerTest, RotationFromDirectionAndUp)
{
    struct FCase
    {
        FVector D, U;
        bool EnforceUp;
        FRotator Expected;
    };
    // With the direction straight up, pitch 90 tips the unrolled up axis onto -X, so reaching the
    // wanted +X takes a roll of 180. Enforcing up reduces (1, 0, 1) to +X, which gives pitch 0
    // instead of 45. Two zero vectors still give a defined result.
    const FCase Cases[] = {
        {FVector(1.f, 0.f, 0.f), FVector(0.f, 0.f, 1.f), false, FRotator(0.f, 0.f, 0.f)},
        {FVector(0.f, 1.f, 0.f), FVector(0.f, 0.f, 1.f), false, FRotator(0.f, 90.f, 0.f)},
        {FVector(1.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f), false, FRotator(0.f, 0.f, 90.f)},
        {FVector(1.f, 0.f, 0.f), FVector(0.f, -1.f, 0.f), true, FRotator(0.f, 0.f, -90.f)},
        // Straight up: the reference turns to -X.
        {FVector(0.f, 0.f, 1.f), FVector(1.f, 0.f, 0.f), false, FRotator(90.f, 0.f, 180.f)},
        // Enforcing up flattens the direction against it.
        {FVector(1.f, 0.f, 1.f), FVector(0.f, 0.f, 1.f), true, FRotator(0.f, 0.f, 0.f)},
        {FVector(0.f), FVector(0.f), false, FRotator(0.f, 0.f, 90.f)},
    };
    for (const FCase& Case : Cases)
    {
        const FRotator R = UPathFollower::RotationFromDirectionAndUp(Case.D, Case.U, Case.EnforceUp);
        EXPECT_NEAR(R.Pitch, Case.Expected.Pitch, 1e-3f) << Case.D.X << " " << Case.D.Y << " " << Case.D.Z;
        EXPECT_NEAR(R.Yaw, Case.Expected.Yaw, 1e-3f);
        EXPECT_NEAR(R.Roll, Case.Expected.Roll, 1e-3f);
    }
    // Dot products rounded past one stay finite.
    for (float Z : {0.1f, 0.3f, 0.7f, 0.99f})
    {
        // Unit directions tilted up in the XZ plane, where world up needs no roll.
        const FVector D = FVector(1.f, 0.f, Z) / FMath::Sqrt(1.f + Z * Z);
        const FRotator R = UPathFollower::RotationFromDirectionAndUp(D, FVector(0.f, 0.f, 1.f), false);
        EXPECT_FALSE(FMath::IsNaN(R.Roll)) << Z;
        // An arc cosine of a value slightly above 1 is NaN, and one float step below 1 already
        // gives about 0.02 degrees, so the roll gets a wider tolerance than the table above.
        EXPECT_NEAR(R.Roll, 0.f, 0.05f) << Z;
    }
}

TEST(PathFollowerTest, LookAtModesReadTheSecondaryPath)
{
    FFixture F;
    // Directions along the primary path's local points, up vectors along the secondary's.
    F.Follower->PathToFollow = MakePathClass(TEXT("BP_Dirs"), {FVector(0.f, 1.f, 0.f), FVector(0.f, 1.f, 0.f)});
    // Both points of each path are equal, so the vector read is the same at any distance and the
    // tick length does not affect the expected rotation.
    F.Follower->PathToFollow_Secondary =
        MakePathClass(TEXT("BP_Ups"), {FVector(1.f, 0.f, 0.f), FVector(1.f, 0.f, 0.f)});
    F.Follower->BindRotation = EPathFollowerRotationBindMode::LookAtDirectionEnforceDirection;
    ASSERT_TRUE(F.Follower->Launch(false));
    ASSERT_NE(F.Follower->GeneratedPath_Secondary, nullptr);
    F.World.Tick(0.5f);
    // Uses the function that has its own table test, so this case is about which path supplies the
    // direction and which the up vector, not about the angles.
    const FRotator Expected =
        UPathFollower::RotationFromDirectionAndUp(FVector(0.f, 1.f, 0.f), FVector(1.f, 0.f, 0.f), false);
    EXPECT_NEAR(F.Mover->GetActorRotation().Yaw, Expected.Yaw, 1e-2f);
    EXPECT_NEAR(F.Mover->GetActorRotation().Roll, Expected.Roll, 1e-2f);

    // A relaunch without a look-at mode clears the old secondary path.
    APath* OldSecondary = F.Follower->GeneratedPath_Secondary;
    F.Follower->BindRotation = EPathFollowerRotationBindMode::UnrealDefault;
    // Forced, because the follower is still launched and an unforced call would be refused and
    // keep the old secondary path.
    ASSERT_TRUE(F.Follower->Launch(true));
    EXPECT_FALSE(IsValid(OldSecondary));
    EXPECT_EQ(F.Follower->GeneratedPath_Secondary, nullptr);

    // A look-at mode switched on afterwards has no secondary path: up is world up.
    F.Follower->BindRotation = EPathFollowerRotationBindMode::LookAtDirectionEnforceUp;
    // Changing the mode does not spawn a path; that happens at launch. The direction (0, 1, 0)
    // still gives yaw 90, world up gives roll 0, and the secondary distance takes the primary's
    // value.
    F.World.Tick(0.25f);
    EXPECT_NEAR(F.Mover->GetActorRotation().Yaw, 90.f, 1e-2f);
    EXPECT_NEAR(F.Mover->GetActorRotation().Roll, 0.f, 1e-2f);
    EXPECT_FLOAT_EQ(F.Follower->DistanceAlongPath_Secondary, F.Follower->DistanceAlongPath);
}

// Three of four seconds give 150 cm on a 200 cm corner: 100 along X, then 50 along Y. The point
// there is (101, 51, 1), whose coordinates become the scale, and the second leg points along +Y,
// hence yaw 90.
TEST(PathFollowerTest, UnrealDefaultRotationAndScaleFollowThePath)
{
    FFixture F;
    F.Follower->PathToFollow = MakePathClass(
        TEXT("BP_Corner"), {FVector(1.f, 1.f, 1.f), FVector(101.f, 1.f, 1.f), FVector(101.f, 101.f, 1.f)});
    F.Follower->BindRotation = EPathFollowerRotationBindMode::UnrealDefault;
    F.Follower->BindScale = true;
    F.Follower->TotalTravelTime = 4.f;
    ASSERT_TRUE(F.Follower->Launch(false));
    F.World.Tick(3.f); // 150 of 200
    EXPECT_NEAR(F.Mover->GetActorRotation().Yaw, 90.f, 1e-2f);
    EXPECT_NEAR(F.Mover->GetActorScale3D().X, 101.f, 1e-2f);
    EXPECT_NEAR(F.Mover->GetActorScale3D().Y, 51.f, 1e-2f);
}

// Without a curve no distance can be found, so the tick neither moves the actor nor tests for the
// end. The time would be 1.5 of 1 s, yet no event fires and the follower stays launched.
TEST(PathFollowerTest, ClearedCurveSkipsPlacementAndEndChecks)
{
    FFixture F;
    F.Follower->BindTranslation = true;
    F.Follower->Launch(false);
    F.World.Tick(0.5f);
    const FVector Before = F.Mover->GetActorLocation();
    F.Follower->Curve = nullptr;
    F.World.Tick(1.f);
    EXPECT_EQ(F.Mover->GetActorLocation(), Before);
    EXPECT_TRUE(F.Events().empty());
    EXPECT_TRUE(F.Follower->IsLaunched);
}

// Walks through the controls on one follower, so each step depends on the time and direction left
// by the one before.
TEST(PathFollowerTest, Controls)
{
    FFixture F;
    F.Follower->BindTranslation = true;
    // Play on a follower that is not launched launches it.
    F.Follower->Play(EPathFollowerDirection::Forward, false);
    EXPECT_TRUE(F.Follower->IsLaunched);
    F.World.Tick(0.5f);
    F.Follower->Pause();
    EXPECT_EQ(F.Follower->Direction, EPathFollowerDirection::StayStillOnPath);
    // A paused follower keeps placing its actor at the held time, so a move from outside lasts
    // until the next tick: 0.5 s puts it back at 100 cm.
    F.Mover->SetActorLocation(FVector(0.f, 500.f, 0.f));
    F.World.Tick(0.5f);
    EXPECT_FLOAT_EQ(F.Follower->TimeSinceLaunch, 0.5f);
    EXPECT_NEAR(F.Mover->GetActorLocation().X, 100.f, 1e-3f); // snapped back
    EXPECT_NEAR(F.Mover->GetActorLocation().Y, 0.f, 1e-3f);
    // Standing still has no opposite, so Reverse leaves a paused follower paused. Play is what
    // gives it a direction again.
    F.Follower->Reverse();
    EXPECT_EQ(F.Follower->Direction, EPathFollowerDirection::StayStillOnPath);

    // Play on a launched follower only changes the direction.
    APath* Path = F.Follower->GeneratedPath;
    F.Follower->Play(EPathFollowerDirection::Backward, false);
    EXPECT_EQ(F.Follower->GeneratedPath, Path);
    F.Follower->Reverse();
    EXPECT_EQ(F.Follower->Direction, EPathFollowerDirection::Forward);
    // Sets the time to the travel time, which is at the end but not past it. The event needs the
    // next tick, which reaches 1.1 and wraps to 0.1.
    F.Follower->MoveToEnd();
    EXPECT_FLOAT_EQ(F.Follower->TimeSinceLaunch, 1.f);
    F.World.Tick(0.1f);
    EXPECT_EQ(F.Spy.Count(TEXT("EndPost")), 1);
    F.Follower->Reverse();
    // Reversed first, because at time 0 a forward tick would move away from the start. Backward,
    // the next tick reaches -0.1 and fires the begin events.
    F.Follower->MoveToBegin();
    EXPECT_FLOAT_EQ(F.Follower->TimeSinceLaunch, 0.f);
    F.World.Tick(0.1f);
    EXPECT_EQ(F.Spy.Count(TEXT("BeginPost")), 1);

    // Forcing relaunches on a new path even though the follower is running, unlike the unforced
    // Play above, which kept the path.
    F.Follower->Play(EPathFollowerDirection::Forward, true);
    EXPECT_NE(F.Follower->GeneratedPath, Path);
    F.Follower->Stop();
    EXPECT_FALSE(F.Follower->IsLaunched);
    EXPECT_EQ(CountLivePaths(F.World.Get()), 0);
}

// Blueprint graphs find these functions by name, so renaming one breaks its callers. Final and
// without event flags means a Blueprint can call them but not override them.
TEST(PathFollowerTest, ControlsAreCallableAndFinal)
{
    UClass* Class = UPathFollower::StaticClass();
    for (const TCHAR* Name :
         {TEXT("Play"), TEXT("Stop"), TEXT("Pause"), TEXT("Reverse"), TEXT("MoveToBegin"), TEXT("MoveToEnd")})
    {
        SCOPED_TRACE(FString(Name).ToUtf8());
        const UFunction* Function = Class->FindFunctionByName(FName(Name));
        // Stops before the flag tests, which would otherwise go through a null pointer when a name
        // is missing.
        ASSERT_NE(Function, nullptr);
        EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Final));
        EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_BlueprintCallable));
        EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_Event | FUNC_BlueprintEvent));
    }
}
