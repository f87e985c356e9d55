// The shared camera: what it publishes, its target list, the begin play and tick that take the engine's place, the
// goal point, the focus and the controller following it, and the pull-back that frames two and four targets.
// Frames run through the engine's loop with garbage collected in between.
#include "Flow/PlayerCameraController.h"
#include "Camera/CameraComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Support/ExpectedProperties.h"
#include "Support/Game/TestGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Checks the shared camera by spawning it into a small game world, running frames and comparing
// positions with numbers worked out by hand. The tests share one fixture, which builds script
// classes over the native camera, starts the game and offers helpers that spawn cameras and
// markers. Data runs from the target list to a goal point, from the goal to the focus and from the
// focus to the controller, while the lens backs away from the controller far enough to show the
// targets. Spawning already runs begin play, so a test changes a camera's settings afterwards and
// before the frame it judges. Tests that expect the lens to back away create a viewport first,
// because without one it stays put.
constexpr float Aspect = 1920.f / 1080.f;

// Takes the full angle in degrees and halves it before converting to radians. A view of 90 gives
// 1, so distance equals half the width; a view of 60 gives about 0.577, so the same width needs
// about 1.73 times that distance.
float TanHalf(float FieldOfView)
{
    return std::tan(FieldOfView * 0.5f * 3.14159265f / 180.f);
}
} // namespace

// Holds what each test starts from. GoogleTest makes a new fixture object per test, so targets,
// cameras and recorded events do not carry over from one test to the next.
class PlayerCameraControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Heard.clear();
        CameraClass = MakeCameraClass(TEXT("BP_SharedCamera"), FRotator::ZeroRotator);
        // Has a root but no camera component, which is the case where the native code finds no
        // lens. It also keeps the native MaxCamDistance of 0.
        BareClass =
            FScriptClassBuilder(TEXT("BP_CameraWithoutLens"), APlayerCameraController::StaticClass())
                .Construction([](APlayerCameraController* Self)
                              { Self->SetRootComponent(Self->CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); })
                .Build();
        // A plain actor with just a root, since an actor needs a root component to have a
        // location. Markers serve as targets that stand still.
        MarkerClass =
            FScriptClassBuilder(TEXT("BP_Marker"), AActor::StaticClass())
                .Construction([](AActor* Self)
                              { Self->SetRootComponent(Self->CreateDefaultSubobject<USceneComponent>(TEXT("Root"))); })
                .Build();
        FTestGame::FOptions Options;
        Game = std::make_unique<FTestGame>(Options);
    }
    // Heard is declared after Game and would be destroyed before it. Resetting here ends the game
    // while the log that the script events point to still exists.
    void TearDown() override { Game.reset(); }

    // Content's camera: a root with the lens attached at LensRotation; its script events write to Heard.
    UClass* MakeCameraClass(const TCHAR* Name, FRotator LensRotation)
    {
        // The event lambdas live in the class and outlast this call, so they take a pointer to the
        // fixture's log rather than a reference to a local. The class must not be used once the
        // fixture is gone.
        std::vector<std::string>* Log = &Heard;
        // The default MaxCamDistance is raised to 10000 because the native default of 0 caps the
        // pull-back at 0, which would pin the lens to the controller in every test that does not
        // set its own cap.
        return FScriptClassBuilder(Name, APlayerCameraController::StaticClass())
            .Construction(
                [LensRotation](APlayerCameraController* Self)
                {
                    Self->SetRootComponent(Self->CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
                    UCameraComponent* Lens = Self->CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
                    Lens->RelativeRotation = LensRotation;
                    // Attached to the root, so the lens moves with the controller and its
                    // RelativeLocation is the pull-back alone.
                    Lens->AttachTo(Self->GetRootComponent());
                })
            .Override(TEXT("ReceiveBeginPlay"), [Log](AActor*) { Log->push_back("begin play"); })
            .Override(TEXT("ReceiveTick"), [Log](AActor*, float) { Log->push_back("tick"); })
            .Override(TEXT("ReceiveEndPlay"), [Log](AActor*, EEndPlayReason) { Log->push_back("end play"); })
            .Default(TEXT("MaxCamDistance"), 10000.f)
            .Build();
    }

    // ASSERT_NE returns from the function it stands in, so it needs a void helper, and a failure
    // here does not by itself stop the test that called it.
    void MakeViewport() { ASSERT_NE(GEngine->CreateGameViewport(), nullptr); }
    // A null Class picks the camera with a lens. Begin play has run by the time this returns, so
    // the stored axes, focus and distance can be read at once.
    APlayerCameraController* SpawnCamera(const FVector& Location, UClass* Class = nullptr,
                                         FRotator Rotation = FRotator::ZeroRotator)
    {
        return Game->Get()->SpawnActor<APlayerCameraController>(Class ? Class : CameraClass, Location, Rotation);
    }
    AActor* Marker(const FVector& Location)
    {
        return Game->Get()->SpawnActor<AActor>(MarkerClass, Location, FRotator::ZeroRotator);
    }
    // Looks the lens up on each call instead of keeping a pointer. The result is used without a
    // check, so pass a camera built by MakeCameraClass, not one of BareClass.
    static UCameraComponent* Lens(APlayerCameraController* Camera)
    {
        return Camera->FindComponentByClass<UCameraComponent>();
    }

    std::unique_ptr<FTestGame> Game;
    UClass* CameraClass = nullptr;
    UClass* BareClass = nullptr;
    UClass* MarkerClass = nullptr;
    std::vector<std::string> Heard;
};

