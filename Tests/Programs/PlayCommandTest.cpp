#include "PlayCommand.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerController.h"
#include "UObject/ScriptClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

// The play command's runs collect garbage at the end of every frame, so whatever the map's actors hold across
// frames must be held where the collector sees it.
class PlayCommandTest : public testing::Test
{
protected:
    void SetUp() override { UEngine::CreateHeadlessEngine()->bCollectGarbageEveryFrame = true; }
};

TEST_F(PlayCommandTest, SameSeedSameAccountAndASummary)
{
    FPlayOptions Options;
    Options.Map = TEXT("Arena");
    Options.Seed = 1;
    std::string First, Second, Error;
    ASSERT_TRUE(RunPlay(Options, First, Error)) << Error;
    ASSERT_TRUE(RunPlay(Options, Second, Error)) << Error;
    EXPECT_EQ(First, Second);
    EXPECT_NE(First.find("Knight enters with 120 health"), std::string::npos);
    EXPECT_NE(First.find("Golem enters with 160 health"), std::string::npos);
    // Actions go through the fighters' action managers and their anim drivers start the attacks.
    EXPECT_NE(First.find("Knight starts "), std::string::npos);
    EXPECT_NE(First.find("Golem starts "), std::string::npos);
    EXPECT_NE(First.find(" hits "), std::string::npos);
    EXPECT_NE(First.find("sound Play_"), std::string::npos);
    const size_t Summary = First.rfind("summary: ");
    ASSERT_NE(Summary, std::string::npos);
    EXPECT_EQ(First.find('\n', Summary), First.size() - 1); // the last line

    Options.Seed = 2;
    std::string Other;
    ASSERT_TRUE(RunPlay(Options, Other, Error));
    EXPECT_NE(Other, First);
}

TEST_F(PlayCommandTest, TimeLimitAndUnknownMap)
{
    FPlayOptions Options;
    Options.Map = TEXT("Arena");
    Options.Seconds = 0.f;
    std::string Account, Error;
    ASSERT_TRUE(RunPlay(Options, Account, Error));
    EXPECT_NE(Account.find("summary: time up after 0.00 s"), std::string::npos);
    Options.Map = TEXT("Nowhere");
    EXPECT_FALSE(RunPlay(Options, Account, Error));
    EXPECT_NE(Error.find("unknown map 'Nowhere'; maps:"), std::string::npos);
    EXPECT_NE(Error.find(" Arena"), std::string::npos);
}

TEST_F(PlayCommandTest, CollectingGarbageEveryFrameChangesNothingInTheAccount)
{
    FPlayOptions Options;
    Options.Map = TEXT("Arena");
    Options.Seed = 1;
    std::string Plain, Collected, Error;
    ASSERT_TRUE(RunPlay(Options, Collected, Error)) << Error;
    GEngine->bCollectGarbageEveryFrame = false;
    ASSERT_TRUE(RunPlay(Options, Plain, Error)) << Error;
    EXPECT_EQ(Collected, Plain);
}

// The first seconds and the outcome of seed 1 with the fighters as characters: an attack starts a wind-up after
// its button, the victim of a hit from the other's graph is launched in the same frame, and the Golem wins.
TEST_F(PlayCommandTest, SeedOneWithCharactersActingThroughTheirActionManagers)
{
    FPlayOptions Options;
    Options.Map = TEXT("Arena");
    Options.Seed = 1;
    std::string Account, Error;
    ASSERT_TRUE(RunPlay(Options, Account, Error)) << Error;
    const std::string Opening = "[   0.00] map Arena, seed 1\n"
                                "[   0.00] Knight enters with 120 health\n"
                                "[   0.00] Golem enters with 160 health\n"
                                "[   0.65] Knight hits Golem with ThrownAxe: health 151/160\n"
                                "[   0.65] Knight starts ThrownAxe\n"
                                "[   0.65] Golem is knocked back\n"
                                "[   0.65] sound Play_Golem_Hurt\n";
    EXPECT_EQ(Account.substr(0, Opening.size()), Opening);
    EXPECT_NE(Account.find("[  23.38] Golem defeats Knight with ChargedStrike\n[  23.38] Knight falls\n"),
              std::string::npos);
    EXPECT_NE(Account.find("summary: Golem wins after 23.38 s (Knight -22/120, Golem 27/160), 20 hits, 4 blocks\n"),
              std::string::npos);
}

