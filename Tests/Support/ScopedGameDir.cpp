/*
 * Swaps the process-wide game directory for a temporary one, so nested objects must end in reverse
 * order for the right path to return.
 */
#include "Support/ScopedGameDir.h"

#include "Misc/Paths.h"

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

FScopedGameDir::FScopedGameDir() : PreviousGameDir(FPaths::GameDir())
{
    static std::atomic<int> Serial{0};
    // The process id separates test programs running together and the counter separates objects
    // within one, as in skarnhold-test-412-0 and skarnhold-test-412-1.
    Root = std::filesystem::temp_directory_path() /
           ("skarnhold-test-" + std::to_string(::getpid()) + "-" + std::to_string(Serial++));
    // Process ids get reused, so an earlier run may have left this folder behind.
    std::filesystem::remove_all(Root);
    std::filesystem::create_directories(Root);
    FPaths::SetGameDir(FString::FromUtf8(Root.string()));
}

FScopedGameDir::~FScopedGameDir()
{
    FPaths::SetGameDir(PreviousGameDir);
    std::error_code Ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(Root, Ignored);
}

void FScopedGameDir::Write(const std::string& RelativePath, const std::string& Bytes) const
{
    const std::filesystem::path File = Root / RelativePath;
    std::filesystem::create_directories(File.parent_path());
    std::ofstream Out(File, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!Out)
        throw std::runtime_error("cannot write " + File.string());
}

void FScopedGameDir::Remove(const std::string& RelativePath) const
{
    std::filesystem::remove_all(Root / RelativePath);
}
