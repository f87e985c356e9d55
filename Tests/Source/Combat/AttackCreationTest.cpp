// Starting attacks: cooldowns, charge scaling, creation with and without an attacker, and placement.
#include "CombatantTestTypes.h"

#include "Engine/Engine.h"
#include "Support/DelegateSpy.h"
#include "Support/LogReaders.h"

namespace
{
// Expected positions and angles pass through rotations, so vector and rotator comparisons allow
// this much per component instead of asking for exact equality.
constexpr float Tolerance = 1e-3f;

// Only LookupClass is set; the other fields keep the struct's defaults, so a test that needs
// attachment, snapping, an offset or charge values sets them on the result. Null and unsuitable
// classes are passed on unchecked, which the refusal tests rely on.
FAttackCreationData EntryOf(UClass* Class)
{
    FAttackCreationData Entry;
    Entry.LookupClass = Class;
    return Entry;
}

// A null class gives a group with no entries rather than one entry with a null class. The default
// cooldown of 0 records nothing, so such a group can be started repeatedly at the same world time.
FAttackCreationDataGroup GroupOf(UClass* Class, EActionType Type = EActionType::AT_AttackFocus, float Cooldown = 0.f)
{
    FAttackCreationDataGroup Group;
    Group.ActionType = Type;
    Group.Cooldown = Cooldown;
    if (Class)
        Group.AttackCreationData.Add(EntryOf(Class));
    return Group;
}

// Placement is measured from this actor's root or mesh and not from the hurt box, so the placement
// tests move and inspect it through here.
AActor* Combatant(const ABaseHurtBox* HurtBox)
{
    return HurtBox->HitBoxOwner;
}
} // namespace

// The shared state is one hurt box on a combatant at (1000, 0, 0) with yaw 90, away from the
// origin and turned, so that a box left at the origin or unrotated shows up. Events on its queue
// reach the fixture's records through the recorder effect, while the spy counts its two delegates.
class AttackCreationTest : public CombatantFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the combatant and the recorder effect below
        // are made with what the base fixture provides.
        CombatantFixture::SetUp();
        Attacker = MakeCombatant(FVector(1000, 0, 0), FRotator(0, 90, 0), HurtBoxA);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test dereferences a
        // null Attacker.
        ASSERT_NE(Attacker, nullptr);
        // Without this effect in the attacker's own queue, RecordsOf would find no AttackStarted
        // events and the tests expecting them would fail.
        Attacker->EffectQueue.AddEffect(EffectWith(Recorder));
        Spy.Watch(Attacker->OnHurtBoxFailAttackOnCooldown, TEXT("cooldown"));
        Spy.Watch(Attacker->OnHurtBoxCreateAttack, TEXT("created"));
    }

    ABaseHurtBox* Attacker = nullptr;
    FDelegateSpy Spy;
};

// ---- Cooldowns

TEST_F(AttackCreationTest, CooldownRefusesUntilItsTimeAndThenRestarts)
{
    const FAttackCreationDataGroup Group = GroupOf(AttackBoxClass, EActionType::AT_AttackFocus, 2.f);
    // The clock is moved away from zero so that a stored end time (10 + 2 = 12) can be told apart
    // from a stored duration (2).
    Step(1, 10.f);
    ASSERT_FLOAT_EQ(World->GetTimeSeconds(), 10.f);
    EXPECT_EQ(Attacker->StartAttacks(Group, 0.f), 1);
    ASSERT_NE(Attacker->Cooldowns.Find(EActionType::AT_AttackFocus), nullptr);
    // The map holds the world time at which the action type is free again, not the time remaining.
    EXPECT_FLOAT_EQ(*Attacker->Cooldowns.Find(EActionType::AT_AttackFocus), 12.f);

    Step(1, 1.5f); // 11.5: refused, nothing created, the entry stays
    // Clearing the spy makes the counts below cover this one attempt, not the successful start
    // before it.
    Spy.Clear();
    EXPECT_EQ(Attacker->StartAttacks(Group, 0.f), 0);
    EXPECT_EQ(Spy.Count(TEXT("cooldown")), 1);
    EXPECT_EQ(Spy.Count(TEXT("created")), 0);
    EXPECT_EQ(Attacker->CurrentAttacks.Num(), 1);
    // A refused attempt must not extend the wait: restarting from 11.5 would have stored 13.5.
    EXPECT_FLOAT_EQ(*Attacker->Cooldowns.Find(EActionType::AT_AttackFocus), 12.f);

    // The end time itself is already allowed, so the bound is inclusive. The steps of 10, 1.5 and
    // 0.5 are exact in binary floating point, so the clock lands on 12 without rounding.
    Step(1, 0.5f); // 12.0: allowed again, from now
    Spy.Clear();
    EXPECT_EQ(Attacker->StartAttacks(Group, 0.f), 1);
    EXPECT_EQ(Spy.Count(TEXT("cooldown")), 0);
    EXPECT_EQ(Spy.Count(TEXT("created")), 1);
    // The new end is counted from the moment of this start: 12 + 2 = 14.
    EXPECT_FLOAT_EQ(*Attacker->Cooldowns.Find(EActionType::AT_AttackFocus), 14.f);
}

