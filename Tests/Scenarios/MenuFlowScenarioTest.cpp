// The game's own menus through the frame loop, with garbage collected after every frame: the game starts at the main
// menu, which keeps one player; "Play" leads to the lobby, where four pads join on their own input (one pressing
// join twice, one leaving and joining again, one leaving for good), pick heroes without a hero locked twice and lock
// them in; the start lets the pad that left go and travels into Level1, where each player who joined plays the hero
// it chose; back at the main menu a second visit to the lobby backs out again, leaving one player. The records,
// local players and controllers are checked at each step, and nothing of a world is left once it has gone. Then the
// bots play the same way from the menu into the level.
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Characters/InputNames.h"
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Drivers/MenuPilot.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "EngineUtils.h"
#include "Flow/LevelUtilities.h"
#include "Flow/SkarnGameInstance.h"
#include "Flow/SkarnGameViewportClient.h"
#include "Menus/Lobby.h"
#include "Menus/MainMenu.h"
#include "SkarnholdContent.h"
#include "Support/Game/ContentMap.h"
#include "Support/Game/GameFromTheStart.h"
#include "Support/Game/LocalPads.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using TestPads::FRecord;
using TestPads::Numbers;

namespace
{

class MenuFlowScenarioTest : public GameFromTheStartFixture
{
protected:
    static void Frames(int32 Count = 1)
    {
        for (int32 i = 0; i < Count; ++i)
            GEngine->Tick(1.f / 60.f);
    }
    ULocalPlayer* Pad(int32 Id) const { return Instance->FindLocalPlayerFromControllerId(Id); }
    template <typename T = APlayerController> T* ControllerOf(int32 Id) const
    {
        return Pad(Id) ? Cast<T>(Pad(Id)->PlayerController) : nullptr;
    }
    void Press(int32 Id, const TCHAR* Action)
    {
        ASSERT_TRUE(TestPads::Press(Pad(Id), Action)) << Id;
        Frames();
    }
    void Stick(int32 Id, const TCHAR* Axis, float Value)
    {
        Pad(Id)->InjectAxis(FName(Axis), Value);
        Frames();
        Pad(Id)->InjectAxis(FName(Axis), 0.f);
        Frames();
    }
    std::vector<int32> PadIds() const { return TestPads::Ids(Instance); }
    std::vector<FRecord> Records() const { return TestPads::Records(Instance); }
    // Every controller of the world is the one of a local player, of the class the map names.
    template <typename T> void ExpectControllersOfPads(const std::vector<int32>& Ids) const
    {
        TArray<APlayerController*> Expected;
        for (int32 Id : Ids)
        {
            SCOPED_TRACE(Id);
            T* Controller = ControllerOf<T>(Id);
            ASSERT_NE(Controller, nullptr);
            EXPECT_EQ(Controller->GetWorld(), World());
            EXPECT_EQ(USkarnGameInstance::ControllerToLocalControllerIndex(Controller), Id);
            Expected.Add(Controller);
        }
        EXPECT_EQ(World()->GetPlayerControllers(), Expected);
    }
    void ChooseAtTheMenu(const TCHAR* Entry)
    {
        auto* Menu = ControllerOf<AFrontMenuController>(0);
        ASSERT_NE(Menu, nullptr);
        for (int32 Guard = 0; Menu->GetHighlighted() != FName(Entry) && Guard < 8; ++Guard)
            Stick(0, SkarnInput::MoveForward, -1.f);
        ASSERT_EQ(Menu->GetHighlighted(), FName(Entry));
        Press(0, SkarnInput::Dodge);
    }
    ALocalLobbyGameMode* Lobby() const { return Cast<ALocalLobbyGameMode>(World()->GetAuthGameMode()); }
};
} // namespace

