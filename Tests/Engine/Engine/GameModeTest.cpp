// A map's game mode: loading the map spawns it, places the map, gives each local player of the game instance a
// controller of the game mode's class with its HUD, then begins play. Maps without one (or naming a class that is
// none) load as before, with no controllers.
#include "GameFramework/GameMode.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// One log shared by the test classes and the map's build function. It outlives each test, so a
// test that compares it must clear it first.
std::vector<std::string>& Events()
{
    static std::vector<std::string> Log;
    return Log;
}
} // namespace

class AOrderTestGameMode : public AGameMode
{
    REFLECTED_CLASS(AOrderTestGameMode, AGameMode)
public:
    // This runs while the actor is being spawned, before its BeginPlay, so the entry marks the
    // moment of spawning.
    void PostInitializeComponents() override
    {
        Super::PostInitializeComponents();
        Events().push_back("GameMode spawned");
    }
    void BeginPlay() override
    {
        // Logged before the base class runs, so whatever the base BeginPlay sets off would appear
        // after this entry.
        Events().push_back("GameMode.BeginPlay");
        Super::BeginPlay();
    }
};

class AOrderTestController : public APlayerController
{
    REFLECTED_CLASS(AOrderTestController, APlayerController)
public:
    void PostInitializeComponents() override
    {
        Super::PostInitializeComponents();
        Events().push_back("Controller spawned");
    }
    void BeginPlay() override
    {
        // The id shows that the player was already attached when play began; -1 would mean that
        // the controller had none.
        Events().push_back("Controller.BeginPlay player=" +
                           std::to_string(GetLocalPlayer() ? GetLocalPlayer()->GetControllerId() : -1));
        Super::BeginPlay();
    }
};

// Adds nothing to AHUD. Its own class is enough to tell a HUD chosen by the game mode from the
// plain default.
class AOrderTestHUD : public AHUD
{
    REFLECTED_CLASS(AOrderTestHUD, AHUD)
};

// Stands for a map's own content, to show where placed actors begin play between the game mode and
// the controllers.
class AOrderTestPlaced : public AActor
{
    REFLECTED_CLASS(AOrderTestPlaced, AActor)
public:
    void BeginPlay() override
    {
        Events().push_back("Placed.BeginPlay");
        Super::BeginPlay();
    }
};

// Names the test classes and nothing else.
class AConfiguredTestGameMode : public AOrderTestGameMode
{
    REFLECTED_CLASS(AConfiguredTestGameMode, AOrderTestGameMode)
public:
    AConfiguredTestGameMode()
    {
        // Set in the constructor, so an instance has both classes from the start, before any
        // controller is made from them.
        PlayerControllerClass = AOrderTestController::StaticClass();
        HUDClass = AOrderTestHUD::StaticClass();
    }
};

// REFLECTED_CLASS declares Reflect, so each class needs a definition even when it has nothing of
// its own to add.
void AOrderTestGameMode::Reflect(FClassBuilder&) {}
void AOrderTestController::Reflect(FClassBuilder&) {}
void AOrderTestHUD::Reflect(FClassBuilder&) {}
void AOrderTestPlaced::Reflect(FClassBuilder&) {}
void AConfiguredTestGameMode::Reflect(FClassBuilder&) {}