TEST_F(AttackCreationTest, CooldownFollowsGameTimeWhichStandsStillWhilePaused)
{
    const FAttackCreationDataGroup Group = GroupOf(AttackBoxClass, EActionType::AT_Dash, 1.f);
    EXPECT_EQ(Attacker->StartAttacks(Group, 0.f), 1);
    // The first start at time 0 blocks the type until 1. Five seconds stepped while paused would
    // be more than enough if the cooldown followed real time, yet the next attempt is refused.
    World->SetPaused(true);
    Step(1, 5.f);
    EXPECT_EQ(Attacker->StartAttacks(Group, 0.f), 0);
    World->SetPaused(false);
    // One unpaused second brings the world time to exactly 1, the end of the cooldown.
    Step(1, 1.f);
    EXPECT_EQ(Attacker->StartAttacks(Group, 0.f), 1);
}

TEST_F(AttackCreationTest, CustomActionsShareOneCooldownAndOtherTypesKeepTheirOwn)
{
    // Both groups have the type AT_Custom and differ in name and length. The cooldown is looked up
    // by action type alone, so Grow's five seconds also hold back Other.
    FAttackCreationDataGroup Grow = GroupOf(AttackBoxClass, EActionType::AT_Custom, 5.f);
    Grow.CustomAction = TEXT("GrowWeapon");
    FAttackCreationDataGroup Other = GroupOf(AttackBoxClass, EActionType::AT_Custom, 1.f);
    Other.CustomAction = TEXT("Other");
    EXPECT_EQ(Attacker->StartAttacks(Grow, 0.f), 1);
    EXPECT_EQ(Attacker->StartAttacks(Other, 0.f), 0) << "another custom name is on the same cooldown";
    EXPECT_EQ(Spy.Count(TEXT("cooldown")), 1);
    EXPECT_EQ(Attacker->StartAttacks(GroupOf(AttackBoxClass, EActionType::AT_Dash, 5.f), 0.f), 1);
    // Two entries, one for AT_Custom and one for AT_Dash; the refused group added none.
    EXPECT_EQ(Attacker->Cooldowns.Num(), 2);
    Step(1, 5.f);
    EXPECT_EQ(Attacker->StartAttacks(Other, 0.f), 1);
    // Other starts at time 5 with its own cooldown of 1, so the shared entry becomes 5 + 1 = 6,
    // not 5 + 5 = 10.
    EXPECT_FLOAT_EQ(*Attacker->Cooldowns.Find(EActionType::AT_Custom), 6.f) << "moved on by the later group's cooldown";
}

