#pragma once
// Split-screen layouts: how the game viewport shares its area among the local players.
#include "CoreMinimal.h"

namespace ESplitScreenType
{
// The engine's layout values; content and game code store them as bytes.
enum Type : uint8
{
    // One view over the whole screen, for the first player.
    None,
    // Two players, one above the other.
    TwoPlayer_Horizontal,
    // Two players, side by side.
    TwoPlayer_Vertical,
    // Three players: the first over the top half, the others side by side below.
    ThreePlayer_FavorTop,
    // Three players: the first two side by side on top, the third over the bottom half.
    ThreePlayer_FavorBottom,
    // Four quarters: top-left, top-right, bottom-left, bottom-right.
    FourPlayer,
    SplitTypeCount
};
} // namespace ESplitScreenType

// One player's area as fractions of the viewport.
struct FPerPlayerSplitscreenData
{
    float SizeX = 0.f;
    float SizeY = 0.f;
    float OriginX = 0.f;
    float OriginY = 0.f;
};

// The areas of one layout, by player index; players past the list get no view.
struct FSplitscreenData
{
    TArray<FPerPlayerSplitscreenData> PlayerData;
};
