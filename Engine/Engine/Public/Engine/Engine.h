#pragma once
// The engine object, its game world and its on-screen debug messages.
#include "Containers/RecordLog.h"
#include "CoreUObject.h"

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
    // Starts the engine headless: the object system and the engine object, kept in GEngine. Returns the
    // engine already running when there is one.
    static UEngine* CreateHeadlessEngine();
    // Starts the engine when needed and makes a game world for it that has begun play.
    static UWorld* StartHeadlessGame();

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
    // world's frame advances them by real time.
    void TickDebugMessages(float DeltaSeconds);

    // The world the game runs in, if any.
    UWorld* GetGameWorld() const { return GameWorld; }
    void SetGameWorld(UWorld* World) { GameWorld = World; }

private:
    TRecordLog<FScreenDebugMessage> MessageLog;
    TArray<FScreenDebugMessage> ShownMessages;
    TArray<float> TimeLeft;
    UWorld* GameWorld = nullptr;
};

// The engine object; may be null (no engine, as in some tools and tests).
extern UEngine* GEngine;