// Pins the names, types and flags that scripts and content bind to, then the values of the class
// default object, which new cameras start from.
TEST_F(PlayerCameraControllerTest, PublishesItsSettingsWithTheirDefaults)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    ExpectOwnProperties(FCameraTarget::StaticStruct(),
                        {{"Actor", "AActor*", EditRW}, {"SpaceRadius", "float", EditRW}});
    ExpectOwnProperties(APlayerCameraController::StaticClass(),
                        {{"Targets", "TArray<FCameraTarget>", EditRW | CPF_Transient},
                         {"CameraDistance", "float", EditRW | CPF_Transient},
                         {"MaxCamDistance", "float", EditRW},
                         {"NullRadius", "float", EditRW},
                         {"PositionInterpTime", "float", EditRW},
                         {"LookInterpTime", "float", EditRW},
                         {"ZoomInterpTime", "float", EditRW},
                         {"TopBoundry", "float", EditRW},
                         {"BottomBoundry", "float", EditRW},
                         {"LeftBoundry", "float", EditRW},
                         {"RightBoundry", "float", EditRW},
                         {"CameraHeightOffset", "float", EditRW},
                         {"DrawDebug", "bool", EditRW},
                         {"DrawDebugSize", "float", EditRW},
                         {"CurrentCameraTarget", "FVector", EditRW}});
    const char* Functions[] = {"AddTarget", "RemoveTarget", "EnableActorLock", "DisableActorLock"};
    const TArray<UFunction*>& Own = APlayerCameraController::StaticClass()->GetOwnFunctions();
    // Must stop the test on a mismatch, because the loop below uses the same index for both lists.
    // The names are compared by position, so the order of the functions matters too.
    ASSERT_EQ(Own.Num(), static_cast<int32>(std::size(Functions)));
    for (int32 i = 0; i < Own.Num(); ++i)
    {
        SCOPED_TRACE(Functions[i]);
        EXPECT_EQ(Own[i]->GetName().ToUtf8(), Functions[i]);
        EXPECT_TRUE(Own[i]->HasAnyFunctionFlags(FUNC_BlueprintCallable));
        // The four are plain calls with side effects: neither pure nodes nor events that a script
        // could implement.
        EXPECT_FALSE(Own[i]->HasAnyFunctionFlags(FUNC_BlueprintPure | FUNC_Event));
    }

    const APlayerCameraController* Defaults =
        APlayerCameraController::StaticClass()->GetDefaultObject<APlayerCameraController>();
    EXPECT_TRUE(Defaults->Targets.IsEmpty());
    // Pairs each number with its name so that a failure in the loop says which setting is off.
    const struct
    {
        const char* Name;
        float Value;
        float Expected;
    } Numbers[] = {{"CameraDistance", Defaults->CameraDistance, 0.f},
                   {"MaxCamDistance", Defaults->MaxCamDistance, 0.f},
                   {"NullRadius", Defaults->NullRadius, 400.f},
                   {"PositionInterpTime", Defaults->PositionInterpTime, 0.5f},
                   {"LookInterpTime", Defaults->LookInterpTime, 0.5f},
                   {"ZoomInterpTime", Defaults->ZoomInterpTime, 1.f},
                   {"TopBoundry", Defaults->TopBoundry, 400.f},
                   {"BottomBoundry", Defaults->BottomBoundry, 400.f},
                   {"LeftBoundry", Defaults->LeftBoundry, 400.f},
                   {"RightBoundry", Defaults->RightBoundry, 400.f},
                   {"CameraHeightOffset", Defaults->CameraHeightOffset, 0.f},
                   {"DrawDebugSize", Defaults->DrawDebugSize, 0.f}};
    for (const auto& N : Numbers)
    {
        SCOPED_TRACE(N.Name);
        EXPECT_FLOAT_EQ(N.Value, N.Expected);
    }
    EXPECT_FALSE(Defaults->DrawDebug);
    EXPECT_EQ(Defaults->CurrentCameraTarget, FVector::ZeroVector);
    // ActorLock is not in the list of published properties above; it is reached through
    // EnableActorLock and DisableActorLock, and starts switched on.
    EXPECT_TRUE(Defaults->ActorLock);
    EXPECT_TRUE(Defaults->PrimaryActorTick.bCanEverTick);
    EXPECT_TRUE(Defaults->GetOwnedComponents().IsEmpty()) << "the camera component comes from content";
}

