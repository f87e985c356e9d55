/*
 * Registers a map whose builder spawns two actors, then loads it by name: the builder runs once,
 * before play begins, and an unknown name gives null.
 */
#include "Engine/MapRegistry.h"

#include "EngineUtils.h"
#include "GameFramework/Actor.h"

#include <gtest/gtest.h>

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
    // FName comparison ignores case, so the lower-case spelling finds the map.
    EXPECT_TRUE(FMapRegistry::GetMapNames().Contains(FName(TEXT("testmap"))));
    EXPECT_EQ(FMapRegistry::LoadMap(FName(TEXT("NoSuchMap"))), nullptr);
    UWorld* World = FMapRegistry::LoadMap(FName(TEXT("TestMap")));
    ASSERT_NE(World, nullptr);
    EXPECT_EQ(Built, 1);
    EXPECT_TRUE(World->HasBegunPlay());
    TArray<AActor*> Found;
    // The world holds other actors too, such as its game mode, so the count takes only those whose
    // class is exactly AActor, not a subclass.
    for (TActorIterator<AActor> It(World); It; ++It)
        if (It->GetClass() == AActor::StaticClass())
            Found.Add(*It);
    EXPECT_EQ(Found.Num(), 2);
    World->DestroyWorld();
}
