// Attack boxes: initialisation, destruction policies and ending.
#include "HitBoxTestTypes.h"

namespace
{
// Records the AttackEnded events reaching a hurt box.
class UAttackEndedCounter : public UObject
{
    REFLECTED_CLASS(UAttackEndedCounter, UObject)
public:
    // Static because the listener's lambda captures nothing and has no other place to write to.
    // The list outlives a single test, and its pointers serve only for comparing addresses and
    // counting.
    static TArray<ABaseAttackBox*> Ended;
};
TArray<ABaseAttackBox*> UAttackEndedCounter::Ended;
void UAttackEndedCounter::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

// Gives the box's queue a permanent effect whose response answers AttackEnded by appending the
// event's attack box to the shared list. Call it before the attacks under test end, since only
// events raised afterwards are seen.
void ListenForEndedAttacks(ABaseHurtBox* Box)
{
    // Built on the first call and reused, so the tests that listen share one class under this
    // name.
    static UClass* Listener =
        FScriptClassBuilder(TEXT("BP_EndedListener"), UCombatEffectResponseFunctor::StaticClass())
            .Override(TEXT("Respond"), [](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor*)
                      { UAttackEndedCounter::Ended.Add(Event->AttackBox); })
            .Build();
    Box->EffectQueue.AddEffect(MakePermanentEffect(ECombatEventType::AttackEnded, Listener));
    // Drops what an earlier test left, so the counts below start from zero.
    UAttackEndedCounter::Ended.Reset();
}
} // namespace

TEST_F(HitBoxFixture, InitializeLinksTheAttacker)
{
    AHitBoxTestCombatant* Owner = World->SpawnActor<AHitBoxTestCombatant>(FVector(0, 0, 0), FRotator::ZeroRotator);
    ABaseHurtBox* Attacker =
        ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(Owner, HurtBoxA, EAttachLocation::SnapToTarget);
    // Spawned without an attacker, so the links checked below can only come from the Initialize
    // call.
    ABaseAttackBox* Box = SpawnAttackBox(FVector(900, 0, 0), nullptr, nullptr, false);
    FAttackScalars Scalars;
    Scalars.DamageMultiplier = 3.f;
    Box->Initialize(Scalars, Attacker, true, EActionType::AT_Custom, TEXT("GrowWeapon"));
    EXPECT_TRUE(Box->Initialized);
    EXPECT_EQ(Box->Attacker, Attacker);
    EXPECT_EQ(Box->HitBoxOwner, Owner);
    // The link runs both ways: the box names its attacker, and the attacker lists the box among
    // its current attacks.
    EXPECT_EQ(Attacker->CurrentAttacks, (TArray<ABaseAttackBox*>{Box}));
    EXPECT_FLOAT_EQ(Box->ChargedParameters.DamageMultiplier, 3.f);
    EXPECT_TRUE(Box->InterruptsOthers);
    EXPECT_EQ(Box->ActionType, EActionType::AT_Custom);
    EXPECT_EQ(Box->CustomAction, FString(TEXT("GrowWeapon")));
    // This binding is how a box goes down with its hurt box.
    EXPECT_TRUE(Attacker->OnDestroyed.IsAlreadyBound(Box, &ABaseAttackBox::Destroy));

    // Without an attacker the box stands alone.
    ABaseAttackBox* Alone = SpawnAttackBox(FVector(900, 0, 0), nullptr);
    EXPECT_EQ(Alone->Attacker, nullptr);
    EXPECT_EQ(Alone->HitBoxOwner, nullptr);
    // Still one: a box without an attacker is entered in nobody's list.
    EXPECT_EQ(Attacker->CurrentAttacks.Num(), 1);
}

