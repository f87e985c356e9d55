// Who plays which hero in a level: from the lobby, the players whose records are active, in the order of their
// numbers, each with its record's hero (or the first free one when that is taken or no hero at all), the others
// watching; without the lobby every local player in order with the next hero. Then Level1 seats them so, with
// garbage collected every frame.
#include "PartySeats.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "EngineUtils.h"
#include "Flow/PlayerCameraController.h"
#include "Flow/SkarnGameInstance.h"
#include "Support/Game/ContentMap.h"

#include <string>
#include <vector>

using namespace SkarnholdContent;

namespace
{
constexpr ECharacterType P = ECharacterType::Princess;
constexpr ECharacterType K = ECharacterType::Knight;
constexpr ECharacterType A = ECharacterType::Assassin;
constexpr ECharacterType G = ECharacterType::Golem;
// A record may hold no hero at all, and seating then has to find one.
constexpr ECharacterType None = ECharacterType::Unassigned;

// One lobby record. Its place in the list is the pad it belongs to, while Number is the order of
// seating, with -1 for a pad that did not join.
struct FRecordCase
{
    bool bActive;
    int32 Number;
    ECharacterType Hero;
};

// Sets up local players and lobby records by hand, so seating can be checked without playing
// through the lobby, first by calling SeatParty directly and then by loading Level1.
class PartySeatsTest : public ContentMapFixture
{
protected:
    void SetUp() override
    {
        ContentMapFixture::SetUp();
        Instance = Cast<USkarnGameInstance>(GEngine->GetGameInstance());
        ASSERT_NE(Instance, nullptr);
    }
    // The flag and the records belong to the game instance and not to a map, so they are put back
    // here to keep them from reaching a later test.
    void TearDown() override
    {
        Instance->LoadedFromLobby = false;
        Instance->CleanupLobbyInfoArray();
        ContentMapFixture::TearDown();
    }
    // Replaces whatever local players there are. The first is removed until none is left, since
    // the list shrinks with each removal. The final false creates a player without spawning its
    // controller.
    void SeatPlayers(std::initializer_list<int32> Ids)
    {
        while (Instance->GetNumLocalPlayers() > 0)
            Instance->RemoveLocalPlayer(Instance->GetLocalPlayers()[0]);
        for (int32 Id : Ids)
        {
            FString Error;
            ASSERT_NE(Instance->CreateLocalPlayer(Id, Error, false), nullptr) << Error.ToUtf8();
        }
    }
    // Clears the records first, so slots past the end of the list hold no leftovers from the case
    // before. The list must not be longer than the record array.
    void SetRecords(bool bFromLobby, std::initializer_list<FRecordCase> Records)
    {
        Instance->CleanupLobbyInfoArray();
        Instance->LoadedFromLobby = bFromLobby;
        int32 Slot = 0;
        for (const FRecordCase& Each : Records)
        {
            FPlayerLobbyInfo& Info = Instance->PlayerLobbyInfoArray[Slot++];
            Info.Active = Each.bActive;
            Info.PlayerNumber = Each.Number;
            Info.CharacterType = Each.Hero;
        }
    }
    // Writes the party as "pad:hero" in seating order, such as "2:Knight 0:Golem". An empty party
    // gives an empty string.
    static std::string Seats(const TArray<FPartySeat>& Made)
    {
        TArray<FString> Each;
        for (const FPartySeat& Seat : Made)
            Each.Add(
                FString::Printf(TEXT("%d:%s"), Seat.ControllerId,
                                *StaticEnum<ECharacterType>()->GetNameStringByValue(static_cast<int64>(Seat.Hero))));
        return FString::Join(Each, TEXT(" ")).ToUtf8();
    }
    APlayerController* ControllerOf(int32 Id) const
    {
        const ULocalPlayer* Player = Instance->FindLocalPlayerFromControllerId(Id);
        return Player ? Player->PlayerController : nullptr;
    }

    USkarnGameInstance* Instance = nullptr;
};
} // namespace

