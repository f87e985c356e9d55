// The account of play on a short scene of Level1 with the waves held and garbage collected every frame: fighters
// enter as they spawn, an attack's start comes before the hits its box lands as it appears, a fighter keeps its
// name after its owner has gone, items go by the names the content shows them by, and each event is told once; the
// mission's sections, the cinematics, "Bypass" and what a cinematic freezes, hides and unlocks.
#include "PlayAccount.h"

#include "Combat/BaseAttackBox.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Actions/ActionManager.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Items/ItemPasser.h"
#include "Combatants/Items/LootDropper.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Drivers/BotPilot.h"
#include "Enemies/Enemies.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "EngineUtils.h"
#include "Flow/CinematicInfo.h"
#include "Flow/MissionSequence.h"
#include "GameFramework/PlayerController.h"
#include "Support/Game/ContentMap.h"

#include <cstring>
#include <string>

namespace
{
class PlayAccountTest : public ContentMapFixture
{
protected:
    void SetUp() override
    {
        ContentMapFixture::SetUp();
        ASSERT_NE(LoadMap(TEXT("Level1"), 2, 7), nullptr);
        // The waves are held, and the heroes stand wherever the scene puts them: nobody at the pads.
        HoldTheWaves(World);
        UnseatTheBots(World);
        Account = NewObject<UPlayAccount>();
        Account->AddToRoot();
        Account->Begin(World, TEXT("Level1"), 7);
    }
    void TearDown() override
    {
        if (Account)
        {
            Account->End();
            Account->RemoveFromRoot();
        }
        ContentMapFixture::TearDown();
    }
    void Tick(int32 Frames = 1)
    {
        for (int32 i = 0; i < Frames; ++i)
        {
            ContentMapFixture::Tick();
            Account->EndFrame();
        }
    }
    ABasicPlayer* Hero(const TCHAR* Name) const
    {
        for (TActorIterator<ABasicPlayer> It(World); It; ++It)
            if (It->GetName() == Name)
                return *It;
        return nullptr;
    }
    ABasicEnemy* SpawnPorc(const FVector& Where)
    {
        return World->SpawnActor<ABasicEnemy>(SkarnholdContent::EnemyClass(EEnemyTypes::ET_Porc), Where,
                                              FRotator::ZeroRotator);
    }
    std::string Text() const { return Account->GetText().ToUtf8(); }
    // How the account names an enemy: the name it drew with its kind and number, "Hamm Snoutwood (Porc 1)".
    static std::string Called(const AActor* Enemy, const std::string& Numbered)
    {
        const UCinematicInfo* Info = Enemy ? Enemy->FindComponentByClass<UCinematicInfo>() : nullptr;
        return (Info ? Info->Name.ToString().ToUtf8() : std::string("?")) + " (" + Numbered + ")";
    }
    // The lines after the first From lines, without their times.
    std::string LinesSince(size_t From) const
    {
        std::string Out;
        size_t At = 0;
        for (size_t Line = 0; At < Text().size(); ++Line)
        {
            const size_t End = Text().find('\n', At);
            if (Line >= From)
                Out += Text().substr(At + 10, End - At - 10) + "\n";
            At = End + 1;
        }
        return Out;
    }
    // The lines of Lines that hold Part.
    static std::string Matching(const std::string& Lines, const std::string& Part)
    {
        std::string Out;
        for (size_t At = 0; At < Lines.size();)
        {
            const size_t End = Lines.find('\n', At);
            const std::string Line = Lines.substr(At, End - At + 1);
            if (Line.find(Part) != std::string::npos)
                Out += Line;
            At = End == std::string::npos ? Lines.size() : End + 1;
        }
        return Out;
    }
    size_t LineCount() const
    {
        size_t Count = 0;
        for (char C : Text())
            Count += C == '\n';
        return Count;
    }

    UPlayAccount* Account = nullptr;
};
} // namespace

