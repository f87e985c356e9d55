// The lobby as the pads meet it, with garbage collected every frame: it opens with fresh records, a player for every
// pad and the four-way split, each pad's widget over its quarter; pads join on Start keeping one number each, pick
// heroes with the stick and lock them in with no hero locked twice, starting is offered once every pad that joined
// has locked in, and going back is asked first. Each step is told once it has happened.
#include "Menus/Lobby.h"
#include "Combatants/Characters/InputNames.h"
#include "Components/TextBlock.h"
#include "Drivers/MenuPilot.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Flow/SkarnGameInstance.h"
#include "Flow/SkarnGameViewportClient.h"
#include "Flow/SkarnUserWidget.h"
#include "Support/Game/ContentMap.h"
#include "Support/Game/LocalPads.h"

#include <string>
#include <utility>
#include <vector>

using TestPads::Numbers;

namespace
{

// Plays the lobby from the pads' side: input goes in through the local players, and results are
// read from three places, the game instance's records, the controllers and the list of told steps.
// The lobby and its controllers are looked up again at each call instead of being kept, because
// travelling replaces World and whatever lived in it.
class LobbyTest : public ContentMapFixture
{
protected:
    void SetUp() override
    {
        ContentMapFixture::SetUp();
        // With no pilot asked for, the only presses in the lobby are the test's own.
        UMenuPilot::SetPlayers(0);
        Viewport = Cast<USkarnGameViewportClient>(GEngine->CreateGameViewport());
        ASSERT_NE(Viewport, nullptr);
        Instance = Cast<USkarnGameInstance>(GEngine->GetGameInstance());
        ASSERT_NE(Instance, nullptr);
    }
    // Loads the map with a single player, so the other three pads get theirs from the lobby
    // itself. Listening comes after the load, since the game mode it binds to arrives with the
    // map, and before the first tick, so that a step told during that tick is caught too.
    void Open()
    {
        ASSERT_NE(LoadMap(TEXT("Lobby"), 1, 1), nullptr);
        ASSERT_NE(Lobby(), nullptr);
        Listen();
        Tick();
    }
    // Null without a world, and also once the world is no longer a lobby, as the cast then fails.
    ALocalLobbyGameMode* Lobby() const { return World ? Cast<ALocalLobbyGameMode>(World->GetAuthGameMode()) : nullptr; }
    ULocalPlayer* Pad(int32 Id) const { return Instance->FindLocalPlayerFromControllerId(Id); }
    // Null for a pad that has no local player, as pads 1 and 3 are once a game has started without
    // them.
    ALocalLobbyController* Controller(int32 Id) const
    {
        return Pad(Id) ? Cast<ALocalLobbyController>(Pad(Id)->PlayerController) : nullptr;
    }
    // The tick lets the lobby act on the press, so a test can check the outcome on its next line.
    // A press that is refused reports the pad's id.
    void Press(int32 Id, const TCHAR* Action)
    {
        ASSERT_TRUE(TestPads::Press(Pad(Id), Action)) << Id;
        Tick();
    }
    // The lobby is played with the fight's own actions: Pause stands for Start, Dodge accepts and
    // GrowWeapon goes back.
    void Start(int32 Id) { Press(Id, SkarnInput::Pause); }
    void Accept(int32 Id) { Press(Id, SkarnInput::Dodge); }
    void Back(int32 Id) { Press(Id, SkarnInput::GrowWeapon); }
    // One whole push: the axis is held for a tick, then centred for another, so the next call
    // begins from a stick at rest.
    void Stick(int32 Id, float Right)
    {
        Pad(Id)->InjectAxis(FName(SkarnInput::MoveRight), Right);
        Tick();
        Pad(Id)->InjectAxis(FName(SkarnInput::MoveRight), 0.f);
        Tick();
    }
    std::vector<TestPads::FRecord> Records() const { return TestPads::Records(Instance); }
    std::vector<int32> PadIds() const { return TestPads::Ids(Instance); }
    ECharacterType HeroOf(int32 Id) const { return Controller(Id)->SelectedCharacter; }
    // Indexed by hero in the order Princess, Knight, Assassin, Golem. The value is the pad that
    // locked the hero, or -1 while it is free, so {-1, 1, 2, -1} means that pad 1 has the Knight
    // and pad 2 the Assassin.
    std::vector<int32> Locks() const
    {
        std::vector<int32> Out;
        for (int32 Slot : Lobby()->AvailableCharacters)
            Out.push_back(Slot);
        return Out;
    }
    // What the lobby told, one line a step.
    void Listen()
    {
        ALocalLobbyGameMode* L = Lobby();
        auto Hero = [](ECharacterType Type)
        { return StaticEnum<ECharacterType>()->GetNameStringByValue(static_cast<int64>(Type)); };
        // Copied into each listener below, as those outlive this call. What they share is the
        // fixture behind "this", where the lines gather in the order the steps are told.
        auto Tell = [this](const FString& Line) { Told.push_back(Line.ToUtf8()); };
        L->OnPadJoined.AddLambda(
            [Tell](int32 Slot, int32 Number, bool bAgain)
            { Tell(FString::Printf(TEXT("join %d=%d%s"), Slot, Number, bAgain ? TEXT(" again") : TEXT(""))); });
        L->OnPadLeft.AddLambda([Tell](int32 Slot, int32 Number)
                               { Tell(FString::Printf(TEXT("leave %d=%d"), Slot, Number)); });
        L->OnHeroSelected.AddLambda([Tell, Hero](int32 Slot, ECharacterType Type)
                                    { Tell(FString::Printf(TEXT("pick %d %s"), Slot, *Hero(Type))); });
        L->OnHeroLocked.AddLambda(
            [Tell, Hero](int32 Slot, ECharacterType Type, bool bLocked)
            { Tell(FString::Printf(TEXT("%s %d %s"), bLocked ? TEXT("lock") : TEXT("unlock"), Slot, *Hero(Type))); });
        L->OnLobbyState.AddLambda(
            [Tell](ELobbyGMState State)
            { Tell(TEXT("state ") + StaticEnum<ELobbyGMState>()->GetNameStringByValue(static_cast<int64>(State))); });
        L->OnSplitScreen.AddLambda([Tell](bool bSplit) { Tell(bSplit ? TEXT("split") : TEXT("one view")); });
        L->OnPadsRemoved.AddLambda(
            [Tell](const TArray<int32>& Slots)
            {
                FString Line = TEXT("removed");
                for (int32 Slot : Slots)
                    Line += FString::Printf(TEXT(" %d"), Slot);
                Tell(Line);
            });
    }
    // Hands over the lines and leaves the list empty, so a later expectation sees just the steps
    // told since.
    std::vector<std::string> TakeTold() { return std::exchange(Told, {}); }

