/*
 * Runs the engine: start-up, the frame, travel between maps, debug messages and garbage
 * collection. Tick drives a frame in fixed order: input hooks, player input, worlds, late hooks,
 * widgets, travel, player layout and message times, with collection considered after the frame has
 * closed. Worlds join and leave through AddWorld and RemoveWorld, and the frame works on copies
 * because game code may change the lists meanwhile. ShownMessages and TimeLeft are parallel arrays
 * and must change together.
 */
#include "Engine/Engine.h"

#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/MapRegistry.h"
#include "Engine/World.h"
#include "GameFramework/GameUserSettings.h"
#include "GameFramework/PlayerController.h"
#include "GameMapsSettings.h"

UEngine* GEngine = nullptr;

void UEngine::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(bEnableOnScreenDebugMessages), CPF_None)
        .Property(REFLECT_MEMBER(bCollectGarbageEveryFrame), CPF_None)
        .Property(REFLECT_MEMBER(Worlds), CPF_Transient)
        .Property(REFLECT_MEMBER(GameInstance), CPF_Transient)
        .Property(REFLECT_MEMBER(GameViewport), CPF_Transient)
        .Property(REFLECT_MEMBER(GameUserSettings), CPF_Transient);
}

namespace
{
// Accepts the configured class only if it exists, derives from UGameInstance and is not abstract.
// Otherwise the base class is used, with a message on screen unless the setting was simply empty.
UClass* GameInstanceClassOfProject()
{
    const FString& Name = FGameMapsSettings::Get().GameInstanceClass;
    UClass* Class = Name.IsEmpty() ? nullptr : FindClass(Name);
    if (Class && Class->IsChildOf(UGameInstance::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract))
        return Class;
    if (GEngine && !Name.IsEmpty())
        GEngine->AddOnScreenDebugMessage(
            -1, 10.f, FColor::Red,
            FString::Printf(TEXT("Game instance class '%s' is not a game instance; using GameInstance"), *Name));
    return UGameInstance::StaticClass();
}

// Applies the same checks and fallback to the viewport client.
UClass* GameViewportClientClassOfProject()
{
    const FString& Name = FGameMapsSettings::Get().GameViewportClientClass;
    UClass* Class = Name.IsEmpty() ? nullptr : FindClass(Name);
    if (Class && Class->IsChildOf(UGameViewportClient::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract))
        return Class;
    if (GEngine && !Name.IsEmpty())
        GEngine->AddOnScreenDebugMessage(
            -1, 10.f, FColor::Red,
            FString::Printf(TEXT("Game viewport client class '%s' is not a viewport client; using GameViewportClient"),
                            *Name));
    return UGameViewportClient::StaticClass();
}
} // namespace

UEngine* UEngine::CreateHeadlessEngine()
{
    InitUObject();
    if (!GEngine)
    {
        // GEngine is set before the game instance is made, so that GameInstanceClassOfProject can
        // report a bad class name through it.
        GEngine = NewObject<UEngine>(nullptr, nullptr, FName(TEXT("Engine")));
        GEngine->AddToRoot();
        GEngine->GameUserSettings = NewObject<UGameUserSettings>(GEngine);
        GEngine->GameInstance = NewObject<UGameInstance>(GEngine, GameInstanceClassOfProject());
    }
    return GEngine;
}

UWorld* UEngine::StartHeadlessGame(const FString& MapURL)
{
    UEngine* Engine = CreateHeadlessEngine();
    Engine->CreateGameViewport();
    // An empty URL falls back to the project's default map; if that is empty too, a bare world is
    // created and BeginPlay is called on it here.
    const FString& Start = MapURL.IsEmpty() ? FGameMapsSettings::Get().GameDefaultMap : MapURL;
    if (Start.IsEmpty())
    {
        UWorld* World = UWorld::CreateWorld(EWorldType::Game, true);
        World->BeginPlay();
        return World;
    }
    const FURL URL(nullptr, *Start, TRAVEL_Absolute);
    // An invalid URL or one without a map name never reaches LoadMap. It ends as a failed load
    // does, with a message and a null result.
    UWorld* World = URL.Valid && !URL.Map.IsEmpty() ? FMapRegistry::LoadMap(URL.GetMapName(), &URL) : nullptr;
    if (!World)
        Engine->AddOnScreenDebugMessage(
            -1, 10.f, FColor::Red,
            FString::Printf(TEXT("Starting the game at '%s': no map of that name; no world"), *Start));
    return World;
}

