// Fuzzes the names file: the line reader, the quoted-token parser and whole-file loading (from bytes and
// through the file under the game directory), then draws, a refill and a reload, holding the database to its
// rules. Any broken rule stops the run.
#include "Flow/CharacterNameComponent.h"
#include "Math/GameRand.h"
#include "Misc/Paths.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using UNames = UCharacterNameComponent;

void Require(bool bHolds, const char* Rule)
{
    if (!bHolds)
    {
        std::fprintf(stderr, "broken rule: %s\n", Rule);
        std::abort();
    }
}

int32 CountEntries(const UNames::FNameDatabase& Database)
{
    int32 Count = 0;
    for (const auto& Character : Database)
        for (const auto& Type : Character.Value)
            Count += Type.Value.Num();
    return Count;
}

bool IsInFile(const FString& Character, const FString& Type, const FString& Text)
{
    const auto* Types = UNames::GetPristineNameDatabase().Find(Character);
    const auto* Tokens = Types ? Types->Find(Type) : nullptr;
    if (Tokens)
        for (const FCharacterNameToken& Token : *Tokens)
            if (Token.Text.Equals(Text, ESearchCase::CaseSensitive))
                return true;
    return false;
}

std::string GGameDir;
std::string GNamesFile;

void RemoveGameDir()
{
    std::error_code Ignored;
    std::filesystem::remove_all(GGameDir, Ignored);
}

bool WriteNamesFile(const uint8_t* Data, size_t Size)
{
    std::FILE* File = std::fopen(GNamesFile.c_str(), "wb");
    if (!File)
        return false;
    const bool bWritten = std::fwrite(Data, 1, Size, File) == Size;
    return std::fclose(File) == 0 && bWritten;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every input writes the names file and reads it twice: on a memory file system where there is one, the disk
    // does not set the pace.
    char ShmTemplate[] = "/dev/shm/skarnhold-names-fuzz-XXXXXX";
    char TmpTemplate[] = "/tmp/skarnhold-names-fuzz-XXXXXX";
    const char* Dir = mkdtemp(ShmTemplate);
    if (!Dir)
        Dir = mkdtemp(TmpTemplate);
    Require(Dir != nullptr, "a temporary game directory can be made");
    GGameDir = Dir;
    std::atexit(&RemoveGameDir);
    const std::string Config = std::string(Dir) + "/Config";
    Require(mkdir(Config.c_str(), 0700) == 0, "the game directory can hold Config/");
    GNamesFile = Config + "/CharacterNames";
    FPaths::SetGameDir(FString::FromUtf8(Dir));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // Names files are small; larger inputs only slow the search.
    if (Size > 4096)
        return 0;
    const TArray<uint8> Bytes(Data, static_cast<int32>(Size));

    // The line reader keeps only data lines of 7-bit characters without line ends.
    const TArray<FString> Lines = UNames::ReadNameFileLines(Bytes);
    int32 DataLines = 0;
    for (const FString& Line : Lines)
    {
        Require(!Line.IsEmpty(), "no empty lines");
        Require(!Line.StartsWith(TEXT("//"), ESearchCase::CaseSensitive), "no comment lines");
        for (const TCHAR C : Line.GetStd())
            Require(C != 0 && C != '\r' && C != '\n' && C < 128, "only 7-bit characters within a line");

        FString Character, Type, Text, Flag;
        DataLines += UNames::ParseNameLine(Line, Character, Type, Text, Flag) ? 1 : 0;

        // The token scanner from a few starting points: a closed token ends at a closing quote within the line.
        const int32 Step = 1 + Line.Len() / 4;
        for (int32 Start = -1; Start <= Line.Len() + 1; Start += Step)
        {
            FString Token;
            int32 Position = -2;
            if (UNames::ExtractQuotedToken(Line, Start, TEXT('"'), TEXT('\\'), TEXT('"'), Token, Position))
            {
                Require(Position > Start && Position < Line.Len(), "a closed token ends within the line");
                Require(Line[Position] == TEXT('"'), "a closed token ends at a quote");
                Require(Token.Len() < Position, "a token is shorter than the text before its end");
            }
            else
                Require(Position == Line.Len(), "an open token runs to the end of the line");
            for (const TCHAR C : Token.GetStd())
                Require(C != 0, "a token holds only characters of its line");
        }
    }

    // Loading the bytes: one entry per data line, and the refill copy equal to the working database.
    UNames::ResetCharacterNameDatabaseForTesting();
    UNames::LoadCharacterNameDatabaseFromBytes(Bytes);
    Require(UNames::IsDatabaseLoaded() && !UNames::IsDatabaseModified(), "a load leaves the database unmodified");
    Require(CountEntries(UNames::GetNameDatabase()) == DataLines, "every data line adds one entry");
    Require(UNames::GetNameDatabase() == UNames::GetPristineNameDatabase(), "a load sets the refill copy");

    // Draws on a run of rand values picked by the input: whatever is drawn is in the file.
    FGameRand::Seed(static_cast<uint32>(Size) * 2654435761u + (Size > 0 ? Data[0] : 0u));
    for (int32 Round = 0; Round < 4; ++Round)
        for (int32 c = 0; c <= static_cast<int32>(ECharacterName::CN_MAX); ++c)
        {
            const ECharacterName Who = static_cast<ECharacterName>(c);
            for (int32 t = 0; t <= static_cast<int32>(ETokenType::TT_MAX); ++t)
            {
                FString Text;
                const ETokenType Type = static_cast<ETokenType>(t);
                if (UNames::GetRandomCharacterNameToken(Who, Type, Text))
                    Require(IsInFile(UNames::CharacterToString(Who), UNames::TokenTypeToString(Type), Text),
                            "a drawn part is in the file");
            }
            FString Name;
            UNames::GetRandomCharacterName(Who, Name);
        }
    Require(CountEntries(UNames::GetNameDatabase()) <= DataLines, "draws never add entries");
    UNames::RefillCharacterNameDatabase();
    Require(UNames::GetNameDatabase() == UNames::GetPristineNameDatabase(), "a refill restores the file's entries");
    Require(!UNames::IsDatabaseModified(), "a refill clears the modified flag");

    // The same bytes through the names file: a reload gives the same database, without doubles.
    const UNames::FNameDatabase FromBytes = UNames::GetNameDatabase();
    if (WriteNamesFile(Data, Size))
    {
        UNames::ReloadCharacterNameDatabaseFromFile();
        Require(UNames::GetNameDatabase() == FromBytes, "the file loads as its bytes do");
        UNames::ReloadCharacterNameDatabaseFromFile();
        Require(UNames::GetNameDatabase() == FromBytes, "a second reload changes nothing");
    }
    // Each input frees what it made: the fuzzer looks again at any input that ends holding more memory than it
    // started with, as a leak, and the last input's database would make every larger one look so.
    UNames::ResetCharacterNameDatabaseForTesting();
    return 0;
}
