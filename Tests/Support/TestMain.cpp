/*
 * Loads the game's content once, before any test runs.
 */
#include "SkarnholdContent.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    SkarnholdContent::Load();
    return RUN_ALL_TESTS();
}
