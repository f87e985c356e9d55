// The game directory and whole-file reads.
#include "Misc/Paths.h"
#include "Misc/FileHelper.h"
#include "Support/ScopedGameDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
// On Linux this link names the running executable, so the result does not depend on the working
// directory. read_symlink throws if the link cannot be read, which fails the calling test.
std::string ProgramDirectory()
{
    return fs::read_symlink("/proc/self/exe").parent_path().string();
}
} // namespace

TEST(PathsTest, TheGameDirectoryIsTheNearestHoldingAConfigAboveTheProgram)
{
    // Drops a directory that an earlier test may have set, so that GameDir has to search from the
    // program.
    FPaths::ResetGameDir();
    const FString Dir = FPaths::GameDir();
    EXPECT_EQ(Dir.ToUtf8(), FPaths::FindGameDirFrom(FString::FromUtf8(ProgramDirectory())).ToUtf8());
    // From anywhere in the checkout the search finds its root, where the project ships its Config, as it does for
    // a build directory inside it.
    const FString Found = FPaths::FindGameDirFrom(FString::FromUtf8(SKARN_SOURCE_DIR "/Tests/Data"));
    EXPECT_TRUE(Found.EndsWith(TEXT("/"), ESearchCase::CaseSensitive)) << Found.ToUtf8();
    // Compares what the paths refer to on disk, not their text, so a trailing slash or a symbolic
    // link makes no difference.
    EXPECT_TRUE(fs::equivalent(fs::path(Found.ToUtf8()), fs::path(SKARN_SOURCE_DIR))) << Found.ToUtf8();
    EXPECT_TRUE(fs::is_regular_file(fs::path(Found.ToUtf8()) / "Config" / "CharacterNames"));
}

TEST(PathsTest, TheSearchTakesTheNearestDirectoryHoldingAConfigDirectory)
{
    FScopedGameDir Scratch;
    const std::string Root = Scratch.Path().string();
    Scratch.Write("Config/Names", "x");
    Scratch.Write("Inner/Config", "a file, not a directory");
    // The Program files only serve to bring their directories into being; the search is started
    // from the directories.
    Scratch.Write("Inner/Deeper/Bin/Program", "x");
    Scratch.Write("Nested/Config/Names", "x");
    Scratch.Write("Nested/Bin/Program", "x");
    struct FCase
    {
        std::string Start;
        std::string Expected;
    };
    // The start itself counts as a candidate, so Root and Root/Nested answer with themselves. From
    // Nested/Bin the climb stops at Nested and never gets to Root, which also has a Config. An
    // empty start gives an empty result.
    const FCase Cases[] = {
        {Root, Root + "/"},
        {Root + "/Inner/Deeper/Bin", Root + "/"}, // past a file named Config
        {Root + "/Nested/Bin", Root + "/Nested/"},
        {Root + "/Nested", Root + "/Nested/"},
        {Root + "/Missing/Below", Root + "/"}, // a start that does not exist is searched above
        {"", ""},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Start);
        EXPECT_EQ(FPaths::FindGameDirFrom(FString::FromUtf8(Case.Start)).ToUtf8(), Case.Expected);
    }
}

TEST(PathsTest, SettingTheGameDirectoryEndsItInASeparator)
{
    struct FCase
    {
        const TCHAR* Set;
        const TCHAR* Expected;
    };
    // The separator is added only where it is missing. An empty directory stays empty: as "/" it
    // would turn every path built on it into one from the filesystem root.
    const FCase Cases[] = {
        {TEXT("/srv/game"), TEXT("/srv/game/")},
        {TEXT("/srv/game/"), TEXT("/srv/game/")},
        {TEXT("relative/dir"), TEXT("relative/dir/")},
        {TEXT(""), TEXT("")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString(Case.Set).ToUtf8());
        FPaths::SetGameDir(Case.Set);
        EXPECT_EQ(FPaths::GameDir().ToUtf8(), FString(Case.Expected).ToUtf8());
    }
    // Forgetting the set directory searches again from the program.
    FPaths::ResetGameDir();
    EXPECT_EQ(FPaths::GameDir().ToUtf8(), FPaths::FindGameDirFrom(FString::FromUtf8(ProgramDirectory())).ToUtf8());
}