TEST_F(PartySeatsTest, TheLobbysRecordsSeatThePartyElseEveryPlayerInOrder)
{
    // With the lobby flag off the records are ignored, so pad 0 gets the Princess despite its
    // Golem, and with no players there is still one seat, under id -1. By number, pad 2 holds 0
    // and sits first. Where heroes clash, pad 1 finds the Knight taken and gets the Princess, pad
    // 2 has none and gets the Assassin, and pad 3 is left the Golem. In the watching case, records
    // 1 and 2 are active but have no player, so only pad 3 is seated.
    const struct
    {
        const char* What;
        std::initializer_list<int32> Players;
        bool bFromLobby;
        std::initializer_list<FRecordCase> Records;
        const char* Seats;
    } Cases[] = {
        {"without the lobby, in order", {0, 1, 2}, false, {{true, 2, G}}, "0:Princess 1:Knight 2:Assassin"},
        {"without the lobby or players", {}, false, {}, "-1:Princess"},
        {"from the lobby, by number",
         {0, 1, 2, 3},
         true,
         {{true, 1, G}, {false, -1, P}, {true, 0, K}, {true, 2, A}},
         "2:Knight 0:Golem 3:Assassin"},
        {"a hero taken or none",
         {0, 1, 2, 3},
         true,
         {{true, 0, K}, {true, 1, K}, {true, 2, None}, {true, 3, P}},
         "0:Knight 1:Princess 2:Assassin 3:Golem"},
        {"the first player watches",
         {0, 3},
         true,
         {{false, -1, K}, {true, 0, G}, {true, 1, A}, {true, 2, K}},
         "3:Knight"},
        {"nobody joined", {0, 1}, true, {}, ""},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        SeatPlayers(Case.Players);
        SetRecords(Case.bFromLobby, Case.Records);
        EXPECT_EQ(Seats(SeatParty(Instance)), Case.Seats);
    }
    // Without a game instance the party is empty, unlike the single seat made when there are
    // merely no players.
    EXPECT_TRUE(SeatParty(nullptr).IsEmpty());
}

// Entered from the lobby, Level1 places the heroes the joined players chose, by their numbers, each possessed by its
// own player; the player who did not join plays no one and looks through the shared camera; the waves are the
// party's size. The records are left as the lobby wrote them.
TEST_F(PartySeatsTest, Level1FromTheLobbySeatsTheChosenHeroesWithTheirPlayers)
{
    // Three players but two active records, so pad 0 is the one left to watch.
    SeatPlayers({0, 1, 2});
    SetRecords(true, {{false, -1, K}, {true, 0, G}, {true, 1, P}});
    ASSERT_NE(LoadMap(TEXT("Level1"), 3, 5), nullptr);
    Tick(2);
    std::vector<std::string> Heroes;
    for (TActorIterator<ABasicPlayer> Hero(World); Hero; ++Hero)
    {
        const APlayerController* By = Cast<APlayerController>(Hero->GetController());
        Heroes.push_back(
            FString::Printf(TEXT("%s at %d by %s"), *Hero->GetName(), FMath::RoundToInt(Hero->GetActorLocation().Y),
                            By ? *FString::FromInt(By->GetLocalPlayer()->GetControllerId()) : TEXT("nobody"))
                .ToUtf8());
    }
    // Seats follow the numbers: pad 1 holds number 0 and its Golem stands first at -300, then pad
    // 2's Princess at -100. An exact list also shows that no third hero was placed.
    EXPECT_EQ(Heroes, (std::vector<std::string>{"Golem at -300 by 1", "Princess at -100 by 2"}));
    ASSERT_NE(ControllerOf(0), nullptr);
    EXPECT_EQ(ControllerOf(0)->GetPawn(), nullptr);
    EXPECT_NE(Cast<APlayerCameraController>(ControllerOf(0)->GetViewTarget()), nullptr) << "the shared camera";
    EXPECT_FALSE(Instance->PlayerLobbyInfoArray[0].Active) << "entered from the lobby, record 0 is left alone";
    const AEnemyWaveGenerator* Yard = nullptr;
    for (TActorIterator<AEnemyWaveGenerator> Generator(World); Generator; ++Generator)
        if (Generator->GetName() == TEXT("YardWaves"))
            Yard = *Generator;
    ASSERT_NE(Yard, nullptr);
    EXPECT_EQ(Yard->WaveList[0].MaxEnemiesAtOnce, 6) << "a party of two meets a share of 0.7";
}

TEST_F(PartySeatsTest, Level1WithoutTheLobbyMakesRecordZeroActiveAndSeatsEveryPlayer)
{
    // All records start out cleared, so the active record 0 found below can only come from
    // entering the level. The three players come from LoadMap.
    SetRecords(false, {});
    ASSERT_NE(LoadMap(TEXT("Level1"), 3, 5), nullptr);
    Tick();
    EXPECT_TRUE(Instance->PlayerLobbyInfoArray[0].Active);
    EXPECT_EQ(Instance->PlayerLobbyInfoArray[0].PlayerNumber, 0);
    // Indexed by pad: the heroes are handed out in their own order, one to each player.
    const ECharacterType Expected[] = {P, K, A};
    for (int32 Id = 0; Id < 3; ++Id)
    {
        SCOPED_TRACE(Id);
        const ABasicPlayer* Hero = ControllerOf(Id) ? Cast<ABasicPlayer>(ControllerOf(Id)->GetPawn()) : nullptr;
        ASSERT_NE(Hero, nullptr);
        EXPECT_EQ(Hero->CharacterType, Expected[Id]);
    }
}
