// Mission sequences: what they publish, the walks through three sections and one, actors listed twice, pawns with
// their controllers, owned actors one level deep, a list a script shortened, the three ways a sequence advances, an
// advance from inside a hit that switches off collision in the same overlap update, and destroyed targets. Levels
// are placed by the map's build, before play begins; frames run through the engine's loop with garbage collected
// every frame.
#include "CinematicTestTypes.h"

#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Flow/TriggerMissionController.h"
#include "Support/ExpectedProperties.h"

// Each test places its level through StartLevel, moves the sequence with Progress or a route that
// leads to it, and compares short texts that describe the actors. The members are null until
// StartLevel has run, so State must not be called before it.
class MissionSequenceTest : public CinematicFixture
{
protected:
    // A level of three props and three cinematics, and a sequence whose sections Arrange gives.
    void StartLevel(const std::function<TArray<FMissionSection>(UWorld*)>& Arrange,
                    const std::function<void(UWorld*)>& More = {})
    {
        // The setup runs while the level is being built, so what it spawns and the list it assigns
        // are in place when begin play reaches the sequence. Begin play is where later sections
        // get switched off, so a list assigned afterwards would miss that step.
        StartGame({0},
                  [this, Arrange, More](UWorld* Level)
                  {
                      for (int32 i = 0; i < 3; ++i)
                      {
                          Props[i] = SpawnProp(FVector(300.f * i, 0, 100), Level);
                          Cinematics[i] = SpawnCinematic(4.f, Level);
                      }
                      // More runs before Arrange, so actors spawned by a test in More exist when
                      // Arrange lists them as targets. Tests that do this capture their pointers
                      // by reference: a copy taken when the lambda was written would still be
                      // null.
                      if (More)
                          More(Level);
                      Sequence = Level->SpawnActor<AMissionSequence>(FVector::ZeroVector, FRotator::ZeroRotator);
                      Sequence->MissionSections = Arrange(Level);
                  });
        Frames();
    }
    // "A B C | playing 0 | at 1, ended 0": each prop, the cinematics that play, the section and the ended ones.
    std::string State() const
    {
        // Builds one line to compare whole, such as "shown on, shown on, shown on, playing 0 | at
        // 0, ended". A mismatch then shows every prop, cinematic and section at once instead of a
        // single failed flag.
        std::string Out;
        for (const ACinematicTestProp* Prop : Props)
            Out += Describe(Prop) + ", ";
        Out += "playing";
        for (int32 i = 0; i < 3; ++i)
            if (Cinematics[i]->bIsPlaying)
                Out.append(1, ' ').append(std::to_string(i));
        Out.append(" | at ").append(std::to_string(Sequence->CurrentSection)).append(", ended");
        // Goes by the list's own length and not by three, since tests give sequences of one, two
        // or three sections.
        for (int32 i = 0; i < Sequence->MissionSections.Num(); ++i)
            if (Sequence->MissionSections[i].Completed)
                Out.append(1, ' ').append(std::to_string(i));
        return Out;
    }

    // Plain pointers that the garbage collector neither follows nor clears. They hold as long as
    // the level keeps the actors; once an actor is destroyed and collected, its pointer here must
    // no longer be read.
    ACinematicTestProp* Props[3] = {};
    AMatineeActor* Cinematics[3] = {};
    AMissionSequence* Sequence = nullptr;
};