TEST_F(AttackCreationTest, AGroupWithoutEntriesStillStartsItsCooldownAndBroadcasts)
{
    // StartAttacks returns 0 both for a refusal and for a group that makes no boxes, so the
    // delegates are what tell the two calls below apart.
    const FAttackCreationDataGroup Empty = GroupOf(nullptr, EActionType::AT_Block, 3.f);
    EXPECT_EQ(Attacker->StartAttacks(Empty, 0.f), 0);
    EXPECT_EQ(Spy.Count(TEXT("created")), 1);
    // The world time is still 0 here, so the stored end equals the cooldown.
    EXPECT_FLOAT_EQ(*Attacker->Cooldowns.Find(EActionType::AT_Block), 3.f);
    EXPECT_EQ(Attacker->StartAttacks(Empty, 0.f), 0);
    EXPECT_EQ(Spy.Count(TEXT("cooldown")), 1);
    // Still 1 from the first call: the refused one announces no creation.
    EXPECT_EQ(Spy.Count(TEXT("created")), 1);
    // Without a cooldown nothing is recorded.
    Attacker->StartAttacks(GroupOf(nullptr, EActionType::AT_Interact), 0.f);
    EXPECT_EQ(Attacker->Cooldowns.Find(EActionType::AT_Interact), nullptr);
}

// ---- Charge

TEST_F(AttackCreationTest, ChargeScalesTheMultipliersLinearlyFromOne)
{
    // MaxChargeTime belongs to the group and ChargeTime to the call; Expected is what the created
    // box should carry when the entry asks for {3, 2, 1}.
    struct FCase
    {
        float MaxChargeTime;
        float ChargeTime;
        FAttackScalars Expected;
    };
    // Each multiplier is 1 + (full - 1) * ChargeTime / MaxChargeTime. Charging 1 of 2 seconds
    // gives 1 + 2 * 0.5 = 2 and 1 + 1 * 0.5 = 1.5. The ratio is capped at 1, so 5 of 2 gives the
    // full {3, 2, 1}, but it is not limited below: -1 of 2 gives 1 - 1 = 0 and 1 - 0.5 = 0.5. A
    // MaxChargeTime of zero or less skips the division and leaves all three at 1.
    const FCase Cases[] = {
        {2.f, 1.f, {2.f, 1.5f, 1.f}}, {2.f, 5.f, {3.f, 2.f, 1.f}},   {2.f, 2.f, {3.f, 2.f, 1.f}},
        {2.f, 0.f, {1.f, 1.f, 1.f}},  {2.f, -1.f, {0.f, 0.5f, 1.f}}, {0.f, 1.f, {1.f, 1.f, 1.f}},
        {0.f, -3.f, {1.f, 1.f, 1.f}}, {-1.f, 4.f, {1.f, 1.f, 1.f}},
    };
    for (const FCase& Case : Cases)
    {
        FAttackCreationDataGroup Group = GroupOf(AttackBoxClass);
        Group.MaxChargeTime = Case.MaxChargeTime;
        // The last multiplier is 1 at full charge, so it stays 1 at every ratio.
        Group.AttackCreationData[0].ChargedParameters = {3.f, 2.f, 1.f};
        // This only forgets the previous case's box and does not end it; the list then holds just
        // the box under test.
        Attacker->CurrentAttacks.Empty();
        // All cases run at the same world time, which works because the group has no cooldown.
        ASSERT_EQ(Attacker->StartAttacks(Group, Case.ChargeTime), 1);
        const FAttackScalars& Got = Attacker->CurrentAttacks.Last()->ChargedParameters;
        const std::string Label = std::to_string(Case.MaxChargeTime) + " / " + std::to_string(Case.ChargeTime);
        EXPECT_FLOAT_EQ(Got.DamageMultiplier, Case.Expected.DamageMultiplier) << Label;
        EXPECT_FLOAT_EQ(Got.LateralKnockbackMultiplier, Case.Expected.LateralKnockbackMultiplier) << Label;
        EXPECT_FLOAT_EQ(Got.VerticalKnockbackMultiplier, Case.Expected.VerticalKnockbackMultiplier) << Label;
        // The group itself is not changed.
        EXPECT_FLOAT_EQ(Group.AttackCreationData[0].ChargedParameters.DamageMultiplier, 3.f);
    }
}

// ---- Creating the boxes of a group

