// Path-end components and seeking: a thrown attack box flies out, has its hits reset, seeks its thrower and is
// destroyed on its return; seeking by itself.
#include "Combat/PathEnd.h"
#include "Combat/SeekActor.h"
#include "HitBoxTestTypes.h"
#include "PathTestTypes.h"

namespace
{
class PathEndTest : public HitBoxFixture
{
protected:
    template <typename T> T* Add(AActor* Actor)
    {
        T* Component = NewObject<T>(Actor);
        Component->RegisterComponent();
        return Component;
    }
    // A follower carrying Box 300 cm along +X in one second.
    UPathFollower* AddThrow(AActor* Box, EPathFollowerEndingMode Mode)
    {
        UPathFollower* Follower = NewObject<UPathFollower>(Box);
        Follower->PathToFollow = MakePathClass(TEXT("BP_Throw"), {FVector(0.f), FVector(300.f, 0.f, 0.f)});
        Follower->Curve = MakeCurve({{0.f, 0.f}, {1.f, 1.f}});
        Follower->BindTranslation = true;
        Follower->EndingMode = Mode;
        Follower->RegisterComponent();
        return Follower;
    }
};
} // namespace

TEST_F(PathEndTest, ThrownBoxFliesOutResetsItsHitsSeeksBackAndIsDestroyed)
{
    ABaseHurtBox* Thrower = SpawnHurtBox(FVector::ZeroVector, HurtBoxA);
    ABaseAttackBox* Box = SpawnAttackBox(FVector::ZeroVector, Thrower);
    UPathFollower* Follower = AddThrow(Box, EPathFollowerEndingMode::StopWithoutDestroying);
    Add<UResetAttackBoxHitsAtPathEnd>(Box);
    Add<UReturnToSenderAtPathEnd>(Box);
    USeekActor* Seek = Add<USeekActor>(Box);
    Seek->SeekSpeed = 600.f;
    UDestroyMyAttackBoxOnItsReturn* Destroyer = Add<UDestroyMyAttackBoxOnItsReturn>(Box);
    Destroyer->ProximityToDestroy = 100.f;
    Destroyer->BeginPlay(); // takes the new settings as begin play would
    Box->HitsPerHurtBox.Add(Thrower, 1);
    ASSERT_TRUE(Follower->Launch(false));

    // Out: moving away, never destroyed however close.
    Step(8, 0.125f);
    EXPECT_FALSE(Box->IsActorBeingDestroyed());
    EXPECT_NEAR(Box->GetActorLocation().X, 300.f, 1e-2f);
    EXPECT_FLOAT_EQ(Destroyer->LastDistance, 300.f);
    // Past the end: the seek component, ticking after the follower, already takes the first step back.
    Step(1, 0.125f);
    EXPECT_FALSE(Follower->IsLaunched);
    EXPECT_EQ(Box->HitsPerHurtBox.Num(), 0);
    EXPECT_TRUE(Seek->IsSeeking);
    EXPECT_EQ(Seek->ActorToSeek, Thrower);
    EXPECT_NEAR(Box->GetActorLocation().X, 225.f, 1e-2f);
    EXPECT_FALSE(Box->IsActorBeingDestroyed());

    // Back at 75 cm a frame: destroyed at the first check nearer than 100 and nearer than before.
    int32 Frames = 0;
    while (!Box->IsActorBeingDestroyed() && Frames < 20)
    {
        Step(1, 0.125f);
        ++Frames;
    }
    EXPECT_TRUE(Box->IsActorBeingDestroyed());
    EXPECT_EQ(Frames, 2); // 150, then 75
}

