// Level1's mission in the real frame loop with garbage collected every frame: the intro holding the party still and
// hiding the HUD, played out or skipped by a bot's "Bypass" from the input phase (its controller frozen), the players
// placed at the gate, the yard's end opening the bridge and starting the keep's countdown, and the gates cinematic
// freezing enemies that come in while it plays. A section's actors switched off at begin play stay off whichever side
// of the sequence they were placed.
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Drivers/BotPilot.h"
#include "Enemies/Enemies.h"
#include "Engine/Engine.h"
#include "Engine/Texture2D.h"
#include "EngineUtils.h"
#include "Flow/CinematicInfo.h"
#include "Flow/MatineeManager.h"
#include "Flow/MissionSequence.h"
#include "GameFramework/HUD.h"
#include "GameFramework/PlayerController.h"
#include "Level1Missions.h"
#include "Matinee/MatineeActor.h"
#include "SkarnholdContent.h"
#include "Support/Game/ContentMap.h"

#include <gtest/gtest.h>

namespace
{
using namespace SkarnholdContent::Level1Mission;
constexpr float Step = 1.f / 60.f;

class Level1MissionScenarioTest : public ContentMapFixture
{
protected:
    template <typename T> T* Placed(const TCHAR* Name) const
    {
        for (TActorIterator<T> It(World); It; ++It)
            if (It->GetName() == Name)
                return *It;
        return nullptr;
    }
    template <typename F> bool TickUntil(F&& Condition, float Seconds)
    {
        return ::TickUntil(Condition, Seconds, [this] { Tick(); });
    }
    // Whether every hero ticks.
    bool HeroesTick(bool bOn) const
    {
        for (TActorIterator<ABasicPlayer> It(World); It; ++It)
            if (It->PrimaryActorTick.IsTickFunctionEnabled() != bOn)
                return false;
        return true;
    }
    bool HudsShown(bool bShown) const
    {
        for (APlayerController* Controller : World->GetPlayerControllers())
            if (!IsValid(Controller->MyHUD) || Controller->MyHUD->bShowHUD != bShown)
                return false;
        return true;
    }
};

// From the start through the intro, once played out and once skipped by a bot, into the keep's section.
TEST_F(Level1MissionScenarioTest, TheIntroPlayedOrSkippedThenTheYardsEndOpensTheKeep)
{
    const struct
    {
        bool bSkip;
    } Cases[] = {{false}, {true}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.bSkip ? "skipped" : "played");
        ASSERT_NE(LoadMap(TEXT("Level1"), 4, 1), nullptr);
        AMatineeActor* Intro = Placed<AMatineeActor>(TEXT("Intro"));
        AMatineeActor* Gates = Placed<AMatineeActor>(TEXT("Gates"));
        AActor* Barrier = Placed<AActor>(TEXT("BridgeBarrier"));
        AActor* Marker = Placed<AActor>(TEXT("GateMarker"));
        AEnemyWaveGenerator* Yard = Placed<AEnemyWaveGenerator>(TEXT("YardWaves"));
        AEnemyWaveGenerator* Keep = Placed<AEnemyWaveGenerator>(TEXT("KeepWaves"));
        ASSERT_TRUE(Intro && Gates && Barrier && Marker && Yard && Keep);
        // Only the first bot may press, and then at its first chance; or nobody does.
        TArray<UBotPilot*> Bots;
        for (APlayerController* Controller : World->GetPlayerControllers())
            if (UBotPilot* Bot = Controller->FindComponentByClass<UBotPilot>())
            {
                Bot->BypassRate = Case.bSkip && Bots.IsEmpty() ? 1.0e6f : 0.f;
                Bots.Add(Bot);
            }
        ASSERT_EQ(Bots.Num(), 4);

        // Begin play: the yard in force, the keep's generator switched off, the intro playing, the HUDs hidden.
        EXPECT_TRUE(Intro->bIsPlaying);
        EXPECT_TRUE(HudsShown(false));
        EXPECT_FALSE(Barrier->IsHidden());
        EXPECT_TRUE(Barrier->GetActorEnableCollision());
        EXPECT_FALSE(Keep->PrimaryActorTick.IsTickFunctionEnabled());
        EXPECT_FALSE(Keep->GetActorEnableCollision());
        Tick();
        EXPECT_TRUE(HeroesTick(false)) << "the intro holds the heroes";

        const float IntroEnds = Case.bSkip ? Bots[0]->BypassDelay + UMatineeManager::SkipToEndDelay : IntroLength;
        ASSERT_TRUE(TickUntil([&] { return !Intro->bIsPlaying; }, IntroLength + 1.f));
        EXPECT_NEAR(World->GetTimeSeconds(), IntroEnds, 3.f * Step);
        EXPECT_EQ(Bots[0]->BypassPresses, Case.bSkip ? 1 : 0);
        if (Case.bSkip)
            for (TActorIterator<ABasicPlayer> It(World); It; ++It)
            {
                SCOPED_TRACE(TCHAR_TO_UTF8(*It->GetName()));
                EXPECT_NEAR(FVector::Dist2D(It->GetActorLocation(), Marker->GetActorLocation()),
                            Intro->FindComponentByClass<UMatineeManager>()->TeleportDestinationOffset, 1.f);
            }
        Tick();
        EXPECT_TRUE(HeroesTick(true)) << "the bots play on";
        EXPECT_TRUE(HudsShown(true));

        // The yard's waves over at once: its last pass ends the yard and begins the keep.
        FWave Empty;
        Empty.KillCompletionPercentage = 0.f;
        Yard->WaveList.Reset();
        Yard->WaveList.Add(Empty);
        Yard->WaveListRepeatCount = 1;
        Yard->WaveCountdown = 0.f;
        ASSERT_TRUE(TickUntil([&] { return Yard->IsGenerationComplete(); }, 1.f));
        const float YardEnded = World->GetTimeSeconds();
        EXPECT_TRUE(Barrier->IsHidden());
        EXPECT_FALSE(Barrier->GetActorEnableCollision());
        EXPECT_TRUE(Keep->PrimaryActorTick.IsTickFunctionEnabled());
        EXPECT_TRUE(Gates->bIsPlaying);
        // It may have ticked once already, in the frame that switched it on.
        EXPECT_NEAR(Keep->WaveCountdown, KeepWaveDelay, Step * 1.01f) << "the keep's countdown starts now";

        // The gates hold everyone, an enemy come in meanwhile too.
        Tick();
        EXPECT_TRUE(HeroesTick(false));
        ABasicEnemy* Porc = World->SpawnActor<ABasicEnemy>(SkarnholdContent::EnemyClass(EEnemyTypes::ET_Porc),
                                                           FVector(3500.f, 0.f, 100.f), FRotator::ZeroRotator);
        ASSERT_NE(Porc, nullptr);
        const TWeakObjectPtr<ABasicEnemy> Late(Porc);
        Tick();
        ASSERT_TRUE(Late.IsValid());
        EXPECT_FALSE(Late->PrimaryActorTick.IsTickFunctionEnabled());
        ASSERT_TRUE(TickUntil([&] { return !Gates->bIsPlaying; }, GatesLength + 1.f));
        Tick();
        EXPECT_TRUE(HeroesTick(true));
        ASSERT_TRUE(Late.IsValid());
        EXPECT_TRUE(Late->PrimaryActorTick.IsTickFunctionEnabled());
        ASSERT_TRUE(TickUntil([&] { return Keep->WaveList[0].Started; }, KeepWaveDelay + 1.f));
        EXPECT_NEAR(World->GetTimeSeconds() - YardEnded, KeepWaveDelay, 3.f * Step);
        World->DestroyWorld();
        World = nullptr;
    }
}