    USkarnGameViewportClient* Viewport = nullptr;
    USkarnGameInstance* Instance = nullptr;
    std::vector<std::string> Told;
};

// A missing widget or block reads as "(none)", which keeps it apart from a block that is there but
// empty, as the hero's is before a pad joins.
FString TextOf(UUserWidget* Widget, const TCHAR* Name)
{
    const UTextBlock* Block = Widget ? Cast<UTextBlock>(Widget->GetWidgetFromName(FName(Name))) : nullptr;
    return Block ? Block->GetText().ToString() : FString(TEXT("(none)"));
}
} // namespace

TEST_F(LobbyTest, ItOpensWithFreshRecordsAPlayerForEveryPadAndTheSplit)
{
    // Left from an earlier visit: a stale active record would keep a pad that never joins now.
    Instance->PlayerLobbyInfoArray[2].Active = true;
    Instance->PlayerLobbyInfoArray[2].PlayerNumber = 1;
    // A hero other than the Princess, so that the check below fails if the lobby resets the active
    // flag and the number but keeps the hero.
    Instance->PlayerLobbyInfoArray[0].CharacterType = ECharacterType::Golem;
    // Starts without a split, so the four-way one found later has to come from the lobby.
    Viewport->ForcedSplitscreenType = ESplitScreenType::None;
    Open();
    EXPECT_EQ(Records(), Numbers({-1, -1, -1, -1}));
    for (const FPlayerLobbyInfo& Info : Instance->PlayerLobbyInfoArray)
        EXPECT_EQ(Info.CharacterType, ECharacterType::Princess);
    EXPECT_EQ(PadIds(), (std::vector<int32>{0, 1, 2, 3}));
    EXPECT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), ESplitScreenType::FourPlayer);
    EXPECT_EQ(Lobby()->LobbyGMStateEnum, ELobbyGMState::GMSE_IdleState);
    EXPECT_EQ(Locks(), (std::vector<int32>{-1, -1, -1, -1}));
    // Quarters of a 1920 by 1080 view, each 960 by 540, going left to right and then down: pad 1
    // is at the top right, pad 2 at the bottom left.
    const FVector2D Corners[] = {{0.f, 0.f}, {960.f, 0.f}, {0.f, 540.f}, {960.f, 540.f}};
    for (int32 Id = 0; Id < 4; ++Id)
    {
        SCOPED_TRACE(Id);
        ALocalLobbyController* Each = Controller(Id);
        ASSERT_NE(Each, nullptr);
        EXPECT_EQ(Each->GetClass()->GetName(), TEXT("BP_LobbyController"));
        EXPECT_EQ(Each->GetLocalControllerIndex(), Id);
        EXPECT_EQ(Each->LobbyPCStateEnum, ELobbyPCState::SE_IdleState);
        EXPECT_EQ(Each->SelectedCharacter, ECharacterType::Princess);
        ASSERT_NE(Each->SlotWidget, nullptr);
        EXPECT_EQ(Each->SlotWidget->GetClass()->GetName(), TEXT("WBP_LobbySlot"));
        EXPECT_TRUE(Each->SlotWidget->IsInViewport());
        EXPECT_EQ(Each->SlotWidget->GetPositionInViewport(), Corners[Id]) << "over its own quarter";
        EXPECT_EQ(Each->SlotWidget->GetDesiredSizeInViewport(), FVector2D(960.f, 540.f));
        // Pads are counted from one on screen and from zero in code.
        EXPECT_EQ(TextOf(Each->SlotWidget, TEXT("Pad")), FString::Printf(TEXT("Pad %d"), Id + 1));
        EXPECT_EQ(TextOf(Each->SlotWidget, TEXT("State")), TEXT("Press Start to join"));
        EXPECT_EQ(TextOf(Each->SlotWidget, TEXT("Hero")), TEXT(""));
    }
}

