// The game instance: made once by the engine of the project's class, outliving worlds, owning the local players
// that worlds see through it; creating players with their controllers (during play, through the world's game mode),
// the refusals, and removing them.
#include "Engine/GameInstance.h"
#include "Components/InputComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/HUD.h"
#include "GameFramework/PlayerController.h"
#include "GameMapsSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

// Notes what it has as its begin play runs.
class AJoinTestController : public APlayerController
{
    REFLECTED_CLASS(AJoinTestController, APlayerController)
public:
    // The state is noted before Super::BeginPlay, so it shows what was set up before play began
    // for the controller and not what the base class might add.
    void BeginPlay() override
    {
        SeenControllerId = GetLocalPlayer() ? GetLocalPlayer()->GetControllerId() : -1;
        bSawInput = IsValid(InputComponent) && PlayerInput;
        bSawHUD = IsValid(GetHUD());
        Super::BeginPlay();
    }
    // Three outcomes can be told apart: -2 means BeginPlay never ran, -1 that it ran without a
    // local player, and anything else is the id of the player it saw.
    int32 SeenControllerId = -2;
    bool bSawInput = false;
    bool bSawHUD = false;
};

class AJoinTestHUD : public AHUD
{
    // A class of its own, so that a test can tell a HUD chosen by the game mode from the engine's
    // default one.
    REFLECTED_CLASS(AJoinTestHUD, AHUD)
};

class AJoinTestGameMode : public AGameMode
{
    REFLECTED_CLASS(AJoinTestGameMode, AGameMode)
public:
    // Naming the classes in the constructor is enough: controllers for players who join later are
    // made from these two settings.
    AJoinTestGameMode()
    {
        PlayerControllerClass = AJoinTestController::StaticClass();
        HUDClass = AJoinTestHUD::StaticClass();
    }
};

// REFLECTED_CLASS declares Reflect, so each class needs a definition. These have no members to
// describe, and the bodies stay empty.
void AJoinTestController::Reflect(FClassBuilder&) {}
void AJoinTestHUD::Reflect(FClassBuilder&) {}
void AJoinTestGameMode::Reflect(FClassBuilder&) {}

TEST(GameInstanceTest, TheEngineMakesOneOfTheProjectsClassThatOutlivesWorlds)
{
    FTestWorld World;
    UGameInstance* Instance = GEngine->GetGameInstance();
    ASSERT_NE(Instance, nullptr);
    EXPECT_EQ(Instance->GetClass(), FindClass(FGameMapsSettings::Get().GameInstanceClass));
    EXPECT_TRUE(Instance->GetClass()->HasAnyClassFlags(CLASS_Transient));
    EXPECT_EQ(World->GetGameInstance(), Instance);
    EXPECT_EQ(Instance->GetWorld(), World.Get());
    // Asking for the engine again must not replace the instance, or the players it owns would be
    // lost.
    EXPECT_EQ(UEngine::CreateHeadlessEngine()->GetGameInstance(), Instance) << "made once";

    ULocalPlayer* Player = World->CreateLocalPlayer(0);
    ASSERT_NE(Player, nullptr);
    EXPECT_EQ(Player->GetOuter(), Instance);
    World->DestroyWorld();
    // Nothing in the test keeps the instance or the player alive through this collection; the
    // engine has to hold the instance, and the instance its player.
    CollectGarbage();
    EXPECT_EQ(Instance->GetWorld(), nullptr);

    FTestWorld Next;
    EXPECT_EQ(Next->GetGameInstance(), Instance);
    EXPECT_EQ(Next->GetLocalPlayers(), (TArray<ULocalPlayer*>{Player})) << "local players outlive their world";
    // Editor and other worlds have none.
    UWorld* Other = UWorld::CreateWorld(EWorldType::Editor, false);
    EXPECT_EQ(Other->GetGameInstance(), nullptr);
    // Id 1 is in range and not taken, so the refusal comes from the world having no game instance.
    EXPECT_EQ(Other->CreateLocalPlayer(1), nullptr);
    EXPECT_EQ(Other->GetLocalPlayers().Num(), 0);
    Other->DestroyWorld(false);
}

namespace
{
// Starts the engine with the project naming Name, in this test's own process.
UClass* GameInstanceClassMadeFor(const TCHAR* Name)
{
    // Must be set before the engine is created, because the class is read when the engine makes
    // its instance. The setting is not put back afterwards.
    FGameMapsSettings::Get().GameInstanceClass = Name;
    UEngine::CreateHeadlessEngine();
    return GEngine->GetGameInstance() ? GEngine->GetGameInstance()->GetClass() : nullptr;
}
} // namespace

