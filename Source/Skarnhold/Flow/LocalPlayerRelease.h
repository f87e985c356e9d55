#pragma once
// Letting local players go from a game mode, in two passes: first the walk over the world's player controllers, each
// qualifying controller told that its pawn is going (it lets the pawn go and waits, inactive); then each of their
// players is removed from the game instance, which destroys its controller. A controller qualifies when it is
// played by a local player who is not the first player, and when Qualifies (if given) says so. The first player
// always stays, so at most three go.
#include <functional>

class APlayerController;
class UGameInstance;
class UWorld;

namespace SkarnLocalPlayers
{
void ReleaseSecondaryPlayers(UWorld* Walked, UGameInstance* Owner,
                             const std::function<bool(APlayerController*)>& Qualifies = {});
} // namespace SkarnLocalPlayers
