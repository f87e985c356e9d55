// The lobby's game mode: player numbers handed out in the lowest-free order and written into the records of the
// joining slots, a second press of join and a slot without a record taking nothing, only the slot holding a number
// giving it back (stale records of an earlier visit change nothing), the counts, the split switched on the game's
// viewport client, and the players let go before travel and on the way back.
#include "Flow/LobbyGameMode.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Flow/LobbyPlayerController.h"
#include "Flow/SkarnGameInstance.h"
#include "Flow/SkarnGameViewportClient.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "Support/ExpectedProperties.h"
#include "Support/Game/TestGame.h"
#include "UObject/ScriptClass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Setup happens in Start and not in SetUp, so that a test can choose the controller ids and the
// controller class, or run several games in a row. The plain pointers stay null until Start has
// filled them, so Record, Taken, ControllerIds, ControllerOfSlot and Views need a Start before
// them.
class LobbyGameModeTest : public testing::Test
{
protected:
    // A lobby map with local players of these ids, each with its lobby controller, on the game's viewport client.
    void Start(std::vector<int32> ControllerIds = {0, 1, 2, 3},
               UClass* ControllerClass = ALobbyPlayerController::StaticClass())
    {
        UEngine::CreateHeadlessEngine();
        // The cast turns a viewport client of another class into null, so the assertion below
        // checks the configured class as well as the creation.
        Viewport = Cast<USkarnGameViewportClient>(GEngine->CreateGameViewport());
        ASSERT_NE(Viewport, nullptr) << "the project names the game's viewport client";
        FTestGame::FOptions Options;
        // Within Start this name is the parameter, which hides the ControllerIds() helper further
        // down.
        Options.ControllerIds = std::move(ControllerIds);
        Options.PlayerControllerClass = ControllerClass;
        Options.GameModeClass = ALobbyGameMode::StaticClass();
        Game = std::make_unique<FTestGame>(Options);
        Lobby = Cast<ALobbyGameMode>(Game->Get()->GetAuthGameMode());
        ASSERT_NE(Lobby, nullptr);
        Instance = Game->GetGameInstance();
        ASSERT_NE(Instance, nullptr);
        // The records outlive lobbies; each test's lobby starts from fresh ones.
        Instance->CleanupLobbyInfoArray();
    }
    void TearDown() override
    {
        // The world gets its own instance back before it is torn down. OwnInstance is null when no
        // test swapped it, and Game is null when a test has already reset it, as the one about
        // excess players does.
        if (Game && Game->Get() && OwnInstance)
            Game->Get()->OwningGameInstance = OwnInstance;
        Game.reset();
    }
    // The world's game instance becomes one of the engine's own class until the test ends.
    void UseAnotherGameInstanceClass()
    {
        // TearDown and the tests restore the world from this pointer. A second swap therefore
        // needs the own instance put back first; otherwise the replacement would be remembered as
        // the original.
        OwnInstance = Game->Get()->OwningGameInstance;
        UGameInstance* Other = NewObject<UGameInstance>(GEngine);
        // A rooted object is kept by the garbage collector even if nothing else refers to it.
        Other->AddToRoot();
        Game->Get()->OwningGameInstance = Other;
    }

    // The slot is the index into the records and also the controller id. The reference points into
    // a growable array, so take it anew after adding a record instead of keeping it.
    FPlayerLobbyInfo& Record(int32 Slot) { return Instance->PlayerLobbyInfoArray[Slot]; }
    std::vector<int> Taken() const
    {
        // The flags are bytes; widened to int they print as numbers in a failure message and not
        // as characters. Their index is the player number, not the slot.
        std::vector<int> Out;
        for (uint8 Flag : Lobby->PlayerSlotTaken)
            Out.push_back(Flag);
        return Out;
    }
    std::vector<int32> ControllerIds() const
    {
        // The order is the instance's own, so a test can tell the first player made from the one
        // with the lowest id.
        std::vector<int32> Out;
        for (const ULocalPlayer* Player : Instance->GetLocalPlayers())
            Out.push_back(Player->GetControllerId());
        return Out;
    }
    ALobbyPlayerController* ControllerOfSlot(int32 Slot) const
    {
        // The lookup goes by controller id and not by position in the player list. The result is
        // null for an id without a local player and for a controller that is not a lobby
        // controller.
        const ULocalPlayer* Player = Instance->FindLocalPlayerFromControllerId(Slot);
        return Player ? Cast<ALobbyPlayerController>(Player->PlayerController) : nullptr;
    }
    // Which local players, in the instance's order, have a view, and the rectangle of each.
    std::vector<FIntRect> Views() const
    {
        std::vector<FIntRect> Out;
        for (const ULocalPlayer* Player : Instance->GetLocalPlayers())
        {
            FIntRect Rect;
            // A player without a view still gets an entry, an empty rectangle, so positions in the
            // result match positions in the player list.
            Out.push_back(Viewport->GetPlayerViewRect(Player, Rect) ? Rect : FIntRect());
        }
        return Out;
    }

