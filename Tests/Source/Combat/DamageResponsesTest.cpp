// Damage and defence responses on a two-combatant arena: a defender of team B at the origin and an attacker of
// team A to its east, whose boxes target team B.
#include "Combat/DamageResponses.h"
#include "Combat/Lifetime.h"
#include "CombatantTestTypes.h"

#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
// Slack for comparing spawned locations and rotations: turning (10, 0, 0) by 90 degrees leaves a
// tiny remainder where an exact zero is expected.
constexpr float Tolerance = 1e-3f;

// Builds a subclass of T whose default values come from SetDefaults, so the settings are in place
// before an effect queue or NewObject makes an instance. Loops call it with the same Name for
// every case and use the class pointer it returns, not the name.
template <typename T, typename F> UClass* ResponseClass(const TCHAR* Name, F&& SetDefaults)
{
    return FScriptClassBuilder(Name, T::StaticClass()).Defaults(std::forward<F>(SetDefaults)).Build();
}

// Fills in only the two boxes; all else, the event type included, stays as the class sets it up.
// Either box may be null, which is how the tests describe incomplete events. Class swaps in a
// class derived from E.
template <typename E> E* MakeEvent(ABaseAttackBox* AttackBox, ABaseHurtBox* HurtBox, UClass* Class = nullptr)
{
    E* Event = NewObject<E>(nullptr, Class ? Class : E::StaticClass());
    Event->AttackBox = AttackBox;
    Event->HurtBox = HurtBox;
    return Event;
}
} // namespace

// Derived fixtures call this SetUp before their own steps, because they rely on Defender and
// Attacker being there.
class DamageResponsesTest : public CombatantFixture
{
protected:
    void SetUp() override
    {
        // Has to run first: MakeCombatant below uses the mesh asset that the base SetUp creates.
        CombatantFixture::SetUp();
        // The two yaws differ so that an offset turned with its reference can be told from a fixed
        // one: (10, 0, 0) becomes (0, 10, 0) at the defender and (-10, 0, 0) at the attacker.
        Defender = MakeCombatant(FVector(0, 0, 0), FRotator(0, 90, 0), HurtBoxB);
        Attacker = MakeCombatant(FVector(300, 0, 0), FRotator(0, 180, 0), HurtBoxA);
        // A fatal failure during SetUp keeps the test body from running, so the tests use both
        // pointers without checking them.
        ASSERT_TRUE(Defender && Attacker);
    }
    // A box of the attacker's, placed between the two.
    ABaseAttackBox* AttackerBox(UClass* Class = nullptr, float Damage = 10.f, float BlockDamage = 10.f)
    {
        // Each call spawns a new box. That matters because responses may rewrite the damage on the
        // box they are handed, so a box that was already used can carry a changed value into the
        // next attack.
        ABaseAttackBox* Box = SpawnAttackBox(FVector(200, 0, 0), Attacker, Class);
        // Written on the instance after spawning, so these two values replace whatever damage the
        // box's class sets.
        Box->DamageToHealthJuice = Damage;
        Box->DamageToBlockJuice = BlockDamage;
        return Box;
    }
    // Puts a permanent effect with one response on the box's queue; returns the response object once made.
    void Give(ABaseHurtBox* Box, UClass* Response, ECombatEventType Filter = ECombatEventType::AllEvents)
    {
        Box->EffectQueue.AddEffect(EffectWith(Response, Filter));
    }
    // Looks only at the first response of the effect at EffectIndex, which must exist. The cast
    // gives null when that response is not a T.
    template <typename T> T* ResponseOn(ABaseHurtBox* Box, int32 EffectIndex = 0)
    {
        FEffect& Effect = Box->EffectQueue.Effects[EffectIndex];
        return Cast<T>(Effect.Responses[0].GeneratedFunctor);
    }
    // The current value is reported as it stands. Tests below see it rise above 100 and block
    // juice fall below zero, so do not treat it as a clamped amount.
    float Health(const ABaseHurtBox* Box) const { return Box->HurtBoxStats.HealthJuice.Current; }
    float Block(const ABaseHurtBox* Box) const { return Box->HurtBoxStats.BlockJuice.Current; }

    ABaseHurtBox* Defender = nullptr;
    ABaseHurtBox* Attacker = nullptr;
};

// ---- Absorbing

TEST_F(DamageResponsesTest, AbsorbDamageModes)
{
    // FirstDealt and SecondDealt are the health lost to each hit alone, while the loop compares
    // running totals. LimitAfter is the absorb limit left on the response after both hits.
    struct FCase
    {
        const char* Label;
        EAbsorbDamageMode Mode;
        float Limit;
        float FirstDamage;
        float SecondDamage;
        float FirstDealt;
        float SecondDealt;
        float LimitAfter;
    };
    // With a limit of 30 till expended, a hit of 20 is swallowed and leaves 10, so the next hit of
    // 25 deals 15. For one attack, the unused 30 of a limit of 50 is dropped and the second hit
    // lands in full. Till the effect ends, 15 is taken off every hit: 20 deals 5 and 25 deals 10.
    const FCase Cases[] = {
        {"one attack", EAbsorbDamageMode::AbsorbDamageFromOneAttack, 50.f, 20.f, 20.f, 0.f, 20.f, 0.f},
        {"till expended", EAbsorbDamageMode::AbsorbDamageTillExpended, 30.f, 20.f, 25.f, 0.f, 15.f, 0.f},
        {"till expended, partly", EAbsorbDamageMode::AbsorbDamageTillExpended, 30.f, 10.f, 5.f, 0.f, 0.f, 15.f},
        {"till the effect ends", EAbsorbDamageMode::AbsorbTillEffectEnds, 15.f, 20.f, 25.f, 5.f, 10.f, 15.f},
    };
    for (const FCase& Case : Cases)
    {
        // A new target per case starts at full health with an empty queue, so no shield carries
        // over. It stands far from the attacker's boxes; the hits come from calling TakeAttack
        // directly, not from an overlap.
        ABaseHurtBox* Target = SpawnHurtBox(FVector(0, 5000, 0));
        const float Limit = Case.Limit;
        const EAbsorbDamageMode Mode = Case.Mode;
        Give(Target,
             ResponseClass<UAbsorbDamage>(TEXT("BP_Shield"),
                                          [Limit, Mode](UAbsorbDamage* D)
                                          {
                                              D->AbsorbDamageMode = Mode;
                                              D->DamageToHealthJuiceAbsorbLimit = Limit;
                                          }),
             ECombatEventType::AttackTaken);
        Target->TakeAttack(AttackerBox(nullptr, Case.FirstDamage));
        // Relies on a hurt box starting with 100 health; the difference is the damage that got
        // through.
        EXPECT_FLOAT_EQ(100.f - Health(Target), Case.FirstDealt) << Case.Label;
        Target->TakeAttack(AttackerBox(nullptr, Case.SecondDamage));
        EXPECT_FLOAT_EQ(100.f - Health(Target), Case.FirstDealt + Case.SecondDealt) << Case.Label;
        // Reads the limit from the live response object and not from the class defaults, since the
        // object on the queue is the one that uses it up.
        EXPECT_FLOAT_EQ(ResponseOn<UAbsorbDamage>(Target)->DamageToHealthJuiceAbsorbLimit, Case.LimitAfter)
            << Case.Label;
        Target->Destroy();
    }
}

