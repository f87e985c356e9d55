// Seamless travel: travel URLs read alone or against the world's own; a request checked against the map registry
// and completed at the end of the engine's frame, the old world ending play for a level transition and torn down,
// the new one built with its game mode and the game instance's players given new controllers; a later request
// replacing a pending one; refusals leaving the world as it was.
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerController.h"
#include "Misc/Guid.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

// Adds nothing to its base. What counts is the class itself: a successful cast to it tells that
// the game mode of TravelFrom made the controller, as ATravelToController does for TravelTo.
class ATravelFromController : public APlayerController
{
    REFLECTED_CLASS(ATravelFromController, APlayerController)
};
class ATravelToController : public APlayerController
{
    REFLECTED_CLASS(ATravelToController, APlayerController)
};
class ATravelFromGameMode : public AGameMode
{
    REFLECTED_CLASS(ATravelFromGameMode, AGameMode)
public:
    // Ties the mode to its own controller class, so a player's controller tells which map's game
    // mode is in force.
    ATravelFromGameMode() { PlayerControllerClass = ATravelFromController::StaticClass(); }
};
class ATravelToGameMode : public AGameMode
{
    REFLECTED_CLASS(ATravelToGameMode, AGameMode)
public:
    ATravelToGameMode() { PlayerControllerClass = ATravelToController::StaticClass(); }
};
void ATravelFromController::Reflect(FClassBuilder&) {}
void ATravelToController::Reflect(FClassBuilder&) {}
void ATravelFromGameMode::Reflect(FClassBuilder&) {}
void ATravelToGameMode::Reflect(FClassBuilder&) {}

namespace
{
// Maps of their own: where play starts, where it goes, and a third without a game mode.
void RegisterTravelMaps()
{
    FMapDefinition From;
    From.Name = FName(TEXT("TravelFrom"));
    // The definition holds the class by its path name, which is taken from the class here so the
    // two cannot drift apart.
    From.GameModeClass = ATravelFromGameMode::StaticClass()->GetPathName();
    // A shape actor has the components First and Second, which write to the journal as well, so
    // the end of this map shows up as three EndPlay lines and not one.
    From.Build = [](UWorld* World) { SpawnNamed<ATestShapeActor>(World, "Resident"); };
    FMapRegistry::Register(From);
    FMapDefinition To;
    To.Name = FName(TEXT("TravelTo"));
    To.GameModeClass = ATravelToGameMode::StaticClass()->GetPathName();
    To.Build = [](UWorld* World) { SpawnNamed<ATestActor>(World, "Newcomer"); };
    FMapRegistry::Register(To);
    // GameModeClass is left unset, so after travelling here the world has no game mode and the
    // players have no controllers.
    FMapDefinition Elsewhere;
    Elsewhere.Name = FName(TEXT("TravelElsewhere"));
    Elsewhere.Build = [](UWorld* World) { SpawnNamed<ATestActor>(World, "Elsewhere"); };
    FMapRegistry::Register(Elsewhere);
}

class SeamlessTravelTest : public testing::Test
{
protected:
    // The order matters: the maps must be registered before LoadMap can find one by name, and the
    // players exist before the map is loaded, so they have their controllers when a test starts.
    // The journal and the messages are cleared last, which leaves each test with only what it
    // caused itself.
    void SetUp() override
    {
        RegisterTravelMaps();
        UEngine::CreateHeadlessEngine();
        // With a collection each frame, one Tick is enough to see whether the old world's objects
        // are gone. The garbage test turns this off again.
        GEngine->bCollectGarbageEveryFrame = true;
        Instance = GEngine->GetGameInstance();
        FString Error;
        // The ids 0 and 2 leave a gap, so the second player's controller id is not its position in
        // the array.
        for (int32 Id : {0, 2})
            ASSERT_NE(Instance->CreateLocalPlayer(Id, Error, false), nullptr) << Error.ToUtf8();
        // A copy of the list, not a view of it, so a test can compare it with the instance's list
        // after a travel and see that the same players are there in the same order.
        Players = Instance->GetLocalPlayers();
        // Start is a plain pointer into a world that a completed travel tears down and collects.
        // After that a test may compare its address but must not read through it; what has to be
        // followed past the swap is held by weak pointers.
        Start = FMapRegistry::LoadMap(FName(TEXT("TravelFrom")));
        ASSERT_NE(Start, nullptr);
        Journal().clear();
        GEngine->ClearMessages();
    }

