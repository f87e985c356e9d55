// Whole rounds of the game as the bots play them, through the frame loop with garbage collected after every frame:
// from the main menu through the lobby into Level1, to its outcome and back to the main menu. At every arrival the
// local players, their controllers and the lobby records are checked, and once a world has gone nothing that lived
// in it is left. A second round with two players finds the records reset by the lobby and the main menu leaving one
// player again.
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Drivers/MenuPilot.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Flow/SkarnGameInstance.h"
#include "MatchRules.h"
#include "Menus/Lobby.h"
#include "Menus/MainMenu.h"
#include "SkarnholdContent.h"
#include "Support/Game/ContentMap.h"
#include "Support/Game/GameFromTheStart.h"
#include "Support/Game/LocalPads.h"
#include "UObject/UObjectArray.h"

#include <gtest/gtest.h>

#include <vector>

using TestPads::Numbers;

namespace
{
// What a round came to, as the test saw it.
struct FRoundSeen
{
    std::vector<FName> Maps;
    FString Outcome;
    bool bVictory = false;
    int32 Heroes = 0;
};

class WholeGameScenarioTest : public GameFromTheStartFixture
{
protected:
    // The game started as the play command starts it: four players at the machine, the start-up map.
    void StartTheGame(uint32 Seed)
    {
        FGameRand::Seed(Seed);
        FString Error;
        for (int32 Id = 0; Id < 4; ++Id)
            ASSERT_NE(Instance->CreateLocalPlayer(Id, Error, false), nullptr) << Error.ToUtf8();
        ASSERT_NE(UEngine::StartHeadlessGame(), nullptr);
        ASSERT_EQ(MapOf(), FName(TEXT("MainMenu")));
    }

    std::vector<int32> ActiveSlots() const
    {
        std::vector<int32> Slots;
        for (int32 Slot = 0; Slot < Instance->PlayerLobbyInfoArray.Num(); ++Slot)
            if (Instance->PlayerLobbyInfoArray[Slot].Active)
                Slots.push_back(Slot);
        return Slots;
    }

    // Every controller of the world is a local player's, of class T, for the pads Ids and no others.
    template <typename T> void ExpectPadsWith(const std::vector<int32>& Ids) const
    {
        EXPECT_EQ(TestPads::Ids(Instance), Ids);
        TArray<APlayerController*> Expected;
        for (int32 Id : Ids)
        {
            SCOPED_TRACE(Id);
            const ULocalPlayer* Pad = Instance->FindLocalPlayerFromControllerId(Id);
            ASSERT_NE(Pad, nullptr);
            T* Controller = Cast<T>(Pad->PlayerController);
            ASSERT_NE(Controller, nullptr);
            EXPECT_EQ(Controller->GetWorld(), World());
            Expected.Add(Controller);
        }
        EXPECT_EQ(World()->GetPlayerControllers(), Expected);
    }

    // As the game arrives in a map: its players, their controllers and the records, for a round of Party bots.
    void CheckArrival(int32 Party)
    {
        const FName Map = MapOf();
        SCOPED_TRACE(Map.ToString().ToUtf8());
        if (Map == FName(TEXT("MainMenu")))
        {
            ExpectPadsWith<AFrontMenuController>({0});
            EXPECT_FALSE(Instance->LoadedFromLobby);
        }
        else if (Map == FName(TEXT("Lobby")))
        {
            ExpectPadsWith<ALocalLobbyController>({0, 1, 2, 3});
            EXPECT_EQ(TestPads::Records(Instance), Numbers({-1, -1, -1, -1})) << "the lobby starts afresh";
        }
        else if (Map == FName(TEXT("Level1")))
        {
            EXPECT_TRUE(Instance->LoadedFromLobby);
            const std::vector<int32> Joined = ActiveSlots();
            EXPECT_EQ(static_cast<int32>(Joined.size()), Party) << "as many joined as bots played";
            // The first player is never let go, joined or not; it plays no one then.
            std::vector<int32> Pads = Joined;
            if (Pads.empty() || Pads[0] != 0)
                Pads.insert(Pads.begin(), 0);
            ExpectPadsWith<APrimaryPlayerController>(Pads);
            TArray<ECharacterType> Heroes;
            for (int32 Slot : Joined)
            {
                const ULocalPlayer* Pad = Instance->FindLocalPlayerFromControllerId(Slot);
                const ABasicPlayer* Hero = Pad ? Cast<ABasicPlayer>(Pad->PlayerController->GetPawn()) : nullptr;
                ASSERT_NE(Hero, nullptr) << Slot;
                EXPECT_EQ(Hero->CharacterType, Instance->PlayerLobbyInfoArray[Slot].CharacterType) << Slot;
                EXPECT_FALSE(Heroes.Contains(Hero->CharacterType)) << "no hero twice";
                Heroes.Add(Hero->CharacterType);
            }
        }
        else
            ADD_FAILURE() << "a map no round goes to";
    }

