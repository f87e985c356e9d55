// The tests' world fixture: the world it makes goes with it, so the engine's frame stops running that world and a
// second fixture in the same test starts alone.
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gtest/gtest.h>

TEST(TestWorldTest, AWorldGoesWithItsFixtureAndNothingOfItActsInTheNext)
{
    Journal().clear();
    TWeakObjectPtr<UWorld> FirstWorld;
    TWeakObjectPtr<ATestActor> Early;
    {
        FTestWorld First;
        FirstWorld = First.Get();
        Early = SpawnNamed<ATestActor>(First.Get(), "Early");
        First.Tick();
        ASSERT_TRUE(Early.IsValid());
        EXPECT_EQ(Early->TickCount, 1);
    }
    EXPECT_FALSE(FirstWorld.IsValid());
    EXPECT_FALSE(Early.IsValid());
    const std::vector<std::string> Ended = JournalOf("Early.");
    ASSERT_FALSE(Ended.empty());
    EXPECT_EQ(Ended.back().rfind("Early.EndPlay", 0), 0u) << Ended.back();

    FTestWorld Second;
    ATestActor* Late = SpawnNamed<ATestActor>(Second.Get(), "Late");
    Second.Tick(FTestWorld::DefaultDelta, 3);
    EXPECT_EQ(Late->TickCount, 3);
    EXPECT_EQ(GEngine->GetWorlds(), (TArray<UWorld*>{Second.Get()}));
    EXPECT_EQ(JournalOf("Early."), Ended) << "the first world's actor acted in the second's frames";
}

TEST(TestWorldTest, AWorldMadeElsewhereStaysItsMakers)
{
    FTestWorld Maker;
    {
        FTestWorld Stepper(Maker.Get());
        Stepper.Tick();
    }
    EXPECT_TRUE(IsValid(Maker.Get()));
    EXPECT_TRUE(GEngine->GetWorlds().Contains(Maker.Get()));
}
