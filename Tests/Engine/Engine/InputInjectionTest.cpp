// Input injected per local player, by key, gamepad button, stick and name: the keyboard is controller 0's, each
// gamepad its ControllerId's, whatever order the players came in; four players at once with garbage collected
// every frame.
#include "InputTestTypes.h"

#include "Engine/GameInstance.h"

#include <gmock/gmock.h>

#include <cstdio>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(InputTest, EachKeyReachesOnlyThePlayerItBelongsTo)
{
    // Ids that are neither contiguous nor in order.
    const int32 Ids[] = {3, 0, 6, 1};
    std::vector<ULocalPlayer*> Players;
    for (int32 Id : Ids)
    {
        ULocalPlayer* Player = AddPlayer(Id);
        ASSERT_NE(Player, nullptr);
        char Label[8];
        std::snprintf(Label, sizeof(Label), "C%d", Id);
        AInputProbe* Probe = SpawnProbe(Label);
        Probe->BindAll(Player->PlayerController->InputComponent);
        Players.push_back(Player);
    }
    World.Tick();

    struct FCase
    {
        int32 ControllerId;
        const TCHAR* Key;
        bool bAccepted;
        std::vector<std::string> Heard;
    };
    const FCase Cases[] = {
        {0, TEXT("SpaceBar"), true, {"C0.Dodge.Pressed"}},
        {3, TEXT("SpaceBar"), false, {}}, // the keyboard is controller 0's
        {3, TEXT("Gamepad_FaceButton_Bottom"), true, {"C3.Dodge.Pressed"}},
        {6, TEXT("Gamepad_LeftShoulder"), true, {"C6.Shield.Pressed"}},
        {1, TEXT("LeftShift"), false, {}},
        {0, TEXT("Gamepad_FaceButton_Bottom"), true, {"C0.Dodge.Pressed"}}, // controller 0 has a gamepad too
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "controller " << Case.ControllerId << " key " << TCHAR_TO_UTF8(Case.Key));
        ULocalPlayer* Player = World->GetGameInstance()->FindLocalPlayerFromControllerId(Case.ControllerId);
        ASSERT_NE(Player, nullptr);
        EXPECT_EQ(Player->InputKey(Case.Key, IE_Pressed), Case.bAccepted);
        World.Tick();
        std::vector<std::string> Actions;
        for (const std::string& Entry : InputLog())
            if (Entry.find("=") == std::string::npos)
                Actions.push_back(Entry);
        EXPECT_EQ(Actions, Case.Heard);
        Player->InputKey(Case.Key, IE_Released);
        World.Tick();
        InputLog().clear();
    }

    // Sticks and names, each to its own player.
    ULocalPlayer* Third = World->GetGameInstance()->FindLocalPlayerFromControllerId(6);
    ULocalPlayer* Second = World->GetGameInstance()->FindLocalPlayerFromControllerId(1);
    EXPECT_TRUE(Third->InputAxisKey(TEXT("Gamepad_LeftX"), -0.5f));
    EXPECT_FALSE(Second->InputAxisKey(TEXT("D"), 1.f));
    EXPECT_TRUE(Second->InjectAxis(FName(TEXT("MoveForward")), 0.75f));
    EXPECT_TRUE(Second->InjectAction(FName(TEXT("Bypass")), IE_Pressed));
    World.Tick();
    EXPECT_THAT(InputLogOf("C6.MoveRight"), ElementsAre("C6.MoveRight=-0.5"));
    EXPECT_THAT(InputLogOf("C1.MoveForward"), ElementsAre("C1.MoveForward=0.75"));
    EXPECT_THAT(InputLogOf("C1.Bypass"), ElementsAre("C1.Bypass.Pressed"));
    EXPECT_THAT(InputLogOf("C0.Bypass"), IsEmpty());
    EXPECT_THAT(InputLogOf("C0.MoveRight"), ElementsAre("C0.MoveRight=0"));

    // A player without a controller hears nothing and says so.
    Players[0]->PlayerController->Destroy();
    EXPECT_FALSE(Players[0]->InputKey(TEXT("Gamepad_FaceButton_Bottom"), IE_Pressed));
    EXPECT_FALSE(Players[0]->InjectAction(FName(TEXT("Dodge")), IE_Pressed));
    EXPECT_FALSE(Players[0]->InjectAxis(FName(TEXT("MoveForward")), 1.f));
}

TEST_F(InputTest, FourPlayersDriveTheirPawnsWithGarbageCollectedEveryFrame)
{
    GEngine->bCollectGarbageEveryFrame = true;
    const int32 Ids[] = {2, 0, 3, 1};
    std::vector<AInputTestPawn*> Pawns;
    std::vector<ULocalPlayer*> Players;
    for (int32 Id : Ids)
    {
        ULocalPlayer* Player = AddPlayer(Id);
        ASSERT_NE(Player, nullptr);
        AInputTestPawn* Pawn = World.Spawn<AInputTestPawn>();
        Player->PlayerController->Possess(Pawn);
        Players.push_back(Player);
        Pawns.push_back(Pawn);
    }

    // Player i dodges on every (i + 2)th frame and holds its stick at a tenth of its id.
    const int32 Frames = 60;
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        for (size_t i = 0; i < Players.size(); ++i)
        {
            ULocalPlayer* Player = Players[i];
            Player->InputAxisKey(TEXT("Gamepad_LeftY"), 0.1f * static_cast<float>(Player->GetControllerId()));
            if (Frame % static_cast<int32>(i + 2) == 0)
                Player->InputKey(TEXT("Gamepad_FaceButton_Bottom"), IE_Pressed);
            else
                Player->InputKey(TEXT("Gamepad_FaceButton_Bottom"), IE_Released);
        }
        if (Frame == 30)
        {
            // One pawn goes mid-run; its player's input finds no pawn and is dropped.
            Pawns[3]->Destroy();
        }
        World.Tick();
    }

    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const int32 Period = static_cast<int32>(i + 2);
        // A press on frame 0, then one each time the button comes back down after a release.
        EXPECT_EQ(Pawns[i]->Dodges, (Frames + Period - 1) / Period);
        EXPECT_EQ(Pawns[i]->AxisCalls, Frames);
        EXPECT_FLOAT_EQ(Pawns[i]->Forward, 0.1f * static_cast<float>(Players[i]->GetControllerId()));
    }
    EXPECT_EQ(Players[3]->PlayerController->GetPawn(), nullptr);
    EXPECT_THAT(StackOf(Players[3]->PlayerController), ElementsAre(Players[3]->PlayerController->InputComponent));
}
