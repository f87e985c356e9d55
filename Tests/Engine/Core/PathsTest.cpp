// The game directory and whole-file reads.
#include "Misc/Paths.h"
#include "Misc/FileHelper.h"
#include "Support/ScopedGameDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(PathsTest, TheGameDirectoryIsWhereTheProjectShipsItsConfig)
{
    // Drops a directory that an earlier test may have set, so that GameDir has to find the shipped
    // one by itself.
    FPaths::ResetGameDir();
    const FString Dir = FPaths::GameDir();
    ASSERT_FALSE(Dir.IsEmpty());
    EXPECT_TRUE(Dir.EndsWith(TEXT("/"), ESearchCase::CaseSensitive)) << Dir.ToUtf8();
    // The tests' data lies in Tests/Data of the same project.
    const fs::path ProjectRoot = fs::path(SKARN_TEST_DATA_DIR).parent_path().parent_path();
    // Compares the directories themselves and not their spelling, since Dir ends in a separator
    // and ProjectRoot does not.
    EXPECT_TRUE(fs::equivalent(fs::path(Dir.ToUtf8()), ProjectRoot)) << Dir.ToUtf8();
    EXPECT_TRUE(fs::is_regular_file(fs::path(Dir.ToUtf8()) / "Config" / "CharacterNames"));
}

// The directory set here is shared by the whole process, so the test has to end with a reset or
// later tests would look under "relative/dir" or the like.
TEST(PathsTest, SettingTheGameDirectoryEndsItInASeparator)
{
    struct FCase
    {
        const TCHAR* Set;
        const TCHAR* Expected;
    };
    // An empty directory stays empty: adding the separator would turn it into "/", the root of the
    // file system.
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
    // Forgetting the set directory finds the shipped one again.
    FPaths::ResetGameDir();
    EXPECT_FALSE(FPaths::GameDir().IsEmpty());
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
    // The length is given because the bytes hold a NUL, at which the string would otherwise end
    // after "a". The line ending and the byte order mark would show up a reader that treats the
    // file as text.
    const std::string Bytes("a\0b\r\n\xff\xef\xbb\xbf", 9);
    Dir.Write("Config/Bytes", Bytes);
    TArray<uint8> Read;
    ASSERT_TRUE(FFileHelper::LoadFileToArray(Read, *(FPaths::GameDir() + TEXT("Config/Bytes"))));
    ASSERT_EQ(Read.Num(), 9);
    // The cast matters where char is signed: 0xff would be -1 there and not equal the 255 that was
    // read.
    for (int32 i = 0; i < Read.Num(); ++i)
        EXPECT_EQ(Read[i], static_cast<uint8>(Bytes[static_cast<size_t>(i)])) << i;

    // Larger than one read.
    std::string Big(200000, 'n');
    // A last byte unlike the rest shows that the end of the file arrived, and not just the right
    // count.
    Big[199999] = 'e';
    Dir.Write("Config/Big", Big);
    ASSERT_TRUE(FFileHelper::LoadFileToArray(Read, *(FPaths::GameDir() + TEXT("Config/Big"))));
    ASSERT_EQ(Read.Num(), 200000);
    EXPECT_EQ(Read[199999], 'e');

    Dir.Write("Config/Empty", "");
    // Filled beforehand to show that an empty file is a success that still clears the array.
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
        // Made anew with three bytes for each path, so a count of 0 proves that the failing call
        // emptied it.
        TArray<uint8> Read = {1, 2, 3};
        EXPECT_FALSE(FFileHelper::LoadFileToArray(Read, *Path));
        EXPECT_EQ(Read.Num(), 0);
    }
    TArray<uint8> Read = {1};
    EXPECT_FALSE(FFileHelper::LoadFileToArray(Read, nullptr));
    EXPECT_EQ(Read.Num(), 0);
}
