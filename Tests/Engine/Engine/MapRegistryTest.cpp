/*
 * Checks how maps are registered, found by name, loaded and unregistered, and which map a headless
 * game starts at. A registration pairs a name with a function that fills the world; loading runs
 * that function before play begins, then tells the listeners of PostLoadMapWithWorld. The
 * registry, that delegate, the project's map settings and GEngine are shared by the whole process,
 * so tests use map names of their own and take back listeners and settings before they end. Worlds
 * that were loaded are destroyed by the test that asked for them.
 */
#include "Engine/MapRegistry.h"

#include "Engine/Engine.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "GameMapsSettings.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MapRegistryTest, LoadsRegisteredMapsByNameAndRefusesOthers)
{
    int32 Built = 0;
    FMapRegistry::Register({FName(TEXT("TestMap")), TEXT("two actors"),
                            [&](UWorld* World)
                            {
                                ++Built;
                                EXPECT_FALSE(World->HasBegunPlay());
                                World->SpawnActor<AActor>(AActor::StaticClass(), FVector(1, 0, 0), FRotator());
                                World->SpawnActor<AActor>(AActor::StaticClass(), FVector(2, 0, 0), FRotator());
                            }});
    // Names compare without regard to case, so the lower-case spelling finds TestMap.
    EXPECT_TRUE(FMapRegistry::GetMapNames().Contains(FName(TEXT("testmap"))));
    EXPECT_EQ(FMapRegistry::LoadMap(FName(TEXT("NoSuchMap"))), nullptr);
    UWorld* World = FMapRegistry::LoadMap(FName(TEXT("TestMap")));
    ASSERT_NE(World, nullptr);
    EXPECT_EQ(Built, 1);
    EXPECT_TRUE(World->HasBegunPlay());
    TArray<AActor*> Found;
    // The iterator also visits subclasses of AActor that the world spawns for itself, so the exact
    // class picks out the two the map placed.
    for (TActorIterator<AActor> It(World); It; ++It)
        if (It->GetClass() == AActor::StaticClass())
            Found.Add(*It);
    EXPECT_EQ(Found.Num(), 2);
    World->DestroyWorld();
}

// Whoever follows the game from map to map hears each load once its world has begun play; a refused load is not heard.
TEST(MapRegistryTest, ALoadedMapIsToldOnceItsWorldHasBegunPlay)
{
    FMapRegistry::Register({FName(TEXT("HeardMap")), TEXT("nothing"), [](UWorld*) {}});
    std::vector<UWorld*> Heard;
    std::vector<bool> BegunPlay;
    const FDelegateHandle Handle = FWorldDelegates::PostLoadMapWithWorld.AddLambda(
        [&](UWorld* World)
        {
            Heard.push_back(World);
            // The null check records a missing world as false instead of crashing inside the
            // broadcast.
            BegunPlay.push_back(World && World->HasBegunPlay());
        });
    EXPECT_EQ(FMapRegistry::LoadMap(FName(TEXT("NoSuchMap"))), nullptr);
    EXPECT_TRUE(Heard.empty());
    UWorld* World = FMapRegistry::LoadMap(FName(TEXT("HeardMap")));
    // The listener holds references to this test's locals, so it has to go before they do.
    FWorldDelegates::PostLoadMapWithWorld.Remove(Handle);
    EXPECT_EQ(Heard, std::vector<UWorld*>{World});
    EXPECT_EQ(BegunPlay, std::vector<bool>{true});
    World->DestroyWorld();
}