// The steps share one victim, so their order matters: its health is 100 until the HitLanded box
// takes 10, and it is switched to blocking only at the end. Boxes that must not hit on their own
// spawn at x = 900, away from the victim at the origin.
TEST_F(HitBoxFixture, DestroyPolicies)
{
    ABaseHurtBox* Victim = SpawnHurtBox(FVector(0, 0, 0));
    // Instantaneous: destroyed inside its own spawn, which therefore yields no box.
    UClass* Instant = FScriptClassBuilder(TEXT("BP_Instant"), AttackBoxClass)
                          .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::Instantaneous)
                          .Build();
    EXPECT_EQ(SpawnAttackBox(FVector(0, 0, 0), nullptr, Instant, false), nullptr);
    // The box was spawned right on the victim, yet it was gone before it could do harm.
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 100.f);

    // Timer: a life span from begin play.
    UClass* Timed = FScriptClassBuilder(TEXT("BP_Timed"), AttackBoxClass)
                        .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::Timer)
                        .Default(TEXT("DestroyTimer"), 0.5f)
                        .Build();
    ABaseAttackBox* TimedBox = SpawnAttackBox(FVector(900, 0, 0), nullptr, Timed);
    // 20 steps of 0.02 s make 0.4 s, short of the 0.5 s life; the next 10 bring it to 0.6 s, past
    // it.
    Step(20, 0.02f);
    EXPECT_TRUE(IsValid(TimedBox));
    Step(10, 0.02f);
    EXPECT_FALSE(IsValid(TimedBox));

    // HitLanded: one hit, then a short life and no more targets.
    UClass* Landed = FScriptClassBuilder(TEXT("BP_Landed"), AttackBoxClass)
                         .Default(TEXT("DestroyMethod"), EAttackBoxDestroyType::HitLandedOrBlocked)
                         .Build();
    ABaseAttackBox* LandedBox = SpawnAttackBox(FVector(0, 0, 0), nullptr, Landed);
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 90.f);
    // With no target teams left, the box can stay for its short remaining life without striking
    // again; the overlap repeated by hand below leaves health at 90.
    EXPECT_EQ(LandedBox->AttackBoxTargetTeams.Num(), 0);
    Victim->OnBeginOverlap(LandedBox);
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 90.f);
    EXPECT_TRUE(IsValid(LandedBox));
    // Two steps of 0.01 s are enough to outlast the life left after a hit.
    Step(2, 0.01f);
    EXPECT_FALSE(IsValid(LandedBox));

    // HitBlocked: destroyed at once when blocked.
    ABaseAttackBox* Blocked = SpawnAttackBox(FVector(900, 0, 0), nullptr, Landed);
    // From here the same overlap counts as a block: the cost goes to BlockJuice, and the box is
    // gone with no step in between.
    Victim->SetHitBoxType(EHitBoxType::DEF_Block);
    Victim->OnBeginOverlap(Blocked);
    EXPECT_FALSE(IsValid(Blocked));
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.BlockJuice.Current, 90.f);
}

TEST_F(HitBoxFixture, EndingAttacksRaisesAttackEndedOncePerBox)
{
    ABaseHurtBox* Attacker = SpawnHurtBox(FVector(0, 0, 0), HurtBoxA);
    ListenForEndedAttacks(Attacker);
    ABaseAttackBox* A = SpawnAttackBox(FVector(900, 0, 0), Attacker);
    ABaseAttackBox* B = SpawnAttackBox(FVector(900, 0, 0), Attacker);
    ABaseAttackBox* C = SpawnAttackBox(FVector(900, 0, 0), Attacker);
    // This flag is what makes B refuse an unforced end, while A and C keep the default and give
    // way.
    B->DestroyOnAnimationNotify = false;

    EXPECT_FALSE(Attacker->EndAttack(B, false)); // may not end without force
    EXPECT_TRUE(IsValid(B));
    // True means that something ended, not that the list is empty: B is passed over and stays.
    EXPECT_TRUE(Attacker->EndAllAttacks(false));
    EXPECT_EQ(Attacker->CurrentAttacks, (TArray<ABaseAttackBox*>{B}));
    EXPECT_EQ(UAttackEndedCounter::Ended, (TArray<ABaseAttackBox*>{A, C}));
    EXPECT_FALSE(IsValid(A));
    EXPECT_FALSE(IsValid(C));
    EXPECT_TRUE(Attacker->EndAttack(B, true));
    // A, C and now B: one event each, with the refused attempts on B adding none.
    EXPECT_EQ(UAttackEndedCounter::Ended.Num(), 3);
    EXPECT_FALSE(Attacker->EndAllAttacks(false)); // nothing left
    EXPECT_FALSE(Attacker->EndAttack(nullptr, true));
}

