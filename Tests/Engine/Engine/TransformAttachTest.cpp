// Transforms, attachment rules, sockets and sweeping moves.
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
// Checks how actors and components are placed: by setters, by attachment to actors and sockets, by
// swept moves and by spawning. Expected places are worked out by hand from parent location,
// rotation and offset, mostly with quarter turns that only swap axes and signs. Computed results
// are compared within this tolerance, whereas values that must read back as written, or must not
// change at all, are compared exactly. The tests on transforms that are not finite also read the
// engine's message log, which is shared, so they clear it before counting or reading.
constexpr float Tolerance = 1e-3f;

// An actor with a skeletal mesh root that has a "Hand" socket.
class ATestMeshActor : public AActor
{
    // Also declares Reflect, which is defined below the class and lists Mesh as a property.
    REFLECTED_CLASS(ATestMeshActor, AActor)
public:
    ATestMeshActor()
    {
        Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("Mesh"));
        RootComponent = Mesh;
    }
    USkeletalMeshComponent* Mesh = nullptr;
};
void ATestMeshActor::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(Mesh));
}

USkeletalMesh* MakeHandMesh()
{
    USkeletalMesh* Mesh = NewObject<USkeletalMesh>();
    // The socket is given relative to the component: 50 to the side, 100 up and turned by 90
    // degrees.
    Mesh->AddSocket(FName(TEXT("Hand")), FVector(0, 50, 100), FRotator(0, 90, 0));
    // The mesh is created without an owner; rooting it keeps garbage collection from taking it
    // while a component uses it.
    Mesh->AddToRoot();
    return Mesh;
}
} // namespace

TEST(TransformTest, AnActorWithoutARootIsAtTheOriginAndCannotMove)
{
    FTestWorld World;
    // The spawn transform is deliberately not the origin: with no root component there is nothing
    // to hold it, so the getters fall back to zero and the setters answer false.
    ATestActor* A = World->SpawnActor<ATestActor>(FVector(100, 0, 0), FRotator(0, 45, 0));
    EXPECT_EQ(A->GetRootComponent(), nullptr);
    EXPECT_EQ(A->GetActorLocation(), FVector::ZeroVector);
    EXPECT_EQ(A->GetActorRotation(), FRotator::ZeroRotator);
    EXPECT_EQ(A->GetActorForwardVector(), FVector::ForwardVector);
    EXPECT_FALSE(A->SetActorLocation(FVector(1, 2, 3)));
    EXPECT_FALSE(A->SetActorRotation(FRotator(0, 90, 0)));
}

TEST(TransformTest, EveryMoveTurnsTheShapeByTheRotationItHasNow)
{
    // The relative rotation is a property anyone may write; a move that keeps the rotation must still use the one
    // written since the last move, however often it comes back to an earlier value.
    FTestWorld World;
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>();
    USceneComponent* Root = A->GetRootComponent();
    // Neighbours always differ, and yaw 30 returns after a change of pitch and again after zero. A
    // rotation remembered from an earlier move would therefore be wrong at some step.
    const FRotator Rotations[] = {FRotator(0, 30, 0), FRotator(10, 30, 0), FRotator(0, 30, 0), FRotator(0, 0, 0),
                                  FRotator(0, 30, 0)};
    for (const FRotator& Rotation : Rotations)
    {
        SCOPED_TRACE(testing::Message() << Rotation.Pitch << " " << Rotation.Yaw);
        Root->RelativeRotation = Rotation;
        // The move passes no rotation, so the component has to pick up the value written straight
        // into the property.
        A->SetActorLocation(A->GetActorLocation() + FVector(1, 0, 0));
        const FQuat Expected = Rotation.Quaternion();
        const FQuat Actual = Root->GetComponentQuat();
        // Exact equality, since both sides should come from the same conversion of the same
        // angles.
        EXPECT_EQ(Actual.X, Expected.X);
        EXPECT_EQ(Actual.Y, Expected.Y);
        EXPECT_EQ(Actual.Z, Expected.Z);
        EXPECT_EQ(Actual.W, Expected.W);
        EXPECT_EQ(A->GetActorRotation(), Rotation);
    }
}