// A game started without a map of its own starts at the project's start-up map; one it is given wins; a start-up map
// the registry does not know gives no world and says so; none named gives an empty world.
TEST(MapRegistryTest, AGameStartsAtTheMapGivenElseAtTheProjectsStartUpMap)
{
    FMapRegistry::Register({FName(TEXT("StartUpMap")), TEXT("where the game starts"),
                            [](UWorld* World) { World->SpawnActor<AActor>(AActor::StaticClass()); }});
    FMapRegistry::Register({FName(TEXT("OtherMap")), TEXT("somewhere else"), [](UWorld*) {}});
    struct FCase
    {
        const TCHAR* StartUpMap;
        const TCHAR* Given;
        const TCHAR* Map; // the world's map, or nullptr for no world
    };
    // Options after the question mark are cut from the map's name, while a long path stays in the
    // URL as it was written. In the fourth case the start-up map is known, yet a bad given name
    // doesn't fall back on it.
    const FCase Cases[] = {
        {TEXT("/Game/Maps/StartUpMap"), TEXT(""), TEXT("/Game/Maps/StartUpMap")},
        {TEXT("/Game/Maps/StartUpMap"), TEXT("OtherMap?Listen"), TEXT("OtherMap")},
        {TEXT("NoSuchMap"), TEXT(""), nullptr},
        {TEXT("StartUpMap"), TEXT("Not A Map"), nullptr},
        {TEXT(""), TEXT(""), TEXT("")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(FString(Case.StartUpMap).ToUtf8() + " / " + FString(Case.Given).ToUtf8());
        FGameMapsSettings::Get().GameDefaultMap = Case.StartUpMap;
        // Emptying the messages first makes the last one belong to this case.
        UEngine::CreateHeadlessEngine()->ClearMessages();
        UWorld* World = UEngine::StartHeadlessGame(Case.Given);
        // A null pointer expects no world, while an empty string expects a world without a map;
        // the two must not be mixed up.
        if (!Case.Map)
        {
            EXPECT_EQ(World, nullptr);
            ASSERT_GT(GEngine->GetMessageLog().Num(), 0);
            EXPECT_TRUE(GEngine->GetMessageLog().Last().Text.Contains(TEXT("no map of that name")));
            continue;
        }
        ASSERT_NE(World, nullptr);
        EXPECT_EQ(World->URL.Map, Case.Map);
        EXPECT_EQ(GEngine->GetGameWorld(), World);
        EXPECT_TRUE(World->HasBegunPlay());
        EXPECT_NE(GEngine->GameViewport, nullptr);
        World->DestroyWorld();
    }
    // The settings object is shared, so the last case's value must not reach later tests.
    FGameMapsSettings::Get().GameDefaultMap.Reset();
}

TEST(MapRegistryTest, AnUnregisteredMapIsGoneAndTheOthersKeepTheirPlaces)
{
    for (const TCHAR* Name : {TEXT("UnregisterFirst"), TEXT("UnregisterSecond"), TEXT("UnregisterThird")})
        FMapRegistry::Register({FName(Name), TEXT("empty"), [](UWorld*) {}});
    EXPECT_TRUE(FMapRegistry::Unregister(FName(TEXT("UnregisterSecond"))));
    EXPECT_EQ(FMapRegistry::Find(FName(TEXT("UnregisterSecond"))), nullptr);
    EXPECT_EQ(FMapRegistry::LoadMap(FName(TEXT("UnregisterSecond"))), nullptr);
    EXPECT_FALSE(FMapRegistry::Unregister(FName(TEXT("UnregisterSecond")))) << "gone already";
    const TArray<FName> Names = FMapRegistry::GetMapNames();
    // The place is taken relative to the first map, since maps of other tests may stand before it.
    // With the second gone, the third must follow directly.
    const int32 First = Names.IndexOfByKey(FName(TEXT("UnregisterFirst")));
    ASSERT_NE(First, INDEX_NONE);
    ASSERT_TRUE(Names.IsValidIndex(First + 1));
    EXPECT_EQ(Names[First + 1], FName(TEXT("UnregisterThird")));
    // The registry outlives the test, so the two remaining names are removed.
    FMapRegistry::Unregister(FName(TEXT("UnregisterFirst")));
    FMapRegistry::Unregister(FName(TEXT("UnregisterThird")));
}
