// A level's cinematics and sections through the frame loop, with garbage collected every frame: an intro the
// mission sequence starts freezes four players and their controllers and hides their HUDs until one of them, frozen,
// presses "Bypass"; a continuously freezing cinematic catches the enemies a wave brings in during it, and the wave
// generator's last pass moves the level on to its next section and cinematic.
#include "Source/Flow/CinematicTestTypes.h"

#include "Combat/BaseHurtBox.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "EngineUtils.h"
#include "GameFramework/HUD.h"
#include "Support/DelegateSpy.h"

// Plays two levels built from mission sections, cinematics and props, and reads the results back
// as short state strings and logged events. In each test the level is filled inside the StartGame
// callback, then matinee managers and heroes are added, and only then does the test step its
// frames. The first test leaves a section through a player's skip and a direct call to Progress,
// the second through a wave generator. Frame counts are chosen against the cinematics' lengths in
// seconds, so changing a length or a delay means reworking the counts after it.
class CinematicScenarioTest : public CinematicFixture
{
protected:
    // Every player's HUD shown, every player's move input heard: "shown heard" for all four, else what differs.
    std::string Players() const
    {
        int32 Shown = 0, Heard = 0;
        for (int32 i = 0; i < Game->NumPlayers(); ++i)
        {
            const APlayerController* Each = Game->GetController(i);
            // A controller without a valid HUD counts as not shown.
            Shown += IsValid(Each->GetHUD()) && Each->GetHUD()->bShowHUD;
            // Only move input is counted, so ignored look input would go unnoticed here.
            Heard += !Each->IsMoveInputIgnored();
        }
        return std::to_string(Shown) + " shown, " + std::to_string(Heard) + " heard";
    }
    // One spy listens to several delegates, and the label given to Watch tells their entries
    // apart.
    FDelegateSpy Spy;
};

