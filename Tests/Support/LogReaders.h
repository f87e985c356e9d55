#pragma once
// Readers of what the headless engine records: sound calls, on-screen messages, material writes, effects,
// debug drawings and physics pushes. Each returns one readable line per entry, oldest first, of what the log keeps
// (its newest entries: see TRecordLog).
#include "CoreMinimal.h"

#include <string>
#include <vector>

class UWorld;

namespace TestLogs
{
std::vector<std::string> SoundCalls();
// "[key] text" with the key only for keyed messages.
std::vector<std::string> ScreenMessages();
std::vector<std::string> ShownScreenMessages();
// "Parameter=Value on Material (Owner)"
std::vector<std::string> MaterialWrites();
std::vector<std::string> Emitters(const UWorld* World);
std::vector<std::string> DebugDraws(const UWorld* World);
std::vector<std::string> PhysicsPushes(const UWorld* World);
// Empties the logs that live outside a world.
void ClearAll();
} // namespace TestLogs

// Scripts the game's random draws for the lifetime of the object: the values come first, in order.
class FScopedRandScript
{
public:
    explicit FScopedRandScript(const TArray<int32>& Values);
    ~FScopedRandScript();
};