    std::unique_ptr<FTestGame> Game;
    ALobbyGameMode* Lobby = nullptr;
    USkarnGameInstance* Instance = nullptr;
    USkarnGameViewportClient* Viewport = nullptr;
    // Set by UseAnotherGameInstanceClass alone; while null it tells TearDown that there is nothing
    // to restore.
    UGameInstance* OwnInstance = nullptr;
};
} // namespace

// Googletest finds this printer by argument-dependent lookup, so it stands outside the unnamed
// namespace, next to where FIntRect is declared. A view then reads "(960,0)-(1920,540)" in a
// failure and not as raw bytes.
static void PrintTo(const FIntRect& R, std::ostream* Os)
{
    *Os << "(" << R.Min.X << "," << R.Min.Y << ")-(" << R.Max.X << "," << R.Max.Y << ")";
}

TEST_F(LobbyGameModeTest, ExposesItsStateAndOperationsAndStartsWithEveryNumberFree)
{
    constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    ExpectOwnProperties(ALobbyGameMode::StaticClass(), {{"LobbyGMStateEnum", "ELobbyGMState", EditRW},
                                                        {"AvailableCharacters", "TArray<int32>", EditRW}});
    ExpectOwnCallableFinalFunctions(ALobbyGameMode::StaticClass(),
                                    {"AddPlayer", "RemovePlayer", "GetNumPlayersJoined", "GetNumPlayersLockedIn",
                                     "EnableSplitScreen", "DisableSplitScreen", "RemoveExcessPlayers",
                                     "RemoveSplitscreenPlayers"});
    EXPECT_EQ(ALobbyGameMode::StaticClass()->GetSuperClass(), AGameMode::StaticClass());

    // The starting values are read from the class's default object, so this part needs no game and
    // comes before Start.
    const auto* Defaults = ALobbyGameMode::StaticClass()->GetDefaultObject<ALobbyGameMode>();
    EXPECT_EQ(Defaults->LobbyGMStateEnum, ELobbyGMState::GMSE_IdleState);
    EXPECT_EQ(Defaults->AvailableCharacters, (TArray<int32>{-1, -1, -1, -1}));
    EXPECT_EQ(Defaults->PlayerSlotTaken, (TArray<uint8>{0, 0, 0, 0}));
    // This array runs the other way from the records: its index is a player number and its value
    // the slot holding it, with -1 for a free number.
    EXPECT_EQ(Defaults->GetSlotOfPlayerNumber(), (TArray<int32>{-1, -1, -1, -1}));
    // The constructor names none of the engine's classes: the content does.
    EXPECT_EQ(Defaults->PlayerControllerClass.Get(), nullptr);
    EXPECT_EQ(Defaults->DefaultPawnClass.Get(), nullptr);
    EXPECT_EQ(Defaults->HUDClass.Get(), nullptr);
    // Scripts reach the operations by name.
    Start({0});
    // AddPlayer answers -2, -1 or a number from 0 to 3, so -9 left in the variable would show that
    // the call by name wrote no result.
    int32 Number = -9;
    int32 Slot = 0;
    EXPECT_TRUE(CallFunctionByNameWithResult(Lobby, FName(TEXT("AddPlayer")), Number, Slot));
    EXPECT_EQ(Number, 0);
}

