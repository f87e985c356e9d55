// Level1's end in the frame loop with garbage collected every frame: the victory comes as the outro of the last
// section ends, not a frame before, and a defeat as the last player stays down; either way the level travels back to
// the main menu a while later, with the players, and leaves nothing of itself behind. A main menu the engine does not
// know is refused cleanly: the level plays on with its outcome.
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "Level1Missions.h"
#include "MatchRules.h"
#include "Matinee/MatineeActor.h"
#include "ReturnToMenu.h"
#include "Support/Game/ContentMap.h"

#include <gtest/gtest.h>

namespace
{
constexpr float Step = 1.f / 60.f;

class Level1EndScenarioTest : public ContentMapFixture
{
protected:
    AWaveLevelGameMode* Load(int32 Players)
    {
        if (!LoadMap(TEXT("Level1"), Players, 5))
            return nullptr;
        StopEveryCinematic(World);
        AWaveLevelGameMode* GameMode = Cast<AWaveLevelGameMode>(World->GetAuthGameMode());
        if (GameMode)
        {
            GameMode->OnOutcome.AddLambda([this](AWaveLevelGameMode*, bool bWon) { Outcomes.Add(bWon ? 1 : 0); });
            GameMode->OnReturn.AddLambda([this](AWaveLevelGameMode*, bool bTaken) { Returns.Add(bTaken ? 1 : 0); });
        }
        return GameMode;
    }
    template <typename F> bool TickUntil(F&& Condition, float Seconds)
    {
        return ::TickUntil(Condition, Seconds, [this] { Tick(); });
    }
    template <typename T> T* Placed(const TCHAR* Name) const
    {
        for (TActorIterator<T> It(World); It; ++It)
            if (It->GetName() == Name)
                return *It;
        return nullptr;
    }
    // Both generators run one pass of a wave that brings nobody and is over at once: the yard's end, the keep's
    // (once its section switches it on), then the outro.
    void EmptyTheWaves()
    {
        FWave Empty;
        Empty.KillCompletionPercentage = 0.f;
        for (TActorIterator<AEnemyWaveGenerator> It(World); It; ++It)
        {
            It->WaveList.Reset();
            It->WaveList.Add(Empty);
            It->WaveListRepeatCount = 1;
            It->WaveCountdown = 0.f;
            It->InitialWaveDelay = 0.f;
        }
    }
    // Whether the engine's game world is the map of that name.
    static bool GameWorldIs(const TCHAR* Map)
    {
        const UWorld* Game = GEngine->GetGameWorld();
        return Game && Game->URL.GetMapName() == FName(Map);
    }
    // After a travel the fixture lets the world it is in go.
    void FollowTheTravel() { World = GEngine->GetGameWorld(); }

