// Level1's sound triggers in the frame loop with garbage collected every frame: the gate's horn sounds once, for the
// first hero through; the bridge switches the music on its speaker for every hero who crosses onto it; the keep's
// door sets the area's state; and enemies set off none of them.
#include "AkAudioDevice.h"
#include "Combatants/Characters/BasicEnemy.h"
#include "Combatants/Characters/BasicPlayer.h"
#include "Combatants/Waves/EnemyWaveGenerator.h"
#include "Drivers/BotPilot.h"
#include "Enemies/Enemies.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "Level1Sound.h"
#include "Support/Game/ContentMap.h"
#include "Support/LogReaders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using namespace SkarnholdContent::Level1Sound;

class Level1SoundScenarioTest : public ContentMapFixture
{
protected:
    void SetUp() override
    {
        ContentMapFixture::SetUp();
        ASSERT_NE(LoadMap(TEXT("Level1"), 2, 1), nullptr);
        StopEveryCinematic(World);
        HoldTheWaves(World);
        UnseatTheBots(World);
        Tick();
    }
    ABasicPlayer* Hero(const TCHAR* Name) const
    {
        for (TActorIterator<ABasicPlayer> It(World); It; ++It)
            if (It->GetName() == Name)
                return *It;
        return nullptr;
    }
    // Walks the actor from one side of a trigger at X to the other, a frame a step, and gives what reached the sound
    // engine meanwhile, each audio component by its owner alone.
    std::vector<std::string> Cross(AActor* Walker, float X, float Y = 0.f)
    {
        FAkAudioDevice::ClearCallLog();
        for (float Step = X - 150.f; Step <= X + 150.f; Step += 50.f)
        {
            Walker->SetActorLocation(FVector(Step, Y, 90.f));
            Tick();
        }
        std::vector<std::string> Calls;
        for (std::string Call : TestLogs::SoundCalls())
        {
            const size_t Component = Call.find(".AkComponent_");
            if (Component != std::string::npos)
                Call.erase(Component);
            Calls.push_back(Call);
        }
        return Calls;
    }
};

TEST_F(Level1SoundScenarioTest, TheMusicStartsWithTheLevelOnItsSpeaker)
{
    AActor* Music = nullptr;
    for (TActorIterator<AActor> It(World); It; ++It)
        if (It->GetName() == TEXT("Music"))
            Music = *It;
    ASSERT_NE(Music, nullptr);
    // Held by the audio component the music was posted on.
    bool bPosted = false;
    for (const FAkSoundCall& Call : FAkAudioDevice::GetCallLog())
        bPosted |= Call.EventName == MusicEvent && Call.GameObject.StartsWith(TEXT("Music."));
    EXPECT_TRUE(bPosted);
}

TEST_F(Level1SoundScenarioTest, TheGatesHornSoundsOnceForTheFirstHeroThrough)
{
    ABasicPlayer* Princess = Hero(TEXT("Princess"));
    ABasicPlayer* Knight = Hero(TEXT("Knight"));
    ASSERT_TRUE(Princess && Knight);
    EXPECT_THAT(Cross(Princess, 150.f), ElementsAre("PostEvent Play_Gate_Horn on GateHorn"));
    EXPECT_THAT(Cross(Knight, 150.f, 200.f), IsEmpty()) << "sounded once";
    EXPECT_THAT(Cross(Princess, 150.f), IsEmpty());
}

TEST_F(Level1SoundScenarioTest, EveryHeroCrossingOntoTheBridgeSwitchesTheMusic)
{
    const std::string Switched = "SetSwitch Level1_Music=Bridge on Music";
    for (const TCHAR* Name : {TEXT("Princess"), TEXT("Knight"), TEXT("Princess")})
    {
        SCOPED_TRACE(FString(Name).ToUtf8());
        ABasicPlayer* Walker = Hero(Name);
        ASSERT_NE(Walker, nullptr);
        EXPECT_THAT(Cross(Walker, 2480.f), ElementsAre(Switched));
        Walker->SetActorLocation(FVector(2000.f, 0.f, 90.f));
        Tick();
    }
}

TEST_F(Level1SoundScenarioTest, TheKeepsDoorSetsTheAreasState)
{
    ABasicPlayer* Knight = Hero(TEXT("Knight"));
    ASSERT_NE(Knight, nullptr);
    EXPECT_THAT(Cross(Knight, 3150.f), ElementsAre("SetState Level1_Area=Keep"));
}

TEST_F(Level1SoundScenarioTest, EnemiesSetOffNoTrigger)
{
    ABasicEnemy* Porc = World->SpawnActor<ABasicEnemy>(SkarnholdContent::EnemyClass(EEnemyTypes::ET_Porc),
                                                       FVector(0.f, 400.f, 90.f), FRotator::ZeroRotator);
    ASSERT_NE(Porc, nullptr);
    for (float X : {150.f, 2480.f, 3150.f})
    {
        SCOPED_TRACE(X);
        EXPECT_THAT(Cross(Porc, X), IsEmpty());
    }
    // The horn is still there for the first hero.
    EXPECT_THAT(Cross(Hero(TEXT("Knight")), 150.f), ElementsAre("PostEvent Play_Gate_Horn on GateHorn"));
}
} // namespace