TEST_F(AttackCreationTest, EveryEntryWithAnAttackBoxClassMakesOneInitialisedBox)
{
    // Three entries go in and two boxes come out, because the middle one is of a hurt box class.
    // The skipped entry must not stop the one after it.
    FAttackCreationDataGroup Group = GroupOf(AttackBoxClass, EActionType::AT_Special1);
    Group.CustomAction = TEXT("Spin");
    Group.InterruptsOthers = true;
    Group.AttackCreationData.Add(EntryOf(HurtBoxB)); // not an attack box: skipped
    Group.AttackCreationData.Add(EntryOf(VariableAttackBoxClass));
    EXPECT_EQ(Attacker->StartAttacks(Group, 0.f), 2);
    // The delegate fires once for the whole group, whereas AttackStarted is raised for each box.
    EXPECT_EQ(Spy.Count(TEXT("created")), 1);
    ASSERT_EQ(Attacker->CurrentAttacks.Num(), 2);
    EXPECT_EQ(Attacker->CurrentAttacks[0]->GetClass(), AttackBoxClass);
    EXPECT_EQ(Attacker->CurrentAttacks[1]->GetClass(), VariableAttackBoxClass);
    for (ABaseAttackBox* Box : Attacker->CurrentAttacks)
    {
        EXPECT_TRUE(Box->Initialized);
        // Attacker is the hurt box, and HitBoxOwner is the combatant that hurt box belongs to; the
        // two are different actors.
        EXPECT_EQ(Box->Attacker, Attacker);
        EXPECT_EQ(Box->HitBoxOwner, Combatant(Attacker));
        EXPECT_EQ(Box->GetOwner(), Attacker) << "the hurt box created it";
        EXPECT_TRUE(Box->InterruptsOthers);
        EXPECT_EQ(Box->ActionType, EActionType::AT_Special1);
        EXPECT_EQ(Box->CustomAction, FString(TEXT("Spin")));
        // Neither attached nor snapped: left at the creator, the hurt box on the combatant.
        EXPECT_TRUE(Box->GetActorLocation().Equals(FVector(1000, 0, 0), Tolerance));
        EXPECT_TRUE(Box->GetActorRotation().Equals(FRotator(0, 90, 0), Tolerance));
    }
    // One AttackStarted per box, on the attacker's queue, in creation order.
    const std::vector<FRespondRecord> Started = RecordsOf(ECombatEventType::AttackStarted);
    // The queue holds one recorder, so two boxes give exactly two records. The assertion is fatal
    // because the loop indexes CurrentAttacks by record number.
    ASSERT_EQ(Started.size(), 2u);
    for (size_t i = 0; i < Started.size(); ++i)
    {
        EXPECT_EQ(Started[i].EventClass, UCombatEventAttackStarted::StaticClass());
        EXPECT_EQ(Started[i].AttackBox, Attacker->CurrentAttacks[static_cast<int32>(i)]);
        EXPECT_EQ(Started[i].HurtBox, Attacker);
        EXPECT_EQ(Started[i].Owner, Attacker);
    }
}

TEST_F(AttackCreationTest, TheAttackerTemplatesJoinBeforeAttackStarted)
{
    // The effect sits in the class defaults, so each box made from this class brings a template
    // for its attacker's queue.
    UClass* WithTemplate = FScriptClassBuilder(TEXT("BP_WithAttackerTemplate"), VariableAttackBoxClass)
                               .Defaults([this](AVariableDamageMethodAttackBox* Defaults)
                                         { Defaults->EffectsToApplyToAttacker.Effects.Add(EffectWith(Recorder)); })
                               .Build();
    // The queue already holds the fixture's recorder, so the test compares against a count taken
    // now rather than a fixed number.
    const int32 Before = Attacker->EffectQueue.Effects.Num();
    EXPECT_EQ(Attacker->StartAttacks(GroupOf(WithTemplate), 0.f), 1);
    EXPECT_EQ(Attacker->EffectQueue.Effects.Num(), Before + 1);
    // The fixture's recorder and the template's both hear of the start.
    EXPECT_EQ(RecordsOf(ECombatEventType::AttackStarted).size(), 2u);
    // Only through an attacker: a standalone box adds nothing anywhere.
    ABaseHurtBox::StartStandaloneAttack(EntryOf(WithTemplate), Attacker, nullptr, false, EActionType::AT_AttackFocus,
                                        FString());
    // In the standalone call Attacker was only the creator and the attacker was null, so its queue
    // is as long as it was before that call.
    EXPECT_EQ(Attacker->EffectQueue.Effects.Num(), Before + 1);
}

