// Movement responses: knockback directions and launches, dashes, jumps, path followers launched by events,
// knockback along paths, slows and timed speed changes through the move-attempt event, and seeking.
#include "Combat/MovementResponses.h"
#include "Combat/SeekActor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "HitBoxTestTypes.h"
#include "Math/GameRand.h"
#include "PathTestTypes.h"
#include "UObject/ScriptClass.h"

namespace
{
// Sets up one attack that the tests share. The defender stands at (100, 0, 50) facing -X, the
// attacker at the origin facing +Y, and the attack box at (100, -100, 0), so the positions and
// facings give easily recognised axis directions. The hurt boxes are separate actors, tied to
// their characters through HitBoxOwner.
class MovementResponsesTest : public HitBoxFixture
{
protected:
    void SetUp() override
    {
        HitBoxFixture::SetUp();
        // Scripted random draws are global, so they are cleared before and after each test; a
        // leftover draw would change the next test's numbers.
        FGameRand::ClearScript();
        Defender = World->SpawnActor<ACharacter>(ACharacter::StaticClass(), FVector(100.f, 0.f, 50.f),
                                                 FRotator(0.f, 180.f, 0.f));
        Attacker =
            World->SpawnActor<ACharacter>(ACharacter::StaticClass(), FVector::ZeroVector, FRotator(0.f, 90.f, 0.f));
        DefenderBox = SpawnHurtBox(FVector(100.f, 0.f, 50.f), HurtBoxB);
        // Only HitBoxOwner is set, not the actor's owner. Responses that go by the actor's owner
        // need SetOwner as well, as the dash tests do.
        DefenderBox->HitBoxOwner = Defender;
        AttackerBox = SpawnHurtBox(FVector::ZeroVector, HurtBoxA);
        AttackerBox->HitBoxOwner = Attacker;
        AttackBox = SpawnAttackBox(FVector(100.f, -100.f, 0.f), AttackerBox);
    }
    void TearDown() override
    {
        FGameRand::ClearScript();
        HitBoxFixture::TearDown();
    }

    // Builds a class on top of T and makes an instance of it, with the defender's hurt box as
    // outer. The caller then sets the instance's fields directly.
    template <typename T> T* MakeResponse(const TCHAR* Name)
    {
        UClass* Class = FScriptClassBuilder(Name, T::StaticClass()).Build();
        return NewObject<T>(DefenderBox, Class);
    }
    // Without the attack box the event no longer leads to the attacker, which the tests use for
    // the "unknown attacker" cases.
    UCombatEvent* Taken(bool bWithAttackBox = true)
    {
        UCombatEvent* Event = NewObject<UCombatEventAttackTaken>();
        Event->HurtBox = DefenderBox;
        Event->AttackBox = bWithAttackBox ? AttackBox : nullptr;
        return Event;
    }
    // Same participants as Taken, but of the contact type, for responses that act on contact
    // alone.
    UCombatEvent* Contact()
    {
        UClass* Class = FScriptClassBuilder(TEXT("BP_Contact"), UCombatEventContact::StaticClass()).Build();
        UCombatEvent* Event = NewObject<UCombatEvent>(nullptr, Class);
        Event->HurtBox = DefenderBox;
        Event->AttackBox = AttackBox;
        return Event;
    }
    static void ExpectVector(const FVector& A, const FVector& B, float Tolerance = 1e-2f)
    {
        EXPECT_NEAR(A.X, B.X, Tolerance);
        EXPECT_NEAR(A.Y, B.Y, Tolerance);
        EXPECT_NEAR(A.Z, B.Z, Tolerance);
    }
    // A permanent effect on the hurt box answering move attempts with Response's class.
    void AddMoveResponse(ABaseHurtBox* Box, UClass* ResponseClass)
    {
        Box->EffectQueue.AddEffect(MakePermanentEffect(ECombatEventType::MoveAttempted, ResponseClass));
    }

    ACharacter* Defender = nullptr;
    ACharacter* Attacker = nullptr;
    ABaseHurtBox* DefenderBox = nullptr;
    ABaseHurtBox* AttackerBox = nullptr;
    ABaseAttackBox* AttackBox = nullptr;
};
} // namespace