TEST(TransformTest, SettersAndOffsetsInWorldAndLocalSpace)
{
    FTestWorld World;
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>(FVector(10, 0, 0), FRotator(0, 90, 0));
    EXPECT_EQ(A->GetActorLocation(), FVector(10, 0, 0));
    EXPECT_EQ(A->GetActorRotation(), FRotator(0, 90, 0)) << "a root's rotation reads back as it was set";
    EXPECT_TRUE(A->GetActorForwardVector().Equals(FVector(0, 1, 0), Tolerance));
    EXPECT_TRUE(A->GetActorRightVector().Equals(FVector(-1, 0, 0), Tolerance));
    // At a yaw of 90 the local x axis points along world y, so 100 forward takes (10, 0, 0) to
    // (10, 100, 0).
    A->AddActorLocalOffset(FVector(100, 0, 0));
    EXPECT_TRUE(A->GetActorLocation().Equals(FVector(10, 100, 0), Tolerance)) << "turned by the relative rotation";
    A->AddActorWorldOffset(FVector(0, 0, 5));
    EXPECT_TRUE(A->GetActorLocation().Equals(FVector(10, 100, 5), Tolerance));
    A->AddActorWorldRotation(FRotator(0, 45, 0));
    EXPECT_TRUE(A->GetActorRotation().Equals(FRotator(0, 135, 0), Tolerance));
    EXPECT_TRUE(A->SetActorLocationAndRotation(FVector(1, 2, 3), FRotator(10, 20, 30)));
    EXPECT_EQ(A->GetActorLocation(), FVector(1, 2, 3));
    EXPECT_EQ(A->GetActorRotation(), FRotator(10, 20, 30));
    A->SetActorScale3D(FVector(2, 2, 2));
    EXPECT_EQ(A->GetActorScale3D(), FVector(2, 2, 2));
    // The sphere's own radius is 50, doubled by the actor's scale.
    EXPECT_FLOAT_EQ(A->Sphere->GetScaledSphereRadius(), 100.f);
    FHitResult Hit;
    EXPECT_TRUE(A->K2_SetActorLocation(FVector(7, 8, 9), false, Hit, true));
    EXPECT_EQ(A->K2_GetActorLocation(), FVector(7, 8, 9));
}

// One row of the attachment table: the rule, and where the child must be afterwards, both relative
// to its parent and in the world.
struct FAttachCase
{
    // Printed in failure messages and also used as the suffix of the test's name, so it must be
    // unique and made of letters, digits or underscores.
    const char* Name;
    EAttachLocation Rule;
    FVector ExpectedRelative;
    FVector ExpectedWorld;
};