    // Asks the engine anew at each call, because a travel swaps the game world. Gives null once
    // the world was destroyed with nothing to follow it.
    static UWorld* Current() { return GEngine->GetGameWorld(); }
    // What ended play, of the actor and its components, in order.
    static std::vector<std::string> EndPlays(const std::string& Prefix)
    {
        std::vector<std::string> Out;
        for (const std::string& Line : JournalOf(Prefix))
            if (Line.find("EndPlay") != std::string::npos)
                Out.push_back(Line);
        return Out;
    }
    // Takes a null world, so a travel that left no world fails a comparison with "(none)" instead
    // of crashing the test.
    static FString MapOf(const UWorld* World) { return World ? World->URL.Map : FString(TEXT("(none)")); }
    // The last message on the engine's log, or nothing.
    static FString LastMessage()
    {
        // The count is looked at first because an empty array has no last element. With no message
        // the result is empty, and a check for a reported text then fails cleanly.
        return GEngine->GetMessageLog().Num() ? GEngine->GetMessageLog().Last().Text : FString();
    }

    UGameInstance* Instance = nullptr;
    TArray<ULocalPlayer*> Players;
    UWorld* Start = nullptr;
};
} // namespace

TEST(TravelURLTest, TextIsReadAloneOrAgainstABase)
{
    // Read alone, this gives the map /Game/Maps/Lobby, the options Mode=Duel and Listen, and the
    // portal East, which the relative cases below inherit from.
    FURL Base(nullptr, TEXT("/Game/Maps/Lobby?Mode=Duel?Listen#East"), TRAVEL_Absolute);
    ASSERT_TRUE(Base.Valid);
    EXPECT_EQ(Base.Map, TEXT("/Game/Maps/Lobby"));
    EXPECT_EQ(Base.GetMapName(), FName(TEXT("Lobby")));
    // Map is the expected short name and Printed the whole URL put back into text. Both are null
    // where bValid is false, so they must not be read for those cases.
    struct FCase
    {
        const TCHAR* Text;
        ETravelType Type;
        bool bValid;
        const TCHAR* Map;
        const TCHAR* Printed;
    };
    // In the first relative case Arena replaces Lobby, Mode=Coop takes the place of Mode=Duel
    // where it stood, and Listen and #East are inherited. An absolute "?Players=2" is valid though
    // it names no map; it is the travel that refuses it. Empty options are dropped, and keys match
    // without regard to case, so LISTEN=1 replaces Listen.
    const FCase Cases[] = {
        {TEXT("Arena"), TRAVEL_Absolute, true, TEXT("Arena"), TEXT("Arena")},
        {TEXT("/Game/Maps/Arena.Arena?Players=4"), TRAVEL_Absolute, true, TEXT("Arena"),
         TEXT("/Game/Maps/Arena.Arena?Players=4")},
        // Relative: the base's map, options and portal stay unless the text has its own; same keys are replaced.
        {TEXT("Arena?Mode=Coop"), TRAVEL_Relative, true, TEXT("Arena"), TEXT("Arena?Mode=Coop?Listen#East")},
        {TEXT("?Players=2"), TRAVEL_Relative, true, TEXT("Lobby"),
         TEXT("/Game/Maps/Lobby?Mode=Duel?Listen?Players=2#East")},
        {TEXT("#West"), TRAVEL_Relative, true, TEXT("Lobby"), TEXT("/Game/Maps/Lobby?Mode=Duel?Listen#West")},
        {TEXT("?Players=2"), TRAVEL_Absolute, true, TEXT("None"), TEXT("?Players=2")},
        {TEXT("Arena??Listen?"), TRAVEL_Absolute, true, TEXT("Arena"), TEXT("Arena?Listen")},
        {TEXT("Arena?Listen?LISTEN=1"), TRAVEL_Absolute, true, TEXT("Arena"), TEXT("Arena?LISTEN=1")},
        // What no map or option may hold.
        {TEXT("Big Arena"), TRAVEL_Absolute, false, nullptr, nullptr},
        {TEXT("Arena?Name=\"Knight\""), TRAVEL_Absolute, false, nullptr, nullptr},
        {TEXT("Arena?=1"), TRAVEL_Absolute, false, nullptr, nullptr},
        {TEXT("Arena\n"), TRAVEL_Absolute, false, nullptr, nullptr},
        {TEXT("127.0.0.1:7777"), TRAVEL_Absolute, false, nullptr, nullptr},
        {TEXT("Arena#North East"), TRAVEL_Relative, false, nullptr, nullptr},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString(Case.Text).ToUtf8());
        // Base is passed for the absolute cases as well, which shows that they ignore it: an
        // absolute "Arena" prints without Mode, Listen or East.
        const FURL URL(&Base, Case.Text, Case.Type);
        EXPECT_EQ(URL.Valid, Case.bValid);
        if (!Case.bValid)
            continue;
        EXPECT_EQ(URL.GetMapName(), FName(Case.Map));
        EXPECT_EQ(URL.ToString(), Case.Printed);
    }
    const FURL Options(nullptr, TEXT("Arena?Players=4?Listen"), TRAVEL_Absolute);
    // Keys are found whatever their case but must match as a whole: "players" finds Players, while
    // "Play", which is merely its beginning, finds nothing.
    EXPECT_TRUE(Options.HasOption(TEXT("players")));
    EXPECT_TRUE(Options.HasOption(TEXT("Listen")));
    EXPECT_FALSE(Options.HasOption(TEXT("Play")));
    EXPECT_EQ(FString(Options.GetOption(TEXT("Players"), TEXT("-"))), TEXT("4"));
    // GetOption answers with the default both for a bare key and for a missing one, so HasOption
    // is needed to tell them apart.
    EXPECT_EQ(FString(Options.GetOption(TEXT("Listen"), TEXT("-"))), TEXT("-")) << "a key without a value";
    EXPECT_EQ(FString(Options.GetOption(TEXT("Mode"), TEXT("-"))), TEXT("-"));
}

