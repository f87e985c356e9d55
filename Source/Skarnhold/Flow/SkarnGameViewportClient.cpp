/*
 * Applies a stored split-screen choice and ties sound to window focus, leaving the game instance's
 * mute flags as they are.
 */
#include "Flow/SkarnGameViewportClient.h"

#include "Engine/World.h"
#include "Flow/SkarnGameInstance.h"

void USkarnGameViewportClient::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_Transient);
}

void USkarnGameViewportClient::UpdateActiveSplitscreenType()
{
    // Writing ForcedSplitscreenType alone does not change the active layout until this copy is
    // made.
    ActiveSplitscreenType = ForcedSplitscreenType;
}

void USkarnGameViewportClient::LostFocus(FViewport* InViewport)
{
    Super::LostFocus(InViewport);
    if (USkarnGameInstance* Instance = Cast<USkarnGameInstance>(GetGameInstance()))
        Instance->PauseAllAudio(GetWorld());
}

void USkarnGameViewportClient::ReceivedFocus(FViewport* InViewport)
{
    Super::ReceivedFocus(InViewport);
    if (USkarnGameInstance* Instance = Cast<USkarnGameInstance>(GetGameInstance()))
        Instance->ResumeAllAudio(GetWorld());
}