TEST_F(DamageResponsesTest, AbsorbDamageOnBlockDamageAndWithoutAnAttackBox)
{
    // Given without a filter, so the effect also hears of blocked attacks; the shield in the test
    // above listens to AttackTaken only.
    Give(Defender, ResponseClass<UAbsorbDamage>(TEXT("BP_BlockShield"),
                                                [](UAbsorbDamage* D)
                                                {
                                                    D->AbsorbDamageMode = EAbsorbDamageMode::AbsorbTillEffectEnds;
                                                    D->DamageToBlockJuiceAbsorbLimit = 40.f;
                                                }));
    ABaseAttackBox* Box = AttackerBox(nullptr, 10.f, 10.f);
    // The limit of 40 exceeds the box's block damage of 10. The reduction stops at zero and does
    // not turn negative, which would have added block juice.
    Defender->BlockAttack(Box);
    EXPECT_FLOAT_EQ(Block(Defender), 100.f) << "a block limit above the block damage leaves none";
    // The absorption works by lowering the damage stored on the attack box, so the box itself
    // reads zero afterwards.
    EXPECT_FLOAT_EQ(Box->DamageToBlockJuice, 0.f);
    // An event without an attack box changes nothing.
    Defender->EffectQueue.RedirectEvent(MakeEvent<UCombatEventAttackTaken>(nullptr, Defender), Defender);
    // Still 40 after a real block and an empty event, as this mode takes its limit off each hit
    // without using it up.
    EXPECT_FLOAT_EQ(ResponseOn<UAbsorbDamage>(Defender)->DamageToBlockJuiceAbsorbLimit, 40.f);
}

TEST_F(DamageResponsesTest, AbsorbPercentDamageModes)
{
    // FirstBlock is the block damage left on the first box after the response ran. It is not block
    // juice lost: these attacks are taken, not blocked.
    struct FCase
    {
        const char* Label;
        EAbsorbPercentDamageMode Mode;
        float HealthPercent;
        float BlockPercent;
        float FirstHealth;
        float SecondHealth;
        float FirstBlock;
    };
    // Absorbing 25 percent of 40 leaves 30, and in the one-attack mode the second hit deals the
    // full 40. At 150 percent a hit of 40 turns into -20, so health goes from 100 to 120 and then
    // to 140.
    const FCase Cases[] = {
        {"one attack", EAbsorbPercentDamageMode::AbsorbDamageFromOneAttack, 25.f, 50.f, 30.f, 40.f, 20.f},
        {"till the effect ends", EAbsorbPercentDamageMode::AbsorbTillEffectEnds, 25.f, 0.f, 30.f, 30.f, 40.f},
        {"above 100 heals", EAbsorbPercentDamageMode::AbsorbTillEffectEnds, 150.f, 100.f, -20.f, -20.f, 0.f},
    };
    for (const FCase& Case : Cases)
    {
        // The lambda captures this copy by value, so the class defaults do not depend on the
        // loop's reference.
        const FCase C = Case;
        UClass* Response =
            ResponseClass<UAbsorbPercentDamage>(TEXT("BP_Percent"),
                                                [C](UAbsorbPercentDamage* D)
                                                {
                                                    D->AbsorbPercentDamageMode = C.Mode;
                                                    D->PercentOfDamageToHealthJuiceToAbsorb = C.HealthPercent;
                                                    D->PercentOfDamageToBlockJuiceToAbsorb = C.BlockPercent;
                                                });
        ABaseHurtBox* Target = SpawnHurtBox(FVector(0, 5000, 0));
        Give(Target, Response, ECombatEventType::AttackTaken);
        // Kept in a variable because its block damage is read back after the hit; the second box
        // is not looked at again.
        ABaseAttackBox* First = AttackerBox(nullptr, 40.f, 40.f);
        Target->TakeAttack(First);
        EXPECT_FLOAT_EQ(100.f - Health(Target), Case.FirstHealth) << Case.Label;
        EXPECT_FLOAT_EQ(First->DamageToBlockJuice, Case.FirstBlock) << Case.Label;
        Target->TakeAttack(AttackerBox(nullptr, 40.f));
        EXPECT_FLOAT_EQ(100.f - Health(Target), Case.FirstHealth + Case.SecondHealth) << Case.Label;
        Target->Destroy();
    }
}

// ---- Flashing

TEST_F(DamageResponsesTest, BlinkFromDamageFlashesTheHitCombatantOnEveryHit)
{
    AActor* Combatant = Defender->HitBoxOwner;
    // Created on the combatant actor and not on the hurt box, since the response looks for the
    // component on the actor that owns the hurt box.
    UDynamicMaterial* Flasher = NewObject<UDynamicMaterial>(Combatant);
    Flasher->RegisterComponent();
    // Without a material the write log checked at the end would stay empty, so the test stops here
    // if registering found none.
    ASSERT_NE(Flasher->mMaterial, nullptr);
    UClass* Blink = ResponseClass<UBlinkFromDamage>(TEXT("BP_Blink"),
                                                    [](UBlinkFromDamage* D)
                                                    {
                                                        // Checks the inherited default while the class is
                                                        // being built. Pattern is not set below, so the
                                                        // change started by the hit has to carry this same
                                                        // value.
                                                        EXPECT_EQ(D->Pattern, EChangeCurve::CC_Line);
                                                        D->MaterialScalarName = FName(TEXT("Flash"));
                                                        D->Time = 0.5f;
                                                        D->Repetitions = 1;
                                                        D->StartIncreasing = true;
                                                    });
    Give(Defender, Blink, ECombatEventType::AttackTaken);
    // The write log is shared by all dynamic materials, so it is emptied to leave just the writes
    // caused by the two hits.
    UMaterialInstanceDynamic::ClearWriteLog();
    Defender->TakeAttack(AttackerBox());
    // Must be an assert: the next line takes a reference to element 0.
    ASSERT_EQ(Flasher->GetRunningChanges().Num(), 1);
    const FScalarChange& Change = Flasher->GetRunningChanges()[0];
    EXPECT_EQ(Change.mName, FName(TEXT("Flash")));
    EXPECT_EQ(Change.mPattern, EChangeCurve::CC_Line);
    EXPECT_FLOAT_EQ(Change.mTime, 0.5f);
    EXPECT_EQ(Change.mRepsLeft, 1);
    EXPECT_TRUE(Change.mIncreasing);
    // Two steps of 0.25 cover the whole 0.5 seconds of the single repetition, after which the
    // change is removed. The reference Change must not be used from here on.
    Step(2, 0.25f);
    EXPECT_TRUE(Flasher->GetRunningChanges().IsEmpty());
    // The default line finishes, so a later hit flashes again.
    Defender->TakeAttack(AttackerBox());
    EXPECT_EQ(Flasher->GetRunningChanges().Num(), 1);
    Step(2, 0.25f);
    std::vector<float> Values;
    for (const FMaterialParameterWrite& Write : UMaterialInstanceDynamic::GetWriteLog())
        Values.push_back(Write.Value);
    // Each flash rises in a line from 0: 0.5 at half time and 1 at the end. Two hits give the same
    // pair twice, so the second flash started from the beginning.
    EXPECT_EQ(Values, (std::vector<float>{0.5f, 1.f, 0.5f, 1.f}));
}

