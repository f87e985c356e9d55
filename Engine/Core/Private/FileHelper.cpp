/*
 * Reads a whole regular file into a byte array in 64 KiB chunks and hands the bytes over only when
 * the read succeeded.
 */
#include "Misc/FileHelper.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename)
{
    // Emptied before the first check, so a failure leaves no stale bytes.
    Result.Empty();
    if (!Filename || !*Filename)
        return false;
    const std::filesystem::path Path(FString(Filename).ToUtf8());
    std::error_code Error;
    if (!std::filesystem::is_regular_file(Path, Error))
        return false;
    std::FILE* File = std::fopen(Path.c_str(), "rb");
    if (!File)
        return false;
    // Read to the end rather than trusting the size, which can change under us.
    TArray<uint8> Bytes;
    uint8 Chunk[64 * 1024];
    bool bOk = true;
    for (;;)
    {
        const size_t Read = std::fread(Chunk, 1, sizeof(Chunk), File);
        // Array sizes are int32: a file past 2147483647 bytes fails here, before the sum below can
        // overflow.
        if (Read > static_cast<size_t>(std::numeric_limits<int32>::max() - Bytes.Num()))
        {
            bOk = false;
            break;
        }
        if (Read > 0)
        {
            const int32 Old = Bytes.Num();
            Bytes.SetNum(Old + static_cast<int32>(Read));
            std::copy(Chunk, Chunk + Read, Bytes.GetData() + Old);
        }
        // A short read is either the end or an error, and only ferror tells which.
        if (Read < sizeof(Chunk))
        {
            bOk = !std::ferror(File);
            break;
        }
    }
    std::fclose(File);
    if (bOk)
        Result = std::move(Bytes);
    return bOk;
}
