// Characters: walking from input, gravity, landing on the ground plane or a floor shape, jumps and launches,
// stopping, and turning towards the movement or the control rotation.
#include "GameFramework/Character.h"
#include "CollisionQueryParams.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/WorldSettings.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{
// The capsule's half height, which the first test checks. An actor's location is its capsule's
// centre, so one at Z = HalfHeight has its feet at 0.
constexpr float HalfHeight = 88.f;

ACharacter* SpawnCharacter(FTestWorld& World, FVector Location)
{
    return World.Spawn<ACharacter>(ACharacter::StaticClass(), Location);
}

// A blocking floor shape centred at Centre.
AActor* SpawnFloor(FTestWorld& World, const FVector& Centre, const FVector& Extent, const TCHAR* Profile)
{
    // The actor has no placed root until the box becomes it, so the position is set on the box
    // afterwards. Extent is half the size: a centre at Z 40 with extent 10 puts the top at 50.
    AActor* Floor = World.Spawn<AActor>(AActor::StaticClass(), FVector::ZeroVector);
    UBoxComponent* Box = NewObject<UBoxComponent>(Floor, nullptr, FName(TEXT("Floor")));
    Box->BoxExtent = Extent;
    Box->SetCollisionProfileName(FName(Profile));
    Floor->SetRootComponent(Box);
    Box->SetWorldLocation(Centre);
    Box->RegisterComponent();
    return Floor;
}

void SetGroundPlane(FTestWorld& World, float Z)
{
    World->GetWorldSettings()->bHasGroundPlane = true;
    World->GetWorldSettings()->GroundPlaneZ = Z;
}
} // namespace

TEST(CharacterTest, HasCapsuleRootMeshAndMovement)
{
    FTestWorld World;
    ACharacter* Character = SpawnCharacter(World, FVector(0.f, 0.f, HalfHeight));
    ASSERT_NE(Character, nullptr);
    EXPECT_EQ(Character->GetRootComponent(), Character->GetCapsuleComponent());
    ASSERT_NE(Character->GetMesh(), nullptr);
    EXPECT_EQ(Character->GetMesh()->GetAttachParent(), Character->GetCapsuleComponent());
    ASSERT_NE(Character->GetCharacterMovement(), nullptr);
    EXPECT_EQ(Character->FindComponentByClass<UCharacterMovementComponent>(), Character->GetCharacterMovement());
    EXPECT_FLOAT_EQ(Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight(), HalfHeight);
}

TEST(CharacterTest, ItsCapsuleIsAPawnThatASweepForPawnsFinds)
{
    FTestWorld World;
    ACharacter* Character = SpawnCharacter(World, FVector(300.f, 0.f, HalfHeight));
    EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionObjectType(), ECC_Pawn);
    // Ignores everything but pawns, so the hit depends on the capsule's object type and not on the
    // channel the sweep is made in.
    FCollisionResponseParams PawnsOnly(ECR_Ignore);
    PawnsOnly.CollisionResponse.SetResponse(ECC_Pawn, ECR_Block);
    TArray<FHitResult> Hits;
    // The capsule stands 300 away and the sphere's radius is 500, so they touch from the very
    // start: a sweep must report what it begins in, not just what it runs into.
    EXPECT_TRUE(World->SweepMultiByChannel(Hits, FVector(0.f, 0.f, HalfHeight), FVector(0.f, 0.f, HalfHeight + 15.f),
                                           FQuat::Identity, ECC_WorldStatic, FCollisionShape::MakeSphere(500.f),
                                           FCollisionQueryParams::DefaultQueryParam, PawnsOnly));
    ASSERT_EQ(Hits.Num(), 1);
    EXPECT_EQ(Hits[0].GetActor(), Character);
}