TEST_F(DamageResponsesTest, BlinkFromDamageNeedsABoxAHurtBoxAnOwnerAndTheComponent)
{
    UClass* Blink = ResponseClass<UBlinkFromDamage>(TEXT("BP_BlinkNeeds"), [](UBlinkFromDamage* D)
                                                    { D->MaterialScalarName = FName(TEXT("Flash")); });
    // Made directly and called by hand, so that each call can leave out one thing the response
    // needs without a queue in between.
    UBlinkFromDamage* Response = NewObject<UBlinkFromDamage>(Defender, Blink);
    ABaseAttackBox* Box = AttackerBox();
    // No flashing component yet.
    Response->Respond(MakeEvent<UCombatEventAttackTaken>(Box, Defender), Defender);
    // Added only after the first call, which therefore ran without a component. From here on a
    // flash started by mistake would show up as a running change.
    UDynamicMaterial* Flasher = NewObject<UDynamicMaterial>(Defender->HitBoxOwner);
    Flasher->RegisterComponent();
    // This hurt box belongs to no combatant, so there is no actor on which to look for the
    // component.
    ABaseHurtBox* Orphan = SpawnHurtBox(FVector(0, 5000, 0));
    Response->Respond(MakeEvent<UCombatEventAttackTaken>(nullptr, Defender), Defender);
    Response->Respond(MakeEvent<UCombatEventAttackTaken>(Box, nullptr), Defender);
    Response->Respond(MakeEvent<UCombatEventAttackTaken>(Box, Orphan), Orphan);
    Response->Respond(nullptr, Defender);
    EXPECT_TRUE(Flasher->GetRunningChanges().IsEmpty());
    // The event's hurt box decides whose combatant flashes, not the owner passed in.
    Response->Respond(MakeEvent<UCombatEventAttackTaken>(Box, Defender), Orphan);
    EXPECT_EQ(Flasher->GetRunningChanges().Num(), 1);
}

// ---- Blocking

class BlockTest : public DamageResponsesTest
{
protected:
    void SetUp() override
    {
        DamageResponsesTest::SetUp();
        // The name matters: BlockSounds builds its strings from it, and a test expects them to
        // begin with "Play_Block".
        BlockSound = NewObject<UAkAudioEvent>(nullptr, nullptr, FName(TEXT("Play_Block")));
        BlockSound->AddToRoot();
        std::vector<std::string>* Log = &BlockedBy;
        // An attack box that writes down who blocked it. Entries hold the blocker's name, or
        // "none" for a null blocker, so tests can check both the number of calls and the argument.
        RecordsBlocks = FScriptClassBuilder(TEXT("BP_RecordsBlocks"), AttackBoxClass)
                            .Override(TEXT("OnBlocked"), [Log](ABaseAttackBox*, ABaseHurtBox* By)
                                      { Log->push_back(By ? By->GetName().ToUtf8() : "none"); })
                            .Build();
        // The attacker's own queue records what reaches it.
        Give(Attacker, Recorder);
    }
    // Makes a UBlock class whose added effect is itself the recorder, so an effect that joins the
    // attacker's queue shows up as one more record per event. Exempt lists the box classes whose
    // attacker gets no effect.
    UClass* BlockClass(float StunTime, bool bSound, TArray<TSubclassOf<ABaseAttackBox>> Exempt = {})
    {
        // Local copies, so that the lambda below captures plain pointers by value and not the
        // fixture.
        UClass* ToAdd = Recorder;
        UAkAudioEvent* Sound = bSound ? BlockSound : nullptr;
        return ResponseClass<UBlock>(TEXT("BP_Block"),
                                     [=](UBlock* D)
                                     {
                                         D->StunTime = StunTime;
                                         D->EffectToAddToDefender = EffectWith(ToAdd);
                                         D->BlockSoundEvent = Sound;
                                         D->DoNotAddEffectTo = Exempt;
                                     });
    }
    // Keeps only sounds posted at a location and writes each as name and place in one string. The
    // call log is shared, so a test clears it before the step it wants to observe.
    std::vector<std::string> BlockSounds() const
    {
        std::vector<std::string> Out;
        for (const FAkSoundCall& Call : FAkAudioDevice::GetCallLog())
            if (Call.Type == EAkCallType::PostEventAtLocation)
                Out.push_back(Call.EventName.ToUtf8() + " at " + Call.Location.ToString().ToUtf8());
        return Out;
    }

    UAkAudioEvent* BlockSound = nullptr;
    UClass* RecordsBlocks = nullptr;
    std::vector<std::string> BlockedBy;
};