// Runs one list through a series of adds and removals, where each step depends on the one before.
// An entry is the pair of actor and radius, so the same actor may stand in the list twice with
// different radii.
TEST_F(PlayerCameraControllerTest, TargetsAreEqualByActorAndRadius)
{
    APlayerCameraController* Camera = SpawnCamera(FVector::ZeroVector);
    AActor* A = Marker(FVector(100, 0, 0));
    AActor* B = Marker(FVector(200, 0, 0));
    // Reads the live array on each call and turns it into text, with "none" for an entry without
    // an actor, so that a mismatch prints readably.
    auto List = [Camera]
    {
        std::vector<std::string> Out;
        for (const FCameraTarget& T : Camera->Targets)
            Out.push_back((T.Actor ? T.Actor->GetName().ToUtf8() : std::string("none")) + " " +
                          FString::SanitizeFloat(T.SpaceRadius).ToUtf8());
        return Out;
    };
    const std::string NameA = A->GetName().ToUtf8(), NameB = B->GetName().ToUtf8();
    // One call and the whole list expected after it. The second step adds an equal pair and
    // changes nothing; the third adds the same actor with radius 80 and gets its own entry; the
    // sixth removes a radius that is not listed and also changes nothing. A null actor is stored
    // and removed like any other.
    struct FStep
    {
        bool bAdd;
        AActor* Actor;
        float Radius;
        std::vector<std::string> After;
    };
    const FStep Steps[] = {
        {true, A, 50.f, {NameA + " 50.0"}},
        {true, A, 50.f, {NameA + " 50.0"}},
        {true, A, 80.f, {NameA + " 50.0", NameA + " 80.0"}},
        {true, nullptr, 0.f, {NameA + " 50.0", NameA + " 80.0", "none 0.0"}},
        {true, B, 50.f, {NameA + " 50.0", NameA + " 80.0", "none 0.0", NameB + " 50.0"}},
        {false, A, 10.f, {NameA + " 50.0", NameA + " 80.0", "none 0.0", NameB + " 50.0"}},
        {false, A, 50.f, {NameA + " 80.0", "none 0.0", NameB + " 50.0"}},
        {false, nullptr, 0.f, {NameA + " 80.0", NameB + " 50.0"}},
    };
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(testing::Message() << (Step.bAdd ? "add " : "remove ")
                                        << (Step.Actor ? Step.Actor->GetName().ToUtf8() : "none") << " "
                                        << Step.Radius);
        // Both calls return true even when they change nothing, so the return value does not tell
        // a caller whether the list grew or shrank.
        EXPECT_TRUE(Step.bAdd ? Camera->AddTarget(Step.Actor, Step.Radius)
                              : Camera->RemoveTarget(Step.Actor, Step.Radius));
        EXPECT_EQ(List(), Step.After);
    }
    // Listed twice by a script writing the array: removal takes every equal entry.
    Camera->Targets.Add(FCameraTarget{B, 50.f});
    // Writing the array directly passes by the duplicate check in AddTarget, so B with 50 is now
    // listed twice. One call has to clear both entries and leave A with 80 alone.
    Camera->RemoveTarget(B, 50.f);
    EXPECT_EQ(List(), std::vector<std::string>{NameA + " 80.0"});
    EXPECT_TRUE((FCameraTarget{A, 1.f} == FCameraTarget{A, 1.f}));
    EXPECT_FALSE((FCameraTarget{A, 1.f} == FCameraTarget{B, 1.f}));

    Camera->DisableActorLock();
    EXPECT_FALSE(Camera->ActorLock);
    Camera->EnableActorLock();
    EXPECT_TRUE(Camera->ActorLock);
}

// Covers what the native begin play stores, that the script events for begin play, tick and end
// play stay silent, and what is left of the behaviour when there is no lens.
TEST_F(PlayerCameraControllerTest, BeginPlayTickAndEndPlayTakeTheEnginesPlace)
{
    MakeViewport();
    // Looking down at the arena from above and behind.
    APlayerCameraController* Camera = SpawnCamera(FVector(100, 200, 300), nullptr, FRotator(-40.f, 30.f, 0.f));
    ASSERT_NE(Camera, nullptr);
    UCameraComponent* Camera3D = Lens(Camera);
    // The stored axes are world directions. The lens has no rotation of its own here, so they come
    // from the rotation the controller was spawned with.
    EXPECT_TRUE(Camera->CameraForward.Equals(Camera3D->GetForwardVector(), 1e-5f));
    EXPECT_TRUE(Camera->CameraRight.Equals(Camera3D->GetRightVector(), 1e-5f));
    EXPECT_EQ(Camera->CurrentCameraTarget, FVector(100, 200, 300));
    // Begin play starts CameraDistance at MaxCamDistance, which this class sets to 10000.
    EXPECT_FLOAT_EQ(Camera->CameraDistance, 10000.f);
    // The engine layer starts the components itself, so they begin play even though the actor's override does not
    // call the engine's.
    EXPECT_TRUE(Camera3D->HasBegunPlay());
    Game->Tick(1.f / 60.f, 3);
    Camera->Destroy();
    Game->Tick();
    EXPECT_EQ(Heard, std::vector<std::string>{}) << "no script event fires";

    // Without a lens nothing of begin play happens, but the focus and the controller still move.
    APlayerCameraController* Bare = SpawnCamera(FVector(0, 0, 0), BareClass);
    ASSERT_NE(Bare, nullptr);
    EXPECT_EQ(Bare->CurrentCameraTarget, FVector::ZeroVector);
    EXPECT_EQ(Bare->CameraForward, FVector::ZeroVector);
    // Moves the controller away while the focus stays at the origin. With no targets the goal is
    // the controller itself, so the focus has no reason to move.
    Bare->SetActorLocation(FVector(1000, 0, 0));
    Game->Tick(0.03f);
    // A frame of 0.03 s over the default PositionInterpTime of 0.5 covers 0.06 of the way back to
    // the focus, which leaves the controller at 940.
    EXPECT_NEAR(Bare->GetActorLocation().X, 1000.f * (1.f - 0.06f), 0.01f);
}

