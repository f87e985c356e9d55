/*
 * Gathers the leaving players in one pass and removes them in a second.
 */
#include "Flow/LocalPlayerRelease.h"

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

void SkarnLocalPlayers::ReleaseSecondaryPlayers(UWorld* Walked, UGameInstance* Owner,
                                                const std::function<bool(APlayerController*)>& Qualifies)
{
    if (!Walked || !Owner)
        return;
    // Removing a player destroys its controller, so the walk finishes before anyone is removed.
    TArray<ULocalPlayer*> Leaving;
    for (APlayerController* Controller : Walked->GetPlayerControllers())
    {
        if (!IsValid(Controller) || !Controller->IsLocalController() || Controller->IsPrimaryPlayer())
            continue;
        ULocalPlayer* Player = Cast<ULocalPlayer>(Controller->Player);
        // An empty Qualifies is tested before the call, since calling an empty std::function
        // throws; without one, each secondary local player goes.
        if (!Player || (Qualifies && !Qualifies(Controller)))
            continue;
        Leaving.Add(Player);
        // This must come before the removal below, while the controller still exists.
        Controller->PawnPendingDestroy(Controller->GetPawn());
    }
    for (ULocalPlayer* Player : Leaving)
        Owner->RemoveLocalPlayer(Player);
}