TEST_F(LobbyGameModeTest, JoinsTakeTheLowestFreeNumberAndLeavingFreesItForTheNextJoiner)
{
    Start();
    // Slots are controller ids, numbers are joining order.
    EXPECT_EQ(Lobby->AddPlayer(2), 0);
    EXPECT_EQ(Lobby->AddPlayer(0), 1);
    EXPECT_EQ(Lobby->AddPlayer(3), 2);
    EXPECT_EQ(Lobby->GetNumPlayersJoined(), 3);
    // The flags follow numbers, not slots: slots 2, 0 and 3 hold numbers 0, 1 and 2, which gives
    // 1, 1, 1, 0. By slot it would have been 1, 0, 1, 1.
    EXPECT_THAT(Taken(), ElementsAre(1, 1, 1, 0));
    struct FExpected
    {
        int32 Slot;
        bool bActive;
        int32 Number;
    };
    for (const FExpected& E : {FExpected{2, true, 0}, {0, true, 1}, {3, true, 2}, {1, false, -1}})
    {
        SCOPED_TRACE(E.Slot);
        EXPECT_EQ(Record(E.Slot).Active, E.bActive);
        EXPECT_EQ(Record(E.Slot).PlayerNumber, E.Number);
    }

    // Leaving gives the number back and keeps the character chosen.
    Record(0).CharacterType = ECharacterType::Golem;
    // The answer is the number given back, here 1, and not the slot.
    EXPECT_EQ(Lobby->RemovePlayer(0), 1);
    EXPECT_FALSE(Record(0).Active);
    EXPECT_EQ(Record(0).PlayerNumber, -1);
    EXPECT_EQ(Record(0).CharacterType, ECharacterType::Golem);
    EXPECT_EQ(Lobby->GetNumPlayersJoined(), 2);
    // Numbers 0 and 2 are held now, so the gap at 1 is filled before 3 is handed out. Slot 0 comes
    // back later and gets 3, not its former number.
    EXPECT_EQ(Lobby->AddPlayer(1), 1) << "the lowest free number";
    EXPECT_EQ(Lobby->AddPlayer(0), 3);
    EXPECT_EQ(Lobby->GetNumPlayersJoined(), 4);

    // Full: a fifth slot (a record a script added) gets -1 and changes nothing.
    Instance->PlayerLobbyInfoArray.Add(FPlayerLobbyInfo());
    // A slot without a record is answered with -1 too. With the fifth record in place, the refusal
    // can come only from the lobby being full.
    EXPECT_EQ(Lobby->AddPlayer(4), -1);
    EXPECT_FALSE(Record(4).Active);
    EXPECT_EQ(Record(4).PlayerNumber, -1);
    EXPECT_THAT(Taken(), ElementsAre(1, 1, 1, 1));
    // Read by number: 0 belongs to slot 2, 1 to slot 1, 2 to slot 3 and 3 to slot 0.
    EXPECT_EQ(Lobby->GetSlotOfPlayerNumber(), (TArray<int32>{2, 1, 3, 0}));

    // Game code never reads AvailableCharacters: what a script leaves there changes nothing.
    Lobby->AvailableCharacters = {3, 7};
    EXPECT_EQ(Lobby->RemovePlayer(3), 2);
    EXPECT_EQ(Lobby->AddPlayer(3), 2);
    EXPECT_EQ(Lobby->AvailableCharacters, (TArray<int32>{3, 7}));
}

TEST_F(LobbyGameModeTest, JoinPressedAgainKeepsTheSlotsNumberSoFourPlayersStillFitIn)
{
    Start();
    EXPECT_EQ(Lobby->AddPlayer(1), 0);
    // AddPlayer finds the slot among the holders before looking for a free number. Without that
    // step two presses would use up two numbers and the last of four players would be turned away.
    EXPECT_EQ(Lobby->AddPlayer(1), 0) << "no second number for the same slot";
    EXPECT_EQ(Lobby->GetNumPlayersJoined(), 1);
    EXPECT_EQ(Record(1).PlayerNumber, 0);
    for (int32 Slot : {0, 2, 3})
    {
        SCOPED_TRACE(Slot);
        EXPECT_GE(Lobby->AddPlayer(Slot), 1) << "the lobby is not full with one player";
    }
    EXPECT_EQ(Lobby->GetNumPlayersJoined(), 4);

    // Pressed again after a script reset the records, the record shows the slot's number again.
    Instance->CleanupLobbyInfoArray();
    // The reset cleared the records but not the lobby's own table of numbers. The answer comes
    // from that table and is written back into the record of this slot alone.
    EXPECT_EQ(Lobby->AddPlayer(1), 0);
    EXPECT_TRUE(Record(1).Active);
    EXPECT_EQ(Record(1).PlayerNumber, 0);
    EXPECT_FALSE(Record(2).Active) << "the others' records stay as the script left them";
}

