// Blackboard values by key name: each type reads back what was written, and a missing key or a value of the
// wrong type writes nothing and reads as zero.
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "GameFramework/Pawn.h"
#include "Support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Makes an asset with one key for each value type, and a second object key without a class. Ids
// follow the order of adding, from Target at 0 to Stage at 7, and tests compare against them, so a
// new key belongs at the end.
UBlackboardData* MakeAsset()
{
    UBlackboardData* Asset = NewObject<UBlackboardData>(nullptr, nullptr, FName(TEXT("BB_Test")));
    Asset->AddObjectKey(TEXT("Target"), APawn::StaticClass());
    Asset->AddObjectKey(TEXT("Anything"));
    Asset->AddFloatKey(TEXT("Distance"));
    Asset->AddBoolKey(TEXT("Active"));
    Asset->AddVectorKey(TEXT("Goal"));
    Asset->AddNameKey(TEXT("Mood"));
    Asset->AddIntKey(TEXT("Count"));
    Asset->AddEnumKey(TEXT("Stage"));
    return Asset;
}

// Every key written with a value of its own type, in the asset's order.
void WriteAll(UBlackboardComponent* Board, UObject* Pawn)
{
    // The values written here all differ from the zero of their type, so a cleared key, a failed
    // write and an untouched key can be told apart.
    Board->SetValueAsObject(TEXT("Target"), Pawn);
    Board->SetValueAsObject(TEXT("Anything"), Pawn);
    Board->SetValueAsFloat(TEXT("Distance"), 12.5f);
    Board->SetValueAsBool(TEXT("Active"), true);
    Board->SetValueAsVector(TEXT("Goal"), FVector(1, 2, 3));
    Board->SetValueAsName(TEXT("Mood"), TEXT("Angry"));
    Board->SetValueAsInt(TEXT("Count"), -7);
    Board->SetValueAsEnum(TEXT("Stage"), 3);
}
} // namespace

TEST(BlackboardDataTest, KeysAreUniqueNamedAndInOrder)
{
    // No test world is made here, so the object system has to be started before the asset.
    InitUObject();
    UBlackboardData* Asset = MakeAsset();
    EXPECT_EQ(Asset->GetNumKeys(), 8);
    EXPECT_EQ(Asset->GetKeyID(TEXT("Target")), 0);
    EXPECT_EQ(Asset->GetKeyID(TEXT("stage")), 7) << "names ignore case";
    EXPECT_EQ(Asset->GetKeyID(TEXT("Missing")), INDEX_NONE);
    // The name alone decides: a float key is refused although the existing Target is an object
    // key.
    EXPECT_FALSE(Asset->AddFloatKey(TEXT("Target"))) << "a taken name";
    EXPECT_FALSE(Asset->AddBoolKey(NAME_None));
    // The two refused keys have not taken an id.
    EXPECT_EQ(Asset->GetNumKeys(), 8);
    EXPECT_EQ(Asset->GetKey(0)->BaseClass, APawn::StaticClass());
    // Ids run from 0 to 7, so 8 is the first one past the end and gives null.
    EXPECT_EQ(Asset->GetKey(8), nullptr);
}