TEST_F(BlockTest, TheBlockActionSwitchesTheHurtBoxToBlockingAndBackThenEnds)
{
    // No filter here: the same response has to hear the action start, the attack being blocked and
    // the action end.
    Give(Defender, BlockClass(1.f, false));
    // A value other than zero makes a reset of the clock visible.
    Defender->TimeSinceHitboxSwitch = 3.f;
    FAttackCreationDataGroup Group;
    Group.ActionType = EActionType::AT_Block;
    FAttackCreationData Entry;
    Entry.LookupClass = AttackBoxClass;
    Group.AttackCreationData.Add(Entry);
    // The return value counts the attacks started, and the group has one entry. No time passes in
    // this test, so the clock set above has no reason to move.
    ASSERT_EQ(Defender->StartAttacks(Group, 0.f), 1);
    EXPECT_EQ(Defender->HitBoxType, EHitBoxType::DEF_Block);
    EXPECT_FLOAT_EQ(Defender->TimeSinceHitboxSwitch, 3.f) << "written directly, the perfect-block clock runs on";
    // Blocking an attack while the action lasts.
    ABaseAttackBox* Box = AttackerBox();
    // Goes through the overlap and not through BlockAttack, so the hurt box has to pick blocking
    // by its own type. The box's 10 points then come off block juice, 100 to 90, and health is not
    // touched.
    Defender->OnBeginOverlap(Box);
    EXPECT_FLOAT_EQ(Block(Defender), 90.f);
    EXPECT_FLOAT_EQ(Health(Defender), 100.f);
    // The action's box ends: back to damageable, and the block's effect is gone.
    EXPECT_TRUE(Defender->EndAllAttacks(true));
    EXPECT_EQ(Defender->HitBoxType, EHitBoxType::DEF_Damageable);
    EXPECT_TRUE(Defender->EffectQueue.Effects.IsEmpty());
}

TEST_F(BlockTest, ABlockedAttackerIsStunnedGivenTheEffectAndToldItWasHit)
{
    Give(Defender, BlockClass(2.f, true), ECombatEventType::AttackBlocked);
    ABaseAttackBox* Box = AttackerBox(RecordsBlocks);
    // Moved to a spot that neither combatant occupies, so the sound's location can only have come
    // from the box.
    Box->SetActorLocation(FVector(150, 20, 0));
    // A value that differs from the stun time of 2, so a stun that also covered regeneration would
    // be noticed.
    Attacker->HurtBoxStats.CharacterCapabilities.Can_Regen.TimeTillRestrictionEnds = 0.5f;
    FAkAudioDevice::ClearCallLog();
    // Emptied so that the records counted below all come from the block.
    Records.clear();
    Defender->BlockAttack(Box);

    // A reference to the live capabilities, so it shows the state after the block. No step
    // follows, hence the times still read exactly 2.
    const FStatusEffect& Stunned = Attacker->HurtBoxStats.CharacterCapabilities;
    for (const FRestriction* R :
         {&Stunned.Can_Move, &Stunned.Can_Interact, &Stunned.Can_UseItems, &Stunned.Can_Attack, &Stunned.Can_Block})
        EXPECT_FLOAT_EQ(R->TimeTillRestrictionEnds, 2.f);
    EXPECT_FLOAT_EQ(Stunned.Can_Regen.TimeTillRestrictionEnds, 0.5f) << "regeneration is not part of the stun";
    ASSERT_EQ(Attacker->EffectQueue.Effects.Num(), 2) << "the block's effect joined the attacker's queue";
    // The fresh AttackTaken reached both the attacker's recorder and the effect just added, with the attacker as
    // hurt box and owner.
    const std::vector<FRespondRecord> Taken = RecordsOf(ECombatEventType::AttackTaken);
    // Two effects of the attacker record, the one given in SetUp and the one just added, so a
    // single event leaves two entries. This also shows that the effect joins the queue before the
    // event is sent.
    ASSERT_EQ(Taken.size(), 2u);
    for (const FRespondRecord& Record : Taken)
    {
        EXPECT_EQ(Record.EventClass, UCombatEventAttackTaken::StaticClass());
        EXPECT_EQ(Record.AttackBox, Box);
        EXPECT_EQ(Record.HurtBox, Attacker);
        EXPECT_EQ(Record.Owner, Attacker);
    }
    // The box carries 10 points of damage, so an attack really taken would have left 90.
    EXPECT_FLOAT_EQ(Health(Attacker), 100.f) << "told of a hit, not hurt";
    EXPECT_EQ(BlockedBy, (std::vector<std::string>{Defender->GetName().ToUtf8()}));
    EXPECT_EQ(BlockSounds(), (std::vector<std::string>{"Play_Block at " + FVector(150, 20, 0).ToString().ToUtf8()}));
}

TEST_F(BlockTest, AnExemptBoxStillStunsSignalsAndSoundsButAddsNoEffect)
{
    struct FCase
    {
        const char* Label;
        TArray<TSubclassOf<ABaseAttackBox>> Exempt;
        bool bAdds;
    };
    // An entry exempts the box when it is the box's class or one of its bases. The last list has
    // nothing that matches, and its null and hurt box entries are passed over, so the effect is
    // added.
    const FCase Cases[] = {
        {"its own class", {RecordsBlocks}, false},
        {"a base class", {ABaseAttackBox::StaticClass()}, false},
        {"unrelated, null and non-box entries", {VariableAttackBoxClass, nullptr, HurtBoxA}, true},
    };
    for (const FCase& Case : Cases)
    {
        // The blocker is new for each case, but the attacker stays the same, so its stun and its
        // effects carry over unless handled below.
        ABaseHurtBox* Blocker = SpawnHurtBox(FVector(0, 5000, 0));
        Give(Blocker, BlockClass(1.f, true, Case.Exempt));
        // Lifts the previous case's stun, so that Can_Move turning false below is the work of this
        // block.
        Attacker->HurtBoxStats.CharacterCapabilities = FStatusEffect();
        // Counted per case, because an effect added to the attacker is permanent and remains for
        // the cases that follow.
        const int32 EffectsBefore = Attacker->EffectQueue.Effects.Num();
        ABaseAttackBox* Box = AttackerBox(RecordsBlocks);
        Records.clear();
        BlockedBy.clear();
        FAkAudioDevice::ClearCallLog();
        Blocker->BlockAttack(Box);
        EXPECT_FALSE(Attacker->Can_Move()) << Case.Label;
        EXPECT_EQ(Attacker->EffectQueue.Effects.Num(), EffectsBefore + (Case.bAdds ? 1 : 0)) << Case.Label;
        // One record comes from the recorder given in SetUp and a second from the added effect.
        // The figures hold because the one case that adds an effect comes last; a case placed
        // after it would find one more recorder on the attacker.
        EXPECT_EQ(RecordsOf(ECombatEventType::AttackTaken).size(), Case.bAdds ? 2u : 1u) << Case.Label;
        EXPECT_EQ(BlockedBy.size(), 1u) << Case.Label;
        EXPECT_EQ(BlockSounds().size(), 1u) << Case.Label;
        Blocker->Destroy();
    }
}