TEST_F(LobbyGameModeTest, ASlotWithoutARecordJoinsNobodyAndTakesNoNumber)
{
    Start();
    // -1 is what a lobby controller without a local player reports as its slot.
    for (int32 Slot : {-1, 4, 100})
    {
        SCOPED_TRACE(Slot);
        EXPECT_EQ(Lobby->AddPlayer(Slot), -1);
        EXPECT_EQ(Lobby->GetNumPlayersJoined(), 0);
        EXPECT_EQ(Lobby->RemovePlayer(Slot), -1);
    }
    EXPECT_THAT(Taken(), ElementsAre(0, 0, 0, 0));
    // An out-of-range slot must not make the array grow to fit it.
    EXPECT_EQ(Instance->PlayerLobbyInfoArray.Num(), 4);
    EXPECT_EQ(Lobby->AddPlayer(0), 0) << "number 0 was never taken";
}

TEST_F(LobbyGameModeTest, OnlyTheSlotHoldingANumberGivesItBackNotAStaleRecord)
{
    Start();
    // The records of an earlier visit: slot 1 was player 0, and the new lobby never heard of it.
    Record(1).Active = true;
    Record(1).PlayerNumber = 0;
    // Two records now claim number 0: the stale one of slot 1 and the fresh one of slot 0. The
    // lobby's own table says slot 0.
    EXPECT_EQ(Lobby->AddPlayer(0), 0);
    EXPECT_EQ(Lobby->RemovePlayer(1), -1);
    EXPECT_TRUE(Record(1).Active) << "nothing changes";
    EXPECT_EQ(Record(1).PlayerNumber, 0);
    EXPECT_THAT(Taken(), ElementsAre(1, 0, 0, 0));
    // Had RemovePlayer gone by the number in slot 1's record, it would have freed 0, and this join
    // would have been given 0 as well.
    EXPECT_EQ(Lobby->AddPlayer(2), 1) << "number 0 is still slot 0's";
    EXPECT_TRUE(Record(0).Active);
    EXPECT_EQ(Record(0).PlayerNumber, 0);

    // A slot that never joined: -1, its record untouched.
    Record(3).PlayerNumber = 2;
    Record(3).CharacterType = ECharacterType::Knight;
    EXPECT_EQ(Lobby->RemovePlayer(3), -1);
    EXPECT_FALSE(Record(3).Active);
    EXPECT_EQ(Record(3).PlayerNumber, 2);
    EXPECT_EQ(Record(3).CharacterType, ECharacterType::Knight);
    EXPECT_EQ(Lobby->GetNumPlayersJoined(), 2);
}

TEST_F(LobbyGameModeTest, WithoutTheGamesInstanceJoiningAnswersMinusTwoUnlessTheLobbyIsFull)
{
    Start();
    // Three joins leave one number free, so the -2 below cannot be hidden by the answer of a full
    // lobby.
    for (int32 Slot : {0, 1, 2})
        ASSERT_GE(Lobby->AddPlayer(Slot), 0);
    UseAnotherGameInstanceClass();
    EXPECT_EQ(Lobby->AddPlayer(3), -2);
    EXPECT_EQ(Lobby->GetNumPlayersJoined(), 3) << "nothing is taken";
    EXPECT_EQ(Lobby->RemovePlayer(0), -2);
    EXPECT_EQ(Lobby->GetNumPlayersJoined(), 3);

    Game->Get()->OwningGameInstance = OwnInstance;
    ASSERT_EQ(Lobby->AddPlayer(3), 3);
    // These two calls fix the order of the checks: a slot that holds a number gets it first, then
    // a full lobby answers -1, and only after that does the class of the game instance matter.
    UseAnotherGameInstanceClass();
    EXPECT_EQ(Lobby->AddPlayer(3), 3) << "a joined slot keeps its number";
    EXPECT_EQ(Lobby->AddPlayer(7), -1) << "a full lobby answers -1, not -2";
}

