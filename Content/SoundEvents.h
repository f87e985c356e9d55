#pragma once
// Sound events by name, as the sound bank's assets would be.
#include "HAL/Platform.h"

class UAkAudioEvent;

namespace SkarnholdContent
{
// The sound event of that name, made once and kept for the run: a character that shares another's cry shares its
// event.
UAkAudioEvent* SoundEvent(const TCHAR* Name);
} // namespace SkarnholdContent
