// The player character: aggro gains, decay and mask, seeds from the collector, the hurt box's events and the
// end of play that takes the engine's place.
#include "Source/Combatants/Characters/CharacterTestTypes.h"

#include "Engine/Engine.h"
#include "Support/LogReaders.h"

#include <algorithm>

// Adds nothing to the shared fixture and only gives these tests their own suite. Most of them
// drive the player through Step(frames, seconds per frame) or by broadcasting the delegates it is
// bound to.
class BasicPlayerTest : public CharacterFixture
{
};

// mTime counts down to the next decay and starts at 0, so the first frame already finds the period
// used up and loads DeaggroRate. Tests that count frames therefore take one step before they set a
// score.
TEST_F(BasicPlayerTest, TheFirstFrameStartsTheFirstDecayPeriod)
{
    ABasicPlayer* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    EXPECT_FLOAT_EQ(Player->mTime, 0.f);
    Step();
    EXPECT_FLOAT_EQ(Player->mTime, Player->DeaggroRate);
    EXPECT_EQ(Player->mAggroScore, 0) << "never below 0 by decay";
}

TEST_F(BasicPlayerTest, AKillOfAnEnemyAddsItsAggroValueWhichDecaysAPointAPeriod)
{
    ABasicPlayer* Player = SpawnPlayer();
    ABasicEnemy* Enemy = SpawnEnemy();
    ASSERT_TRUE(Player && Enemy);
    const float Delta = 0.25f;
    // Without this frame the period would start only after the kill, and the expected list below
    // would no longer line up.
    Step(1, Delta); // the first decay step: a period of 1 s starts
    ReportKill(Player, Enemy->HurtBox);
    EXPECT_EQ(Player->GetAggroScore(), 5);
    std::vector<int32> Scores;
    // The period of 1 s is used up on the fourth frame (1, 0.75, 0.5, 0.25, 0), so the first point
    // goes at index 3 and the fifth at index 19. The last four frames show that the score then
    // stays at 0.
    for (int32 Frame = 0; Frame < 24; ++Frame)
    {
        Step(1, Delta);
        Scores.push_back(Player->GetAggroScore());
    }
    // One point every four frames of 0.25 s, reaching 0 at the fifth step after the kill.
    const std::vector<int32> Expected = {5, 5, 5, 4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(Scores, Expected);
}

// The score starts at 0 and no frame runs between the reports, so decay cannot hide a point that
// was wrongly added.
TEST_F(BasicPlayerTest, KillsOfAnythingButAnEnemyAddNothing)
{
    ABasicPlayer* Player = SpawnPlayer();
    ABasicPlayer* Other = SpawnPlayer(FVector(300, 0, 88));
    AHitBoxTestCombatant* Crate = World->SpawnActor<AHitBoxTestCombatant>(FVector(0, 300, 0), FRotator::ZeroRotator);
    ASSERT_TRUE(Player && Other && Crate);
    ABaseHurtBox* CrateBox =
        ABaseHurtBox::CreateAndAttachHurtBoxToCombatant(Crate, HurtBoxB, EAttachLocation::SnapToTarget);
    ABaseHurtBox* Ownerless = SpawnHurtBox(FVector(0, -300, 0));
    // Another player's box, the box of a combatant that is neither player nor enemy, a box without
    // an owner, and no box at all. The handler has to accept a null victim.
    ABaseHurtBox* Victims[] = {Other->HurtBox, CrateBox, Ownerless, nullptr};
    for (ABaseHurtBox* Victim : Victims)
    {
        SCOPED_TRACE(Victim ? Victim->GetName().ToUtf8() : std::string("none"));
        ReportKill(Player, Victim);
        EXPECT_EQ(Player->mAggroScore, 0);
    }
}

// A new period starts at the full rate instead of carrying the overshoot. At 0.3 s with frames of
// 0.125 s the timer goes 0.175, 0.05, -0.075, so a point takes 3 frames each time; carrying the
// -0.075 over would make the second take 2. At 0.1 s with frames of 0.25 s one frame still costs
// one point, though it spans more than two periods.
TEST_F(BasicPlayerTest, DecayRunsOnePointPerPeriodDroppingTheOvershoot)
{
    const struct
    {
        float Rate;
        float Delta;
        int32 FramesPerStep;
    } Cases[] = {{1.0f, 0.25f, 4}, {0.5f, 0.125f, 4}, {0.3f, 0.125f, 3}, {0.1f, 0.25f, 1}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Rate);
        ABasicPlayer* Player = SpawnPlayer();
        ASSERT_NE(Player, nullptr);
        // Has to come before the first step, because that step copies the rate into mTime; a later
        // change would count only from the second period.
        Player->DeaggroRate = Case.Rate;
        Step(1, Case.Delta);
        Player->SetAgrroScore(10);
        std::vector<int32> FramesToStep;
        int32 Frames = 0;
        // Going from 10 to 7 records three intervals. Frames restarts at every point, so the limit
        // of 100 applies to a single point; it ends the loop if decay stops, and the list then
        // comes out too short.
        while (Player->mAggroScore > 7 && Frames < 100)
        {
            const int32 Before = Player->mAggroScore;
            Step(1, Case.Delta);
            ++Frames;
            if (Player->mAggroScore != Before)
            {
                FramesToStep.push_back(Frames);
                Frames = 0;
            }
        }
        EXPECT_EQ(FramesToStep, std::vector<int32>(3, Case.FramesPerStep));
        // Every row spawns at the same default place, so the player has to go before the next one
        // arrives.
        Player->Destroy();
    }
}