TEST_F(BlockTest, WithoutAnAttackerOrASoundOnlyWhatRemainsHappens)
{
    Give(Defender, BlockClass(1.f, false));
    // Spawned with no attacker, so there is nobody to stun, to give the effect to or to tell of a
    // hit.
    ABaseAttackBox* Loose = SpawnAttackBox(FVector(200, 0, 0), nullptr, RecordsBlocks);
    FAkAudioDevice::ClearCallLog();
    Defender->BlockAttack(Loose);
    EXPECT_EQ(BlockedBy.size(), 1u) << "OnBlocked is raised without an attacker";
    EXPECT_TRUE(BlockSounds().empty()) << "no sound event, no post";
    // The attacker did not throw this box, so it must not be stunned in place of the missing one.
    EXPECT_TRUE(Attacker->Can_Move());
    // An AttackBlocked event without an attack box does nothing at all.
    BlockedBy.clear();
    // Sent straight to the queue, since BlockAttack would supply an attack box.
    Defender->EffectQueue.RedirectEvent(MakeEvent<UCombatEventAttackBlocked>(nullptr, Defender), Defender);
    EXPECT_TRUE(BlockedBy.empty());
    // Other types are ignored: the hurt box keeps its type and the effect goes on.
    Defender->EffectQueue.RedirectEvent(MakeEvent<UCombatEventAttackTaken>(Loose, Defender), Defender);
    Defender->EffectQueue.RedirectEvent(MakeEvent<UCombatEventEffectStarted>(Loose, Defender), Defender);
    // The block responds to AttackStarted, not to EffectStarted, so merely gaining the effect does
    // not put the hurt box into blocking.
    EXPECT_EQ(Defender->HitBoxType, EHitBoxType::DEF_Damageable);
    EXPECT_EQ(Defender->EffectQueue.Effects.Num(), 1);
    EXPECT_TRUE(BlockedBy.empty());
}

TEST_F(BlockTest, AttackEndedEndsTheEffectEvenWithoutAHurtBox)
{
    Give(Defender, BlockClass(1.f, false));
    // Set by hand because no action was started; it stands for a hurt box in the middle of a
    // block.
    Defender->HitBoxType = EHitBoxType::DEF_Block;
    // The owner is passed but the event names no hurt box. Ending the effect needs only the queue,
    // while switching the type back goes by the event's hurt box.
    Defender->EffectQueue.RedirectEvent(MakeEvent<UCombatEventAttackEnded>(AttackerBox(), nullptr), Defender);
    EXPECT_TRUE(Defender->EffectQueue.Effects.IsEmpty());
    EXPECT_EQ(Defender->HitBoxType, EHitBoxType::DEF_Block) << "no hurt box to switch back";
    // Outside any effect there is nothing to end, and nothing breaks.
    UBlock* Direct = NewObject<UBlock>(Defender, BlockClass(1.f, false));
    Direct->Respond(MakeEvent<UCombatEventAttackEnded>(nullptr, Defender), Defender);
    EXPECT_EQ(Defender->HitBoxType, EHitBoxType::DEF_Damageable);
    // A null event is simply ignored; the call passes if it returns.
    Direct->Respond(nullptr, Defender);
}

// ---- Restrictions

TEST_F(DamageResponsesTest, ChangeRestrictionsMergesThenLiftsTheForcedOnes)
{
    // ChangeMove is the time the response tries to merge into movement, and bForceMove says
    // whether movement is lifted afterwards. MoveAfter and AttackAfter are the times left, with -1
    // for a lifted restriction.
    struct FCase
    {
        const char* Label;
        bool bForceMove;
        float ChangeMove;
        bool bCanBeDisabled;
        float MoveAfter;
        float AttackAfter;
    };
    // All times start at 5. Merging keeps the longer one, so a change of 2 leaves 5 and a change
    // of 8 gives 8. With CanBeDisabled false the merge is skipped and 5 stays, yet attack still
    // drops to -1, since the forced lifting comes after the merge and does not look at that flag.
    const FCase Cases[] = {
        {"defaults lift the five", true, 0.f, true, -1.f, -1.f},
        {"move not forced keeps the longer time", false, 2.f, true, 5.f, -1.f},
        {"move not forced, a longer change", false, 8.f, true, 8.f, -1.f},
        {"frozen capabilities take no merge but are still lifted", false, 8.f, false, 5.f, -1.f},
    };
    for (const FCase& Case : Cases)
    {
        const FCase C = Case;
        UClass* Response = ResponseClass<UChangeRestrictions>(TEXT("BP_Restrict"),
                                                              [C](UChangeRestrictions* D)
                                                              {
                                                                  D->Force_Can_Move = C.bForceMove;
                                                                  D->ChangeAmount.Can_Move.TimeTillRestrictionEnds =
                                                                      C.ChangeMove;
                                                              });
        // Refers to the defender's live state, which all cases share. Every time and the flag are
        // therefore set again at the start of each round.
        FStatusEffect& Capabilities = Defender->HurtBoxStats.CharacterCapabilities;
        for (FRestriction* R : {&Capabilities.Can_Move, &Capabilities.Can_Interact, &Capabilities.Can_UseItems,
                                &Capabilities.Can_Attack, &Capabilities.Can_Block, &Capabilities.Can_Regen})
            R->TimeTillRestrictionEnds = 5.f;
        Capabilities.CanBeDisabled = Case.bCanBeDisabled;
        // The event is null because the response needs only its owner, which has to be a hurt box.
        NewObject<UChangeRestrictions>(Defender, Response)->Respond(nullptr, Defender);
        EXPECT_FLOAT_EQ(Capabilities.Can_Move.TimeTillRestrictionEnds, Case.MoveAfter) << Case.Label;
        EXPECT_FLOAT_EQ(Capabilities.Can_Attack.TimeTillRestrictionEnds, Case.AttackAfter) << Case.Label;
        EXPECT_FLOAT_EQ(Capabilities.Can_Interact.TimeTillRestrictionEnds, -1.f) << Case.Label;
        EXPECT_FLOAT_EQ(Capabilities.Can_UseItems.TimeTillRestrictionEnds, -1.f) << Case.Label;
        EXPECT_FLOAT_EQ(Capabilities.Can_Block.TimeTillRestrictionEnds, -1.f) << Case.Label;
        EXPECT_FLOAT_EQ(Capabilities.Can_Regen.TimeTillRestrictionEnds, 5.f) << Case.Label << ": never forced";
    }
}

TEST_F(DamageResponsesTest, AnUnforcedRestrictionHoldsForItsTime)
{
    // Only movement is exempt from being lifted. The other forced restrictions keep their
    // defaults, which is why attacking is still possible right after the hit.
    UClass* Response = ResponseClass<UChangeRestrictions>(TEXT("BP_Root"),
                                                          [](UChangeRestrictions* D)
                                                          {
                                                              D->Force_Can_Move = false;
                                                              D->ChangeAmount.Can_Move.TimeTillRestrictionEnds = 2.f;
                                                          });
    Give(Defender, Response, ECombatEventType::AttackTaken);
    Defender->TakeAttack(AttackerBox());
    EXPECT_FALSE(Defender->Can_Move());
    EXPECT_TRUE(Defender->Can_Attack());
    // 19 steps of 0.1 make 1.9 seconds, just short of the 2, and the two steps after the check
    // reach 2.1. Testing on either side avoids depending on how the sum rounds at exactly 2.
    Step(19, 0.1f);
    EXPECT_FALSE(Defender->Can_Move());
    Step(2, 0.1f);
    EXPECT_TRUE(Defender->Can_Move());
    // An owner that is not a hurt box is left alone.
    NewObject<UChangeRestrictions>(Defender, Response)->Respond(nullptr, Defender->HitBoxOwner);
    EXPECT_TRUE(Defender->Can_Move());
}