TEST(CharacterTest, FallsUnderGravityAndLandsOnTheGroundPlane)
{
    FTestWorld World;
    SetGroundPlane(World, 0.f);
    ACharacter* Character = SpawnCharacter(World, FVector(0.f, 0.f, HalfHeight + 100.f));
    UCharacterMovementComponent* Move = Character->GetCharacterMovement();
    World.Tick(0.1f);
    EXPECT_TRUE(Move->IsFalling());
    // One step of semi-implicit Euler: v = -98, z drops by 9.8.
    EXPECT_NEAR(Move->Velocity.Z, -98.f, 1e-3f);
    EXPECT_NEAR(Character->GetActorLocation().Z, HalfHeight + 100.f - 9.8f, 1e-3f);
    // After four steps the drop is 98 of the 100 units, so the fifth step would pass the plane,
    // and the character must be set exactly on it with its fall speed cleared.
    World.Tick(0.1f, 10);
    EXPECT_FALSE(Move->IsFalling());
    EXPECT_TRUE(Move->IsMovingOnGround());
    EXPECT_FLOAT_EQ(Character->GetActorLocation().Z, HalfHeight);
    EXPECT_FLOAT_EQ(Move->Velocity.Z, 0.f);
}

TEST(CharacterTest, LandsOnAFloorShape)
{
    FTestWorld World;
    SpawnFloor(World, FVector(0.f, 0.f, 40.f), FVector(500.f, 500.f, 10.f), TEXT("BlockAllDynamic")); // top at 50

    ACharacter* Character = SpawnCharacter(World, FVector(0.f, 0.f, 300.f));
    // Two seconds in all. The feet start at 212 and fall 162 to the floor's top, which takes about
    // 0.6 seconds.
    World.Tick(0.05f, 40);
    EXPECT_TRUE(Character->GetCharacterMovement()->IsMovingOnGround());
    EXPECT_NEAR(Character->GetActorLocation().Z, 50.f + HalfHeight, 1e-3f);

    // Walking off the edge starts a fall.
    Character->SetActorLocation(FVector(490.f, 0.f, 50.f + HalfHeight));
    // At 600 a step of 0.1 seconds covers 60, from X 490 to 550, which puts the centre 50 past the
    // edge at 500.
    Character->GetCharacterMovement()->MaxWalkSpeed = 600.f;
    Character->AddMovementInput(FVector(1.f, 0.f, 0.f));
    World.Tick(0.1f);
    EXPECT_TRUE(Character->GetCharacterMovement()->IsFalling());
}

TEST(CharacterTest, AnotherCharacterIsNoFloor)
{
    // A character falling onto another, or walking into one, goes on to the floor beneath: standing on heads would
    // put whoever is on top out of everyone's reach. A floor shape of any other kind still holds it.
    FTestWorld World;
    SpawnFloor(World, FVector(0.f, 0.f, -50.f), FVector(500.f, 500.f, 50.f), TEXT("BlockAll")); // top at 0

    ACharacter* Below = SpawnCharacter(World, FVector(0.f, 0.f, HalfHeight));
    // Centre at 314, so the feet are at 226, 50 above the lower character's head at 176. It has to
    // fall past that head to reach the floor.
    ACharacter* Above = SpawnCharacter(World, FVector(0.f, 0.f, 3.f * HalfHeight + 50.f));
    // Rules out a hollow pass: if the capsule did not block pawns, falling through it would prove
    // nothing about floors.
    ASSERT_EQ(Below->GetCapsuleComponent()->GetCollisionResponseToChannel(ECC_Pawn), ECR_Block)
        << "the pawn channel's traces meet a character's capsule";
    World.Tick(1.f / 60.f, 120);
    EXPECT_TRUE(Above->GetCharacterMovement()->IsMovingOnGround());
    EXPECT_NEAR(Above->GetActorLocation().Z, HalfHeight, 1e-3f) << "it lands on the floor, not on the head below";
    EXPECT_NEAR(Below->GetActorLocation().Z, HalfHeight, 1e-3f);

    // Walking into a character whose capsule rises higher than a step keeps it on the floor.
    ACharacter* Walker = SpawnCharacter(World, FVector(-200.f, 0.f, HalfHeight));
    Walker->GetCharacterMovement()->MaxWalkSpeed = 300.f;
    // Input is used up by each tick, so it is added every frame. The height is checked every frame
    // too, since a short climb onto a head would be gone by the end.
    for (int32 Frame = 0; Frame < 80; ++Frame)
    {
        Walker->AddMovementInput(FVector(1.f, 0.f, 0.f));
        World.Tick(1.f / 60.f);
        ASSERT_NEAR(Walker->GetActorLocation().Z, HalfHeight, 1e-3f) << "frame " << Frame;
    }
    // 80 frames at 300 units a second cover 400, from -200 to about 200, and lead through the two
    // characters standing at X 0.
    EXPECT_GT(Walker->GetActorLocation().X, 150.f) << "it walks past";
}