TEST_F(CinematicScenarioTest, AFrozenPlayersBypassEndsTheIntroAndReleasesEveryone)
{
    AMatineeActor* Intro = nullptr;
    AMatineeActor* Gates = nullptr;
    AActor* Marker = nullptr;
    AActor* Director = nullptr;
    AMissionSequence* Sequence = nullptr;
    ACinematicTestProp* Gate = nullptr;
    // The callback fills the locals above by reference. The sections have to be set in here,
    // because begin play reads them to start the first cinematic.
    StartGame({0, 1, 2, 3},
              [&](UWorld* Level)
              {
                  Intro = SpawnCinematic(12.f, Level);
                  Intro->bDisableMovementInput = true;
                  Intro->bDisableLookAtInput = true;
                  Intro->bHideHud = true;
                  Gates = SpawnCinematic(3.f, Level);
                  Marker = SpawnMarker(FVector(1500.f, 0.f, 90.f), Level);
                  Director = SpawnMarker(FVector::ZeroVector, Level);
                  Gate = SpawnProp(FVector(800.f, 0.f, 100.f), Level);
                  Sequence = Level->SpawnActor<AMissionSequence>(FVector::ZeroVector, FRotator::ZeroRotator);
                  // Gate is listed only under the second section, so it stays hidden and without
                  // collision until the sequence gets there.
                  Sequence->MissionSections = {Section({}, Intro), Section({Entry(Gate, true, true)}, Gates)};
              });
    UMatineeManager* IntroManager = AddManager(Director, Intro,
                                               [&](UMatineeManager* M)
                                               {
                                                   M->bIsSkippable = true;
                                                   M->DeactivateControllers = true;
                                                   M->PlayerSkipMoveDestination = Marker;
                                               });
    // The gates are watched but may not be skipped.
    UMatineeManager* GatesManager = AddManager(Director, Gates);
    Spy.Watch(IntroManager->OnMatineeStarted, TEXT("intro started"));
    Spy.Watch(IntroManager->OnMatineeEnded, TEXT("intro ended"));
    Spy.Watch(GatesManager->OnMatineeStarted, TEXT("gates started"));
    const ECharacterType Types[] = {ECharacterType::Princess, ECharacterType::Knight, ECharacterType::Assassin,
                                    ECharacterType::Golem};
    TArray<ABasicPlayer*> Heroes;
    for (int32 i = 0; i < 4; ++i)
    {
        Heroes.Add(SpawnHero(Types[i], FVector(0.f, 200.f * i, 90.f), i));
        AddPart(Controller(i));
    }
    // This and the next two checks come before the test steps any frame, so they see what starting
    // the level did by itself.
    ASSERT_TRUE(Intro->bIsPlaying) << "the sequence's begin play starts its first section's cinematic";
    EXPECT_EQ(Players(), "0 shown, 0 heard") << "cinematic mode for every player as it started";
    EXPECT_EQ(Describe(Gate), "hidden off no collision");

    Frames(30);
    // Comparing the whole log also rules out a second start or an early end.
    EXPECT_EQ(Spy.Lines(), std::vector<std::string>{"intro started()"});
    for (int32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(TickState(Heroes[i]), "off");
        EXPECT_EQ(TickState(Controller(i)), "off");
    }
    // The third player presses "Bypass": the input pass hears it whatever its controller's tick does.
    ASSERT_TRUE(Game->InjectAction(2, TEXT("Bypass"), IE_Pressed));
    // The skip works in two stages: the players are moved first, while the intro still plays, and
    // the cinematic ends later, within the 33 frames that follow.
    Frames();
    // The heroes land 70 units from the marker, each on its own side: the third goes from (0, 400,
    // 90) to (1500, 70, 90), the first from (0, 0, 90) to (1430, 0, 90).
    EXPECT_TRUE(Heroes[2]->GetActorLocation().Equals(Marker->GetActorLocation() + FVector(0, 70, 0), 0.01f));
    EXPECT_TRUE(Heroes[0]->GetActorLocation().Equals(Marker->GetActorLocation() + FVector(-70, 0, 0), 0.01f));
    EXPECT_TRUE(Intro->bIsPlaying);
    Frames(33);
    EXPECT_FALSE(Intro->bIsPlaying);
    // About 64 frames have run, little more than a second at 60 a second, so a position of 12
    // means the skip jumped to the end.
    EXPECT_EQ(Intro->InterpPosition, 12.f);
    EXPECT_EQ(Spy.Lines(), (std::vector<std::string>{"intro started()", "intro ended()"}));
    EXPECT_EQ(Players(), "4 shown, 4 heard");
    for (int32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(TickState(Heroes[i]), "on");
        EXPECT_EQ(TickState(Controller(i)), "on");
    }

    // The level moves on; "Bypass" during the gates, which may not be skipped, does nothing.
    Sequence->Progress();
    // Checked before another frame runs: Progress applies the new section's props within the call.
    EXPECT_EQ(Describe(Gate), "shown on");
    Frames();
    ASSERT_TRUE(Game->InjectAction(0, TEXT("Bypass"), IE_Pressed));
    Frames(40);
    EXPECT_TRUE(Gates->bIsPlaying);
    // At 60 frames a second the 41 frames since Progress make about 0.68 seconds, so the press
    // neither jumped nor stopped the cinematic.
    EXPECT_GT(Gates->InterpPosition, 0.6f);
    EXPECT_LT(Gates->InterpPosition, 0.8f);
    EXPECT_EQ(Spy.Count(TEXT("gates started")), 1);
    // Together with the 41 before, these frames make about 4 seconds, enough for the 3 second
    // cinematic to end by itself.
    Frames(200);
    EXPECT_FALSE(Gates->bIsPlaying);
}