TEST_F(LobbyTest, EachPadJoinsOnStartWithOneNumberAndGivesItBackAsItLeaves)
{
    Open();
    Start(2);
    Start(0);
    Start(3);
    // Listed by pad, not by order of joining: pad 2 came first and has number 0, pad 0 has 1 and
    // pad 3 has 2.
    EXPECT_EQ(Records(), Numbers({1, -1, 0, 2}));
    Start(0);
    EXPECT_EQ(Records(), Numbers({1, -1, 0, 2})) << "join pressed again keeps the number";
    EXPECT_EQ(Lobby()->GetNumPlayersJoined(), 3);
    // This pad has joined but locked nothing, so going back makes it leave. Number 1 becomes free
    // and the other two pads keep theirs, with no closing of the gap.
    Back(0);
    EXPECT_EQ(Records(), Numbers({-1, -1, 0, 2}));
    EXPECT_EQ(Controller(0)->LobbyPCStateEnum, ELobbyPCState::SE_IdleState);
    Start(1);
    EXPECT_EQ(Records(), Numbers({-1, 1, 0, 2})) << "the lowest free number";
    EXPECT_EQ(TextOf(Controller(1)->SlotWidget, TEXT("State")), TEXT("Choose your hero"));
    // Pads 2 and 3 are on the Princess as well: choosing a hero does not reserve it, only locking
    // does.
    EXPECT_EQ(TextOf(Controller(1)->SlotWidget, TEXT("Hero")), TEXT("Princess"));
    EXPECT_EQ(TakeTold(), (std::vector<std::string>{"join 2=0", "join 0=1", "join 3=2", "join 0=1 again", "leave 0=1",
                                                    "join 1=1"}));
}