TEST_F(MenuFlowScenarioTest, FromTheMenuThroughTheLobbyIntoLevel1AndBackOutOfASecondVisit)
{
    UMenuPilot::SetPlayers(0);
    // Back from a game of four, with its records still there.
    FString Error;
    for (int32 Id : {0, 1, 2, 3})
        ASSERT_NE(Instance->CreateLocalPlayer(Id, Error, false), nullptr);
    Instance->PlayerLobbyInfoArray[3].Active = true;
    Instance->PlayerLobbyInfoArray[3].PlayerNumber = 0;
    Instance->LoadedFromLobby = true;

    // The game starts at its start-up map: the menu keeps the first player and forgets the lobby.
    ASSERT_NE(UEngine::StartHeadlessGame(), nullptr);
    Frames(2);
    ASSERT_EQ(MapOf(), FName(TEXT("MainMenu")));
    EXPECT_EQ(PadIds(), (std::vector<int32>{0}));
    ExpectControllersOfPads<AFrontMenuController>({0});
    EXPECT_FALSE(Instance->LoadedFromLobby);
    const TWeakObjectPtr<UWorld> FirstMenu(World());

    // "Play": the lobby resets the records, seats a player for every pad and splits the screen.
    ChooseAtTheMenu(SkarnMenu::Play);
    ASSERT_EQ(MapOf(), FName(TEXT("Lobby")));
    Frames();
    EXPECT_TRUE(FirstMenu.IsStale()) << "the menu's world is collected";
    EXPECT_EQ(PadIds(), (std::vector<int32>{0, 1, 2, 3}));
    ExpectControllersOfPads<ALocalLobbyController>({0, 1, 2, 3});
    EXPECT_EQ(Records(), Numbers({-1, -1, -1, -1}));
    EXPECT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), ESplitScreenType::FourPlayer);
    const TWeakObjectPtr<UWorld> FirstLobby(World());

    // Joins, in the order the pads press Start.
    Press(2, SkarnInput::Pause);
    Press(0, SkarnInput::Pause);
    Press(0, SkarnInput::Pause);
    EXPECT_EQ(Records(), Numbers({1, -1, 0, -1})) << "join pressed twice keeps one number";
    Press(3, SkarnInput::Pause);
    Press(1, SkarnInput::Pause);
    Press(3, SkarnInput::GrowWeapon);
    EXPECT_EQ(Records(), Numbers({1, 3, 0, -1}));
    Press(3, SkarnInput::Pause);
    EXPECT_EQ(Records(), Numbers({1, 3, 0, 2})) << "back with the lowest free number";
    EXPECT_EQ(Lobby()->GetNumPlayersJoined(), 4);

    // Heroes: each pad on its own, none locked twice.
    Stick(2, SkarnInput::MoveRight, 1.f);
    Press(2, SkarnInput::Dodge);
    Stick(0, SkarnInput::MoveRight, 1.f);
    EXPECT_EQ(ControllerOf<ALocalLobbyController>(0)->SelectedCharacter, ECharacterType::Assassin)
        << "the Knight is locked in";
    Press(0, SkarnInput::Dodge);
    Stick(3, SkarnInput::MoveRight, -1.f);
    Press(3, SkarnInput::Dodge);
    EXPECT_EQ(Lobby()->LobbyGMStateEnum, ELobbyGMState::GMSE_IdleState) << "slot 1 has not locked in";
    // One leaves for good: the three who stay have all locked in.
    Press(1, SkarnInput::GrowWeapon);
    EXPECT_EQ(Lobby()->LobbyGMStateEnum, ELobbyGMState::GMSE_StartConfirmState);
    EXPECT_EQ(Lobby()->GetNumPlayersLockedIn(), 3);
    const struct
    {
        int32 Slot;
        ECharacterType Hero;
    } Chosen[] = {{0, ECharacterType::Assassin}, {2, ECharacterType::Knight}, {3, ECharacterType::Golem}};
    for (const auto& Each : Chosen)
    {
        EXPECT_EQ(Instance->PlayerLobbyInfoArray[Each.Slot].CharacterType, Each.Hero) << Each.Slot;
        EXPECT_EQ(Lobby()->LockedBy(Each.Hero), Each.Slot);
    }

    // The start: the pad that left is let go, the level knows where it comes from, and one view is left.
    const TWeakObjectPtr<ALocalLobbyController> Unjoined(ControllerOf<ALocalLobbyController>(1));
    Press(0, SkarnInput::Pause);
    ASSERT_EQ(MapOf(), FName(TEXT("Level1")));
    EXPECT_TRUE(Instance->LoadedFromLobby);
    EXPECT_EQ(PadIds(), (std::vector<int32>{0, 2, 3}));
    EXPECT_FALSE(Unjoined.IsValid());
    EXPECT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), ESplitScreenType::None);
    Frames(3);
    EXPECT_TRUE(FirstLobby.IsStale());
    ExpectControllersOfPads<APrimaryPlayerController>({0, 2, 3});
    EXPECT_EQ(Records(), Numbers({1, -1, 0, 2})) << "entered from the lobby, the records stand";
    for (const auto& Each : Chosen)
    {
        SCOPED_TRACE(Each.Slot);
        const ABasicPlayer* Hero = Cast<ABasicPlayer>(ControllerOf(Each.Slot)->GetPawn());
        ASSERT_NE(Hero, nullptr);
        EXPECT_EQ(Hero->CharacterType, Each.Hero);
    }
    std::vector<FString> GateOrder;
    for (TActorIterator<ABasicPlayer> Hero(World()); Hero; ++Hero)
        GateOrder.push_back(Hero->GetName());
    EXPECT_EQ(GateOrder, (std::vector<FString>{TEXT("Knight"), TEXT("Assassin"), TEXT("Golem")})) << "by number";
    FIntRect View;
    EXPECT_TRUE(Viewport->GetPlayerViewRect(Pad(0), View));
    EXPECT_EQ(View, FIntRect(0, 0, 1920, 1080));
    EXPECT_FALSE(Viewport->GetPlayerViewRect(Pad(2), View)) << "one view under the shared camera";
    Frames(60);

    // Back to the menu, as the level's end takes the players there: one player stays.
    const TWeakObjectPtr<UWorld> Level(World());
    ULevelUtilities::SeamlessTravel(ControllerOf(0), TEXT("/Game/Maps/MainMenu"), true, FGuid());
    Frames(2);
    ASSERT_EQ(MapOf(), FName(TEXT("MainMenu")));
    EXPECT_TRUE(Level.IsStale());
    EXPECT_EQ(PadIds(), (std::vector<int32>{0}));
    ExpectControllersOfPads<AFrontMenuController>({0});
    EXPECT_FALSE(Instance->LoadedFromLobby);

    // A second visit backs out: the records are fresh again, and the menu is left with one player.
    ChooseAtTheMenu(SkarnMenu::Play);
    ASSERT_EQ(MapOf(), FName(TEXT("Lobby")));
    Frames();
    EXPECT_EQ(Records(), Numbers({-1, -1, -1, -1}));
    EXPECT_EQ(PadIds(), (std::vector<int32>{0, 1, 2, 3}));
    ExpectControllersOfPads<ALocalLobbyController>({0, 1, 2, 3});
    Press(1, SkarnInput::GrowWeapon);
    EXPECT_EQ(Lobby()->LobbyGMStateEnum, ELobbyGMState::GMSE_BackConfirmState);
    Press(1, SkarnInput::Dodge);
    ASSERT_EQ(MapOf(), FName(TEXT("MainMenu")));
    Frames(2);
    EXPECT_EQ(PadIds(), (std::vector<int32>{0}));
    ExpectControllersOfPads<AFrontMenuController>({0});
    EXPECT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), ESplitScreenType::None);
}

