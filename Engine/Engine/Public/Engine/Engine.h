#pragma once
// The engine object, its game world and its on-screen debug messages.
#include "Containers/RecordLog.h"
#include "CoreUObject.h"
#include "Engine/EngineBaseTypes.h"

#include <functional>

class UGameInstance;
class UGameUserSettings;
class UGameViewportClient;
class UWorld;

struct FScreenDebugMessage
{
    int32 Key = -1;
    float TimeToDisplay = 0.f;
    FColor DisplayColor;
    FString Text;
};

class UEngine : public UObject
{
    REFLECTED_CLASS(UEngine, UObject)
public:
    // Starts the engine headless: the object system and the engine object, kept in GEngine, with its user
    // settings and its game instance of the class the project's settings name (FGameMapsSettings). Returns the
    // engine already running when there is one.
    static UEngine* CreateHeadlessEngine();
    // Starts the engine when needed, with its game viewport, and the game in a world that has begun play: the map
    // of MapURL when one is given ("Lobby", "/Game/Maps/Lobby?Option"), else the project's start-up map
    // (FGameMapsSettings::GameDefaultMap), else an empty world. None, with a message on the engine's log, when the
    // URL is not one or names a map the registry does not know.
    static UWorld* StartHeadlessGame(const FString& MapURL = FString());
    // The game viewport for the game instance, of the class the project's settings name (the engine's own, with a
    // message, for a name that is no viewport client class); the one already made when there is one. The engine
    // makes it as the game starts (StartHeadlessGame, the play command); bare test engines have none until a test
    // asks.
    UGameViewportClient* CreateGameViewport();

    // Key -1 adds a message; another key replaces the message shown under that key.
    void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage);
    // Whether this build shows debug messages; messages are logged either way.
    bool bEnableOnScreenDebugMessages = true;
    // Every message in the order it was posted, the newest kept (see TRecordLog).
    const TRecordLog<FScreenDebugMessage>& GetMessageLog() const { return MessageLog; }
    // The messages currently on screen (keyed ones replaced in place); as many as the log keeps at most, the oldest
    // leaving first.
    const TArray<FScreenDebugMessage>& GetShownMessages() const { return ShownMessages; }
    void ClearMessages();
    // Messages leave the screen once their time is up (one of 0 seconds after the frame it was posted in); the
    // engine's frame advances them by real time, after the late updates.
    void TickDebugMessages(float DeltaSeconds);

    // The world the game runs in, if any.
    UWorld* GetGameWorld() const { return GameWorld; }
    void SetGameWorld(UWorld* World) { GameWorld = World; }

    // Made once, at start, and kept until exit.
    UGameInstance* GetGameInstance() const { return GameInstance; }
    // The game window's viewport client; none until CreateGameViewport. Kept until exit, across every world.
    UGameViewportClient* GameViewport = nullptr;
    // The player's display settings; may be none, as in a tool that has no display (tests set it so).
    UGameUserSettings* GetGameUserSettings() const { return GameUserSettings; }
    void SetGameUserSettings(UGameUserSettings* Settings) { GameUserSettings = Settings; }

    // ---- The frame
    // One frame of every world the engine runs: the input hooks, then each world's tick (in the order the worlds
    // joined), then the late-update hooks, then the game viewport's widgets tick (UGameViewportClient), then the
    // seamless travels asked for are done (see
    // UWorld::SeamlessTravel), then the game viewport lays out the players' views, then the on-screen messages age;
    // then, between frames, garbage is collected when it is due. A negative or non-finite delta is
    // refused: nothing happens but a message.
    void Tick(float DeltaSeconds, ELevelTick TickType = LEVELTICK_All);
    bool IsInTick() const { return bInTick; }
    // The worlds the engine runs. A world made to inform the engine joins; it leaves when it is destroyed. A
    // world that joins during a frame is first ticked in the next one.
    void AddWorld(UWorld* World);
    void RemoveWorld(UWorld* World);
    const TArray<UWorld*>& GetWorlds() const { return Worlds; }

    // Calls hooked into a phase of the frame, run in the order they were added: input reads before the worlds
    // tick (the player controllers' input is dispatched right after them), late updates after them (camera, widgets,
    // view layout).
    enum class EFramePhase : uint8
    {
        Input,
        LateUpdate,
    };
    using FFrameHook = std::function<void(float DeltaSeconds)>;
    int32 AddFrameHook(EFramePhase Phase, FFrameHook Hook);
    void RemoveFrameHook(int32 Handle);

    // ---- Leaving the game
    // Asked by the game (a menu's "Quit"): whoever runs the frames stops once the frame that asked is over. The
    // engine itself goes on ticking; the request stands until it is cleared.
    void RequestExit() { bExitRequested = true; }
    bool IsExitRequested() const { return bExitRequested; }
    void ClearExitRequest() { bExitRequested = false; }

    // ---- Garbage collection between frames
    // Collect at the end of every frame, not only at a world's interval or when asked; the lifetime tests run so.
    bool bCollectGarbageEveryFrame = false;
    // Collects now when any world the engine runs is due (its interval has passed or it asked), when this engine
    // collects every frame, or when a collection was asked for inside a guarded scope. Refused inside a frame.
    // Returns whether it collected.
    bool ConditionalCollectGarbage();

private:
    struct FFrameHookEntry
    {
        int32 Handle = 0;
        EFramePhase Phase = EFramePhase::Input;
        FFrameHook Hook;
    };
    void RunFrameHooks(EFramePhase Phase, float DeltaSeconds);
    // Swaps each world that asked to travel for the map it asked for.
    void TickWorldTravel();
    void DispatchPlayerInput(const TArray<UWorld*>& Running);

    TRecordLog<FScreenDebugMessage> MessageLog;
    TArray<FScreenDebugMessage> ShownMessages;
    TArray<float> TimeLeft;
    UWorld* GameWorld = nullptr;
    UGameInstance* GameInstance = nullptr;
    UGameUserSettings* GameUserSettings = nullptr;
    TArray<UWorld*> Worlds;
    TArray<FFrameHookEntry> FrameHooks;
    int32 LastFrameHookHandle = 0;
    bool bInTick = false;
    bool bExitRequested = false;
};

// The engine object; may be null (no engine, as in some tools and tests).
extern UEngine* GEngine;