// A run plays with the game instance's players, making one on controller 0 when there are none, and leaves them
// as it found them; a player already there plays the Knight, and the account does not depend on who made it.
TEST_F(PlayCommandTest, ARunMakesItsPlayerOnlyWhenThereIsNoneAndLeavesThePlayersAsFound)
{
    UGameInstance* Instance = GEngine->GetGameInstance();
    ASSERT_NE(Instance, nullptr);
    ASSERT_EQ(Instance->GetNumLocalPlayers(), 0);
    FPlayOptions Options;
    Options.Map = TEXT("Arena");
    Options.Seed = 1;
    Options.Seconds = 5.f;
    std::string Made, Kept, Error;
    ASSERT_TRUE(RunPlay(Options, Made, Error)) << Error;
    EXPECT_EQ(Instance->GetNumLocalPlayers(), 0);

    FString PlayerError;
    ULocalPlayer* Player = Instance->CreateLocalPlayer(0, PlayerError, false);
    ASSERT_NE(Player, nullptr) << PlayerError.ToUtf8();
    ASSERT_TRUE(RunPlay(Options, Kept, Error)) << Error;
    ASSERT_EQ(Instance->GetNumLocalPlayers(), 1);
    EXPECT_EQ(Instance->GetLocalPlayers()[0], Player);
    EXPECT_FALSE(IsValid(Player->PlayerController)) << "its controller went with the world";
    EXPECT_EQ(Kept, Made);
}

namespace
{
size_t CountOf(const std::string& Text, const std::string& What)
{
    size_t Count = 0;
    for (size_t At = Text.find(What); At != std::string::npos; At = Text.find(What, At + 1))
        ++Count;
    return Count;
}
} // namespace

// The level plays to its summary with the same bytes for the same seed, whoever collects garbage when: the waves
// start and complete, the party fights, and what drops is told.
TEST_F(PlayCommandTest, LevelOneTellsTheSameStoryForTheSameSeed)
{
    FPlayOptions Options;
    Options.Map = TEXT("Level1");
    Options.Seed = 1;
    Options.Seconds = 120.f;
    std::string First, Second, Error;
    ASSERT_TRUE(RunPlay(Options, First, Error)) << Error;
    GEngine->bCollectGarbageEveryFrame = false;
    ASSERT_TRUE(RunPlay(Options, Second, Error)) << Error;
    EXPECT_EQ(First, Second);
    EXPECT_EQ(CountOf(First, " joins as "), 4u);
    for (const char* Wave : {"YardWaves: wave 1 starts", "YardWaves: wave 1 complete", "YardWaves: no more waves",
                             "KeepWaves: wave 2 starts"})
        EXPECT_NE(First.find(Wave), std::string::npos) << Wave;
    EXPECT_NE(First.find(" drops a seed\n"), std::string::npos);
    EXPECT_NE(First.find(" passes the lantern to "), std::string::npos);
    EXPECT_NE(First.find(" collects "), std::string::npos);
    EXPECT_NE(First.find(" combos from "), std::string::npos);
    // A risen hero is told with the share of its health it stands with, not the whole it has for an instant.
    size_t Risen = 0;
    for (size_t At = First.find(" stands again with "); At != std::string::npos;
         At = First.find(" stands again with ", At + 1), ++Risen)
    {
        const size_t NameAt = First.rfind("] ", At) + 2;
        const std::string Hero = First.substr(NameAt, At - NameAt);
        const int Health = std::stoi(First.substr(At + std::string(" stands again with ").size()));
        const size_t Entered = First.find("] " + Hero + " enters with ");
        ASSERT_NE(Entered, std::string::npos) << Hero;
        const int Full = std::stoi(First.substr(Entered + 2 + Hero.size() + std::string(" enters with ").size()));
        EXPECT_LT(Health, Full) << Hero;
    }
    EXPECT_GT(Risen, 0u);
    const size_t Summary = First.rfind("summary: ");
    ASSERT_NE(Summary, std::string::npos) << First.substr(First.size() > 400 ? First.size() - 400 : 0);
    EXPECT_EQ(First.find('\n', Summary), First.size() - 1);
}