TEST(GameInstanceTest, AClassThatIsNoGameInstanceFallsBackToTheEnginesOwnAndSaysSo)
{
    // This class exists but does not derive from UGameInstance, so finding a class by its path is
    // not enough to accept it.
    EXPECT_EQ(GameInstanceClassMadeFor(TEXT("/Script/Engine.Actor")), UGameInstance::StaticClass());
    // Last() needs at least one entry, so an empty log has to stop the test here.
    ASSERT_GT(GEngine->GetMessageLog().Num(), 0);
    EXPECT_TRUE(GEngine->GetMessageLog().Last().Text.Contains(TEXT("/Script/Engine.Actor")));
}

TEST(GameInstanceTest, AnUnknownClassFallsBackToTheEnginesOwnAndSaysSo)
{
    EXPECT_EQ(GameInstanceClassMadeFor(TEXT("/Script/Nowhere.Nothing")), UGameInstance::StaticClass());
    ASSERT_GT(GEngine->GetMessageLog().Num(), 0);
    EXPECT_TRUE(GEngine->GetMessageLog().Last().Text.Contains(TEXT("/Script/Nowhere.Nothing")));
}

TEST(GameInstanceTest, TheEnginesOwnClassWhenTheProjectNamesIt)
{
    EXPECT_EQ(GameInstanceClassMadeFor(TEXT("/Script/Engine.GameInstance")), UGameInstance::StaticClass());
    // The resulting class is the same as after a fallback; only the empty message log shows that
    // the setting itself was accepted.
    EXPECT_EQ(GEngine->GetMessageLog().Num(), 0);
}

TEST(GameInstanceTest, ANewPlayerGetsAPlayerControllerInTheCurrentWorld)
{
    FTestWorld World;
    UGameInstance* Instance = World->GetGameInstance();
    FString Error;
    // The last argument asks for a player controller to be spawned as well. With false, as in the
    // refusal test below, only the player is made.
    ULocalPlayer* P2 = Instance->CreateLocalPlayer(2, Error, true);
    ASSERT_NE(P2, nullptr) << Error.ToUtf8();
    EXPECT_TRUE(Error.IsEmpty());
    APlayerController* Controller = P2->PlayerController;
    ASSERT_NE(Controller, nullptr);
    EXPECT_EQ(Controller->GetWorld(), World.Get());
    EXPECT_EQ(Controller->GetLocalPlayer(), P2);
    EXPECT_TRUE(Controller->HasActorBegunPlay());
    EXPECT_EQ(World->GetFirstPlayerController(), Controller);

    ULocalPlayer* P0 = Instance->CreateLocalPlayer(0, Error, true);
    ASSERT_NE(P0, nullptr);
    EXPECT_EQ(Instance->GetNumLocalPlayers(), 2);
    EXPECT_EQ(Instance->GetLocalPlayers(), (TArray<ULocalPlayer*>{P2, P0})) << "in the order they were made";
    // First means first made, not lowest id: P2 with id 2 stays ahead of P0 with id 0.
    EXPECT_EQ(Instance->GetFirstGamePlayer(), P2);
    EXPECT_EQ(Instance->FindLocalPlayerFromControllerId(0), P0);
    EXPECT_EQ(World->GetPlayerControllers(), (TArray<APlayerController*>{Controller, P0->PlayerController}));

    // Collected every frame, players and controllers stay while the game instance holds them.
    GEngine->bCollectGarbageEveryFrame = true;
    World.Tick(FTestWorld::DefaultDelta, 3);
    EXPECT_EQ(Instance->GetLocalPlayers(), (TArray<ULocalPlayer*>{P2, P0}));
    EXPECT_TRUE(IsValid(P2->PlayerController));
    EXPECT_EQ(P2->PlayerController, Controller);
}

TEST(GameInstanceTest, RefusedPlayersSayWhyAndLeaveNoTrace)
{
    FTestWorld World;
    UGameInstance* Instance = World->GetGameInstance();
    FString Error;
    // Ids 0 to 3 fill all four places, and no controllers are spawned, so any controller found
    // later was left behind by a refused call.
    for (int32 Id : {0, 1, 2, 3})
        ASSERT_NE(Instance->CreateLocalPlayer(Id, Error, false), nullptr);
    struct FCase
    {
        int32 ControllerId;
        const TCHAR* Reason;
    };
    // The list is full in all three cases, so the reasons also fix the order of the checks: -1 and
    // 2 must be refused for their own fault before the count is looked at. Only 4, a valid id that
    // is not taken, gets as far as the maximum.
    const FCase Cases[] = {{-1, TEXT("controller id -1")}, {2, TEXT("already exists")}, {4, TEXT("Maximum")}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.ControllerId);
        // Otherwise the text from the case before could pass for this one's reason.
        Error.Empty();
        EXPECT_EQ(Instance->CreateLocalPlayer(Case.ControllerId, Error, true), nullptr);
        EXPECT_TRUE(Error.Contains(Case.Reason)) << Error.ToUtf8();
        EXPECT_EQ(Instance->GetNumLocalPlayers(), 4);
        EXPECT_EQ(World->GetPlayerControllers().Num(), 0);
    }
}