TEST_F(PlayAccountTest, TellsTheMapThePlayersAndTheFightersAlreadyThere)
{
    EXPECT_EQ(LinesSince(0), "map Level1, seed 7\n"
                             "player 1 joins as Princess\n"
                             "player 2 joins as Knight\n"
                             "Princess enters with 90 health\n"
                             "Knight enters with 120 health\n"
                             // What the map's begin play did, as it stands.
                             "mission Level1, section 1 of 3 is in force\n"
                             "mission Level1, section 2 of 3 waits, KeepWaves switched off\n"
                             "mission Level1, section 3 of 3 waits, switching nothing\n"
                             "cinematic Intro starts forward (8.00 s), by mission Level1, section 1 of 3\n"
                             "the HUD is hidden for players 1 and 2\n");
    EXPECT_TRUE(Account->IsLevel());
}

// The intro played out or skipped by the second player, then the yard's end: each line once, in order, and the
// summary's counts.
TEST_F(PlayAccountTest, TellsTheIntroPlayedOrSkippedAndTheSectionsThatFollow)
{
    const struct
    {
        bool bSkip;
        const char* Intro;
        const char* Counts;
    } Cases[] = {
        {false,
         "PartyCamera's actor lock off\n"
         "Intro freezes 2 pawns\n"
         "the HUD is shown for players 1 and 2\n"
         "cinematic Intro ends at 8.00 s\n"
         "PartyCamera's actor lock on\n"
         "Intro releases 2 pawns\n",
         ", 1 sections completed, 2 cinematics played, 0 skipped"},
        {true,
         "PartyCamera's actor lock off\n"
         "Intro freezes 2 pawns\n"
         "player 2 (Knight) presses Bypass\n"
         "Intro is skipped: Princess and Knight placed at GateMarker\n"
         "the HUD is shown for players 1 and 2\n"
         "cinematic Intro ends at 8.00 s, skipped\n"
         "PartyCamera's actor lock on\n"
         "Intro releases 2 pawns\n",
         ", 1 sections completed, 2 cinematics played, 1 skipped"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.bSkip ? "skipped" : "played");
        if (Case.bSkip)
        {
            // Fresh, as the fixture made it.
            TearDown();
            SetUp();
        }
        const size_t Before = LineCount();
        Tick(30);
        if (Case.bSkip)
        {
            // The Knight's pad: its controller is frozen, and "Bypass" is heard all the same.
            World->GetPlayerControllers()[1]->GetLocalPlayer()->InjectAction(FName(TEXT("Bypass")), IE_Pressed);
            Tick(60);
        }
        else
            Tick(8 * 60);
        EXPECT_EQ(LinesSince(Before), Case.Intro);

        AMissionSequence* Sequence = nullptr;
        for (TActorIterator<AMissionSequence> It(World); It; ++It)
            Sequence = *It;
        ASSERT_NE(Sequence, nullptr);
        const size_t BeforeYardEnds = LineCount();
        Sequence->Progress();
        Tick(2);
        EXPECT_EQ(LinesSince(BeforeYardEnds),
                  "mission Level1, section 1 of 3 ends, BridgeBarrier switched off and hidden\n"
                  "mission Level1, section 2 of 3 begins, KeepWaves switched on\n"
                  "cinematic Gates starts forward (3.00 s), by mission Level1, section 2 of 3\n"
                  "the HUD is hidden for players 1 and 2\n"
                  "PartyCamera's actor lock off\n"
                  "Gates freezes 2 pawns\n");
        const std::string Summary = Account->Summary(TEXT("time up")).ToUtf8();
        EXPECT_NE(Summary.find(Case.Counts), std::string::npos) << Summary;
    }
}

// A wave is told with the number of enemies that will come: an entry whose count is 2.5 brings 3.
TEST_F(PlayAccountTest, AWaveIsToldWithTheEnemiesThatWillCome)
{
    AEnemyWaveGenerator* Yard = nullptr;
    for (TActorIterator<AEnemyWaveGenerator> It(World); It; ++It)
        if (It->GetName() == TEXT("YardWaves"))
            Yard = *It;
    ASSERT_NE(Yard, nullptr);
    ASSERT_FALSE(Yard->WaveList.IsEmpty());
    FWave& First = Yard->WaveList[0];
    ASSERT_EQ(First.SpawnList.Num(), 1);
    First.SpawnList[0].Count = 2.5f;
    const size_t Before = LineCount();
    Yard->PrimaryActorTick.SetTickFunctionEnable(true);
    for (int32 Frame = 0; Frame < 20 * 60 && !(First.Started && First.SpawnEntryIndex >= First.SpawnList.Num());
         ++Frame)
        Tick();
    EXPECT_EQ(Yard->SpawnedEnemies.Num(), 3);
    const std::string Told = LinesSince(Before);
    EXPECT_NE(Told.find("YardWaves: wave 1 starts (pass 1, 3 enemies)\n"), std::string::npos) << Told;
}

