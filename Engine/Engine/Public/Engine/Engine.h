#pragma once
// The engine object and its on-screen debug messages.
#include "CoreUObject.h"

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
    // Key -1 adds a message; another key replaces the message shown under that key.
    void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage);
    // Whether this build shows debug messages; messages are logged either way.
    bool bEnableOnScreenDebugMessages = true;
    // Every message in the order it was posted.
    const TArray<FScreenDebugMessage>& GetMessageLog() const { return MessageLog; }
    // The messages currently on screen (keyed ones replaced in place).
    const TArray<FScreenDebugMessage>& GetShownMessages() const { return ShownMessages; }
    void ClearMessages();

private:
    TArray<FScreenDebugMessage> MessageLog;
    TArray<FScreenDebugMessage> ShownMessages;
};

// The engine object; may be null (no engine, as in some tools and tests).
extern UEngine* GEngine;
