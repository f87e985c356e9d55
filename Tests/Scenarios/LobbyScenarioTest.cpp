// A visit to the lobby through the frame loop, with garbage collected after every frame: the main menu leaves one
// player, travel to the lobby, a lobby controller made for each other pad knowing its slot as it begins play, four
// pads joining on their own input (one pressing join twice, one leaving and joining again, one leaving for good),
// choices and lock-ins, the unjoined pad let go, travel into a level where each controller finds its record, and a
// second visit backing out to the menu with one player. The records, local players and controllers are checked at
// each step.
#include "Combatants/Characters/PrimaryPlayerController.h"
#include "Components/InputComponent.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "Flow/GameplayGameMode.h"
#include "Flow/LevelUtilities.h"
#include "Flow/LobbyGameMode.h"
#include "Flow/LobbyPlayerController.h"
#include "Flow/MainMenuGameMode.h"
#include "Flow/SkarnGameInstance.h"
#include "Flow/SkarnGameViewportClient.h"
#include "UObject/ScriptClass.h"

#include <gtest/gtest.h>

#include <vector>

// The lobby content's controller, cut down: Start joins, the dodge button leaves, the grow button locks in the
// character of its slot. What it knew as it began play is kept for the test.
class ALobbyScenarioController : public ALobbyPlayerController
{
    REFLECTED_CLASS(ALobbyScenarioController, ALobbyPlayerController)
public:
    void BeginPlay() override
    {
        SlotAtBeginPlay = GetLocalControllerIndex();
        Super::BeginPlay();
    }
    void SetupInputComponent() override
    {
        Super::SetupInputComponent();
        InputComponent->BindAction(FName(TEXT("Pause")), IE_Pressed, this, &ThisClass::Join);
        InputComponent->BindAction(FName(TEXT("Dodge")), IE_Pressed, this, &ThisClass::Leave);
        InputComponent->BindAction(FName(TEXT("GrowWeapon")), IE_Pressed, this, &ThisClass::LockIn);
    }
    ALobbyGameMode* Lobby() const { return Cast<ALobbyGameMode>(GetWorld()->GetAuthGameMode()); }
    void Join()
    {
        if (Lobby() && Lobby()->AddPlayer(GetLocalControllerIndex()) >= 0)
            LobbyPCStateEnum = ELobbyPCState::SE_CharacterSelectState;
    }
    void Leave()
    {
        LastRemoved = Lobby() ? Lobby()->RemovePlayer(GetLocalControllerIndex()) : -3;
        LobbyPCStateEnum = ELobbyPCState::SE_IdleState;
    }
    void LockIn()
    {
        SelectedCharacter = static_cast<ECharacterType>((GetLocalControllerIndex() + 1) % 4);
        UpdateGameInstanceSelectedCharacter();
        LobbyPCStateEnum = ELobbyPCState::SE_CharacterLockedState;
    }
    int32 SlotAtBeginPlay = -2;
    int32 LastRemoved = -3;
};

void ALobbyScenarioController::Reflect(FClassBuilder&) {}