// googletest finds this overload by the argument's type and prints the case by name instead of
// dumping its bytes.
void PrintTo(const FAttachCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class AttachRuleTest : public ::testing::TestWithParam<FAttachCase>
{
};

TEST_P(AttachRuleTest, PlacesTheChildAsTheRuleSays)
{
    const FAttachCase& Case = GetParam();
    FTestWorld World;
    // The parent at (100, 0, 0) turned 90 degrees; the child at (0, 50, 0) in the world.
    ATestShapeActor* Parent = World->SpawnActor<ATestShapeActor>(FVector(100, 0, 0), FRotator(0, 90, 0));
    ATestShapeActor* Child = World->SpawnActor<ATestShapeActor>(FVector(0, 50, 0), FRotator::ZeroRotator);
    Child->AttachRootComponentToActor(Parent, NAME_None, Case.Rule);
    EXPECT_EQ(Child->GetAttachParentActor(), Parent);
    EXPECT_TRUE(Child->GetRootComponent()->RelativeLocation.Equals(Case.ExpectedRelative, Tolerance))
        << Child->GetRootComponent()->RelativeLocation.ToString().ToUtf8();
    EXPECT_TRUE(Child->GetActorLocation().Equals(Case.ExpectedWorld, Tolerance))
        << Child->GetActorLocation().ToString().ToUtf8();
    // The child follows its parent.
    Parent->SetActorLocation(Parent->GetActorLocation() + FVector(0, 0, 10));
    EXPECT_TRUE(Child->GetActorLocation().Equals(Case.ExpectedWorld + FVector(0, 0, 10), Tolerance));
    TArray<AActor*> Attached;
    Parent->GetAttachedActors(Attached);
    // The whole array is compared, so the child must be listed once and nothing else with it.
    EXPECT_EQ(Attached, (TArray<AActor*>{Child}));
    // Detaching keeps the world transform.
    const FVector Before = Child->GetActorLocation();
    Child->DetachRootComponentFromParent();
    EXPECT_TRUE(Child->GetActorLocation().Equals(Before, Tolerance));
    EXPECT_EQ(Child->GetAttachParentActor(), nullptr);
}

// KeepRelativeOffset reads the child's (0, 50, 0) as an offset: turned by 90 degrees it is (-50,
// 0, 0), which from the parent at 100 gives (50, 0, 0). KeepWorldPosition goes the other way: the
// child lies (-100, 50, 0) from the parent, and turning that back by 90 degrees gives the relative
// (50, 100, 0). SnapToTarget clears the offset, so the child lands on its parent.
INSTANTIATE_TEST_SUITE_P(
    Rules, AttachRuleTest,
    ::testing::Values(
        FAttachCase{"KeepRelativeOffset", EAttachLocation::KeepRelativeOffset, FVector(0, 50, 0), FVector(50, 0, 0)},
        FAttachCase{"KeepWorldPosition", EAttachLocation::KeepWorldPosition, FVector(50, 100, 0), FVector(0, 50, 0)},
        FAttachCase{"SnapToTarget", EAttachLocation::SnapToTarget, FVector(0, 0, 0), FVector(100, 0, 0)}),
    [](const ::testing::TestParamInfo<FAttachCase>& Info) { return std::string(Info.param.Name); });

TEST(AttachTest, RefusesCyclesAndSelf)
{
    FTestWorld World;
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>();
    ATestShapeActor* B = World->SpawnActor<ATestShapeActor>();
    EXPECT_TRUE(B->Sphere->AttachTo(A->Sphere));
    // B already hangs from A, so this would close a loop in which neither world transform could be
    // worked out.
    EXPECT_FALSE(A->Sphere->AttachTo(B->Sphere));
    EXPECT_FALSE(A->Sphere->AttachTo(A->Sphere));
    EXPECT_FALSE(A->Sphere->AttachTo(nullptr));
    // The refused calls must leave no trace: A still has no parent.
    EXPECT_EQ(A->Sphere->GetAttachParent(), nullptr);
}

TEST(SocketTest, SocketsOfASkeletalMeshAndAttachingToThem)
{
    FTestWorld World;
    ATestMeshActor* Holder = World->SpawnActor<ATestMeshActor>(FVector(1000, 0, 0), FRotator::ZeroRotator);
    Holder->Mesh->SetSkeletalMesh(MakeHandMesh());
    const FName Hand(TEXT("Hand"));
    EXPECT_TRUE(Holder->Mesh->DoesSocketExist(Hand));
    EXPECT_FALSE(Holder->Mesh->DoesSocketExist(FName(TEXT("Foot"))));
    // The holder is not turned yet, so the socket's offset is simply added: 1000 + 0, 0 + 50, 0 +
    // 100.
    EXPECT_TRUE(Holder->Mesh->GetSocketLocation(Hand).Equals(FVector(1000, 50, 100), Tolerance));
    EXPECT_TRUE(Holder->Mesh->GetSocketRotation(Hand).Equals(FRotator(0, 90, 0), Tolerance));
    // A missing socket gives the component's own transform.
    EXPECT_TRUE(Holder->Mesh->GetSocketLocation(FName(TEXT("Foot"))).Equals(FVector(1000, 0, 0), Tolerance));

    ATestShapeActor* Sword = World->SpawnActor<ATestShapeActor>();
    Sword->AttachRootComponentTo(Holder->Mesh, Hand, EAttachLocation::SnapToTarget);
    EXPECT_TRUE(Sword->GetActorLocation().Equals(FVector(1000, 50, 100), Tolerance));
    EXPECT_TRUE(Sword->GetActorRotation().Equals(FRotator(0, 90, 0), Tolerance));
    EXPECT_EQ(Sword->GetRootComponent()->GetAttachSocketName(), Hand);
    Holder->SetActorRotation(FRotator(0, 90, 0));
    // Turning the holder by 90 degrees takes the socket's offset (0, 50, 100) to (-50, 0, 100),
    // and 1000 - 50 = 950. The sword itself was not moved; it follows the socket.
    EXPECT_TRUE(Sword->GetActorLocation().Equals(FVector(950, 0, 100), Tolerance));
    // Attaching at a socket the mesh lacks puts the child at the mesh itself.
    ATestShapeActor* Shield = World->SpawnActor<ATestShapeActor>();
    Shield->AttachRootComponentTo(Holder->Mesh, FName(TEXT("Foot")), EAttachLocation::SnapToTarget);
    EXPECT_TRUE(Shield->GetActorLocation().Equals(FVector(1000, 0, 0), Tolerance));
}

TEST(AttachTest, DestroyingOneComponentHandsItsChildrenToItsParent)
{
    FTestWorld World;
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>(FVector(10, 0, 0), FRotator::ZeroRotator);
    USphereComponent* Middle = NewObject<USphereComponent>(A);
    // Builds a chain from the root through Middle to Leaf, whose offsets add up: (10, 0, 0) + (0,
    // 10, 0) + (0, 0, 10).
    Middle->AttachTo(A->Sphere);
    Middle->SetRelativeLocation(FVector(0, 10, 0));
    Middle->RegisterComponent();
    USphereComponent* Leaf = NewObject<USphereComponent>(A);
    Leaf->AttachTo(Middle);
    Leaf->SetRelativeLocation(FVector(0, 0, 10));
    Leaf->RegisterComponent();
    EXPECT_TRUE(Leaf->GetComponentLocation().Equals(FVector(10, 10, 10), Tolerance));
    Middle->DestroyComponent();
    EXPECT_EQ(Leaf->GetAttachParent(), A->Sphere);
    // Leaf must not jump when its parent goes. With Middle's offset gone, keeping the same world
    // place means its own relative offset has to take over those 10 units.
    EXPECT_TRUE(Leaf->GetComponentLocation().Equals(FVector(10, 10, 10), Tolerance));
    // Middle must have left the list as well, not just been joined by Leaf.
    EXPECT_EQ(A->Sphere->GetAttachChildren(), (TArray<USceneComponent*>{Leaf}));
}

TEST(SweepMoveTest, ASweepStopsShortOfTheFirstBlockingShapeAndATeleportDoesNot)
{
    FTestWorld World;
    ATestShapeActor* Mover = World->SpawnActor<ATestShapeActor>();
    // Both spheres get a blocking profile, because a sweep is stopped only when each side blocks
    // the other; the end of the test changes the wall alone and the way is free.
    Mover->Sphere->SetCollisionProfileName(FName(TEXT("BlockAllDynamic")));
    ATestShapeActor* Wall = World->SpawnActor<ATestShapeActor>(FVector(300, 0, 0), FRotator::ZeroRotator);
    Wall->Sphere->SetCollisionProfileName(FName(TEXT("BlockAllDynamic")));
    FHitResult Hit;
    // The call answers true although the target was not reached: the actor did move, and Hit tells
    // what stopped it.
    EXPECT_TRUE(Mover->SetActorLocation(FVector(500, 0, 0), true, &Hit));
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_EQ(Hit.GetActor(), Wall);
    // Two spheres of radius 50 touch with their centres 100 apart, so the mover stops near 300 -
    // 100 = 200. The margin of 0.2 allows for the small gap left before the wall. The touched
    // point is at 300 - 50 = 250.
    EXPECT_NEAR(Mover->GetActorLocation().X, 200.f, 0.2f);
    EXPECT_TRUE(Hit.Normal.Equals(FVector(-1, 0, 0), Tolerance));
    EXPECT_TRUE(Hit.ImpactPoint.Equals(FVector(250, 0, 0), 0.01f));
    // Moving away from what it touches is free.
    EXPECT_TRUE(Mover->SetActorLocation(FVector(0, 0, 0), true, &Hit));
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_EQ(Mover->GetActorLocation(), FVector(0, 0, 0));
    // A move without a sweep goes through.
    EXPECT_TRUE(Mover->SetActorLocation(FVector(500, 0, 0)));
    EXPECT_EQ(Mover->GetActorLocation(), FVector(500, 0, 0));
    // Overlapping shapes do not block a sweep.
    Wall->Sphere->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
    // The way back from 500 to 0 leads through the wall at 300 again, this time swept.
    EXPECT_TRUE(Mover->SetActorLocation(FVector(0, 0, 0), true, &Hit));
    EXPECT_FALSE(Hit.bBlockingHit);
}

TEST(TransformTest, TransformsThatAreNotFiniteAreRefusedWithAWarningAndNothingMoves)
{
    FTestWorld World;
    constexpr float Inf = std::numeric_limits<float>::infinity();
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    ATestShapeActor* A = World->SpawnActor<ATestShapeActor>(FVector(10, 20, 30), FRotator(0, 90, 0));
    // A child, so moves through a parent's transform are refused too.
    USceneComponent* Child = NewObject<USceneComponent>(A);
    Child->AttachTo(A->GetRootComponent());
    Child->SetRelativeLocation(FVector(1, 2, 3));
    Child->RegisterComponent();
    struct FCase
    {
        const char* What;
        std::function<bool()> Refused; // runs the setter; true when the setter itself answered "not done"
    };
    // For the setters that answer nothing.
    auto Silent = [](std::function<void()> Setter) -> std::function<bool()>
    {
        return [Setter]
        {
            Setter();
            return true;
        };
    };
    // Each row spoils one setter's input with NaN or an infinity. Where several parts are set at
    // once, the others are finite and differ from the current values, so applying just the good
    // part would be noticed.
    const FCase Cases[] = {
        {"SetActorLocation", [&] { return !A->SetActorLocation(FVector(NaN, 0, 0)); }},
        {"SetActorLocation, swept", [&] { return !A->SetActorLocation(FVector(0, Inf, 0), true); }},
        {"SetActorRotation", [&] { return !A->SetActorRotation(FRotator(0, NaN, 0)); }},
        {"SetActorLocationAndRotation",
         [&] { return !A->SetActorLocationAndRotation(FVector(1, 1, 1), FRotator(0, 0, -Inf)); }},
        {"SetActorTransform",
         [&] { return !A->SetActorTransform(FTransform(FRotator::ZeroRotator, FVector(1, 1, 1), FVector(NaN))); }},
        {"SetActorScale3D", Silent([&] { A->SetActorScale3D(FVector(1, Inf, 1)); })},
        {"AddActorWorldOffset", Silent([&] { A->AddActorWorldOffset(FVector(NaN, 0, 0)); })},
        {"AddActorLocalOffset", Silent([&] { A->AddActorLocalOffset(FVector(0, 0, Inf)); })},
        {"AddActorWorldRotation", Silent([&] { A->AddActorWorldRotation(FRotator(NaN, 0, 0)); })},
        {"AddActorLocalRotation", Silent([&] { A->AddActorLocalRotation(FRotator(0, Inf, 0)); })},
        {"a child's SetWorldLocation", Silent([&] { Child->SetWorldLocation(FVector(NaN, NaN, NaN)); })},
        {"a child's SetRelativeLocation", Silent([&] { Child->SetRelativeLocation(FVector(Inf, 0, 0)); })},
        {"a child's SetRelativeRotation", Silent([&] { Child->SetRelativeRotation(FRotator(0, 0, NaN)); })},
        {"a child's SetRelativeScale3D", Silent([&] { Child->SetRelativeScale3D(FVector(NaN)); })},
        {"a child's SetRelativeTransform",
         Silent([&] { Child->SetRelativeTransform(FTransform(FVector(0, -Inf, 0))); })},
        {"a child's SetWorldScale3D", Silent([&] { Child->SetWorldScale3D(FVector(0, NaN, 0)); })},
    };
    const FTransform RootBefore = A->GetActorTransform();
    const FVector ChildBefore = Child->GetComponentLocation();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // Cleared for every row, so the message read at the end was caused by this setter and not
        // by the one before.
        GEngine->ClearMessages();
        EXPECT_TRUE(Case.Refused());
        // A tolerance of zero demands the very same transform, not just a close one.
        EXPECT_TRUE(A->GetActorTransform().Equals(RootBefore, 0.f)) << A->GetActorLocation().ToString().ToUtf8();
        EXPECT_EQ(Child->RelativeLocation, FVector(1, 2, 3));
        EXPECT_EQ(Child->RelativeRotation, FRotator::ZeroRotator);
        EXPECT_EQ(Child->RelativeScale3D, FVector(1.f));
        EXPECT_EQ(Child->GetComponentLocation(), ChildBefore);
        // Must stop the test on an empty log, since Last needs at least one entry.
        ASSERT_GT(GEngine->GetMessageLog().Num(), 0);
        EXPECT_TRUE(GEngine->GetMessageLog().Last().Text.Contains(TEXT("not finite")));
    }
    // Finite moves still go, but not one whose way there is past the float range.
    EXPECT_TRUE(A->SetActorLocation(FVector(-3e38f, 0, 0)));
    GEngine->ClearMessages();
    // Both ends are finite, but the step between them is 6e38, which overflows to infinity. The
    // move is refused with one warning and the actor stays put.
    EXPECT_FALSE(A->SetActorLocation(FVector(3e38f, 0, 0)));
    EXPECT_EQ(A->GetActorLocation(), FVector(-3e38f, 0, 0));
    EXPECT_EQ(GEngine->GetMessageLog().Num(), 1);
    // From the same far place a step of 3e38 still fits, so the actor is not stranded there.
    EXPECT_TRUE(A->SetActorLocation(FVector(0, 5, 5)));
    EXPECT_EQ(A->GetActorLocation(), FVector(0, 5, 5));
}

