#include "PlayCommand.h"

#include "AkAudioDevice.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "GameFramework/GameMode.h"
#include "PlayAccount.h"
#include "SkarnholdContent.h"

bool RunPlay(const FPlayOptions& Options, std::string& AccountText, std::string& Error)
{
    SkarnholdContent::Load();
    const FName MapName(Options.Map);
    const FMapDefinition* Map = FMapRegistry::Find(MapName);
    if (!Map)
    {
        FString Message = FString::Printf(TEXT("unknown map '%s'; maps:"), *Options.Map);
        for (const FName& Name : FMapRegistry::GetMapNames())
            Message += TEXT(" ") + Name.ToString();
        Error = Message.ToUtf8();
        return false;
    }
    const int32 Players = Options.Players == 0 ? Map->DefaultPlayers : Options.Players;
    if (Players < 1 || Players > 4)
    {
        Error = "the number of players is 1 to 4";
        return false;
    }
    FGameRand::Seed(Options.Seed);
    FGameRand::ClearScript();
    FAkAudioDevice::ClearCallLog();
    // The game window's viewport, as the engine makes it when the game starts.
    UEngine::CreateHeadlessEngine()->CreateGameViewport();
    // The players at the machine, on controllers 0 and up: a map's game mode gives them their controllers. A run
    // leaves the game instance's players as it found them.
    UGameInstance* Instance = GEngine ? GEngine->GetGameInstance() : nullptr;
    TArray<ULocalPlayer*> MadePlayers;
    while (Instance && Instance->GetNumLocalPlayers() < Players)
    {
        FString PlayerError;
        ULocalPlayer* Made = Instance->CreateLocalPlayer(Instance->GetNumLocalPlayers(), PlayerError, false);
        if (!Made)
            break;
        MadePlayers.Add(Made);
    }
    UWorld* World = FMapRegistry::LoadMap(MapName);
    UPlayAccount* Account = NewObject<UPlayAccount>();
    Account->AddToRoot();
    Account->Begin(World, MapName.ToString(), Options.Seed);
    // The map's rules say when play is over.
    const TWeakObjectPtr<AGameMode> GameMode = World->GetAuthGameMode();

    const float Step = 1.f / 60.f;
    const int32 Frames = FMath::Max(0, FMath::RoundToInt(Options.Seconds / Step));
    FString Outcome;
    for (int32 Frame = 0; Frame < Frames && Outcome.IsEmpty(); ++Frame)
    {
        GEngine->Tick(Step);
        Account->EndFrame();
        if (GameMode.IsValid() && GameMode->ReadyToEndMatch())
            Outcome = FString::Printf(TEXT("%s after %.2f s"), *GameMode->MatchOutcome, World->GetTimeSeconds());
    }
    Account->End();
    const FString Summary = Account->Summary(
        Outcome.IsEmpty() ? FString::Printf(TEXT("time up after %.2f s"), World->GetTimeSeconds()) : Outcome);
    AccountText = (Account->GetText() + TEXT("summary: ") + Summary + TEXT("\n")).ToUtf8();
    Account->RemoveFromRoot();
    World->DestroyWorld();
    if (Instance)
        for (ULocalPlayer* Made : MadePlayers)
            Instance->RemoveLocalPlayer(Made);
    return true;
}