TEST(GameInstanceTest, APlayerWhoseControllerCannotSpawnIsNotKept)
{
    FTestWorld World;
    UGameInstance* Instance = World->GetGameInstance();
    // Makes the spawn fail for player controllers and classes derived from them; other actors
    // still spawn.
    World->SetSpawnFailureHook([](UClass* Class, const FActorSpawnParameters&)
                               { return Class->IsChildOf(APlayerController::StaticClass()); });
    FString Error;
    EXPECT_EQ(Instance->CreateLocalPlayer(0, Error, true), nullptr);
    EXPECT_TRUE(Error.Contains(TEXT("player controller"))) << Error.ToUtf8();
    EXPECT_EQ(Instance->GetNumLocalPlayers(), 0);
    World->SetSpawnFailureHook(nullptr);
    // Had the failed player stayed in the list, id 0 would now be refused as already existing.
    EXPECT_NE(Instance->CreateLocalPlayer(0, Error, true), nullptr) << "the id is free again";
}

TEST(GameInstanceTest, WithoutAWorldAPlayerHasNoControllerYet)
{
    FTestWorld World;
    UGameInstance* Instance = World->GetGameInstance();
    World->DestroyWorld();
    FString Error;
    // A controller is asked for, but there is no world to spawn it in. That does not count as a
    // failure: the player is kept, whereas a spawn that fails in a live world undoes it.
    ULocalPlayer* Player = Instance->CreateLocalPlayer(0, Error, true);
    ASSERT_NE(Player, nullptr);
    EXPECT_EQ(Player->PlayerController, nullptr);
}

TEST(GameInstanceTest, RemovingAPlayerDestroysItsController)
{
    FTestWorld World;
    UGameInstance* Instance = World->GetGameInstance();
    FString Error;
    ULocalPlayer* P0 = Instance->CreateLocalPlayer(0, Error, true);
    ULocalPlayer* P1 = Instance->CreateLocalPlayer(1, Error, true);
    ASSERT_TRUE(P0 && P1);
    // Fetched now because the removal clears the player's link to it. The controller can still be
    // read afterwards, as no collection runs in between.
    APlayerController* C1 = P1->PlayerController;
    EXPECT_TRUE(Instance->RemoveLocalPlayer(P1));
    EXPECT_TRUE(C1->IsActorBeingDestroyed());
    // The link is cut on both sides, so neither the player nor the dying controller points at the
    // other.
    EXPECT_EQ(C1->GetLocalPlayer(), nullptr);
    EXPECT_EQ(P1->PlayerController, nullptr);
    EXPECT_EQ(Instance->GetLocalPlayers(), (TArray<ULocalPlayer*>{P0}));
    EXPECT_EQ(World->GetLocalPlayers(), (TArray<ULocalPlayer*>{P0})) << "the world sees the same list";
    EXPECT_EQ(World->GetPlayerControllers(), (TArray<APlayerController*>{P0->PlayerController}));
    // Twice, none, or a player of no instance: nothing to remove.
    EXPECT_FALSE(Instance->RemoveLocalPlayer(P1));
    // The refusals must leave the list as it is; P0 is still there to be removed below.
    EXPECT_FALSE(Instance->RemoveLocalPlayer(nullptr));
    EXPECT_FALSE(Instance->RemoveLocalPlayer(NewObject<ULocalPlayer>()));
    // The first player goes too; its id can be taken again.
    EXPECT_TRUE(Instance->RemoveLocalPlayer(P0));
    EXPECT_EQ(Instance->GetFirstGamePlayer(), nullptr);
    EXPECT_EQ(World->GetFirstPlayerController(), nullptr);
    // Lets a frame and a collection pass over the destroyed controllers before a new player takes
    // P1's old id.
    World.Tick();
    World.CollectGarbage();
    EXPECT_NE(Instance->CreateLocalPlayer(1, Error, true), nullptr);
}

TEST(GameInstanceTest, AFirstPlayersControllerInAnotherWorldIsNotThisWorldsFirst)
{
    FTestWorld World;
    UGameInstance* Instance = World->GetGameInstance();
    FString Error;
    ULocalPlayer* P0 = Instance->CreateLocalPlayer(0, Error, true);
    ASSERT_NE(P0, nullptr);
    UWorld* Side = UWorld::CreateWorld(EWorldType::Game, false);
    Side->BeginPlay();
    // Spawned straight into the side world with no local player behind it, so each world has to
    // answer from its own controllers and not from the instance's first player.
    APlayerController* SideController = Side->SpawnActor<APlayerController>();
    EXPECT_EQ(Side->GetFirstPlayerController(), SideController);
    EXPECT_EQ(World->GetFirstPlayerController(), P0->PlayerController);
    Side->DestroyWorld(false);
}