// A box that touches its victim as it appears lands its hit before its attack's start reaches the attacker's queue:
// the start is told first all the same, and only once.
TEST_F(PlayAccountTest, AnAttacksStartIsToldBeforeTheHitsItsBoxLandsAsItAppears)
{
    ABasicPlayer* Princess = Hero(TEXT("Princess"));
    ASSERT_TRUE(Princess && Princess->HurtBox && Princess->ActionManager);
    ABasicEnemy* Porc = SpawnPorc(Princess->GetActorLocation() + FVector(60, 0, 0));
    ASSERT_NE(Porc, nullptr);
    const size_t Before = LineCount();
    const FAttackCreationDataGroup* Sweep = nullptr;
    for (const FAttackCreationDataGroup& Slot : Princess->ActionManager->Slots)
        if (Slot.ActionType == EActionType::AT_AttackSweep && !Sweep)
            Sweep = &Slot;
    ASSERT_NE(Sweep, nullptr);
    ASSERT_GT(Princess->HurtBox->StartAttacks(*Sweep, 0.f), 0);
    const std::string Told = LinesSince(Before);
    const size_t Starts = Told.find("Princess starts FanStrike\n");
    const size_t Hits = Told.find("Princess hits " + Called(Porc, "Porc 1") + " with FanStrike");
    ASSERT_NE(Starts, std::string::npos) << Told;
    ASSERT_NE(Hits, std::string::npos) << Told;
    EXPECT_LT(Starts, Hits) << Told;
    EXPECT_EQ(Told.find("Princess starts FanStrike\n", Starts + 1), std::string::npos) << "told once:\n" << Told;
}

// A fighter is named as it comes in and keeps its name: an enemy whose body has gone, and whose hurt box is hit
// after, is still the "Porc 1" it was with its drawn name, never "someone"; enemies are numbered by kind in the
// order they came in.
TEST_F(PlayAccountTest, AFighterKeepsItsNameAfterItsOwnerHasGone)
{
    ABasicPlayer* Knight = Hero(TEXT("Knight"));
    ASSERT_TRUE(Knight && Knight->HurtBox);
    ABasicEnemy* First = SpawnPorc(FVector(1200, 600, 90));
    ABasicEnemy* Second = SpawnPorc(FVector(1400, 600, 90));
    ASSERT_TRUE(First && Second && First->HurtBox);
    const std::string FirstName = Called(First, "Porc 1");
    const std::string SecondName = Called(Second, "Porc 2");
    EXPECT_NE(Text().find(FirstName + " enters with 40 health\n"), std::string::npos) << Text();
    EXPECT_NE(Text().find(SecondName + " enters with 40 health\n"), std::string::npos);
    ABaseHurtBox* Box = First->HurtBox;
    // Its combatant gone (the collector clears the reference), the box is hit.
    Box->HitBoxOwner = nullptr;
    First->Destroy();
    Tick();
    ASSERT_TRUE(IsValid(Box));
    const size_t Before = LineCount();
    Box->SetActorLocation(Knight->GetActorLocation() + FVector(50, 0, 0));
    const FAttackCreationDataGroup* Sweep = nullptr;
    for (const FAttackCreationDataGroup& Slot : Knight->ActionManager->Slots)
        if (Slot.ActionType == EActionType::AT_AttackSweep && !Sweep)
            Sweep = &Slot;
    ASSERT_NE(Sweep, nullptr);
    Knight->HurtBox->StartAttacks(*Sweep, 0.f);
    Tick();
    const std::string Told = LinesSince(Before);
    EXPECT_NE(Told.find("Knight hits " + FirstName + " with "), std::string::npos) << Told;
    EXPECT_EQ(Told.find("someone"), std::string::npos) << Told;
    EXPECT_EQ(Text().find(" enters with ", Text().find("\n", Text().find(SecondName + " enters"))), std::string::npos)
        << "nobody new entered";

    // An enemy that appears inside a swing is hit as its hurt box is made, before the enemy names itself its owner:
    // it is named for whom the box was made, and enters (whole) before the hit.
    const size_t Later = LineCount();
    Knight->HurtBox->StartAttacks(*Sweep, 0.f);
    const ABasicEnemy* Third = SpawnPorc(Knight->GetActorLocation() + FVector(40, 0, 0));
    ASSERT_NE(Third, nullptr);
    const std::string Appeared = LinesSince(Later);
    const size_t Enters = Appeared.find(Called(Third, "Porc 3") + " enters with 40 health\n");
    const size_t Hit = Appeared.find("Knight hits " + Called(Third, "Porc 3") + " with ");
    ASSERT_NE(Enters, std::string::npos) << Appeared;
    ASSERT_NE(Hit, std::string::npos) << Appeared;
    EXPECT_LT(Enters, Hit);
    EXPECT_EQ(Appeared.find("someone"), std::string::npos) << Appeared;
    EXPECT_EQ(Appeared.find("HurtBox"), std::string::npos) << Appeared;
}