TEST_F(LobbyGameModeTest, TheLockedInCountReadsEveryLobbyControllersMainStateOnly)
{
    Start();
    ALobbyPlayerController* C0 = ControllerOfSlot(0);
    ALobbyPlayerController* C1 = ControllerOfSlot(1);
    ALobbyPlayerController* C2 = ControllerOfSlot(2);
    ASSERT_TRUE(C0 && C1 && C2);
    EXPECT_EQ(Lobby->GetNumPlayersLockedIn(), 0);
    C0->LobbyPCStateEnum = ELobbyPCState::SE_CharacterLockedState;
    C1->LobbyPCStateEnum = ELobbyPCState::SE_CharacterLockedState;
    // Slot 2 has the locked state in its _KB field only, so the count stays at 2. Counting either
    // field would give 3.
    C2->LobbyPCStateEnum = ELobbyPCState::SE_CharacterSelectState;
    C2->LobbyPCStateEnum_KB = ELobbyPCState::SE_CharacterLockedState;
    EXPECT_EQ(Lobby->GetNumPlayersLockedIn(), 2);
    // Joined or not: nobody joined here, and a lobby controller without a player counts as well.
    EXPECT_EQ(Lobby->GetNumPlayersJoined(), 0);
    auto* Spare = Game->Get()->SpawnActor<ALobbyPlayerController>();
    ASSERT_NE(Spare, nullptr);
    Spare->LobbyPCStateEnum = ELobbyPCState::SE_CharacterLockedState;
    EXPECT_EQ(Lobby->GetNumPlayersLockedIn(), 3);
    Game->Get()->SpawnActor<APlayerController>();
    EXPECT_EQ(Lobby->GetNumPlayersLockedIn(), 3) << "other controllers are not looked at";
    // The destroyed controller drops out at once, with no frame or collection in between.
    Spare->Destroy();
    EXPECT_EQ(Lobby->GetNumPlayersLockedIn(), 2);
}

TEST_F(LobbyGameModeTest, TheSplitIsFourQuartersForAnyNumberOfPlayersOrOneFullView)
{
    Start({0, 1});
    // The quarters of a 1920 by 1080 view are 960 by 540. Two players get the upper two, where a
    // two-player split would have given them halves.
    const FIntRect Quarter0(0, 0, 960, 540);
    const FIntRect Quarter1(960, 0, 1920, 540);
    Lobby->EnableSplitScreen();
    EXPECT_EQ(Viewport->ForcedSplitscreenType, ESplitScreenType::FourPlayer);
    EXPECT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), ESplitScreenType::FourPlayer);
    EXPECT_THAT(Views(), ElementsAre(Quarter0, Quarter1)) << "at once, before the next frame";
    // The frame lets the engine lay out the views again, which must not undo the forced split.
    Game->Tick();
    EXPECT_THAT(Views(), ElementsAre(Quarter0, Quarter1));

    FString Error;
    for (int32 Id : {2, 3})
        ASSERT_NE(Instance->CreateLocalPlayer(Id, Error, true), nullptr);
    Lobby->DisableSplitScreen();
    EXPECT_EQ(Viewport->ForcedSplitscreenType, ESplitScreenType::None);
    // The other three players exist but have no view, which Views reports as empty rectangles.
    EXPECT_THAT(Views(), ElementsAre(FIntRect(0, 0, 1920, 1080), FIntRect(), FIntRect(), FIntRect()));
    Game->Tick();
    EXPECT_THAT(Views(), ElementsAre(FIntRect(0, 0, 1920, 1080), FIntRect(), FIntRect(), FIntRect()));
}

TEST_F(LobbyGameModeTest, TheSplitIsLeftAloneOnAViewportClientOfAnotherClass)
{
    Start({0, 1});
    // Set by hand to a value that DisableSplitScreen would turn into None if it reached this
    // client.
    Viewport->ForcedSplitscreenType = ESplitScreenType::FourPlayer;
    UGameViewportClient* Plain = NewObject<UGameViewportClient>(GEngine, UGameViewportClient::StaticClass());
    Plain->Init(Instance);
    GEngine->GameViewport = Plain;
    // Taken before either call, so the comparison further down shows that the plain client's
    // answer did not move.
    const ESplitScreenType::Type EnginesRule = Plain->GetCurrentSplitscreenConfiguration();
    Lobby->DisableSplitScreen();
    EXPECT_EQ(Viewport->ForcedSplitscreenType, ESplitScreenType::FourPlayer);
    Lobby->EnableSplitScreen();
    EXPECT_EQ(Plain->GetCurrentSplitscreenConfiguration(), EnginesRule);
    GEngine->GameViewport = Viewport;
}

