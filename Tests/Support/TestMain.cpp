// The engine's tests: the object system started as the engine starts it, with the engine modules' packages; no
// game module and no content.
#include "CoreUObject.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    InitUObject();
    return RUN_ALL_TESTS();
}