UGameViewportClient* UEngine::CreateGameViewport()
{
    if (!GameViewport)
    {
        // Created on the first request and kept. Init is handed GameInstance, which
        // CreateHeadlessEngine has set by the time StartHeadlessGame calls this.
        GameViewport = NewObject<UGameViewportClient>(this, GameViewportClientClassOfProject());
        GameViewport->Init(GameInstance);
    }
    return GameViewport;
}

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage)
{
    const FScreenDebugMessage Message{Key, TimeToDisplay, DisplayColor, DebugMessage};
    // The log receives the message before the display switch is checked, so hidden messages are
    // still recorded.
    MessageLog.Add(Message);
    if (!bEnableOnScreenDebugMessages)
        return;
    if (Key != -1)
        for (int32 i = 0; i < ShownMessages.Num(); ++i)
            if (ShownMessages[i].Key == Key)
            {
                // A repeated key overwrites its slot and starts the time afresh; the message keeps
                // its place in the list.
                ShownMessages[i] = Message;
                TimeLeft[i] = TimeToDisplay;
                return;
            }
    ShownMessages.Add(Message);
    TimeLeft.Add(TimeToDisplay);
    // Messages that stay up for ever must not pile up either.
    if (ShownMessages.Num() > MessageLog.GetCapacity())
    {
        // Index 0 is the slot added longest ago. One is dropped per added message, which holds the
        // list at the log's capacity.
        ShownMessages.RemoveAt(0);
        TimeLeft.RemoveAt(0);
    }
}

void UEngine::ClearMessages()
{
    MessageLog.Empty();
    ShownMessages.Empty();
    TimeLeft.Empty();
}

void UEngine::TickDebugMessages(float DeltaSeconds)
{
    // Runs from the end so that RemoveAt does not shift entries still to be counted down.
    for (int32 i = ShownMessages.Num() - 1; i >= 0; --i)
    {
        TimeLeft[i] -= DeltaSeconds;
        if (TimeLeft[i] <= 0.f)
        {
            ShownMessages.RemoveAt(i);
            TimeLeft.RemoveAt(i);
        }
    }
}

// ---- The frame

void UEngine::AddWorld(UWorld* World)
{
    if (World)
        Worlds.AddUnique(World);
}

void UEngine::RemoveWorld(UWorld* World)
{
    // Null entries are swept out along with the world asked for.
    Worlds.RemoveAll([World](const UWorld* W) { return W == World || !W; });
}

int32 UEngine::AddFrameHook(EFramePhase Phase, FFrameHook Hook)
{
    FFrameHookEntry Entry;
    // Counting up gives each hook a handle of its own, so an old handle does not match a hook
    // added later.
    Entry.Handle = ++LastFrameHookHandle;
    Entry.Phase = Phase;
    Entry.Hook = std::move(Hook);
    FrameHooks.Add(std::move(Entry));
    return LastFrameHookHandle;
}

void UEngine::RemoveFrameHook(int32 Handle)
{
    FrameHooks.RemoveAll([Handle](const FFrameHookEntry& Entry) { return Entry.Handle == Handle; });
}

void UEngine::RunFrameHooks(EFramePhase Phase, float DeltaSeconds)
{
    // A hook may add or remove hooks: those added to the phase that is running wait for its next run, those
    // removed are not called.
    TArray<int32> Handles;
    for (const FFrameHookEntry& Entry : FrameHooks)
        if (Entry.Phase == Phase)
            Handles.Add(Entry.Handle);
    for (int32 Handle : Handles)
    {
        // Looked up afresh by handle, since an earlier hook may have removed this entry or shifted
        // its index.
        const int32 Index =
            FrameHooks.IndexOfByPredicate([Handle](const FFrameHookEntry& Entry) { return Entry.Handle == Handle; });
        if (Index == INDEX_NONE)
            continue;
        // Called through a copy: a hook that removes itself or adds others may destroy or move the
        // stored one while it runs.
        const FFrameHook Hook = FrameHooks[Index].Hook;
        if (Hook)
            Hook(DeltaSeconds);
    }
}

