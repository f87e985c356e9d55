/*
 * Creates the one rooted engine object, starts a game world on it and keeps the debug messages
 * shown on screen. ShownMessages and TimeLeft are parallel arrays: adding, replacing, expiring and
 * clearing must touch the same index in both. TickDebugMessages counts the times down.
 */
#include "Engine/Engine.h"

#include "Engine/World.h"

UEngine* GEngine = nullptr;

void UEngine::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(bEnableOnScreenDebugMessages), CPF_None);
}

UEngine* UEngine::CreateHeadlessEngine()
{
    InitUObject();
    // Later calls return the existing engine, so calling this again is harmless.
    if (!GEngine)
    {
        GEngine = NewObject<UEngine>(nullptr, nullptr, FName(TEXT("Engine")));
        GEngine->AddToRoot();
    }
    return GEngine;
}

UWorld* UEngine::StartHeadlessGame()
{
    CreateHeadlessEngine();
    UWorld* World = UWorld::CreateWorld(EWorldType::Game, true);
    World->BeginPlay();
    return World;
}

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage)
{
    const FScreenDebugMessage Message{Key, TimeToDisplay, DisplayColor, DebugMessage};
    // The log takes the message even when display is switched off.
    MessageLog.Add(Message);
    if (!bEnableOnScreenDebugMessages)
        return;
    // Key -1 marks a message that replaces no other; another key reuses its slot and restarts its
    // time.
    if (Key != -1)
        for (int32 i = 0; i < ShownMessages.Num(); ++i)
            if (ShownMessages[i].Key == Key)
            {
                ShownMessages[i] = Message;
                TimeLeft[i] = TimeToDisplay;
                return;
            }
    ShownMessages.Add(Message);
    TimeLeft.Add(TimeToDisplay);
    // Messages that stay up for ever must not pile up either.
    if (ShownMessages.Num() > MessageLog.GetCapacity())
    {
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
    // Walking backwards keeps the indices still to be visited unchanged when an entry is removed.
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