TEST_F(PathEndTest, ResetAndReturnHappenAtTheFirstEndOnly)
{
    ABaseHurtBox* Thrower = SpawnHurtBox(FVector::ZeroVector, HurtBoxA);
    ABaseAttackBox* Box = SpawnAttackBox(FVector::ZeroVector, Thrower);
    UPathFollower* Follower = AddThrow(Box, EPathFollowerEndingMode::ContinueOnSame);
    Add<UResetAttackBoxHitsAtPathEnd>(Box);
    Add<UReturnToSenderAtPathEnd>(Box);
    USeekActor* Seek = Add<USeekActor>(Box);
    Follower->Launch(false);
    Box->HitsPerHurtBox.Add(Thrower, 1);
    Step(11, 0.1f);
    EXPECT_EQ(Box->HitsPerHurtBox.Num(), 0);
    EXPECT_TRUE(Seek->IsSeeking);

    Box->HitsPerHurtBox.Add(Thrower, 1);
    Seek->DeactivateSeeking();
    Step(10, 0.1f); // the second end
    EXPECT_EQ(Box->HitsPerHurtBox.Num(), 1);
    EXPECT_FALSE(Seek->IsSeeking);
}

TEST_F(PathEndTest, ReturnWithoutASeekerStaysBound)
{
    ABaseHurtBox* Thrower = SpawnHurtBox(FVector::ZeroVector, HurtBoxA);
    ABaseAttackBox* Box = SpawnAttackBox(FVector::ZeroVector, Thrower);
    UPathFollower* Follower = AddThrow(Box, EPathFollowerEndingMode::ContinueOnSame);
    UReturnToSenderAtPathEnd* Return = Add<UReturnToSenderAtPathEnd>(Box);
    Follower->Launch(false);
    Step(11, 0.1f);
    EXPECT_TRUE(Follower->OnEndReachedPostAdjust.Contains(Return, FName(TEXT("ReturnToSender"))));
    USeekActor* Seek = Add<USeekActor>(Box);
    Step(10, 0.1f);
    EXPECT_EQ(Seek->ActorToSeek, Thrower);
    EXPECT_FALSE(Follower->OnEndReachedPostAdjust.Contains(Return, FName(TEXT("ReturnToSender"))));
}