// The heroes carry their portraits and names for the dialogs.
TEST_F(Level1MissionScenarioTest, EachHeroCarriesItsPortraitAndName)
{
    ASSERT_NE(LoadMap(TEXT("Level1"), 4, 1), nullptr);
    int32 Heroes = 0;
    for (TActorIterator<ABasicPlayer> It(World); It; ++It, ++Heroes)
    {
        SCOPED_TRACE(TCHAR_TO_UTF8(*It->GetName()));
        const UCinematicInfo* Info = It->FindComponentByClass<UCinematicInfo>();
        ASSERT_NE(Info, nullptr);
        EXPECT_EQ(Info->Name.ToString(), It->GetName());
        ASSERT_NE(Info->Portrait, nullptr);
        EXPECT_EQ(Info->Portrait->GetName(), FString::Printf(TEXT("T_%sPortrait"), *It->GetName()));
        EXPECT_GT(Info->Portrait->GetSizeX(), 0);
    }
    EXPECT_EQ(Heroes, 4);
    CollectGarbage();
    for (TActorIterator<ABasicPlayer> It(World); It; ++It)
        EXPECT_TRUE(IsValid(It->FindComponentByClass<UCinematicInfo>()->Portrait));
}

// A generator a section switches off at begin play stays off, placed before the sequence or after it: its countdown
// does not move until its section begins.
TEST_F(Level1MissionScenarioTest, ASectionsActorSwitchedOffAtBeginPlayStaysOffWhereverItWasPlaced)
{
    for (const bool bSequenceFirst : {true, false})
    {
        SCOPED_TRACE(bSequenceFirst ? "sequence placed first" : "sequence placed last");
        World = UWorld::CreateWorld(EWorldType::Game, true);
        AMissionSequence* Sequence = nullptr;
        if (bSequenceFirst)
            Sequence = World->SpawnActor<AMissionSequence>();
        AEnemyWaveGenerator* Generator = World->SpawnActor<AEnemyWaveGenerator>();
        Generator->InitialWaveDelay = 2.f;
        Generator->WaveList.AddDefaulted();
        if (!bSequenceFirst)
            Sequence = World->SpawnActor<AMissionSequence>();
        ASSERT_TRUE(Sequence && Generator);
        FMissionActorData Entry;
        Entry.TargetActor = Generator;
        Entry.ChangeActivation = true;
        Sequence->MissionSections.AddDefaulted();
        Sequence->MissionSections.AddDefaulted();
        Sequence->MissionSections[1].ActorData.Add(Entry);
        World->BeginPlay();
        Tick(30);
        EXPECT_FALSE(Generator->PrimaryActorTick.IsTickFunctionEnabled());
        EXPECT_FLOAT_EQ(Generator->WaveCountdown, 2.f);
        Sequence->Progress();
        Tick(30);
        EXPECT_TRUE(Generator->PrimaryActorTick.IsTickFunctionEnabled());
        EXPECT_LT(Generator->WaveCountdown, 2.f);
        World->DestroyWorld();
        World = nullptr;
    }
}
} // namespace
