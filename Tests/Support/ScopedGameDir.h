#pragma once
// A fresh temporary directory that is the game directory for the lifetime of the object; removed afterwards,
// and the game directory put back as it was.
#include "Containers/UnrealString.h"

#include <filesystem>
#include <string>

class FScopedGameDir
{
public:
    FScopedGameDir();
    ~FScopedGameDir();
    FScopedGameDir(const FScopedGameDir&) = delete;
    FScopedGameDir& operator=(const FScopedGameDir&) = delete;

    const std::filesystem::path& Path() const { return Root; }
    // Writes Bytes to RelativePath under the directory, making its folders.
    void Write(const std::string& RelativePath, const std::string& Bytes) const;
    void Remove(const std::string& RelativePath) const;

private:
    std::filesystem::path Root;
    FString PreviousGameDir;
};