TEST_F(AttackCreationTest, RefusedEntriesCreateNothing)
{
    // A box of this class is already gone when its creation finishes, so it is neither counted nor
    // listed and raises no AttackStarted.
    UClass* Instant = FScriptClassBuilder(TEXT("BP_InstantBox"), AttackBoxClass)
                          .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::Instantaneous)
                          .Build();
    // Four entries fail for four different reasons: a box that destroys itself at once, no class,
    // a class that is not an actor, and an abstract class. Any one of them getting through would
    // raise the returned count.
    FAttackCreationDataGroup Group = GroupOf(Instant);
    Group.AttackCreationData.Add(EntryOf(nullptr));
    Group.AttackCreationData.Add(EntryOf(UCombatEffectResponseFunctor::StaticClass()));
    Group.AttackCreationData.Add(EntryOf(ABaseAttackBox::StaticClass())); // abstract
    const int32 Actors = World->GetActorCount();
    EXPECT_EQ(Attacker->StartAttacks(Group, 0.f), 0);
    // The group was accepted, so creation is announced even though no box came of it.
    EXPECT_EQ(Spy.Count(TEXT("created")), 1);
    EXPECT_TRUE(Attacker->CurrentAttacks.IsEmpty());
    EXPECT_TRUE(RecordsOf(ECombatEventType::AttackStarted).empty());
    EXPECT_LE(World->GetActorCount(), Actors + 1) << "the instantaneous box is at most a destroyed entry";

    // The hook makes every spawn fail, which tests a valid entry whose actor cannot be created. It
    // is cleared afterwards so that later spawns in this world work again.
    World->SetSpawnFailureHook([](UClass*, const FActorSpawnParameters&) { return true; });
    EXPECT_EQ(Attacker->StartAttacks(GroupOf(AttackBoxClass), 0.f), 0);
    World->SetSpawnFailureHook(nullptr);
}

// ---- One box on its own

TEST_F(AttackCreationTest, WithoutACreatorTheRedMessageIsPostedAndNothingSpawns)
{
    // Earlier messages are dropped so that the log's only entry must come from the call below.
    GEngine->ClearMessages();
    const int32 Actors = World->GetActorCount();
    // A valid attacker is passed on purpose: it does not stand in for the missing creator.
    EXPECT_EQ(ABaseHurtBox::StartStandaloneAttack(EntryOf(AttackBoxClass), nullptr, Attacker, false,
                                                  EActionType::AT_AttackFocus, FString()),
              nullptr);
    EXPECT_EQ(World->GetActorCount(), Actors);
    ASSERT_EQ(GEngine->GetMessageLog().Num(), 1);
    const FScreenDebugMessage& Message = GEngine->GetMessageLog()[0];
    EXPECT_EQ(Message.Key, 0);
    EXPECT_FLOAT_EQ(Message.TimeToDisplay, 3.f);
    EXPECT_EQ(Message.DisplayColor, FColor::Red);
    EXPECT_EQ(Message.Text, FString(TEXT("Error: Attack Box Creator Null in StartStandAloneAttack")));

    // Without the engine object there is nowhere to post: still none, and no crash.
    UEngine* Saved = GEngine;
    // GEngine is global, so it must be put back. The check in between is an EXPECT, which does not
    // return on failure, and so the restoring line is reached.
    GEngine = nullptr;
    EXPECT_EQ(ABaseHurtBox::StartStandaloneAttack(EntryOf(AttackBoxClass), nullptr, nullptr, false,
                                                  EActionType::AT_AttackFocus, FString()),
              nullptr);
    GEngine = Saved;
    // The one message is from the first call; the call without an engine added nothing.
    EXPECT_EQ(GEngine->GetMessageLog().Num(), 1);
}

TEST_F(AttackCreationTest, ACreatorOutsideAnyWorldSpawnsNothing)
{
    // NewObject makes the actor without spawning it, so it has no world in which a box could be
    // created.
    AHitBoxTestCombatant* Loose = NewObject<AHitBoxTestCombatant>();
    ASSERT_EQ(Loose->GetWorld(), nullptr);
    GEngine->ClearMessages();
    EXPECT_EQ(ABaseHurtBox::StartStandaloneAttack(EntryOf(AttackBoxClass), Loose, Attacker, false,
                                                  EActionType::AT_AttackFocus, FString()),
              nullptr);
    // Unlike a null creator, a creator without a world is refused silently.
    EXPECT_TRUE(GEngine->GetMessageLog().IsEmpty());
    EXPECT_TRUE(Attacker->CurrentAttacks.IsEmpty());
}

