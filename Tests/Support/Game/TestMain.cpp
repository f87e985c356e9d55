// The game's tests: the game module and its content loaded, and the game directory the checkout's, wherever the
// build directory lies, so the shipped files are read as the game reads them.
#include "Misc/Paths.h"
#include "SkarnholdContent.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    FPaths::SetGameDir(FString::FromUtf8(SKARN_SOURCE_DIR));
    SkarnholdContent::Load();
    return RUN_ALL_TESTS();
}
