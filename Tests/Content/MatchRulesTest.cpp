// The maps' own rules for the end of play and the party they seat, as the play command asks them, with garbage
// collected every frame: the arena's duel ends with the last one standing, Level1 is won once its mission has played
// out to the end of its outro and lost once no player can come back.
#include "MatchRules.h"
#include "Combat/BaseHurtBox.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Resurrection/Resurrection.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "GameFramework/GameMode.h"
#include "Level1Missions.h"
#include "Matinee/MatineeActor.h"
#include "Support/Game/ContentMap.h"

namespace
{
class MatchRulesTest : public ContentMapFixture
{
protected:
    AGameMode* Load(const TCHAR* Map, int32 Players)
    {
        return LoadMap(Map, Players, 3) ? World->GetAuthGameMode() : nullptr;
    }
    template <typename T> TArray<T*> All() const
    {
        TArray<T*> Out;
        for (TActorIterator<T> It(World); It; ++It)
            Out.Add(*It);
        return Out;
    }
};
} // namespace

TEST_F(MatchRulesTest, EachMapSeatsItsOwnParty)
{
    const struct
    {
        const TCHAR* Map;
        int32 Players;
    } Cases[] = {{TEXT("Level1"), 4}, {TEXT("Arena"), 1}, {TEXT("HeroTrial"), 1}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(FString(Case.Map).ToUtf8());
        const FMapDefinition* Map = FMapRegistry::Find(FName(Case.Map));
        ASSERT_NE(Map, nullptr);
        EXPECT_EQ(Map->DefaultPlayers, Case.Players);
    }
}

TEST_F(MatchRulesTest, TheDuelEndsWithTheLastOneStanding)
{
    AGameMode* GameMode = Load(TEXT("Arena"), 1);
    ASSERT_NE(GameMode, nullptr);
    Tick();
    EXPECT_FALSE(GameMode->ReadyToEndMatch());
    ABaseHurtBox* Golem = nullptr;
    for (ABaseHurtBox* Box : All<ABaseHurtBox>())
        if (Box->HitBoxOwner && Box->HitBoxOwner->GetName() == TEXT("Golem"))
            Golem = Box;
    ASSERT_NE(Golem, nullptr);
    Golem->KillHurtBox();
    Tick();
    EXPECT_TRUE(GameMode->ReadyToEndMatch());
    EXPECT_EQ(GameMode->MatchOutcome, TEXT("Knight wins"));
}

// Won once the mission has played out: both generators have run their last pass, the last section's outro has
// played and its manager has told its end. The waves done are not enough while the outro plays.
TEST_F(MatchRulesTest, LevelOneIsWonOnceItsOutroHasEndedAfterTheLastPass)
{
    AGameMode* GameMode = Load(TEXT("Level1"), 1);
    ASSERT_NE(GameMode, nullptr);
    StopEveryCinematic(World);
    TArray<AEnemyWaveGenerator*> Generators = All<AEnemyWaveGenerator>();
    ASSERT_EQ(Generators.Num(), 2);
    // One pass of a wave that spawns nobody and is over at once.
    FWave Empty;
    Empty.KillCompletionPercentage = 0.f;
    for (AEnemyWaveGenerator* Generator : Generators)
    {
        Generator->WaveList.Reset();
        Generator->WaveList.Add(Empty);
        Generator->WaveListRepeatCount = 1;
        Generator->WaveCountdown = 0.f;
        Generator->InitialWaveDelay = 0.f;
    }
    Tick(5);
    EXPECT_TRUE(Generators[0]->IsGenerationComplete());
    EXPECT_FALSE(GameMode->ReadyToEndMatch()) << "one generator is still to come";
    Tick(60);
    EXPECT_TRUE(Generators[1]->IsGenerationComplete());
    EXPECT_FALSE(GameMode->ReadyToEndMatch()) << "the outro plays";
    EXPECT_TRUE(GameMode->MatchOutcome.IsEmpty());
    AMatineeActor* Outro = nullptr;
    for (AMatineeActor* Cinematic : All<AMatineeActor>())
        if (Cinematic->GetName() == TEXT("Outro"))
            Outro = Cinematic;
    ASSERT_NE(Outro, nullptr);
    ASSERT_TRUE(Outro->bIsPlaying);
    Tick(FMath::CeilToInt(SkarnholdContent::Level1Mission::OutroLength * 60.f) + 2);
    EXPECT_FALSE(Outro->bIsPlaying);
    EXPECT_TRUE(GameMode->ReadyToEndMatch());
    EXPECT_EQ(GameMode->MatchOutcome, TEXT("the waves are done"));
}

// A level of waves without a mission is won as its last generator runs its last pass.
TEST_F(MatchRulesTest, ALevelWithoutAMissionIsWonOnceEveryGeneratorHasRunItsLastPass)
{
    World = UWorld::CreateWorld(EWorldType::Game, true);
    AWaveLevelGameMode* GameMode = World->SpawnActor<AWaveLevelGameMode>();
    ASSERT_NE(GameMode, nullptr);
    World->AuthorityGameMode = GameMode;
    FWave Empty;
    Empty.KillCompletionPercentage = 0.f;
    TArray<AEnemyWaveGenerator*> Generators;
    for (float Countdown : {0.f, 1.f})
    {
        AEnemyWaveGenerator* Generator = World->SpawnActor<AEnemyWaveGenerator>();
        ASSERT_NE(Generator, nullptr);
        Generator->WaveList.Add(Empty);
        Generator->WaveListRepeatCount = 1;
        Generator->InitialWaveDelay = Countdown;
        Generators.Add(Generator);
    }
    World->BeginPlay();
    Tick(5);
    EXPECT_TRUE(Generators[0]->IsGenerationComplete());
    EXPECT_FALSE(GameMode->ReadyToEndMatch()) << "one generator is still to come";
    Tick(60);
    EXPECT_TRUE(Generators[1]->IsGenerationComplete());
    EXPECT_TRUE(GameMode->ReadyToEndMatch());
    EXPECT_EQ(GameMode->MatchOutcome, TEXT("the waves are done"));
}

// Lost once no player can come back; a player whose resurrection is under way still counts.
TEST_F(MatchRulesTest, LevelOneIsLostOnceEveryPlayerIsDownForGood)
{
    AGameMode* GameMode = Load(TEXT("Level1"), 2);
    ASSERT_NE(GameMode, nullptr);
    // The intro would hold the resurrections still.
    StopEveryCinematic(World);
    TArray<ABasicPlayer*> Party = All<ABasicPlayer>();
    ASSERT_EQ(Party.Num(), 2);
    for (ABasicPlayer* Player : Party)
    {
        UResurrection* Resurrection = Player->FindComponentByClass<UResurrection>();
        ASSERT_NE(Resurrection, nullptr);
        // Nothing to come back with.
        Resurrection->PercentHealthOnResurrection = 0.f;
        Resurrection->TotalTimeDead = 0.5f;
    }
    Party[0]->HurtBox->KillHurtBox();
    Tick();
    EXPECT_FALSE(GameMode->ReadyToEndMatch());
    Tick(60);
    EXPECT_TRUE(Party[0]->IsDownForGood());
    EXPECT_FALSE(GameMode->ReadyToEndMatch()) << "one player can still act";
    Party[1]->HurtBox->KillHurtBox();
    Tick();
    EXPECT_FALSE(GameMode->ReadyToEndMatch()) << "down, but rising again";
    Tick(60);
    EXPECT_TRUE(GameMode->ReadyToEndMatch());
    EXPECT_EQ(GameMode->MatchOutcome, TEXT("every player is down"));
}