// A lone hero sees Level1 through: felled by a blow, she lies alone until she rises again, and the waves, sized for
// one, are done within the time.
TEST_F(PlayCommandTest, ALoneHeroPlaysLevelOneToItsEndFelledAndRisenOnTheWay)
{
    FPlayOptions Options;
    Options.Map = TEXT("Level1");
    Options.Players = 1;
    Options.Seed = 1;
    Options.Seconds = 900.f;
    std::string Account, Error;
    ASSERT_TRUE(RunPlay(Options, Account, Error)) << Error;
    EXPECT_EQ(CountOf(Account, " joins as "), 1u);
    EXPECT_NE(Account.find("YardWaves: wave 1 starts (pass 1, 3 enemies)"), std::string::npos) << "half of four's";
    const size_t Felled = Account.find(" defeats Princess with ");
    ASSERT_NE(Felled, std::string::npos) << "felled by a blow";
    EXPECT_NE(Account.find("] Princess stands again with ", Felled), std::string::npos) << "and risen again";
    for (const char* Done : {"YardWaves: no more waves", "KeepWaves: no more waves"})
        EXPECT_NE(Account.find(Done), std::string::npos) << Done;
    const size_t Summary = Account.rfind("summary: ");
    ASSERT_NE(Summary, std::string::npos);
    const std::string Won = "summary: the waves are done after ";
    ASSERT_EQ(Account.compare(Summary, Won.size(), Won), 0) << Account.substr(Summary);
    EXPECT_LT(std::stof(Account.substr(Summary + Won.size())), Options.Seconds);
}

// As many heroes join as players are asked for; a number outside 1 to 4 is refused before anything is made.
TEST_F(PlayCommandTest, LevelOnePlaysWithTheNumberOfPlayersAsked)
{
    const struct
    {
        int32 Players;
        bool bPlays;
        size_t Joins;
    } Cases[] = {{0, true, 4}, {1, true, 1}, {2, true, 2}, {3, true, 3}, {4, true, 4}, {5, false, 0}, {-1, false, 0}};
    UGameInstance* Instance = GEngine->GetGameInstance();
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Players);
        FPlayOptions Options;
        Options.Map = TEXT("Level1");
        Options.Players = Case.Players;
        Options.Seconds = 1.f;
        std::string Account, Error;
        ASSERT_EQ(RunPlay(Options, Account, Error), Case.bPlays);
        EXPECT_EQ(CountOf(Account, " joins as "), Case.Joins);
        EXPECT_EQ(Instance->GetNumLocalPlayers(), 0) << "the run's players leave with it";
        if (!Case.bPlays)
        {
            EXPECT_EQ(Error, "the number of players is 1 to 4");
        }
    }
}

namespace
{
int32 PlayersWhenPlaced = 0;
} // namespace

// Play ends when the map's game mode says so, with its outcome; a map seats its own number of players by default.
TEST_F(PlayCommandTest, TheMapsGameModeSaysWhenPlayIsOverAndTheMapHowManyPlay)
{
    static UClass* const Rules = FScriptClassBuilder(TEXT("BP_HalfSecondGameMode"), AGameMode::StaticClass())
                                     .Override(TEXT("ReadyToEndMatch"),
                                               [](AGameMode* Self) -> bool
                                               {
                                                   if (Self->GetWorld()->GetTimeSeconds() < 0.5f)
                                                       return false;
                                                   Self->MatchOutcome = TEXT("the bell rings");
                                                   return true;
                                               })
                                     .Build();
    FMapRegistry::Register({FName(TEXT("PlayCommandBell")), TEXT("ends at half a second"),
                            [](UWorld* World) { PlayersWhenPlaced = World->GetLocalPlayers().Num(); }, Rules->GetName(),
                            3});
    FPlayOptions Options;
    Options.Map = TEXT("PlayCommandBell");
    std::string Account, Error;
    ASSERT_TRUE(RunPlay(Options, Account, Error)) << Error;
    EXPECT_EQ(PlayersWhenPlaced, 3);
    EXPECT_NE(Account.find("summary: the bell rings after 0.50 s"), std::string::npos) << Account;
    Options.Players = 1;
    ASSERT_TRUE(RunPlay(Options, Account, Error)) << Error;
    EXPECT_EQ(PlayersWhenPlaced, 1);
}