namespace
{
constexpr float Step = 1.f / 60.f;

void Frames(int32 Count = 1)
{
    for (int32 i = 0; i < Count; ++i)
        GEngine->Tick(Step);
}

FName RegisterMap(const TCHAR* Name, UClass* GameModeParent, UClass* ControllerClass)
{
    UClass* GameMode =
        FScriptClassBuilder(FString::Printf(TEXT("BP_%s"), Name), GameModeParent)
            .Defaults([ControllerClass](AGameMode* Defaults) { Defaults->PlayerControllerClass = ControllerClass; })
            .Build();
    FMapDefinition Map;
    Map.Name = FName(Name);
    Map.Description = TEXT("a lobby scenario's map");
    Map.GameModeClass = GameMode->GetPathName();
    Map.Build = [](UWorld* World) { World->SpawnActor<AActor>(); };
    FMapRegistry::Register(Map);
    return Map.Name;
}

// Travels the current world to Map and runs the frame that carries it out.
void TravelTo(const TCHAR* Map)
{
    UWorld* From = GEngine->GetGameWorld();
    ULevelUtilities::SeamlessTravel(From->GetActorList().Last(), FString::Printf(TEXT("/Game/Maps/%s"), Map), true,
                                    FGuid());
    Frames();
    ASSERT_NE(GEngine->GetGameWorld(), From);
    ASSERT_EQ(GEngine->GetGameWorld()->URL.GetMapName(), FName(Map));
}

class LobbyScenarioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        UEngine::CreateHeadlessEngine();
        GEngine->bCollectGarbageEveryFrame = true;
        Viewport = Cast<USkarnGameViewportClient>(GEngine->CreateGameViewport());
        ASSERT_NE(Viewport, nullptr);
        Instance = Cast<USkarnGameInstance>(GEngine->GetGameInstance());
        ASSERT_NE(Instance, nullptr);
        RegisterMap(TEXT("LobbyScenarioMenu"), AMainMenuGameMode::StaticClass(), nullptr);
        RegisterMap(TEXT("LobbyScenarioLobby"), ALobbyGameMode::StaticClass(), ALobbyScenarioController::StaticClass());
        RegisterMap(TEXT("LobbyScenarioLevel"), AGameplayGameMode::StaticClass(),
                    APrimaryPlayerController::StaticClass());
    }
    void TearDown() override
    {
        if (UWorld* World = GEngine->GetGameWorld())
            World->DestroyWorld();
    }

    std::vector<int32> PlayerIds() const
    {
        std::vector<int32> Out;
        for (const ULocalPlayer* Player : Instance->GetLocalPlayers())
            Out.push_back(Player->GetControllerId());
        return Out;
    }
    ULocalPlayer* Pad(int32 Id) const { return Instance->FindLocalPlayerFromControllerId(Id); }
    ALobbyScenarioController* ControllerOf(int32 Id) const
    {
        return Pad(Id) ? Cast<ALobbyScenarioController>(Pad(Id)->PlayerController) : nullptr;
    }
    ALobbyGameMode* Lobby() const { return Cast<ALobbyGameMode>(GEngine->GetGameWorld()->GetAuthGameMode()); }
    void Press(int32 Id, const TCHAR* Action)
    {
        ASSERT_NE(Pad(Id), nullptr);
        ASSERT_TRUE(Pad(Id)->InjectAction(FName(Action), IE_Pressed));
        Frames();
        Pad(Id)->InjectAction(FName(Action), IE_Released);
        Frames();
    }
    // Each record as (active, number); slots 0 to 3.
    std::vector<std::pair<bool, int32>> Records() const
    {
        std::vector<std::pair<bool, int32>> Out;
        for (int32 Slot = 0; Slot < 4; ++Slot)
            Out.emplace_back(Instance->PlayerLobbyInfoArray[Slot].Active,
                             Instance->PlayerLobbyInfoArray[Slot].PlayerNumber);
        return Out;
    }
    static std::vector<std::pair<bool, int32>> Expect(std::initializer_list<int32> Numbers)
    {
        std::vector<std::pair<bool, int32>> Out;
        for (int32 Number : Numbers)
            Out.emplace_back(Number >= 0, Number);
        return Out;
    }

    USkarnGameViewportClient* Viewport = nullptr;
    USkarnGameInstance* Instance = nullptr;
};
} // namespace

