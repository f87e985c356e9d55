// Taking, blocking, dying and coming back.
#include "HitBoxTestTypes.h"

#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "UObject/UObjectIterator.h"

#include <limits>

// Order is checked through one shared log: the spy records the broadcasts of the boxes it watches,
// and the scripted Death writes its own line into the same list. Any change in the sequence of
// hit, kill, death, Death event and taken fails the single comparison.
TEST_F(HitBoxFixture, KillingHitBroadcastsInOrderAndDestroysOwnerAndBox)
{
    // A local copy of the pointer lets the lambda below capture it by value.
    UHitBoxSpy* Log = Spy;
    UClass* Recording = FScriptClassBuilder(TEXT("BP_RecordingDeath"), HurtBoxB)
                            .Override(TEXT("Death"),
                                      [Log](ABaseHurtBox* Self)
                                      {
                                          Log->Log.push_back("Death event");
                                          // The override replaces the native death, so the native
                                          // body has to be called by hand. Without this call the
                                          // victim would survive, as the empty overrides in the
                                          // later tests show.
                                          Self->Death_Implementation();
                                      })
                            .Build();
    AHitBoxTestCombatant* Owner = World->SpawnActor<AHitBoxTestCombatant>(FVector(0, 0, 0), FRotator::ZeroRotator);
    ABaseHurtBox* Victim =
        ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(Owner, Recording, EAttachLocation::SnapToTarget);
    ASSERT_TRUE(Victim);
    Victim->HurtBoxStats.HealthJuice.Current = 20.f;
    ABaseHurtBox* Attacker = SpawnHurtBox(FVector(900, 0, 0), HurtBoxA);
    // Both sides are watched before the hit because the expected log holds the victim's death as
    // well as the attacker's news of the hit.
    Spy->Watch(Victim);
    Spy->Watch(Attacker);
    ABaseAttackBox* Box = SpawnAttackBox(FVector(900, 0, 0), Attacker);
    Box->DamageToHealthJuice = 30.f;
    Victim->TakeAttack(Box);
    // 20 - 30 = -10: health is not clamped at zero. The destroyed box can still be read here
    // because its memory stays until garbage collection.
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, -10.f);
    const std::string B = Box->GetName().ToUtf8(), V = Victim->GetName().ToUtf8();
    // The death is handled completely before "taken" goes out, so a listener to "taken" on the
    // attacker's side runs after the victim's Death event.
    EXPECT_EQ(Spy->Log, (std::vector<std::string>{"hit " + B + " " + V, "kill " + B + " " + V, "death " + V,
                                                  "Death event", "taken " + B}));
    EXPECT_TRUE(Victim->Dead);
    EXPECT_FALSE(IsValid(Victim));
    // Death reaches the owning combatant too, not just the box attached to it.
    EXPECT_FALSE(IsValid(Owner));
    EXPECT_FLOAT_EQ(Box->DamageToHealthJuice, 30.f);
}

TEST_F(HitBoxFixture, SurvivorOfAScriptedDeathKeepsTakingHits)
{
    // An empty Death skips the native one, so nothing destroys the box and it can be hit again
    // while dead.
    UClass* Survivor =
        FScriptClassBuilder(TEXT("BP_Survivor"), HurtBoxB).Override(TEXT("Death"), [](ABaseHurtBox*) {}).Build();
    ABaseHurtBox* Victim = SpawnHurtBox(FVector(0, 0, 0), Survivor);
    ABaseHurtBox* Attacker = SpawnHurtBox(FVector(900, 0, 0), HurtBoxA);
    Spy->Watch(Victim);
    Spy->Watch(Attacker);
    ABaseAttackBox* Box = SpawnAttackBox(FVector(900, 0, 0), Attacker);
    Box->DamageToHealthJuice = 150.f;
    Victim->TakeAttack(Box);
    // Stops the test here if the box is gone, since everything below dereferences it.
    ASSERT_TRUE(IsValid(Victim));
    EXPECT_TRUE(Victim->Dead);
    // Drops the lines of the first, killing hit so that the next comparison covers the second hit
    // alone.
    Spy->Log.clear();
    Victim->TakeAttack(Box);
    // Damage goes on past death: 100 - 150 = -50, then -50 - 150 = -200.
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, -200.f);
    const std::string B = Box->GetName().ToUtf8(), V = Victim->GetName().ToUtf8();
    // No kill and no second death; the attacker still hears of the hit.
    EXPECT_EQ(Spy->Log, (std::vector<std::string>{"hit " + B + " " + V, "taken " + B}));
    // Regeneration alone never clears Dead.
    Victim->HurtBoxStats.HealthJuice.Current = 50.f;
    // Health is checked while ticking, as DefaultHealthDiesOnTheFirstTick shows, so a few ticks
    // give that check its chance to touch the flag.
    Step(3);
    EXPECT_TRUE(Victim->Dead);
}

