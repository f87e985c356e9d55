// Leaving the arena mid-fight for another map through the game's travel function, in the frame loop with garbage
// collected after every frame: the game instance, its lobby records, its local players and the viewport's layout
// come along; every object of the arena's world is freed by the collection after the swap.
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "Flow/LevelUtilities.h"
#include "Flow/SkarnGameInstance.h"
#include "Flow/SkarnGameViewportClient.h"
#include "GameFramework/PlayerController.h"
#include "SkarnholdContent.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>

namespace
{
bool IsInWorld(const UObject* Object, const UWorld* World)
{
    for (const UObject* Outer = Object; Outer; Outer = Outer->GetOuter())
        if (Outer == World)
            return true;
    return false;
}
} // namespace

TEST(TravelScenarioTest, LeavingTheArenaKeepsTheInstanceAndFreesEveryObjectOfItsWorld)
{
    SkarnholdContent::Load();
    FGameRand::Seed(1);
    FGameRand::ClearScript();
    FMapDefinition Hall;
    Hall.Name = FName(TEXT("TravelScenarioHall"));
    Hall.GameModeClass = TEXT("/Script/Engine.GameMode");
    Hall.Build = [](UWorld* World) { World->SpawnActor<AActor>(); };
    FMapRegistry::Register(Hall);

    UEngine::CreateHeadlessEngine();
    GEngine->bCollectGarbageEveryFrame = true;
    auto* Viewport = Cast<USkarnGameViewportClient>(GEngine->CreateGameViewport());
    ASSERT_NE(Viewport, nullptr);
    Viewport->ForcedSplitscreenType = ESplitScreenType::FourPlayer;
    auto* Instance = Cast<USkarnGameInstance>(GEngine->GetGameInstance());
    ASSERT_NE(Instance, nullptr);
    Instance->LoadedFromLobby = true;
    Instance->PlayerLobbyInfoArray[1].Active = true;
    Instance->PlayerLobbyInfoArray[1].PlayerNumber = 0;
    Instance->PlayerLobbyInfoArray[1].CharacterType = ECharacterType::Knight;
    FString Error;
    for (int32 Id : {0, 1})
        ASSERT_NE(Instance->CreateLocalPlayer(Id, Error, false), nullptr) << Error.ToUtf8();
    const TArray<ULocalPlayer*> Players = Instance->GetLocalPlayers();

    UWorld* Arena = FMapRegistry::LoadMap(FName(TEXT("Arena")));
    ASSERT_NE(Arena, nullptr);
    const float Step = 1.f / 60.f;
    for (int32 i = 0; i < 120; ++i)
        GEngine->Tick(Step);
    ASSERT_EQ(GEngine->GetGameWorld(), Arena);

    // Everything the arena holds now, the world itself included.
    TArray<FWeakObjectPtr> OfArena;
    for (TObjectIterator<UObject> It; It; ++It)
        if (IsInWorld(*It, Arena))
            OfArena.Add(FWeakObjectPtr(*It));
    ASSERT_GT(OfArena.Num(), 20);

    // A script leaves through one of the arena's actors, from inside a frame.
    AActor* Referencer = Arena->GetActorList().Last();
    const int32 Hook = GEngine->AddFrameHook(
        UEngine::EFramePhase::Input,
        [Referencer, Arena](float)
        {
            if (GEngine->GetGameWorld() == Arena)
                ULevelUtilities::SeamlessTravel(Referencer, TEXT("/Game/Maps/TravelScenarioHall"), true, FGuid());
        });
    GEngine->Tick(Step);
    GEngine->RemoveFrameHook(Hook);

    UWorld* Next = GEngine->GetGameWorld();
    ASSERT_NE(Next, nullptr);
    EXPECT_EQ(Next->URL.GetMapName(), FName(TEXT("TravelScenarioHall")));
    int32 Left = 0;
    for (const FWeakObjectPtr& Weak : OfArena)
        Left += Weak.IsStale() ? 0 : 1;
    EXPECT_EQ(Left, 0) << "objects of the arena's world outlived the collection after the swap";
    for (TObjectIterator<UObject> It; It; ++It)
        EXPECT_FALSE(It->GetWorld() && It->GetWorld() != Next && It->GetWorld()->IsGameWorld())
            << It->GetName().ToUtf8() << " belongs to another game world";

    // The instance, its records and players, and the viewport's layout came along.
    EXPECT_EQ(GEngine->GetGameInstance(), Instance);
    EXPECT_EQ(Next->GetGameInstance(), Instance);
    EXPECT_TRUE(Instance->LoadedFromLobby);
    ASSERT_EQ(Instance->PlayerLobbyInfoArray.Num(), 4);
    EXPECT_TRUE(Instance->PlayerLobbyInfoArray[1].Active);
    EXPECT_EQ(Instance->PlayerLobbyInfoArray[1].PlayerNumber, 0);
    EXPECT_EQ(Instance->PlayerLobbyInfoArray[1].CharacterType, ECharacterType::Knight);
    EXPECT_EQ(Instance->GetLocalPlayers(), Players);
    for (ULocalPlayer* Player : Players)
    {
        ASSERT_NE(Player->PlayerController, nullptr) << Player->ControllerId;
        EXPECT_EQ(Player->PlayerController->GetWorld(), Next);
        EXPECT_EQ(USkarnGameInstance::ControllerToLocalControllerIndex(Player->PlayerController), Player->ControllerId);
    }
    EXPECT_EQ(USkarnGameInstance::ControllerToPlayerNumber(Players[1]->PlayerController), 0);
    EXPECT_EQ(GEngine->GameViewport, Viewport);
    EXPECT_EQ(Next->GetGameViewport(), Viewport);
    EXPECT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), ESplitScreenType::FourPlayer);

    // And play goes on there.
    for (int32 i = 0; i < 60; ++i)
        GEngine->Tick(Step);
    EXPECT_EQ(GEngine->GetGameWorld(), Next);
    EXPECT_NEAR(Next->GetTimeSeconds(), 1.f, 1e-3f);
}
