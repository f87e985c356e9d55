#pragma once
// One of the content's own maps for tests, as the play command loads it: the content loaded, a seed, as many local
// players as asked for, and garbage collected every frame. The world and the players it made go with the fixture.
#include "Engine/World.h"

#include <gtest/gtest.h>

class ContentMapFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The map Name with Players at the machine, the random seam seeded with Seed; none when it cannot load.
    UWorld* LoadMap(const TCHAR* Name, int32 Players, uint32 Seed);
    // Frames of the engine at 1/60 s.
    void Tick(int32 Frames = 1);

    UWorld* World = nullptr;
};