void UEngine::DispatchPlayerInput(const TArray<UWorld*>& Running)
{
    // Every player controller in play hears its input here, before anything ticks, paused or not and whether or
    // not its own tick is on; what the input hooks injected this frame is heard this frame.
    for (UWorld* World : Running)
    {
        // Input handled for an earlier world may have destroyed or removed this one.
        if (!IsValid(World) || !Worlds.Contains(World))
            continue;
        for (APlayerController* Controller : World->GetPlayerControllers())
            if (IsValid(Controller) && Controller->HasActorBegunPlay())
                Controller->ProcessPlayerInput();
    }
}

void UEngine::Tick(float DeltaSeconds, ELevelTick TickType)
{
    // A Tick called from inside a frame, by a hook or an actor for instance, does nothing.
    if (bInTick)
        return;
    if (!UWorld::IsUsableDelta(DeltaSeconds))
    {
        UWorld::ReportRefusedDelta(DeltaSeconds);
        return;
    }
    bInTick = true;
    {
        // The guard holds collection off for this block, so objects destroyed in the frame can
        // still be examined. The block must close before ConditionalCollectGarbage, which refuses
        // to run while guarded.
        FGCScopeGuard Guard;
        // Worlds added during the frame are not in this copy and first tick next frame; those
        // removed are caught by the Contains test.
        const TArray<UWorld*> Running = Worlds;
        RunFrameHooks(EFramePhase::Input, DeltaSeconds);
        DispatchPlayerInput(Running);
        for (UWorld* World : Running)
            if (IsValid(World) && Worlds.Contains(World))
                World->Tick(DeltaSeconds, TickType);
        RunFrameHooks(EFramePhase::LateUpdate, DeltaSeconds);
        // The widgets after everything that moves what they show; they tick whether or not a world is paused.
        if (GameViewport)
            GameViewport->TickViewportWidgets(DeltaSeconds);
        // Travel waits until the worlds have ticked, so no world is torn down in the middle of its
        // own tick.
        TickWorldTravel();
        // The views follow the active layout every frame, as drawing them would.
        if (GameViewport)
            GameViewport->LayoutPlayers();
        TickDebugMessages(DeltaSeconds);
    }
    bInTick = false;
    // Between frames.
    ConditionalCollectGarbage();
}

void UEngine::TickWorldTravel()
{
    // Iterates over a copy because destroying and loading worlds may change the list.
    for (UWorld* World : TArray<UWorld*>(Worlds))
    {
        FPendingTravel Travel;
        if (!IsValid(World) || !World->TakePendingTravel(Travel))
            continue;
        const FName MapName = Travel.URL.GetMapName();
        // Whoever follows the game hears of it while the old world still stands.
        FWorldDelegates::OnSeamlessTravelStart.Broadcast(World, Travel.URL);
        // The old world goes first: its actors end play for a level transition while the players' links stand.
        World->DestroyWorld(true, EEndPlayReason::LevelTransition);
        // Its controllers are gone with it; the players are the game instance's and stay.
        if (GameInstance)
            for (ULocalPlayer* Player : GameInstance->GetLocalPlayers())
                if (APlayerController* Controller = Player ? Player->PlayerController : nullptr;
                    Controller && Controller->GetWorld() == World)
                    Controller->SetPlayer(nullptr);
        // The old world is already gone, so a failed load leaves nothing to return to, only the
        // message below.
        UWorld* Next = FMapRegistry::LoadMap(MapName, &Travel.URL);
        if (!Next)
        {
            AddOnScreenDebugMessage(
                -1, 10.f, FColor::Red,
                FString::Printf(TEXT("SeamlessTravel to '%s': the map has gone; no world"), *Travel.URL.ToString()));
            continue;
        }
        // Nothing of the old world may outlive the next collection, which comes at the end of this frame.
        Next->ForceGarbageCollection();
    }
}

bool UEngine::ConditionalCollectGarbage()
{
    if (bInTick || IsGarbageCollectionGuarded())
        return false;
    // A collection is due when it is forced every frame, has been requested globally, or at least
    // one valid world asks for it.
    bool bDue = bCollectGarbageEveryFrame || IsGarbageCollectionPending();
    for (UWorld* World : Worlds)
        bDue = bDue || (IsValid(World) && World->IsGarbageCollectionDue());
    if (!bDue)
        return false;
    // One collection serves every world, so those that did not ask for it are notified as well.
    for (UWorld* World : Worlds)
        if (IsValid(World))
            World->NoteGarbageCollected();
    CollectGarbage();
    return true;
}