namespace
{
// Of each told line (after its time) that starts with Head and goes on with Middle, what stands between them when
// bBetween, else what follows Middle; sorted, each once.
std::vector<std::string> Caught(const std::string& Text, const std::string& Head, const std::string& Middle,
                                bool bBetween = false)
{
    std::vector<std::string> Out;
    std::istringstream Lines(Text);
    for (std::string Line; std::getline(Lines, Line);)
    {
        const size_t Told = Line.find("] ");
        if (Told == std::string::npos || Line.compare(Told + 2, Head.size(), Head) != 0)
            continue;
        const size_t From = Told + 2 + Head.size();
        const size_t At = Line.find(Middle, From);
        if (At == std::string::npos)
            continue;
        Out.push_back(bBetween ? Line.substr(From, At - From) : Line.substr(At + Middle.size()));
    }
    std::sort(Out.begin(), Out.end());
    Out.erase(std::unique(Out.begin(), Out.end()), Out.end());
    return Out;
}
} // namespace

// Without a map the game starts at its start-up map and plays a round: the bot at the menu picks "Play", the bots
// join in the lobby and lock their heroes in, Level1 plays with those heroes to its end, and the way back to the main
// menu ends the round; the account follows every travel and the same seed tells the same story whoever collects
// garbage when, the players left as they were found.
TEST_F(PlayCommandTest, WithoutAMapTheGamePlaysARoundFromTheMainMenuThroughLevel1BackToIt)
{
    FPlayOptions Options;
    Options.Seed = 1;
    Options.Players = 2;
    Options.Seconds = 900.f;
    std::string First, Second, Error;
    ASSERT_TRUE(RunPlay(Options, First, Error)) << Error;
    EXPECT_EQ(GEngine->GetGameInstance()->GetNumLocalPlayers(), 0) << "the players it and the lobby made are gone";
    // Whenever garbage is collected: the worlds gone through travel leave nothing behind that the story hears.
    GEngine->bCollectGarbageEveryFrame = false;
    ASSERT_TRUE(RunPlay(Options, Second, Error)) << Error;
    EXPECT_EQ(First, Second);
    const std::string Opening = "[   0.00] map MainMenu, seed 1\n"
                                "[   0.00] round 1 of 1: 2 players at the machine\n";
    ASSERT_EQ(First.substr(0, Opening.size()), Opening);
    size_t At = 0;
    for (const char* Step :
         {"] player 1 chooses Play\n", "] travel to Lobby\n", "] map Lobby\n",
          "] the lobby opens with slots 0, 1, 2 and 3, the screen split four ways\n", " joins as number 0\n",
          " locks in ", "] starting is offered\n", " let go\n", "] the screen is one view again\n",
          "] travel to Level1\n", "] map Level1\n", "] mission Level1, section 1 of 3 is in force\n",
          "] victory: the waves are done", "] the level leaves for MainMenu\n", "] travel to MainMenu\n",
          "] map MainMenu\n", "] round 1 of 1 ends: the waves are done after ", "summary: 1 round played in "})
    {
        SCOPED_TRACE(Step);
        At = First.find(Step, At);
        ASSERT_NE(At, std::string::npos);
    }
    EXPECT_EQ(Caught(First, "slot ", " joins as number ", true).size(), 2u) << "two pads joined";
    EXPECT_EQ(Caught(First, "slot ", " locks in "), Caught(First, "player ", " joins as "))
        << "the level's heroes are the ones locked in";
    // The round's line in the summary is the one the account told as it ended.
    const size_t Ends = First.find("] round 1 of 1 ends: ") + std::string("] round 1 of 1 ends: ").size();
    const std::string Told = First.substr(Ends, First.find('\n', Ends) - Ends);
    EXPECT_NE(First.find(" (1 won, 0 lost); round 1, 2 players: " + Told + "\n"), std::string::npos);
}