TEST(CharacterTest, WalksFromMovementInputAtMaxWalkSpeed)
{
    FTestWorld World;
    SetGroundPlane(World, 0.f);
    ACharacter* Character = SpawnCharacter(World, FVector(0.f, 0.f, HalfHeight));
    UCharacterMovementComponent* Move = Character->GetCharacterMovement();
    Move->MaxWalkSpeed = 500.f;
    // Velocity is the input, cut to length one, times the walk speed of 500: (3, 4) becomes (0.6,
    // 0.8) and so (300, 400).
    struct FCase
    {
        FVector Input;
        FVector Velocity;
    };
    const FCase Cases[] = {
        {FVector(1.f, 0.f, 0.f), FVector(500.f, 0.f, 0.f)},
        {FVector(0.f, 0.5f, 0.f), FVector(0.f, 250.f, 0.f)},  // partial input walks slower
        {FVector(3.f, 4.f, 0.f), FVector(300.f, 400.f, 0.f)}, // clamped to one
        {FVector(0.f, 0.f, 1.f), FVector(0.f, 0.f, 0.f)},     // vertical input is ignored
        {FVector::ZeroVector, FVector(0.f, 0.f, 0.f)},
    };
    // All cases run on one character without a reset, so each also shows that nothing is left of
    // the one before. The last, with no input, must stand still within a single tick.
    for (const FCase& Case : Cases)
    {
        // Only the distance moved is compared, because the character goes on from where the last
        // case left it.
        const FVector Before = Character->GetActorLocation();
        Character->AddMovementInput(Case.Input);
        EXPECT_EQ(Character->GetPendingMovementInputVector(), Case.Input);
        World.Tick(0.1f);
        EXPECT_EQ(Character->GetPendingMovementInputVector(), FVector::ZeroVector);
        EXPECT_NEAR(Move->Velocity.X, Case.Velocity.X, 1e-3f);
        EXPECT_NEAR(Move->Velocity.Y, Case.Velocity.Y, 1e-3f);
        EXPECT_NEAR(Move->Velocity.Z, Case.Velocity.Z, 1e-3f);
        const FVector Moved = Character->GetActorLocation() - Before;
        EXPECT_NEAR(Moved.X, Case.Velocity.X * 0.1f, 1e-2f);
        EXPECT_NEAR(Moved.Y, Case.Velocity.Y * 0.1f, 1e-2f);
        EXPECT_NEAR(Character->GetActorLocation().Z, HalfHeight, 1e-3f);
    }
}

TEST(CharacterTest, JumpLeavesTheGroundOnceAndOnlyFromTheGround)
{
    FTestWorld World;
    SetGroundPlane(World, 0.f);
    ACharacter* Character = SpawnCharacter(World, FVector(0.f, 0.f, HalfHeight));
    UCharacterMovementComponent* Move = Character->GetCharacterMovement();
    Move->JumpZVelocity = 500.f;
    EXPECT_TRUE(Character->CanJump());
    Character->Jump();
    World.Tick(0.1f);
    EXPECT_TRUE(Move->IsFalling());
    // The jump speed is set and gravity taken off within the same tick: 500 - 98 = 402.
    EXPECT_NEAR(Move->Velocity.Z, 500.f - 98.f, 1e-3f);
    EXPECT_FALSE(Character->CanJump());
    // Refused when asked directly as well, not only through the character's own check.
    EXPECT_FALSE(Move->DoJump());
    const float Vz = Move->Velocity.Z;
    Character->Jump(); // in the air: the request is dropped
    World.Tick(0.1f);
    EXPECT_NEAR(Move->Velocity.Z, Vz - 98.f, 1e-3f);
    World.Tick(0.1f, 20);
    EXPECT_TRUE(Move->IsMovingOnGround());
    // A request made in the air must not wait for the landing, or the character would jump again
    // as soon as it touched the ground.
    EXPECT_FALSE(Character->bPressedJump);
}

