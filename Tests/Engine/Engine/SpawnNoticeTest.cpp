// What a spawn tells besides its result: the world's actor-spawned handlers, the spawner's pre-initialisation
// call, and the words a script class carries about itself; and a game mode's end-of-play rules.
#include "Engine/MapRegistry.h"
#include "GameFramework/GameMode.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"
#include "UObject/ScriptClass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// Spawns a test actor whose begin play runs Hook (set before the spawn initialises it).
ATestActor* SpawnWith(UWorld* World, const char* Name, std::function<void(ATestActor*)> Hook)
{
    FActorSpawnParameters Params;
    Params.Name = FName(Name);
    Params.CustomPreSpawnInitalization = [Hook](AActor* Actor)
    {
        Note(Actor, "PreSpawnInitialization");
        static_cast<ATestActor*>(Actor)->OnBeginPlayHook = Hook;
    };
    return World->SpawnActor<ATestActor>(ATestActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Params);
}
} // namespace

// Each actor is told as its spawn returns it, after its begin play: what that begin play spawned is told first, and
// an actor destroyed in its own begin play is not told at all; a removed handler hears nothing more.
TEST(ActorSpawnedTest, TellsEachSpawnAfterItsBeginPlayAndNoneThatWentInIt)
{
    FTestWorld World;
    std::vector<std::string> Told;
    const FDelegateHandle Handle = World->AddOnActorSpawnedHandler(UWorld::FOnActorSpawned::FDelegate::CreateLambda(
        [&Told](AActor* Actor)
        {
            Told.push_back(Actor->GetName().ToUtf8() + (Actor->HasActorBegunPlay() ? "" : " (not begun)"));
            Note(Actor, "Told");
        }));
    Journal().clear();
    ATestActor* Parent =
        SpawnWith(World.Get(), "Parent", [](ATestActor* Self) { SpawnNamed<ATestActor>(Self->GetWorld(), "Child"); });
    ASSERT_NE(Parent, nullptr);
    EXPECT_THAT(Told, ElementsAre("Child", "Parent"));
    EXPECT_THAT(JournalOf("Parent."), ElementsAre("Parent.PreSpawnInitialization", "Parent.PostInitializeComponents",
                                                  "Parent.BeginPlay", "Parent.Told"));

    Told.clear();
    EXPECT_EQ(SpawnWith(World.Get(), "Gone", [](ATestActor* Self) { Self->Destroy(); }), nullptr);
    EXPECT_TRUE(Told.empty());

    World->RemoveOnActorSpawnedHandler(Handle);
    SpawnNamed<ATestActor>(World.Get(), "Unheard");
    EXPECT_TRUE(Told.empty());
}

// Before the world begins play a spawn is told at once, before its begin play; the pre-initialisation call comes
// for an actor its begin play destroys too, so the spawner can still tell what it made.
TEST(ActorSpawnedTest, PreSpawnInitializationComesEvenForAnActorThatGoesInItsBeginPlay)
{
    FTestWorld World;
    AActor* Made = nullptr;
    FActorSpawnParameters Params;
    Params.CustomPreSpawnInitalization = [&Made](AActor* Actor)
    {
        Made = Actor;
        EXPECT_FALSE(Actor->HasActorBegunPlay());
        static_cast<ATestActor*>(Actor)->OnBeginPlayHook = [](ATestActor* Self) { Self->Destroy(); };
    };
    EXPECT_EQ(
        World->SpawnActor<ATestActor>(ATestActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Params),
        nullptr);
    ASSERT_NE(Made, nullptr);
    EXPECT_TRUE(Made->IsActorBeingDestroyed() || Made->IsPendingKill());
    EXPECT_EQ(Made->GetClass(), ATestActor::StaticClass());

    FTestWorld Waiting(FTestWorld::FOptions{true, false});
    std::vector<std::string> Told;
    Waiting->AddOnActorSpawnedHandler(UWorld::FOnActorSpawned::FDelegate::CreateLambda(
        [&Told](AActor* Actor) { Told.push_back(Actor->HasActorBegunPlay() ? "begun" : "waiting"); }));
    SpawnNamed<ATestActor>(Waiting.Get(), "Early");
    EXPECT_THAT(Told, ElementsAre("waiting"));
}

// A script class carries its own words ("DisplayName"); a class that sets none has none, its parent's are not its.
TEST(ClassMetaDataTest, AScriptClassKeepsTheWordsItWasBuiltWith)
{
    UClass* Lamp = FScriptClassBuilder(TEXT("BP_MetaLamp"), ATestActor::StaticClass())
                       .MetaData(TEXT("DisplayName"), TEXT("lamp"))
                       .Build();
    UClass* Plain = FScriptClassBuilder(TEXT("BP_MetaPlainLamp"), Lamp).Build();
    const FName DisplayName(TEXT("DisplayName"));
    ASSERT_NE(Lamp->FindMetaData(DisplayName), nullptr);
    EXPECT_EQ(*Lamp->FindMetaData(DisplayName), TEXT("lamp"));
    EXPECT_EQ(Lamp->FindMetaData(FName(TEXT("Tooltip"))), nullptr);
    EXPECT_EQ(Plain->FindMetaData(DisplayName), nullptr);
    EXPECT_EQ(ATestActor::StaticClass()->FindMetaData(DisplayName), nullptr);
}

// The engine's game mode never ends play; a game mode's class says when it is over, and how.
TEST(GameModeEndTest, ReadyToEndMatchIsTheClassesRule)
{
    FTestWorld World;
    AGameMode* Plain = World.Spawn<AGameMode>();
    ASSERT_NE(Plain, nullptr);
    EXPECT_FALSE(Plain->ReadyToEndMatch());
    EXPECT_TRUE(Plain->MatchOutcome.IsEmpty());

    UClass* Timed = FScriptClassBuilder(TEXT("BP_TimedGameMode"), AGameMode::StaticClass())
                        .Override(TEXT("ReadyToEndMatch"),
                                  [](AGameMode* Self) -> bool
                                  {
                                      if (Self->GetWorld()->GetTimeSeconds() < 1.f)
                                          return false;
                                      Self->MatchOutcome = TEXT("time is called");
                                      return true;
                                  })
                        .Build();
    AGameMode* Rules = World.Spawn<AGameMode>(Timed);
    ASSERT_NE(Rules, nullptr);
    EXPECT_FALSE(Rules->ReadyToEndMatch());
    World.TickFor(1.1f);
    EXPECT_TRUE(Rules->ReadyToEndMatch());
    EXPECT_EQ(Rules->MatchOutcome, TEXT("time is called"));
}

// A map seats one player by default unless its definition says how many.
TEST(MapDefinitionTest, AMapSeatsOnePlayerUnlessItSaysOtherwise)
{
    FMapDefinition Map;
    EXPECT_EQ(Map.DefaultPlayers, 1);
    FMapRegistry::Register({FName(TEXT("SpawnNoticeParty")), TEXT("a party map"), [](UWorld*) {}, FString(), 3});
    const FMapDefinition* Registered = FMapRegistry::Find(FName(TEXT("SpawnNoticeParty")));
    ASSERT_NE(Registered, nullptr);
    EXPECT_EQ(Registered->DefaultPlayers, 3);
}