TEST_F(BasicPlayerTest, ScriptsSetAndAddAndANegativeScoreStays)
{
    ABasicPlayer* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    Player->AddAggroScore(3);
    Player->AddAggroScore(4);
    EXPECT_EQ(Player->GetAggroScore(), 7);
    Player->SetAgrroScore(-3);
    Step(180);
    EXPECT_EQ(Player->GetAggroScore(), -3) << "decay only lowers a positive score";
    // Called by name, as the content calls them.
    UFunction* Set = Player->FindFunction(FName(TEXT("SetAgrroScore")));
    ASSERT_NE(Set, nullptr);
    EXPECT_TRUE(Set->HasAnyFunctionFlags(FUNC_BlueprintCallable));
    EXPECT_NE(Player->FindFunction(FName(TEXT("GetAggroScore"))), nullptr);
    EXPECT_TRUE(Player->FindFunction(FName(TEXT("GetAggroScore")))->HasAnyFunctionFlags(FUNC_BlueprintPure));
}

TEST_F(BasicPlayerTest, AMaskReportsItsValueUntilItRunsOut)
{
    ABasicPlayer* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    // With a period of 100 s, loaded by the step below, no decay falls within the few seconds this
    // test runs, so each change in the score comes from the mask or from AddAggroScore.
    Player->DeaggroRate = 100.f;
    Step(1, 0.25f);
    Player->SetAgrroScore(2);
    Player->MaskAggroScore(-1, 3.0f);
    EXPECT_EQ(Player->GetAggroScore(), -1);
    Player->AddAggroScore(7); // the real score grows underneath
    // Eleven frames of 0.25 s take 2.75 s off the 3 s mask and leave 0.25 s. The next frame brings
    // it to exactly 0, and the real score shows: 2 + 7 = 9.
    Step(11, 0.25f);
    EXPECT_FLOAT_EQ(Player->mMaskTime, 0.25f);
    EXPECT_EQ(Player->GetAggroScore(), -1);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(Player->mMaskTime, 0.f);
    EXPECT_EQ(Player->GetAggroScore(), 9) << "at a mask time of exactly 0 the real score shows";
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(Player->mMaskTime, 0.f) << "it counts down only while above 0";

    // A new mask replaces a running one; one of no time reports nothing and ends the running one.
    Player->MaskAggroScore(4, 1.0f);
    Player->MaskAggroScore(6, 2.0f);
    EXPECT_EQ(Player->GetAggroScore(), 6);
    // GetAggroScore reports a mask only while its time is above 0, so a time of 0 or less shows
    // the real score at once, even with the previous mask still running.
    Player->MaskAggroScore(8, 0.0f);
    EXPECT_EQ(Player->GetAggroScore(), 9);
    Player->MaskAggroScore(8, -1.0f);
    EXPECT_EQ(Player->GetAggroScore(), 9);
}

TEST_F(BasicPlayerTest, SeedsAreCountedFromTheCollectorsReports)
{
    ABasicPlayer* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    UCollector* Collector = Player->FindComponentByClass<UCollector>();
    ASSERT_NE(Collector, nullptr);
    AActor* Seed = World->SpawnActor<AHitBoxTestCombatant>(FVector(0, 200, 0), FRotator::ZeroRotator);
    AActor* Pebble = World->SpawnActor<AHitBoxTestCombatant>(FVector(0, -200, 0), FRotator::ZeroRotator);
    ASSERT_TRUE(Seed && Pebble);
    Seed->Tags.Add(FName(TEXT("Seed")));
    Pebble->Tags.Add(FName(TEXT("Pebble")));
    EXPECT_EQ(Player->SeedsCollected, 5);
    // Broadcasting on the component stands for a pickup and reaches the player through the binding
    // it made at begin play. Only an actor tagged Seed counts; another tag or a null item is
    // ignored.
    Collector->OnCollectedItem.Broadcast(Seed);
    EXPECT_EQ(Player->SeedsCollected, 6);
    Collector->OnCollectedItem.Broadcast(Pebble);
    Collector->OnCollectedItem.Broadcast(nullptr);
    EXPECT_EQ(Player->SeedsCollected, 6);
    Collector->OnCollectedItem.Broadcast(Seed);
    // The same seed was reported twice and counted twice. The player does not remember items, so
    // the collector has to report each pickup once.
    EXPECT_EQ(Player->SeedsCollected, 7) << "every report counts";
}

