// What the spawner and wave types publish to the editor and scripts, their enums and their defaults.
#include "Combatants/Waves/EnemySpawner.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Combatants/Waves/SpawnTable.h"
#include "Components/SphereComponent.h"
#include "Support/ExpectedProperties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr EPropertyFlags EditRW = CPF_EditAnywhere | CPF_BlueprintReadWrite;

// One struct to look up and the properties it declares itself, in order. Name goes without the
// leading F, so FSpawnData is looked up as "SpawnData".
struct FExpectedType
{
    const char* Name;
    std::vector<FExpectedProperty> Properties;
};
} // namespace

TEST(WaveReflectionTest, PropertiesInDeclarationOrderWithTheirFlags)
{
    const std::vector<FExpectedType> Types = {
        {"SpawnData",
         {{"SpawnPawn", "TSubclassOf<ABasicEnemy>", EditRW},
          {"NextSpawnDelay", "float", EditRW},
          {"Count", "float", EditRW},
          {"AdditionalSpawnsPerWave", "float", EditRW}}},
        // The run state is native only; the generator running the wave is transient and hidden.
        {"Wave",
         {{"WaveCompleteDelay", "float", EditRW},
          {"WaveSpawnDelay", "float", EditRW},
          {"KillCompletionPercentage", "float", EditRW},
          {"MaxEnemiesAtOnce", "int32", EditRW},
          {"SpawnList", "TArray<FSpawnData>", EditRW},
          {"WaveGenerator", "AEnemyWaveGenerator*", CPF_Transient}}},
        {"Table_Spawner",
         {{"Event", "ESpawnEvents", EditRW},
          {"EventData", "FString", EditRW},
          {"Enemy", "EEnemyTypes", EditRW},
          {"Number", "int32", EditRW},
          {"SpawnTime", "float", EditRW},
          {"Location", "int32", EditRW}}},
        {"WaveData",
         {{"Row", "FTable_Spawner", EditRW}, {"NumberSpawned", "int32", EditRW}, {"WaveTime", "float", EditRW}}},
    };
    for (const FExpectedType& Expected : Types)
    {
        SCOPED_TRACE(Expected.Name);
        const UScriptStruct* Struct = FindStruct(FString(Expected.Name));
        // A struct that is not found ends the whole test here, so the later rows of the table and
        // the two classes below go unchecked in that run.
        ASSERT_NE(Struct, nullptr);
        ExpectOwnProperties(Struct, Expected.Properties);
    }
    // The table covers only the properties a struct declares itself, so the base of the row struct
    // needs a check of its own.
    EXPECT_EQ(FTable_Spawner::StaticStruct()->GetSuperStruct(), FTableRowBase::StaticStruct());

    ExpectOwnProperties(AEnemyWaveGenerator::StaticClass(),
                        {{"InitialWaveDelay", "float", EditRW},
                         {"WaveListRepeatDelay", "float", EditRW},
                         {"SpawnRadius", "float", EditRW},
                         {"EnemyVisionRadius", "float", EditRW},
                         {"EnemyMoveDestination", "AActor*", EditRW},
                         {"MoveDestinationRadius", "float", EditRW},
                         {"WaveList", "TArray<FWave>", EditRW},
                         {"ProgressMissionSequence", "bool", EditRW},
                         {"WaveListRepeatCount", "int32", EditRW},
                         {"SpawnArea", "USphereComponent*", CPF_Transient | CPF_InstancedReference},
                         {"SpawnedEnemies", "TArray<ABasicEnemy*>", CPF_Transient}});
    // The empty list is a claim too: the spawner publishes no property of its own, and adding one
    // means listing it here.
    ExpectOwnProperties(AEnemySpawner::StaticClass(), {});
}