namespace
{
// The number after Head in Text, -1 without one.
int NumberAfter(const std::string& Text, const std::string& Head)
{
    const size_t At = Text.find(Head);
    return At == std::string::npos ? -1 : std::atoi(Text.c_str() + At + Head.size());
}
} // namespace

// Rounds follow one another from the main menu and back, each told as it starts and ends, the later one with a
// party drawn from the first's, and counted afresh; the summary gives each round, and the same seed tells the same
// story twice. Whoever watches the rounds' ends hears each once.
TEST_F(PlayCommandTest, RoundsFollowOneAnotherAndTheSameSeedTellsTheSameStory)
{
    FPlayOptions Options;
    Options.Seed = 6;
    Options.Players = 4;
    Options.Rounds = 2;
    Options.Seconds = 1800.f;
    std::vector<int32> Ended;
    Options.OnRoundEnd = [&Ended](int32 Round) { Ended.push_back(Round); };
    std::string First, Second, Error;
    ASSERT_TRUE(RunPlay(Options, First, Error)) << Error;
    EXPECT_EQ(Ended, (std::vector<int32>{1, 2}));
    // Told as it goes: each round's story as it ends, the rest with the summary; the same bytes in all.
    GEngine->bCollectGarbageEveryFrame = false;
    std::vector<std::string> Told;
    Options.Output = [&Told](const std::string& Text) { Told.push_back(Text); };
    ASSERT_TRUE(RunPlay(Options, Second, Error)) << Error;
    EXPECT_TRUE(Second.empty());
    ASSERT_EQ(Told.size(), 3u);
    EXPECT_EQ(Told[1].rfind("[   0.00] round 2 of 2: ", 0), 0u) << "the first round's story ends with it";
    EXPECT_EQ(Told[0] + Told[1] + Told[2], First);
    EXPECT_EQ(GEngine->GetGameInstance()->GetNumLocalPlayers(), 0);

    EXPECT_EQ(CountOf(First, "] travel to MainMenu\n"), 2u);
    EXPECT_EQ(CountOf(First, "] travel to Lobby\n"), 2u);
    EXPECT_EQ(CountOf(First, "] travel to Level1\n"), 2u);
    const size_t SecondRound = First.find("] round 2 of 2: ");
    ASSERT_NE(SecondRound, std::string::npos);
    EXPECT_LT(First.find("] round 1 of 2 ends: "), SecondRound);
    const int Party = NumberAfter(First, "] round 2 of 2: ");
    EXPECT_EQ(Party, 1) << "this seed draws a party of one for the second round";
    EXPECT_EQ(Caught(First.substr(SecondRound), "slot ", " joins as number ", true).size(), 1u);
    EXPECT_EQ(Caught(First.substr(SecondRound), "player ", " joins as ").size(), 1u)
        << "the level seats the one who joined";

    const std::string Summary = First.substr(First.rfind("summary: "));
    ASSERT_EQ(Summary.rfind("summary: 2 rounds played in ", 0), 0u) << Summary;
    EXPECT_EQ(NumberAfter(Summary, " s (") + NumberAfter(Summary, " won, "), 2) << "each round won or lost";
    size_t From = 0;
    for (const char* Round : {"round 1 of 2", "round 2 of 2"})
    {
        SCOPED_TRACE(Round);
        const size_t Starts = First.find(std::string("] ") + Round + ": ", From);
        const size_t Ends = First.find(std::string("] ") + Round + " ends: ", From);
        ASSERT_NE(Starts, std::string::npos);
        ASSERT_NE(Ends, std::string::npos);
        ASSERT_LT(Starts, Ends);
        From = Ends + 1;
        const size_t At = Ends + 2 + std::string(Round).size() + std::string(" ends: ").size();
        const std::string Told = First.substr(At, First.find('\n', At) - At);
        EXPECT_NE(Summary.find(": " + Told), std::string::npos) << "the summary gives the round as it was told";
        // Counted afresh: the round's hits are the hits told in it.
        EXPECT_EQ(NumberAfter(Told, "), "),
                  static_cast<int>(CountOf(First.substr(Starts, Ends - Starts), ": health ")));
    }
}