TEST_F(MissionSequenceTest, PublishesItsSectionsAndNeverTicks)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    ExpectOwnProperties(FMissionActorData::StaticStruct(), {{"CallBeginPlay", "bool", EditRW},
                                                            {"ChangeActivation", "bool", EditRW},
                                                            {"ChangeVisibility", "bool", EditRW},
                                                            {"TargetActor", "AActor*", EditRW}});
    ExpectOwnProperties(FMissionSection::StaticStruct(), {{"ActorData", "TArray<FMissionActorData>", EditRW},
                                                          {"TriggerMatinee", "AMatineeActor*", EditRW}});
    // CurrentSection is missing from this list although the tests read it: it is a plain native
    // member, neither editable nor open to scripts.
    ExpectOwnProperties(AMissionSequence::StaticClass(),
                        {{"SequenceName", "FName", EditRW}, {"MissionSections", "TArray<FMissionSection>", EditRW}});
    ExpectOwnProperties(UMissionSequenceController::StaticClass(), {{"MissionSequence", "AMissionSequence*", EditRW}});
    const TArray<UFunction*>& Functions = UMissionSequenceController::StaticClass()->GetOwnFunctions();
    // Fatal on a mismatch, because the next lines read Functions[0].
    ASSERT_EQ(Functions.Num(), 1);
    EXPECT_EQ(Functions[0]->GetName().ToUtf8(), "ProgressSequence");
    EXPECT_TRUE(Functions[0]->HasAnyFunctionFlags(FUNC_BlueprintCallable));
    EXPECT_TRUE(UTriggerMissionController::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    EXPECT_TRUE(AMissionSequence::StaticClass()->GetOwnFunctions().IsEmpty());

    const AMissionSequence* Defaults = AMissionSequence::StaticClass()->GetDefaultObject<AMissionSequence>();
    EXPECT_EQ(Defaults->SequenceName.ToString().ToUtf8(), "<NoName>");
    EXPECT_EQ(Defaults->CurrentSection, 0);
    // Without a tick nothing but an advance can change the section; the walk through three
    // sections confirms it by running five idle frames.
    EXPECT_FALSE(Defaults->PrimaryActorTick.bCanEverTick);
    EXPECT_TRUE(Defaults->GetOwnedComponents().IsEmpty());

    // The ended mark is not reflected but travels with a copy.
    FMissionSection Ended;
    Ended.Completed = true;
    const FMissionSection Copy = Ended;
    EXPECT_TRUE(Copy.Completed);
}

TEST_F(MissionSequenceTest, ThreeSectionsWalkFromBeginPlayToTheirEnd)
{
    // The first flag of an Entry covers activation, that is tick and collision, and the second
    // covers visibility. The three sections use visibility alone, activation alone and both, so
    // each prop shows a different pair of texts when on and off.
    StartLevel(
        [this](UWorld*)
        {
            return TArray<FMissionSection>{Section({Entry(Props[0], false, true)}, Cinematics[0]),
                                           Section({Entry(Props[1], true, false)}, Cinematics[1]),
                                           Section({Entry(Props[2], true, true)}, Cinematics[2])};
        });
    std::vector<std::string> Walk{State()};
    // Four advances for three sections: the first two end a section and begin the next, the third
    // ends the last one with nothing to begin, and the fourth finds it already ended and changes
    // nothing. With the state before any advance that makes five lines.
    for (int32 i = 0; i < 4; ++i)
    {
        Sequence->Progress();
        Walk.push_back(State());
    }
    // Prop 0 is switched by visibility only, so it ends as "hidden on", still ticking and
    // colliding. Prop 1 is switched by activation only, so it stays shown while off. Cinematics
    // pile up as "0 1 2" because ending a section does not stop the one it started.
    EXPECT_EQ(Walk, (std::vector<std::string>{
                        "shown on, shown off no collision, hidden off no collision, playing 0 | at 0, ended",
                        "hidden on, shown on, hidden off no collision, playing 0 1 | at 1, ended 0",
                        "hidden on, shown off no collision, shown on, playing 0 1 2 | at 2, ended 0 1",
                        "hidden on, shown off no collision, hidden off no collision, playing 0 1 2 | at 2, ended 0 1 2",
                        "hidden on, shown off no collision, hidden off no collision, playing 0 1 2 | at 2, ended 0 1 2",
                    }));
    // The script's begin-play event never fired, and no section changed by a frame.
    Frames(5);
    EXPECT_EQ(Walk.back(), State());
}

