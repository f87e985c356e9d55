// Level1's dialog in the frame loop with garbage collected every frame: the bots walk the party to the bridge, where
// a bubble comes up over the hero that walked in, follows it, and goes once its line's time is up; the play account
// tells each bubble and its going.
#include "Combatants/Characters/BasicPlayer.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Engine/Engine.h"
#include "EngineUtils.h"
#include "Flow/CinematicInfo.h"
#include "Flow/DialogZone.h"
#include "GameFramework/PlayerController.h"
#include "PlayCommand.h"
#include "Support/Game/ContentMap.h"

#include <gtest/gtest.h>

namespace
{
class Level1DialogScenarioTest : public ContentMapFixture
{
protected:
    void SetUp() override
    {
        ContentMapFixture::SetUp();
        GEngine->CreateGameViewport();
        ASSERT_NE(LoadMap(TEXT("Level1"), 2, 3), nullptr);
        for (TActorIterator<ADialogZone> It(World); It; ++It)
            if (It->GetName() == TEXT("BridgeDialog"))
                Bridge = *It;
        ASSERT_NE(Bridge, nullptr);
    }

    ADialogZone* Bridge = nullptr;
};
} // namespace

TEST_F(Level1DialogScenarioTest, OnTheBridgeABubbleComesUpOverItsSpeakerFollowsItAndGoesWhenItsTimeIsUp)
{
    int32 Frames = 0;
    for (; !Bridge->GetCurrentChatBubble() && Frames < 60 * 120; ++Frames)
        Tick();
    UChatBubble* Bubble = Bridge->GetCurrentChatBubble();
    ASSERT_NE(Bubble, nullptr) << "the party never reached the bridge";
    const TWeakObjectPtr<UChatBubble> Weak(Bubble);
    ABasicPlayer* Speaker = Cast<ABasicPlayer>(Bubble->ActorToFollow);
    ASSERT_NE(Speaker, nullptr);
    EXPECT_GT(Speaker->GetActorLocation().X, 2300.f) << "it came up as the hero walked onto the bridge";
    EXPECT_TRUE(Bubble->IsInViewport());
    const float Time = Bubble->LifetimeMax;
    EXPECT_GT(Time, 0.f);
    // Above the speaker's head: centred over it, its foot on the point the speaker stands at.
    EXPECT_LT(Bubble->ScreenOffset.Y, 0.f);
    EXPECT_FLOAT_EQ(Bubble->ScreenOffset.Y, -Bubble->GetDesiredSizeInViewport().Y);

    APlayerController* First = World->GetFirstPlayerController();
    int32 FramesUp = 0;
    int32 FramesMoved = 0;
    FVector2D Last = Bubble->GetPositionInViewport();
    while (Weak.IsValid() && Weak->IsInViewport() && FramesUp < 600)
    {
        Tick();
        ++FramesUp;
        if (!Weak.IsValid() || !Weak->IsInViewport())
            break;
        ASSERT_EQ(Bubble->ActorToFollow, Speaker);
        FVector2D OnScreen;
        if (First->ProjectWorldLocationToScreen(Speaker->GetActorLocation(), OnScreen))
        {
            EXPECT_NEAR(Bubble->GetPositionInViewport().X, OnScreen.X + Bubble->ScreenOffset.X, 0.5f) << FramesUp;
            EXPECT_NEAR(Bubble->GetPositionInViewport().Y, OnScreen.Y + Bubble->ScreenOffset.Y, 0.5f) << FramesUp;
        }
        FramesMoved += Bubble->GetPositionInViewport() != Last ? 1 : 0;
        Last = Bubble->GetPositionInViewport();
        const auto* Line = Cast<UTextBlock>(Bubble->GetWidgetFromName(FName(TEXT("Line"))));
        ASSERT_NE(Line, nullptr);
        EXPECT_EQ(Line->GetText().ToString(), Bubble->BubbleText.ToString());
        EXPECT_FALSE(Line->GetText().IsEmpty());
        // The hero's cinematic info names the speaker and gives its portrait.
        const UCinematicInfo* Info = Speaker->FindComponentByClass<UCinematicInfo>();
        ASSERT_NE(Info, nullptr);
        const auto* Name = Cast<UTextBlock>(Bubble->GetWidgetFromName(FName(TEXT("Name"))));
        ASSERT_NE(Name, nullptr);
        EXPECT_EQ(Name->GetText().ToString(), Info->Name.ToString());
        EXPECT_FALSE(Name->GetText().IsEmpty());
        const auto* Portrait = Cast<UImage>(Bubble->GetWidgetFromName(FName(TEXT("Portrait"))));
        ASSERT_NE(Portrait, nullptr);
        EXPECT_EQ(Portrait->GetTexture(), Info->Portrait);
        // One bubble per zone at a time.
        EXPECT_EQ(Bridge->GetCurrentChatBubble(), Bubble);
    }
    EXPECT_GT(FramesMoved, 0) << "the bubble never followed its speaker";
    // The line's time on the bubble's 0.0166 s timer, give or take the frame it came up in.
    EXPECT_NEAR(FramesUp, Time / 0.0166f, 2.f);
    EXPECT_FALSE(Weak.IsValid()) << "gone from the viewport and collected in the same frame";
    EXPECT_EQ(Bridge->GetCurrentChatBubble(), nullptr);
}

// The account tells each bubble (its zone, speaker, line and lifetime) and its going, and counts them in the summary.
TEST(Level1DialogAccountTest, TheAccountTellsEachBubbleAndItsGoing)
{
    FPlayOptions Options;
    Options.Map = TEXT("Level1");
    Options.Seed = 1;
    Options.Players = 2;
    Options.Seconds = 90.f;
    std::string Account, Error;
    ASSERT_TRUE(RunPlay(Options, Account, Error)) << Error;
    size_t Shown = 0;
    size_t Gone = 0;
    for (size_t At = Account.find(" says \""); At != std::string::npos; At = Account.find(" says \"", At + 1))
        ++Shown;
    for (size_t At = Account.find("'s bubble goes\n"); At != std::string::npos;
         At = Account.find("'s bubble goes\n", At + 1))
        ++Gone;
    EXPECT_GT(Shown, 0u);
    EXPECT_GE(Shown, Gone);
    EXPECT_LE(Shown, Gone + 4) << "a zone's bubble left up at the end at most";
    EXPECT_NE(Account.find("] GateDialog: "), std::string::npos);
    EXPECT_NE(Account.find("\"The gate is open. Stay together!\" (3.00 s)\n"), std::string::npos);
    EXPECT_NE(Account.find(", " + std::to_string(Shown) + " bubbles shown\n"), std::string::npos);
    EXPECT_EQ(Account.find("On Screen"), std::string::npos);
}
