/*
 * Finds the game directory, the nearest folder at or above a starting point that contains
 * "Config", and remembers it. GameDir searches from the running program's folder on first use
 * unless SetGameDir has already supplied a directory; ResetGameDir makes the next GameDir search
 * again.
 */
#include "Misc/Paths.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace
{
std::optional<FString>& SetDir()
{
    static std::optional<FString> Dir;
    return Dir;
}

FString WithSeparator(FString Dir)
{
    if (!Dir.IsEmpty() && !Dir.EndsWith(TEXT("/"), ESearchCase::CaseSensitive))
        Dir += TEXT('/');
    return Dir;
}

FString FindShippedGameDir()
{
    std::error_code Error;
    const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe", Error);
    if (Error || Program.empty())
        return FString();
    return FPaths::FindGameDirFrom(FString::FromUtf8(Program.parent_path().string()));
}
} // namespace

FString FPaths::GameDir()
{
    // Tests whether a value is stored, not whether it is empty: a failed search is remembered as
    // an empty string and not repeated until a reset.
    if (!SetDir())
        SetDir() = FindShippedGameDir();
    return *SetDir();
}

void FPaths::SetGameDir(const FString& Dir)
{
    SetDir() = WithSeparator(Dir);
}

FString FPaths::FindGameDirFrom(const FString& Start)
{
    namespace fs = std::filesystem;
    std::error_code Error;
    if (Start.IsEmpty())
        return FString();
    for (fs::path Dir = fs::path(Start.ToUtf8()); !Dir.empty(); Dir = Dir.parent_path())
    {
        // With a start of /a/b/bin and a folder /a/Config, the third pass returns "/a/".
        if (fs::is_directory(Dir / "Config", Error))
            return WithSeparator(FString::FromUtf8(Dir.string()));
        // The root is its own parent, so without this check the loop would never end.
        if (Dir == Dir.parent_path())
            break;
    }
    return FString();
}

void FPaths::ResetGameDir()
{
    SetDir().reset();
}

bool FPaths::DirectoryExists(const FString& Dir)
{
    std::error_code Error;
    return !Dir.IsEmpty() && std::filesystem::is_directory(std::filesystem::path(Dir.ToUtf8()), Error);
}