TEST(WaveReflectionTest, EnumValues)
{
    struct FCase
    {
        // Unlike the struct names above, the enum names keep their leading E. The same text serves
        // as the prefix of each value name below.
        const TCHAR* Enum;
        std::vector<std::string> Names;
    };
    const FCase Cases[] = {
        {TEXT("ESpawnEvents"),
         {"SE_Time", "SE_TimeSincePrevious", "SE_KillCount", "SE_KillSpecific", "SE_NoEnemiesLeft", "SE_MAX"}},
        {TEXT("EEnemyTypes"), {"ET_Porc", "ET_Trollmato", "ET_Mignonotaur", "ET_MAX"}},
    };
    for (const FCase& Case : Cases)
    {
        const std::string Name = FString(Case.Enum).ToUtf8();
        SCOPED_TRACE(Name);
        UEnum* Enum = FindEnum(Case.Enum);
        ASSERT_NE(Enum, nullptr);
        // The count includes the closing _MAX entry, so ESpawnEvents has 6 and EEnemyTypes 4. It
        // has to be an ASSERT: the loop runs to NumEnums() and would index past the end of Names
        // if the enum had grown.
        ASSERT_EQ(Enum->NumEnums(), static_cast<int32>(Case.Names.size()));
        // Value names come back qualified by their enum: index 0 of ESpawnEvents reads
        // "ESpawnEvents::SE_Time".
        for (int32 i = 0; i < Enum->NumEnums(); ++i)
            EXPECT_EQ(Enum->GetNameByIndex(i).ToString().ToUtf8(), Name + "::" + Case.Names[i]);
    }
    // Both enums must stay one byte wide, so a change of their underlying type fails here.
    EXPECT_EQ(sizeof(ESpawnEvents), 1u);
    EXPECT_EQ(sizeof(EEnemyTypes), 1u);
}

// The structs are default-constructed on the spot, while the actors are read through their class
// default objects, so no world and no spawning is needed.
TEST(WaveReflectionTest, Defaults)
{
    const FTable_Spawner Row;
    EXPECT_EQ(Row.Event, ESpawnEvents::SE_Time);
    EXPECT_TRUE(Row.EventData.IsEmpty());
    EXPECT_EQ(Row.Enemy, EEnemyTypes::ET_Porc);
    EXPECT_EQ(Row.Number, 1);
    EXPECT_EQ(Row.SpawnTime, 1.0f);
    EXPECT_EQ(Row.Location, 0);
    const FWaveData Data;
    // The row nested in the wave data keeps the row's own defaults: its Number is 1, not a zeroed
    // 0.
    EXPECT_EQ(Data.Row.Number, 1);
    EXPECT_EQ(Data.NumberSpawned, 0);
    EXPECT_EQ(Data.WaveTime, 0.f);

    const FWave Wave;
    // These four values are repeated as the default arguments of WaveFixture::WaveOf (1, 0, 0 and
    // 100), so a change to a default here should be carried over there.
    EXPECT_EQ(Wave.KillCompletionPercentage, 1.0f);
    EXPECT_EQ(Wave.MaxEnemiesAtOnce, 100);
    EXPECT_EQ(Wave.WaveCompleteDelay, 0.f);
    EXPECT_EQ(Wave.WaveSpawnDelay, 0.f);
    EXPECT_EQ(Wave.TimesStarted, 0);
    EXPECT_FALSE(Wave.Started || Wave.Finished);
    EXPECT_EQ(Wave.WaveGenerator, nullptr);
    const FSpawnData Entry;
    EXPECT_EQ(Entry.SpawnPawn.GetRaw(), nullptr);
    EXPECT_EQ(Entry.Count, 0.f);

    const AEnemyWaveGenerator* Generator =
        static_cast<const AEnemyWaveGenerator*>(AEnemyWaveGenerator::StaticClass()->GetDefaultObject());
    EXPECT_EQ(Generator->SpawnRadius, 32.f);
    EXPECT_EQ(Generator->MoveDestinationRadius, 100.f);
    EXPECT_EQ(Generator->WaveListRepeatCount, 0);
    EXPECT_FALSE(Generator->ProgressMissionSequence);
    // The checks that follow dereference SpawnArea, so the test must end here if the component is
    // null.
    ASSERT_NE(Generator->SpawnArea, nullptr);
    // The component is named "SpawnRadius" although the property holding it is SpawnArea. The
    // float property SpawnRadius is a different thing with the same name.
    EXPECT_EQ(Generator->SpawnArea->GetFName(), FName(TEXT("SpawnRadius")));
    EXPECT_EQ(Generator->GetRootComponent(), Generator->SpawnArea);
    EXPECT_EQ(Generator->SpawnArea->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    // The sphere's radius is separate from the generator's SpawnRadius: on the default object one
    // is 40 and the other 32.
    EXPECT_EQ(Generator->SpawnArea->SphereRadius, 40.f);
    EXPECT_TRUE(Generator->PrimaryActorTick.bCanEverTick);
    EXPECT_TRUE(static_cast<const AEnemySpawner*>(AEnemySpawner::StaticClass()->GetDefaultObject())
                    ->PrimaryActorTick.bCanEverTick);
}
