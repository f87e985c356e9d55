// The AI controller's move orders: a straight walk on the pawn's character movement that ends within the acceptance
// radius, one order at a time, each ending observably. Garbage is collected every frame, so a pawn that goes while
// it walks is really gone.
#include "AIController.h"
#include "Components/CapsuleComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "Support/TestWorld.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Gives move orders to an AI controller, ticks the world and checks where the pawn ends up and how
// each order is reported. The fixture possesses one walker and subscribes to ReceiveMoveCompleted,
// which appends an FEnd for each finished order, so Ends is the history the tests read. An order
// is refused, already at its goal, or running; a running one ends exactly once, by arriving or by
// being aborted. Tests that loop over cases put the walker back and clear Ends before each new
// order.
struct FEnd
{
    uint32 Request;
    EPathFollowingResult::Type Result;
};

// The world owns the controller and the walker; the raw pointers here only refer to them. Ends
// belongs to the fixture, so handlers that write to it must be gone before the fixture is.
class AIMoveToTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GEngine->bCollectGarbageEveryFrame = true;
        World->GetWorldSettings()->bHasGroundPlane = true;
        AI = World.Spawn<AAIController>();
        Walker = World.Spawn<ACharacter>(ACharacter::StaticClass(), Start);
        AI->Possess(Walker);
        // The lambda captures this and stays on the controller until TearDown clears it. Tests may
        // add further handlers beside it.
        AI->ReceiveMoveCompleted.AddLambda(
            [this](FAIRequestID ID, EPathFollowingResult::Type Result) {
                Ends.push_back({ID.GetID(), Result});
            });
    }
    // The world stays with the engine: its controllers must not call back into a finished test.
    void TearDown() override
    {
        // Clearing comes before DestroyWorld, so that an order cut short by the destruction finds
        // no handler. Some tests add lambdas that capture their own locals by reference, and those
        // locals no longer exist at this point.
        for (TObjectIterator<AAIController> It; It; ++It)
            It->ReceiveMoveCompleted.Clear();
        World->DestroyWorld();
    }
    // Frames until the order ends (at most Limit).
    int32 WalkUntilIdle(int32 Limit = 600)
    {
        int32 Frames = 0;
        // The limit keeps an order that never ends from hanging the run. At 10 units a frame, 600
        // frames cover 6000 units, far more than the walks here need. Reaching the limit is not
        // reported as such; it shows in the caller's checks on Ends.
        while (AI->GetMoveStatus() == EPathFollowingStatus::Moving && Frames < Limit)
        {
            World.Tick();
            ++Frames;
        }
        return Frames;
    }

    FTestWorld World;
    const FVector Start = FVector(0.f, 0.f, 88.f);
    AAIController* AI = nullptr;
    ACharacter* Walker = nullptr;
    std::vector<FEnd> Ends;
};
} // namespace

TEST_F(AIMoveToTest, RefusesWhatCannotWalkAndChangesNothing)
{
    const float NaN = std::nanf("");
    AAIController* Idle = World.Spawn<AAIController>();
    AAIController* Plain = World.Spawn<AAIController>();
    // A plain APawn has no character movement component, so this controller has a pawn but nothing
    // to walk it with.
    Plain->Possess(World.Spawn<APawn>(APawn::StaticClass(), FVector::ZeroVector));
    struct FCase
    {
        const char* Name;
        AAIController* Controller;
        FVector Goal;
        float Radius;
    };
    const FCase Cases[] = {
        {"no pawn", Idle, FVector(500, 0, 88), 10.f},
        {"a pawn without character movement", Plain, FVector(500, 0, 88), 10.f},
        {"a goal that is no place", AI, FVector(NaN, 0, 88), 10.f},
        {"an infinite goal", AI, FVector(0, INFINITY, 88), 10.f},
        {"a radius that is no number", AI, FVector(500, 0, 88), NaN},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Case.Controller->MoveToLocation(Case.Goal, Case.Radius), EPathFollowingRequestResult::Failed);
        EXPECT_EQ(Case.Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
        EXPECT_FALSE(Case.Controller->GetCurrentMoveRequestID().IsValid());
    }
    // Five frames give an order that was accepted by mistake time to move the walker or report an
    // end.
    World.Tick(FTestWorld::DefaultDelta, 5);
    EXPECT_EQ(Walker->GetActorLocation(), Start);
    EXPECT_TRUE(Ends.empty());

    // A running order survives a refused one.
    ASSERT_EQ(AI->MoveToLocation(FVector(500, 0, 88), 10.f), EPathFollowingRequestResult::RequestSuccessful);
    // The goal has to be rejected before the running order is touched. Aborting first would leave
    // an entry in Ends and lose the goal at 500.
    EXPECT_EQ(AI->MoveToLocation(FVector(NaN, 0, 88), 10.f), EPathFollowingRequestResult::Failed);
    EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Moving);
    EXPECT_EQ(AI->GetCurrentMoveRequest().GoalLocation, FVector(500, 0, 88));
    EXPECT_TRUE(Ends.empty());
}