// Items go by the names the content shows them by: the lantern handed on, a seed picked up, a seed dropped.
TEST_F(PlayAccountTest, ItemsAreToldByTheirShownNamesAndEachEventOnce)
{
    ABasicPlayer* Princess = Hero(TEXT("Princess"));
    ABasicPlayer* Knight = Hero(TEXT("Knight"));
    ASSERT_TRUE(Princess && Knight);
    UItemPasser* Passer = Princess->FindComponentByClass<UItemPasser>();
    ASSERT_TRUE(Passer && IsValid(Passer->HeldItem));
    // The party starts side by side: the Knight steps away, and back once the Princess may pass.
    Knight->SetActorLocation(Princess->GetActorLocation() + FVector(0, 1000, 0));
    Tick();
    Passer->PassCooldown = 0.f;
    Knight->SetActorLocation(Princess->GetActorLocation() + FVector(0, 60, 0));
    EXPECT_NE(Text().find("Princess passes the lantern to Knight\n"), std::string::npos) << Text();
    EXPECT_EQ(Account->ItemsPassed, 1);

    // A yard seed lies at (300, 400).
    Princess->SetActorLocation(FVector(300, 400, 90));
    EXPECT_NE(Text().find("Princess collects a seed\n"), std::string::npos) << Text();
    EXPECT_EQ(Account->ItemsCollected, 1);

    ABasicEnemy* Porc = SpawnPorc(FVector(1500, -600, 90));
    ASSERT_TRUE(Porc && Porc->HurtBox);
    ULootDropper* Dropper = Porc->FindComponentByClass<ULootDropper>();
    ASSERT_NE(Dropper, nullptr);
    Dropper->DropMin = 2;
    Dropper->DropMax = 2;
    const std::string PorcName = Called(Porc, "Porc 1");
    Porc->HurtBox->KillHurtBox();
    const std::string Told = Text();
    const size_t Falls = Told.find(PorcName + " falls\n");
    const size_t Drops = Told.find(PorcName + " drops a seed\n");
    ASSERT_NE(Falls, std::string::npos) << Told;
    ASSERT_NE(Drops, std::string::npos) << Told;
    EXPECT_LT(Falls, Drops);
    EXPECT_NE(Told.find(PorcName + " drops a seed\n", Drops + 1), std::string::npos) << "one line for each seed";
    EXPECT_EQ(Account->LootDropped, 2);
    EXPECT_EQ(Told.find("SeedLoot"), std::string::npos);
    EXPECT_EQ(Told.find("ItemPasserItem"), std::string::npos);
}