    // Won (1) or lost, taken (1) or refused, as told.
    TArray<uint8> Outcomes;
    TArray<uint8> Returns;
};

TEST_F(Level1EndScenarioTest, TheVictoryComesAsTheOutroEndsAndTheLevelGoesBackToTheMainMenu)
{
    const FScopedMap Menu(BareMainMenu());
    AWaveLevelGameMode* GameMode = Load(2);
    ASSERT_NE(GameMode, nullptr);
    AMatineeActor* Outro = Placed<AMatineeActor>(TEXT("Outro"));
    ASSERT_NE(Outro, nullptr);
    EmptyTheWaves();
    ASSERT_TRUE(TickUntil([&] { return Outro->bIsPlaying; }, 30.f)) << "the keep's last pass starts the outro";
    for (TActorIterator<AEnemyWaveGenerator> It(World); It; ++It)
        EXPECT_TRUE(It->IsGenerationComplete()) << "the waves are done, but the outro plays";
    // Not a frame before the outro's end. Held weakly: a level that left early would take them with it.
    const TWeakObjectPtr<AMatineeActor> Playing(Outro);
    const TWeakObjectPtr<AWaveLevelGameMode> Asked(GameMode);
    while (Playing.IsValid() && Playing->bIsPlaying && Asked.IsValid() && World->GetTimeSeconds() < 60.f)
    {
        ASSERT_FALSE(Asked->ReadyToEndMatch()) << "at " << World->GetTimeSeconds();
        Tick();
    }
    ASSERT_TRUE(Asked.IsValid());
    EXPECT_TRUE(GameMode->ReadyToEndMatch()) << "the frame the outro ends";
    EXPECT_EQ(GameMode->MatchOutcome, TEXT("the waves are done"));
    EXPECT_TRUE(GameMode->bVictory);
    EXPECT_EQ(Outcomes, TArray<uint8>({1}));

    // A while on the victory, then back to the main menu with both players.
    const TWeakObjectPtr<UWorld> Level(World);
    const TWeakObjectPtr<AWaveLevelGameMode> Rules(GameMode);
    ASSERT_TRUE(TickUntil([] { return GameWorldIs(SkarnholdContent::MainMenuMapName); }, 10.f));
    FollowTheTravel();
    EXPECT_EQ(Returns, TArray<uint8>({1}));
    Tick();
    EXPECT_FALSE(Level.IsValid()) << "the level is collected after the swap";
    EXPECT_FALSE(Rules.IsValid());
    ASSERT_EQ(GEngine->GetGameInstance()->GetNumLocalPlayers(), 2);
    for (ULocalPlayer* Player : GEngine->GetGameInstance()->GetLocalPlayers())
    {
        ASSERT_NE(Player->PlayerController, nullptr);
        EXPECT_EQ(Player->PlayerController->GetWorld(), World);
    }
    int32 Heroes = 0;
    for (TObjectIterator<ABasicPlayer> It; It; ++It)
        ++Heroes;
    EXPECT_EQ(Heroes, 0) << "nothing of the level is left";
}

TEST_F(Level1EndScenarioTest, TheReturnComesItsDelayAfterTheVictory)
{
    const FScopedMap Menu(BareMainMenu());
    AWaveLevelGameMode* GameMode = Load(1);
    ASSERT_NE(GameMode, nullptr);
    EmptyTheWaves();
    ASSERT_TRUE(TickUntil([&] { return GameMode->ReadyToEndMatch(); }, 60.f));
    const float WonAt = World->GetTimeSeconds();
    // The frame before the delay is up, the level still stands.
    ASSERT_TRUE(TickUntil([&] { return World->GetTimeSeconds() >= WonAt + GameMode->VictoryReturnDelay - 1.5f * Step; },
                          GameMode->VictoryReturnDelay + 1.f));
    EXPECT_TRUE(GameWorldIs(TEXT("Level1")));
    EXPECT_TRUE(Returns.IsEmpty());
    Tick(2);
    EXPECT_TRUE(GameWorldIs(SkarnholdContent::MainMenuMapName));
    FollowTheTravel();
}

TEST_F(Level1EndScenarioTest, TheDefeatIsToldAndTheLevelGoesBackAFewSecondsLater)
{
    const FScopedMap Menu(BareMainMenu());
    AWaveLevelGameMode* GameMode = Load(2);
    ASSERT_NE(GameMode, nullptr);
    HoldTheWaves(World);
    Tick();
    FellEveryHero(World);
    // Nobody asks whether play is over: the level knows.
    ASSERT_TRUE(TickUntil([&] { return !Outcomes.IsEmpty(); }, 3.f));
    const float LostAt = World->GetTimeSeconds();
    EXPECT_EQ(Outcomes, TArray<uint8>({0}));
    EXPECT_EQ(GameMode->MatchOutcome, TEXT("every player is down"));
    EXPECT_FALSE(GameMode->bVictory);
    EXPECT_TRUE(GameMode->ReadyToEndMatch());
    EXPECT_GE(GameMode->DefeatReturnDelay, 2.f) << "a few seconds";
    ASSERT_TRUE(TickUntil([&] { return World->GetTimeSeconds() >= LostAt + GameMode->DefeatReturnDelay - 1.5f * Step; },
                          GameMode->DefeatReturnDelay + 1.f));
    EXPECT_TRUE(GameWorldIs(TEXT("Level1")));
    Tick(2);
    EXPECT_TRUE(GameWorldIs(SkarnholdContent::MainMenuMapName));
    EXPECT_EQ(Returns, TArray<uint8>({1}));
    FollowTheTravel();
    EXPECT_EQ(GEngine->GetGameInstance()->GetNumLocalPlayers(), 2);
}

// Until the game has its main menu the way back is refused: a message on the engine's log, the level playing on
// with the outcome it told, and nothing else changing. The first outcome stands.
TEST_F(Level1EndScenarioTest, AMainMenuTheEngineDoesNotKnowIsRefusedAndTheLevelPlaysOn)
{
    const FScopedMap NoMenu = FScopedMap::Without(FName(SkarnholdContent::MainMenuMapName));
    AWaveLevelGameMode* GameMode = Load(1);
    ASSERT_NE(GameMode, nullptr);
    HoldTheWaves(World);
    Tick();
    FellEveryHero(World);
    ASSERT_TRUE(TickUntil([&] { return !Returns.IsEmpty(); }, GameMode->DefeatReturnDelay + 3.f));
    EXPECT_EQ(Returns, TArray<uint8>({0}));
    bool bRefusalPosted = false;
    for (const FScreenDebugMessage& Message : GEngine->GetMessageLog())
        bRefusalPosted |= Message.Text.Contains(TEXT("unknown map 'MainMenu'"));
    EXPECT_TRUE(bRefusalPosted);
    const float Then = World->GetTimeSeconds();
    Tick(30);
    EXPECT_TRUE(GameWorldIs(TEXT("Level1")));
    EXPECT_GT(World->GetTimeSeconds(), Then) << "the level plays on";
    EXPECT_EQ(World->GetPendingTravel(), nullptr);
    EXPECT_EQ(GameMode->MatchOutcome, TEXT("every player is down"));
    EXPECT_EQ(Outcomes, TArray<uint8>({0}));
    EXPECT_EQ(Returns.Num(), 1) << "asked once";
}
} // namespace