TEST(TravelURLTest, AGuidIsValidOnceAnyPartIsSet)
{
    EXPECT_FALSE(FGuid().IsValid());
    FGuid Guid(0, 0, 0, 1);
    EXPECT_TRUE(Guid.IsValid());
    // Each of the four parts is printed as eight upper-case hex digits with leading zeros and no
    // separators, 32 characters in all.
    EXPECT_EQ(Guid.ToString(), TEXT("00000000000000000000000000000001"));
    EXPECT_EQ(FGuid(0xDEADBEEF, 1, 2, 0xFFFFFFFF).ToString(), TEXT("DEADBEEF0000000100000002FFFFFFFF"));
    EXPECT_NE(Guid, FGuid());
    Guid.Invalidate();
    EXPECT_EQ(Guid, FGuid());
}

TEST_F(SeamlessTravelTest, ATravelCompletesAtTheEndOfTheFrameKeepingTheInstanceAndItsPlayers)
{
    const TWeakObjectPtr<UWorld> Old(Start);
    // The actor is picked by its place at the end of the list and not by name, so a change to what
    // the map spawns may change which actor is followed.
    const TWeakObjectPtr<AActor> Resident(Start->GetActorList().Last());
    TArray<TWeakObjectPtr<APlayerController>> OldControllers;
    for (ULocalPlayer* Player : Players)
        OldControllers.Add(Player->PlayerController);
    // The starting point for the cast to ATravelToController further down: without it, that check
    // would not show that the controllers changed.
    ASSERT_TRUE(Cast<ATravelFromController>(Players[0]->PlayerController));

    const FGuid Guid(1, 2, 3, 4);
    // The second argument asks for an absolute URL. The call checks the request and stores it in
    // the world, and the next engine tick carries it out.
    Start->SeamlessTravel(TEXT("TravelTo?Listen"), true, Guid);
    ASSERT_NE(Start->GetPendingTravel(), nullptr);
    EXPECT_EQ(Start->GetPendingTravel()->URL.ToString(), TEXT("TravelTo?Listen"));
    EXPECT_EQ(Start->GetPendingTravel()->MapPackageGuid, Guid);
    EXPECT_EQ(Current(), Start) << "nothing happens before the frame is over";
    EXPECT_TRUE(Journal().empty());

    // This one frame does it all: the old world ticks, ends play and is torn down, the new one is
    // built and begins play, and the garbage is collected.
    GEngine->Tick(FTestWorld::DefaultDelta);
    UWorld* Next = Current();
    ASSERT_NE(Next, nullptr);
    ASSERT_NE(Next, Start);
    EXPECT_EQ(MapOf(Next), TEXT("TravelTo"));
    EXPECT_TRUE(Next->URL.HasOption(TEXT("Listen")));
    // The old world has left the engine's list, so the two do not go on side by side.
    EXPECT_EQ(GEngine->GetWorlds(), (TArray<UWorld*>{Next}));
    EXPECT_TRUE(Next->HasBegunPlay());
    EXPECT_TRUE(Cast<ATravelToGameMode>(Next->GetAuthGameMode()));

    // The old world ended play for a level transition, then the new one began.
    EXPECT_THAT(EndPlays("Resident"),
                ElementsAre("Resident.EndPlay(LevelTransition)", "Resident.First.EndPlay(LevelTransition)",
                            "Resident.Second.EndPlay(LevelTransition)"));
    EXPECT_THAT(JournalOf("Newcomer"), ElementsAre("Newcomer.PostInitializeComponents", "Newcomer.BeginPlay"));
    const auto& Lines = Journal();
    // std::find gives the end of the journal for a line that is missing, and a missing
    // Newcomer.BeginPlay would then count as later. The exact list of Newcomer's lines above rules
    // that out.
    EXPECT_LT(std::find(Lines.begin(), Lines.end(), "Resident.EndPlay(LevelTransition)"),
              std::find(Lines.begin(), Lines.end(), "Newcomer.BeginPlay"));

    // The instance and its players are kept, each with a new controller of the new game mode's class.
    EXPECT_EQ(Next->GetGameInstance(), Instance);
    EXPECT_EQ(Instance->GetLocalPlayers(), Players);
    for (ULocalPlayer* Player : Players)
    {
        auto* Controller = Cast<ATravelToController>(Player->PlayerController);
        ASSERT_NE(Controller, nullptr) << Player->ControllerId;
        EXPECT_EQ(Controller->GetWorld(), Next);
        EXPECT_EQ(Controller->GetLocalPlayer(), Player);
        EXPECT_TRUE(Controller->HasActorBegunPlay());
    }
    EXPECT_EQ(Next->GetFirstPlayerController(), Players[0]->PlayerController);

    // Collected after the swap: nothing of the old world is left.
    EXPECT_TRUE(Old.IsStale());
    EXPECT_TRUE(Resident.IsStale());
    for (const TWeakObjectPtr<APlayerController>& Controller : OldControllers)
        EXPECT_TRUE(Controller.IsStale());
    EXPECT_EQ(Next->GetPendingTravel(), nullptr);
}

