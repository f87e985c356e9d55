// Whole fights in the real frame loop: boxes are spawned, placed and overlapped by the world, never by hand.
#include "ActionSlots.h"
#include "Combat/CombatEvents.h"
#include "Combat/DamageResponses.h"
#include "Combat/MovementResponses.h"
#include "Combat/PathEnd.h"
#include "Combat/SeekActor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Source/Combat/CombatantTestTypes.h"
#include "Source/Combat/PathTestTypes.h"

// Holds the scenario's actors in reflected properties, so a collection can null them.
class UScenarioHolder : public UObject
{
    REFLECTED_CLASS(UScenarioHolder, UObject)
public:
    AActor* VictimOwner = nullptr;
    ABaseHurtBox* VictimBox = nullptr;
    ABaseAttackBox* AttackBox = nullptr;
};
void UScenarioHolder::Reflect(FClassBuilder& Class)
{
    // The collector sees just the members listed here. A pointer left out would keep its old
    // address after its object was freed, and the null checks at the end of the death scenario
    // would mean nothing.
    Class.Property(REFLECT_MEMBER(VictimOwner)).Property(REFLECT_MEMBER(VictimBox)).Property(REFLECT_MEMBER(AttackBox));
}

// A character whose hurt box decides its walking speed every frame, as the player character will.
class AScenarioWalker : public ACharacter
{
    REFLECTED_CLASS(AScenarioWalker, ACharacter)
public:
    AScenarioWalker() { PrimaryActorTick.bCanEverTick = true; }
    ABaseHurtBox* HurtBox = nullptr;
    // One entry per tick once HurtBox is set, so an index into it is a frame number counted from
    // the last clear.
    std::vector<float> Speeds;
    void Tick(float DeltaSeconds) override
    {
        Super::Tick(DeltaSeconds);
        if (!HurtBox)
            return;
        UCharacterMovementComponent* Movement = GetCharacterMovement();
        // The crouched speed serves as the fixed base and the result goes into MaxWalkSpeed.
        // Feeding MaxWalkSpeed back in would compound the slow: at half speed 600 would give 300,
        // then 150 a frame later.
        Movement->MaxWalkSpeed = HurtBox->CreateAttemptToMoveEvent(Movement->MaxWalkSpeedCrouched, DeltaSeconds);
        Speeds.push_back(Movement->MaxWalkSpeed);
    }
};
void AScenarioWalker::Reflect(FClassBuilder& Class)
{
    // Reflected so that the collection at the end of each frame knows of the walker's reference to
    // its hurt box.
    Class.Property(REFLECT_MEMBER(HurtBox));
}

namespace
{
std::string NameOf(const UObject* Object)
{
    return Object->GetName().ToUtf8();
}

// One attack snapped to the combatant and pushed forward by Offset.
FAttackCreationDataGroup Forward(UClass* Class, float Offset, EActionType Type = EActionType::AT_AttackFocus)
{
    // The offset runs along X, so a negative one puts the box behind the combatant, as the block
    // scenario does with its guard.
    return SkarnholdContent::MakeSlot({.Type = Type, .Box = Class, .Offset = FVector(Offset, 0.f, 0.f)});
}

// Compares the hurt box by address and never reads through it, so it can be asked about one that
// has already been destroyed.
int CountOf(const std::vector<FRespondRecord>& Records, ECombatEventType Type, const ABaseHurtBox* HurtBox)
{
    int N = 0;
    for (const FRespondRecord& R : Records)
        N += R.Type == Type && R.HurtBox == HurtBox;
    return N;
}
} // namespace

// Every scenario runs with garbage collected at the end of every frame. What a test reads after it has been
// destroyed is held in the root set for the reading, as nothing in play may hold it.
class CombatScenarioTest : public CombatantFixture
{
protected:
    void SetUp() override
    {
        CombatantFixture::SetUp();
        GEngine->bCollectGarbageEveryFrame = true;
    }
    void TearDown() override
    {
        // Roots are dropped before the fixture tears down, so that no inspected object stays
        // rooted into the next test.
        ReleaseInspected();
        CombatantFixture::TearDown();
    }
    // Hands its argument back so that it can wrap an expression in place. Null passes straight
    // through and is not listed.
    template <typename T> T* Inspect(T* Object)
    {
        if (Object)
        {
            Object->AddToRoot();
            Inspected.Add(Object);
        }
        return Object;
    }
    void ReleaseInspected()
    {
        for (UObject* Object : Inspected)
            Object->RemoveFromRoot();
        // The list has to be emptied because a test may release in the middle and TearDown
        // releases again. Left filled, the second pass would touch objects collected in between.
        Inspected.Empty();
    }

private:
    // Not a reflected property: it is the root set that keeps these objects alive, and this list
    // just remembers what to take out of it.
    TArray<UObject*> Inspected;
};