// Each direction is flat: the difference in height between the boxes does not show in it. Strength
// scales the flat part and ActorZVelocity gives Z on its own, so FromAttackBox, from (100, -100)
// to (100, 0), yields (0, 1000, 300).
TEST_F(MovementResponsesTest, KnockbackDirectionForEachType)
{
    struct FCase
    {
        EKnockbackType Type;
        float Rotation;
        float Lateral, Vertical;
        FVector Expected;
    };
    using K = EKnockbackType;
    // A rotation of 90 degrees turns the push from +X to +Y. The multipliers act separately: 1000
    // * 2 = 2000 sideways and 300 * 0.5 = 150 upwards.
    const FCase Cases[] = {
        {K::Knockback_FromAttackBox, 0.f, 1.f, 1.f, FVector(0.f, 1000.f, 300.f)},
        {K::Knockback_FromAttacker, 0.f, 1.f, 1.f, FVector(1000.f, 0.f, 300.f)},
        {K::Knockback_FromDefender, 0.f, 1.f, 1.f, FVector(-1000.f, 0.f, 300.f)},
        {K::Knockback_AttackerDirection, 0.f, 1.f, 1.f, FVector(0.f, 1000.f, 300.f)},
        {K::Knockback_DefenderDirection, 0.f, 1.f, 1.f, FVector(-1000.f, 0.f, 300.f)},
        {K::Knockback_FromAttacker, 90.f, 1.f, 1.f, FVector(0.f, 1000.f, 300.f)},
        {K::Knockback_FromAttacker, 0.f, 2.f, 0.5f, FVector(2000.f, 0.f, 150.f)}, // charged multipliers
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int>(Case.Type));
        // Overwrites the launch left by the case before, so a response that does nothing cannot
        // pass on an old value.
        Defender->GetCharacterMovement()->Launch(FVector::ZeroVector);
        AttackBox->ChargedParameters.LateralKnockbackMultiplier = Case.Lateral;
        AttackBox->ChargedParameters.VerticalKnockbackMultiplier = Case.Vertical;
        UApplyKnockback* Knock = MakeResponse<UApplyKnockback>(TEXT("BP_Knock"));
        Knock->DirectionType = Case.Type;
        Knock->Strength = 1000.f;
        Knock->ActorZVelocity = 300.f;
        Knock->Rotation = Case.Rotation;
        Knock->Respond(Taken(), DefenderBox);
        ExpectVector(Defender->GetCharacterMovement()->GetPendingLaunchVelocity(), Case.Expected);
    }
    // Without the attack box there is no direction from it, and the multipliers are 1.
    Defender->GetCharacterMovement()->Launch(FVector(7.f));
    UApplyKnockback* Knock = MakeResponse<UApplyKnockback>(TEXT("BP_Knock2"));
    Knock->Strength = 1000.f;
    // The pending launch of (7, 7, 7) set above must survive: with no direction the response
    // launches nothing, rather than launching with zero.
    Knock->Respond(Taken(false), DefenderBox);
    ExpectVector(Defender->GetCharacterMovement()->GetPendingLaunchVelocity(), FVector(7.f));

    // ApplyToMe pushes the attacker.
    AttackBox->ChargedParameters = FAttackScalars();
    Knock->DirectionType = EKnockbackType::Knockback_FromDefender;
    // The push now goes from the defender at X 100 to the attacker at X 0, hence -1000 along X,
    // and lands on the attacker's character.
    Knock->ApplyToMe = true;
    Knock->ActorZVelocity = 10.f;
    Knock->Respond(Taken(), DefenderBox);
    ExpectVector(Attacker->GetCharacterMovement()->GetPendingLaunchVelocity(), FVector(-1000.f, 0.f, 10.f));
}

