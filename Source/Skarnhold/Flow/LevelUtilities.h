#pragma once
// Static functions for the content's visual scripts about levels.
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Misc/Guid.h"

class AActor;

class ULevelUtilities : public UBlueprintFunctionLibrary
{
    REFLECTED_CLASS(ULevelUtilities, UBlueprintFunctionLibrary)
public:
    // Starts the seamless travel of worldReferencer's world to InURL (the lobby leaves for a level this way): absolute,
    // or read against the world's current URL, keeping its options. The engine reports a URL it cannot use and then
    // nothing travels. Nothing happens without an actor or a world.
    static void SeamlessTravel(AActor* worldReferencer, const FString& InURL, bool bAbsolute = true,
                               FGuid MapPackageGuid = FGuid());
};