TEST_F(AttackCreationTest, WithoutAnAttackerTheBoxStaysAtTheCreatorAndBelongsToNoOne)
{
    // The creator stands apart from Attacker and is turned differently, so the box's position
    // shows which of them it was taken from.
    AHitBoxTestCombatant* Creator = World->SpawnActor<AHitBoxTestCombatant>(FVector(300, 40, 0), FRotator(0, 45, 0));
    FAttackCreationData Entry = EntryOf(AttackBoxClass);
    // Attachment and an offset are both requested, yet both take effect only through an attacker.
    // With none, the box keeps the creator's position instead of moving 100 units.
    Entry.ShouldAttemptAttach = true;
    Entry.LocalCreationOffset = FVector(100, 0, 0);
    Entry.ChargedParameters.DamageMultiplier = 4.f;
    ABaseAttackBox* Box =
        ABaseHurtBox::StartStandaloneAttack(Entry, Creator, nullptr, true, EActionType::AT_Dash, TEXT("Roll"));
    ASSERT_NE(Box, nullptr);
    EXPECT_TRUE(Box->GetActorLocation().Equals(FVector(300, 40, 0), Tolerance)) << "no placement, no offset";
    EXPECT_TRUE(Box->GetActorRotation().Equals(FRotator(0, 45, 0), Tolerance));
    EXPECT_EQ(Box->GetRootComponent()->GetAttachParent(), nullptr);
    EXPECT_EQ(Box->GetOwner(), Creator);
    EXPECT_TRUE(Box->Initialized);
    EXPECT_EQ(Box->Attacker, nullptr);
    EXPECT_EQ(Box->HitBoxOwner, nullptr);
    EXPECT_FLOAT_EQ(Box->ChargedParameters.DamageMultiplier, 4.f) << "a standalone box is not charge-scaled";
    EXPECT_TRUE(Box->InterruptsOthers);
    EXPECT_EQ(Box->ActionType, EActionType::AT_Dash);
    EXPECT_EQ(Box->CustomAction, FString(TEXT("Roll")));
    EXPECT_TRUE(Attacker->CurrentAttacks.IsEmpty());
    // Attacker's recorder is still listening, so an event wrongly sent to its queue would appear
    // here.
    EXPECT_TRUE(Records.empty()) << "no AttackStarted anywhere";
}

TEST_F(AttackCreationTest, ACreatorWithoutARootSpawnsAtTheOrigin)
{
    // A plain AActor has no root component to hold a transform, so the requested (500, 0, 0) and
    // yaw of 30 are lost and the box gets zero for both.
    AActor* Bare = World->SpawnActor<AActor>(FVector(500, 0, 0), FRotator(0, 30, 0));
    ABaseAttackBox* Box = ABaseHurtBox::StartStandaloneAttack(EntryOf(AttackBoxClass), Bare, nullptr, false,
                                                              EActionType::AT_AttackFocus, FString());
    ASSERT_NE(Box, nullptr);
    EXPECT_TRUE(Box->GetActorLocation().Equals(FVector::ZeroVector, Tolerance));
    EXPECT_TRUE(Box->GetActorRotation().Equals(FRotator::ZeroRotator, Tolerance));
}

// ---- Placement

