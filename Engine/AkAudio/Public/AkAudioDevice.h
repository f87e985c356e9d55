#pragma once
// The sound engine. Headless it plays nothing: every call that reaches it is kept in an ordered log, which
// tests and the executable read. The log keeps its newest calls (see TRecordLog); the play command drains it
// every frame.
#include "Containers/RecordLog.h"
#include "CoreUObject.h"

enum class EAkCallType : uint8
{
    PostEvent,
    PostEventAtLocation,
    SpawnComponent,
    SetRTPCValue,
    SetState,
    SetSwitch,
    StopEvents,
};

struct FAkSoundCall
{
    EAkCallType Type = EAkCallType::PostEvent;
    FString EventName;
    // The game object the call is made on ("Owner.Component"); empty for global calls.
    FString GameObject;
    FVector Location;
    // Game parameter, state group or switch group; the state or switch value.
    FString Group;
    FString Value;
    float Number = 0.f;
    int32 InterpolationTimeMs = 0;
    uint32 PlayingID = 0;
    float Time = 0.f;

    // One readable line: "PostEvent Play_Hit on HurtBox_0.AkComponent_0".
    FString ToString() const;
};

class FAkAudioDevice
{
public:
    // The sound engine, or none while it is switched off.
    static FAkAudioDevice* Get();
    static void SetSoundEngineEnabled(bool bEnabled);
    static bool IsSoundEngineEnabled();

    // Returns the new playing id (never 0).
    uint32 Record(FAkSoundCall Call, bool bNewPlayingID);

    static const TRecordLog<FAkSoundCall>& GetCallLog();
    // The calls logged since the last drain or clear, oldest first; the log starts again empty.
    static TArray<FAkSoundCall> DrainCallLog();
    static void ClearCallLog();

private:
    uint32 LastPlayingID = 0;
};