TEST_F(SeamlessTravelTest, ATravelAskedDuringTheFrameLetsTheOldWorldFinishIt)
{
    // Asker is spawned before Later, and the test counts on it ticking first, so that the request
    // is made with Later's tick still to come in the same frame.
    auto* Asker = SpawnNamed<ATestActor>(Start, "Asker");
    SpawnNamed<ATestActor>(Start, "Later");
    GEngine->Tick(FTestWorld::DefaultDelta); // both tick from the next frame on
    Journal().clear();
    Asker->OnTickHook = [](ATestActor* Self) { Self->GetWorld()->SeamlessTravel(TEXT("TravelElsewhere"), true); };
    GEngine->Tick(FTestWorld::DefaultDelta);
    // Later.Tick follows the request and comes before the end of play. Had the travel been carried
    // out inside the call, Later would have ended without that tick.
    EXPECT_THAT(JournalOf("Later"), ElementsAre("Later.Tick", "Later.EndPlay(LevelTransition)"));
    EXPECT_EQ(MapOf(Current()), TEXT("TravelElsewhere"));
    EXPECT_EQ(Current()->GetAuthGameMode(), nullptr);
    for (ULocalPlayer* Player : Players)
        EXPECT_EQ(Player->PlayerController, nullptr) << "a map without a game mode gives no controllers";
}