TEST_F(HitBoxFixture, DamageMultiplierScalesOneHitAndIsPutBack)
{
    ABaseHurtBox* Victim = SpawnHurtBox(FVector(0, 0, 0));
    // There is no attacker behind this box, so taking and blocking must both work without one.
    ABaseAttackBox* Box = SpawnAttackBox(FVector(900, 0, 0), nullptr);
    Box->ChargedParameters.DamageMultiplier = 2.f;
    Victim->TakeAttack(Box);
    // The base damage of 10 is doubled for this hit: 100 - 2 * 10 = 80.
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 80.f);
    // The box's own damage must read 10 again after the hit. If the scaled 20 stayed behind, the
    // next hit would scale it once more and deal 40.
    EXPECT_FLOAT_EQ(Box->DamageToHealthJuice, 10.f);
    // Two blocks in a row show that the scaling does not pile up: 100 - 20 - 20 = 60, where a
    // leftover 20 would have made the second block cost 40.
    Victim->BlockAttack(Box);
    Victim->BlockAttack(Box);
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.BlockJuice.Current, 60.f);
    EXPECT_FLOAT_EQ(Box->DamageToBlockJuice, 10.f);
    // A multiplier of 0 deals nothing and leaves the box's damage as it was, not NaN.
    Box->ChargedParameters.DamageMultiplier = 0.f;
    Victim->TakeAttack(Box);
    Victim->BlockAttack(Box);
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 80.f);
    EXPECT_FLOAT_EQ(Box->DamageToHealthJuice, 10.f);
    EXPECT_FLOAT_EQ(Box->DamageToBlockJuice, 10.f);
    // With the multiplier back at 1 the same box deals its plain 10 again, 80 - 10 = 70, so the
    // zero hit left no trace in it.
    Box->ChargedParameters.DamageMultiplier = 1.f;
    Victim->TakeAttack(Box);
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 70.f);
    // A null attack box is ignored by both calls. Returning without a crash is the whole check.
    Victim->TakeAttack(nullptr);
    Victim->BlockAttack(nullptr);
}

TEST_F(HitBoxFixture, HitDelaysRegenerationAndMergesLandedRestrictions)
{
    ABaseHurtBox* Victim = SpawnHurtBox(FVector(0, 0, 0));
    Victim->HurtBoxStats.HealthJuice.RegenRate = 10.f;
    ABaseAttackBox* Box = SpawnAttackBox(FVector(900, 0, 0), nullptr);
    // Only movement is restricted, for one second, so that the checks below can tell a merged
    // restriction from a blanket one.
    Box->HitLandedEffect.Can_Move.TimeTillRestrictionEnds = 1.f;
    Victim->TakeAttack(Box);
    // The restriction holds as soon as TakeAttack returns, before any tick.
    EXPECT_FALSE(Victim->Can_Move());
    EXPECT_TRUE(Victim->Can_Attack());
    Step(240, 1.f / 60.f); // four seconds: still inside the five-second delay
    EXPECT_FLOAT_EQ(Victim->HurtBoxStats.HealthJuice.Current, 90.f);
    EXPECT_TRUE(Victim->Can_Move());
    // 90 more ticks add 1.5 seconds, 5.5 in all, which passes the five-second delay by half a
    // second. Regeneration has then begun, and only its direction is checked, not its amount.
    Step(90, 1.f / 60.f);
    EXPECT_GT(Victim->HurtBoxStats.HealthJuice.Current, 90.f);
}