TEST_F(LobbyGameModeTest, ExcessPlayersAreTheUnjoinedOnesButNeverTheFirst)
{
    // Joined lists the slots in the order they press join. Left lists the controller ids expected
    // afterwards, in the order of the instance's players.
    struct FCase
    {
        const char* Name;
        std::vector<int32> Joined;
        std::vector<int32> Left;
    };
    // In the second case slots 1 and 3 have joined and slot 0 stays for being the first player, so
    // slot 2 alone leaves and 0, 1, 3 remain.
    const FCase Cases[] = {{"slots 0 and 1 joined", {0, 1}, {0, 1}},
                           {"the first player has not joined", {1, 3}, {0, 1, 3}},
                           {"nobody joined", {}, {0}},
                           {"everybody joined", {2, 3, 0, 1}, {0, 1, 2, 3}}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Start();
        for (int32 Slot : Case.Joined)
            ASSERT_GE(Lobby->AddPlayer(Slot), 0);
        // A pawn on a leaving player's controller is let go, not destroyed.
        APawn* Pawn = Game->Get()->SpawnActor<APawn>();
        ALobbyPlayerController* Third = ControllerOfSlot(2);
        Third->Possess(Pawn);
        // Weak pointers, because the controllers of leaving players are destroyed and a plain
        // pointer could not be asked about it afterwards. The index is the slot.
        TArray<TWeakObjectPtr<ALobbyPlayerController>> Controllers;
        for (int32 Slot : {0, 1, 2, 3})
            Controllers.Add(ControllerOfSlot(Slot));

        Lobby->RemoveExcessPlayers();
        EXPECT_EQ(ControllerIds(), Case.Left);
        for (int32 Slot : {0, 1, 2, 3})
        {
            const bool bKept = std::count(Case.Left.begin(), Case.Left.end(), Slot) > 0;
            EXPECT_EQ(Controllers[Slot].IsValid(), bKept) << "slot " << Slot;
        }
        const bool bThirdKept = std::count(Case.Left.begin(), Case.Left.end(), 2) > 0;
        EXPECT_TRUE(IsValid(Pawn));
        EXPECT_EQ(Pawn->GetController() != nullptr, bThirdKept) << "slot 2's pawn";
        // The records are as the lobby left them.
        for (int32 Slot : Case.Joined)
            EXPECT_TRUE(Record(Slot).Active);
        // Each case ends its own game before the next Start builds another. After the last case
        // TearDown finds no game and has nothing to restore.
        Game.reset();
    }
}

TEST_F(LobbyGameModeTest, AnIdWithoutARecordCountsAsNotJoinedAndAnotherInstanceClassRemovesNobody)
{
    // Player 0 stays for being first, id 5 has no record and so counts as not joined, and slot 1
    // joins below. That leaves 0 and 1 once the right instance is back.
    Start({0, 5, 1});
    ASSERT_EQ(Lobby->AddPlayer(1), 0);
    UseAnotherGameInstanceClass();
    Lobby->RemoveExcessPlayers();
    EXPECT_EQ(ControllerIds(), (std::vector<int32>{0, 5, 1}));
    for (ULocalPlayer* Player : Instance->GetLocalPlayers())
        EXPECT_FALSE(Player->PlayerController->IsInactive()) << "nobody is told anything";
    Game->Get()->OwningGameInstance = OwnInstance;
    Lobby->RemoveExcessPlayers();
    EXPECT_EQ(ControllerIds(), (std::vector<int32>{0, 1}));
}

TEST_F(LobbyGameModeTest, GoingBackLeavesOnlyTheFirstPlayerWhateverTheRecords)
{
    Start({2, 0, 3, 1});
    // With the four of them joined, RemoveExcessPlayers would keep everybody, so whoever leaves
    // here does so despite an active record.
    for (int32 Slot : {0, 1, 2, 3})
        ASSERT_GE(Lobby->AddPlayer(Slot), 0);
    // A controller without a player is nobody's: it stays as it is.
    APlayerController* Bare = Game->Get()->SpawnActor<APlayerController>();
    Lobby->RemoveSplitscreenPlayers();
    EXPECT_EQ(ControllerIds(), (std::vector<int32>{2})) << "the first made, not the lowest id";
    EXPECT_TRUE(IsValid(Bare));
    EXPECT_FALSE(Bare->IsInactive());
    EXPECT_TRUE(IsValid(ControllerOfSlot(2)));
    EXPECT_FALSE(ControllerOfSlot(2)->IsInactive());
    // The leaving controllers are gone from the world's list at once. The first player's
    // controller and the one without a player remain, in that order.
    EXPECT_EQ(Game->Get()->GetPlayerControllers(),
              (TArray<APlayerController*>{Instance->GetLocalPlayers()[0]->PlayerController, Bare}));
    // The lobby changes no record on the way back; the content resets them when it needs to.
    EXPECT_TRUE(Record(1).Active);
    Game->Tick(FTestWorld::DefaultDelta, 2);
    EXPECT_EQ(Game->NumPlayers(), 1);
}