TEST_F(SeamlessTravelTest, ALaterRequestReplacesThePendingOneAndARefusedOneLeavesIt)
{
    Start->SeamlessTravel(TEXT("TravelTo"), true);
    Start->SeamlessTravel(TEXT("TravelElsewhere"), true);
    // A request is checked before it is stored, so this unknown map leaves TravelElsewhere pending
    // and does not clear it.
    Start->SeamlessTravel(TEXT("NoSuchMap"), true);
    ASSERT_NE(Start->GetPendingTravel(), nullptr);
    EXPECT_EQ(Start->GetPendingTravel()->URL.GetMapName(), FName(TEXT("TravelElsewhere")));
    GEngine->Tick(FTestWorld::DefaultDelta);
    EXPECT_EQ(MapOf(Current()), TEXT("TravelElsewhere"));
    EXPECT_TRUE(JournalOf("Newcomer").empty()) << "the replaced travel's map is never built";
    EXPECT_THAT(JournalOf("Elsewhere"), ElementsAre("Elsewhere.PostInitializeComponents", "Elsewhere.BeginPlay"));
}

TEST_F(SeamlessTravelTest, RefusedTravelsAreReportedAndLeaveTheWorldAsItWas)
{
    struct FCase
    {
        const TCHAR* URL;
        bool bAbsolute;
        const TCHAR* Reported;
    };
    // The first text is a valid URL whose map is not registered, the second is no valid URL
    // because of the space, and the last two name no map. They are absolute, as a relative
    // "?Listen" would take over TravelFrom from the world.
    const FCase Cases[] = {
        {TEXT("NoSuchMap"), true, TEXT("NoSuchMap")},
        {TEXT("Travel To"), true, TEXT("Travel To")},
        {TEXT(""), true, TEXT("no map")},
        {TEXT("?Listen"), true, TEXT("no map")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString(Case.URL).ToUtf8());
        // Cleared for each case, so the last message cannot be one left by the case before.
        GEngine->ClearMessages();
        Start->SeamlessTravel(Case.URL, Case.bAbsolute);
        EXPECT_EQ(Start->GetPendingTravel(), nullptr);
        EXPECT_TRUE(LastMessage().Contains(Case.Reported)) << LastMessage().ToUtf8();
        // A whole frame passes, which shows that the refused request left nothing behind to be
        // carried out later.
        GEngine->Tick(FTestWorld::DefaultDelta);
        EXPECT_EQ(Current(), Start);
        EXPECT_EQ(MapOf(Start), TEXT("TravelFrom"));
        EXPECT_TRUE(Cast<ATravelFromController>(Players[0]->PlayerController));
    }
    EXPECT_TRUE(EndPlays("Resident").empty());

    // Relative to a world that came from no map there is no map to keep.
    UWorld* Bare = UWorld::CreateWorld(EWorldType::Game, true);
    GEngine->ClearMessages();
    Bare->SeamlessTravel(TEXT("?Listen"), false);
    EXPECT_EQ(Bare->GetPendingTravel(), nullptr);
    EXPECT_TRUE(LastMessage().Contains(TEXT("no map"))) << LastMessage().ToUtf8();

    // A world the engine does not run has no frame to travel at the end of.
    UWorld* Aside = UWorld::CreateWorld(EWorldType::Game, false);
    GEngine->ClearMessages();
    Aside->SeamlessTravel(TEXT("TravelTo"), true);
    EXPECT_EQ(Aside->GetPendingTravel(), nullptr);
    EXPECT_GT(GEngine->GetMessageLog().Num(), 0);
    Aside->DestroyWorld(false);
}

TEST_F(SeamlessTravelTest, ARelativeTravelKeepsTheWorldsOptions)
{
    // The option goes onto the live world's URL, which is the base of a relative travel. TravelTo
    // replaces the map, Mode=Duel stays and Players=2 is added behind it.
    Start->URL.AddOption(TEXT("Mode=Duel"));
    Start->SeamlessTravel(TEXT("TravelTo?Players=2"), false);
    GEngine->Tick(FTestWorld::DefaultDelta);
    EXPECT_EQ(Current()->URL.ToString(), TEXT("TravelTo?Mode=Duel?Players=2"));
    // An absolute travel drops both inherited options. The world is asked for again because Start
    // is gone by now.
    Current()->SeamlessTravel(TEXT("TravelFrom?Listen"), true);
    GEngine->Tick(FTestWorld::DefaultDelta);
    EXPECT_EQ(Current()->URL.ToString(), TEXT("TravelFrom?Listen"));
}