    // Nothing that lived in a world but the one the game is in: every live object of a world is of this one.
    static void ExpectNothingOfAnOldWorld()
    {
        const FUObjectArray& Objects = FUObjectArray::Get();
        int32 Stray = 0;
        for (int32 Index = 0; Index < Objects.Num(); ++Index)
        {
            const UObject* Object = Objects.IndexToObject(Index);
            // Class defaults and templates belong to no world that plays.
            if (!Object || Object->IsTemplate() || (Object->GetOuter() && Object->GetOuter()->IsTemplate()))
                continue;
            const UWorld* In = Cast<UWorld>(Object) ? Cast<UWorld>(Object) : Object->GetTypedOuter<UWorld>();
            if (In && In != World() && Stray++ < 5)
                ADD_FAILURE() << Object->GetName().ToUtf8() << " of an old world is left";
        }
        EXPECT_EQ(Stray, 0);
    }

    // One round from the main menu, with Party bots, until the game is back at the main menu.
    FRoundSeen PlayRound(int32 Party)
    {
        FRoundSeen Seen;
        UMenuPilot::SetPlayers(Party);
        Seen.Maps.push_back(MapOf());
        CheckArrival(Party);
        TWeakObjectPtr<UWorld> Told(World());
        // Game time is bounded: a round that stalls fails here, not by hanging.
        for (int32 Frame = 0; Frame < 900 * 60; ++Frame)
        {
            GEngine->Tick(1.f / 60.f);
            if (!World())
            {
                ADD_FAILURE() << "the game has no world";
                return Seen;
            }
            if (World() != Told.Get())
            {
                const TWeakObjectPtr<UWorld> Old = Told;
                Told = World();
                Seen.Maps.push_back(MapOf());
                CheckArrival(Party);
                // Collected at the end of the next frame.
                GEngine->Tick(1.f / 60.f);
                EXPECT_TRUE(Old.IsStale()) << "the old world is collected";
                ExpectNothingOfAnOldWorld();
                if (MapOf() == FName(TEXT("MainMenu")))
                    return Seen;
                continue;
            }
            if (AWaveLevelGameMode* Level = Cast<AWaveLevelGameMode>(World()->GetAuthGameMode());
                Level && Seen.Outcome.IsEmpty() && Level->ReadyToEndMatch())
            {
                Seen.Outcome = Level->MatchOutcome;
                Seen.bVictory = Level->bVictory;
                Seen.Heroes = Level->Party.Num();
            }
        }
        ADD_FAILURE() << "the round did not come back to the main menu";
        return Seen;
    }
};

const std::vector<FName> RoundMaps = {FName(TEXT("MainMenu")), FName(TEXT("Lobby")), FName(TEXT("Level1")),
                                      FName(TEXT("MainMenu"))};
} // namespace

// Four bots play a whole round: the level decides its outcome before the way back, and the game is at the main menu
// with one player at its end.
TEST_F(WholeGameScenarioTest, FourBotsPlayARoundFromTheMainMenuBackToIt)
{
    StartTheGame(1);
    const FRoundSeen Seen = PlayRound(4);
    EXPECT_EQ(Seen.Maps, RoundMaps);
    EXPECT_TRUE(Seen.Outcome == TEXT("the waves are done") || Seen.Outcome == TEXT("every player is down"))
        << Seen.Outcome.ToUtf8();
    EXPECT_EQ(Seen.bVictory, Seen.Outcome == TEXT("the waves are done"));
    EXPECT_EQ(Seen.Heroes, 4);
    EXPECT_EQ(ActiveSlots().size(), 4u) << "the records stand until the next lobby";
}

// A second round with two players after one of four: the lobby resets the four records the first left, two join,
// and the main menu leaves one player at the end again.
TEST_F(WholeGameScenarioTest, ASecondRoundWithTwoPlayersStartsFromFreshRecords)
{
    StartTheGame(2);
    const FRoundSeen First = PlayRound(4);
    ASSERT_EQ(First.Maps, RoundMaps);
    ASSERT_EQ(ActiveSlots().size(), 4u);
    const FRoundSeen Second = PlayRound(2);
    EXPECT_EQ(Second.Maps, RoundMaps);
    EXPECT_FALSE(Second.Outcome.IsEmpty());
    EXPECT_EQ(Second.Heroes, 2);
    EXPECT_EQ(ActiveSlots().size(), 2u);
}