// The bots at the pads: as many join as there are players at the machine, each locks in a hero of its own, and the
// level seats them with those heroes.
TEST_F(MenuFlowScenarioTest, TheBotsPlayFromTheMenuIntoLevel1WithTheHeroesTheyChose)
{
    const struct
    {
        uint32 Seed;
        int32 Players;
    } Cases[] = {{1, 4}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 1}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Seed);
        if (UWorld* Old = World())
            Old->DestroyWorld();
        UMenuPilot::SetPlayers(Case.Players);
        FGameRand::Seed(Case.Seed);
        // The player at the game's start.
        FString Error;
        if (Instance->GetNumLocalPlayers() == 0)
        {
            ASSERT_NE(Instance->CreateLocalPlayer(0, Error, false), nullptr);
        }
        ASSERT_NE(UEngine::StartHeadlessGame(), nullptr);
        std::vector<FRecord> Joined;
        TArray<ECharacterType> Locked;
        ASSERT_TRUE(TickUntil([] { return MapOf() == FName(TEXT("Level1")); }, 60.f,
                              [&]
                              {
                                  if (ALocalLobbyGameMode* InLobby =
                                          Cast<ALocalLobbyGameMode>(World()->GetAuthGameMode()))
                                      for (int32 Hero = 0; Hero < 4; ++Hero)
                                          if (InLobby->AvailableCharacters[Hero] >= 0 &&
                                              !Locked.Contains(static_cast<ECharacterType>(Hero)))
                                              Locked.Add(static_cast<ECharacterType>(Hero));
                                  Frames();
                              }));
        Frames();
        int32 Active = 0;
        TArray<ECharacterType> Played;
        for (int32 Slot = 0; Slot < 4; ++Slot)
        {
            const FPlayerLobbyInfo& Info = Instance->PlayerLobbyInfoArray[Slot];
            const APlayerController* Controller = ControllerOf(Slot);
            const ABasicPlayer* Hero = Controller ? Cast<ABasicPlayer>(Controller->GetPawn()) : nullptr;
            if (!Info.Active)
            {
                EXPECT_EQ(Hero, nullptr) << Slot;
                EXPECT_TRUE(Slot == 0 || !Controller) << "only the first player stays without joining";
                continue;
            }
            ++Active;
            ASSERT_NE(Hero, nullptr) << Slot;
            EXPECT_EQ(Hero->CharacterType, Info.CharacterType) << Slot;
            EXPECT_FALSE(Played.Contains(Hero->CharacterType)) << "no hero twice";
            Played.Add(Hero->CharacterType);
        }
        EXPECT_EQ(Active, Case.Players);
        for (ECharacterType Hero : Played)
            EXPECT_TRUE(Locked.Contains(Hero));
    }
}