TEST_F(SeamlessTravelTest, AWorldDestroyedBeforeTheFrameEndsTravelsNowhere)
{
    Start->SeamlessTravel(TEXT("TravelTo"), true);
    // The pending request belongs to the world and goes with it. Play ends with the reason Quit,
    // as there is no transition to another level.
    Start->DestroyWorld();
    GEngine->Tick(FTestWorld::DefaultDelta);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(JournalOf("Newcomer").empty());
    EXPECT_THAT(EndPlays("Resident."),
                ElementsAre("Resident.EndPlay(Quit)", "Resident.First.EndPlay(Quit)", "Resident.Second.EndPlay(Quit)"));
}

TEST_F(SeamlessTravelTest, GarbageIsCollectedAfterTheSwapEvenWhenNoneIsDue)
{
    // With this off and an interval of a million seconds, neither way of collecting comes due, so
    // a collection seen below must come from the travel.
    GEngine->bCollectGarbageEveryFrame = false;
    Start->GarbageCollectionInterval = 1.0e6f;
    GEngine->Tick(FTestWorld::DefaultDelta);
    const TWeakObjectPtr<UWorld> Old(Start);
    const TWeakObjectPtr<AActor> Resident(Start->GetActorList().Last());
    Start->SeamlessTravel(TEXT("TravelTo"), true);
    GEngine->Tick(FTestWorld::DefaultDelta);
    ASSERT_EQ(MapOf(Current()), TEXT("TravelTo"));
    EXPECT_TRUE(Old.IsStale());
    EXPECT_TRUE(Resident.IsStale());
    // And the new world is back on its own interval.
    const TWeakObjectPtr<AActor> Newcomer(Current()->GetActorList().Last());
    Newcomer->Destroy();
    GEngine->Tick(FTestWorld::DefaultDelta);
    EXPECT_FALSE(Newcomer.IsValid());
    // The actor is destroyed, hence invalid, yet still in memory: the travel brings one collection
    // at the swap and not one for each later frame.
    EXPECT_FALSE(Newcomer.IsStale()) << "not collected before its interval";
}

// Whoever follows the game hears a travel start while the old world still stands, with where it goes, then the
// new world once it has begun play with the players' new controllers.
TEST_F(SeamlessTravelTest, ATravelIsToldAsItStartsAndOnceTheNewWorldHasBegunPlay)
{
    // Both handlers write to this list, so its order shows the order of the two notifications.
    std::vector<std::string> Heard;
    const FDelegateHandle StartHandle = FWorldDelegates::OnSeamlessTravelStart.AddLambda(
        [&](UWorld* World, const FURL& URL)
        {
            // The journal tells whether the old world still stands: as long as it has no EndPlay
            // line of Resident, the teardown has not begun.
            Heard.push_back("start " + URL.ToString().ToUtf8() + (World == Start ? " from the old world" : "") +
                            (EndPlays("Resident").empty() ? ", which stands" : ", which has gone"));
        });
    const FDelegateHandle LoadHandle = FWorldDelegates::PostLoadMapWithWorld.AddLambda(
        [&](UWorld* World)
        {
            // The cast is tested first, so a player without a controller gives false and is not
            // read through.
            const bool bControlled = Cast<ATravelToController>(Players[0]->PlayerController) &&
                                     Players[0]->PlayerController->HasActorBegunPlay();
            Heard.push_back("loaded " + MapOf(World).ToUtf8() + (World == Current() ? " as the game world" : "") +
                            (bControlled ? ", players controlled" : ""));
        });
    Start->SeamlessTravel(TEXT("TravelTo?Listen"), true);
    EXPECT_TRUE(Heard.empty()) << "nothing is told before the frame carries it out";
    GEngine->Tick(FTestWorld::DefaultDelta);
    EXPECT_THAT(Heard, ElementsAre("start TravelTo?Listen from the old world, which stands",
                                   "loaded TravelTo as the game world, players controlled"));

    // The delegates are static and outlive the test, while the lambdas refer to its locals, so
    // both must be removed before it returns. Nothing between binding and removal may leave early,
    // which is why an ASSERT has no place there.
    FWorldDelegates::OnSeamlessTravelStart.Remove(StartHandle);
    FWorldDelegates::PostLoadMapWithWorld.Remove(LoadHandle);
}