TEST_F(AttackCreationTest, PlacementFollowsTheAttachAndSnapTable)
{
    // Combatant at (1000, 0, 0) facing +Y; its mesh 50 above the root; the hand socket 50 to the mesh's right and
    // 100 up, turned a further 90 degrees: in the world at (950, 0, 150) facing -X. The creator is elsewhere.
    const FName Hand(TEXT("Hand")), Missing(TEXT("Missing"));
    // The creator is placed far from the combatant and unrotated, so a box left with it cannot be
    // mistaken for one that was placed.
    AHitBoxTestCombatant* Creator = World->SpawnActor<AHitBoxTestCombatant>(FVector(0, -500, 0), FRotator(0, 0, 0));
    USceneComponent* Root = Combatant(Attacker)->GetRootComponent();
    USkeletalMeshComponent* Mesh = Combatant(Attacker)->FindComponentByClass<USkeletalMeshComponent>();
    struct FCase
    {
        const char* Label;
        bool bAttach;
        bool bSnap;
        FName Socket;
        // The rule matters only when attaching: the snap-to-socket case carries KeepWorldPosition
        // and still moves to the socket.
        EAttachLocation Rule;
        // Null means the box must end up unattached.
        USceneComponent* Parent;
        FVector Location;
        FRotator Rotation;
    };
    // The offset of 10 is applied last, along the box's own forward axis. At the root, facing +Y,
    // it gives (1000, 10, 0); at the hand, facing -X, it gives 950 - 10 = 940. Keeping the world
    // position, the box is still unrotated at (0, -500, 0), so it moves to (10, -500, 0). The
    // mesh, 50 up, gives (1000, 10, 50) for the missing socket. With neither flag no offset is
    // added.
    const FCase Cases[] = {
        {"attach to root", true, false, NAME_None, EAttachLocation::SnapToTarget, Root, FVector(1000, 10, 0),
         FRotator(0, 90, 0)},
        {"attach to root, snap ignored", true, true, NAME_None, EAttachLocation::SnapToTarget, Root,
         FVector(1000, 10, 0), FRotator(0, 90, 0)},
        {"attach to root keeping the world position", true, false, NAME_None, EAttachLocation::KeepWorldPosition, Root,
         FVector(10, -500, 0), FRotator(0, 0, 0)},
        {"attach to socket", true, false, Hand, EAttachLocation::SnapToTarget, Mesh, FVector(940, 0, 150),
         FRotator(0, 180, 0)},
        {"snap to root", false, true, NAME_None, EAttachLocation::SnapToTarget, nullptr, FVector(1000, 10, 0),
         FRotator(0, 90, 0)},
        {"snap to socket", false, true, Hand, EAttachLocation::KeepWorldPosition, nullptr, FVector(940, 0, 150),
         FRotator(0, 180, 0)},
        {"snap to a missing socket attaches to the mesh", false, true, Missing, EAttachLocation::SnapToTarget, Mesh,
         FVector(1000, 10, 50), FRotator(0, 90, 0)},
        {"neither", false, false, Hand, EAttachLocation::SnapToTarget, nullptr, FVector(0, -500, 0), FRotator(0, 0, 0)},
    };
    for (const FCase& Case : Cases)
    {
        FAttackCreationData Entry = EntryOf(AttackBoxClass);
        Entry.ShouldAttemptAttach = Case.bAttach;
        Entry.ShouldAttemptSnap = Case.bSnap;
        Entry.SocketName = Case.Socket;
        Entry.Location = Case.Rule;
        Entry.LocalCreationOffset = FVector(10, 0, 0);
        ABaseAttackBox* Box = ABaseHurtBox::StartStandaloneAttack(Entry, Creator, Attacker, false,
                                                                  EActionType::AT_AttackFocus, FString());
        ASSERT_NE(Box, nullptr) << Case.Label;
        USceneComponent* BoxRoot = Box->GetRootComponent();
        EXPECT_EQ(BoxRoot->GetAttachParent(), Case.Parent) << Case.Label;
        // This covers the missing socket too: the attachment keeps the requested name even though
        // the mesh has no such socket.
        if (Case.Parent == Mesh)
        {
            EXPECT_EQ(BoxRoot->GetAttachSocketName(), Case.Socket) << Case.Label;
        }
        EXPECT_TRUE(Box->GetActorLocation().Equals(Case.Location, Tolerance))
            << Case.Label << ": " << Box->GetActorLocation().ToString().ToUtf8();
        EXPECT_TRUE(Box->GetActorRotation().Equals(Case.Rotation, Tolerance))
            << Case.Label << ": " << Box->GetActorRotation().ToString().ToUtf8();
        EXPECT_EQ(Box->Attacker, Attacker) << Case.Label;
    }
    // Attached boxes move with the combatant; snapped ones stay where they were put.
    ABaseAttackBox* Attached = Attacker->CurrentAttacks[0];
    // The boxes are listed in the order of the cases, so index 0 is the plain attachment to the
    // root and index 4 the snap to the root. Reordering the table changes what these indices mean.
    ABaseAttackBox* Snapped = Attacker->CurrentAttacks[4];
    // Moving the combatant 1000 along X must carry the attached box from (1000, 10, 0) to (2000,
    // 10, 0).
    Combatant(Attacker)->SetActorLocation(FVector(2000, 0, 0));
    EXPECT_TRUE(Attached->GetActorLocation().Equals(FVector(2000, 10, 0), Tolerance));
    EXPECT_TRUE(Snapped->GetActorLocation().Equals(FVector(1000, 10, 0), Tolerance));
}