TEST(BlackboardComponentTest, EachTypeReadsBackWhatWasWrittenAndClears)
{
    FTestWorld World;
    AActor* Owner = World.Spawn<AActor>();
    APawn* Pawn = World.Spawn<APawn>();
    UBlackboardComponent* Board = NewObject<UBlackboardComponent>(Owner);
    // The test stops here on failure, since without an asset the reads below would all give zero.
    ASSERT_TRUE(Board->InitializeBlackboard(*MakeAsset()));
    WriteAll(Board, Pawn);
    EXPECT_EQ(Board->GetValueAsObject(TEXT("Target")), Pawn);
    EXPECT_EQ(Board->GetValueAsObject(TEXT("Anything")), Pawn);
    EXPECT_EQ(Board->GetValueAsFloat(TEXT("Distance")), 12.5f);
    EXPECT_TRUE(Board->GetValueAsBool(TEXT("Active")));
    EXPECT_EQ(Board->GetValueAsVector(TEXT("Goal")), FVector(1, 2, 3));
    EXPECT_EQ(Board->GetValueAsName(TEXT("Mood")), FName(TEXT("Angry")));
    EXPECT_EQ(Board->GetValueAsInt(TEXT("Count")), -7);
    EXPECT_EQ(Board->GetValueAsEnum(TEXT("Stage")), 3);

    // Missing is in the list to show that clearing an unknown key does no harm to the others.
    for (const TCHAR* Key : {TEXT("Target"), TEXT("Anything"), TEXT("Distance"), TEXT("Active"), TEXT("Goal"),
                             TEXT("Mood"), TEXT("Count"), TEXT("Stage"), TEXT("Missing")})
        Board->ClearValue(Key);
    EXPECT_EQ(Board->GetValueAsObject(TEXT("Target")), nullptr);
    EXPECT_EQ(Board->GetValueAsObject(TEXT("Anything")), nullptr);
    EXPECT_EQ(Board->GetValueAsFloat(TEXT("Distance")), 0.f);
    EXPECT_FALSE(Board->GetValueAsBool(TEXT("Active")));
    EXPECT_EQ(Board->GetValueAsVector(TEXT("Goal")), FVector::ZeroVector);
    EXPECT_EQ(Board->GetValueAsName(TEXT("Mood")), NAME_None);
    EXPECT_EQ(Board->GetValueAsInt(TEXT("Count")), 0);
    EXPECT_EQ(Board->GetValueAsEnum(TEXT("Stage")), 0);
}

TEST(BlackboardComponentTest, MissingKeysAndWrongTypesWriteNothingAndReadZero)
{
    FTestWorld World;
    AActor* Owner = World.Spawn<AActor>();
    APawn* Pawn = World.Spawn<APawn>();
    UBlackboardComponent* Board = NewObject<UBlackboardComponent>(Owner);
    Board->InitializeBlackboard(*MakeAsset());
    WriteAll(Board, Pawn);

    // Every write here names a missing key or a key of another type, so nothing may change.
    struct FCase
    {
        const char* What;
        std::function<void()> Write;
    };
    // The lambdas refer to the test's local variables, so they may only run inside this test. The
    // values differ from what is stored, or a write that got through would go unnoticed: false in
    // Count, for example, would replace -7.
    const FCase Cases[] = {
        {"object into a float key", [&] { Board->SetValueAsObject(TEXT("Distance"), Pawn); }},
        {"object of another class than the key's", [&] { Board->SetValueAsObject(TEXT("Target"), Owner); }},
        {"float into a bool key", [&] { Board->SetValueAsFloat(TEXT("Active"), 99.f); }},
        {"bool into an int key", [&] { Board->SetValueAsBool(TEXT("Count"), false); }},
        {"vector into a name key", [&] { Board->SetValueAsVector(TEXT("Mood"), FVector(9, 9, 9)); }},
        {"name into an object key", [&] { Board->SetValueAsName(TEXT("Target"), TEXT("Calm")); }},
        {"int into an enum key", [&] { Board->SetValueAsInt(TEXT("Stage"), 1); }},
        {"enum into an int key", [&] { Board->SetValueAsEnum(TEXT("Count"), 1); }},
        {"float into a vector key", [&] { Board->SetValueAsFloat(TEXT("Goal"), 1.f); }},
        {"a missing key", [&] { Board->SetValueAsFloat(TEXT("Nowhere"), 1.f); }},
        {"no key at all", [&] { Board->SetValueAsInt(NAME_None, 1); }},
        {"clearing a missing key", [&] { Board->ClearValue(TEXT("Nowhere")); }},
    };
    // The board is not written afresh between cases. A write that gets through therefore also
    // fails the cases after it, and the first one reported is the cause.
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        Case.Write();
        // Guards against two cases: Owner is a plain actor and Target only takes pawns, and a name
        // must not overwrite the object.
        EXPECT_EQ(Board->GetValueAsObject(TEXT("Target")), Pawn);
        EXPECT_EQ(Board->GetValueAsFloat(TEXT("Distance")), 12.5f);
        EXPECT_TRUE(Board->GetValueAsBool(TEXT("Active")));
        EXPECT_EQ(Board->GetValueAsVector(TEXT("Goal")), FVector(1, 2, 3));
        EXPECT_EQ(Board->GetValueAsName(TEXT("Mood")), FName(TEXT("Angry")));
        EXPECT_EQ(Board->GetValueAsInt(TEXT("Count")), -7);
        EXPECT_EQ(Board->GetValueAsEnum(TEXT("Stage")), 3);
    }

    // Reading a key as another type gives that type's zero.
    EXPECT_EQ(Board->GetValueAsObject(TEXT("Distance")), nullptr);
    // Count holds -7; a conversion would have given -7.0.
    EXPECT_EQ(Board->GetValueAsFloat(TEXT("Count")), 0.f);
    // Distance holds 12.5, which would be true if numbers were converted.
    EXPECT_FALSE(Board->GetValueAsBool(TEXT("Distance")));
    EXPECT_EQ(Board->GetValueAsVector(TEXT("Target")), FVector::ZeroVector);
    EXPECT_EQ(Board->GetValueAsName(TEXT("Active")), NAME_None);
    // Stage holds 3. Enum and integer keys are kept apart in both directions.
    EXPECT_EQ(Board->GetValueAsInt(TEXT("Stage")), 0);
    EXPECT_EQ(Board->GetValueAsEnum(TEXT("Count")), 0);
    EXPECT_EQ(Board->GetValueAsFloat(TEXT("Nowhere")), 0.f);
}

