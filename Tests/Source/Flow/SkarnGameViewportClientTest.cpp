// The game's viewport client: the layout is the forced one whatever the number of players and the project's
// settings, players follow it as they come and go and from frame to frame; focus changes pause and resume all audio
// through the game's game instance, and post nothing with a game instance of another class.
#include "Flow/SkarnGameViewportClient.h"
#include "AkAudioDevice.h"
#include "Engine/LocalPlayer.h"
#include "Flow/SkarnGameInstance.h"
#include "GameMapsSettings.h"
#include "Support/LogReaders.h"
#include "Support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class SkarnGameViewportClientTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GEngine->bCollectGarbageEveryFrame = true;
        Instance = Cast<USkarnGameInstance>(GEngine->GetGameInstance());
        ASSERT_NE(Instance, nullptr) << "the project names the game's game instance";
        Viewport = Cast<USkarnGameViewportClient>(GEngine->CreateGameViewport());
        ASSERT_NE(Viewport, nullptr) << "the project names the game's viewport client";
        TestLogs::ClearAll();
    }

    void SetPlayerCount(int32 Count)
    {
        while (Instance->GetNumLocalPlayers() > Count)
            Instance->RemoveLocalPlayer(Instance->GetLocalPlayers().Last());
        FString Error;
        for (int32 Id = 0; Instance->GetNumLocalPlayers() < Count; ++Id)
            if (!Instance->FindLocalPlayerFromControllerId(Id))
            {
                ASSERT_NE(Instance->CreateLocalPlayer(Id, Error, true), nullptr) << Error.ToUtf8();
            }
    }
    // Which local players, in the instance's order, have a view.
    std::vector<bool> Shown() const
    {
        std::vector<bool> Out;
        FIntRect Rect;
        for (const ULocalPlayer* Player : Instance->GetLocalPlayers())
            Out.push_back(Viewport->GetPlayerViewRect(Player, Rect));
        return Out;
    }

    FTestWorld World;
    USkarnGameInstance* Instance = nullptr;
    USkarnGameViewportClient* Viewport = nullptr;
};

std::vector<std::string> PostedEvents()
{
    std::vector<std::string> Out;
    for (const FAkSoundCall& Call : FAkAudioDevice::GetCallLog())
        Out.push_back(Call.EventName.ToUtf8());
    return Out;
}
} // namespace

static void PrintTo(const FIntRect& R, std::ostream* Os)
{
    *Os << "(" << R.Min.X << "," << R.Min.Y << ")-(" << R.Max.X << "," << R.Max.Y << ")";
}

TEST_F(SkarnGameViewportClientTest, ANewClientShowsOnlyTheFirstPlayerUntilTheLobbyForcesTheSplit)
{
    EXPECT_EQ(Viewport->ForcedSplitscreenType, ESplitScreenType::None);
    EXPECT_TRUE(Viewport->GetClass()->HasAnyClassFlags(CLASS_Transient));
    SetPlayerCount(4);
    EXPECT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), ESplitScreenType::None);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    FIntRect Rect;
    ASSERT_TRUE(Viewport->GetPlayerViewRect(Instance->GetLocalPlayers()[0], Rect));
    EXPECT_EQ(Rect, FIntRect(0, 0, 1920, 1080)) << "over the whole screen";

    // The lobby's switch: the active layout changes at once, the views with the next frame.
    Viewport->ForcedSplitscreenType = ESplitScreenType::FourPlayer;
    Viewport->UpdateActiveSplitscreenType();
    EXPECT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), ESplitScreenType::FourPlayer);
    World.Tick();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));
    ASSERT_TRUE(Viewport->GetPlayerViewRect(Instance->GetLocalPlayers()[3], Rect));
    EXPECT_EQ(Rect, FIntRect(960, 540, 1920, 1080));

    // And back.
    Viewport->ForcedSplitscreenType = ESplitScreenType::None;
    Viewport->UpdateActiveSplitscreenType();
    World.Tick();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(SkarnGameViewportClientTest, TheForcedLayoutHoldsForOneToFourPlayersWhateverTheProjectsSettings)
{
    // The engine's rule would split for two and three players by these; the game's client never reads them.
    FGameMapsSettings::Get().bUseSplitscreen = true;
    FGameMapsSettings::Get().ThreePlayerSplitscreenLayout = EThreePlayerSplitScreenType::FavorBottom;
    const FIntRect Quarters[] = {FIntRect(0, 0, 960, 540), FIntRect(960, 0, 1920, 540), FIntRect(0, 540, 960, 1080),
                                 FIntRect(960, 540, 1920, 1080)};
    for (const ESplitScreenType::Type Forced : {ESplitScreenType::None, ESplitScreenType::FourPlayer})
    {
        Viewport->ForcedSplitscreenType = Forced;
        Viewport->UpdateActiveSplitscreenType();
        World.Tick();
        // Up from one player to four, then down again: each add and remove lays the views out.
        for (const int32 Count : {1, 2, 3, 4, 3, 2, 1})
        {
            SCOPED_TRACE(testing::Message() << "forced " << static_cast<int>(Forced) << ", players " << Count);
            SetPlayerCount(Count);
            EXPECT_EQ(Viewport->GetCurrentSplitscreenConfiguration(), Forced);
            const TArray<ULocalPlayer*>& Players = Instance->GetLocalPlayers();
            for (int32 i = 0; i < Players.Num(); ++i)
            {
                FIntRect Rect;
                const bool bShown = Viewport->GetPlayerViewRect(Players[i], Rect);
                if (Forced == ESplitScreenType::None)
                {
                    EXPECT_EQ(bShown, i == 0) << "player " << i;
                    if (bShown)
                    {
                        EXPECT_EQ(Rect, FIntRect(0, 0, 1920, 1080));
                    }
                }
                else
                {
                    // Quarters without a player stay empty; the others are the players' in order.
                    ASSERT_TRUE(bShown) << "player " << i;
                    EXPECT_EQ(Rect, Quarters[i]) << "player " << i;
                }
            }
        }
    }
}