// On X the goal is a quarter of three times the smallest, plus the largest, minus 100. Targets at
// 0 and 1000 give (0 + 1000 - 100) / 4 = 225, and one at 400 gives 375. Y and Z take the middle of
// the range, not the average: the four-target case expects Y 0 and Z 50, where averages would be
// 25 and 40.
TEST_F(PlayerCameraControllerTest, TheGoalLeansTowardsTheSmallestX)
{
    APlayerCameraController* Camera = SpawnCamera(FVector(-50, -60, -70));
    struct FCase
    {
        const char* What;
        std::vector<FVector> Targets;
        FVector Goal;
    };
    const FCase Cases[] = {
        {"no targets: the controller itself", {}, FVector(-50, -60, -70)},
        {"two along X", {FVector(0, 0, 0), FVector(1000, 0, 0)}, FVector(225, 0, 0)},
        {"one", {FVector(400, 80, 20)}, FVector(375, 80, 20)},
        {"four",
         {FVector(0, -300, 0), FVector(200, 300, 100), FVector(800, 0, 50), FVector(-400, 100, 10)},
         FVector((3 * -400 + 800 - 100) * 0.25f, 0, 50)},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // Markers of earlier cases stay in the world; emptying the list is what keeps them out of
        // this goal.
        Camera->Targets.Empty();
        for (const FVector& At : Case.Targets)
            Camera->AddTarget(Marker(At), 10.f);
        EXPECT_TRUE(Camera->GetTargetsCenter().Equals(Case.Goal, 0.01f))
            << Camera->GetTargetsCenter().ToString().ToUtf8();
    }
    // Entries whose actor has gone are skipped, the first one included; once none is left the goal is the controller.
    Camera->Targets.Empty();
    // Placed far out on the low side, where the goal leans. If its entry still counted, the goal
    // would be pulled thousands of units towards it.
    AActor* Gone = Marker(FVector(-5000, 0, 0));
    Camera->AddTarget(Gone, 10.f);
    Camera->AddTarget(nullptr, 10.f);
    AActor* Far = Marker(FVector(1000, 0, 0));
    Camera->AddTarget(Marker(FVector(0, 0, 0)), 10.f);
    Camera->AddTarget(Far, 10.f);
    Gone->Destroy();
    Game->Tick(); // collected, and the entry's reference nulled
    EXPECT_EQ(Camera->Targets[0].Actor, nullptr);
    // Two entries without an actor come first, so the smallest and largest X have to start from
    // the first entry that still has one. The remaining targets at 0 and 1000 give 225 again.
    EXPECT_TRUE(Camera->GetTargetsCenter().Equals(FVector(225, 0, 0), 0.01f));
    // Index 2 is the marker at the origin, after the two empty entries. That leaves Far as the
    // last entry with an actor.
    Camera->Targets.RemoveAt(2);
    // No frame runs after this, so the entry still refers to the actor. The goal has to notice
    // that it is being destroyed, not just that a reference is null.
    Far->Destroy();
    const FVector Here = Camera->GetActorLocation();
    EXPECT_TRUE(Camera->GetTargetsCenter().Equals(Here, 0.01f)) << "a destroyed actor counts as gone at once";
}