TEST_F(MissionSequenceTest, OneSectionEndsOnceAndTheLevelKeepsItsStateUntilThen)
{
    StartLevel([this](UWorld*)
               { return TArray<FMissionSection>{Section({Entry(Props[0], true, true)}, Cinematics[0])}; });
    // Begin play starts the first section's cinematic but does not switch its actors, so the prop
    // still stands as the level placed it.
    EXPECT_EQ(State(), "shown on, shown on, shown on, playing 0 | at 0, ended");
    Sequence->Progress();
    EXPECT_EQ(State(), "hidden off no collision, shown on, shown on, playing 0 | at 0, ended 0");
    Sequence->Progress();
    EXPECT_EQ(State(), "hidden off no collision, shown on, shown on, playing 0 | at 0, ended 0");

    // An empty list advances nothing.
    Sequence->MissionSections.Empty();
    // With no sections there is not even a last one to fall back on; an index held to the end of
    // the list would be -1, so the advance has to give up before it reads a section.
    Sequence->Progress();
    EXPECT_EQ(Sequence->CurrentSection, 0);
}

TEST_F(MissionSequenceTest, AnActorListedInTheFirstAndALaterSectionIsHiddenAtBeginPlay)
{
    StartLevel(
        [this](UWorld*)
        {
            return TArray<FMissionSection>{Section({Entry(Props[0], false, true), Entry(Props[1], false, false)}),
                                           Section({}), Section({Entry(Props[0], false, true)})};
        });
    EXPECT_EQ(Describe(Props[0]), "hidden on") << "the later section ends at begin play, the first never begins";
    EXPECT_EQ(Describe(Props[1]), "shown on") << "an entry with both flags clear changes nothing";
    // The first advance ends section 0, which hides a prop already hidden, and begins the empty
    // section 1. The second ends section 1 and begins section 2, which shows the prop.
    Sequence->Progress();
    Sequence->Progress();
    EXPECT_EQ(Describe(Props[0]), "shown on");
}

TEST_F(MissionSequenceTest, APawnIsSwitchedWithItsControllerAndAnActorWithWhatItOwnsOneLevelDeep)
{
    ACinematicTestPawn* Pawn = nullptr;
    ACinematicTestProp* Child = nullptr;
    ACinematicTestProp* Grandchild = nullptr;
    StartLevel(
        [&](UWorld*) {
            return TArray<FMissionSection>{Section({Entry(Pawn, true, false)}), Section({Entry(Props[0], true, true)})};
        },
        [&](UWorld* Level)
        {
            Pawn = SpawnPawn(FVector(0, 500, 100), Level);
            Child = SpawnProp(FVector(0, 900, 100), Level);
            Grandchild = SpawnProp(FVector(0, 1200, 100), Level);
        });
    // Owned after begin play, so the section's end at begin play left them alone.
    EXPECT_EQ(Describe(Props[0]), "hidden off no collision");
    Child->SetOwner(Props[0]);
    Grandchild->SetOwner(Child);
    Controller(0)->Possess(Pawn);
    // Gives the controller a component of its own, so that the tick check below covers its parts
    // as well as the controller.
    AddPart(Controller(0));

    // Ends the pawn's section and begins the one with Props[0]. The pawn's entry has activation
    // only, so the pawn stays shown while it and its controller lose tick and collision.
    Sequence->Progress();
    EXPECT_EQ(Describe(Pawn), "shown off no collision");
    EXPECT_EQ(TickState(Controller(0)), "off") << "the pawn's controller and its parts";
    EXPECT_FALSE(Controller(0)->GetActorEnableCollision());
    EXPECT_EQ(Describe(Props[0]), "shown on");
    EXPECT_EQ(Describe(Child), "shown on");
    // Child is hidden and stopped by hand but keeps its collision, so the "no collision" expected
    // after the next advance can only come from the section's end reaching it through its owner.
    Child->SetActorHiddenInGame(true);
    Child->SetActorTickEnabled(false);
    Sequence->Progress();
    EXPECT_EQ(Describe(Props[0]), "hidden off no collision");
    EXPECT_EQ(Describe(Child), "hidden off no collision");
    EXPECT_EQ(Describe(Grandchild), "shown on") << "one level only";
}