TEST_F(AIMoveToTest, WalksStraightAndStopsWithinTheRadiusMeasuredFlat)
{
    // The default character walks 600 units a second: 10 a frame. Its capsule's radius is 34.
    struct FCase
    {
        const char* Name;
        FVector Goal;
        float Radius;
        bool bStopOnOverlap;
        float StopsWithin; // the distance the walk ends at, flat, at most
    };
    // The goal (600, 800) is 1000 away. Stopping on overlap adds the capsule's 34 to the radius:
    // 100 + 34 = 134. The third goal is 500 above the start, yet only its flat distance of 500
    // counts. The last two are 255 and 125 away, not multiples of 10, so a full last step would
    // overshoot and has to be shortened.
    const FCase Cases[] = {
        {"centre within the radius", FVector(600, 800, 88), 100.f, false, 100.f},
        {"capsule edge within the radius", FVector(600, 800, 88), 100.f, true, 134.f},
        {"a goal up high counts flat", FVector(-300, 400, 588), 50.f, false, 50.f},
        {"no radius ends on the goal", FVector(0, -255, 88), 0.f, false, 1.f},
        {"a negative radius is none", FVector(125, 0, 88), -5.f, false, 1.f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Walker->SetActorLocation(Start);
        Ends.clear();
        ASSERT_EQ(AI->MoveToLocation(Case.Goal, Case.Radius, Case.bStopOnOverlap),
                  EPathFollowingRequestResult::RequestSuccessful);
        // Read while the order runs, to be compared with the id reported when it ends.
        const uint32 ID = AI->GetCurrentMoveRequestID().GetID();
        // The goal at the walker's own height, so that the direction used below has no vertical
        // part.
        const FVector Flat(Case.Goal.X, Case.Goal.Y, Start.Z);
        const float Total = FVector::Dist2D(Start, Flat);
        float Last = Total;
        int32 Frames = 0;
        while (AI->GetMoveStatus() == EPathFollowingStatus::Moving && Frames++ < 600)
        {
            World.Tick();
            const FVector At = Walker->GetActorLocation();
            // On the segment from the start to the goal, never past it, never going back.
            const float Along = FVector::DotProduct(At - Start, (Flat - Start).GetSafeNormal());
            // Along is the progress on the line and Off the sideways distance from it. For the
            // goal (600, 800) the direction is (0.6, 0.8), so a walker at (60, 80) has Along 100,
            // Off 0 and 900 left.
            const float Off = FVector::Dist2D(Start + (Flat - Start).GetSafeNormal() * Along, At);
            EXPECT_LT(Off, 0.01f) << "frame " << Frames;
            EXPECT_LE(Along, Total + 0.01f) << "frame " << Frames;
            const float Left = FVector::Dist2D(At, Flat);
            EXPECT_LE(Left, Last + 0.001f) << "frame " << Frames;
            Last = Left;
        }
        ASSERT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Idle);
        EXPECT_LE(Last, Case.StopsWithin);
        // The lower bound allows one frame's step of 10 and a little slack: with 134 the walk must
        // end between 123.5 and 134. Where StopsWithin is 1 the bound is negative, and only the
        // upper limit matters.
        EXPECT_GT(Last, Case.StopsWithin - 10.5f) << "it stops as soon as it is within, not later";
        ASSERT_EQ(Ends.size(), 1u);
        EXPECT_EQ(Ends[0].Request, ID);
        EXPECT_EQ(Ends[0].Result, EPathFollowingResult::Success);
        // It stands where it stopped.
        EXPECT_EQ(Walker->GetCharacterMovement()->Velocity, FVector::ZeroVector);
        const FVector Stopped = Walker->GetActorLocation();
        // The extra frames would reveal leftover motion or a second report for the same order.
        World.Tick(FTestWorld::DefaultDelta, 3);
        EXPECT_EQ(Walker->GetActorLocation(), Stopped);
        EXPECT_EQ(Ends.size(), 1u);
    }
}

