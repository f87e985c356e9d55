// The lobby's player controller: what it exposes, its local controller id with a game instance of any class, and its
// selection copied into its own record only, joined or not.
#include "Flow/LobbyPlayerController.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Flow/SkarnGameInstance.h"
#include "Support/ExpectedProperties.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{
// Each test has a world of its own and no lobby game mode, so joined records are made by writing
// their fields directly. Instance keeps the world's original game instance, because some tests
// replace it or set it to null.
class LobbyPlayerControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Instance = Cast<USkarnGameInstance>(World->GetGameInstance());
        ASSERT_NE(Instance, nullptr);
    }
    // The world goes down with the instance it was made with, whatever the test left there.
    void TearDown() override { World->OwningGameInstance = Instance; }
    // A local player of this id with a lobby controller.
    ALobbyPlayerController* Join(int32 ControllerId)
    {
        ULocalPlayer* Player = World->CreateLocalPlayer(ControllerId);
        auto* Controller = World.Spawn<ALobbyPlayerController>();
        // The controller learns its id through SetPlayer. If either object could not be made, it
        // is returned unconnected or null, and the tests assert on the pointer before using it.
        if (Player && Controller)
            Controller->SetPlayer(Player);
        return Controller;
    }

    FTestWorld World;
    USkarnGameInstance* Instance = nullptr;
};
} // namespace

TEST_F(LobbyPlayerControllerTest, ExposesItsStatesAndSelectionAndTwoCallableOperations)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    ExpectOwnProperties(ALobbyPlayerController::StaticClass(), {{"LobbyPCStateEnum", "ELobbyPCState", EditRW},
                                                                {"LobbyPCStateEnum_KB", "ELobbyPCState", EditRW},
                                                                {"SelectedCharacter", "ECharacterType", EditRW}});
    ExpectOwnCallableFinalFunctions(ALobbyPlayerController::StaticClass(),
                                    {"GetLocalControllerIndex", "UpdateGameInstanceSelectedCharacter"});
    const auto* Defaults = ALobbyPlayerController::StaticClass()->GetDefaultObject<ALobbyPlayerController>();
    // The defaults matter to the tests below: Princess is the starting selection, so they pick
    // other characters to make a write visible.
    EXPECT_EQ(Defaults->LobbyPCStateEnum, ELobbyPCState::SE_IdleState);
    EXPECT_EQ(Defaults->LobbyPCStateEnum_KB, ELobbyPCState::SE_IdleState);
    EXPECT_EQ(Defaults->SelectedCharacter, ECharacterType::Princess);
    EXPECT_EQ(Defaults->InputComponent, nullptr) << "it binds no input of its own";
}

TEST_F(LobbyPlayerControllerTest, ItsIndexIsItsPlayersIdWithAnyGameInstanceAndMinusOneWithout)
{
    ALobbyPlayerController* Controller = Join(2);
    ALobbyPlayerController* Playerless = World.Spawn<ALobbyPlayerController>();
    ASSERT_TRUE(Controller && Playerless);
    EXPECT_EQ(Controller->GetLocalControllerIndex(), 2);
    EXPECT_EQ(Playerless->GetLocalControllerIndex(), -1);
    // An instance of the engine's own class has no lobby records, so the index cannot depend on
    // them.
    UGameInstance* Other = NewObject<UGameInstance>(GEngine);
    World->OwningGameInstance = Other;
    EXPECT_EQ(Controller->GetLocalControllerIndex(), 2) << "any class of game instance";
    World->OwningGameInstance = nullptr;
    // The controller still has its player here; without a game instance the answer is -1 all the
    // same.
    EXPECT_EQ(Controller->GetLocalControllerIndex(), -1);
}

TEST_F(LobbyPlayerControllerTest, TheSelectionGoesIntoItsOwnRecordOnlyJoinedOrNot)
{
    ALobbyPlayerController* Controller = Join(1);
    ASSERT_NE(Controller, nullptr);
    Controller->SelectedCharacter = ECharacterType::Assassin;
    Controller->UpdateGameInstanceSelectedCharacter();
    // A reference into the record array, valid as long as the array is not resized. Nothing in
    // this test adds records.
    const FPlayerLobbyInfo& Mine = Instance->PlayerLobbyInfoArray[1];
    EXPECT_EQ(Mine.CharacterType, ECharacterType::Assassin);
    EXPECT_FALSE(Mine.Active) << "stored before joining";
    EXPECT_EQ(Mine.PlayerNumber, -1);
    for (int32 Other : {0, 2, 3})
        EXPECT_EQ(Instance->PlayerLobbyInfoArray[Other].CharacterType, ECharacterType::Princess);

    // The record follows only when asked after each change.
    Controller->SelectedCharacter = ECharacterType::Golem;
    // Changing the property writes nothing by itself; the record keeps Assassin until the update
    // is called.
    EXPECT_EQ(Mine.CharacterType, ECharacterType::Assassin);
    Instance->PlayerLobbyInfoArray[1].Active = true;
    Instance->PlayerLobbyInfoArray[1].PlayerNumber = 3;
    Controller->UpdateGameInstanceSelectedCharacter();
    // The update replaces the character alone: the active flag and number 3, written by hand just
    // above, survive it.
    EXPECT_EQ(Instance->PlayerLobbyInfoArray[1].CharacterType, ECharacterType::Golem);
    EXPECT_TRUE(Instance->PlayerLobbyInfoArray[1].Active);
    EXPECT_EQ(Instance->PlayerLobbyInfoArray[1].PlayerNumber, 3);
}

TEST_F(LobbyPlayerControllerTest, NoRecordOrAnotherInstanceClassStoresNothing)
{
    // Id 6 lies past the four records, the controller without a player reports -1, and id 0 has a
    // record. The first two fail on the slot, the last one later on the class of the instance.
    ALobbyPlayerController* Far = Join(6);
    ALobbyPlayerController* Playerless = World.Spawn<ALobbyPlayerController>();
    ALobbyPlayerController* Near = Join(0);
    ASSERT_TRUE(Far && Playerless && Near);
    // Knight differs from the Princess of untouched records, so a write to the wrong place would
    // show.
    for (ALobbyPlayerController* Controller : {Far, Playerless, Near})
        Controller->SelectedCharacter = ECharacterType::Knight;
    Far->UpdateGameInstanceSelectedCharacter();
    Playerless->UpdateGameInstanceSelectedCharacter();
    // The array must not grow to reach slot 6.
    EXPECT_EQ(Instance->PlayerLobbyInfoArray.Num(), 4);
    for (const FPlayerLobbyInfo& Record : Instance->PlayerLobbyInfoArray)
        EXPECT_EQ(Record.CharacterType, ECharacterType::Princess);
    World->OwningGameInstance = NewObject<UGameInstance>(GEngine);
    Near->UpdateGameInstanceSelectedCharacter();
    // Read through the saved pointer, since the world now has another instance. The slot was
    // valid, so the class of the instance is what stopped the write.
    EXPECT_EQ(Instance->PlayerLobbyInfoArray[0].CharacterType, ECharacterType::Princess);
}