TEST_F(PathEndTest, DestroyChecksWaitForTheDelayAndDestroyABoxWithoutAttacker)
{
    struct FCase
    {
        float Delay;
        int32 FramesBeforeDestroyed;
    };
    // Frames of 0.125 s: the countdown runs while above 0, then the checks begin.
    const FCase Cases[] = {{0.f, 1}, {0.5f, 5}};
    for (const FCase& Case : Cases)
    {
        ABaseAttackBox* Box = SpawnAttackBox(FVector::ZeroVector, nullptr);
        UDestroyMyAttackBoxOnItsReturn* Destroyer = NewObject<UDestroyMyAttackBoxOnItsReturn>(Box);
        EXPECT_FLOAT_EQ(Destroyer->LastDistance, 1.f);
        EXPECT_FLOAT_EQ(Destroyer->TimeUntilCheck, 0.25f);
        Destroyer->DelayBeforeChecking = Case.Delay;
        Destroyer->RegisterComponent();
        EXPECT_FLOAT_EQ(Destroyer->LastDistance, -1.f);
        int32 Frames = 0;
        while (!Box->IsActorBeingDestroyed() && Frames < 20)
        {
            Step(1, 0.125f);
            ++Frames;
        }
        EXPECT_EQ(Frames, Case.FramesBeforeDestroyed) << Case.Delay;
    }
    // Not an attack box: nothing.
    APathTestMover* Mover =
        World->SpawnActor<APathTestMover>(APathTestMover::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    Add<UDestroyMyAttackBoxOnItsReturn>(Mover);
    Step(3, 0.1f);
    EXPECT_FALSE(Mover->IsActorBeingDestroyed());
}

TEST_F(PathEndTest, SeekStepsStraightTowardsTheTarget)
{
    APathTestMover* Seeker =
        World->SpawnActor<APathTestMover>(APathTestMover::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    APathTestMover* Target = World->SpawnActor<APathTestMover>(APathTestMover::StaticClass(),
                                                               FVector(300.f, 0.f, 400.f), FRotator::ZeroRotator);
    USeekActor* Seek = Add<USeekActor>(Seeker);
    EXPECT_FALSE(Seek->IsSeeking);
    Seek->ActivateSeeking(); // no target: stays off
    EXPECT_FALSE(Seek->IsSeeking);
    Seek->SetSeekActive(true); // on without a target: nothing moves
    Step(1, 0.1f);
    EXPECT_EQ(Seeker->GetActorLocation(), FVector::ZeroVector);

    Seek->SetTargetAndSpeedAndActivate(Target, 600.f);
    EXPECT_FLOAT_EQ(Seek->SeekSpeed, 600.f);
    Step(1, 0.1f);
    EXPECT_NEAR(Seeker->GetActorLocation().X, 36.f, 1e-3f); // 60 cm along (3, 0, 4) / 5
    EXPECT_NEAR(Seeker->GetActorLocation().Z, 48.f, 1e-3f);

    Seek->DeactivateSeeking();
    Step(1, 0.1f);
    EXPECT_NEAR(Seeker->GetActorLocation().X, 36.f, 1e-3f);
    EXPECT_EQ(Seek->ActorToSeek, Target);
    Seek->ActivateSeeking();
    EXPECT_TRUE(Seek->IsSeeking);

    // A none target clears the target and leaves the switch.
    Seek->SetTargetAndActivate(nullptr);
    EXPECT_EQ(Seek->ActorToSeek, nullptr);
    EXPECT_TRUE(Seek->IsSeeking);

    // No arrival test: a long step passes the target.
    Seek->SetTargetAndSpeedAndActivate(Target, 10000.f);
    Step(1, 1.f);
    EXPECT_GT(Seeker->GetActorLocation().Z, 400.f);
}

TEST_F(PathEndTest, SeekOnStartPicksTheNearestActorOfTheClass)
{
    UClass* Kind = FScriptClassBuilder(TEXT("BP_Beacon"), APathTestMover::StaticClass()).Build();
    AActor* Far = World->SpawnActor<AActor>(Kind, FVector(500.f, 0.f, 0.f), FRotator::ZeroRotator);
    AActor* TieFirst = World->SpawnActor<AActor>(Kind, FVector(0.f, 200.f, 0.f), FRotator::ZeroRotator);
    World->SpawnActor<AActor>(Kind, FVector(0.f, -200.f, 0.f), FRotator::ZeroRotator);
    (void)Far;
    AActor* Owner =
        World->SpawnActor<AActor>(AHitBoxTestCombatant::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);

    struct FCase
    {
        bool SeekOnStart;
        UClass* Class;
        bool bSeeking;
        AActor* Target;
    };
    UClass* Nothing = FScriptClassBuilder(TEXT("BP_NoSuchThing"), APathTestMover::StaticClass()).Build();
    const FCase Cases[] = {
        {true, Kind, true, TieFirst},   // ties keep the earlier actor
        {true, Nothing, true, nullptr}, // on without a target
        {true, nullptr, false, nullptr},
        {false, Kind, false, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        USeekActor* Seek = NewObject<USeekActor>(Owner);
        Seek->SeekOnStart = Case.SeekOnStart;
        Seek->ActorTypeToSeekOnStart = Case.Class;
        Seek->RegisterComponent();
        EXPECT_EQ(Seek->IsSeeking, Case.bSeeking);
        EXPECT_EQ(Seek->ActorToSeek, Case.Target);
    }

    // With SeekOnStart off, begin play switches seeking off even with a target given before.
    USeekActor* Seek = NewObject<USeekActor>(Owner);
    Seek->ActorToSeek = TieFirst;
    Seek->IsSeeking = true;
    Seek->RegisterComponent();
    EXPECT_FALSE(Seek->IsSeeking);
    EXPECT_EQ(Seek->ActorToSeek, TieFirst);

    // A target set before begin play is kept and not searched for.
    USeekActor* Given = NewObject<USeekActor>(Owner);
    Given->SeekOnStart = true;
    Given->ActorTypeToSeekOnStart = Kind;
    Given->ActorToSeek = Far;
    Given->RegisterComponent();
    EXPECT_TRUE(Given->IsSeeking);
    EXPECT_EQ(Given->ActorToSeek, Far);
}
