/*
 * Brings up the content, a headless engine and a game viewport with no map loaded, then removes
 * the world and local players after each test. World and MapOf ask the engine on each call, so
 * their answers follow a travel.
 */
#include "Support/Game/GameFromTheStart.h"

#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Flow/SkarnGameInstance.h"
#include "Flow/SkarnGameViewportClient.h"
#include "SkarnholdContent.h"

void GameFromTheStartFixture::SetUp()
{
    SkarnholdContent::Load();
    UEngine::CreateHeadlessEngine()->bCollectGarbageEveryFrame = true;
    Instance = Cast<USkarnGameInstance>(GEngine->GetGameInstance());
    ASSERT_NE(Instance, nullptr);
    Viewport = Cast<USkarnGameViewportClient>(GEngine->CreateGameViewport());
    ASSERT_NE(Viewport, nullptr);
}

void GameFromTheStartFixture::TearDown()
{
    if (UWorld* Current = GEngine->GetGameWorld())
        Current->DestroyWorld();
    GEngine->bCollectGarbageEveryFrame = false;
    // Instance is null if SetUp's assertion on it failed, since TearDown still runs then.
    while (Instance && Instance->GetNumLocalPlayers() > 0)
        Instance->RemoveLocalPlayer(Instance->GetLocalPlayers()[0]);
}

UWorld* GameFromTheStartFixture::World()
{
    return GEngine->GetGameWorld();
}

FName GameFromTheStartFixture::MapOf()
{
    return World() ? World()->URL.GetMapName() : NAME_None;
}
