#pragma once
// One of the content's own maps for tests, as the play command loads it: the content loaded, a seed, as many local
// players as asked for, and garbage collected every frame. The world and the players it made go with the fixture.
#include "Engine/MapRegistry.h"
#include "Engine/World.h"

#include <optional>

#include <gtest/gtest.h>

// Runs Tick, a frame at 1/60 s, until Condition holds or Seconds have passed; true when it held.
template <typename FCondition, typename FTick> bool TickUntil(FCondition&& Condition, float Seconds, FTick&& Tick)
{
    const int32 Frames = FMath::RoundToInt(Seconds * 60.f);
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        if (Condition())
            return true;
        Tick();
    }
    return Condition();
}

// Stops every cinematic of the world. Before the first frame, no manager has seen one play, so nothing is frozen:
// the level plays as it does once its intro is over.
void StopEveryCinematic(UWorld* World);
// Switches off every wave generator of the world: nobody comes.
void HoldTheWaves(UWorld* World);
// Takes the bots out of every seat: the heroes stand wherever a test puts them.
void UnseatTheBots(UWorld* World);
// Kills every hero of the world with nothing to come back with, its resurrection giving up half a second later.
void FellEveryHero(UWorld* World);

// For its lifetime, the registry holds Map in place of the map of its name, or (Without) no map of that name; the
// registry's map of that name is put back afterwards, or none. The main menu, say, before the game has one.
class FScopedMap
{
public:
    explicit FScopedMap(FMapDefinition Map);
    static FScopedMap Without(FName Name);
    ~FScopedMap();
    FScopedMap(FScopedMap&& Other) noexcept;
    FScopedMap(const FScopedMap&) = delete;
    FScopedMap& operator=(const FScopedMap&) = delete;
    FScopedMap& operator=(FScopedMap&&) = delete;

private:
    explicit FScopedMap(FName InName);
    FName Name;
    std::optional<FMapDefinition> Previous;
    bool bActive = true;
};

// A map named MainMenu with an engine game mode and nothing in it: where a level's way back arrives in tests.
FMapDefinition BareMainMenu();

class ContentMapFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The map Name with Players at the machine, the random seam seeded with Seed; none when it cannot load.
    UWorld* LoadMap(const TCHAR* Name, int32 Players, uint32 Seed);
    // Frames of the engine at 1/60 s; World follows the game when it travels.
    void Tick(int32 Frames = 1);

    // The game's world: the map loaded, or where it has travelled since.
    UWorld* World = nullptr;
};