TEST_F(SkarnGameViewportClientTest, FocusChangesPauseAndResumeAllAudioOnceEach)
{
    Viewport->LostFocus(Viewport->GetGameViewport());
    EXPECT_FALSE(Viewport->HasFocus()) << "the engine's handling runs too";
    EXPECT_THAT(PostedEvents(), ElementsAre("Pause_All_Sound"));
    Viewport->ReceivedFocus(Viewport->GetGameViewport());
    EXPECT_TRUE(Viewport->HasFocus());
    EXPECT_THAT(PostedEvents(), ElementsAre("Pause_All_Sound", "Resume_All_Sound"));

    // Nothing counts them: each change posts again, in the client's world.
    TestLogs::ClearAll();
    Viewport->LostFocus(Viewport->GetGameViewport());
    Viewport->LostFocus(Viewport->GetGameViewport());
    EXPECT_THAT(PostedEvents(), ElementsAre("Pause_All_Sound", "Pause_All_Sound"));
    for (const FAkSoundCall& Call : FAkAudioDevice::GetCallLog())
        EXPECT_EQ(Call.Type, EAkCallType::PostEventAtLocation);

    // Without a world there is nowhere to post, and the flag is still recorded.
    TestLogs::ClearAll();
    World->DestroyWorld();
    Viewport->ReceivedFocus(Viewport->GetGameViewport());
    EXPECT_TRUE(Viewport->HasFocus());
    EXPECT_THAT(PostedEvents(), IsEmpty());
}

TEST_F(SkarnGameViewportClientTest, WithAGameInstanceOfAnotherClassFocusChangesPostNothing)
{
    UGameInstance* Plain = NewObject<UGameInstance>(GEngine);
    auto* Other = NewObject<USkarnGameViewportClient>(GEngine);
    Other->Init(Plain);
    ASSERT_EQ(Other->GetWorld(), World.Get()) << "the same world, so only the class decides";
    Other->LostFocus(Other->GetGameViewport());
    EXPECT_FALSE(Other->HasFocus());
    Other->ReceivedFocus(Other->GetGameViewport());
    EXPECT_TRUE(Other->HasFocus());
    EXPECT_THAT(PostedEvents(), IsEmpty());
}

TEST_F(SkarnGameViewportClientTest, TheForcedLayoutOutlivesWorldsAndCollections)
{
    Viewport->ForcedSplitscreenType = ESplitScreenType::FourPlayer;
    SetPlayerCount(2);
    World->DestroyWorld();
    CollectGarbage();
    FTestWorld Next;
    Next.Tick();
    EXPECT_EQ(GEngine->GameViewport, Viewport);
    EXPECT_EQ(Next->GetGameViewport(), Viewport);
    EXPECT_EQ(Viewport->ForcedSplitscreenType, ESplitScreenType::FourPlayer) << "the lobby's last choice stays";
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));
}
