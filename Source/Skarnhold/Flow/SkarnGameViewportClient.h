#pragma once
// The game's viewport client, named by the project's settings. The split-screen layout is the lobby's choice, not the
// number of players: every map shows only the first player's view until the lobby forces the four-way split. And
// all sound pauses while the game window is in the background.
#include "Engine/GameViewportClient.h"

class USkarnGameViewportClient : public UGameViewportClient
{
    REFLECTED_CLASS(USkarnGameViewportClient, UGameViewportClient)
public:
    USkarnGameViewportClient() = default;

    // The layout the players' views use; the lobby writes it (none or the four-way split) and asks for the update.
    // The client lives for the whole run, so a later level keeps the lobby's last choice.
    ESplitScreenType::Type ForcedSplitscreenType = ESplitScreenType::None;

    // The active layout is ForcedSplitscreenType; the project's split-screen settings are not read.
    void UpdateActiveSplitscreenType() override;
    // The engine's handling, then the game instance pauses (or resumes) all audio in the client's world, when it
    // is the game's game instance.
    void LostFocus(FViewport* InViewport) override;
    void ReceivedFocus(FViewport* InViewport) override;
};