TEST_F(CombatScenarioTest, OneAttackFromStartToTheVictimsDeath)
{
    ABaseHurtBox* Attacker = MakeCombatant(FVector::ZeroVector, FRotator::ZeroRotator, HurtBoxA, false);
    ABaseHurtBox* Victim = MakeCombatant(FVector(300.f, 0.f, 0.f), FRotator(0.f, 180.f, 0.f), HurtBoxB, false);
    ASSERT_TRUE(Attacker && Victim);
    // Damage of 100 empties the victim's health in a single hit, and HitLanded lets the box go
    // once that hit is made.
    UClass* Lethal = FScriptClassBuilder(TEXT("BP_Lethal"), AttackBoxClass)
                         .Default(TEXT("DamageToHealthJuice"), 100.f)
                         .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::HitLanded)
                         .Build();
    Attacker->EffectQueue.AddEffect(EffectWith(Recorder));
    Victim->EffectQueue.AddEffect(EffectWith(Recorder));
    Spy->Watch(Attacker);
    Spy->Watch(Victim);
    UScenarioHolder* Holder = NewObject<UScenarioHolder>();
    // The holder is rooted itself, since no other object refers to it and the first collection
    // would take it.
    Holder->AddToRoot();
    Inspect(Victim);
    // The owning combatant is rooted along with its hurt box, because both are read after the
    // death has destroyed them.
    Inspect(Victim->HitBoxOwner);
    Holder->VictimOwner = Victim->HitBoxOwner;
    Holder->VictimBox = Victim;
    Step(2);
    EXPECT_TRUE(Spy->Log.empty()) << "nothing happens until the attack starts";

    ASSERT_EQ(Attacker->StartAttacks(Forward(Lethal, 250.f), 0.f), 1);
    // Taken from the list straight after the start, while the attack is still in it. By the end of
    // the test CurrentAttacks is empty.
    ABaseAttackBox* Box = Inspect(Attacker->CurrentAttacks[0]);
    Holder->AttackBox = Box;
    EXPECT_TRUE(Box->GetActorLocation().Equals(FVector(250.f, 0.f, 0.f), 1e-3f)) << "placed ahead of the attacker";
    // Polls through the holder because a collection may null its pointer, and IsValid covers both
    // null and pending kill. Ten frames bound the wait; the expectations below tell whether the
    // death really came.
    for (int32 Frame = 0; Frame < 10 && IsValid(Holder->VictimBox) && !Holder->VictimBox->Dead; ++Frame)
        Step();
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 0.f);
    EXPECT_TRUE(Victim->Dead);
    const std::string B = NameOf(Box), V = NameOf(Victim);
    // The whole log is compared, so order counts as much as content: the kill and the death come
    // between the hit and the victim's "taken".
    EXPECT_EQ(Spy->Log,
              (std::vector<std::string>{"hit " + B + " " + V, "kill " + B + " " + V, "death " + V, "taken " + B}));
    EXPECT_EQ(CountOf(Records, ECombatEventType::AttackTaken, Victim), 1);
    EXPECT_TRUE(Victim->IsPendingKill());
    EXPECT_TRUE(Holder->VictimOwner->IsPendingKill()) << "the victim's combatant went with it";

    // The box lands once and goes on its own shortly after.
    Step(10);
    EXPECT_EQ(CountOf(Records, ECombatEventType::AttackEnded, Attacker), 1);
    EXPECT_EQ(Attacker->CurrentAttacks.Num(), 0);
    EXPECT_TRUE(Box->IsPendingKill());
    EXPECT_EQ(Spy->Log.size(), 4u) << "nothing more was broadcast";

    // The roots go before the collection so that the dead actors can really be freed. From here on
    // Victim and Box must not be read, which is why the checks go through the holder's properties.
    ReleaseInspected();
    CollectGarbage();
    EXPECT_EQ(Holder->VictimOwner, nullptr);
    EXPECT_EQ(Holder->VictimBox, nullptr);
    EXPECT_EQ(Holder->AttackBox, nullptr);
    EXPECT_FALSE(Attacker->IsPendingKill());
    // The holder was rooted by hand and not through Inspect, so ReleaseInspected does not know of
    // it.
    Holder->RemoveFromRoot();
}

