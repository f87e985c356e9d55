#include "PlayCommand.h"

#include "AkAudioDevice.h"
#include "Drivers/MenuPilot.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "GameFramework/GameMode.h"
#include "GameMapsSettings.h"
#include "PlayAccount.h"
#include "SkarnholdContent.h"

bool RunPlay(const FPlayOptions& Options, std::string& AccountText, std::string& Error)
{
    SkarnholdContent::Load();
    // Without a map of its own the game starts where the project says.
    const FString Start = Options.Map.IsEmpty() ? FGameMapsSettings::Get().GameDefaultMap : Options.Map;
    const FName MapName = FURL(nullptr, *Start, TRAVEL_Absolute).GetMapName();
    const FMapDefinition* Map = FMapRegistry::Find(MapName);
    if (!Map)
    {
        FString Message = FString::Printf(TEXT("unknown map '%s'; maps:"), *Start);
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
    // Bots play every player at the machine, in the menus as in the levels.
    UMenuPilot::SetPlayers(Players);
    UEngine::CreateHeadlessEngine()->ClearExitRequest();
    // The players at the machine, on controllers 0 and up: a map's game mode gives them their controllers (the main
    // menu keeps one, and the lobby makes the others again as their pads join). A run leaves the game instance with
    // the players it found: those it or the game made are let go.
    UGameInstance* Instance = GEngine ? GEngine->GetGameInstance() : nullptr;
    const TArray<ULocalPlayer*> Found = Instance ? Instance->GetLocalPlayers() : TArray<ULocalPlayer*>();
    while (Instance && Instance->GetNumLocalPlayers() < Players)
    {
        FString PlayerError;
        if (!Instance->CreateLocalPlayer(Instance->GetNumLocalPlayers(), PlayerError, false))
            break;
    }
    // The game window's viewport and the first world, as the engine makes them when the game starts.
    UWorld* World = UEngine::StartHeadlessGame(Start);
    if (!World)
    {
        Error = "the map '" + Start.ToUtf8() + "' did not load";
        return false;
    }
    UPlayAccount* Account = NewObject<UPlayAccount>();
    Account->AddToRoot();
    Account->Begin(World, MapName.ToString(), Options.Seed);

    // The map's rules say when play is over, in whichever world the game has travelled to.
    const float Step = 1.f / 60.f;
    const int32 Frames = FMath::Max(0, FMath::RoundToInt(Options.Seconds / Step));
    FString Outcome;
    int32 Frame = 0;
    for (; Frame < Frames && Outcome.IsEmpty(); ++Frame)
    {
        GEngine->Tick(Step);
        Account->EndFrame();
        World = GEngine->GetGameWorld();
        if (!World)
            Outcome = TEXT("the game has no world");
        else if (GEngine->IsExitRequested())
            Outcome = FString::Printf(TEXT("the game was quit after %.2f s"), World->GetTimeSeconds());
        else if (AGameMode* GameMode = World->GetAuthGameMode(); GameMode && GameMode->ReadyToEndMatch())
            Outcome = FString::Printf(TEXT("%s after %.2f s"), *GameMode->MatchOutcome, World->GetTimeSeconds());
    }
    Account->End();
    if (Outcome.IsEmpty())
        Outcome = FString::Printf(TEXT("time up after %.2f s"), World ? World->GetTimeSeconds() : 0.f);
    // A run that travelled counts its time from the start too.
    if (Account->GetMapsVisited() > 1)
        Outcome += FString::Printf(TEXT(", %.2f s since the start"), static_cast<float>(Frame) * Step);
    AccountText = (Account->GetText() + TEXT("summary: ") + Account->Summary(Outcome) + TEXT("\n")).ToUtf8();
    Account->RemoveFromRoot();
    if (World)
        World->DestroyWorld();
    GEngine->ClearExitRequest();
    if (Instance)
        for (ULocalPlayer* Player : TArray<ULocalPlayer*>(Instance->GetLocalPlayers()))
            if (!Found.Contains(Player))
                Instance->RemoveLocalPlayer(Player);
    return true;
}