// Destroys the box directly instead of through EndAttack; the attacker must still drop it from its
// list and hear of its end.
TEST_F(HitBoxFixture, DestroyedBoxLeavesCurrentAttacksThroughItsEndOfPlay)
{
    ABaseHurtBox* Attacker = SpawnHurtBox(FVector(0, 0, 0), HurtBoxA);
    ListenForEndedAttacks(Attacker);
    ABaseAttackBox* A = SpawnAttackBox(FVector(900, 0, 0), Attacker);
    ABaseAttackBox* B = SpawnAttackBox(FVector(900, 0, 0), Attacker);
    A->Destroy();
    // A is destroyed but not yet collected, so its flag can still be read.
    EXPECT_TRUE(A->Ending);
    EXPECT_EQ(Attacker->CurrentAttacks, (TArray<ABaseAttackBox*>{B}));
    EXPECT_EQ(UAttackEndedCounter::Ended, (TArray<ABaseAttackBox*>{A}));
    // An entry of a box that is gone is pruned, and the search goes on.
    Attacker->CurrentAttacks.Insert(nullptr, 0);
    EXPECT_TRUE(Attacker->EndAttack(B, false));
    // The list held the null entry and B; both are gone after the one call.
    EXPECT_EQ(Attacker->CurrentAttacks.Num(), 0);
    EXPECT_EQ(UAttackEndedCounter::Ended.Num(), 2);
}

TEST_F(HitBoxFixture, EndingByClass)
{
    ABaseHurtBox* Attacker = SpawnHurtBox(FVector(0, 0, 0), HurtBoxA);
    ABaseAttackBox* Plain1 = SpawnAttackBox(FVector(900, 0, 0), Attacker);
    ABaseAttackBox* Variable = SpawnAttackBox(FVector(900, 0, 0), Attacker, VariableAttackBoxClass);
    ABaseAttackBox* Plain2 = SpawnAttackBox(FVector(900, 0, 0), Attacker);
    // Asking for the base class matches the oldest box, Plain1, and the others keep their order.
    EXPECT_TRUE(Attacker->EndAttackOfType(ABaseAttackBox::StaticClass(), false)); // the first match only
    EXPECT_EQ(Attacker->CurrentAttacks, (TArray<ABaseAttackBox*>{Variable, Plain2}));
    EXPECT_FALSE(Attacker->EndAttackOfType(HurtBoxA, false)); // not an attack-box class
    EXPECT_FALSE(Attacker->EndAttackOfType(nullptr, false));
    // Variable is not of this class, so only Plain2 ends here and the same call finds nothing the
    // second time.
    EXPECT_TRUE(Attacker->EndAllAttacksOfType(AttackBoxClass, false));
    EXPECT_EQ(Attacker->CurrentAttacks, (TArray<ABaseAttackBox*>{Variable}));
    EXPECT_FALSE(IsValid(Plain1));
    EXPECT_FALSE(IsValid(Plain2));
    EXPECT_FALSE(Attacker->EndAllAttacksOfType(AttackBoxClass, false));
}

TEST_F(HitBoxFixture, DestroyingAHurtBoxTakesItsBoxesAlong)
{
    AHitBoxTestCombatant* Owner = World->SpawnActor<AHitBoxTestCombatant>(FVector(0, 0, 0), FRotator::ZeroRotator);
    ABaseHurtBox* Attacker =
        ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(Owner, HurtBoxA, EAttachLocation::SnapToTarget);
    ABaseAttackBox* Bound = SpawnAttackBox(FVector(900, 0, 0), Attacker); // bound to the attacker's destruction
    // Has no attacker, so only the attachment made on the next line ties it to the hurt box.
    ABaseAttackBox* Attached = SpawnAttackBox(FVector(900, 0, 0), nullptr);
    Attached->AttachRootComponentTo(Attacker->GetRootComponent(), NAME_None, EAttachLocation::SnapToTarget, false);
    UClass* Loose =
        FScriptClassBuilder(TEXT("BP_Loose"), AttackBoxClass).Default(TEXT("DestroyOnCombatantDeath"), false).Build();
    // Has the same attacker as Bound, but its class default opts out of dying with it.
    ABaseAttackBox* Survivor = SpawnAttackBox(FVector(900, 0, 0), Attacker, Loose);
    Attacker->Destroy();
    EXPECT_FALSE(IsValid(Bound));
    EXPECT_FALSE(IsValid(Attached));
    EXPECT_TRUE(IsValid(Survivor));
    // Destruction passes down to the boxes, not up to the combatant that carries the hurt box.
    EXPECT_TRUE(IsValid(Owner));
    // The collector later frees what nothing holds; the survivor's reference to its attacker is cleared.
    World->ForceGarbageCollection(true);
    // The collection was only requested above; stepping the world lets it run before the pointer
    // is read.
    Step();
    EXPECT_EQ(Survivor->Attacker, nullptr);
}