TEST_F(CombatScenarioTest, BlockStunsTheAttackerAndAPerfectBlockGivesThePerfectEffect)
{
    struct FCase
    {
        const char* Label;
        // At 60 frames a second, 3 frames are 0.05 s, inside the 0.2 s perfect window set below,
        // and 60 frames are 1 s, well past it.
        int32 FramesBeforeTheBlock;
        // Tells which effect the attacker got: 4 s comes from the perfect-block effect, 1 s from
        // the ordinary one.
        float ExpectedRegenLock;
    };
    const FCase Cases[] = {{"perfect", 3, 4.f}, {"late", 60, 1.f}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        Records.clear();
        // The pointer difference is the case's index, so the second fight takes place 2000 along
        // Y, away from the actors left by the first.
        ABaseHurtBox* Attacker =
            MakeCombatant(FVector(0.f, 2000.f * (&Case - Cases), 0.f), FRotator::ZeroRotator, HurtBoxA, false);
        ABaseHurtBox* Defender = MakeCombatant(Attacker->GetActorLocation() + FVector(300.f, 0.f, 0.f),
                                               FRotator::ZeroRotator, HurtBoxB, false);
        ASSERT_TRUE(Attacker && Defender);
        Defender->HurtBoxStats.MaxPerfectBlockTime = 0.2f;
        UClass* BlockResponse = FScriptClassBuilder(TEXT("BP_ScenarioBlock"), UBlock::StaticClass())
                                    .Defaults([](UBlock* D) { D->StunTime = 2.f; })
                                    .Build();
        Defender->EffectQueue.AddEffect(EffectWith(BlockResponse));
        Attacker->EffectQueue.AddEffect(EffectWith(Recorder));
        UClass* Strike = FScriptClassBuilder(TEXT("BP_Strike"), AttackBoxClass)
                             .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::HitLandedOrBlocked)
                             .Defaults(
                                 [](ABaseAttackBox* D)
                                 {
                                     // Both effects restrict the same capability for different
                                     // times, so that one reading is enough to tell them apart.
                                     D->HitBlockedEffect.Can_Regen.TimeTillRestrictionEnds = 1.f;
                                     D->HitPerfectBlockedEffect.Can_Regen.TimeTillRestrictionEnds = 4.f;
                                 })
                             .Build();
        // The block's own box stays well behind the defender, out of every overlap.
        UClass* Guard = FScriptClassBuilder(TEXT("BP_Guard"), AttackBoxClass).Build();

        // Set before the block starts, so that the last check of the case can see the type go from
        // damageable to block and back again.
        Defender->SetHitBoxType(EHitBoxType::DEF_Damageable);
        ASSERT_EQ(Defender->StartAttacks(Forward(Guard, -1000.f, EActionType::AT_Block), 0.f), 1);
        EXPECT_EQ(Defender->HitBoxType, EHitBoxType::DEF_Block);
        Step(Case.FramesBeforeTheBlock);
        ASSERT_EQ(Attacker->StartAttacks(Forward(Strike, 300.f), 0.f), 1);
        // The strike lands inside the defender as it is placed, so the block already happened.
        ABaseAttackBox* Box = nullptr;
        // Looked up in the records and not in CurrentAttacks, since a blocked strike may already
        // have ended and left that list.
        for (const FRespondRecord& R : Records)
            if (R.Type == ECombatEventType::AttackStarted && R.HurtBox == Attacker)
                Box = R.AttackBox;
        ASSERT_NE(Box, nullptr);
        // Rooted before the next Step, because the collection at the end of that frame could free
        // a box that is already finished.
        Inspect(Box);
        Step();

        EXPECT_FLOAT_EQ(Defender->HurtBoxStats.HealthJuice.Current, 100.f) << "blocked, not hurt";
        EXPECT_FLOAT_EQ(Defender->HurtBoxStats.BlockJuice.Current, 90.f);
        const FStatusEffect& Attacker_ = Attacker->HurtBoxStats.CharacterCapabilities;
        // The tolerance of 0.05 s leaves room for the frame stepped since the block, which can
        // take about 0.017 s off each timer.
        EXPECT_NEAR(Attacker_.Can_Move.TimeTillRestrictionEnds, 2.f, 0.05f) << "stunned";
        EXPECT_NEAR(Attacker_.Can_Attack.TimeTillRestrictionEnds, 2.f, 0.05f);
        EXPECT_FALSE(Attacker->Can_Move());
        EXPECT_NEAR(Attacker_.Can_Regen.TimeTillRestrictionEnds, Case.ExpectedRegenLock, 0.05f);
        EXPECT_EQ(CountOf(Records, ECombatEventType::AttackTaken, Attacker), 1) << "the attacker was told it was hit";
        EXPECT_TRUE(Box->IsPendingKill()) << "a blocked strike ends";
        EXPECT_EQ(CountOf(Records, ECombatEventType::AttackEnded, Attacker), 1);
        EXPECT_EQ(Attacker->CurrentAttacks.Num(), 0);

        // The block ends: the defender can be hurt again.
        EXPECT_TRUE(Defender->EndAllAttacks(true));
        EXPECT_EQ(Defender->HitBoxType, EHitBoxType::DEF_Damageable);
    }
}

