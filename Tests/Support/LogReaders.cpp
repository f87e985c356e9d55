/*
 * Turns the headless engine's records into lines of text that tests can compare as whole strings.
 * Sound calls and material writes come from static logs and screen messages from GEngine, while
 * emitters, debug draws and physics pushes come from the world passed in. A null engine or world
 * gives an empty list. Nothing is cleared by reading, so a test that wants only its own entries
 * calls ClearAll first; the world's logs are not touched by it.
 */
#include "LogReaders.h"

#include "AkAudioDevice.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace TestLogs
{
std::vector<std::string> SoundCalls()
{
    std::vector<std::string> Out;
    for (const FAkSoundCall& Call : FAkAudioDevice::GetCallLog())
        Out.push_back(Call.ToString().ToUtf8());
    return Out;
}

static std::string MessageLine(const FScreenDebugMessage& Message)
{
    // Key -1 marks a message without a key: the text "Hi" gives "Hi" with key -1 and "[3] Hi" with
    // key 3.
    const FString Prefix = Message.Key == -1 ? FString() : FString::Printf(TEXT("[%d] "), Message.Key);
    return (Prefix + Message.Text).ToUtf8();
}

std::vector<std::string> ScreenMessages()
{
    std::vector<std::string> Out;
    if (GEngine)
        for (const FScreenDebugMessage& Message : GEngine->GetMessageLog())
            Out.push_back(MessageLine(Message));
    return Out;
}

std::vector<std::string> ShownScreenMessages()
{
    std::vector<std::string> Out;
    if (GEngine)
        for (const FScreenDebugMessage& Message : GEngine->GetShownMessages())
            Out.push_back(MessageLine(Message));
    return Out;
}

std::vector<std::string> MaterialWrites()
{
    std::vector<std::string> Out;
    for (const FMaterialParameterWrite& Write : UMaterialInstanceDynamic::GetWriteLog())
        Out.push_back(FString::Printf(TEXT("%s=%s on %s (%s)"), *Write.ParameterName.ToString(),
                                      *FString::SanitizeFloat(Write.Value), *Write.MaterialName, *Write.OwnerName)
                          .ToUtf8());
    return Out;
}

std::vector<std::string> Emitters(const UWorld* World)
{
    std::vector<std::string> Out;
    if (World)
        for (const FEmitterRecord& Record : World->GetEmitterLog())
            Out.push_back(
                FString::Printf(TEXT("%s at %s"), *Record.TemplateName, *Record.Location.ToString()).ToUtf8());
    return Out;
}

std::vector<std::string> DebugDraws(const UWorld* World)
{
    std::vector<std::string> Out;
    if (World)
        for (const FDebugDrawRecord& Record : World->GetDebugDrawLog())
        {
            // A sphere has its centre in Start and leaves End out of the line. Any kind other than
            // Line is printed as a sphere.
            const FString Shape =
                Record.Kind == FDebugDrawRecord::EKind::Line
                    ? FString::Printf(TEXT("line %s -> %s"), *Record.Start.ToString(), *Record.End.ToString())
                    : FString::Printf(TEXT("sphere %s r=%s"), *Record.Start.ToString(),
                                      *FString::SanitizeFloat(Record.Radius));
            // The cast makes the argument match %llu whatever integer type Frame has.
            Out.push_back(
                FString::Printf(TEXT("frame %llu %s"), static_cast<unsigned long long>(Record.Frame), *Shape).ToUtf8());
        }
    return Out;
}

// A push recorded while the component was not simulating still gets a line, marked at its end, so
// tests can tell the two cases apart.
std::vector<std::string> PhysicsPushes(const UWorld* World)
{
    std::vector<std::string> Out;
    if (World)
        for (const FPhysicsRecord& Record : World->GetPhysicsLog())
            Out.push_back(
                FString::Printf(TEXT("%s %s on %s.%s%s"),
                                Record.Kind == FPhysicsRecord::EKind::Impulse ? TEXT("impulse") : TEXT("force"),
                                *Record.Vector.ToString(), *Record.ActorName, *Record.ComponentName,
                                Record.bSimulating ? TEXT("") : TEXT(" (not simulating)"))
                    .ToUtf8());
    return Out;
}

void ClearAll()
{
    FAkAudioDevice::ClearCallLog();
    UMaterialInstanceDynamic::ClearWriteLog();
    if (GEngine)
        GEngine->ClearMessages();
}
} // namespace TestLogs

// Use one at a time: the object keeps no earlier script, so its destructor clears the script
// rather than going back to a previous one.
FScopedRandScript::FScopedRandScript(const TArray<int32>& Values)
{
    FGameRand::Script(Values);
}

FScopedRandScript::~FScopedRandScript()
{
    FGameRand::ClearScript();
}
