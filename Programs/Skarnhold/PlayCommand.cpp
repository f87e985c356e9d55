#include "PlayCommand.h"

#include "AkAudioDevice.h"
#include "Drivers/MenuPilot.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "GameFramework/GameMode.h"
#include "GameMapsSettings.h"
#include "MatchRules.h"
#include "PlayAccount.h"
#include "SkarnholdContent.h"

namespace
{
constexpr float Step = 1.f / 60.f;

FString PlayersText(int32 Players)
{
    return FString::Printf(TEXT("%d %s"), Players, Players == 1 ? TEXT("player") : TEXT("players"));
}

// The rounds of a run without a map: which is played, what each came to, and the next one's party drawn.
struct FRounds
{
    int32 Count = 1;
    int32 FirstParty = 4;
    // Where each round starts and ends: the start-up map, the main menu.
    FName Menu;
    int32 Playing = 1;
    int32 Party = 4;
    int32 Won = 0;
    int32 Lost = 0;
    int32 StartFrame = 0;
    // The level of the round playing has been met, and its outcome (with the counts the account gives) once decided.
    bool bInLevel = false;
    bool bDecided = false;
    FString Told;
    // The level's clock as last read, for a level left before its outcome.
    float LevelTime = 0.f;
    // Each round's line in the summary.
    TArray<FString> Lines;

    FString Head() const { return FString::Printf(TEXT("round %d of %d"), Playing, Count); }

    // After each frame, in the world the game is in: whether the round just ended and the run is over with it.
    bool AfterFrame(UWorld* World, UPlayAccount* Account, int32 Frame, const FPlayOptions& Options)
    {
        if (Account->GetToldWorld() == World && Account->IsLevel())
        {
            bInLevel = true;
            LevelTime = World->GetTimeSeconds();
            AWaveLevelGameMode* Level = Cast<AWaveLevelGameMode>(World->GetAuthGameMode());
            if (!bDecided && Level && Level->ReadyToEndMatch())
            {
                bDecided = true;
                (Level->bVictory ? Won : Lost) += 1;
                Told = Account->Summary(FString::Printf(TEXT("%s after %.2f s"), *Level->MatchOutcome, LevelTime));
            }
            return false;
        }
        if (!bInLevel || Account->GetToldWorld() != World || World->URL.GetMapName() != Menu)
            return false;
        // Back at the main menu from the level: the round is over.
        if (!bDecided)
            Told = FString::Printf(TEXT("the level was left before its end after %.2f s"), LevelTime);
        const FString Ending =
            FString::Printf(TEXT("%s, back at the main menu after %.2f s"), *Told, (Frame - StartFrame) * Step);
        Lines.Add(FString::Printf(TEXT("round %d, %s: %s"), Playing, *PlayersText(Party), *Ending));
        Account->Tell(FString::Printf(TEXT("%s ends: %s"), *Head(), *Ending));
        if (Options.Output)
            Options.Output(Account->TakeText().ToUtf8());
        if (Options.OnRoundEnd)
            Options.OnRoundEnd(Playing);
        if (Playing >= Count)
            return true;
        ++Playing;
        Begin(Account, Frame, FirstParty - UMenuPilot::DrawIndex(FirstParty));
        return false;
    }

    void Begin(UPlayAccount* Account, int32 Frame, int32 Players)
    {
        Party = Players;
        StartFrame = Frame;
        bInLevel = false;
        bDecided = false;
        Told.Reset();
        // The lobby seats as many bots as there are players at the machine this round.
        UMenuPilot::SetPlayers(Party);
        Account->ResetCounts();
        Account->Tell(FString::Printf(TEXT("%s: %s at the machine"), *Head(), *PlayersText(Party)));
    }

    // The run's end: every round played in RunTime, or the Outcome that cut the run short in a round.
    FString Summary(const FString& Outcome, float RunTime) const
    {
        FString Text = Outcome.IsEmpty()
                           ? FString::Printf(TEXT("%d %s played in %.2f s"), Count,
                                             Count == 1 ? TEXT("round") : TEXT("rounds"), RunTime)
                           : FString::Printf(TEXT("%s, %.2f s since the start, in %s"), *Outcome, RunTime, *Head());
        Text += FString::Printf(TEXT(" (%d won, %d lost)"), Won, Lost);
        for (const FString& Line : Lines)
            Text += TEXT("; ") + Line;
        if (!Outcome.IsEmpty())
            Text += FString::Printf(TEXT("; round %d, %s: unfinished"), Playing, *PlayersText(Party));
        return Text;
    }
};
} // namespace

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
    // Rounds start at the main menu and come back to it; a map of its own plays once.
    const bool bRounds = Options.Map.IsEmpty();
    if (Options.Rounds < 1 || (!bRounds && Options.Rounds != 1))
    {
        Error = Options.Rounds < 1 ? "the number of rounds is 1 or more"
                                   : "rounds are played from the main menu, without a map";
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

    FRounds Rounds;
    Rounds.Count = Options.Rounds;
    Rounds.FirstParty = Players;
    Rounds.Menu = MapName;
    if (bRounds)
        Rounds.Begin(Account, 0, Players);

    // The map's rules say when play is over, in whichever world the game has travelled to; in rounds, the last
    // round's return to the main menu.
    const int32 Frames = FMath::Max(0, FMath::RoundToInt(Options.Seconds / Step));
    FString Outcome;
    bool bRoundsDone = false;
    int32 Frame = 0;
    while (Frame < Frames && Outcome.IsEmpty() && !bRoundsDone)
    {
        GEngine->Tick(Step);
        ++Frame;
        Account->EndFrame();
        World = GEngine->GetGameWorld();
        if (!World)
            Outcome = TEXT("the game has no world");
        else if (GEngine->IsExitRequested())
            Outcome = FString::Printf(TEXT("the game was quit after %.2f s"), World->GetTimeSeconds());
        else if (bRounds)
            bRoundsDone = Rounds.AfterFrame(World, Account, Frame, Options);
        else if (AGameMode* GameMode = World->GetAuthGameMode(); GameMode && GameMode->ReadyToEndMatch())
            Outcome = FString::Printf(TEXT("%s after %.2f s"), *GameMode->MatchOutcome, World->GetTimeSeconds());
    }
    Account->End();
    const float RunTime = static_cast<float>(Frame) * Step;
    if (Outcome.IsEmpty() && !bRoundsDone)
        Outcome = FString::Printf(TEXT("time up after %.2f s"), World ? World->GetTimeSeconds() : 0.f);
    FString Summary;
    if (bRounds)
        Summary = Rounds.Summary(Outcome, RunTime);
    else
    {
        // A run that travelled counts its time from the start too.
        if (Account->GetMapsVisited() > 1)
            Outcome += FString::Printf(TEXT(", %.2f s since the start"), RunTime);
        Summary = Account->Summary(Outcome);
    }
    AccountText = (Account->TakeText() + TEXT("summary: ") + Summary + TEXT("\n")).ToUtf8();
    if (Options.Output)
    {
        Options.Output(AccountText);
        AccountText.clear();
    }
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