TEST(BlackboardComponentTest, WithoutAnAssetEverythingReadsZero)
{
    FTestWorld World;
    // InitializeBlackboard is not called, so there are no keys to find and writes have nowhere to
    // go.
    UBlackboardComponent* Board = NewObject<UBlackboardComponent>(World.Spawn<AActor>());
    EXPECT_FALSE(Board->HasValidAsset());
    Board->SetValueAsFloat(TEXT("Distance"), 3.f);
    Board->ClearValue(TEXT("Distance"));
    EXPECT_EQ(Board->GetValueAsFloat(TEXT("Distance")), 0.f);
    EXPECT_EQ(Board->GetKeyID(TEXT("Distance")), INDEX_NONE);
    // With the asset of the other tests id 0 is Target; here even the first id has no name.
    EXPECT_EQ(Board->GetKeyName(0), NAME_None);
}

TEST(BlackboardComponentTest, ObjectValuesAreHeldWeakly)
{
    FTestWorld World;
    AActor* Owner = World.Spawn<AActor>();
    UBlackboardComponent* Board = NewObject<UBlackboardComponent>(Owner);
    Board->RegisterComponent();
    Board->InitializeBlackboard(*MakeAsset());
    APawn* Pawn = World.Spawn<APawn>();
    Board->SetValueAsObject(TEXT("Anything"), Pawn);
    // The actor is destroyed but not yet collected, so the check that follows reads it while the
    // object may still be in memory.
    Pawn->Destroy();
    EXPECT_EQ(Board->GetValueAsObject(TEXT("Anything")), nullptr) << "a destroyed actor reads as none at once";
    // After the collection the stored reference must still read as none and not as a pointer to
    // freed memory.
    World.Tick();
    World.CollectGarbage();
    EXPECT_EQ(Board->GetValueAsObject(TEXT("Anything")), nullptr);
    // The asset was made inside the call that set it and this test keeps no pointer to it, so only
    // the component can have held it through the collection.
    EXPECT_TRUE(Board->HasValidAsset()) << "the component keeps its asset alive";
    // Distance was the third key added, so its id is 2. Reading its name shows that the asset's
    // content can still be used.
    EXPECT_EQ(Board->GetKeyName(2), FName(TEXT("Distance")));
}