TEST_F(CombatScenarioTest, ASlowedCharacterWalksAtTheRampedSpeedFrameByFrame)
{
    AScenarioWalker* Walker = World->SpawnActor<AScenarioWalker>(FVector::ZeroVector, FRotator::ZeroRotator);
    ASSERT_NE(Walker, nullptr);
    Walker->HurtBox = ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(Walker, HurtBoxB, EAttachLocation::SnapToTarget);
    ASSERT_NE(Walker->HurtBox, nullptr);
    // The base that the walker passes in on each tick, so the slowed speeds below are all
    // fractions of 600.
    Walker->GetCharacterMovement()->MaxWalkSpeedCrouched = 600.f;
    Step(); // unslowed
    ASSERT_FALSE(Walker->Speeds.empty());
    EXPECT_FLOAT_EQ(Walker->Speeds.back(), 600.f);

    UClass* Ramp = FScriptClassBuilder(TEXT("BP_ScenarioRamp"), UMoveSpeedModifyEffect::StaticClass())
                       .Default(TEXT("StartUpTime"), 0.5f)
                       .Default(TEXT("MoveSpeedModifier"), 0.5f)
                       .Default(TEXT("ConstantTime"), 0.5f)
                       .Default(TEXT("EndTime"), 0.5f)
                       .Default(TEXT("FinalMoveSpeedModifier"), 0.f)
                       .Build();
    // Hung on MoveAttempted, so it acts when the walker asks for its speed in Tick and not when a
    // hit lands.
    Walker->HurtBox->EffectQueue.AddEffect(EffectWith(Ramp, ECombatEventType::MoveAttempted));
    // Drops the unslowed entries, so that index 0 is the first frame with the effect in place.
    Walker->Speeds.clear();
    Step(100);
    ASSERT_EQ(Walker->Speeds.size(), 100u);
    // Down to half speed over half a second, held half a second, back up over the last half.
    for (size_t Frame = 0; Frame < Walker->Speeds.size(); ++Frame)
    {
        // The first entry is already one frame in. Frame 14 gives T = 0.25, a slow of 0.25 and a
        // speed of 450; frame 59 gives T = 1 and 300; frame 74 gives T = 1.25 and 450 again. From
        // T = 1.5 on the speed is back at 600.
        const float T = (Frame + 1) / 60.f;
        float Slow = 0.f;
        if (T <= 0.5f)
            Slow = 0.5f * T / 0.5f;
        else if (T <= 1.f)
            Slow = 0.5f;
        else if (T <= 1.5f)
            Slow = 0.5f * (1.5f - T) / 0.5f;
        // On the ramps the speed changes by 10 per frame, so a tolerance of 1 still catches an
        // effect that runs a single frame early or late.
        EXPECT_NEAR(Walker->Speeds[Frame], 600.f * (1.f - Slow), 1.f) << "frame " << Frame;
        // The effect must leave the base alone, or the slow would feed on itself.
        EXPECT_FLOAT_EQ(Walker->GetCharacterMovement()->MaxWalkSpeedCrouched, 600.f);
    }
    EXPECT_FLOAT_EQ(Walker->GetCharacterMovement()->MaxWalkSpeed, 600.f) << "the slow wore off";
}