// ---- Spawning

TEST_F(DamageResponsesTest, CreateActorAtEachReference)
{
    // A class of its own, so a spawned actor can be recognised by comparing classes.
    UClass* Spawned = FScriptClassBuilder(TEXT("BP_Spawned"), AHitBoxTestCombatant::StaticClass()).Build();
    // The defender's hurt box sits 20 above its combatant, so the two references differ.
    Defender->GetRootComponent()->SetRelativeLocation(FVector(0, 0, 20));
    ABaseAttackBox* Box = AttackerBox();
    struct FCase
    {
        EOffsetFromWho Who;
        bool bOriented;
        FVector Location;
        FRotator Rotation;
    };
    // The offset is (10, 0, 0). At the attacker, x 300 with yaw 180, a fixed offset gives 310 and
    // an oriented one 290. The attack box at 200 has no yaw, so both give 210. At yaw 90 the
    // oriented offset points along y, and the hurt box rows keep their height of 20. The rotation
    // is that of the reference in every row.
    const FCase Cases[] = {
        {EOffsetFromWho::Attacker, false, FVector(310, 0, 0), FRotator(0, 180, 0)},
        {EOffsetFromWho::Attacker, true, FVector(290, 0, 0), FRotator(0, 180, 0)},
        {EOffsetFromWho::AttackBox, false, FVector(210, 0, 0), FRotator(0, 0, 0)},
        {EOffsetFromWho::AttackBox, true, FVector(210, 0, 0), FRotator(0, 0, 0)},
        {EOffsetFromWho::Defender, false, FVector(10, 0, 0), FRotator(0, 90, 0)},
        {EOffsetFromWho::Defender, true, FVector(0, 10, 0), FRotator(0, 90, 0)},
        {EOffsetFromWho::HurtBox, false, FVector(10, 0, 20), FRotator(0, 90, 0)},
        {EOffsetFromWho::HurtBox, true, FVector(0, 10, 20), FRotator(0, 90, 0)},
    };
    // A typed null to compare with: the spawned actor is expected to have no instigator.
    APawn* Instigator = nullptr;
    for (const FCase& Case : Cases)
    {
        const FCase C = Case;
        UClass* Response = ResponseClass<UCreateActor>(TEXT("BP_Create"),
                                                       [C, Spawned](UCreateActor* D)
                                                       {
                                                           D->WhoToOffsetFrom = C.Who;
                                                           D->OffsetIsOrientedRelative = C.bOriented;
                                                           D->Offset = FVector(10, 0, 0);
                                                           D->ActorToCreate = Spawned;
                                                       });
        UCreateActor* Create = NewObject<UCreateActor>(Defender, Response);
        // The same event and owner serve every case, so the differences in the result come from
        // the settings alone.
        Create->Respond(MakeEvent<UCombatEventAttackTaken>(Box, Defender), Defender);
        const std::string Label =
            "reference " + std::to_string(static_cast<int>(C.Who)) + (C.bOriented ? " oriented" : " fixed");
        // Takes the newest actor of the world. The assert on its class stops the test if nothing
        // was spawned and the last entry is some other actor.
        AActor* Made = World->GetActorList().Last();
        ASSERT_EQ(Made->GetClass(), Spawned) << Label;
        EXPECT_TRUE(Made->GetActorLocation().Equals(Case.Location, Tolerance))
            << Label << ": " << Made->GetActorLocation().ToString().ToUtf8();
        EXPECT_TRUE(Made->GetActorRotation().Equals(Case.Rotation, Tolerance)) << Label;
        // The owner is the hurt box that holds the response, whichever reference the location was
        // taken from.
        EXPECT_EQ(Made->GetOwner(), Defender) << Label;
        EXPECT_EQ(Made->GetInstigator(), Instigator) << Label;
        EXPECT_TRUE(Create->Offset.Equals(FVector(10, 0, 0))) << Label << ": the setting is not turned";
    }
}

TEST_F(DamageResponsesTest, CreateActorTurnsTheOffsetEachTimeWithoutKeepingIt)
{
    UClass* Spawned = FScriptClassBuilder(TEXT("BP_Spawned"), AHitBoxTestCombatant::StaticClass()).Build();
    UClass* Response = ResponseClass<UCreateActor>(TEXT("BP_CreateTurned"),
                                                   [Spawned](UCreateActor* D)
                                                   {
                                                       D->WhoToOffsetFrom = EOffsetFromWho::AttackBox;
                                                       D->OffsetIsOrientedRelative = true;
                                                       D->Offset = FVector(100, 0, 0);
                                                       D->ActorToCreate = Spawned;
                                                   });
    Give(Defender, Response, ECombatEventType::AttackTaken);
    ABaseAttackBox* Box = AttackerBox();
    // With yaw 90 the offset (100, 0, 0) turns into (0, 100, 0), so from the box at (200, 0, 0)
    // the actor lands at (200, 100, 0).
    Box->SetActorRotation(FRotator(0, 90, 0));
    Defender->TakeAttack(Box);
    // The same response object runs a second time. Had it stored the turned offset, this hit would
    // turn it once more to (-100, 0, 0) and place the actor at (100, 0, 0).
    Defender->TakeAttack(Box);
    std::vector<AActor*> Made;
    for (AActor* Actor : World->GetActorList())
        if (Actor->GetClass() == Spawned)
            Made.push_back(Actor);
    ASSERT_EQ(Made.size(), 2u);
    for (AActor* Actor : Made)
        EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(200, 100, 0), Tolerance))
            << Actor->GetActorLocation().ToString().ToUtf8();
}

