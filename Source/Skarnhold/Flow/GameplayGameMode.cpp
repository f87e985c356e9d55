/*
 * Passes WindowedResolution to SkarnDisplay: the size requests take it by reference and may update
 * it, the toggle only reads it. The size belongs to this game mode object, so a new one starts
 * from the default.
 */
#include "Flow/GameplayGameMode.h"

#include "Blueprint/UserWidget.h"
#include "Flow/DisplayRequests.h"

void AGameplayGameMode::Reflect(FClassBuilder& Class)
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable | FUNC_Final;
    Class.Property(REFLECT_MEMBER(PauseMenu), CPF_EditAnywhere | CPF_BlueprintReadWrite)
        .Function(REFLECT_MEMBER(SetRes800x600), {}, Callable)
        .Function(REFLECT_MEMBER(SetRes1280x720), {}, Callable)
        .Function(REFLECT_MEMBER(SetRes1920x1080), {}, Callable)
        .Function(REFLECT_MEMBER(ToggleFullscreen), {}, Callable);
}

void AGameplayGameMode::SetRes800x600()
{
    SkarnDisplay::RequestResolution(FIntPoint(800, 600), WindowedResolution);
}

void AGameplayGameMode::SetRes1280x720()
{
    SkarnDisplay::RequestResolution(FIntPoint(1280, 720), WindowedResolution);
}

void AGameplayGameMode::SetRes1920x1080()
{
    SkarnDisplay::RequestResolution(FIntPoint(1920, 1080), WindowedResolution);
}

void AGameplayGameMode::ToggleFullscreen()
{
    // After an accepted request for 800 x 600, leaving full screen asks for 800 x 600.
    SkarnDisplay::ToggleFullscreen(WindowedResolution);
}