TEST_F(MovementResponsesTest, KnockbackRandomOffsetIsAWholeNumberOfDegrees)
{
    struct FCase
    {
        float Offset;
        int32 Draw; // -1: no draw
        float Degrees;
    };
    // An offset of 10 spreads the draws 0 to 32767 over the 21 whole degrees from -10 to 10, so
    // 16384 lands in the middle, on 0. An offset of 2.9 is cut to 2. With -10 the range runs from
    // 10 down to -10 and is empty, so its lower bound 10 comes back without a draw.
    const FCase Cases[] = {
        {10.f, 0, -10.f},  {10.f, 16384, 0.f}, {10.f, 32767, 10.f},
        {0.f, 20000, 0.f}, {-10.f, -1, 10.f},  {2.9f, 32767, 2.f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Offset);
        FGameRand::ClearScript();
        if (Case.Draw >= 0)
            FGameRand::Script({Case.Draw});
        // The number of draws is checked as well as the angle: an offset of 0 still uses up one
        // draw, though its result is fixed.
        const int64 DrawsBefore = FGameRand::DrawCount();
        UApplyKnockback* Knock = MakeResponse<UApplyKnockback>(TEXT("BP_KnockRand"));
        Knock->DirectionType = EKnockbackType::Knockback_FromAttacker;
        Knock->Strength = 1000.f;
        Knock->RotationRandomOffset = Case.Offset;
        Knock->Respond(Taken(), DefenderBox);
        EXPECT_EQ(FGameRand::DrawCount() - DrawsBefore, Case.Draw >= 0 ? 1 : 0);
        // The push starts along +X, so turning it by the expected degrees gives the cosine in X
        // and the sine in Y.
        const float Radians = FMath::DegreesToRadians(Case.Degrees);
        ExpectVector(Defender->GetCharacterMovement()->GetPendingLaunchVelocity(),
                     FVector(1000.f * FMath::Cos(Radians), 1000.f * FMath::Sin(Radians), 0.f));
    }
}

TEST_F(MovementResponsesTest, KnockbackAddsTheCurrentVelocityByTheFlags)
{
    // With no flags the velocity is added twice: 1000 + 100 + 100 = 1200 and 300 + 50 + 50 = 400.
    // OverrideLaunches leaves one addition, 1100 and 350. The two axis flags are not symmetric:
    // OverrideXY alone leaves Z with one addition, 350, while OverrideZ alone leaves X and Y with
    // two.
    struct FCase
    {
        bool OverrideXY, OverrideZ, OverrideLaunches;
        FVector Expected;
    };
    // K = (1000, 0, 300); velocity (100, 20, 50).
    const FCase Cases[] = {
        {false, false, false, FVector(1200.f, 40.f, 400.f)}, // twice: here and in the launch
        {false, false, true, FVector(1100.f, 20.f, 350.f)},  {true, false, false, FVector(1000.f, 0.f, 350.f)},
        {false, true, false, FVector(1200.f, 40.f, 300.f)},  {true, true, false, FVector(1000.f, 0.f, 300.f)},
    };
    for (const FCase& Case : Cases)
    {
        // No step runs in this test, so the velocity is still exactly this when the response reads
        // it.
        Defender->GetCharacterMovement()->Velocity = FVector(100.f, 20.f, 50.f);
        UApplyKnockback* Knock = MakeResponse<UApplyKnockback>(TEXT("BP_KnockVel"));
        Knock->DirectionType = EKnockbackType::Knockback_FromAttacker;
        Knock->Strength = 1000.f;
        Knock->ActorZVelocity = 300.f;
        Knock->OverrideXY = Case.OverrideXY;
        Knock->OverrideZ = Case.OverrideZ;
        Knock->OverrideLaunches = Case.OverrideLaunches;
        Knock->Respond(Taken(), DefenderBox);
        ExpectVector(Defender->GetCharacterMovement()->GetPendingLaunchVelocity(), Case.Expected);
    }
}