TEST_F(AttackCreationTest, PlacementRefusals)
{
    AHitBoxTestCombatant* Creator = World->SpawnActor<AHitBoxTestCombatant>(FVector(0, -500, 0), FRotator(0, 0, 0));
    // With no attacker the box starts unplaced and unattached at the creator, so any later change
    // must come from the AttachAttackBox calls below.
    ABaseAttackBox* Box = ABaseHurtBox::StartStandaloneAttack(EntryOf(AttackBoxClass), Creator, nullptr, false,
                                                              EActionType::AT_AttackFocus, FString());
    const FVector Offset(10, 0, 0);
    // The fourth argument chooses snapping over attaching; a null box is refused before either
    // matters.
    EXPECT_FALSE(Attacker->AttachAttackBox(nullptr, NAME_None, EAttachLocation::SnapToTarget, true, Offset));

    // A hurt box without a combatant places nothing.
    ABaseHurtBox* Orphan = SpawnHurtBox(FVector(0, 3000, 0), HurtBoxA);
    EXPECT_FALSE(Orphan->AttachAttackBox(Box, NAME_None, EAttachLocation::SnapToTarget, true, Offset));
    EXPECT_TRUE(Box->GetActorLocation().Equals(FVector(0, -500, 0), Tolerance));

    // A socket on a combatant without a skeletal mesh: nothing, not even the offset.
    ABaseHurtBox* NoMesh = MakeCombatant(FVector(0, 2000, 0), FRotator::ZeroRotator, HurtBoxA, false);
    // Both ways of placing need the mesh once a socket is named, so both must fail and leave the
    // box untouched for the next pass.
    for (bool bSnap : {false, true})
    {
        EXPECT_FALSE(NoMesh->AttachAttackBox(Box, FName(TEXT("Hand")), EAttachLocation::SnapToTarget, bSnap, Offset));
        EXPECT_TRUE(Box->GetActorLocation().Equals(FVector(0, -500, 0), Tolerance));
        EXPECT_EQ(Box->GetRootComponent()->GetAttachParent(), nullptr);
    }
    // Without a socket the root serves, mesh or no mesh.
    EXPECT_TRUE(NoMesh->AttachAttackBox(Box, NAME_None, EAttachLocation::SnapToTarget, true, Offset));
    // NoMesh stands at (0, 2000, 0) without rotation, so the offset adds straight to X.
    EXPECT_TRUE(Box->GetActorLocation().Equals(FVector(10, 2000, 0), Tolerance));

    // Through creation: a failed placement still gives an initialised box at the creator.
    FAttackCreationData Entry = EntryOf(AttackBoxClass);
    Entry.ShouldAttemptAttach = true;
    Entry.SocketName = FName(TEXT("Hand"));
    Entry.LocalCreationOffset = Offset;
    ABaseAttackBox* Unplaced =
        ABaseHurtBox::StartStandaloneAttack(Entry, Creator, NoMesh, false, EActionType::AT_AttackFocus, FString());
    ASSERT_NE(Unplaced, nullptr);
    EXPECT_TRUE(Unplaced->GetActorLocation().Equals(FVector(0, -500, 0), Tolerance));
    EXPECT_TRUE(Unplaced->Initialized);
    // The failed placement does not keep the box out of the attacker's list. The box placed by
    // hand above is absent, because AttachAttackBox only positions and does not register.
    EXPECT_EQ(NoMesh->CurrentAttacks, (TArray<ABaseAttackBox*>{Unplaced}));
}