TEST_F(BasicPlayerTest, WithoutACollectorItSaysSoAtBeginAndEndOfPlay)
{
    TestLogs::ClearAll();
    const std::string Message = "ATTENTION: NO COLLECTOR ON PLAYER!!! DUUUDE... NOT... COOL!";
    // Reads the whole screen log again on each call, so the number is a running total: 1 after
    // begin play, 2 after the end of play. The log is cleared first to keep out messages from
    // earlier tests.
    auto Count = [&]
    {
        const std::vector<std::string> Lines = TestLogs::ScreenMessages();
        return std::count_if(Lines.begin(), Lines.end(),
                             [&](const std::string& Line) { return Line.find(Message) != std::string::npos; });
    };
    ABasicPlayer* Player = SpawnPlayer(FVector(0, 0, 88), 0.f, PlayerWithoutCollector);
    ASSERT_NE(Player, nullptr);
    EXPECT_EQ(Count(), 1);
    ASSERT_FALSE(GEngine->GetMessageLog().IsEmpty());
    EXPECT_EQ(GEngine->GetMessageLog().Last().DisplayColor, FColor::Red);
    EXPECT_FLOAT_EQ(GEngine->GetMessageLog().Last().TimeToDisplay, 10.f);
    // Everything else works.
    EXPECT_TRUE(Player->HurtBox->OnHurtBoxKilledSomething.Contains(Player, FName(TEXT("HandleKilledSomething"))));
    Player->Destroy();
    EXPECT_EQ(Count(), 2);

    ABasicPlayer* Collecting = SpawnPlayer();
    Collecting->Destroy();
    EXPECT_EQ(Count(), 2) << "a player with a collector says nothing";
}

TEST_F(BasicPlayerTest, HurtBoxDeathAndResurrectionRaiseTheEvents)
{
    ABasicPlayer* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    ABaseHurtBox* Box = Player->HurtBox;
    // The script overrides write an entry to Heard with the player's name and the box's, so the
    // comparison also checks that the event passes on the right box.
    const std::string Who = Player->GetName().ToUtf8() + " " + Box->GetName().ToUtf8();
    Box->ResurrectHurtBox();
    EXPECT_EQ(Heard, std::vector<std::string>{"resurrect " + Who}) << "never the death event";
    Heard.clear();
    Box->OnHurtboxDeath.Broadcast(Box);
    EXPECT_EQ(Heard, std::vector<std::string>{"death " + Who});

    // Without a script override the native bodies run, and do nothing.
    UClass* Plain = FScriptClassBuilder(TEXT("BP_PlainPlayer"), ABasicPlayer::StaticClass())
                        .Default(TEXT("HurtBoxType"), HurtBoxA)
                        .Build();
    ABasicPlayer* Quiet = SpawnPlayer(FVector(300, 0, 88), 0.f, Plain);
    ASSERT_NE(Quiet, nullptr);
    Heard.clear();
    Quiet->HurtBox->ResurrectHurtBox();
    Quiet->HurtBox->OnHurtboxDeath.Broadcast(Quiet->HurtBox);
    EXPECT_TRUE(Heard.empty());
}

// Kept as written: the player's end play removes its bindings and does not run the engine's end play, so the
// script's end-play event never fires for a player.
TEST_F(BasicPlayerTest, EndPlayRemovesTheBindingsInsteadOfTheEnginesEndPlay)
{
    ABasicPlayer* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    ABaseHurtBox* Box = Player->HurtBox;
    UCollector* Collector = Player->FindComponentByClass<UCollector>();
    // Each entry asks the delegate again when called, so one table serves both checks: all four
    // bindings present before Destroy and gone after it. The first loop matters, because a binding
    // that was never made would also pass the second.
    const struct
    {
        const TCHAR* Function;
        std::function<bool()> Bound;
    } Bindings[] = {
        {TEXT("HandleKilledSomething"),
         [&] { return Box->OnHurtBoxKilledSomething.Contains(Player, FName(TEXT("HandleKilledSomething"))); }},
        {TEXT("HurtBoxDeath"), [&] { return Box->OnHurtboxDeath.Contains(Player, FName(TEXT("HurtBoxDeath"))); }},
        {TEXT("HurtBoxResurrect"),
         [&] { return Box->OnHurtBoxResurrect.Contains(Player, FName(TEXT("HurtBoxResurrect"))); }},
        {TEXT("HandleItemCollection"),
         [&] { return Collector->OnCollectedItem.Contains(Player, FName(TEXT("HandleItemCollection"))); }},
    };
    for (const auto& Binding : Bindings)
    {
        SCOPED_TRACE(FString(Binding.Function).ToUtf8());
        EXPECT_TRUE(Binding.Bound());
    }
    Player->Destroy();
    for (const auto& Binding : Bindings)
    {
        SCOPED_TRACE(FString(Binding.Function).ToUtf8());
        EXPECT_FALSE(Binding.Bound());
    }
    EXPECT_TRUE(Heard.empty()) << "the engine's end play did not run";
    // The box stays valid after the player's end, and its delegates with it, so the player has to
    // take its own bindings off them.
    EXPECT_TRUE(IsValid(Box)) << "the hurt box outlives its player";
}