TEST_F(CombatScenarioTest, AThrownBoxHitsOnTheWayOutAndBackThenDiesAtItsThrower)
{
    struct FCase
    {
        const char* Label;
        bool bResetAtTheEnd;
        // Each hit takes 10 from a health of 100, so two hits leave 80 and one leaves 90.
        float HealthLeft;
    };
    // One hit per target per flight: only the reset at the far end allows the second.
    const FCase Cases[] = {{"reset", true, 80.f}, {"no reset", false, 90.f}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        Records.clear();
        const FVector Origin(0.f, 3000.f * (&Case - Cases), 0.f);
        ABaseHurtBox* Thrower = MakeCombatant(Origin, FRotator::ZeroRotator, HurtBoxA, false);
        // Halfway along the 300 cm path, so the box has to cross the target on both legs.
        ABaseHurtBox* Target = SpawnHurtBox(Origin + FVector(150.f, 0.f, 0.f), HurtBoxB);
        ASSERT_TRUE(Thrower && Target);
        Thrower->EffectQueue.AddEffect(EffectWith(Recorder));
        UClass* Thrown =
            FScriptClassBuilder(TEXT("BP_Thrown"), AttackBoxClass).Default(TEXT("MaximumHitsPerHurtBox"), 1).Build();
        ASSERT_EQ(Thrower->StartAttacks(Forward(Thrown, 0.f), 0.f), 1);
        ABaseAttackBox* Box = Inspect(Thrower->CurrentAttacks[0]);
        // The root component is inspected too, because the box's location is read from it after
        // the box has been destroyed.
        Inspect(Box->GetRootComponent());
        // Out 300 cm in a second, then seek back to the thrower.
        UPathFollower* Follower =
            AddFollower(Box, MakePathClass(TEXT("BP_ThrowPath"), {FVector(0.f), FVector(300.f, 0.f, 0.f)}),
                        MakeCurve({{0.f, 0.f}, {1.f, 1.f}}));
        Follower->BindTranslation = true;
        // The box has to outlive the end of its path, or there would be nothing left to fly back.
        Follower->EndingMode = EPathFollowerEndingMode::StopWithoutDestroying;
        if (Case.bResetAtTheEnd)
            NewObject<UResetAttackBoxHitsAtPathEnd>(Box)->RegisterComponent();
        NewObject<UReturnToSenderAtPathEnd>(Box)->RegisterComponent();
        USeekActor* Seek = NewObject<USeekActor>(Box);
        // The way back starts 300 cm out and ends within 100 cm of the thrower, so at 600 cm/s it
        // takes about a third of a second. With the second spent flying out, that is well inside
        // the 240 frames allowed below.
        Seek->SeekSpeed = 600.f;
        Seek->RegisterComponent();
        UDestroyMyAttackBoxOnItsReturn* Destroyer = NewObject<UDestroyMyAttackBoxOnItsReturn>(Box);
        // The box starts at the thrower, already within this distance. The check on FarthestX
        // shows that it is not destroyed there on its way out.
        Destroyer->ProximityToDestroy = 100.f;
        Destroyer->RegisterComponent();
        ASSERT_TRUE(Follower->Launch(false));

        std::vector<float> HitTimes;
        float Time = 0.f, Health = Target->HurtBoxStats.HealthJuice.Current;
        float FarthestX = 0.f;
        int32 Frames = 0;
        for (; Frames < 240 && !Box->IsActorBeingDestroyed(); ++Frames)
        {
            Step();
            Time += 1.f / 60.f;
            FarthestX = FMath::Max(FarthestX, Box->GetActorLocation().X);
            // A hit is seen as a drop in health since the frame before and is stamped with the
            // time at the end of its frame.
            if (Target->HurtBoxStats.HealthJuice.Current < Health)
                HitTimes.push_back(Time);
            Health = Target->HurtBoxStats.HealthJuice.Current;
        }
        EXPECT_TRUE(Box->IsActorBeingDestroyed()) << "destroyed on its return";
        EXPECT_NEAR(FarthestX, 300.f, 1.f) << "flew the whole path out";
        EXPECT_LT((Box->GetActorLocation() - Thrower->GetActorLocation()).Size(), 100.f);
        EXPECT_FLOAT_EQ(Target->HurtBoxStats.HealthJuice.Current, Case.HealthLeft);
        ASSERT_FALSE(HitTimes.empty());
        // The middle of the box reaches the target at 0.5 s and its front edge sooner. The return
        // leg cannot begin before 1 s, so the two limits keep the legs apart.
        EXPECT_LT(HitTimes[0], 0.5f) << "the first hit is on the way out";
        if (Case.bResetAtTheEnd)
        {
            ASSERT_EQ(HitTimes.size(), 2u);
            EXPECT_GT(HitTimes[1], 1.f) << "the second on the way back";
        }
        Step();
        EXPECT_EQ(CountOf(Records, ECombatEventType::AttackEnded, Thrower), 1);
        EXPECT_EQ(Thrower->CurrentAttacks.Num(), 0);
        EXPECT_FALSE(Thrower->IsActorBeingDestroyed());
        // Released inside the loop, so the next case does not carry this one's box along in the
        // root set.
        ReleaseInspected();
    }
}