// The camera ticks after everything that moves: it frames where its targets stand at the end of the frame, whether
// it was spawned before them, between them or after them.
TEST_F(PlayerCameraControllerTest, ItFramesThisFramesPositionsWhateverTheSpawnOrder)
{
    // Moves 100 in X and 10 in Y per frame, whatever the frame's length, so a camera that read
    // last frame's positions would be off by far more than rounding.
    UClass* Walker = FScriptClassBuilder(TEXT("BP_CameraTestWalker"), AActor::StaticClass())
                         .Construction(
                             [](AActor* Self)
                             {
                                 Self->SetRootComponent(Self->CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
                                 Self->PrimaryActorTick.bCanEverTick = true;
                             })
                         .Override(TEXT("ReceiveTick"), [](AActor* Self, float)
                                   { Self->SetActorLocation(Self->GetActorLocation() + FVector(100, 10, 0)); })
                         .Build();
    EXPECT_EQ(CameraClass->GetDefaultObject<APlayerCameraController>()->PrimaryActorTick.TickGroup, TG_PostUpdateWork);
    const struct
    {
        const char* What;
        int32 CameraAt; // how many walkers are spawned before the camera
    } Cases[] = {{"the camera first", 0}, {"between the walkers", 1}, {"the camera last", 2}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        std::vector<AActor*> Walkers;
        APlayerCameraController* Camera = nullptr;
        // Runs one step past the two walkers so that a camera with CameraAt 2 can still be spawned
        // after both.
        for (int32 i = 0; i <= 2; ++i)
        {
            if (i == Case.CameraAt)
                Camera = SpawnCamera(FVector::ZeroVector);
            if (i < 2)
                Walkers.push_back(Game->Get()->SpawnActor<AActor>(Walker, FVector(0, 300.f * static_cast<float>(i), 0),
                                                                  FRotator::ZeroRotator));
        }
        ASSERT_NE(Camera, nullptr);
        // It snaps to its goal every frame, so what it frames is what it read this frame.
        Camera->PositionInterpTime = 0.f;
        // With a null radius of 0 the focus does not ignore small moves, so it reaches the goal in
        // each frame.
        Camera->NullRadius = 0.f;
        for (AActor* W : Walkers)
        {
            ASSERT_NE(W, nullptr);
            Camera->AddTarget(W, 50.f);
        }
        for (int32 Frame = 0; Frame < 3; ++Frame)
        {
            Game->Tick();
            const FVector Goal = Camera->GetTargetsCenter();
            // The goal is worked out again after the frame, from final positions. After the first
            // frame both walkers are at X 100, so it is (300 + 100 - 100) / 4 = 75; positions read
            // before the walk would have given -25.
            EXPECT_EQ(Camera->CurrentCameraTarget, Goal) << "frame " << Frame;
            EXPECT_EQ(Camera->GetActorLocation(), Goal) << "frame " << Frame;
        }
        // Three frames bring the walkers to 300. Without this check, walkers that stood still
        // would let the comparisons above pass.
        EXPECT_GT(Walkers[0]->GetActorLocation().X, 250.f) << "the walkers walked";
        Camera->Destroy();
        for (AActor* W : Walkers)
            W->Destroy();
        // Lets a frame pass so the destroyed actors are gone before the next case spawns its own
        // in a different order.
        Game->Tick();
    }
}

// Follows one frame from goal to focus to controller. The null radius is the default 400, measured
// from the controller and not from the focus: a goal at 400 lies about 412 from the focus at (0,
// 100, 0), yet the focus must stay. Exactly 400 still counts as inside.
TEST_F(PlayerCameraControllerTest, TheFocusFollowsOutsideTheNullRadiusAndTheControllerFollowsTheFocus)
{
    MakeViewport();
    struct FCase
    {
        const char* What;
        float TargetX;
        float Frame;
        // Whether the focus is expected to leave its place. The controller closes in on the focus
        // in either case.
        bool bFocusMoves;
    };
    // A target at X gives a goal at X - 25 when alone.
    const FCase Cases[] = {
        {"goal inside the null radius", 300.f, 0.03f, false},
        {"goal at the null radius", 425.f, 0.03f, false},
        {"goal outside", 2025.f, 0.03f, true},
        {"a short frame", 2025.f, 0.01f, true},
        {"a long frame counts as 0.03 s", 2025.f, 0.1f, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        APlayerCameraController* Camera = SpawnCamera(FVector::ZeroVector);
        Camera->AddTarget(Marker(FVector(Case.TargetX, 0, 0)), 0.f);
        // The focus set apart from the controller, as a checkpoint respawn leaves it.
        Camera->CurrentCameraTarget = FVector(0, 100, 0);
        Game->Tick(Case.Frame);
        // The frame is capped at 0.03 s and divided by the default PositionInterpTime, so 0.03
        // gives 0.06, 0.01 gives 0.02, and 0.1 gives 0.06 again.
        const float Fraction = FMath::Min(Case.Frame, 0.03f) / 0.5f;
        const FVector Goal(Case.TargetX - 25.f, 0, 0);
        const FVector Focus =
            Case.bFocusMoves ? FVector(0, 100, 0) + (Goal - FVector(0, 100, 0)) * Fraction : FVector(0, 100, 0);
        EXPECT_TRUE(Camera->CurrentCameraTarget.Equals(Focus, 0.01f))
            << Camera->CurrentCameraTarget.ToString().ToUtf8();
        // The controller starts at the origin, so its move is a share of the focus as already
        // updated in this frame. With the goal at 2000 the focus becomes (120, 94, 0) and the
        // controller (7.2, 5.64, 0); following the old focus would have given (0, 6, 0).
        EXPECT_TRUE(Camera->GetActorLocation().Equals(Focus * Fraction, 0.01f))
            << Camera->GetActorLocation().ToString().ToUtf8();
        Camera->Destroy();
    }
}

// The distance is half the needed width over the tangent of half the view angle, capped by
// MaxCamDistance. The needed width is the larger of the targets' width and their height times the
// aspect ratio.
TEST_F(PlayerCameraControllerTest, ThePullBackFramesEveryTargetWithItsRoom)
{
    MakeViewport();
    struct FTarget
    {
        FVector Offset; // from the controller
        // Room around the target. It is added at a bound the target sets, and where two targets
        // tie for a bound the first one's counts. In the corner case +Y gets 10 and not 30, the
        // top gets 10 and the bottom 30.
        float Radius;
    };
    struct FCase
    {
        const char* What;
        std::vector<FTarget> Targets;
        float FieldOfView;
        float MaxCamDistance;
        // Expected pull-back along the view. For the corners, 830 / 640 is about 1.30 and below
        // the screen's 1.78, so the height decides: 640 * 1.78 / 2 is about 569, which the last
        // case caps at 500.
        float Distance;
    };
    // The controller stands at the goal, so it does not move: targets at the same X, 25 units ahead.
    const FCase Cases[] = {
        {"one at the controller, room r: max(r, r A) / tan",
         {{FVector(0, 0, 0), 100.f}},
         90.f,
         10000.f,
         100.f * Aspect},
        {"the same capped", {{FVector(0, 0, 0), 100.f}}, 90.f, 150.f, 150.f},
        {"the same with the default cap of 0", {{FVector(0, 0, 0), 100.f}}, 90.f, 0.f, 0.f},
        // Width 1100, wider than the screen; the height is the first target's room twice.
        {"two side by side",
         {{FVector(25, 500, 0), 50.f}, {FVector(25, -500, 0), 50.f}},
         60.f,
         10000.f,
         550.f / TanHalf(60.f)},
        // Width 410 + 420, height 310 + 330: taller than the screen, so the height sets the width.
        {"four at the corners",
         {{FVector(25, 400, 300), 10.f},
          {FVector(25, -400, 300), 20.f},
          {FVector(25, 400, -300), 30.f},
          {FVector(25, -400, -300), 40.f}},
         90.f,
         10000.f,
         640.f * Aspect * 0.5f},
        {"four with a fifth in the middle and a big room: it is no bound, so it adds nothing",
         {{FVector(25, 400, 300), 10.f},
          {FVector(25, -400, 300), 20.f},
          {FVector(25, 400, -300), 30.f},
          {FVector(25, -400, -300), 40.f},
          {FVector(25, 0, 0), 5000.f}},
         90.f,
         10000.f,
         640.f * Aspect * 0.5f},
        {"four capped",
         {{FVector(25, 400, 300), 10.f},
          {FVector(25, -400, 300), 20.f},
          {FVector(25, 400, -300), 30.f},
          {FVector(25, -400, -300), 40.f}},
         90.f,
         500.f,
         500.f},
    };
    // Away from the origin, so a mix-up of world positions and offsets from the controller would
    // show.
    const FVector At(1000, 2000, 100);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        APlayerCameraController* Camera = SpawnCamera(At);
        Camera->MaxCamDistance = Case.MaxCamDistance;
        Camera->ZoomInterpTime = 0.f; // snaps, so one frame shows the distance
        Lens(Camera)->FieldOfView = Case.FieldOfView;
        for (const FTarget& T : Case.Targets)
            Camera->AddTarget(Marker(At + T.Offset), T.Radius);
        Game->Tick(0.03f);
        // If the controller moved, the offsets in the table would no longer hold. The cases with a
        // target at offset 0 have their goal 25 behind the controller, well inside the null
        // radius, so it stands still there too.
        EXPECT_TRUE(Camera->GetActorLocation().Equals(At, 0.01f)) << "the goal is where the controller stands";
        EXPECT_TRUE(Lens(Camera)->RelativeLocation.Equals(FVector(-Case.Distance, 0, 0), 0.05f))
            << Lens(Camera)->RelativeLocation.ToString().ToUtf8() << " for " << Case.Distance;
        EXPECT_EQ(Lens(Camera)->RelativeRotation, FRotator::ZeroRotator);
        Camera->Destroy();
    }
}

// Steps the lens over three frames and keeps its own copy of the expected position, so an error in
// the rate adds up and shows.
TEST_F(PlayerCameraControllerTest, TheCameraZoomsAlongItsInitialViewAtTheZoomRate)
{
    MakeViewport();
    // Pitched down: the camera backs away along its own forward axis of begin play, keeping its rotation.
    UClass* Pitched = MakeCameraClass(TEXT("BP_PitchedCamera"), FRotator(-45.f, 0.f, 0.f));
    struct FCase
    {
        float Frame;
        float ZoomTime;
        // Share of the remaining way covered per frame: the capped frame over the zoom time, held
        // at 1. A time of 0.015 would give 2 and overshoot, and zero or negative times snap.
        float Fraction;
    };
    const FCase Cases[] = {{0.03f, 1.f, 0.03f},  {0.1f, 1.f, 0.03f}, {0.01f, 1.f, 0.01f},
                           {0.03f, 0.015f, 1.f}, {0.03f, 0.f, 1.f},  {0.03f, -2.f, 1.f}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "frame " << Case.Frame << " zoom time " << Case.ZoomTime);
        APlayerCameraController* Zooming = SpawnCamera(FVector::ZeroVector, Pitched);
        Zooming->ZoomInterpTime = Case.ZoomTime;
        Zooming->AddTarget(Marker(FVector(25, 0, 0)), 100.f);
        const FVector Forward = Zooming->CameraForward;
        ASSERT_TRUE(Forward.Equals(FVector(0.70710678f, 0, -0.70710678f), 1e-4f));
        FVector Expected = FVector::ZeroVector;
        for (int32 Frame = 0; Frame < 3; ++Frame)
        {
            Game->Tick(Case.Frame);
            // The target sits 25 units ahead of the controller in X, which is off the camera's right-up plane.
            const FVector Offset = FVector(25, 0, 0);
            // Height of the target along the camera's own up axis, the cross product of forward
            // and right. Pitched down by 45 degrees, 25 units ahead count as about 17.7 up.
            const float V = Offset | (Forward ^ Zooming->CameraRight);
            // The bounds include the controller at 0 as well as the target, which is why V is
            // compared with 0 on both sides. Here that is 117.7 + 100 = 217.7, not 200.
            const float Height = (FMath::Max(V, 0.f) + 100.f) - (FMath::Min(V, 0.f) - 100.f);
            const float Width = 200.f;
            // 200 / 217.7 is below the aspect ratio, so the height decides and gives about 193.5.
            // There is no division by a tangent because it is 1 at the lens's default view of 90
            // degrees.
            const float E = Width / Height >= Aspect ? Width * 0.5f : Height * Aspect * 0.5f;
            // Moves from the previous expected position, not from the start, so each step shrinks.
            // At 0.03 the first frame covers about 5.8 units and the next slightly less.
            Expected += (Forward * -E - Expected) * Case.Fraction;
            EXPECT_TRUE(Lens(Zooming)->RelativeLocation.Equals(Expected, 0.05f))
                << "frame " << Frame << ": " << Lens(Zooming)->RelativeLocation.ToString().ToUtf8() << " expected "
                << Expected.ToString().ToUtf8();
        }
        EXPECT_EQ(Lens(Zooming)->RelativeRotation, FRotator(-45.f, 0.f, 0.f));
        Zooming->Destroy();
    }
}