namespace
{
// Local players for these controller ids, in this order, in the engine's game instance, and no others.
TArray<ULocalPlayer*> MakeLocalPlayers(std::initializer_list<int32> ControllerIds)
{
    // The engine has to exist before GEngine is used. It is made once per process, so players from
    // an earlier test may still be there, which is why the loop below clears them.
    UEngine::CreateHeadlessEngine();
    UGameInstance* Instance = GEngine->GetGameInstance();
    // Takes the front player until none is left. Each removal shortens the list, so counting an
    // index upwards would skip every second player.
    while (Instance->GetNumLocalPlayers() > 0)
        Instance->RemoveLocalPlayer(Instance->GetLocalPlayers()[0]);
    TArray<ULocalPlayer*> Players;
    for (int32 Id : ControllerIds)
    {
        FString Error;
        // No controller is asked for here; giving the players controllers is left to the map load
        // under test.
        ULocalPlayer* Player = GEngine->GetGameInstance()->CreateLocalPlayer(Id, Error, false);
        EXPECT_NE(Player, nullptr) << Error.ToUtf8();
        // Added even if it is null, so positions still match the ids that were asked for.
        Players.Add(Player);
    }
    return Players;
}

// Registers a map placing one actor, with the game mode named by GameModeClass (empty for none).
FName RegisterTestMap(const TCHAR* Name, const FString& GameModeClass)
{
    FMapDefinition Map;
    Map.Name = FName(Name);
    Map.Description = TEXT("a placed actor");
    Map.GameModeClass = GameModeClass;
    // Runs when the map is loaded, not when it is registered, and logs whether the game mode is
    // already in the world at that point.
    Map.Build = [](UWorld* World)
    {
        Events().push_back(std::string("Map built, game mode ") + (World->GetAuthGameMode() ? "spawned" : "none"));
        World->SpawnActor<AActor>(AOrderTestPlaced::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    };
    // The definition is moved away here, so the name returned below is built again from Name
    // instead of being read from Map.
    FMapRegistry::Register(std::move(Map));
    return FName(Name);
}

template <typename T> TArray<T*> ActorsOf(UWorld* World)
{
    TArray<AActor*> Found;
    UGameplayStatics::GetAllActorsOfClass(World, T::StaticClass(), Found);
    TArray<T*> Typed;
    // The cast keeps the order found and gives null for an actor of another class, so a wrong find
    // shows up in the comparison instead of being dropped.
    for (AActor* Actor : Found)
        Typed.Add(Cast<T>(Actor));
    return Typed;
}
} // namespace

TEST(GameModeTest, LoadingAMapSpawnsTheGameModeThenAControllerPerLocalPlayerThenBeginsPlay)
{
    // Ids not contiguous and not sorted: the game instance's order is the order of the controllers.
    const TArray<ULocalPlayer*> Players = MakeLocalPlayers({2, 0, 3});
    // Cleared after the players are made and before the load, so the log holds only what LoadMap
    // causes.
    Events().clear();
    // A map names its game mode by path, as text, so the class is passed as its path name.
    const FName Map = RegisterTestMap(TEXT("GameModeOrder"), AConfiguredTestGameMode::StaticClass()->GetPathName());
    UWorld* World = FMapRegistry::LoadMap(Map);
    ASSERT_NE(World, nullptr);

    // Spawning is finished before any play begins: game mode, map content, then three controllers.
    // Play then begins in that same order, and the ids 2, 0, 3 show that the controllers follow
    // the player list and not the sorted ids.
    EXPECT_THAT(Events(), ElementsAre("GameMode spawned", "Map built, game mode spawned", "Controller spawned",
                                      "Controller spawned", "Controller spawned", "GameMode.BeginPlay",
                                      "Placed.BeginPlay", "Controller.BeginPlay player=2",
                                      "Controller.BeginPlay player=0", "Controller.BeginPlay player=3"));
    AGameMode* GameMode = World->GetAuthGameMode();
    ASSERT_NE(GameMode, nullptr);
    EXPECT_EQ(GameMode->GetClass(), AConfiguredTestGameMode::StaticClass());

    const TArray<APlayerController*> Controllers = World->GetPlayerControllers();
    // Asserted because the loop uses the same index for Players, which holds three.
    ASSERT_EQ(Controllers.Num(), 3);
    for (int32 i = 0; i < Controllers.Num(); ++i)
    {
        SCOPED_TRACE(i);
        APlayerController* Controller = Controllers[i];
        EXPECT_EQ(Controller->GetClass(), AOrderTestController::StaticClass());
        // The link is checked from both ends. At index 0 this is the player with id 2.
        EXPECT_EQ(Controller->GetLocalPlayer(), Players[i]);
        EXPECT_EQ(Players[i]->PlayerController, Controller);
        AHUD* HUD = Controller->GetHUD();
        ASSERT_NE(HUD, nullptr);
        EXPECT_EQ(HUD->GetClass(), AOrderTestHUD::StaticClass());
        EXPECT_EQ(HUD->PlayerOwner, Controller);
        EXPECT_EQ(HUD->GetOwner(), Controller);
        EXPECT_TRUE(HUD->bShowHUD);
        // The HUD class writes nothing to the log, so its start of play is checked here instead.
        EXPECT_TRUE(HUD->HasActorBegunPlay());
    }
    EXPECT_EQ(World->GetFirstPlayerController(), Controllers[0]);
    World->DestroyWorld();
}

TEST(GameModeTest, AGameModeNamingNoClassesGivesTheEnginesControllerAndAPlainHUD)
{
    const TArray<ULocalPlayer*> Players = MakeLocalPlayers({1});
    UWorld* World = FMapRegistry::LoadMap(RegisterTestMap(TEXT("PlainGameMode"), TEXT("/Script/Engine.GameMode")));
    ASSERT_NE(World, nullptr);
    ASSERT_NE(World->GetAuthGameMode(), nullptr);
    // Compares the exact class, so a subclass would fail; the same goes for the controller and HUD
    // below.
    EXPECT_EQ(World->GetAuthGameMode()->GetClass(), AGameMode::StaticClass());
    EXPECT_EQ(World->GetAuthGameMode()->DefaultPawnClass.Get(), nullptr);
    APlayerController* Controller = Players[0]->PlayerController;
    ASSERT_NE(Controller, nullptr);
    EXPECT_EQ(Controller->GetClass(), APlayerController::StaticClass());
    ASSERT_NE(Controller->GetHUD(), nullptr);
    EXPECT_EQ(Controller->GetHUD()->GetClass(), AHUD::StaticClass());
    World->DestroyWorld();
}

TEST(GameModeTest, MapsWithoutAUsableGameModeLoadAsBeforeWithNoControllers)
{
    const TArray<ULocalPlayer*> Players = MakeLocalPlayers({0, 1});
    struct FCase
    {
        const TCHAR* Map;
        FString GameModeClass;
        bool bSaysWhy;
    };
    // An empty name is a valid choice and must stay silent. An unknown class and an actor that is
    // no game mode are mistakes, so each must add a message, but all three maps still load.
    const FCase Cases[] = {
        {TEXT("NoGameMode"), FString(), false},
        {TEXT("UnknownGameMode"), TEXT("/Script/Nowhere.NoGameMode"), true},
        {TEXT("ActorAsGameMode"), TEXT("/Script/Engine.Actor"), true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Map);
        Events().clear();
        // The message log belongs to the engine and grows from case to case, so only the change in
        // its length tells about this load.
        const int32 MessagesBefore = GEngine->GetMessageLog().Num();
        UWorld* World = FMapRegistry::LoadMap(RegisterTestMap(Case.Map, Case.GameModeClass));
        ASSERT_NE(World, nullptr);
        EXPECT_TRUE(World->HasBegunPlay());
        EXPECT_THAT(Events(), ElementsAre("Map built, game mode none", "Placed.BeginPlay"));
        EXPECT_EQ(World->GetAuthGameMode(), nullptr);
        EXPECT_EQ(ActorsOf<AGameMode>(World).Num(), 0);
        EXPECT_EQ(ActorsOf<APlayerController>(World).Num(), 0);
        EXPECT_EQ(Players[0]->PlayerController, nullptr);
        EXPECT_EQ(Players[1]->PlayerController, nullptr);
        // Compares in both directions: a message for the empty name fails just as a missing one
        // does for the other two.
        EXPECT_EQ(GEngine->GetMessageLog().Num() > MessagesBefore, Case.bSaysWhy);
        if (Case.bSaysWhy)
        {
            EXPECT_TRUE(GEngine->GetMessageLog().Last().Text.Contains(Case.GameModeClass));
        }
        World->DestroyWorld();
    }
}

TEST(GameModeTest, GetAllActorsOfClassFindsLiveControllersInSpawnOrder)
{
    const TArray<ULocalPlayer*> Players = MakeLocalPlayers({0, 1, 2, 3});
    UWorld* World = FMapRegistry::LoadMap(
        RegisterTestMap(TEXT("FourControllers"), AConfiguredTestGameMode::StaticClass()->GetPathName()));
    ASSERT_NE(World, nullptr);
    // Built from the player list, whose order is also the order in which the controllers were
    // spawned.
    TArray<APlayerController*> Expected;
    for (ULocalPlayer* Player : Players)
        Expected.Add(Player->PlayerController);
    EXPECT_EQ(ActorsOf<APlayerController>(World), Expected) << "subclasses included";
    EXPECT_EQ(ActorsOf<AOrderTestController>(World).Num(), 4);
    TArray<AActor*> AsControllers;
    // Asking for the base class finds the same four, two levels of inheritance further down.
    UGameplayStatics::GetAllActorsOfClass(World, AController::StaticClass(), AsControllers);
    EXPECT_EQ(AsControllers.Num(), 4);
    EXPECT_EQ(ActorsOf<AHUD>(World).Num(), 4);

    // A destroyed controller is no longer found, and takes its HUD with it.
    AHUD* HUD = Expected[1]->GetHUD();
    Expected[1]->Destroy();
    EXPECT_TRUE(HUD->IsActorBeingDestroyed());
    // No tick or collection comes in between: a destroyed actor drops out of the search at once,
    // and the rest keep their order.
    EXPECT_EQ(ActorsOf<APlayerController>(World), (TArray<APlayerController*>{Expected[0], Expected[2], Expected[3]}));
    EXPECT_EQ(ActorsOf<AHUD>(World).Num(), 3);

    TArray<AActor*> None;
    // A null class means no actors, not all of them, and a null world is accepted in the same way.
    UGameplayStatics::GetAllActorsOfClass(World, nullptr, None);
    EXPECT_EQ(None.Num(), 0);
    UGameplayStatics::GetAllActorsOfClass(nullptr, APlayerController::StaticClass(), None);
    EXPECT_EQ(None.Num(), 0);
    World->DestroyWorld();
}

TEST(GameModeTest, ADestroyedGameModeIsNoLongerTheWorlds)
{
    MakeLocalPlayers({0});
    UWorld* World =
        FMapRegistry::LoadMap(RegisterTestMap(TEXT("GoneGameMode"), AOrderTestGameMode::StaticClass()->GetPathName()));
    ASSERT_NE(World, nullptr);
    ASSERT_NE(World->GetAuthGameMode(), nullptr);
    World->GetAuthGameMode()->Destroy();
    // The world stops reporting the game mode as soon as it is destroyed, before any tick or
    // collection.
    EXPECT_EQ(World->GetAuthGameMode(), nullptr);
    World->DestroyWorld();
}

TEST(GameModeTest, FourPlayersPlayThroughCinematicsAndLossesWithGarbageCollectedEveryFrame)
{
    const TArray<ULocalPlayer*> Players = MakeLocalPlayers({0, 1, 2, 3});
    UWorld* World = FMapRegistry::LoadMap(
        RegisterTestMap(TEXT("GarbageEveryFrame"), AConfiguredTestGameMode::StaticClass()->GetPathName()));
    ASSERT_NE(World, nullptr);
    // Switched on only after the load and off again at the end, since the engine is shared with
    // tests that follow in the same process.
    GEngine->bCollectGarbageEveryFrame = true;
    // Runs whole engine frames of a sixtieth of a second, so 10 frames are about 0.17 seconds.
    auto Frames = [](int32 Count)
    {
        for (int32 i = 0; i < Count; ++i)
            GEngine->Tick(1.f / 60.f);
    };
    // Weak pointers neither keep the objects alive nor dangle after collection, so they show what
    // really survived.
    TArray<TWeakObjectPtr<APlayerController>> Controllers;
    TArray<TWeakObjectPtr<AHUD>> HUDs;
    for (ULocalPlayer* Player : Players)
    {
        Controllers.Add(Player->PlayerController);
        HUDs.Add(Player->PlayerController->GetHUD());
    }
    Frames(3);
    for (int32 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Controllers[i].IsValid());
        EXPECT_EQ(Controllers[i]->GetHUD(), HUDs[i].Get()) << "the HUD is kept through its controller";
    }
    ASSERT_NE(World->GetAuthGameMode(), nullptr);