TEST_F(MovementResponsesTest, KnockbackAndDashImpulseOnlySimulatingBodies)
{
    // This actor is not a character and has no launch to receive, so a push can only reach it as a
    // physics impulse.
    APathTestMover* Body = World->SpawnActor<APathTestMover>(APathTestMover::StaticClass(), FVector(100.f, 0.f, 0.f),
                                                             FRotator::ZeroRotator);
    DefenderBox->HitBoxOwner = Body;
    UApplyKnockback* Knock = MakeResponse<UApplyKnockback>(TEXT("BP_KnockBody"));
    Knock->DirectionType = EKnockbackType::Knockback_FromAttacker;
    Knock->Strength = 2.f;
    Knock->Respond(Taken(), DefenderBox);
    EXPECT_EQ(World->GetPhysicsLog().Num(), 0); // not simulating: not moved

    Body->Sphere->SetSimulatePhysics(true);
    Knock->Respond(Taken(), DefenderBox);
    ASSERT_EQ(World->GetPhysicsLog().Num(), 1);
    EXPECT_EQ(World->GetPhysicsLog()[0].Kind, FPhysicsRecord::EKind::Impulse);
    // For a body the strength is multiplied by 100000, so 2 becomes 200000 along X.
    ExpectVector(World->GetPhysicsLog()[0].Vector, FVector(200000.f, 0.f, 0.f), 1.f);

    // A dash pushes the hurt box's own owner along the hurt box's facing.
    DefenderBox->SetOwner(Body);
    DefenderBox->SetActorRotation(FRotator(0.f, 90.f, 0.f));
    UDash* Dash = MakeResponse<UDash>(TEXT("BP_DashBody"));
    Dash->Strength = 3.f;
    Dash->ActorZVelocity = 1.f;
    Dash->Respond(Taken(), DefenderBox);
    // The log is not cleared in between, so the dash is the second record. The assertion guards
    // the index used next.
    ASSERT_EQ(World->GetPhysicsLog().Num(), 2);
    // The facing of 90 degrees is +Y. Both parts get the same factor as the knockback: 3 becomes
    // 300000 and the Z velocity of 1 becomes 100000.
    ExpectVector(World->GetPhysicsLog()[1].Vector, FVector(0.f, 300000.f, 100000.f), 1.f);
}

TEST_F(MovementResponsesTest, DashAlongTheHurtBoxFacingOrAForcedDirection)
{
    // A dash finds whom to move through the actor's owner, not through HitBoxOwner, which the
    // fixture has already set.
    DefenderBox->SetOwner(Defender);
    DefenderBox->SetActorRotation(FRotator(0.f, 90.f, 0.f));
    struct FCase
    {
        bool Force;
        FVector Direction;
        FVector Expected;
    };
    // Without force the facing gives 500 along +Y, and ActorZVelocity adds 100 upwards. A forced
    // direction replaces both: it is multiplied by the strength as it stands, without normalizing,
    // so (1, 1, 0) gives (500, 500, 0), with no 100 in Z.
    const FCase Cases[] = {
        {false, FVector::ZeroVector, FVector(0.f, 500.f, 100.f)},
        {true, FVector(0.f, 0.f, 1.f), FVector(0.f, 0.f, 500.f)},
        {true, FVector(1.f, 1.f, 0.f), FVector(500.f, 500.f, 0.f)},
    };
    for (const FCase& Case : Cases)
    {
        UDash* Dash = MakeResponse<UDash>(TEXT("BP_Dash"));
        Dash->Strength = 500.f;
        Dash->ActorZVelocity = 100.f;
        Dash->ForceADirection = Case.Force;
        Dash->Direction = Case.Direction;
        // With both overrides on, the current velocity stays out of the launch and the numbers
        // depend on the case alone.
        Dash->OverrideXY = true;
        Dash->OverrideZ = true;
        Dash->Respond(Taken(), DefenderBox);
        ExpectVector(Defender->GetCharacterMovement()->GetPendingLaunchVelocity(), Case.Expected);
    }
    // A hurt box without an owner moves nothing.
    UDash* Dash = MakeResponse<UDash>(TEXT("BP_Dash2"));
    Dash->Strength = 500.f;
    // The attacker's hurt box does have a HitBoxOwner, so this also shows that the dash does not
    // fall back on it.
    Dash->Respond(Taken(), AttackerBox);
    EXPECT_FALSE(Attacker->GetCharacterMovement()->HasPendingLaunch());
    // A null receiver must be tolerated; there is nothing to check beyond returning.
    Dash->Respond(Taken(), nullptr);
}