// The time caps the whole run: a run of rounds cut short says where it was, the round under way unfinished.
TEST_F(PlayCommandTest, TheTimeCapsAWholeRunOfRounds)
{
    FPlayOptions Options;
    Options.Rounds = 3;
    Options.Seconds = 30.f;
    std::string Account, Error;
    ASSERT_TRUE(RunPlay(Options, Account, Error)) << Error;
    const std::string Summary = Account.substr(Account.rfind("summary: "));
    EXPECT_EQ(Summary.rfind("summary: time up after ", 0), 0u) << Summary;
    EXPECT_NE(Summary.find(", 30.00 s since the start, in round 1 of 3 (0 won, 0 lost); round 1, 4 players: "
                           "unfinished\n"),
              std::string::npos)
        << Summary;
}

// Rounds are 1 or more, and played from the main menu only: a map of its own is not played in rounds.
TEST_F(PlayCommandTest, RoundsAreOneOrMoreAndTakeNoMap)
{
    const struct
    {
        const TCHAR* Map;
        int32 Rounds;
        const char* Error;
    } Cases[] = {{TEXT(""), 0, "the number of rounds is 1 or more"},
                 {TEXT(""), -3, "the number of rounds is 1 or more"},
                 {TEXT("Arena"), 2, "rounds are played from the main menu, without a map"},
                 {TEXT("Level1"), 0, "the number of rounds is 1 or more"}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Error);
        FPlayOptions Options;
        Options.Map = Case.Map;
        Options.Rounds = Case.Rounds;
        std::string Account, Error;
        EXPECT_FALSE(RunPlay(Options, Account, Error));
        EXPECT_EQ(Error, Case.Error);
        EXPECT_TRUE(Account.empty());
        EXPECT_EQ(GEngine->GetGameWorld(), nullptr) << "nothing was started";
    }
}

// A run may start in the lobby: its players at the machine join there and travel on into the level.
TEST_F(PlayCommandTest, ARunStartsInTheLobbyWhenAskedAndGoesOnIntoTheLevel)
{
    FPlayOptions Options;
    Options.Map = TEXT("Lobby");
    Options.Seed = 3;
    Options.Players = 3;
    Options.Seconds = 30.f;
    std::string Account, Error;
    ASSERT_TRUE(RunPlay(Options, Account, Error)) << Error;
    const std::string Opening = "[   0.00] map Lobby, seed 3\n"
                                "[   0.00] the lobby opens with slots 0, 1, 2 and 3, the screen split four ways\n";
    ASSERT_EQ(Account.substr(0, Opening.size()), Opening);
    EXPECT_EQ(Caught(Account, "slot ", " joins as number ", true).size(), 3u);
    EXPECT_NE(Account.find("] travel to Level1\n"), std::string::npos);
    EXPECT_NE(Account.find("summary: time up after "), std::string::npos) << "the level is under way at 30 s";
    EXPECT_EQ(GEngine->GetGameInstance()->GetNumLocalPlayers(), 0);
}