TEST_F(LobbyTest, NoHeroIsLockedTwiceAndEveryChangeReachesTheRecord)
{
    Open();
    Start(0);
    Start(1);
    // Both pads are on the Princess here, so this lock also has to move pad 1 along.
    Accept(0);
    EXPECT_EQ(Locks(), (std::vector<int32>{0, -1, -1, -1})) << "each hero holds the pad that locked it";
    EXPECT_EQ(HeroOf(1), ECharacterType::Knight) << "moved on from the hero another locked in";
    // The choice wraps round the ends: left from the Knight comes the locked Princess, then the
    // Golem. The push right that follows passes her again and returns to the Knight.
    Stick(1, -1.f);
    EXPECT_EQ(HeroOf(1), ECharacterType::Golem) << "the locked Princess is passed over";
    Stick(1, 1.f);
    EXPECT_EQ(HeroOf(1), ECharacterType::Knight);
    Accept(1);
    Start(2);
    EXPECT_EQ(HeroOf(2), ECharacterType::Assassin) << "a pad joins on the first free hero";
    Accept(2);
    Start(3);
    EXPECT_EQ(HeroOf(3), ECharacterType::Golem);
    Stick(3, 1.f);
    EXPECT_EQ(HeroOf(3), ECharacterType::Golem) << "every other hero is locked";
    // From a pad that has locked in, going back only unlocks. It stays joined and stays on the
    // Princess, which is why it can be pushed off her when pad 3 locks her in below.
    Back(0);
    EXPECT_EQ(Locks(), (std::vector<int32>{-1, 1, 2, -1}));
    Stick(3, 1.f);
    EXPECT_EQ(HeroOf(3), ECharacterType::Princess) << "unlocked, the Princess is free again";
    Accept(3);
    EXPECT_EQ(HeroOf(0), ECharacterType::Golem) << "the one choosing the Princess moves on";
    Accept(0);
    EXPECT_EQ(Locks(), (std::vector<int32>{3, 1, 2, 0}));
    for (int32 Id = 0; Id < 4; ++Id)
        EXPECT_EQ(Instance->PlayerLobbyInfoArray[Id].CharacterType, HeroOf(Id)) << Id;
    // Pad 0 locked in first, but its unlock took it out of the order and its second lock put it at
    // the end.
    EXPECT_EQ(Lobby()->LockOrder, (TArray<int32>{1, 2, 3, 0}));
    // A lock is told before the moves it forces on other pads, and a change of state comes last.
    // Pad 3's push with no free hero to go to is missing from the list because nothing changed,
    // and the unlock brings no state line because the lobby was already idle.
    EXPECT_EQ(TakeTold(), (std::vector<std::string>{
                              "join 0=0",
                              "join 1=1",
                              "lock 0 Princess",
                              "pick 1 Knight",
                              "pick 1 Golem",
                              "pick 1 Knight",
                              "lock 1 Knight",
                              "state GMSE_StartConfirmState",
                              "join 2=2",
                              "pick 2 Assassin",
                              "state GMSE_IdleState",
                              "lock 2 Assassin",
                              "state GMSE_StartConfirmState",
                              "join 3=3",
                              "pick 3 Golem",
                              "state GMSE_IdleState",
                              "unlock 0 Princess",
                              "pick 3 Princess",
                              "lock 3 Princess",
                              "pick 0 Golem",
                              "lock 0 Golem",
                              "state GMSE_StartConfirmState",
                          }));
}

