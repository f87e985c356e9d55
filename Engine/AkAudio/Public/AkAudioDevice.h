#pragma once
// The sound engine. Headless it plays nothing: every call that reaches it is kept in an ordered log, which tests and
// the executable read, and told to whoever listens as it is made. The log keeps its newest calls (see TRecordLog);
// the play command drains it every frame.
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

// A call as it reaches the sound engine, after it is in the log.
DECLARE_MULTICAST_DELEGATE_OneParam(FAkSoundCallSignature, const FAkSoundCall&);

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
    // Told each call as it is recorded, for readers that follow the sound as it is made rather than after the
    // frame. Nothing is told while the sound engine is off, as nothing is recorded.
    static FAkSoundCallSignature& OnCallRecorded();
    // The calls logged since the last drain or clear, oldest first; the log starts again empty.
    static TArray<FAkSoundCall> DrainCallLog();
    static void ClearCallLog();

private:
    uint32 LastPlayingID = 0;
};