TEST(GameInstanceTest, AWorldWithoutAnEngineHasNoPlayers)
{
    FTestWorld::FOptions Options;
    // Without an engine there is no game instance, and a world that has none refuses players and
    // reports an empty list instead of failing.
    Options.bCreateEngine = false;
    FTestWorld World(Options);
    EXPECT_EQ(World->GetGameInstance(), nullptr);
    EXPECT_EQ(World->CreateLocalPlayer(0), nullptr);
    EXPECT_EQ(World->GetLocalPlayers().Num(), 0);
}

TEST(GameInstanceTest, APlayerMadeDuringPlayGetsItsControllerFromTheWorldsGameModeReadyForBeginPlay)
{
    UEngine::CreateHeadlessEngine();
    FMapDefinition Map;
    Map.Name = FName(TEXT("JoinDuringPlay"));
    Map.Description = TEXT("nothing placed");
    // The map names its game mode by path, so the path is taken from the class itself and the two
    // cannot drift apart.
    Map.GameModeClass = AJoinTestGameMode::StaticClass()->GetPathName();
    FMapRegistry::Register(Map);
    UWorld* World = FMapRegistry::LoadMap(Map.Name);
    ASSERT_NE(World, nullptr);
    ASSERT_TRUE(World->HasBegunPlay());
    UGameInstance* Instance = World->GetGameInstance();
    GEngine->bCollectGarbageEveryFrame = true;

    TArray<APlayerController*> Made;
    // Id 3 joins before id 1, so the comparison with Made below shows that the world lists
    // controllers in the order they joined and not by id.
    for (int32 Id : {3, 1})
    {
        SCOPED_TRACE(Id);
        FString Error;
        ULocalPlayer* Player = Instance->CreateLocalPlayer(Id, Error, true);
        ASSERT_NE(Player, nullptr) << Error.ToUtf8();
        // Cast gives null for a controller of another class, so the check below also catches a
        // fallback to the engine's default.
        AJoinTestController* Controller = Cast<AJoinTestController>(Player->PlayerController);
        ASSERT_NE(Controller, nullptr) << "of the map's controller class";
        EXPECT_TRUE(Controller->HasActorBegunPlay());
        EXPECT_EQ(Controller->SeenControllerId, Id) << "its player is linked before its begin play";
        EXPECT_TRUE(Controller->bSawInput);
        EXPECT_TRUE(Controller->bSawHUD);
        ASSERT_NE(Controller->GetHUD(), nullptr);
        EXPECT_EQ(Controller->GetHUD()->GetClass(), AJoinTestHUD::StaticClass());
        Made.Add(Controller);
    }
    // The world lists them and a search by class finds them, as the lobby's counts need.
    EXPECT_EQ(World->GetPlayerControllers(), Made);
    TArray<AActor*> Found;
    UGameplayStatics::GetAllActorsOfClass(World, AJoinTestController::StaticClass(), Found);
    EXPECT_EQ(Found.Num(), 2);
    // A temporary wrapper is used only to run three frames, each followed by a collection. The
    // world must outlive it, as it is destroyed by hand below.
    FTestWorld(World).Tick(FTestWorld::DefaultDelta, 3);
    EXPECT_TRUE(IsValid(Made[0]));
    EXPECT_EQ(Instance->FindLocalPlayerFromControllerId(1)->PlayerController, Made[1]);
    World->DestroyWorld();
}

TEST(GameInstanceTest, APlayerMadeDuringPlayWithoutAGameModeGetsTheEnginesControllerAndNoHUD)
{
    FTestWorld World;
    ASSERT_EQ(World->GetAuthGameMode(), nullptr);
    FString Error;
    ULocalPlayer* Player = World->GetGameInstance()->CreateLocalPlayer(0, Error, true);
    ASSERT_NE(Player, nullptr);
    ASSERT_NE(Player->PlayerController, nullptr);
    // Compares the exact class, so a derived controller would fail here.
    EXPECT_EQ(Player->PlayerController->GetClass(), APlayerController::StaticClass());
    EXPECT_TRUE(Player->PlayerController->HasActorBegunPlay());
    // Input is set up even though no game mode took part; only the HUD depends on one.
    EXPECT_NE(Player->PlayerController->InputComponent, nullptr);
    EXPECT_EQ(Player->PlayerController->GetHUD(), nullptr);
}