// An attack box whose attacker's owner has gone is told by the name its attacker had as the box was made.
TEST_F(PlayAccountTest, AnAttackBoxWhoseAttackersOwnerHasGoneIsToldByItsAttackersName)
{
    ABasicPlayer* Princess = Hero(TEXT("Princess"));
    ABasicEnemy* Porc = SpawnPorc(FVector(1500, 600, 90));
    ASSERT_TRUE(Princess && Porc && Porc->HurtBox && Porc->ActionManager);
    const FAttackCreationData* Bite = nullptr;
    for (const FAttackCreationDataGroup& Slot : Porc->ActionManager->Slots)
        if (!Bite && Slot.AttackCreationData.Num())
            Bite = &Slot.AttackCreationData[0];
    ASSERT_NE(Bite, nullptr);
    // Thrown free of its maker.
    FAttackCreationData Thrown = *Bite;
    Thrown.ShouldAttemptAttach = false;
    Thrown.ShouldAttemptSnap = false;
    ABaseAttackBox* Box = Porc->HurtBox->StartStandaloneAttack(Thrown, Porc->HurtBox, Porc->HurtBox, false,
                                                               EActionType::AT_AttackSweep, FString());
    ASSERT_NE(Box, nullptr);
    const std::string Action = Box->GetClass()->GetName().Mid(3).ToUtf8();
    const std::string PorcName = Called(Porc, "Porc 1");
    EXPECT_NE(Text().find(PorcName + " starts " + Action + "\n"), std::string::npos) << Text();
    // The Porc's body goes, and the reference to it with it, as the collector leaves it.
    ABaseHurtBox* Attacker = Porc->HurtBox;
    Attacker->HitBoxOwner = nullptr;
    Porc->Destroy();
    Tick();
    ASSERT_TRUE(IsValid(Box));
    ASSERT_EQ(Box->Attacker, Attacker);
    const size_t Before = LineCount();
    Box->SetActorLocation(Princess->GetActorLocation());
    const std::string Told = LinesSince(Before);
    EXPECT_NE(Told.find(PorcName + " hits Princess with " + Action), std::string::npos) << Told;
    EXPECT_EQ(Told.find("someone"), std::string::npos) << Told;
}

// The level's end as its game mode decides it: the victory once the outro has played out, the defeat once nobody
// can come back, each with the wait before the way back, and the way back refused while the game has no main menu.
TEST_F(PlayAccountTest, TellsTheVictoryOrTheDefeatAndTheWayBack)
{
    const struct
    {
        bool bWin;
        const char* Outcome;
    } Cases[] = {
        {true, "victory: the waves are done, the way back to the main menu in 2.00 s\n"},
        {false, "defeat: every player is down, the way back to the main menu in 5.00 s\n"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.bWin ? "won" : "lost");
        if (!Case.bWin)
        {
            TearDown();
            SetUp();
        }
        // Loading the content registers its maps again: the main menu goes after that.
        const FScopedMap NoMenu = FScopedMap::Without(FName(TEXT("MainMenu")));
        StopEveryCinematic(World);
        Tick();
        const size_t Before = LineCount();
        if (Case.bWin)
        {
            AMissionSequence* Sequence = nullptr;
            for (TActorIterator<AMissionSequence> It(World); It; ++It)
                Sequence = *It;
            ASSERT_NE(Sequence, nullptr);
            Sequence->Progress();
            Sequence->Progress();
            Tick(7 * 60);
        }
        else
        {
            FellEveryHero(World);
            Tick(60);
        }
        const std::string Told = LinesSince(Before);
        const size_t Outcome = Told.find(Case.Outcome);
        ASSERT_NE(Outcome, std::string::npos) << Told;
        EXPECT_EQ(Told.find("the way back", Outcome + std::strlen(Case.Outcome)), std::string::npos)
            << "not yet: " << Told;
        if (Case.bWin)
        {
            EXPECT_LT(Told.find("cinematic Outro ends at 6.00 s\n"), Outcome) << Told;
        }
        const size_t Waited = LineCount();
        Tick(6 * 60);
        EXPECT_EQ(LinesSince(Waited), "the way back to MainMenu is refused: the level plays on\n");
    }
}