TEST_F(MovementResponsesTest, JumpOnlyFromTheGroundWithAnOptionalCustomSpeed)
{
    // The world needs a ground to stand on, because the response jumps only from the ground.
    World->GetWorldSettings()->bHasGroundPlane = true;
    World->GetWorldSettings()->GroundPlaneZ = -88.f;
    UCharacterMovementComponent* Move = Attacker->GetCharacterMovement();
    Move->JumpZVelocity = 420.f;
    UJump* Jump = MakeResponse<UJump>(TEXT("BP_Jump"));
    Jump->UseCustomJumpStrength = true;
    Jump->Strength = 1200.f;
    Jump->Respond(Taken(), DefenderBox);
    EXPECT_TRUE(Move->IsFalling());
    // The custom jump takes effect inside Respond, before any step.
    EXPECT_FLOAT_EQ(Move->Velocity.Z, 1200.f);
    // The custom speed must not stay in the component: a leftover 1200 would change every later
    // ordinary jump.
    EXPECT_FLOAT_EQ(Move->JumpZVelocity, 420.f);

    // Falling: no jump.
    Move->Velocity.Z = -10.f;
    // The vertical speed is set to a recognisable -10 above, so an ignored jump leaves exactly
    // that value.
    Jump->Respond(Taken(), DefenderBox);
    EXPECT_FLOAT_EQ(Move->Velocity.Z, -10.f);
    // Six seconds of simulation bring the attacker back to the ground, which the next jump depends
    // on.
    Step(120, 0.05f);
    ASSERT_TRUE(Move->IsMovingOnGround());

    // The next ordinary jump uses the component's own speed.
    Jump->UseCustomJumpStrength = false;
    Jump->Respond(Taken(), DefenderBox);
    // The ordinary jump only presses the jump button here; the movement itself starts with the
    // next step.
    EXPECT_TRUE(Attacker->bPressedJump);
    Step(1, 0.1f);
    // One step of 0.1 seconds takes gravity off the component's speed: 420 - 980 * 0.1 = 322.
    EXPECT_NEAR(Move->Velocity.Z, 420.f - 98.f, 1e-3f);

    // ApplyToOther jumps the defender; a missing attack box leaves the attacker unknown.
    Jump->ApplyToOther = true;
    // The defender is reached through the hurt box, so this works even without an attack box.
    Jump->Respond(Taken(false), DefenderBox);
    EXPECT_TRUE(Defender->bPressedJump);
    Jump->ApplyToOther = false;
    // The flag is still set from the earlier jump and has to be cleared, or the last check could
    // not tell an old press from a new one.
    Attacker->bPressedJump = false;
    Jump->Respond(Taken(false), DefenderBox);
    EXPECT_FALSE(Attacker->bPressedJump);
}