TEST_F(CinematicScenarioTest, AContinuousFreezeHoldsAWavesEnemiesAndTheLastPassMovesTheLevelOn)
{
    AMatineeActor* Yard = nullptr;
    AMatineeActor* Keep = nullptr;
    AMissionSequence* Sequence = nullptr;
    AEnemyWaveGenerator* Generator = nullptr;
    ACinematicTestProp* Barrier = nullptr;
    StartGame({0},
              [&](UWorld* Level)
              {
                  // Yard has to outlast the wave's arrival: the 0.5 second initial delay and three
                  // spawn delays of 0.25 add up to 1.25 seconds, well inside its 2.
                  Yard = SpawnCinematic(2.f, Level);
                  Keep = SpawnCinematic(1.f, Level);
                  Barrier = SpawnProp(FVector(900.f, 0.f, 100.f), Level);
                  Generator = Level->SpawnActor<AEnemyWaveGenerator>(FVector(400.f, 0.f, 0.f), FRotator::ZeroRotator);
                  FWave Wave;
                  FSpawnData Porcs;
                  Porcs.SpawnPawn = EnemyClass;
                  Porcs.Count = 3.f;
                  Porcs.NextSpawnDelay = 0.25f;
                  Wave.SpawnList.Add(Porcs);
                  Generator->WaveList.Add(Wave);
                  Generator->WaveListRepeatCount = 1;
                  Generator->InitialWaveDelay = 0.5f;
                  Generator->SpawnRadius = 100.f;
                  Generator->ProgressMissionSequence = true;
                  Sequence = Level->SpawnActor<AMissionSequence>(FVector::ZeroVector, FRotator::ZeroRotator);
                  // Barrier belongs to the first section alone, so its change from shown to hidden
                  // later proves that the section was left.
                  Sequence->MissionSections = {Section({Entry(Barrier, true, true)}, Yard), Section({}, Keep)};
                  AddSequenceController(Generator, Sequence);
              });
    UMatineeManager* YardManager = AddManager(SpawnMarker(FVector::ZeroVector), Yard,
                                              [](UMatineeManager* M)
                                              {
                                                  M->DeactivateControllers = true;
                                                  // The enemies do not exist yet when Yard starts, so
                                                  // a freeze applied once at the start would miss
                                                  // them.
                                                  M->ContinuousDeactivation = true;
                                              });
    Spy.Watch(YardManager->OnMatineeEnded, TEXT("yard ended"));
    ABasicPlayer* Hero = SpawnHero(ECharacterType::Golem, FVector(0.f, -400.f, 90.f), 0);
    // 90 frames are 1.5 seconds: all three enemies are in, and Yard has about half a second left.
    Frames(90);
    ASSERT_TRUE(Yard->bIsPlaying);
    TArray<ABasicEnemy*> Enemies;
    for (TActorIterator<ABasicEnemy> It(World()); It; ++It)
        Enemies.Add(*It);
    ASSERT_EQ(Enemies.Num(), 3) << "the wave came in during the cinematic";
    for (ABasicEnemy* Enemy : Enemies)
        EXPECT_EQ(TickState(Enemy), "off");
    EXPECT_EQ(TickState(Hero), "off");
    EXPECT_EQ(Describe(Barrier), "shown on");

    // This brings the total to 130 frames, about 2.17 seconds, just past Yard's end.
    Frames(40);
    ASSERT_EQ(Spy.Count(TEXT("yard ended")), 1);
    for (ABasicEnemy* Enemy : Enemies)
        EXPECT_EQ(TickState(Enemy), "on");
    EXPECT_EQ(TickState(Hero), "on");

    // These three are the whole of the only wave, so their deaths let the generator finish.
    for (ABasicEnemy* Enemy : Enemies)
        Enemy->HurtBox->KillHurtBox();
    // The local array does not keep the enemies alive, so its pointers are dropped before the next
    // frames can destroy and collect them.
    Enemies.Empty();
    Frames(5);
    EXPECT_EQ(Sequence->CurrentSection, 1) << "the generator's last pass advanced the sequence";
    EXPECT_EQ(Describe(Barrier), "hidden off no collision");
    EXPECT_TRUE(Keep->bIsPlaying);
    // Two seconds cover the 1 second Keep. The index checked afterwards is still 1, so the end of
    // the last cinematic neither advances nor restarts the sequence.
    Frames(120);
    EXPECT_FALSE(Keep->bIsPlaying);
    EXPECT_EQ(Sequence->CurrentSection, 1);
}
