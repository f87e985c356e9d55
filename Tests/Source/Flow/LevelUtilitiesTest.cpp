// The scripts' travel function: it asks the referencing actor's world to travel, with the URL, absoluteness and
// package id as given; without an actor, or with one outside any world, nothing happens.
#include "Flow/LevelUtilities.h"
#include "Engine/MapRegistry.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{
// The world is a member, so it already stands when SetUp runs, and each test gets its own. SetUp
// adds what a good travel needs: a registered map that the URL can name.
class LevelUtilitiesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FMapDefinition Hall;
        Hall.Name = FName(TEXT("LevelUtilitiesHall"));
        FMapRegistry::Register(Hall);
        // The log belongs to the engine, not to the world, so reports left by an earlier test
        // would upset the checks on its length.
        GEngine->ClearMessages();
    }
    FTestWorld World;
};
} // namespace

TEST_F(LevelUtilitiesTest, TheActorsWorldIsAskedToTravel)
{
    AActor* Referencer = World.Spawn<AActor>();
    const FGuid Guid(7, 0, 0, 9);
    ULevelUtilities::SeamlessTravel(Referencer, TEXT("LevelUtilitiesHall?Listen"), true, Guid);
    const FPendingTravel* Travel = World->GetPendingTravel();
    ASSERT_NE(Travel, nullptr);
    EXPECT_EQ(Travel->URL.ToString(), TEXT("LevelUtilitiesHall?Listen"));
    EXPECT_EQ(Travel->MapPackageGuid, Guid);

    // By default the URL stands alone and names no package.
    World->URL.AddOption(TEXT("Mode=Duel"));
    // The world's own URL now carries Mode=Duel, which a relative travel could take over. The
    // expected text lacks it, so the omitted argument must mean absolute.
    ULevelUtilities::SeamlessTravel(Referencer, TEXT("LevelUtilitiesHall"));
    ASSERT_NE(World->GetPendingTravel(), nullptr);
    EXPECT_EQ(World->GetPendingTravel()->URL.ToString(), TEXT("LevelUtilitiesHall"));
    EXPECT_FALSE(World->GetPendingTravel()->MapPackageGuid.IsValid());
}

TEST_F(LevelUtilitiesTest, WithoutAnActorOrAWorldNothingHappens)
{
    ULevelUtilities::SeamlessTravel(nullptr, TEXT("LevelUtilitiesHall"), true, FGuid());
    // This actor is made without being spawned, so it exists but belongs to no world.
    ULevelUtilities::SeamlessTravel(NewObject<AActor>(), TEXT("LevelUtilitiesHall"), true, FGuid());
    EXPECT_EQ(World->GetPendingTravel(), nullptr);
    EXPECT_EQ(GEngine->GetMessageLog().Num(), 0) << "not even a report";
    // A pending travel would be carried out by a tick, so the unchanged game world confirms that
    // none was waiting.
    World.Tick();
    EXPECT_EQ(GEngine->GetGameWorld(), World.Get());
}

TEST_F(LevelUtilitiesTest, AnUnusableURLIsLeftToTheEnginesReport)
{
    ULevelUtilities::SeamlessTravel(World.Spawn<AActor>(), TEXT("NoSuchHall"), true, FGuid());
    EXPECT_EQ(World->GetPendingTravel(), nullptr);
    // Last() needs a non-empty log, hence the assertion before it.
    ASSERT_GT(GEngine->GetMessageLog().Num(), 0);
    EXPECT_TRUE(GEngine->GetMessageLog().Last().Text.Contains(TEXT("NoSuchHall")));
}

TEST_F(LevelUtilitiesTest, ScriptsFindTheFunctionWithItsParameters)
{
    UFunction* Function = ULevelUtilities::StaticClass()->FindFunctionByName(FName(TEXT("SeamlessTravel")));
    ASSERT_NE(Function, nullptr);
    EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Static));
    EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_Final));
    EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_BlueprintCallable));
    std::vector<std::string> Names;
    for (const FProperty* Parameter : Function->GetParameters())
        Names.push_back(Parameter->GetName().ToUtf8());
    // Scripts bind parameters by name, so spelling, case and order are all compared.
    EXPECT_EQ(Names, (std::vector<std::string>{"worldReferencer", "InURL", "bAbsolute", "MapPackageGuid"}));
    EXPECT_EQ(Function->GetReturnProperty(), nullptr);
}
