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
    EXPECT_TRUE(FMapRegistry::GetMapNames().Contains(FName(TEXT("testmap"))));
    EXPECT_EQ(FMapRegistry::LoadMap(FName(TEXT("NoSuchMap"))), nullptr);
    UWorld* World = FMapRegistry::LoadMap(FName(TEXT("TestMap")));
    ASSERT_NE(World, nullptr);
    EXPECT_EQ(Built, 1);
    EXPECT_TRUE(World->HasBegunPlay());
    TArray<AActor*> Found;
    for (TActorIterator<AActor> It(World); It; ++It)
        if (It->GetClass() == AActor::StaticClass())
            Found.Add(*It);
    EXPECT_EQ(Found.Num(), 2);
    World->DestroyWorld();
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
    const int32 First = Names.IndexOfByKey(FName(TEXT("UnregisterFirst")));
    ASSERT_NE(First, INDEX_NONE);
    ASSERT_TRUE(Names.IsValidIndex(First + 1));
    EXPECT_EQ(Names[First + 1], FName(TEXT("UnregisterThird")));
    FMapRegistry::Unregister(FName(TEXT("UnregisterFirst")));
    FMapRegistry::Unregister(FName(TEXT("UnregisterThird")));
}