TEST_F(AIMoveToTest, AnOrderAtTheGoalCompletesDuringTheCall)
{
    FVector Heard;
    AI->ReceiveMoveCompleted.AddLambda(
        [&](FAIRequestID, EPathFollowingResult::Type)
        {
            EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Idle) << "told once idle";
            Heard = Walker->GetActorLocation();
        });
    // The flat distance is about 70.7, inside the radius of 80 even without the capsule's 34.
    EXPECT_EQ(AI->MoveToLocation(FVector(50, 50, 0), 80.f), EPathFollowingRequestResult::AlreadyAtGoal);
    // No tick has run yet, so this entry can only have come from inside the call. The id stays
    // readable after the order is done.
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Result, EPathFollowingResult::Success);
    EXPECT_EQ(Ends[0].Request, AI->GetCurrentMoveRequestID().GetID());
    EXPECT_EQ(Heard, Start);
    World.Tick(FTestWorld::DefaultDelta, 3);
    EXPECT_EQ(Walker->GetActorLocation(), Start);
}

TEST_F(AIMoveToTest, OneOrderAtATimeAndEachEndsOnce)
{
    struct FCase
    {
        const char* Name;
        std::function<void()> Interrupt;
    };
    const FCase Cases[] = {
        {"another order", [this]() { AI->MoveToLocation(FVector(-500, 0, 88), 10.f); }},
        {"stopped", [this]() { AI->StopMovement(); }},
        {"unpossessed", [this]() { AI->UnPossess(); }},
        {"the pawn possessed by another", [this]() { World.Spawn<AAIController>()->Possess(Walker); }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The case before may have left the walker unpossessed or with another controller.
        // Possessing again and stopping can both end an old order, so Ends is cleared only after
        // them.
        AI->Possess(Walker);
        AI->StopMovement(); // what the case before left running
        Walker->SetActorLocation(Start);
        Ends.clear();
        ASSERT_EQ(AI->MoveToLocation(FVector(500, 0, 88), 10.f), EPathFollowingRequestResult::RequestSuccessful);
        const uint32 First = AI->GetCurrentMoveRequestID().GetID();
        World.Tick(FTestWorld::DefaultDelta, 10);
        // Ten frames at full speed are 100 units; being past 50 shows the walk is under way when
        // it is interrupted.
        EXPECT_GT(Walker->GetActorLocation().X, 50.f);
        Case.Interrupt();
        // Checked before the next tick, so the abort must be reported during the interrupting call
        // itself.
        ASSERT_GE(Ends.size(), 1u);
        EXPECT_EQ(Ends[0].Request, First);
        EXPECT_EQ(Ends[0].Result, EPathFollowingResult::Aborted);
        World.Tick(FTestWorld::DefaultDelta, 3);
        // In the first case the replacement order is still running: its goal at -500 is far more
        // than three frames away, so it adds no entry.
        EXPECT_EQ(Ends.size(), 1u) << "an order ends once";
    }
}

TEST_F(AIMoveToTest, ANewOrderReplacesTheRunningOneAndWalksItsOwnWay)
{
    ASSERT_EQ(AI->MoveToLocation(FVector(500, 0, 88), 10.f), EPathFollowingRequestResult::RequestSuccessful);
    const FAIRequestID First = AI->GetCurrentMoveRequestID();
    World.Tick(FTestWorld::DefaultDelta, 10);
    ASSERT_EQ(AI->MoveToLocation(FVector(0, 300, 88), 10.f, false), EPathFollowingRequestResult::RequestSuccessful);
    const FAIRequestID Second = AI->GetCurrentMoveRequestID();
    EXPECT_NE(First, Second);
    WalkUntilIdle();
    // The old order's abort must come before the new order's success, and the ids show which
    // report belongs to which.
    ASSERT_EQ(Ends.size(), 2u);
    EXPECT_EQ(Ends[0].Request, First.GetID());
    EXPECT_EQ(Ends[0].Result, EPathFollowingResult::Aborted);
    EXPECT_EQ(Ends[1].Request, Second.GetID());
    EXPECT_EQ(Ends[1].Result, EPathFollowingResult::Success);
    EXPECT_LE(FVector::Dist2D(Walker->GetActorLocation(), FVector(0, 300, 88)), 10.f);
}

TEST_F(AIMoveToTest, AHandlerMayGiveTheNextOrderWhenOneEnds)
{
    // A patrol: each arrival orders the next leg.
    const FVector Legs[] = {FVector(200, 0, 88), FVector(200, 200, 88), FVector(0, 0, 88)};
    int32 Leg = 0;
    AI->ReceiveMoveCompleted.AddLambda(
        [&](FAIRequestID, EPathFollowingResult::Type Result)
        {
            // Leg counts arrivals, since the increment is reached only on success. The third
            // arrival makes it 3, so no further order is given and the walk ends.
            if (Result == EPathFollowingResult::Success && ++Leg < 3)
            {
                EXPECT_EQ(AI->MoveToLocation(Legs[Leg], 5.f, false), EPathFollowingRequestResult::RequestSuccessful);
            }
        });
    ASSERT_EQ(AI->MoveToLocation(Legs[0], 5.f, false), EPathFollowingRequestResult::RequestSuccessful);
    // WalkUntilIdle returns at the first frame that ends without a running order. It gets through
    // all three legs because each next order is given inside the callback, before the status is
    // read again. The legs add up to about 683 units, well within 2000 frames.
    WalkUntilIdle(2000);
    EXPECT_EQ(Leg, 3);
    ASSERT_EQ(Ends.size(), 3u);
    for (const FEnd& End : Ends)
        EXPECT_EQ(End.Result, EPathFollowingResult::Success);
    EXPECT_LE(FVector::Dist2D(Walker->GetActorLocation(), Legs[2]), 5.f);
}

TEST_F(AIMoveToTest, APawnThatGoesWhileWalkingEndsItsOrder)
{
    ASSERT_EQ(AI->MoveToLocation(FVector(500, 0, 88), 10.f), EPathFollowingRequestResult::RequestSuccessful);
    World.Tick(FTestWorld::DefaultDelta, 5);
    // A weak pointer turns invalid once the pawn is collected, which shows that the abort does not
    // depend on the pawn still existing.
    TWeakObjectPtr<ACharacter> Alive(Walker);
    Walker->Destroy();
    World.Tick(FTestWorld::DefaultDelta, 2);
    EXPECT_FALSE(Alive.IsValid());
    EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Idle);
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Result, EPathFollowingResult::Aborted);
}

