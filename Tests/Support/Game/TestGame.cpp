/*
 * Builds a whole game for one test: engine, local players, then a freshly registered map whose
 * game mode names the controller class. The order matters, as the players must exist before the
 * map loads to have controllers when play begins. The engine and its game instance are shared
 * through GEngine, so the constructor clears out earlier players and the destructor removes its
 * own and restores the garbage collection setting. Queries and input look the player up by index
 * on each call and answer null or false when there is none.
 */
#include "TestGame.h"

#include "Engine/GameInstance.h"
#include "Engine/MapRegistry.h"
#include "Flow/SkarnGameInstance.h"
#include "GameFramework/GameMode.h"
#include "UObject/ScriptClass.h"

#include <gtest/gtest.h>

namespace
{
UGameInstance* EngineGameInstance()
{
    InitUObject();
    UEngine::CreateHeadlessEngine();
    return GEngine ? GEngine->GetGameInstance() : nullptr;
}

void RemoveLocalPlayers(UGameInstance* Instance)
{
    while (Instance && Instance->GetNumLocalPlayers() > 0)
        Instance->RemoveLocalPlayer(Instance->GetLocalPlayers()[0]);
}

// Players of exactly these ids, then a map whose game mode names the controller class, loaded.
UWorld* LoadTestGame(const FTestGame::FOptions& Options)
{
    UGameInstance* Instance = EngineGameInstance();
    if (!Instance)
        return nullptr;
    RemoveLocalPlayers(Instance);
    for (int32 Id : Options.ControllerIds)
    {
        FString Error;
        // A failed creation marks the test failed but the loop goes on, so later players move up:
        // if 3 fails in {0, 3, 5}, index 1 is the player with id 5.
        EXPECT_NE(Instance->CreateLocalPlayer(Id, Error, false), nullptr) << Error.ToUtf8();
    }
    // Script class and map names are for the whole run, so each game gets its own.
    static int32 Games = 0;
    ++Games;
    // Copied to a local so that the lambda below captures the pointer itself and not a reference
    // into Options.
    UClass* ControllerClass = Options.PlayerControllerClass;
    UClass* Parent = Options.GameModeClass ? Options.GameModeClass : AGameMode::StaticClass();
    UClass* GameMode =
        FScriptClassBuilder(*FString::Printf(TEXT("BP_TestGameMode_%d"), Games), Parent)
            .Defaults([ControllerClass](AGameMode* Defaults) { Defaults->PlayerControllerClass = ControllerClass; })
            .Build();
    FMapDefinition Map;
    Map.Name = FName(*FString::Printf(TEXT("TestGame_%d"), Games));
    Map.Description = TEXT("a test's map");
    Map.GameModeClass = GameMode->GetPathName();
    Map.Build = Options.Build;
    FMapRegistry::Register(Map);
    return FMapRegistry::LoadMap(Map.Name);
}
} // namespace

// The map loads in the initialiser, before the body runs, so the option for collecting garbage
// every frame takes effect only after the load.
FTestGame::FTestGame(const FOptions& Options) : Stepper(LoadTestGame(Options))
{
    if (GEngine)
    {
        bPreviousCollectEveryFrame = GEngine->bCollectGarbageEveryFrame;
        GEngine->bCollectGarbageEveryFrame = Options.bCollectGarbageEveryFrame;
    }
}

FTestGame::~FTestGame()
{
    // The test may have destroyed the world itself, hence the validity check. This runs before
    // Stepper's own destructor, which follows the body.
    if (UWorld* World = Stepper.Get(); World && IsValid(World))
        World->DestroyWorld();
    if (GEngine)
    {
        RemoveLocalPlayers(GEngine->GetGameInstance());
        GEngine->bCollectGarbageEveryFrame = bPreviousCollectEveryFrame;
    }
}

USkarnGameInstance* FTestGame::GetGameInstance() const
{
    return GEngine ? Cast<USkarnGameInstance>(GEngine->GetGameInstance()) : nullptr;
}

int32 FTestGame::NumPlayers() const
{
    const UGameInstance* Instance = GEngine ? GEngine->GetGameInstance() : nullptr;
    return Instance ? Instance->GetNumLocalPlayers() : 0;
}

// With ControllerIds of {3, 1}, index 0 is the player with id 3. An index outside the list gives
// null, which GetController and the input methods rely on.
ULocalPlayer* FTestGame::GetPlayer(int32 Index) const
{
    const UGameInstance* Instance = GEngine ? GEngine->GetGameInstance() : nullptr;
    if (!Instance || Index < 0 || Index >= Instance->GetNumLocalPlayers())
        return nullptr;
    return Instance->GetLocalPlayers()[Index];
}

APlayerController* FTestGame::GetController(int32 Index) const
{
    const ULocalPlayer* Player = GetPlayer(Index);
    return Player ? Player->PlayerController : nullptr;
}

// False covers both a missing player and an input the player refused.
bool FTestGame::InjectAction(int32 Index, const TCHAR* Action, EInputEvent Event)
{
    ULocalPlayer* Player = GetPlayer(Index);
    return Player && Player->InjectAction(FName(Action), Event);
}

bool FTestGame::InjectAxis(int32 Index, const TCHAR* Axis, float Value)
{
    ULocalPlayer* Player = GetPlayer(Index);
    return Player && Player->InjectAxis(FName(Axis), Value);
}

bool FTestGame::InputKey(int32 Index, const TCHAR* Key, EInputEvent Event)
{
    ULocalPlayer* Player = GetPlayer(Index);
    return Player && Player->InputKey(Key, Event);
}

bool FTestGame::InputAxisKey(int32 Index, const TCHAR* Key, float Value)
{
    ULocalPlayer* Player = GetPlayer(Index);
    return Player && Player->InputAxisKey(Key, Value);
}