TEST_F(MovementResponsesTest, LaunchPathFollowersOnEveryEvent)
{
    UClass* PathClass = MakePathClass(TEXT("BP_KnockPath"), {FVector(0.f), FVector(100.f, 0.f, 0.f)});
    UCurveFloat* Curve = MakeCurve({{0.f, 0.f}, {1.f, 1.f}});
    // The response creates followers from classes, so the path and curve must sit in the class
    // defaults; there is no instance to set them on beforehand.
    UClass* FollowerClass = FScriptClassBuilder(TEXT("BP_KnockFollower"), UPathFollower::StaticClass())
                                .Defaults(
                                    [PathClass, Curve](UPathFollower* Defaults)
                                    {
                                        Defaults->PathToFollow = PathClass;
                                        Defaults->Curve = Curve;
                                    })
                                .Build();
    ULaunchPathFollower* Launch = MakeResponse<ULaunchPathFollower>(TEXT("BP_Launch"));
    // The null entry in the middle is skipped without stopping the ones after it.
    Launch->PathFollowersToCreate = {FollowerClass, nullptr, FollowerClass};
    APathTestMover* Mover =
        World->SpawnActor<APathTestMover>(APathTestMover::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    // Followers are not reused between events: two responses with two usable classes each make
    // four.
    Launch->Respond(Taken(), Mover);
    Launch->Respond(Taken(), Mover);
    TArray<UPathFollower*> Followers;
    Mover->GetComponents<UPathFollower>(Followers);
    ASSERT_EQ(Followers.Num(), 4);
    for (UPathFollower* Follower : Followers)
    {
        EXPECT_TRUE(Follower->IsRegistered());
        EXPECT_TRUE(Follower->IsLaunched);
        // The followers are added to the actor passed to Respond and move that same actor, not the
        // defender of the event.
        EXPECT_EQ(Follower->ActorToMove, Mover);
    }

    // With the owner's own followers: each is launched once, none is made.
    Followers[0]->Stop();
    Launch->UseOwnerPathFollowerComponentsInstead = true;
    // This follower is still running, so launching it again must not replace its path; the pointer
    // is kept to prove it.
    APath* Kept = Followers[1]->GeneratedPath;
    Launch->Respond(Taken(), Mover);
    Mover->GetComponents<UPathFollower>(Followers);
    EXPECT_EQ(Followers.Num(), 4);
    // The follower stopped above is the one that gets started again.
    EXPECT_TRUE(Followers[0]->IsLaunched);
    EXPECT_EQ(Followers[1]->GeneratedPath, Kept);
}

TEST_F(MovementResponsesTest, KnockbackTurnsLaunchedPathsAwayFromTheOrigin)
{
    UClass* PathClass = MakePathClass(TEXT("BP_KnockPath2"), {FVector(0.f), FVector(100.f, 0.f, 0.f)});
    UCurveFloat* Curve = MakeCurve({{0.f, 0.f}, {1.f, 1.f}});
    UClass* FollowerClass = FScriptClassBuilder(TEXT("BP_KnockFollower2"), UPathFollower::StaticClass())
                                .Defaults(
                                    [PathClass, Curve](UPathFollower* Defaults)
                                    {
                                        Defaults->PathToFollow = PathClass;
                                        Defaults->Curve = Curve;
                                    })
                                .Build();
    struct FCase
    {
        EKnockbackOrigin Origin;
        float Yaw; // defender at (100, 0, 50); attack box at (100, -100, 0); attacker's hurt box at the origin
    };
    // From the attack box at (100, -100) to the defender at (100, 0) the way is +Y, a yaw of 90.
    // From the attacker's hurt box at the origin it is +X, a yaw of 0.
    const FCase Cases[] = {{EKnockbackOrigin::AttackBox, 90.f}, {EKnockbackOrigin::AttackOwner, 0.f}};
    Defender->SetActorRotation(FRotator::ZeroRotator); // the paths spawn turned with the defender
    for (const FCase& Case : Cases)
    {
        UKnockback* Knock = MakeResponse<UKnockback>(TEXT("BP_PathKnock"));
        Knock->PathFollowersToCreate = {FollowerClass};
        Knock->KnockbackOrigin = Case.Origin;
        // The event holds only a pointer to this local effect, so the effect has to live until the
        // checks after Respond.
        FEffect Effect;
        UCombatEvent* Event = Contact();
        Event->CurrentEffect = &Effect;
        Knock->Respond(Event, DefenderBox);
        TArray<UPathFollower*> Followers;
        // The response is given the hurt box, yet the followers are found on the character that
        // HitBoxOwner names.
        Defender->GetComponents<UPathFollower>(Followers);
        ASSERT_GE(Followers.Num(), 1);
        UPathFollower* Newest = Followers.Last();
        EXPECT_TRUE(Newest->IsLaunched);
        EXPECT_EQ(Newest->ActorToMove, Defender);
        EXPECT_NEAR(Newest->GeneratedPath->GetActorRotation().Yaw, Case.Yaw, 1e-3f);
        // On contact the response also ends the effect it belongs to, so it does its work once.
        EXPECT_TRUE(Effect.Ended);
        // Removes the followers of this case, so that the next case and the search by class at the
        // end find only their own.
        for (UPathFollower* Follower : Followers)
            Follower->DestroyComponent();
    }

    // Other events launch the followers but turn nothing and end nothing.
    UKnockback* Knock = MakeResponse<UKnockback>(TEXT("BP_PathKnock2"));
    Knock->PathFollowersToCreate = {FollowerClass};
    FEffect Effect;
    UCombatEvent* Event = Taken();
    Event->CurrentEffect = &Effect;
    Knock->Respond(Event, DefenderBox);
    UPathFollower* Follower = Defender->FindComponentByClass<UPathFollower>();
    ASSERT_NE(Follower, nullptr);
    EXPECT_TRUE(Follower->IsLaunched);
    EXPECT_NEAR(Follower->GeneratedPath->GetActorRotation().Yaw, 0.f, 1e-3f);
    EXPECT_FALSE(Effect.Ended);
}

TEST_F(MovementResponsesTest, SlowCapsTheSpeedThroughTheMoveAttempt)
{
    struct FCase
    {
        float Percentage, Speed;
    };
    // The remaining share is held between 0 and 1: 0.3 leaves 600 * 0.7 = 420, 1.5 stops at 0
    // rather than moving backwards, and -1 does not speed anything up.
    const FCase Cases[] = {{0.3f, 420.f}, {1.5f, 0.f}, {-1.f, 600.f}, {0.f, 600.f}};
    for (const FCase& Case : Cases)
    {
        // A new hurt box for each case keeps the slows from adding up in one queue.
        ABaseHurtBox* Box = SpawnHurtBox(FVector::ZeroVector, HurtBoxB);
        UClass* Slow = FScriptClassBuilder(TEXT("BP_Slow"), USlowEffect::StaticClass())
                           .Default(TEXT("SlowPercentage"), Case.Percentage)
                           .Build();
        AddMoveResponse(Box, Slow);
        EXPECT_FLOAT_EQ(Box->CreateAttemptToMoveEvent(600.f, 0.1f), Case.Speed) << Case.Percentage;
    }
    // Other events are not move attempts.
    USlowEffect* Slow = MakeResponse<USlowEffect>(TEXT("BP_Slow2"));
    // An event of another type must be passed over quietly; the call returning is the check.
    Slow->Respond(Taken(), DefenderBox);
}

TEST_F(MovementResponsesTest, SpeedRampOverTimeAndRemoval)
{
    ABaseHurtBox* Box = SpawnHurtBox(FVector::ZeroVector, HurtBoxB);
    UClass* Ramp = FScriptClassBuilder(TEXT("BP_Ramp"), UMoveSpeedModifyEffect::StaticClass())
                       .Default(TEXT("StartUpTime"), 1.f)
                       .Default(TEXT("MoveSpeedModifier"), 0.5f)
                       .Default(TEXT("ConstantTime"), 2.f)
                       .Default(TEXT("EndTime"), 1.f)
                       .Default(TEXT("FinalMoveSpeedModifier"), 0.f)
                       .Build();
    AddMoveResponse(Box, Ramp);
    // Slow multiplier 1 - m: down to 0.5 over a second, held two seconds, back to 1 over the last.
    const float Speeds[] = {450.f, 300.f, 300.f, 300.f, 300.f, 300.f, 450.f, 600.f, 600.f, 600.f};
    // Kept only to label failures. The effect counts its own time from the delta of each move
    // attempt.
    float Time = 0.f;
    for (float Speed : Speeds)
    {
        Time += 0.5f;
        // No step runs here, so the ramp advances only because someone tries to move. Half a
        // second in, the modifier is 0.25 and the speed 600 * 0.75 = 450; it is 450 again at 3.5
        // seconds, halfway through the end ramp.
        EXPECT_NEAR(Box->CreateAttemptToMoveEvent(600.f, 0.5f), Speed, 1e-2f) << Time;
    }
    // Finished once past four seconds: the entry is gone.
    EXPECT_TRUE(Box->EffectQueue.Effects.Num() == 0 || Box->EffectQueue.Effects[0].Responses.Num() == 0);
}

TEST_F(MovementResponsesTest, SpeedModifierKinds)
{
    struct FResponse
    {
        EMoveSpeedModifierType Type;
        float Modifier;
        float MaxCompoundingSlow;
    };
    struct FCase
    {
        const char* What;
        std::vector<FResponse> Responses;
        float Speed;
    };
    using T = EMoveSpeedModifierType;
    // Slow and speed-up offset each other by adding, 1 - 0.5 + 0.5 = 1, and of several slows only
    // the strongest counts. The collecting kinds multiply: 0.5 * 0.5 = 0.25 is lifted to the floor
    // of 0.3, which gives 180, and 1.5 * 2 = 3 gives 1800. A floor of 1 allows no slow at all,
    // hence 600.
    const FCase Cases[] = {
        {"slow", {{T::MSMT_Slow, 0.5f, 1.f}}, 300.f},
        {"speed up", {{T::MSMT_SpeedUp, 0.5f, 1.f}}, 900.f},
        {"slow and speed up", {{T::MSMT_Slow, 0.5f, 1.f}, {T::MSMT_SpeedUp, 0.5f, 1.f}}, 600.f},
        {"strongest slow", {{T::MSMT_Slow, 0.25f, 1.f}, {T::MSMT_Slow, 0.5f, 1.f}}, 300.f},
        {"collect slow floor", {{T::MSMT_CollectSlow, 0.5f, 0.3f}, {T::MSMT_CollectSlow, 0.5f, 0.3f}}, 180.f},
        {"collect slow default floor", {{T::MSMT_CollectSlow, 0.5f, 1.f}}, 600.f},
        {"collect speed", {{T::MSMT_CollectSpeed, 0.5f, 1.f}, {T::MSMT_CollectSpeed, 1.f, 1.f}}, 1800.f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        ABaseHurtBox* Box = SpawnHurtBox(FVector::ZeroVector, HurtBoxB);
        // Each response gets its own effect in the same queue, so one move attempt passes through
        // all of them. The final modifier equals the main one, so the speed does not depend on the
        // phase the effect is in.
        for (const FResponse& R : Case.Responses)
            AddMoveResponse(Box, FScriptClassBuilder(TEXT("BP_Modifier"), UMoveSpeedModifyEffect::StaticClass())
                                     .Default(TEXT("SpeedModifierType"), R.Type)
                                     .Default(TEXT("MoveSpeedModifier"), R.Modifier)
                                     .Default(TEXT("FinalMoveSpeedModifier"), R.Modifier)
                                     .Default(TEXT("MaxCompoundingSlow"), R.MaxCompoundingSlow)
                                     .Build());
        EXPECT_NEAR(Box->CreateAttemptToMoveEvent(600.f, 0.1f), Case.Speed, 1e-2f);
    }
}

TEST_F(MovementResponsesTest, DefaultTimesNeverDivideByZero)
{
    ABaseHurtBox* Box = SpawnHurtBox(FVector::ZeroVector, HurtBoxB);
    UMoveSpeedModifyEffect* Effect = MakeResponse<UMoveSpeedModifyEffect>(TEXT("BP_Defaults"));
    Effect->MoveSpeedModifier = 0.5f;
    Effect->FinalMoveSpeedModifier = 0.25f;
    struct FStep
    {
        float Delta, Speed;
        bool bFinished;
    };
    // Defaults: no start-up, one second held, no end ramp; the clamped times are written back.
    const FStep Steps[] = {{0.f, 300.f, false}, {0.5f, 300.f, false}, {0.5f, 450.f, false}, {0.5f, 450.f, true}};
    for (const FStep& Step : Steps)
    {
        // The event is built by hand and not sent through the queue, which would remove the
        // finished response before it could be checked.
        UAttemptToMoveEvent* Move = NewObject<UAttemptToMoveEvent>();
        Move->HurtBox = Box;
        Move->OriginalSpeed = Move->CurrentSpeed = 600.f;
        Move->DeltaTime = Step.Delta;
        // A fresh response for each step, so the flag shows what this step did and not an earlier
        // one.
        FEffectResponse Response;
        Move->CurrentResponse = &Response;
        Effect->Respond(Move, Box);
        EXPECT_FALSE(FMath::IsNaN(Move->CurrentSpeed));
        EXPECT_NEAR(Move->CurrentSpeed, Step.Speed, 1e-2f) << Effect->ModifierTime;
        EXPECT_EQ(Response.Finished, Step.bFinished) << Effect->ModifierTime;
    }
    EXPECT_FLOAT_EQ(Effect->StartUpTime, 0.f);
    EXPECT_FLOAT_EQ(Effect->EndTime, 0.f);
}

TEST_F(MovementResponsesTest, SeekAtPathEndAimsTheAttackBoxSeeker)
{
    // The seeker is a component of the attack box, which the response has to find through the
    // event.
    USeekActor* Seek = NewObject<USeekActor>(AttackBox);
    Seek->RegisterComponent();
    USeekAtPathEndResponseFunctor* Response = MakeResponse<USeekAtPathEndResponseFunctor>(TEXT("BP_SeekAtEnd"));
    // The event that must do nothing comes first; after the contact the seeker would already be
    // running and this check would mean nothing.
    Response->Respond(Taken(), DefenderBox);
    EXPECT_FALSE(Seek->IsSeeking);
    EXPECT_EQ(Seek->ActorToSeek, nullptr);
    Response->Respond(Contact(), DefenderBox);
    EXPECT_TRUE(Seek->IsSeeking);
    EXPECT_EQ(Seek->ActorToSeek, AttackBox);
}