    // Every player into a cinematic, blending to a camera that goes mid-blend.
    AActor* Camera = World->SpawnActor<AActor>(AActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    for (const TWeakObjectPtr<APlayerController>& Controller : Controllers)
    {
        // The first argument turns the mode on; the same call with false ends it further down.
        Controller->ClientSetCinematicMode(true, true, true, true);
        Controller->SetViewTargetWithBlend(Camera, 0.5f);
    }
    // About 0.17 of the blend's 0.5 seconds, so the camera goes a third of the way in. The 40
    // frames after that, about 0.67 seconds, outlast the remainder.
    Frames(10);
    Camera->Destroy();
    Frames(40);
    for (int32 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // With its target gone, the controller is its own view target again, while the cinematic
        // still hides the HUD and blocks movement.
        EXPECT_EQ(Controllers[i]->GetViewTarget(), Controllers[i].Get());
        EXPECT_FALSE(HUDs[i]->bShowHUD);
        EXPECT_TRUE(Controllers[i]->IsMoveInputIgnored());
    }

    // A player leaves: its controller and HUD go; the others play on.
    GEngine->GetGameInstance()->RemoveLocalPlayer(Players[2]);
    Frames(2);
    // Two frames with collection are enough for both objects to be gone, not merely marked as
    // destroyed.
    EXPECT_FALSE(Controllers[2].IsValid());
    EXPECT_FALSE(HUDs[2].IsValid());
    TArray<AActor*> Found;
    UGameplayStatics::GetAllActorsOfClass(World, APlayerController::StaticClass(), Found);
    EXPECT_EQ(Found, (TArray<AActor*>{Controllers[0].Get(), Controllers[1].Get(), Controllers[3].Get()}));
    // Index 2 is left out because its weak pointers are now empty and must not be followed.
    for (int32 i : {0, 1, 3})
    {
        SCOPED_TRACE(i);
        Controllers[i]->ClientSetCinematicMode(false, true, true, true);
        EXPECT_TRUE(HUDs[i]->bShowHUD);
        EXPECT_FALSE(Controllers[i]->IsMoveInputIgnored());
    }

    // The game mode going is seen by the world once it is collected too.
    TWeakObjectPtr<AGameMode> GameMode = World->GetAuthGameMode();
    GameMode->Destroy();
    Frames(2);
    EXPECT_FALSE(GameMode.IsValid());
    // The field is read besides the getter, which gives null for a game mode as soon as it is
    // destroyed and so might not reveal a pointer left behind.
    EXPECT_EQ(World->AuthorityGameMode, nullptr);
    EXPECT_EQ(World->GetAuthGameMode(), nullptr);
    GEngine->bCollectGarbageEveryFrame = false;
    World->DestroyWorld();
}
