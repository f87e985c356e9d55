/*
 * Starts the seamless travel to the main menu, then reads the world's pending travel back to tell
 * whether the request was accepted.
 */
#include "ReturnToMenu.h"

#include "Engine/World.h"
#include "Flow/LevelUtilities.h"
#include "GameFramework/Actor.h"

bool SkarnholdContent::ReturnToMainMenu(AActor* From)
{
    UWorld* World = From ? From->GetWorld() : nullptr;
    if (!World)
        return false;
    ULevelUtilities::SeamlessTravel(From, MainMenuMapName, true);
    const FPendingTravel* Travel = World->GetPendingTravel();
    return Travel && Travel->URL.GetMapName() == FName(MainMenuMapName);
}