// The game asking to exit (the menu's "Quit") ends the run at the end of that frame.
TEST_F(PlayCommandTest, ARunEndsWhenTheGameAsksToExit)
{
    static UClass* const Quitter = FScriptClassBuilder(TEXT("BP_PlayCommandQuitter"), AActor::StaticClass())
                                       .Construction([](AActor* Self) { Self->PrimaryActorTick.bCanEverTick = true; })
                                       .Override(TEXT("ReceiveTick"),
                                                 [](AActor* Self, float)
                                                 {
                                                     if (Self->GetWorld()->GetTimeSeconds() >= 1.f)
                                                         GEngine->RequestExit();
                                                 })
                                       .Build();
    FMapRegistry::Register({FName(TEXT("PlayCommandQuit")), TEXT("asks to exit after a second"),
                            [](UWorld* World) { World->SpawnActor<AActor>(Quitter); }, FString(), 1});
    FPlayOptions Options;
    Options.Map = TEXT("PlayCommandQuit");
    std::string Account, Error;
    ASSERT_TRUE(RunPlay(Options, Account, Error)) << Error;
    EXPECT_NE(Account.find("summary: the game was quit after 1.00 s in PlayCommandQuit\n"), std::string::npos)
        << Account;
    EXPECT_FALSE(GEngine->IsExitRequested()) << "the next run starts afresh";
}

// A whole play of Level1 by four bots: every enemy enters by a drawn name, the sound triggers and the game instance's
// events are told, a bot pauses and resumes, and the victory comes as the outro ends, the last line before the
// summary; the same seed tells it all again byte for byte.
TEST_F(PlayCommandTest, AWholePlayOfLevelOneTellsItsWayToTheVictorySameSeedSameBytes)
{
    FPlayOptions Options;
    Options.Map = TEXT("Level1");
    Options.Players = 4;
    Options.Seed = 1;
    Options.Seconds = 900.f;
    std::string First, Second, Error;
    ASSERT_TRUE(RunPlay(Options, First, Error)) << Error;
    // Whoever collects garbage when.
    GEngine->bCollectGarbageEveryFrame = false;
    ASSERT_TRUE(RunPlay(Options, Second, Error)) << Error;
    EXPECT_EQ(First, Second);

    const size_t Summary = First.rfind("summary: the waves are done after ");
    ASSERT_NE(Summary, std::string::npos) << First.substr(First.size() > 400 ? First.size() - 400 : 0);
    const size_t Victory = First.rfind("] victory: the waves are done, the way back to the main menu in 2.00 s\n");
    ASSERT_NE(Victory, std::string::npos);
    EXPECT_EQ(First.find('\n', Victory) + 1, Summary) << "the last line before the summary";
    EXPECT_LT(First.rfind("] cinematic Outro ends at 6.00 s\n"), Victory);
    EXPECT_EQ(First.find("] defeat: "), std::string::npos);

    // Enemies by their names: none enters by its kind and number alone.
    size_t Enemies = 0;
    for (const char* Kind : {"] Porc ", "] Trollmato ", "] Mignonotaur "})
        EXPECT_EQ(First.find(Kind), std::string::npos) << Kind;
    for (const char* Kind : {" (Porc 1) enters with ", " (Trollmato 1) enters with ", " (Mignonotaur 1) enters with "})
        Enemies += CountOf(First, Kind);
    EXPECT_EQ(Enemies, 3u);

    EXPECT_EQ(CountOf(First, " sets off GateHorn: event Play_Gate_Horn on GateHorn\n"), 1u);
    EXPECT_GT(CountOf(First, " sets off BridgeMusic: switch Level1_Music = Bridge on Music\n"), 0u);
    EXPECT_GT(CountOf(First, " sets off KeepDoorSound: state Level1_Area = Keep\n"), 0u);
    const size_t Pauses = CountOf(First, " pauses the game: the pause menu shows\n");
    EXPECT_GT(Pauses, 0u);
    EXPECT_EQ(CountOf(First, "] the game instance posts Set_Switch_MusicLowPass\n"), Pauses);
    EXPECT_EQ(CountOf(First, "] the game instance posts Reset_MusicLowPass\n"), Pauses);
    EXPECT_EQ(CountOf(First, ": the game resumes\n"), Pauses);
    EXPECT_NE(First.find(", " + std::to_string(Pauses) + " pauses", Summary), std::string::npos);
}