TEST_F(MissionSequenceTest, AListShortenedUnderTheSequenceEndsTheLastSectionThereIs)
{
    // As written an advance would read the section at CurrentSection, past the end of the shorter list.
    ACinematicTestProp* Gate = nullptr;
    StartLevel(
        [](UWorld*) {
            return TArray<FMissionSection>{Section({}), Section({}), Section({})};
        },
        [&](UWorld* Level) { Gate = SpawnProp(FVector(0, -600, 100), Level); });
    Sequence->Progress();
    Sequence->Progress();
    // The rest depends on an index of 2: against the one-section list assigned next, it lies past
    // the end.
    ASSERT_EQ(Sequence->CurrentSection, 2);
    // The new list holds only index 0 while the sequence stands at 2. The advance takes the last
    // section there is, index 0, ends it and marks it completed, and leaves CurrentSection as it
    // was.
    Sequence->MissionSections = {Section({Entry(Gate, true, true)})};
    Sequence->Progress();
    EXPECT_EQ(Describe(Gate), "hidden off no collision");
    EXPECT_EQ(Sequence->CurrentSection, 2) << "the sequence itself does not move";
    EXPECT_TRUE(Sequence->MissionSections[0].Completed);
    // Undoes the hiding by hand so that a second ending would show: had the next advance switched
    // the gate again, it would read as hidden.
    Gate->SetActorHiddenInGame(false);
    Sequence->Progress();
    EXPECT_EQ(Describe(Gate), "shown off no collision") << "ended once";
}

