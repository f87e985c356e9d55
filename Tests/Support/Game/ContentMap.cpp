#include "Support/Game/ContentMap.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "EngineUtils.h"
#include "Matinee/MatineeActor.h"
#include "SkarnholdContent.h"

void ContentMapFixture::SetUp()
{
    SkarnholdContent::Load();
    UEngine::CreateHeadlessEngine()->bCollectGarbageEveryFrame = true;
    ASSERT_NE(GEngine->GetGameInstance(), nullptr);
}

void ContentMapFixture::TearDown()
{
    if (World)
        World->DestroyWorld();
    World = nullptr;
    GEngine->bCollectGarbageEveryFrame = false;
    UGameInstance* Instance = GEngine->GetGameInstance();
    while (Instance && Instance->GetNumLocalPlayers() > 0)
        Instance->RemoveLocalPlayer(Instance->GetLocalPlayers()[0]);
}

UWorld* ContentMapFixture::LoadMap(const TCHAR* Name, int32 Players, uint32 Seed)
{
    UGameInstance* Instance = GEngine->GetGameInstance();
    while (Instance->GetNumLocalPlayers() < Players)
    {
        FString Error;
        if (!Instance->CreateLocalPlayer(Instance->GetNumLocalPlayers(), Error, false))
            return nullptr;
    }
    FGameRand::Seed(Seed);
    FGameRand::ClearScript();
    World = FMapRegistry::LoadMap(FName(Name));
    return World;
}

void ContentMapFixture::Tick(int32 Frames)
{
    for (int32 i = 0; i < Frames; ++i)
    {
        GEngine->Tick(1.f / 60.f);
        // A travel swaps the world at the end of its frame.
        World = GEngine->GetGameWorld();
    }
}

void StopEveryCinematic(UWorld* World)
{
    for (TActorIterator<AMatineeActor> It(World); It; ++It)
        It->Stop();
}