TEST(PathsTest, DirectoryExists)
{
    FScopedGameDir Dir;
    Dir.Write("Config/File", "x");
    const std::string Root = Dir.Path().string();
    EXPECT_TRUE(FPaths::DirectoryExists(FString::FromUtf8(Root)));
    EXPECT_TRUE(FPaths::DirectoryExists(FString::FromUtf8(Root + "/Config/")));
    EXPECT_FALSE(FPaths::DirectoryExists(FString::FromUtf8(Root + "/Config/File")));
    EXPECT_FALSE(FPaths::DirectoryExists(FString::FromUtf8(Root + "/Missing")));
    EXPECT_FALSE(FPaths::DirectoryExists(FString()));
}

TEST(FileHelperTest, ReadsEveryByteAsItIs)
{
    FScopedGameDir Dir;
    // The length is passed because the string holds a zero byte, at which the plain constructor
    // would stop after one character. A read that treated the file as text could also alter the
    // line ending or the bytes above 0x7f.
    const std::string Bytes("a\0b\r\n\xff\xef\xbb\xbf", 9);
    Dir.Write("Config/Bytes", Bytes);
    TArray<uint8> Read;
    // The scoped directory is the game directory while it lives, so what Dir writes is found under
    // GameDir().
    ASSERT_TRUE(FFileHelper::LoadFileToArray(Read, *(FPaths::GameDir() + TEXT("Config/Bytes"))));
    ASSERT_EQ(Read.Num(), 9);
    for (int32 i = 0; i < Read.Num(); ++i)
        EXPECT_EQ(Read[i], static_cast<uint8>(Bytes[static_cast<size_t>(i)])) << i;

    // Larger than one read.
    std::string Big(200000, 'n');
    // A different last byte shows that the end of the file really arrived, which the size alone
    // would not.
    Big[199999] = 'e';
    Dir.Write("Config/Big", Big);
    ASSERT_TRUE(FFileHelper::LoadFileToArray(Read, *(FPaths::GameDir() + TEXT("Config/Big"))));
    ASSERT_EQ(Read.Num(), 200000);
    EXPECT_EQ(Read[199999], 'e');

    Dir.Write("Config/Empty", "");
    // Filled beforehand, so a count of 0 proves the load replaced the old contents. Returning true
    // tells an empty file from a failed read.
    Read = {1, 2, 3};
    EXPECT_TRUE(FFileHelper::LoadFileToArray(Read, *(FPaths::GameDir() + TEXT("Config/Empty"))));
    EXPECT_EQ(Read.Num(), 0);
}

TEST(FileHelperTest, WhatCannotBeReadIsAFailureWithNothingRead)
{
    FScopedGameDir Dir;
    Dir.Write("Config/Present", "x");
    const FString Root = FPaths::GameDir();
    const FString Cases[] = {
        Root + TEXT("Config/Missing"),
        Root + TEXT("Config"),  // a directory
        Root + TEXT("Config/"), // the same, spelt as one
        Root + TEXT("Config/Present/Below"),
        FString(),
    };
    for (const FString& Path : Cases)
    {
        SCOPED_TRACE(Path.ToUtf8());
        // Starts with three elements, so the check below shows that a failure clears the array
        // instead of leaving old data in it.
        TArray<uint8> Read = {1, 2, 3};
        EXPECT_FALSE(FFileHelper::LoadFileToArray(Read, *Path));
        EXPECT_EQ(Read.Num(), 0);
    }
    // A null path is refused like a bad one, and it empties the array too.
    TArray<uint8> Read = {1};
    EXPECT_FALSE(FFileHelper::LoadFileToArray(Read, nullptr));
    EXPECT_EQ(Read.Num(), 0);
}
