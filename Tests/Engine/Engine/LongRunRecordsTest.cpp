// A long run with output every frame: every record log of the engine stays within its capacity, keeps the newest
// entries and counts what it dropped; a reader that drains the sound log each frame keeps it at one frame's worth.
#include "AkAudioDevice.h"
#include "AkGameplayStatics.h"
#include "DrawDebugHelpers.h"
#include "Engine/WorldRecords.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Particles/ParticleSystem.h"
#include "Support/LogReaders.h"
#include "Support/TestWorld.h"
#include "Support/WorldTestTypes.h"

#include <gtest/gtest.h>

namespace
{
// A thousand frames more than the default capacity, so a log of that capacity which takes one
// entry a frame has to drop some before the run ends.
constexpr int32 Frames = TRecordLog<int32>::DefaultCapacity + 1000;

// Recorded is the number of entries put into the log since it was last cleared, so a log filled by
// other code too can't be checked with it.
template <typename T> void ExpectBounded(const char* Name, const TRecordLog<T>& Log, int64 Recorded)
{
    SCOPED_TRACE(Name);
    EXPECT_LE(Log.Num(), Log.GetCapacity());
    // The lower bound leaves a log room to drop old entries in batches: with a capacity of 1000,
    // anything from 750 to 1000 entries passes.
    EXPECT_GE(Log.Num(), Log.GetCapacity() * 3 / 4) << "the newest are kept";
    EXPECT_EQ(Log.GetDroppedCount() + Log.Num(), Recorded) << "every entry is kept or counted";
}
} // namespace

TEST(LongRunRecordsTest, EveryLogStaysBoundedOverALongRun)
{
    FTestWorld World;
    // The sound and material logs are static and outlive a world. Entries left by an earlier test
    // would break the exact totals checked after the loop.
    TestLogs::ClearAll();
    ATestShapeActor* Body = World->SpawnActor<ATestShapeActor>();
    UParticleSystem* Sparkle = NewObject<UParticleSystem>(nullptr, nullptr, FName(TEXT("P_Sparkle")));
    UMaterialInstanceDynamic* Material = UMaterialInstanceDynamic::Create(NewObject<UMaterial>(), Body);
    ASSERT_NE(Material, nullptr);
    // Held by nothing reflected, and the run is long enough for the world to collect garbage.
    Sparkle->AddToRoot();
    Material->AddToRoot();
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        UAkGameplayStatics::PostEventByName(TEXT("Play_Step"), Body);
        // Key -1 adds a new message instead of replacing one, and the huge display time keeps
        // messages from expiring, so just the bound can hold the shown list down.
        GEngine->AddOnScreenDebugMessage(-1, 1e9f, FColor::Red, TEXT("still here"));
        // The frame number serves as the value, so the last entry shows whether the newest write
        // was kept.
        Material->SetScalarParameterValue(FName(TEXT("Glow")), static_cast<float>(Frame));
        DrawDebugLine(World.Get(), FVector::ZeroVector, FVector(Frame, 0, 0), FColor::Green, true);
        UGameplayStatics::SpawnEmitterAtLocation(Body, Sparkle, FVector::ZeroVector, FRotator::ZeroRotator, true);
        Body->Sphere->AddImpulse(FVector(1, 0, 0));
        World.Tick();
    }
    // The first post also makes the actor's audio component.
    const TRecordLog<FAkSoundCall>& Sounds = FAkAudioDevice::GetCallLog();
    // The total of sound calls isn't exactly Frames, so this log gets looser checks than
    // ExpectBounded makes.
    EXPECT_LE(Sounds.Num(), Sounds.GetCapacity());
    EXPECT_GT(Sounds.GetDroppedCount(), 0);
    EXPECT_EQ(Sounds.Last().EventName, FString(TEXT("Play_Step")));
    ExpectBounded("messages", GEngine->GetMessageLog(), Frames);
    EXPECT_LE(GEngine->GetShownMessages().Num(), GEngine->GetMessageLog().GetCapacity());
    ExpectBounded("material writes", UMaterialInstanceDynamic::GetWriteLog(), Frames);
    EXPECT_EQ(UMaterialInstanceDynamic::GetWriteLog().Last().Value, static_cast<float>(Frames - 1));
    ExpectBounded("debug draws", World->GetDebugDrawLog(), Frames);
    EXPECT_EQ(World->GetDebugDrawLog().Last().End.X, static_cast<float>(Frames - 1));
    ExpectBounded("emitters", World->GetEmitterLog(), Frames);
    ExpectBounded("physics", World->GetPhysicsLog(), Frames);
}

TEST(LongRunRecordsTest, AReaderThatDrainsTheSoundLogEachFrameKeepsItAtOneFrame)
{
    FTestWorld World;
    ATestShapeActor* Body = World->SpawnActor<ATestShapeActor>();
    FAkAudioDevice::ClearCallLog();
    int32 Posted = 0;
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        UAkGameplayStatics::PostEventByName(TEXT("Play_Step"), Body);
        World.Tick();
        // Other kinds of call reach this log as well, so just the posts are counted.
        for (const FAkSoundCall& Call : FAkAudioDevice::DrainCallLog())
            if (Call.Type == EAkCallType::PostEvent)
                ++Posted;
        // An assertion, so a failing drain ends the test at its first frame instead of reporting
        // thousands of times.
        ASSERT_TRUE(FAkAudioDevice::GetCallLog().IsEmpty());
    }
    EXPECT_EQ(Posted, Frames) << "nothing is lost to the bound";
    EXPECT_EQ(FAkAudioDevice::GetCallLog().GetDroppedCount(), 0);
}