TEST(CharacterTest, LaunchAddsTheVelocityOnAxesThatAreNotOverridden)
{
    // An overridden axis takes the launch value alone, any other adds the present velocity: X is
    // 100 or 10 + 100, Z is 300 or 30 + 300. Y shows the difference best, since overriding turns
    // its 20 into 0.
    struct FCase
    {
        bool bXY, bZ;
        FVector Expected;
    };
    const FCase Cases[] = {
        {false, false, FVector(110.f, 20.f, 330.f)},
        {true, false, FVector(100.f, 0.f, 330.f)},
        {false, true, FVector(110.f, 20.f, 300.f)},
        {true, true, FVector(100.f, 0.f, 300.f)},
    };
    for (const FCase& Case : Cases)
    {
        FTestWorld World;
        ACharacter* Character = SpawnCharacter(World, FVector(0.f, 0.f, 1000.f));
        UCharacterMovementComponent* Move = Character->GetCharacterMovement();
        Move->Velocity = FVector(10.f, 20.f, 30.f);
        Character->LaunchCharacter(FVector(100.f, 0.f, 300.f), Case.bXY, Case.bZ);
        // The sum is already worked out at the call, but waits for the next tick to be applied.
        ASSERT_TRUE(Move->HasPendingLaunch());
        EXPECT_EQ(Move->GetPendingLaunchVelocity(), Case.Expected);
        World.Tick(0.1f);
        EXPECT_FALSE(Move->HasPendingLaunch());
        EXPECT_TRUE(Move->IsFalling());
        EXPECT_NEAR(Move->Velocity.X, Case.Expected.X, 1e-3f);
        // The launch is applied before gravity in the same tick, so 330 becomes 232 and 300
        // becomes 202.
        EXPECT_NEAR(Move->Velocity.Z, Case.Expected.Z - 98.f, 1e-3f);
    }
}

TEST(CharacterTest, StopMovementImmediatelyClearsTheVelocity)
{
    FTestWorld World;
    ACharacter* Character = SpawnCharacter(World, FVector(0.f, 0.f, 1000.f));
    UCharacterMovementComponent* Move = Character->GetCharacterMovement();
    Move->Velocity = FVector(100.f, 200.f, 300.f);
    // No tick follows, so the velocity must be cleared by the call itself.
    Move->StopMovementImmediately();
    EXPECT_EQ(Move->Velocity, FVector::ZeroVector);
}

TEST(CharacterTest, TurnsTowardsMovementOrControlRotationAtTheRotationRate)
{
    FTestWorld World;
    SetGroundPlane(World, 0.f);
    ACharacter* Character = SpawnCharacter(World, FVector(0.f, 0.f, HalfHeight));
    UCharacterMovementComponent* Move = Character->GetCharacterMovement();
    // 360 degrees a second allows 36 in the first tick of 0.1 seconds. The second, of 0.2, allows
    // 72 but only 54 are left, so the turn ends at 90.
    Move->RotationRate = FRotator(0.f, 360.f, 0.f);
    Move->bOrientRotationToMovement = true;
    Character->AddMovementInput(FVector(0.f, 1.f, 0.f)); // towards yaw 90
    World.Tick(0.1f);
    EXPECT_NEAR(Character->GetActorRotation().Yaw, 36.f, 1e-3f);
    Character->AddMovementInput(FVector(0.f, 1.f, 0.f));
    World.Tick(0.2f);
    EXPECT_NEAR(Character->GetActorRotation().Yaw, 90.f, 1e-3f); // reached, not passed

    // Without movement it faces the controller's rotation, the short way round.
    Move->bOrientRotationToMovement = false;
    Move->bUseControllerDesiredRotation = true;
    AController* Controller = World.Spawn<AController>(AController::StaticClass());
    Controller->Possess(Character);
    EXPECT_EQ(Character->GetController(), Controller);
    Controller->SetControlRotation(FRotator(0.f, -150.f, 0.f));
    EXPECT_FLOAT_EQ(Character->GetControlRotation().Yaw, -150.f);
    World.Tick(0.1f);
    // From 90 to -150 is 120 degrees upwards through 180, or 240 the other way. The short way adds
    // 36 and gives 126.
    EXPECT_NEAR(Character->GetActorRotation().Yaw, 126.f, 1e-3f);
    // Destroying the controller must also release the character, whose control rotation then falls
    // back to zero.
    Controller->Destroy();
    EXPECT_EQ(Character->GetController(), nullptr);
    EXPECT_EQ(Character->GetControlRotation(), FRotator::ZeroRotator);
}