TEST_F(HitBoxFixture, PerfectAndNormalBlocksRestrictTheAttacker)
{
    ABaseHurtBox* Blocker = SpawnHurtBox(FVector(0, 0, 0));
    ABaseHurtBox* Attacker = SpawnHurtBox(FVector(900, 0, 0), HurtBoxA);
    ABaseAttackBox* Box = SpawnAttackBox(FVector(900, 0, 0), Attacker);
    // Each outcome restricts a different capability, so the attacker's state alone tells which of
    // the two effects was applied.
    Box->HitPerfectBlockedEffect.Can_Attack.TimeTillRestrictionEnds = 3.f;
    Box->HitBlockedEffect.Can_Block.TimeTillRestrictionEnds = 2.f;
    // The window of 0.2 seconds lies between the two cases: 0.15 is a perfect block and 0.25 a
    // normal one.
    Blocker->HurtBoxStats.MaxPerfectBlockTime = 0.2f;
    struct FCase
    {
        float SecondsSinceSwitch;
        bool bPerfect;
    };
    for (const FCase& Case : {FCase{0.15f, true}, FCase{0.25f, false}})
    {
        // No time passes between the cases, so without this reset the three-second attack
        // restriction from the perfect block would still hold in the normal one.
        Attacker->HurtBoxStats.CharacterCapabilities = FStatusEffect();
        Blocker->SetHitBoxType(EHitBoxType::DEF_Block);
        // Written after the type switch, so that the case's value is the one in force at the
        // overlap whatever the switch does to it.
        Blocker->TimeSinceHitboxSwitch = Case.SecondsSinceSwitch;
        // The overlap is reported by hand, as the boxes stand 900 units apart and never touch.
        Blocker->OnBeginOverlap(Box);
        // A perfect block takes away attacking and leaves blocking; a normal block does the
        // reverse.
        EXPECT_EQ(Attacker->Can_Attack(), !Case.bPerfect) << Case.SecondsSinceSwitch;
        EXPECT_EQ(Attacker->Can_Block(), Case.bPerfect) << Case.SecondsSinceSwitch;
    }
}

TEST_F(HitBoxFixture, BrokenBlockKeepsItsRestrictionsWhileBelowZero)
{
    ABaseHurtBox* Blocker = SpawnHurtBox(FVector(0, 0, 0));
    Blocker->HurtBoxStats.BlockBrokenEffect.Can_Regen.TimeTillRestrictionEnds = 0.5f;
    Blocker->HurtBoxStats.BlockBrokenEffect.Can_Block.TimeTillRestrictionEnds = 0.5f;
    // At 100 a second the missing 50 would be back in half a second, so a block that stays at -50
    // proves that regeneration is really held off.
    Blocker->HurtBoxStats.BlockJuice.RegenRate = 100.f;
    ABaseAttackBox* Box = SpawnAttackBox(FVector(900, 0, 0), nullptr);
    Box->DamageToBlockJuice = 150.f;
    Blocker->BlockAttack(Box);
    // 100 - 150 = -50: block juice is not clamped at zero either, and being below zero is what
    // counts as broken.
    EXPECT_FLOAT_EQ(Blocker->HurtBoxStats.BlockJuice.Current, -50.f);
    EXPECT_FALSE(Blocker->Can_Block());
    // The restriction on regeneration re-arms on every check, so the block never comes back by itself.
    Step(120);
    EXPECT_FLOAT_EQ(Blocker->HurtBoxStats.BlockJuice.Current, -50.f);
    EXPECT_FALSE(Blocker->Can_Block());
    Blocker->HurtBoxStats.BlockJuice.Current = 0.f; // zero itself is not broken
    // At zero nothing re-arms the restrictions any more, so the last half second runs out during
    // these ticks.
    Step(60);
    EXPECT_TRUE(Blocker->Can_Block());
}