TEST_F(AIMoveToTest, TheOrderKeepsWhatItWasGiven)
{
    UClass* Filter = AActor::StaticClass();
    // Each flag is the opposite of the default checked further down, so an argument that was
    // dropped or replaced by its default would show.
    ASSERT_EQ(AI->MoveToLocation(FVector(900, 0, 88), 250.f, false, false, true, false, Filter, false),
              EPathFollowingRequestResult::RequestSuccessful);
    // This refers to the controller's current request, so its fields are read before the second
    // order replaces it.
    const FAIMoveRequest& Request = AI->GetCurrentMoveRequest();
    EXPECT_EQ(Request.GoalLocation, FVector(900, 0, 88));
    EXPECT_EQ(Request.AcceptanceRadius, 250.f);
    EXPECT_FALSE(Request.bStopOnOverlap);
    EXPECT_FALSE(Request.bUsePathfinding);
    EXPECT_TRUE(Request.bProjectDestinationToNavigation);
    EXPECT_FALSE(Request.bCanStrafe);
    EXPECT_EQ(Request.FilterClass, Filter);
    EXPECT_FALSE(Request.bAllowPartialPath);

    // The engine's defaults, with a request id that grows.
    const uint32 Previous = AI->GetCurrentMoveRequestID().GetID();
    // The first order is still running here, so this one also replaces it, and the larger id tells
    // the two apart.
    ASSERT_EQ(AI->MoveToLocation(FVector(900, 0, 88)), EPathFollowingRequestResult::RequestSuccessful);
    EXPECT_GT(AI->GetCurrentMoveRequestID().GetID(), Previous);
    EXPECT_EQ(AI->GetCurrentMoveRequest().AcceptanceRadius, 1.f) << "no radius asks for the least one";
    EXPECT_TRUE(AI->GetCurrentMoveRequest().bStopOnOverlap);
    EXPECT_TRUE(AI->GetCurrentMoveRequest().bUsePathfinding);
    EXPECT_FALSE(AI->GetCurrentMoveRequest().bProjectDestinationToNavigation);
    EXPECT_TRUE(AI->GetCurrentMoveRequest().bCanStrafe);
    EXPECT_EQ(AI->GetCurrentMoveRequest().FilterClass, nullptr);
    EXPECT_TRUE(AI->GetCurrentMoveRequest().bAllowPartialPath);
}
