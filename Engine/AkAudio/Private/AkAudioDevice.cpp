/*
 * Holds the sound engine's process-wide state: an on/off flag, one call log, one listener list and
 * one device that numbers playing ids. A caller takes the device from Get, which gives null while
 * the flag is off, and passes a filled-in call to Record, which numbers it if asked, logs it and
 * then broadcasts it. The log and the listeners are reached through static functions that don't
 * look at the flag, so they can be read, drained or bound while the engine is off.
 */
#include "AkAudioDevice.h"

namespace
{
bool GSoundEngineEnabled = true;

TRecordLog<FAkSoundCall>& CallLog()
{
    // Built on first use and never deleted, so the log can still be reached while other static
    // objects are being destroyed.
    static auto* Log = new TRecordLog<FAkSoundCall>();
    return *Log;
}

const TCHAR* CallTypeName(EAkCallType Type)
{
    switch (Type)
    {
    case EAkCallType::PostEvent:
        return TEXT("PostEvent");
    case EAkCallType::PostEventAtLocation:
        return TEXT("PostEventAtLocation");
    case EAkCallType::SpawnComponent:
        return TEXT("SpawnComponent");
    case EAkCallType::SetRTPCValue:
        return TEXT("SetRTPCValue");
    case EAkCallType::SetState:
        return TEXT("SetState");
    case EAkCallType::SetSwitch:
        return TEXT("SetSwitch");
    case EAkCallType::StopEvents:
        return TEXT("StopEvents");
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return TEXT("?");
}
} // namespace

FString FAkSoundCall::ToString() const
{
    // Carries its own leading " on ", so the lines below can append it unconditionally; it is
    // empty for a call without a game object.
    const FString On = GameObject.IsEmpty() ? FString(TEXT("")) : FString(TEXT(" on ")) + GameObject;
    switch (Type)
    {
    case EAkCallType::PostEvent:
    case EAkCallType::StopEvents:
        return FString(CallTypeName(Type)) + TEXT(" ") + EventName + On;
    case EAkCallType::PostEventAtLocation:
    case EAkCallType::SpawnComponent:
        return FString::Printf(TEXT("%s %s at %s"), CallTypeName(Type), *EventName, *Location.ToString()) + On;
    case EAkCallType::SetRTPCValue:
        return FString::Printf(TEXT("SetRTPCValue %s=%s over %dms"), *Group, *FString::SanitizeFloat(Number),
                               InterpolationTimeMs) +
               (GameObject.IsEmpty() ? FString(TEXT(" (global)")) : On);
    case EAkCallType::SetState:
        return FString::Printf(TEXT("SetState %s=%s"), *Group, *Value);
    case EAkCallType::SetSwitch:
        return FString::Printf(TEXT("SetSwitch %s=%s"), *Group, *Value) + On;
    }
    return FString();
}

FAkAudioDevice* FAkAudioDevice::Get()
{
    // The flag decides only what is returned. The device outlives being switched off, so playing
    // ids carry on counting afterwards.
    static FAkAudioDevice* Device = new FAkAudioDevice();
    return GSoundEngineEnabled ? Device : nullptr;
}

void FAkAudioDevice::SetSoundEngineEnabled(bool bEnabled)
{
    GSoundEngineEnabled = bEnabled;
}

bool FAkAudioDevice::IsSoundEngineEnabled()
{
    return GSoundEngineEnabled;
}

uint32 FAkAudioDevice::Record(FAkSoundCall Call, bool bNewPlayingID)
{
    // Incrementing first makes the first id 1. Without the flag, the id already in Call is kept
    // and returned, 0 by default.
    if (bNewPlayingID)
        Call.PlayingID = ++LastPlayingID;
    CallLog().Add(Call);
    // The call's own copy: a listener that makes more calls may move the log's entries.
    OnCallRecorded().Broadcast(Call);
    return Call.PlayingID;
}

FAkSoundCallSignature& FAkAudioDevice::OnCallRecorded()
{
    static auto* Listeners = new FAkSoundCallSignature();
    return *Listeners;
}

const TRecordLog<FAkSoundCall>& FAkAudioDevice::GetCallLog()
{
    return CallLog();
}

TArray<FAkSoundCall> FAkAudioDevice::DrainCallLog()
{
    return CallLog().Drain();
}

void FAkAudioDevice::ClearCallLog()
{
    CallLog().Empty();
}