TEST_F(LobbyGameModeTest, LettingPlayersGoNeedsAGameViewportShowingAWorld)
{
    Start();
    // One player has joined, so both calls would have players to remove if the viewport check let
    // them through.
    ASSERT_EQ(Lobby->AddPlayer(0), 0);
    struct FCase
    {
        const char* Name;
        std::function<void()> Break;
    };
    const FCase Cases[] = {{"no game viewport", [] { GEngine->GameViewport = nullptr; }},
                           {"a viewport showing no world", [] { GEngine->SetGameWorld(nullptr); }}};
    UWorld* World = Game->Get();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Case.Break();
        Lobby->RemoveExcessPlayers();
        Lobby->RemoveSplitscreenPlayers();
        EXPECT_EQ(ControllerIds(), (std::vector<int32>{0, 1, 2, 3}));
        for (ULocalPlayer* Player : Instance->GetLocalPlayers())
            EXPECT_FALSE(Player->PlayerController->IsInactive());
        // Both are put back whichever of them the case broke, so each case breaks one thing and
        // the final call runs with everything in place.
        GEngine->GameViewport = Viewport;
        GEngine->SetGameWorld(World);
    }
    Lobby->RemoveSplitscreenPlayers();
    EXPECT_EQ(ControllerIds(), (std::vector<int32>{0})) << "and with them it works";
}

TEST_F(LobbyGameModeTest, ALobbyControllerMadeForAPadDuringPlayKnowsItsSlotAtBeginPlay)
{
    // The script class keeps the lambda, and the lambda shares ownership of the list, so the list
    // lives as long as something may write to it.
    auto Seen = std::make_shared<std::vector<int32>>();
    UClass* PadController = FScriptClassBuilder(TEXT("BP_LobbyPadController"), ALobbyPlayerController::StaticClass())
                                .Override(TEXT("ReceiveBeginPlay"), [Seen](ALobbyPlayerController* Self)
                                          { Seen->push_back(Self->GetLocalControllerIndex()); })
                                .Build();
    Start({0}, PadController);
    EXPECT_THAT(*Seen, ElementsAre(0));
    FString Error;
    // Pad 3 comes before pad 1, so a slot worked out from the order of creation would give 1 and 2
    // and fail.
    for (int32 Pad : {3, 1})
    {
        SCOPED_TRACE(Pad);
        ULocalPlayer* Player = Instance->CreateLocalPlayer(Pad, Error, true);
        ASSERT_NE(Player, nullptr) << Error.ToUtf8();
        ASSERT_NE(Player->PlayerController, nullptr);
        EXPECT_EQ(Player->PlayerController->GetClass(), PadController) << "the lobby map's controller class";
        // Slot 0 does not join, so pad 3 gets number 0 and pad 1 gets number 1.
        EXPECT_EQ(Lobby->AddPlayer(Cast<ALobbyPlayerController>(Player->PlayerController)->GetLocalControllerIndex()),
                  Pad == 3 ? 0 : 1);
    }
    EXPECT_THAT(*Seen, ElementsAre(0, 3, 1)) << "each knew its slot as it began play";
    for (int32 Slot : {0, 1, 3})
        ControllerOfSlot(Slot)->LobbyPCStateEnum = ELobbyPCState::SE_CharacterLockedState;
    EXPECT_EQ(Lobby->GetNumPlayersLockedIn(), 3) << "the count finds the controllers made during play";
    Game->Tick(FTestWorld::DefaultDelta, 3);
    EXPECT_EQ(Lobby->GetNumPlayersLockedIn(), 3);
    EXPECT_TRUE(Record(3).Active);
}