TEST(SpawnActorTest, ATransformThatIsNotFiniteSpawnsNothingWhateverTheOptions)
{
    FTestWorld World;
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    // These options ask for a spawn at almost any price, so a refusal below can come only from the
    // transform.
    FActorSpawnParameters Always;
    Always.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
    Always.bNoFail = true;
    const int32 Before = World->GetActorList().Num();
    GEngine->ClearMessages();
    const FVector Place(NaN, 0, 0);
    const FRotator Turn(0, std::numeric_limits<float>::infinity(), 0);
    // The three spawns spoil location, rotation and scale in turn. In the first two the other
    // pointer is null, so a single bad part must be enough.
    EXPECT_EQ(World->SpawnActor(ATestShapeActor::StaticClass(), &Place, nullptr, Always), nullptr);
    EXPECT_EQ(World->SpawnActor(ATestShapeActor::StaticClass(), nullptr, &Turn, Always), nullptr);
    const FTransform Scaled(FRotator::ZeroRotator, FVector::ZeroVector, FVector(1, NaN, 1));
    EXPECT_EQ(World->SpawnActor(ATestShapeActor::StaticClass(), &Scaled, Always), nullptr);
    // No half-made actor may stay in the world's list after a refusal.
    EXPECT_EQ(World->GetActorList().Num(), Before);
    // One message for each refused spawn; the last must name the class, which is registered
    // without its leading A.
    EXPECT_EQ(GEngine->GetMessageLog().Num(), 3);
    EXPECT_TRUE(GEngine->GetMessageLog().Last().Text.Contains(TEXT("TestShapeActor")));
}