TEST_F(HitBoxFixture, SetHealthKillResurrect)
{
    // The empty Death keeps the box alive as an object, so one box can be killed and brought back
    // several times.
    ABaseHurtBox* Box = SpawnHurtBox(
        FVector(0, 0, 0),
        FScriptClassBuilder(TEXT("BP_Keeps"), HurtBoxB).Override(TEXT("Death"), [](ABaseHurtBox*) {}).Build());
    Spy->Watch(Box);
    const std::string V = Box->GetName().ToUtf8();
    // The argument is a fraction of the maximum of 100: 0.5 gives 50 and 1.5 gives 150.
    Box->SetHealth(0.f); // kills a living box
    EXPECT_TRUE(Box->Dead);
    Box->KillHurtBox(); // a dead box stays dead, nothing again
    EXPECT_EQ(Spy->Log, (std::vector<std::string>{"death " + V}));
    Spy->Log.clear();
    Box->SetHealth(0.5f); // listeners see full health, then it is set
    // The 100 is the health at the time of the broadcast. The 50 that was asked for is written
    // afterwards, so a listener cannot rely on the value it reads here.
    EXPECT_EQ(Spy->Log, (std::vector<std::string>{"resurrect " + V + " 100"}));
    EXPECT_FLOAT_EQ(Box->HurtBoxStats.HealthJuice.Current, 50.f);
    EXPECT_FALSE(Box->Dead);
    // Cleared before the next SetHealth, so the single entry expected further down also shows that
    // raising the health of a living box broadcasts nothing.
    Spy->Log.clear();
    Box->SetHealth(1.5f); // not clamped
    EXPECT_FLOAT_EQ(Box->HurtBoxStats.HealthJuice.Current, 150.f);
    Box->ResurrectHurtBox(); // on a living box: refills and broadcasts
    EXPECT_FLOAT_EQ(Box->HurtBoxStats.HealthJuice.Current, 100.f);
    EXPECT_EQ(Spy->Log, (std::vector<std::string>{"resurrect " + V + " 100"}));
    // NaN fails every ordered comparison, so a plain test for "zero or less" would miss it. It
    // must end as a kill with health 0 and not stay in the stats.
    Box->SetHealth(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(Box->Dead);
    EXPECT_FLOAT_EQ(Box->HurtBoxStats.HealthJuice.Current, 0.f);
}

TEST_F(HitBoxFixture, DefaultHealthDiesOnTheFirstTick)
{
    UClass* Empty = FScriptClassBuilder(TEXT("BP_NoHealth"), HurtBoxB)
                        .Default(TEXT("HurtBoxStats.HealthJuice.Current"), 0.f)
                        .Build();
    ABaseHurtBox* Box = SpawnHurtBox(FVector(0, 0, 0), Empty);
    // Spawning alone does not kill the box, even with no health; the check comes with the first
    // tick.
    ASSERT_TRUE(IsValid(Box));
    Step();
    EXPECT_TRUE(Box->Dead);
    EXPECT_FALSE(IsValid(Box));
}

TEST_F(HitBoxFixture, CreatingACombatantsHurtBox)
{
    // A place away from the origin and a turned owner make the snapping visible in the location
    // check below.
    AHitBoxTestCombatant* Owner = World->SpawnActor<AHitBoxTestCombatant>(FVector(100, 200, 0), FRotator(0, 90, 0));
    const int32 Before = World->GetActorCount();
    EXPECT_EQ(ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(nullptr, HurtBoxB, EAttachLocation::SnapToTarget),
              nullptr);
    EXPECT_EQ(ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(Owner, nullptr, EAttachLocation::SnapToTarget), nullptr);
    // An attack box class is a valid actor class but no hurt box, so it is refused at run time
    // like a null.
    EXPECT_EQ(ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(Owner, AttackBoxClass, EAttachLocation::SnapToTarget),
              nullptr);
    // A refused call must not leave a half-made actor behind in the world.
    EXPECT_EQ(World->GetActorCount(), Before);

    ABaseHurtBox* Box = ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(Owner, HurtBoxB, EAttachLocation::SnapToTarget);
    ASSERT_NE(Box, nullptr);
    // The combatant is recorded twice, as HitBoxOwner and as the actor's owner. They are separate
    // fields, and creation has to set both.
    EXPECT_EQ(Box->HitBoxOwner, Owner);
    EXPECT_EQ(Box->GetOwner(), Owner);
    EXPECT_EQ(Box->GetRootComponent()->GetAttachParent(), Owner->GetRootComponent());
    EXPECT_TRUE(Box->GetActorLocation().Equals(FVector(100, 200, 0)));
    // Hit boxes never affect navigation.
    EXPECT_FALSE(Box->GetRootComponent()->CanEverAffectNavigation());
}

TEST_F(HitBoxFixture, MoveAttemptGoesThroughTheEffectQueue)
{
    UClass* Halve = FScriptClassBuilder(TEXT("BP_Halve"), UCombatEffectResponseFunctor::StaticClass())
                        .Override(TEXT("Respond"),
                                  [](UCombatEffectResponseFunctor*, UCombatEvent* Event, AActor*)
                                  {
                                      // Adding DeltaTime to the halved speed shows that both
                                      // arguments reach the event: 600 * 0.5 + 0.5 = 300.5.
                                      if (UAttemptToMoveEvent* Move = Cast<UAttemptToMoveEvent>(Event))
                                          Move->CurrentSpeed = Move->OriginalSpeed * 0.5f + Move->DeltaTime;
                                  })
                        .Build();
    ABaseHurtBox* Box = SpawnHurtBox(FVector(0, 0, 0));
    // With no effects in the queue the asked speed comes back unchanged.
    EXPECT_FLOAT_EQ(Box->CreateAttemptToMoveEvent(600.f, 0.5f), 600.f);
    Box->EffectQueue.AddEffect(MakePermanentEffect(ECombatEventType::MoveAttempted, Halve));
    EXPECT_FLOAT_EQ(Box->CreateAttemptToMoveEvent(600.f, 0.5f), 300.5f);
}

// A move attempt that no response answers makes no event, yet tidies the queue as a dispatch would: the effect
// left without responses and the finished response of another are removed, and the speed is the one asked.
TEST_F(HitBoxFixture, AMoveAttemptNobodyAnswersMakesNoEventButTidiesTheQueue)
{
    ABaseHurtBox* Box = SpawnHurtBox(FVector(0, 0, 0));
    FEffectResponse Done = MakeEffectResponse(ECombatEventType::AttackTaken, nullptr);
    Done.Finished = true;
    FEffectResponse Kept = Done;
    Kept.Finished = false;
    // Both effects are written straight into the array, so the queue holds an effect without
    // responses and a finished response before the move attempt.
    Box->EffectQueue.Effects.Add(MakePermanentEffect());
    Box->EffectQueue.Effects.Add(MakePermanentEffect({Done, Kept}));
    EXPECT_FALSE(Box->EffectQueue.AnswersEvent(ECombatEventType::MoveAttempted));

    // Counts the live event objects. Events of earlier calls may still wait for garbage
    // collection, so only differences between counts mean anything.
    auto CountEvents = []
    {
        int32 Count = 0;
        for (TObjectIterator<UAttemptToMoveEvent> It; It; ++It)
            ++Count;
        return Count;
    };
    const int32 EventsBefore = CountEvents();
    EXPECT_FLOAT_EQ(Box->CreateAttemptToMoveEvent(450.f, 0.1f), 450.f);
    EXPECT_EQ(CountEvents(), EventsBefore);
    // Of the two effects only the second is left, holding the response that was not finished. The
    // check also guards the index below.
    ASSERT_EQ(Box->EffectQueue.Effects.Num(), 1);
    EXPECT_EQ(Box->EffectQueue.Effects[0].Responses.Num(), 1);

    // A response to every event answers move attempts too, and so gets a new event each time.
    Box->EffectQueue.AddEffect(MakePermanentEffect(ECombatEventType::AllEvents, nullptr));
    EXPECT_TRUE(Box->EffectQueue.AnswersEvent(ECombatEventType::MoveAttempted));
    Box->CreateAttemptToMoveEvent(450.f, 0.1f);
    EXPECT_EQ(CountEvents(), EventsBefore + 1);
}

TEST_F(HitBoxFixture, VariableDamageBoxCopiesItsTemplates)
{
    ABaseHurtBox* Victim = SpawnHurtBox(FVector(0, 0, 0));
    ABaseHurtBox* Attacker = SpawnHurtBox(FVector(900, 0, 0), HurtBoxA);
    AVariableDamageMethodAttackBox* Box =
        Cast<AVariableDamageMethodAttackBox>(SpawnAttackBox(FVector(900, 0, 0), Attacker, VariableAttackBoxClass));
    ASSERT_NE(Box, nullptr);
    // The blank response matters: an effect without responses would be one that the queue removes
    // when tidying.
    const FEffect Template = MakeTimedEffect(0.f, 2.f, {FEffectResponse()});
    Box->EffectsToApplyToDefender.Effects.Add(Template);
    // The attacker gets two effects and the defender one, so swapped lists would show in the
    // counts.
    Box->EffectsToApplyToAttackerOnAttackLanded.Effects.Add(Template);
    Box->EffectsToApplyToAttackerOnAttackLanded.Effects.Add(Template);
    Victim->TakeAttack(Box);
    EXPECT_EQ(Victim->EffectQueue.Effects.Num(), 1);
    EXPECT_EQ(Attacker->EffectQueue.Effects.Num(), 2);
    // A block applies the same lists as a hit, and the templates stay in the box: the counts go
    // from 1 and 2 to 2 and 4.
    Victim->BlockAttack(Box);
    EXPECT_EQ(Victim->EffectQueue.Effects.Num(), 2);
    EXPECT_EQ(Attacker->EffectQueue.Effects.Num(), 4);
}

TEST_F(HitBoxFixture, HurtSoundCarriesTheHealthFraction)
{
    UAkAudioEvent* Ouch = NewObject<UAkAudioEvent>(nullptr, nullptr, FName(TEXT("Play_Ouch")));
    ABaseHurtBox* Victim = SpawnHurtBox(FVector(0, 0, 0));
    Victim->HurtSoundEvent = Ouch;
    Victim->HurtBoxStats.HealthJuice.Current = 20.f;
    UClass* Survivor =
        FScriptClassBuilder(TEXT("BP_SurvivorSound"), HurtBoxB).Override(TEXT("Death"), [](ABaseHurtBox*) {}).Build();
    ABaseHurtBox* Empty = SpawnHurtBox(FVector(0, 3000, 0), Survivor);
    Empty->HurtSoundEvent = Ouch;
    // A maximum of 0 would make the health fraction a division by zero.
    Empty->HurtBoxStats.HealthJuice.Max = 0.f;
    Empty->HurtBoxStats.HealthJuice.Current = 20.f;
    ABaseAttackBox* Box = SpawnAttackBox(FVector(900, 0, 0), nullptr);
    Box->DamageToHealthJuice = 30.f;
    // The call log is shared by the whole process, so earlier sounds are dropped before the hits
    // that are counted.
    FAkAudioDevice::ClearCallLog();
    Victim->TakeAttack(Box); // the killing hit still sounds: the box was alive before it
    Empty->TakeAttack(Box);
    Empty->TakeAttack(Box); // dead now: no sound
    std::vector<float> Hitpoints;
    int32 Posts = 0;
    for (const FAkSoundCall& Call : FAkAudioDevice::GetCallLog())
    {
        if (Call.Type == EAkCallType::SetRTPCValue && Call.Group == TEXT("Hitpoints"))
        {
            Hitpoints.push_back(Call.Number);
            EXPECT_EQ(Call.InterpolationTimeMs, 0);
        }
        if (Call.Type == EAkCallType::PostEvent && Call.EventName == TEXT("Play_Ouch"))
            ++Posts;
    }
    ASSERT_EQ(Hitpoints.size(), 2u);
    // The fraction is taken after the damage and is not clamped: (20 - 30) / 100 = -0.1.
    EXPECT_FLOAT_EQ(Hitpoints[0], -0.1f);
    EXPECT_FLOAT_EQ(Hitpoints[1], 0.f); // a maximum of 0 sends 0, not NaN
    EXPECT_EQ(Posts, 2);
}
