// How long an actor has been in play.
#include "Combat/Lifetime.h"
#include "Source/Combat/HitBoxTestTypes.h"

TEST_F(HitBoxFixture, LifetimeCountsTheTicksSinceBeginPlay)
{
    AHitBoxTestCombatant* Owner = World->SpawnActor<AHitBoxTestCombatant>(FVector::ZeroVector, FRotator::ZeroRotator);
    ULifetime* Lifetime = NewObject<ULifetime>(Owner);
    EXPECT_TRUE(Lifetime->PrimaryComponentTick.bCanEverTick);
    EXPECT_TRUE(Lifetime->bWantsBeginPlay);
    // A stale value, to show that beginning play sets the time back to zero.
    Lifetime->ElapsedTime = 7.f;
    Lifetime->RegisterComponent(); // begins play at once
    EXPECT_FLOAT_EQ(Lifetime->GetLifetime(), 0.f);
    // Five ticks of half a second: 5 * 0.5 = 2.5.
    Step(5, 0.5f);
    EXPECT_FLOAT_EQ(Lifetime->GetLifetime(), 2.5f);
    // Paused, nothing ticks and the lifetime stands still.
    World->SetPaused(true);
    Step(4, 0.5f);
    EXPECT_FLOAT_EQ(Lifetime->GetLifetime(), 2.5f);
    World->SetPaused(false);
    // Scripts read it through the reflected function.
    float Read = -1.f;
    ASSERT_TRUE(CallFunctionByNameWithResult(Lifetime, FName(TEXT("GetLifetime")), Read));
    EXPECT_FLOAT_EQ(Read, 2.5f);
    // Passing time only counts here; ending the owner's life is left to others.
    EXPECT_TRUE(IsValid(Owner)) << "the component destroys nothing";
}

TEST_F(HitBoxFixture, LifetimeOfAnAttackBoxSpawnedAWhileAgo)
{
    // The component is made in the class's construction, so each spawned box has its own, which
    // starts counting without being registered by hand.
    UClass* Spear =
        FScriptClassBuilder(TEXT("BP_Spear"), AttackBoxClass)
            .Construction([](ABaseAttackBox* Self) { Self->CreateDefaultSubobject<ULifetime>(TEXT("Lifetime")); })
            .Build();
    ABaseAttackBox* Box = SpawnAttackBox(FVector(900, 0, 0), nullptr, Spear);
    ASSERT_NE(Box, nullptr);
    ULifetime* Lifetime = Box->FindComponentByClass<ULifetime>();
    ASSERT_NE(Lifetime, nullptr);
    Step(150, 1.f / 60.f);
    // 150 ticks of 1/60 second make 2.5 seconds. The tolerance takes up the rounding of that many
    // float additions.
    EXPECT_NEAR(Lifetime->GetLifetime(), 2.5f, 1e-3f);
}