TEST_F(LobbyTest, StartingIsOfferedOnceEveryJoinedPadHasLockedInAndOnlyAJoinedPadStarts)
{
    Open();
    Start(0);
    Start(2);
    Accept(0);
    // Pad 2 has joined without locking in, and that alone holds the offer back. Pads 1 and 3 do
    // not count, as they never joined.
    EXPECT_EQ(Lobby()->LobbyGMStateEnum, ELobbyGMState::GMSE_IdleState);
    Accept(2);
    EXPECT_EQ(Lobby()->LobbyGMStateEnum, ELobbyGMState::GMSE_StartConfirmState);
    EXPECT_EQ(TextOf(Controller(1)->SlotWidget, TEXT("Prompt")), TEXT("Press Start to begin"));
    Back(2);
    EXPECT_EQ(Lobby()->LobbyGMStateEnum, ELobbyGMState::GMSE_IdleState) << "an unlock takes the offer back";
    Accept(2);
    // The offer is standing, yet Start from a pad that has not joined makes it join instead of
    // beginning the game.
    Start(3);
    EXPECT_EQ(Lobby()->LobbyGMStateEnum, ELobbyGMState::GMSE_IdleState) << "so does a join";
    // With pad 3 gone, those still joined, pads 0 and 2, are both locked in, so the offer returns
    // without another press from them.
    Back(3);
    EXPECT_EQ(Lobby()->LobbyGMStateEnum, ELobbyGMState::GMSE_StartConfirmState);
    Accept(1);
    Back(1);
    EXPECT_EQ(Lobby()->LobbyGMStateEnum, ELobbyGMState::GMSE_StartConfirmState) << "a pad that did not join";
    // None of the presses so far may have set off the journey to the level.
    EXPECT_EQ(World->GetPendingTravel(), nullptr);
    TakeTold();

    // Kept for comparing addresses and not to be read through after the tick, when that world has
    // been replaced.
    const UWorld* LobbyWorld = World;
    // Cleared first, so that finding it true afterwards proves that starting set it.
    Instance->LoadedFromLobby = false;
    ASSERT_TRUE(Pad(2)->InjectAction(FName(SkarnInput::Pause), IE_Pressed));
    Tick();
    ASSERT_NE(World, LobbyWorld);
    EXPECT_EQ(World->URL.GetMapName(), FName(TEXT("Level1")));
    EXPECT_TRUE(Instance->LoadedFromLobby);
    EXPECT_EQ(PadIds(), (std::vector<int32>{0, 2})) << "the pads that did not join are let go";
    // Records outlast the journey and stay indexed by pad: pad 2 is still third in the list with
    // number 1.
    EXPECT_EQ(Records(), Numbers({0, -1, 1, -1}));
    EXPECT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), ESplitScreenType::None);
    EXPECT_EQ(TakeTold(), (std::vector<std::string>{"removed 1 3", "one view"}));
}

TEST_F(LobbyTest, GoingBackIsAskedFromAnIdleLobbyAndLeavesTheFirstPlayer)
{
    Open();
    Start(0);
    // Pad 1 has not joined, so there is nothing for it to leave, and pad 0 being in keeps the
    // question from being asked.
    Back(1);
    EXPECT_EQ(Lobby()->LobbyGMStateEnum, ELobbyGMState::GMSE_IdleState) << "not while someone has joined";
    Back(0);
    Back(1);
    EXPECT_EQ(Lobby()->LobbyGMStateEnum, ELobbyGMState::GMSE_BackConfirmState);
    EXPECT_EQ(TextOf(Controller(3)->SlotWidget, TEXT("Prompt")), TEXT("Back to the menu?"));
    Start(2);
    EXPECT_EQ(Records(), Numbers({-1, -1, -1, -1})) << "nobody joins while the question stands";
    Back(3);
    EXPECT_EQ(Lobby()->LobbyGMStateEnum, ELobbyGMState::GMSE_IdleState) << "any pad takes it back";
    // Asks the question again, as pad 3 has just taken it back. Pad 3 then accepts it below, so
    // the pad that answers need not be the one that asked.
    Back(2);
    TakeTold();
    const UWorld* LobbyWorld = World;
    ASSERT_TRUE(Pad(3)->InjectAction(FName(SkarnInput::Dodge), IE_Pressed));
    Tick();
    ASSERT_NE(World, LobbyWorld);
    EXPECT_EQ(World->URL.GetMapName(), FName(TEXT("MainMenu")));
    // Nobody had joined, so it is not a record that keeps pad 0: the first player stays because
    // the menu needs one.
    EXPECT_EQ(PadIds(), (std::vector<int32>{0}));
    ASSERT_NE(Pad(0)->PlayerController, nullptr);
    EXPECT_EQ(World->GetPlayerControllers(), (TArray<APlayerController*>{Pad(0)->PlayerController}));
    EXPECT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), ESplitScreenType::None);
    EXPECT_EQ(TakeTold(), (std::vector<std::string>{"removed 1 2 3", "one view"}));
}
