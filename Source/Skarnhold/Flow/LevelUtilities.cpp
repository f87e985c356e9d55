/*
 * Gives scripts a static way to start seamless travel, using an actor to find the world because a
 * static function has none of its own.
 */
#include "Flow/LevelUtilities.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

void ULevelUtilities::Reflect(FClassBuilder& Class)
{
    Class.Function(REFLECT_MEMBER(SeamlessTravel),
                   {TEXT("worldReferencer"), TEXT("InURL"), TEXT("bAbsolute"), TEXT("MapPackageGuid")},
                   FUNC_BlueprintCallable | FUNC_Final);
}

void ULevelUtilities::SeamlessTravel(AActor* worldReferencer, const FString& InURL, bool bAbsolute,
                                     FGuid MapPackageGuid)
{
    UWorld* World = worldReferencer ? worldReferencer->GetWorld() : nullptr;
    if (!World)
        return;
    World->SeamlessTravel(InURL, bAbsolute, MapPackageGuid);
}