TEST_F(DamageResponsesTest, CreateActorStopsWhenItsReferenceIsMissing)
{
    UClass* Spawned = FScriptClassBuilder(TEXT("BP_Spawned"), AHitBoxTestCombatant::StaticClass()).Build();
    // Makes a response that varies only in its reference and in the class to spawn. It always
    // belongs to Defender; the owner handed to Respond is what the calls below change.
    auto CreateFrom = [&](EOffsetFromWho Who, UClass* ToCreate)
    {
        UClass* Response = ResponseClass<UCreateActor>(TEXT("BP_CreateMissing"),
                                                       [Who, ToCreate](UCreateActor* D)
                                                       {
                                                           D->WhoToOffsetFrom = Who;
                                                           D->ActorToCreate = ToCreate;
                                                       });
        return NewObject<UCreateActor>(Defender, Response);
    };
    ABaseAttackBox* Loose = SpawnAttackBox(FVector(200, 0, 0), nullptr); // no attacker, so no owner
    ABaseHurtBox* Orphan = SpawnHurtBox(FVector(0, 5000, 0));
    // Counted after the loose box and the orphan were spawned, so from here on only the responses
    // can raise the number.
    const int32 Before = World->GetActorCount();
    CreateFrom(EOffsetFromWho::Attacker, Spawned)
        ->Respond(MakeEvent<UCombatEventAttackTaken>(nullptr, Defender), Defender);
    CreateFrom(EOffsetFromWho::Attacker, Spawned)
        ->Respond(MakeEvent<UCombatEventAttackTaken>(Loose, Defender), Defender);
    CreateFrom(EOffsetFromWho::AttackBox, Spawned)
        ->Respond(MakeEvent<UCombatEventAttackTaken>(nullptr, Defender), Defender);
    // The Defender reference is the combatant behind the owning hurt box. Orphan has none, and in
    // the next call the owner is a combatant and not a hurt box, so neither yields a reference.
    CreateFrom(EOffsetFromWho::Defender, Spawned)->Respond(nullptr, Orphan);
    CreateFrom(EOffsetFromWho::Defender, Spawned)->Respond(nullptr, Defender->HitBoxOwner);
    // The reference is valid here and the class is at fault: first null, then a class that is not
    // an actor.
    CreateFrom(EOffsetFromWho::HurtBox, nullptr)->Respond(nullptr, Defender);
    CreateFrom(EOffsetFromWho::HurtBox, UCombatEffectResponseFunctor::StaticClass())->Respond(nullptr, Defender);
    // An owner made with NewObject is in no world, so there is nowhere to spawn.
    CreateFrom(EOffsetFromWho::HurtBox, Spawned)->Respond(nullptr, NewObject<AHitBoxTestCombatant>());
    CreateFrom(EOffsetFromWho::HurtBox, Spawned)->Respond(nullptr, nullptr);
    EXPECT_EQ(World->GetActorCount(), Before);
    // Any owner in a world serves as the reference for HurtBox, event or none.
    CreateFrom(EOffsetFromWho::HurtBox, Spawned)->Respond(nullptr, Orphan);
    EXPECT_EQ(World->GetActorCount(), Before + 1);
}

// ---- Damage

TEST_F(DamageResponsesTest, DamageEnemyFunctorHurtsOrKillsWhoeverHoldsTheEffect)
{
    struct FCase
    {
        const char* Label;
        bool bKill;
        float Damage;
        float HealthAfter;
    };
    // Killing sets health to 0 whatever the damage says: 15 alone would leave 85. Negative damage
    // is subtracted like any other, so -30 gives 130.
    for (const FCase& Case : {FCase{"damage", false, 15.f, 85.f}, FCase{"kill", true, 15.f, 0.f},
                              FCase{"negative damage heals past the maximum", false, -30.f, 130.f}})
    {
        const FCase C = Case;
        UClass* Response = ResponseClass<UDamageEnemyFunctor>(TEXT("BP_DamageEnemy"),
                                                              [C](UDamageEnemyFunctor* D)
                                                              {
                                                                  D->KillDefender = C.bKill;
                                                                  D->DamageToHealthJuice = C.Damage;
                                                              });
        // A new holder for each case, because the expected values count from 100 health.
        ABaseHurtBox* Holder = SpawnHurtBox(FVector(0, 5000, 0), HurtBoxA);
        NewObject<UDamageEnemyFunctor>(Holder, Response)->Respond(nullptr, Holder);
        EXPECT_FLOAT_EQ(Health(Holder), Case.HealthAfter) << Case.Label;
        EXPECT_FALSE(Holder->Dead) << Case.Label << ": death waits for the hurt box's own check";
        // An owner that is not a hurt box has no health to change. A second hit in the first case
        // would have left 70.
        NewObject<UDamageEnemyFunctor>(Holder, Response)->Respond(nullptr, Holder->HitBoxOwner);
        EXPECT_FLOAT_EQ(Health(Holder), Case.HealthAfter) << Case.Label;
    }
}

TEST_F(DamageResponsesTest, AKillingResponseLeadsToDeathAtTheNextCheck)
{
    UClass* Response =
        ResponseClass<UDamageEnemyFunctor>(TEXT("BP_Execute"), [](UDamageEnemyFunctor* D) { D->KillDefender = true; });
    // Filtered to AttackStarted, so health drops as soon as the attacker starts an action, with no
    // attack having landed.
    Give(Attacker, Response, ECombatEventType::AttackStarted);
    FAttackCreationDataGroup Group;
    FAttackCreationData Entry;
    Entry.LookupClass = AttackBoxClass;
    Group.AttackCreationData.Add(Entry);
    Attacker->StartAttacks(Group, 0.f); // the attacker's own action hurts the attacker
    EXPECT_FLOAT_EQ(Health(Attacker), 0.f);
    EXPECT_FALSE(Attacker->Dead);
    // Dead is set while the world steps, not when health is lowered, so one step lies between the
    // two checks.
    Step();
    EXPECT_TRUE(Attacker->Dead);
}

TEST_F(DamageResponsesTest, DealDamageToOwnerLowersHealthAndBlockWithoutClamping)
{
    UClass* Response = ResponseClass<UDealDamageToOwner>(TEXT("BP_Backlash"),
                                                         [](UDealDamageToOwner* D)
                                                         {
                                                             D->DamageToHealthJuice = 12.f;
                                                             D->DamageToBlockJuice = 70.f;
                                                         });
    UDealDamageToOwner* Backlash = NewObject<UDealDamageToOwner>(Defender, Response);
    Backlash->Respond(nullptr, Defender);
    // The event names the attacker as its hurt box while the owner is the defender, which shows
    // which of the two the response goes by.
    Backlash->Respond(MakeEvent<UCombatEventAttackTaken>(AttackerBox(), Attacker), Defender);
    // Two calls of 12 take health from 100 to 76. Two calls of 70 take block juice from 100 to
    // -40, so it is not held at zero.
    EXPECT_FLOAT_EQ(Health(Defender), 76.f);
    EXPECT_FLOAT_EQ(Block(Defender), -40.f);
    EXPECT_FLOAT_EQ(Health(Attacker), 100.f) << "only the owner";
    Backlash->Respond(nullptr, Defender->HitBoxOwner);
    EXPECT_FLOAT_EQ(Health(Defender), 76.f);
}