// Each angle listed gives a tangent that is zero, negative or far too large to divide by sensibly;
// 270, for one, gives -1 and would put the lens in front of the controller. The lens has to keep
// its place instead.
TEST_F(PlayerCameraControllerTest, WhatCannotBeFramedLeavesTheCameraWhereItIs)
{
    MakeViewport();
    struct FCase
    {
        const char* What;
        float FieldOfView;
        bool bTargetGone;
    };
    const FCase Cases[] = {
        {"a field of view of 0", 0.f, false},       {"a field of view of 180", 180.f, false},
        {"a negative field of view", -30.f, false}, {"a field of view past 180", 270.f, false},
        {"every target gone", 90.f, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        APlayerCameraController* Camera = SpawnCamera(FVector::ZeroVector);
        Lens(Camera)->FieldOfView = Case.FieldOfView;
        // An odd distance that no calculation here would produce, so finding it again shows the
        // lens was left alone.
        Lens(Camera)->SetRelativeLocation(FVector(-321, 0, 0));
        AActor* Target = Marker(FVector(3000, 0, 0));
        Camera->AddTarget(Target, 100.f);
        if (Case.bTargetGone)
            Target->Destroy();
        Game->Tick(0.03f, 3);
        EXPECT_TRUE(Lens(Camera)->RelativeLocation.Equals(FVector(-321, 0, 0), 0.001f))
            << Lens(Camera)->RelativeLocation.ToString().ToUtf8();
        // Only the pull-back is given up. With a live target at 3000 the goal is outside the null
        // radius and the controller goes on moving.
        EXPECT_TRUE(FMath::IsFinite(Camera->GetActorLocation().X));
        if (Case.bTargetGone)
        {
            EXPECT_TRUE(Camera->GetActorLocation().Equals(FVector::ZeroVector, 0.001f)) << "the goal is the controller";
        }
        Camera->Destroy();
    }
}

// Separates input that a cap can still tame from input that it cannot. Infinite room with a cap of
// 5000 has a usable distance, while NaN on either side, or infinity on both, leaves none and the
// lens keeps its place.
TEST_F(PlayerCameraControllerTest, RoomAndBoundsThatAreNoNumbersNeverMoveTheCameraAnywhereNotFinite)
{
    MakeViewport();
    constexpr float Inf = std::numeric_limits<float>::infinity();
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    struct FCase
    {
        const char* What;
        float Room;
        float MaxDistance;
        bool bKeepsDistance; // else it backs away to MaxDistance
    };
    const FCase Cases[] = {
        {"infinite room, no bound", Inf, Inf, true},
        {"room that is no number", NaN, 5000.f, true},
        {"a bound that is no number", 100.f, NaN, true},
        {"infinite room held by a bound: as far as the bound", Inf, 5000.f, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // Cleared per case so that the count below covers this camera's three frames and nothing
        // earlier.
        GEngine->ClearMessages();
        APlayerCameraController* Camera = SpawnCamera(FVector::ZeroVector);
        Camera->MaxCamDistance = Case.MaxDistance;
        Camera->ZoomInterpTime = 0.f;
        Lens(Camera)->SetRelativeLocation(FVector(-321, 0, 0));
        Camera->AddTarget(Marker(FVector(600, 50, 0)), Case.Room);
        Game->Tick(0.03f, 3);
        const FVector Relative = Lens(Camera)->RelativeLocation;
        EXPECT_FALSE(Relative.ContainsNaN()) << Relative.ToString().ToUtf8();
        EXPECT_FALSE(Lens(Camera)->GetComponentLocation().ContainsNaN());
        EXPECT_FALSE(Camera->GetActorLocation().ContainsNaN());
        int32 Warnings = 0;
        // Adds one for each message that names this camera, so unrelated messages do not count.
        for (const FScreenDebugMessage& Message : GEngine->GetMessageLog())
            Warnings += Message.Text.Contains(*Camera->GetName());
        if (Case.bKeepsDistance)
        {
            EXPECT_TRUE(Relative.Equals(FVector(-321, 0, 0), 0.001f)) << Relative.ToString().ToUtf8();
            EXPECT_EQ(Warnings, 1) << "warned once, not every frame";
        }
        else
        {
            EXPECT_TRUE(Relative.Equals(FVector(-5000, 0, 0), 0.01f)) << Relative.ToString().ToUtf8();
            EXPECT_EQ(Warnings, 0);
        }
        Camera->Destroy();
    }

    // A focus point a script made no number starts again on the controller, and the controller stays finite.
    GEngine->ClearMessages();
    APlayerCameraController* Camera = SpawnCamera(FVector(100, 0, 0));
    // The goal is at 2975, well outside the null radius, so the focus moves within the frame.
    // Starting again from the controller at 100, it covers 0.06 of 2875 and ends near 272.5.
    Camera->AddTarget(Marker(FVector(3000, 0, 0)), 10.f);
    Camera->CurrentCameraTarget = FVector(NaN, 0, Inf);
    Game->Tick(0.03f);
    EXPECT_FALSE(Camera->CurrentCameraTarget.ContainsNaN()) << Camera->CurrentCameraTarget.ToString().ToUtf8();
    EXPECT_FALSE(Camera->GetActorLocation().ContainsNaN());
    EXPECT_GT(Camera->CurrentCameraTarget.X, 100.f) << "it follows the targets from the controller on";
    // Stops the test on an empty log, since Last below needs an entry.
    ASSERT_GT(GEngine->GetMessageLog().Num(), 0);
    EXPECT_TRUE(GEngine->GetMessageLog().Last().Text.Contains(TEXT("focus point")));
}

// The lens needs the viewport for its pull-back, but the focus and the controller do not, so
// following goes on.
TEST_F(PlayerCameraControllerTest, WithoutAGameViewportTheCameraKeepsItsDistance)
{
    MakeViewport();
    // Another world made the game's current one: the map's world reaches no viewport any more.
    FTestWorld Elsewhere;
    // Confirms the setup: if the map's world still reached a viewport, the checks below would be
    // about the ordinary case.
    ASSERT_EQ(Game->Get()->GetGameViewport(), nullptr);
    APlayerCameraController* Camera = SpawnCamera(FVector::ZeroVector);
    Lens(Camera)->SetRelativeLocation(FVector(-321, 0, 0));
    Camera->AddTarget(Marker(FVector(2000, 0, 0)), 100.f);
    Game->Tick(0.03f, 3);
    EXPECT_TRUE(Lens(Camera)->RelativeLocation.Equals(FVector(-321, 0, 0), 0.001f));
    EXPECT_GT(Camera->GetActorLocation().X, 0.f) << "it still follows its targets";
}

// Runs one frame with drawing off and one with it on, then reads what the world recorded: the
// focus, the null radius around the controller and the line of view, in that order.
TEST_F(PlayerCameraControllerTest, DebugDrawingShowsTheFocusTheNullRadiusAndTheView)
{
    MakeViewport();
    APlayerCameraController* Camera = SpawnCamera(FVector::ZeroVector);
    Camera->AddTarget(Marker(FVector(25, 0, 0)), 100.f);
    Game->Tick(0.03f);
    EXPECT_TRUE(Game->Get()->GetDebugDrawLog().IsEmpty()) << "off by default";
    Camera->DrawDebug = true;
    // Differs from the default 400, so the second sphere has to follow the current setting.
    Camera->NullRadius = 250.f;
    Game->Tick(0.03f);
    const auto& Log = Game->Get()->GetDebugDrawLog();
    ASSERT_EQ(Log.Num(), 3);
    const FDebugDrawRecord& Focus = Log[0];
    const FDebugDrawRecord& Dead = Log[1];
    const FDebugDrawRecord& View = Log[2];
    EXPECT_EQ(Focus.Kind, FDebugDrawRecord::EKind::Sphere);
    EXPECT_FLOAT_EQ(Focus.Radius, 100.f);
    EXPECT_EQ(Focus.Segments, 12);
    EXPECT_TRUE(Focus.Start.Equals(Camera->CurrentCameraTarget, 0.001f));
    EXPECT_EQ(Dead.Kind, FDebugDrawRecord::EKind::Sphere);
    EXPECT_FLOAT_EQ(Dead.Radius, 250.f);
    EXPECT_TRUE(Dead.Start.Equals(Camera->GetActorLocation(), 0.001f));
    EXPECT_EQ(View.Kind, FDebugDrawRecord::EKind::Line);
    // Compared with positions after the frame, so the drawing has to come after the moves. The
    // lens is still zooming, from about -5.3 to -10.5 in this frame, and a line drawn too early
    // would start at the old place.
    EXPECT_TRUE(View.Start.Equals(Lens(Camera)->GetComponentLocation(), 0.001f));
    EXPECT_TRUE(View.End.Equals(Camera->GetActorLocation(), 0.001f));
    for (const FDebugDrawRecord& Record : Log)
    {
        EXPECT_EQ(Record.Color, FColor::Blue);
        // Drawn anew each frame; a persistent shape would stay behind as the camera moves on.
        EXPECT_FALSE(Record.bPersistent);
    }
}