TEST_F(LobbyScenarioTest, FourPadsJoinChooseAndTravelThenTheSecondVisitBacksOutWithOnePlayer)
{
    // Back from a game of four: the menu leaves the first player.
    FString Error;
    for (int32 Id : {0, 1, 2, 3})
        ASSERT_NE(Instance->CreateLocalPlayer(Id, Error, false), nullptr);
    ASSERT_NE(FMapRegistry::LoadMap(FName(TEXT("LobbyScenarioMenu"))), nullptr);
    Frames(3);
    EXPECT_EQ(PlayerIds(), (std::vector<int32>{0}));
    ASSERT_NE(Pad(0)->PlayerController, nullptr);
    EXPECT_EQ(GEngine->GetGameWorld()->GetPlayerControllers().Num(), 1);

    // The lobby: its content resets the records, makes a player for each other pad and splits the screen.
    TravelTo(TEXT("LobbyScenarioLobby"));
    ASSERT_NE(Lobby(), nullptr);
    ASSERT_NE(ControllerOf(0), nullptr);
    Instance->CleanupLobbyInfoArray();
    for (int32 Id : {1, 2, 3})
        ASSERT_NE(Instance->CreateLocalPlayer(Id, Error, true), nullptr) << Error.ToUtf8();
    Lobby()->EnableSplitScreen();
    Frames(2);
    EXPECT_EQ(PlayerIds(), (std::vector<int32>{0, 1, 2, 3}));
    for (int32 Id : {0, 1, 2, 3})
    {
        SCOPED_TRACE(Id);
        ASSERT_NE(ControllerOf(Id), nullptr);
        EXPECT_EQ(ControllerOf(Id)->SlotAtBeginPlay, Id);
        FIntRect View;
        EXPECT_TRUE(Viewport->GetPlayerViewRect(Pad(Id), View));
        EXPECT_EQ(View.Width(), 960);
    }
    EXPECT_EQ(Records(), Expect({-1, -1, -1, -1}));

    // Joins in the order pads press Start.
    Press(2, TEXT("Pause"));
    EXPECT_EQ(Records(), Expect({-1, -1, 0, -1}));
    Press(0, TEXT("Pause"));
    Press(0, TEXT("Pause"));
    EXPECT_EQ(Records(), Expect({1, -1, 0, -1})) << "join pressed twice keeps one number";
    Press(3, TEXT("Pause"));
    Press(1, TEXT("Pause"));
    EXPECT_EQ(Records(), Expect({1, 3, 0, 2}));
    EXPECT_EQ(Lobby()->GetNumPlayersJoined(), 4);
    Press(3, TEXT("Dodge"));
    EXPECT_EQ(ControllerOf(3)->LastRemoved, 2);
    EXPECT_EQ(Records(), Expect({1, 3, 0, -1}));
    Press(3, TEXT("Pause"));
    EXPECT_EQ(Records(), Expect({1, 3, 0, 2})) << "the number it gave back is the lowest free";
    Press(1, TEXT("Dodge"));
    EXPECT_EQ(Records(), Expect({1, -1, 0, 2}));
    EXPECT_EQ(Lobby()->GetNumPlayersJoined(), 3);

    // Choices and lock-ins: the joined players start once every one has locked in.
    for (int32 Id : {2, 0})
        Press(Id, TEXT("GrowWeapon"));
    EXPECT_EQ(Lobby()->GetNumPlayersLockedIn(), 2);
    Press(3, TEXT("GrowWeapon"));
    EXPECT_EQ(Lobby()->GetNumPlayersLockedIn(), Lobby()->GetNumPlayersJoined());
    const ECharacterType Chosen[] = {ECharacterType::Knight, ECharacterType::Princess, ECharacterType::Golem,
                                     ECharacterType::Princess};
    for (int32 Slot : {0, 2, 3})
        EXPECT_EQ(Instance->PlayerLobbyInfoArray[Slot].CharacterType, Chosen[Slot]) << Slot;

    // Starting: the unjoined pad goes, the split is dropped and the joined players travel.
    const TWeakObjectPtr<ALobbyScenarioController> UnjoinedController(ControllerOf(1));
    Lobby()->RemoveExcessPlayers();
    EXPECT_EQ(PlayerIds(), (std::vector<int32>{0, 2, 3}));
    Frames();
    EXPECT_FALSE(UnjoinedController.IsValid());
    Instance->LoadedFromLobby = true;
    Lobby()->DisableSplitScreen();
    TravelTo(TEXT("LobbyScenarioLevel"));
    Frames(3);
    ASSERT_NE(Cast<AGameplayGameMode>(GEngine->GetGameWorld()->GetAuthGameMode()), nullptr);
    EXPECT_EQ(PlayerIds(), (std::vector<int32>{0, 2, 3}));
    for (int32 Id : {0, 2, 3})
    {
        SCOPED_TRACE(Id);
        auto* Controller = Cast<APrimaryPlayerController>(Pad(Id)->PlayerController);
        ASSERT_NE(Controller, nullptr);
        Controller->CheckForLoadedFromLobby();
        EXPECT_EQ(Controller->GetLocalControllerIndex(), Id);
        EXPECT_EQ(USkarnGameInstance::ControllerToPlayerNumber(Controller), Records()[Id].second);
    }
    EXPECT_EQ(Records(), Expect({1, -1, 0, 2})) << "entered from the lobby, record 0 stays player 1";
    FIntRect View;
    EXPECT_TRUE(Viewport->GetPlayerViewRect(Pad(0), View));
    EXPECT_EQ(View, FIntRect(0, 0, 1920, 1080));
    EXPECT_FALSE(Viewport->GetPlayerViewRect(Pad(2), View)) << "one view under the shared camera";

    // A second visit: the new lobby's numbers are all free while the records still show the first visit, so a
    // stale record frees nothing; backing out leaves the first player, and the menu keeps it.
    TravelTo(TEXT("LobbyScenarioLobby"));
    Frames(2);
    ASSERT_NE(Lobby(), nullptr);
    EXPECT_EQ(Lobby()->GetNumPlayersJoined(), 0);
    Press(2, TEXT("Dodge"));
    EXPECT_EQ(ControllerOf(2)->LastRemoved, -1);
    EXPECT_EQ(Records(), Expect({1, -1, 0, 2}));
    Press(3, TEXT("Pause"));
    EXPECT_EQ(Records(), Expect({1, -1, 0, 0})) << "the new lobby's first number";
    Lobby()->LobbyGMStateEnum = ELobbyGMState::GMSE_BackConfirmState;
    Lobby()->RemoveSplitscreenPlayers();
    EXPECT_EQ(PlayerIds(), (std::vector<int32>{0}));
    TravelTo(TEXT("LobbyScenarioMenu"));
    Frames(3);
    EXPECT_EQ(PlayerIds(), (std::vector<int32>{0}));
    ASSERT_NE(Pad(0)->PlayerController, nullptr);
    EXPECT_EQ(GEngine->GetGameWorld()->GetPlayerControllers(), (TArray<APlayerController*>{Pad(0)->PlayerController}));
}