// ---- The thrown spear

class DarkSpearTest : public DamageResponsesTest
{
protected:
    void SetUp() override
    {
        DamageResponsesTest::SetUp();
        Spear =
            FScriptClassBuilder(TEXT("BP_DarkSpear"), AttackBoxClass)
                .Construction([](ABaseAttackBox* Self) { Self->CreateDefaultSubobject<ULifetime>(TEXT("Lifetime")); })
                .Build();
        // A subclass of the contact event. The response has to accept derived classes, since the
        // contacts these tests send are of this one.
        Contact = FScriptClassBuilder(TEXT("BP_Contact"), UCombatEventContact::StaticClass()).Build();
    }
    // The default arguments repeat the values that DefaultsMatchTheSpear expects of the class, so
    // the two belong together when one changes.
    UDarkSpearResponseFunctor* Response(float Scalar = 0.25f, float Delay = 0.f, float Maximum = 5.f)
    {
        UClass* Class = ResponseClass<UDarkSpearResponseFunctor>(TEXT("BP_SpearDamage"),
                                                                 [=](UDarkSpearResponseFunctor* D)
                                                                 {
                                                                     D->FlightTimeDamageScalar = Scalar;
                                                                     D->DelayBeforeDamageIncreases = Delay;
                                                                     D->MaximumDamageScalar = Maximum;
                                                                 });
        return NewObject<UDarkSpearResponseFunctor>(Defender, Class);
    }
    // Sets the flight time directly on the lifetime component and so needs no world steps. Works
    // only with the Spear class, whose construction adds that component; the result of the search
    // is not checked.
    ABaseAttackBox* Thrown(float Damage, float Flight)
    {
        ABaseAttackBox* Box = AttackerBox(Spear, Damage);
        Box->FindComponentByClass<ULifetime>()->ElapsedTime = Flight;
        return Box;
    }
    UCombatEvent* ContactWith(ABaseAttackBox* Box) { return MakeEvent<UCombatEventContact>(Box, Defender, Contact); }

    UClass* Spear = nullptr;
    UClass* Contact = nullptr;
};

TEST_F(DarkSpearTest, DefaultsMatchTheSpear)
{
    // Reads the class's default object, so the numbers are the built-in ones and not those that
    // Response sets.
    const UDarkSpearResponseFunctor* Defaults =
        static_cast<const UDarkSpearResponseFunctor*>(UDarkSpearResponseFunctor::StaticClass()->GetDefaultObject());
    EXPECT_FLOAT_EQ(Defaults->FlightTimeDamageScalar, 0.25f);
    EXPECT_FLOAT_EQ(Defaults->DelayBeforeDamageIncreases, 0.f);
    EXPECT_FLOAT_EQ(Defaults->MaximumDamageScalar, 5.f);
}

TEST_F(DarkSpearTest, DamageGrowsWithFlightTimeUpToTheCap)
{
    struct FCase
    {
        const char* Label;
        float Base;
        float Flight;
        float Delay;
        float Maximum;
        float Expected;
    };
    // Damage is the base times 1 plus 0.25 for each second beyond the delay: 10 after 2 seconds
    // gives 15, and so does 4 seconds with a delay of 2. The cap is the base times Maximum, 50 at
    // a factor of 5. A cap below the base wins, giving 5, while a negative base stays at -10 where
    // the formula would give -15.
    const FCase Cases[] = {
        {"two seconds", 10.f, 2.f, 0.f, 5.f, 15.f},
        {"capped", 10.f, 100.f, 0.f, 5.f, 50.f},
        {"just thrown", 10.f, 0.f, 0.f, 5.f, 10.f},
        {"within the delay", 10.f, 1.f, 2.f, 5.f, 10.f},
        {"after the delay", 10.f, 4.f, 2.f, 5.f, 15.f},
        {"a cap below the base", 10.f, 2.f, 0.f, 0.5f, 5.f},
        {"a negative base never sinks below itself", -10.f, 2.f, 0.f, 5.f, -10.f},
    };
    for (const FCase& Case : Cases)
    {
        ABaseAttackBox* Box = Thrown(Case.Base, Case.Flight);
        // The response writes the result back to the box, which is why the check reads the box's
        // damage.
        Response(0.25f, Case.Delay, Case.Maximum)->Respond(ContactWith(Box), Defender);
        EXPECT_FLOAT_EQ(Box->DamageToHealthJuice, Case.Expected) << Case.Label;
    }
}

TEST_F(DarkSpearTest, EachContactCompoundsOnTheCurrentDamage)
{
    ABaseAttackBox* Box = Thrown(10.f, 2.f);
    UDarkSpearResponseFunctor* Grow = Response();
    Grow->Respond(ContactWith(Box), Defender);
    // The flight time is still 2, so both contacts multiply by 1.5, the second one starting from
    // the raised damage: 10, 15, 22.5.
    Grow->Respond(ContactWith(Box), Defender);
    EXPECT_FLOAT_EQ(Box->DamageToHealthJuice, 22.5f);
}

TEST_F(DarkSpearTest, OnlyContactEventsOnBoxesWithALifetime)
{
    UDarkSpearResponseFunctor* Grow = Response();
    ABaseAttackBox* Box = Thrown(10.f, 2.f);
    // This box has a lifetime and 2 seconds of flight, so a response that ignored the event's
    // class would have raised it to 15.
    Grow->Respond(MakeEvent<UCombatEventAttackTaken>(Box, Defender), Defender);
    Grow->Respond(nullptr, Defender);
    EXPECT_FLOAT_EQ(Box->DamageToHealthJuice, 10.f);
    // A box of the plain class has no lifetime component, so there is no flight time to read and
    // its damage stays.
    ABaseAttackBox* Plain = AttackerBox(nullptr, 10.f);
    Grow->Respond(ContactWith(Plain), Defender);
    Grow->Respond(ContactWith(nullptr), Defender);
    EXPECT_FLOAT_EQ(Plain->DamageToHealthJuice, 10.f);
}

TEST_F(DarkSpearTest, AFlyingSpearGainsDamageAsItFlies)
{
    ABaseAttackBox* Box = AttackerBox(Spear, 10.f);
    // 120 steps of 1/60 make 2 seconds, this time counted by the component itself. The box has to
    // be spawned before them.
    Step(120, 1.f / 60.f);
    Response()->Respond(ContactWith(Box), Defender);
    // Looser than the other checks because the time is a sum of many rounded steps. It is still
    // tight enough to notice a lost step, which would change the damage by about 0.04.
    EXPECT_NEAR(Box->DamageToHealthJuice, 15.f, 1e-2f);
}