// An enemy goes by the name it drew, with its kind and number, from its entry on, and so does a bubble it speaks.
TEST_F(PlayAccountTest, AnEnemyGoesByItsDrawnNameAndSoDoesItsBubble)
{
    // Nothing frozen: the Porc walks, and its steps start its overlap with the zone.
    StopEveryCinematic(World);
    Tick();
    const size_t Before = LineCount();
    // In the yard's dialog zone, far from the heroes at the gate: the zone hears the Porcs.
    ABasicEnemy* Porc = SpawnPorc(FVector(1500, 0, 90));
    ASSERT_NE(Porc, nullptr);
    const UCinematicInfo* Info = Porc->FindComponentByClass<UCinematicInfo>();
    ASSERT_NE(Info, nullptr);
    const std::string Drawn = Info->Name.ToString().ToUtf8();
    EXPECT_NE(Drawn, "Porc") << "a name drawn from the names file";
    EXPECT_FALSE(Drawn.empty());
    const std::string Name = Drawn + " (Porc 1)";
    Tick(10);
    const std::string Told = LinesSince(Before);
    EXPECT_EQ(Told.find(Name + " enters with 40 health\n"), 0u) << Told;
    EXPECT_NE(Told.find("YardDialog: " + Name + " says \""), std::string::npos) << Told;
}

// A sound trigger a hero sets off is told with what it made the sound engine do, and not once it has nothing left to
// do; the game instance's own events are told as they are posted, the window's focus going and coming back.
TEST_F(PlayAccountTest, TellsTheSoundTriggersAndTheGameInstancesEvents)
{
    StopEveryCinematic(World);
    Tick();
    ABasicPlayer* Princess = Hero(TEXT("Princess"));
    ABasicPlayer* Knight = Hero(TEXT("Knight"));
    ASSERT_TRUE(Princess && Knight);
    auto Walk = [&](ABasicPlayer* Walker, float FromX, float ToX, float Y)
    {
        for (float X = FromX; X <= ToX; X += 50.f)
        {
            Walker->SetActorLocation(FVector(X, Y, 90.f));
            Tick();
        }
    };
    size_t Before = LineCount();
    Walk(Princess, 0.f, 300.f, 0.f);
    Walk(Knight, 0.f, 300.f, 200.f);
    Walk(Princess, 2300.f, 2600.f, 0.f);
    EXPECT_EQ(Matching(LinesSince(Before), " sets off "),
              "Princess sets off GateHorn: event Play_Gate_Horn on GateHorn\n"
              "Princess sets off BridgeMusic: switch Level1_Music = Bridge on Music\n");
    EXPECT_EQ(Account->TriggersSetOff, 2);

    UGameViewportClient* Viewport = GEngine->CreateGameViewport();
    ASSERT_NE(Viewport, nullptr);
    Before = LineCount();
    Viewport->LostFocus(Viewport->GetGameViewport());
    Viewport->ReceivedFocus(Viewport->GetGameViewport());
    EXPECT_EQ(LinesSince(Before), "the game instance posts Pause_All_Sound\n"
                                  "the game instance posts Resume_All_Sound\n");
    const std::string Summary = Account->Summary(TEXT("time up")).ToUtf8();
    EXPECT_NE(Summary.find(", 2 sound triggers set off"), std::string::npos) << Summary;
}

// A pause is told with the player who paused it and the game instance's low-pass, each resume with how it came; the
// summary counts the pauses.
TEST_F(PlayAccountTest, TellsEachPauseAndHowTheGameResumed)
{
    StopEveryCinematic(World);
    Tick();
    auto Press = [&](int32 Player, const TCHAR* Input)
    {
        ULocalPlayer* Pad = World->GetPlayerControllers()[Player]->GetLocalPlayer();
        Pad->InjectAction(FName(Input), IE_Pressed);
        Pad->InjectAction(FName(Input), IE_Released);
        Tick();
    };
    const size_t Before = LineCount();
    Press(1, TEXT("Pause"));
    Press(0, TEXT("Pause"));
    Press(0, TEXT("Pause"));
    Press(1, TEXT("Dodge"));
    EXPECT_EQ(LinesSince(Before), "player 2 (Knight) pauses the game: the pause menu shows\n"
                                  "the game instance posts Set_Switch_MusicLowPass\n"
                                  "player 1 (Princess) presses Pause again: the game resumes\n"
                                  "the game instance posts Reset_MusicLowPass\n"
                                  "player 1 (Princess) pauses the game: the pause menu shows\n"
                                  "the game instance posts Set_Switch_MusicLowPass\n"
                                  "player 2 (Knight) picks Resume: the game resumes\n"
                                  "the game instance posts Reset_MusicLowPass\n");
    const std::string Summary = Account->Summary(TEXT("time up")).ToUtf8();
    EXPECT_NE(Summary.find(", 2 pauses"), std::string::npos) << Summary;
}
