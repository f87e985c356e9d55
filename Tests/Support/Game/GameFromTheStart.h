#pragma once
// The game as it starts without a map, for the tests that follow it from world to world: the content loaded, the
// engine collecting garbage after every frame, the game instance and its viewport. The world the game is in and
// every local player go with the fixture.
#include "Engine/World.h"

#include <gtest/gtest.h>

class USkarnGameInstance;
class USkarnGameViewportClient;

class GameFromTheStartFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The game's world, wherever it has travelled, and its map.
    static UWorld* World();
    static FName MapOf();

    USkarnGameInstance* Instance = nullptr;
    USkarnGameViewportClient* Viewport = nullptr;
};