TEST_F(MissionSequenceTest, ScriptsCombatEventsAndAWaveGeneratorsLastPassAdvanceTheSequence)
{
    struct FCase
    {
        const char* Name;
        // Sets the route up in play and takes it; returns nothing.
        std::function<void()> Advance;
        // Whether the route moves the sequence from section 0 to section 1; when false, the level
        // must look just as begin play left it.
        bool bAdvances;
    };
    // Makes a generator with a single empty wave and one pass, so that it finishes within the five
    // frames. The tick check matters for the cases that expect no advance: a generator still at
    // work would leave the sequence alone too and prove nothing.
    auto Generator = [this](bool bProgress, bool bController)
    {
        AEnemyWaveGenerator* Made = World()->SpawnActor<AEnemyWaveGenerator>(FVector(0, 0, 100), FRotator::ZeroRotator);
        Made->WaveList.Add(FWave());
        Made->WaveListRepeatCount = 1;
        Made->ProgressMissionSequence = bProgress;
        if (bController)
            AddSequenceController(Made, Sequence);
        Frames(5);
        EXPECT_FALSE(Made->IsActorTickEnabled()) << "its last pass is over";
    };
    // The table is built before any level exists. Its lambdas capture the fixture and read
    // Sequence only when called, so each one reaches the sequence of the level started for its own
    // case.
    const FCase Cases[] = {
        {"a script's ProgressSequence",
         [this] { AddSequenceController(SpawnMarker(FVector::ZeroVector), Sequence)->ProgressSequence(); }, true},
        {"a controller without a sequence",
         [this] { AddSequenceController(SpawnMarker(FVector::ZeroVector), nullptr)->ProgressSequence(); }, false},
        {"a hit on a hurt box carrying a controller",
         [this]
         {
             // The route runs from the hit to the lever's AttackTaken effect, from there to the
             // controller on the lever, and on to the sequence. Effect and controller must both be
             // in place before the hit; the next case leaves out the controller and the chain
             // stops there.
             ABaseHurtBox* Lever = SpawnTarget(FVector(0, 0, 3000));
             Lever->EffectQueue.AddEffect(MakePermanentEffect(ECombatEventType::AttackTaken, TriggerMissionClass));
             AddSequenceController(Lever, Sequence);
             Hit(Lever, SpawnAttacker());
         },
         true},
        {"a hit on a hurt box without a controller",
         [this]
         {
             ABaseHurtBox* Lever = SpawnTarget(FVector(0, 0, 3000));
             Lever->EffectQueue.AddEffect(MakePermanentEffect(ECombatEventType::AttackTaken, TriggerMissionClass));
             Hit(Lever, SpawnAttacker());
         },
         false},
        {"a wave generator's last pass", [Generator] { Generator(true, true); }, true},
        {"a generator not asked to", [Generator] { Generator(false, true); }, false},
        {"a generator without a controller", [Generator] { Generator(true, false); }, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Drops the previous case's game first, so that no case starts from a sequence an earlier
        // one has advanced.
        Game.reset();
        StartLevel(
            [this](UWorld*)
            {
                return TArray<FMissionSection>{Section({Entry(Props[0], false, true)}),
                                               Section({Entry(Props[1], false, true)}, Cinematics[1])};
            });
        Case.Advance();
        EXPECT_EQ(Sequence->CurrentSection, Case.bAdvances ? 1 : 0);
        EXPECT_EQ(Describe(Props[0]), Case.bAdvances ? "hidden on" : "shown on");
        // Begin play has ended section 1, so its prop starts as "hidden on" and turns to "shown
        // on" only if the advance began that section.
        EXPECT_EQ(Describe(Props[1]), Case.bAdvances ? "shown on" : "hidden on");
        EXPECT_EQ(Cinematics[1]->bIsPlaying, Case.bAdvances);
    }
}

TEST_F(MissionSequenceTest, AnAdvanceInsideAHitSwitchesOffCollisionInTheSameOverlapUpdate)
{
    // The sweep reaches the lever and two guards at once; the lever's response ends the section that holds the
    // guards and the sweep itself, while the sweep's overlap update is still going through them.
    ABaseHurtBox* Lever = nullptr;
    ABaseHurtBox* Guards[2] = {};
    ABaseAttackBox* Sweeping = nullptr;
    StartLevel(
        [&](UWorld*)
        {
            // Guards and sweep belong to the first section because begin play leaves its actors
            // alone. In a later section they would lose their collision at once and the sweep
            // could hit nothing.
            return TArray<FMissionSection>{
                Section({Entry(Guards[0], true, false), Entry(Guards[1], true, false), Entry(Sweeping, true, true)}),
                Section({Entry(Props[2], true, true)})};
        },
        [&](UWorld* Level)
        {
            Lever = Level->SpawnActor<ABaseHurtBox>(MonsterHurtBox, FVector(0, 0, 3000), FRotator::ZeroRotator);
            for (int32 i = 0; i < 2; ++i)
                Guards[i] = Level->SpawnActor<ABaseHurtBox>(MonsterHurtBox, FVector(10.f * (i + 1), 0, 3000),
                                                            FRotator::ZeroRotator);
            // Spawned 6000 units above the lever and the guards, so nothing overlaps until the
            // test moves it.
            Sweeping = Level->SpawnActor<ABaseAttackBox>(Sweep, FVector(0, 0, 9000), FRotator::ZeroRotator);
        });
    Lever->EffectQueue.AddEffect(MakePermanentEffect(ECombatEventType::AttackTaken, TriggerMissionClass));
    AddSequenceController(Lever, Sequence);
    Sweeping->Initialize(FAttackScalars(), SpawnAttacker(), false, EActionType::AT_AttackSweep, FString());
    Frames();

    // Moving the actor updates its overlaps inside this call, so the hit, the lever's effect and
    // the advance are over when it returns. That is why the checks follow without a frame in
    // between.
    Sweeping->SetActorLocation(Lever->GetActorLocation());
    EXPECT_EQ(Sequence->CurrentSection, 1);
    EXPECT_EQ(Lever->HurtBoxStats.HealthJuice.Current, 50.f);
    for (ABaseHurtBox* Guard : Guards)
    {
        EXPECT_FALSE(Guard->GetActorEnableCollision());
        // One hit takes 10, as the lever's drop from 60 to 50 shows, so 60 means untouched. This
        // depends on the lever being handled before the guards; a guard reached first would stand
        // at 50.
        EXPECT_EQ(Guard->HurtBoxStats.HealthJuice.Current, 60.f) << "switched off before its turn came";
    }
    EXPECT_TRUE(Sweeping->IsHidden());
    EXPECT_EQ(Describe(Props[2]), "shown on");
    Frames(30);
    EXPECT_EQ(Sequence->CurrentSection, 1) << "one advance";
}

TEST_F(MissionSequenceTest, ADestroyedTargetAndWhatItOwnsAreStillSwitchedUntilTheCollectorClearsIt)
{
    ACinematicTestProp* Owned = nullptr;
    StartLevel(
        [this](UWorld*) {
            return TArray<FMissionSection>{Section({}), Section({Entry(Props[0], true, true)})};
        });
    // Spawned in play, after begin play ended section 1, then hidden and stopped by hand. Its
    // change to "shown on" therefore has to come from the section that begins below.
    Owned = SpawnProp(FVector(0, 700, 100));
    Owned->SetOwner(Props[0]);
    Owned->SetActorHiddenInGame(true);
    Owned->SetActorTickEnabled(false);
    // No frame may run between this and the advance: garbage is collected every frame, and the
    // test needs the target destroyed but not yet cleared from the entry.
    Props[0]->Destroy();
    Sequence->Progress();
    EXPECT_FALSE(Props[0]->IsHidden()) << "a destroyed target is shown all the same";
    EXPECT_EQ(Describe(Owned), "shown on");
    Owned->SetActorHiddenInGame(true);
    // The collector clears the reflected TargetActor, but not the fixture's own Props[0], which is
    // not read again from here on.
    Frames(2);
    EXPECT_EQ(Sequence->MissionSections[1].ActorData[0].TargetActor, nullptr) << "cleared by the collector";
    // Section 1 is still the current one and has not ended, so this advance ends it. The empty
    // target is skipped and the section is marked completed all the same. Had Owned been switched,
    // it would read "hidden off no collision".
    Sequence->Progress();
    EXPECT_TRUE(Sequence->MissionSections[1].Completed);
    EXPECT_EQ(Describe(Owned), "hidden on") << "no target, nothing switched";
}

TEST_F(MissionSequenceTest, BeginPlayTakesTheEnginesPlaceButItsComponentsStillBeginPlay)
{
    bool bScriptHeard = false;
    // A script subclass with one component and its own begin-play event. The native class has no
    // components, so the part is what shows whether components still begin play.
    UClass* Scripted = FScriptClassBuilder(TEXT("BP_LevelSequence"), AMissionSequence::StaticClass())
                           .Construction([](AMissionSequence* Self)
                                         { Self->CreateDefaultSubobject<UCinematicTestPart>(TEXT("Part")); })
                           .Override(TEXT("ReceiveBeginPlay"), [&bScriptHeard](AActor*) { bScriptHeard = true; })
                           .Build();
    AMissionSequence* Placed = nullptr;
    // Goes to StartGame directly, because StartLevel would place the native class and not the
    // scripted one.
    StartGame({0},
              [&](UWorld* Level)
              {
                  Placed = Level->SpawnActor<AMissionSequence>(Scripted, FVector::ZeroVector, FRotator::ZeroRotator);
                  ASSERT_NE(Placed, nullptr);
                  Placed->MissionSections = {Section({}), Section({})};
              });
    Frames();
    EXPECT_FALSE(bScriptHeard) << "the script's begin-play event never fires";
    UActorComponent* Part = Placed->FindComponentByClass<UCinematicTestPart>();
    ASSERT_NE(Part, nullptr);
    EXPECT_TRUE(Part->HasBegunPlay()) << "the engine's rule: components begin play with their actor";
}

TEST_F(MissionSequenceTest, AnAdvanceThatASectionsSwitchesSetOffRunsOnceTheAdvanceIsOver)
{
    // Beginning the second section gives the sweep its collision back on top of the lever, whose hit advances again.
    ABaseHurtBox* Lever = nullptr;
    ABaseAttackBox* Sweeping = nullptr;
    StartLevel(
        [&](UWorld*)
        {
            // The sweep sits in the second section, so begin play takes its collision away and the
            // section's beginning gives it back. That return of collision is what sets off the
            // hit.
            return TArray<FMissionSection>{Section({}), Section({Entry(Sweeping, true, false)}, Cinematics[1]),
                                           Section({Entry(Props[2], true, true)}, Cinematics[2])};
        },
        [&](UWorld* Level)
        {
            Lever = Level->SpawnActor<ABaseHurtBox>(MonsterHurtBox, FVector(0, 0, 3000), FRotator::ZeroRotator);
            Sweeping = Level->SpawnActor<ABaseAttackBox>(Sweep, FVector(0, 0, 9000), FRotator::ZeroRotator);
        });
    Lever->EffectQueue.AddEffect(MakePermanentEffect(ECombatEventType::AttackTaken, TriggerMissionClass));
    AddSequenceController(Lever, Sequence);
    Sweeping->Initialize(FAttackScalars(), SpawnAttacker(), false, EActionType::AT_AttackSweep, FString());
    Sweeping->SetActorLocation(Lever->GetActorLocation());
    // Both checks are fatal because the test rests on them: the sweep already lies on the lever,
    // and no hit may have landed before the advance.
    ASSERT_FALSE(Sweeping->GetActorEnableCollision());
    ASSERT_EQ(Lever->HurtBoxStats.HealthJuice.Current, 60.f) << "no collision, no hit";

    // One call makes two advances. Ending section 0 and beginning section 1 turns on the sweep,
    // which hits the lever and asks for another advance; that request waits until section 1 has
    // begun, then ends it and begins section 2.
    Sequence->Progress();
    EXPECT_EQ(Lever->HurtBoxStats.HealthJuice.Current, 50.f);
    EXPECT_EQ(Sequence->CurrentSection, 2) << "the hit's advance came after the one that set it off";
    // Had the second advance run at once, inside the first, section 1 would have ended while it
    // was still switching its actors, before its cinematic was started.
    EXPECT_TRUE(Cinematics[1]->bIsPlaying) << "the second section began in full";
    EXPECT_TRUE(Cinematics[2]->bIsPlaying);
    // Off again because the second advance ended section 1, the one that had switched the sweep
    // on.
    EXPECT_FALSE(Sweeping->GetActorEnableCollision());
    EXPECT_EQ(Describe(Props[2]), "shown on");
    EXPECT_TRUE(Sequence->MissionSections[1].Completed);
}

// Native listeners hear each section switched, begun or ended, after its actors are switched and before its
// cinematic plays; nothing for an advance that does nothing.
TEST_F(MissionSequenceTest, NativeListenersHearEachSectionSwitchedBeforeItsCinematicPlays)
{
    StartLevel(
        [this](UWorld*)
        {
            return TArray<FMissionSection>{Section({Entry(Props[0], false, true)}, Cinematics[0]),
                                           Section({Entry(Props[1], true, true)}, Cinematics[1]),
                                           Section({}, Cinematics[2])};
        });
    std::vector<std::string> Heard;
    // Added after begin play, so the switching done there is not heard. Four advances give five
    // calls: two each for the first two, one for the third, which only ends section 2, and none
    // for the fourth.
    Sequence->OnSectionSwitched.AddLambda(
        [this, &Heard](AMissionSequence*, int32 Index, bool bBegin)
        {
            std::string Line = std::to_string(Index) + (bBegin ? " begins" : " ends");
            // Section i lists Props[i] in the first two sections; the third has no actors, so its
            // lines carry only the cinematic.
            if (Index < 2)
                Line += ", " + Describe(Props[Index]);
            Heard.push_back(Line + (Cinematics[Index]->bIsPlaying ? ", playing" : ""));
        });
    for (int32 i = 0; i < 4; ++i)
        Sequence->Progress();
    // "1 begins, shown on" without "playing" fixes the order: the prop, off since begin play, is
    // already switched while the cinematic has not started. The lines for an ending say "playing"
    // because that cinematic started when its section began.
    EXPECT_EQ(Heard,
              (std::vector<std::string>{"0 ends, hidden on, playing", "1 begins, shown on",
                                        "1 ends, hidden off no collision, playing", "2 begins", "2 ends, playing"}));
}
